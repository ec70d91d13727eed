/*
 * Checks the program's saved-game lines: a game written by savedGameLines and read by
 * readSavedGame comes back with its board, orientation, move number and move list, while each
 * broken file returns its own error and leaves the target game as it was. A file cut after its ten
 * fixed lines still loads with heading lines only, and unexpected board characters keep the square
 * already there.
 */
#include "rules/gamefile.h"

#include <gtest/gtest.h>

#include "rules/book.h"

namespace chess {
namespace {

Game sampleGame() {
    Game g;
    // Moves alternate starting from the top side, which under orientation 1 is White.
    g.newGame(1);  // the player is Black
    g.moveList = {"heading 1", "heading 2", "heading 3", "heading 4"};
    applyMove(g, TopSide, moveFromText("e2e4", 1));
    applyMove(g, BottomSide, moveFromText("c7c5", 1));
    applyMove(g, TopSide, moveFromText("g1f3", 1));
    return g;
}

TEST(GameFile, SaveAndLoadRoundTrip) {
    const Game saved = sampleGame();
    const std::vector<std::string> lines = savedGameLines(saved);
    // Ten fixed lines come before the move list, which is written one line per entry.
    ASSERT_EQ(lines.size(), 10u + saved.moveList.size());
    EXPECT_EQ(lines[8], "1");
    Game loaded;
    // Loading into a game set up for orientation 2 shows that the orientation comes from the file.
    loaded.newGame(2);
    ASSERT_EQ(readSavedGame(lines, loaded), SavedGameError::None);
    EXPECT_EQ(loaded.pos.board, saved.pos.board);
    EXPECT_EQ(loaded.pos.topSideColour, 1);
    EXPECT_EQ(loaded.moveNumber, saved.moveNumber);
    EXPECT_EQ(loaded.moveList, saved.moveList);
    // Writing the loaded game again must give the same lines.
    EXPECT_EQ(savedGameLines(loaded), lines);
}

TEST(GameFile, BadFilesLeaveTheGameAsItWas) {
    const Game before = sampleGame();
    std::vector<std::string> good = savedGameLines(before);
    std::vector<std::vector<std::string>> bad;
    bad.push_back({});
    // Nine lines are too few and are reported as TooShort, like an empty file.
    bad.push_back(std::vector<std::string>(good.begin(), good.begin() + 9));  // no move number
    auto garbage = good;
    garbage[9] = "twelve";
    bad.push_back(garbage);
    auto noKing = good;
    for (auto& line : noKing)
        for (char& ch : line)
            if (ch == '6') ch = '0';
    bad.push_back(noKing);
    auto kingInCheck = good;
    kingInCheck[1] = "11A01111";  // a player's pawn gives check to the king on row 3
    bad.push_back(kingInCheck);
    const SavedGameError expected[] = {SavedGameError::TooShort, SavedGameError::TooShort,
                                       SavedGameError::BadNumber, SavedGameError::BadPosition,
                                       SavedGameError::BadPosition};
    for (size_t i = 0; i < bad.size(); ++i) {
        // Each bad file is read into a fresh copy of the same game, so unchanged state is checked
        // against that game.
        Game g = before;
        EXPECT_EQ(readSavedGame(bad[i], g), expected[i]) << i;
        EXPECT_EQ(g.pos, before.pos);
        EXPECT_EQ(g.moveList, before.moveList);
        EXPECT_EQ(g.moveNumber, before.moveNumber);
    }
}

TEST(GameFile, AFileWithoutAMoveListGetsItsHeadingLines) {
    std::vector<std::string> lines = savedGameLines(sampleGame());
    // Keeping only the ten fixed lines drops the whole move list.
    lines.resize(10);
    Game g;
    ASSERT_EQ(readSavedGame(lines, g), SavedGameError::None);
    EXPECT_EQ(g.moveList.size(), static_cast<size_t>(kMoveListHeadingLines));
}

TEST(GameFile, UnexpectedCharactersKeepTheSquare) {
    Game g = sampleGame();
    std::vector<std::string> lines = savedGameLines(g);
    lines[0][0] = '?';  // row 3, column 3
    // The square is set to a rook first, so a kept square can be told apart from one read from the
    // file.
    g.pos.board.at(3, 3) = TopRook;
    Game loaded = g;
    ASSERT_EQ(readSavedGame(lines, loaded), SavedGameError::None);
    EXPECT_EQ(loaded.pos.board.at(3, 3), TopRook);
    // splitLines accepts both CRLF and LF endings and keeps a last line that has no ending.
    EXPECT_EQ(splitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace chess
