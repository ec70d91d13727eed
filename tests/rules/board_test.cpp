/*
 * Checks the board model: the starting layout and its border under both top-side colours, how
 * square names flip with that colour, and how applyMove records each half-move in the history, the
 * en-passant targets and the king-moved flags. The last tests cover the limit on recorded
 * half-moves and FEN text that parseFen must refuse with a message.
 */
#include <gtest/gtest.h>

#include "rules/fen.h"
#include "rules/game.h"

namespace chess {
namespace {

TEST(Board, InitialPositionForBothOrientations) {
    for (int tsc : {1, 2}) {
        const Board b = Board::initial(tsc);
        // The king moves from column 6 to 7 when the colour changes, and the queen sits mirrored
        // at 13 - kingCol, so the two layouts are reflections across the board's width.
        const int kingCol = tsc == 1 ? 6 : 7;
        EXPECT_EQ(b.at(3, kingCol), TopKing);
        EXPECT_EQ(b.at(10, kingCol), BottomKing);
        EXPECT_EQ(b.at(3, 13 - kingCol), TopQueen);
        EXPECT_EQ(b.at(10, 3), BottomRook);
        EXPECT_EQ(b.at(9, 5), BottomPawn);
        EXPECT_EQ(b.at(4, 10), TopPawn);
        // Playing squares lie in rows and columns 3..10, and rows 1 and 12 and columns 2 and 11
        // must be border all along.
        for (int i = 1; i <= 12; ++i) {
            EXPECT_EQ(b.at(1, i), Border);
            EXPECT_EQ(b.at(12, i), Border);
            EXPECT_EQ(b.at(i, 2), Border);
            EXPECT_EQ(b.at(i, 11), Border);
        }
    }
}

TEST(Board, SquareNamesFollowTheOrientation) {
    const struct {
        int row, col, tsc;
        const char* name;
    } cases[] = {{3, 3, 1, "H1"},   {10, 10, 1, "A8"}, {3, 3, 2, "A8"},
                 {10, 10, 2, "H1"}, {9, 7, 2, "E2"},   {4, 6, 1, "E2"}};
    // Orientation 2 mirrors both axes: (3,3) is H1 under 1 and A8 under 2, and E2 sits at (4,6)
    // under 1 or (9,7) under 2.
    for (const auto& c : cases) EXPECT_EQ(SquareName(c.row, c.col, c.tsc), c.name);
}

TEST(Board, RecordsFollowEachMove) {
    Game g;
    g.newGame(2);
    // Under orientation 2 the bottom side plays White and moves first, so history.at(1, 1) is
    // White's move and at(1, 2) Black's.
    applyMove(g, BottomSide, moveFromText("e2e4", 2));
    EXPECT_EQ(g.pos.enPassant, (EnPassantTargets{0, 0, 8, 7}));
    applyMove(g, TopSide, moveFromText("g8f6", 2));
    EXPECT_EQ(g.pos.enPassant, (EnPassantTargets{0, 0, 8, 7}));  // the player's move clears it
    EXPECT_EQ(g.history.at(1, 1), moveFromText("e2e4", 2));
    EXPECT_EQ(g.history.at(1, 2), moveFromText("g8f6", 2));
    applyMove(g, BottomSide, moveFromText("e1e2", 2));
    // The targets survive the top side's reply and go only when the bottom side moves again; its
    // king move also sets kingMoved[1] while the top's flag in [0] stays 0.
    EXPECT_EQ(g.pos.enPassant, (EnPassantTargets{}));
    EXPECT_EQ(g.pos.kingMoved[1], 1);
    EXPECT_EQ(g.pos.kingMoved[0], 0);
}

TEST(Board, TheFourHundredAndFirstHalfMoveIsNotRecorded) {
    Game g;
    g.newGame(2);
    const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    // Even i gives the bottom side, so the 401st move (i = 400) is shuffle[0], g1f3, and the
    // knight lands on f3, which is (8, 8) here.
    for (int i = 0; i < 401; ++i)
        applyMove(g, i % 2 ? TopSide : BottomSide, moveFromText(shuffle[i % 4], 2));
    // Slot (200, 2) holds the 400th half-move, index 399, and the 401st does not replace it.
    EXPECT_EQ(g.history.at(200, 2), moveFromText(shuffle[399 % 4], 2));
    EXPECT_EQ(g.pos.board.at(8, 8), BottomKnight);  // the move itself was played
    EXPECT_EQ(g.moveNumber, 201);
}

TEST(Fen, RejectsBadPositions) {
    const char* bad[] = {
        "",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",            // seven ranks
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // nine squares
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR w kq - 0 1",     // no white king
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",   // side
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1",  // wrong en-passant rank
        "4k3/8/8/8/8/8/8/4K2r b - - 0 1",  // White in check, Black to move
        "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",  // pawn on the last rank
    };
    for (const char* fen : bad) {
        Game g;
        std::string error;
        // Each refusal must also fill in an error text.
        EXPECT_FALSE(parseFen(fen, g, error)) << fen;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace chess
