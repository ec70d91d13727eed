/*
 * Checks the opening book from several sides: every stored line is played from the start and must
 * lead back to its own entry with legal replies, an independent table of positions and reply
 * weights must match what bookReply draws, and BookMove must return only listed replies. Entries
 * are looked up by board and top-side colour, and their replies are moves of the top side. Further
 * tests cover a transposed move order and the names of opening sequences, including the children's
 * mate warning and its book answer.
 */
#include "rules/book.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "fen_helper.h"
#include "rules/legalmoves.h"

namespace chess {
namespace {

// Plays a line of moves from the opening position; every move must be legal.
Game playLine(const std::string& line, int tsc) {
    Game g;
    g.newGame(tsc);
    // White moves first, and orientation 1 puts White on top, so the top side starts there.
    int side = tsc == 1 ? TopSide : BottomSide;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        const HalfMove m = moveFromText(w, tsc);
        EXPECT_FALSE(m.isNone()) << w;
        LegalMoves legal;
        generateLegalMoves(g.pos, side, legal);
        bool ok = false;
        // A move must equal one of the generated legal moves; one that is not found is still
        // applied, so the rest of the line goes on and only the failure is recorded.
        for (const LegalMove& l : legal) ok |= l.move == m;
        EXPECT_TRUE(ok) << line << ": " << w;
        applyMove(g, side, m);
        // Sides are numbered so that 3 - side swaps them.
        side = 3 - side;
    }
    return g;
}

TEST(Book, EveryEntryIsReachedAndAnswersWithLegalMoves) {
    ASSERT_EQ(openingBook().size(), 28u);
    size_t positions = 0;
    for (const BookEntry& e : openingBook()) {
        for (const std::string& line : e.lines) {
            ++positions;
            const Game g = playLine(line, e.topSideColour);
            // Each line must find this very entry, compared by address, so a board stored in two
            // entries would fail here.
            ASSERT_EQ(findBookEntry(g.pos.board, e.topSideColour), &e) << line;
            // Wrong orientation: never found.
            EXPECT_EQ(findBookEntry(g.pos.board, 3 - e.topSideColour), nullptr) << line;
            LegalMoves legal;
            // Replies are moves of the top side, who is to move once the line has been played.
            generateLegalMoves(g.pos, TopSide, legal);
            // Every draw d in 0..k-1 maps to a reply, and each one must be legal.
            for (int d = 0; d < e.k; ++d) {
                const HalfMove& reply = bookReply(e, d);
                bool ok = false;
                for (const LegalMove& l : legal) ok |= l.move == reply;
                EXPECT_TRUE(ok) << line << " draw " << d;
            }
        }
        // The draw ranges cover 0..k-1 exactly.
        int next = 0;
        // Ranges must come in order and adjoin: two replies of weights 13 and 4 holding 0..12 and
        // 13..16 leave next at 17, equal to k.
        for (const BookReply& r : e.replies) {
            EXPECT_EQ(r.low, next);
            next = r.high + 1;
        }
        EXPECT_EQ(next, e.k);
    }
    // With 28 entries and 30 lines, some entries are reached by more than one line.
    EXPECT_EQ(positions, 30u);
}

// The book written out independently: every stored position as a FEN (the side to move is the
// computer), and each reply with the number of draws that choose it.
struct BookCase {
    const char* fen;
    // Each reply as coordinate text with its weight, the number of the k draws that choose it.
    std::vector<std::pair<std::string, int>> replies;
};

const std::vector<BookCase>& bookCases() {
    static const std::vector<BookCase> cases = {
        // The computer plays Black.
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
         {{"e7e5", 7}, {"d7d5", 1}, {"e7e6", 1}, {"c7c6", 1}, {"g8f6", 1}, {"c7c5", 1}}},
        {"rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1", {{"d7d5", 1}, {"g8f6", 3}}},
        {"rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2",
         {{"b8c6", 5}, {"g8f6", 1}}},
        {"rnbqkbnr/pppp1ppp/8/4p3/4PP2/8/PPPP2PP/RNBQKBNR b KQkq - 0 2", {{"e5f4", 1}}},
        {"rnbqkbnr/pppp1ppp/4p3/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq - 0 2", {{"d7d5", 1}}},
        {"rnbqkbnr/pp1ppppp/2p5/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq - 0 2", {{"d7d5", 1}}},
        {"rnbqkb1r/pppppppp/5n2/8/2PP4/8/PP2PPPP/RNBQKBNR b KQkq - 0 2",
         {{"g7g6", 2}, {"e7e6", 1}}},
        {"r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3", {{"a7a6", 1}}},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 3", {{"e5d4", 1}}},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
         {{"f8c5", 1}, {"g8f6", 1}}},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/2N2N2/PPPP1PPP/R1BQKB1R b KQkq - 3 3", {{"g8f6", 1}}},
        {"rnbqkb1r/pppppp1p/5np1/8/2PP4/2N5/PP2PPPP/R1BQKBNR b KQkq - 1 3",
         {{"f8g7", 1}, {"d7d5", 1}}},
        {"rnbqkb1r/pppp1ppp/4pn2/8/2PP4/2N5/PP2PPPP/R1BQKBNR b KQkq - 1 3", {{"f8b4", 1}}},
        {"rnbqk2r/ppppppbp/5np1/8/2PPP3/2N5/PP3PPP/R1BQKBNR b KQkq - 0 4", {{"d7d6", 1}}},
        {"rnbqkbnr/pppp1ppp/8/4p2Q/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 1 2", {{"d8e7", 1}}},
        {"rnbqkbnr/pppp1ppp/8/4p3/2B1P3/8/PPPP1PPP/RNBQK1NR b KQkq - 1 2", {{"g8f6", 1}}},
        // The computer plays White.
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {{"e2e4", 13}, {"d2d4", 4}}},
        {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
         {{"g1f3", 6}, {"f2f4", 1}, {"d1h5", 1}}},
        {"rnbqkbnr/pppp1ppp/4p3/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", {{"d2d4", 1}}},
        {"rnbqkbnr/pp1ppppp/2p5/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", {{"d2d4", 1}}},
        {"rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", {{"g1f3", 1}}},
        {"rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 0 2", {{"c2c4", 1}}},
        {"rnbqkb1r/pppppppp/5n2/8/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 1 2", {{"c2c4", 3}}},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
         {{"d2d4", 1}, {"f1c4", 2}, {"b1c3", 1}, {"f1b5", 1}}},
        {"rnbqkb1r/pppppp1p/5np1/8/2PP4/8/PP2PPPP/RNBQKBNR w KQkq - 0 3", {{"b1c3", 2}}},
        {"rnbqkb1r/pppp1ppp/4pn2/8/2PP4/8/PP2PPPP/RNBQKBNR w KQkq - 0 3", {{"b1c3", 1}}},
        {"r1bqkbnr/pppp1ppp/2n5/4p2Q/4P3/8/PPPP1PPP/RNB1KBNR w KQkq - 2 3", {{"f1c4", 1}}},
        {"rnbqk1nr/pppp1ppp/3b4/4p2Q/4P3/8/PPPP1PPP/RNB1KBNR w KQkq - 2 3", {{"f1c4", 1}}},
        {"rnbqkbnr/ppp2ppp/3p4/4p2Q/4P3/8/PPPP1PPP/RNB1KBNR w KQkq - 0 3", {{"f1c4", 1}}},
        {"rnbqk2r/ppppppbp/5np1/8/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4", {{"e2e4", 1}}},
    };
    return cases;
}

TEST(Book, AnswersEveryStoredPositionWithItsWeightedReplies) {
    std::set<const BookEntry*> reached;
    for (const BookCase& c : bookCases()) {
        SCOPED_TRACE(c.fen);
        const Game g = testdata::gameFromFen(c.fen);
        // The orientation is taken from the parsed game, so the lookup and the move text use the
        // same colour.
        const int tsc = g.pos.topSideColour;
        const BookEntry* e = findBookEntry(g.pos.board, tsc);
        ASSERT_NE(e, nullptr);
        reached.insert(e);
        int k = 0;
        // k must equal the sum of the weights, e.g. 7+1+1+1+1+1 = 12 for the answer to 1.e4.
        for (const auto& [move, weight] : c.replies) k += weight;
        ASSERT_EQ(e->k, k);
        std::map<std::string, int> draws;
        // Walking each draw once counts how often every reply comes up, which must equal its
        // listed weight.
        for (int d = 0; d < e->k; ++d) ++draws[moveToText(bookReply(*e, d), tsc)];
        EXPECT_EQ(draws, (std::map<std::string, int>(c.replies.begin(), c.replies.end())));

        // The search's own question gives only listed replies.
        std::mt19937 rng(7);
        for (int i = 0; i < 20; ++i) {
            HalfMove out;
            ASSERT_TRUE(BookMove(g.pos.board, tsc, rng, out));
            EXPECT_EQ(draws.count(moveToText(out, tsc)), 1u) << moveToText(out, tsc);
        }
    }
    // The cases outnumber the entries, so the set counts distinct entries, and each must be hit at
    // least once.
    EXPECT_EQ(reached.size(), 28u) << "every entry is reached by some position";

    // Off the book, and in the other chair, nothing is found.
    HalfMove out;
    std::mt19937 rng(1);
    // The board after 1.h3 is in no entry, so BookMove reports false.
    EXPECT_FALSE(
        BookMove(testdata::gameFromFen("rnbqkbnr/pppppppp/8/8/8/7P/PPPPPPP1/RNBQKBNR b KQkq - 0 1")
                     .pos.board,
                 2, rng, out));
    // The starting board oriented for Black to move and looked up as orientation 2 is not a stored
    // key.
    EXPECT_EQ(findBookEntry(
                  testdata::gameFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1")
                      .pos.board,
                  2),
              nullptr);
}

TEST(Book, DrawsFollowTheWeights) {
    Game g;
    g.newGame(1);
    const BookEntry* e = findBookEntry(g.pos.board, 1);
    ASSERT_NE(e, nullptr);
    int e4 = 0;
    // Counting the draws that give e2e4 over all k draws checks the weight of that reply directly.
    for (int d = 0; d < e->k; ++d) e4 += moveToText(bookReply(*e, d), 1) == "e2e4";
    EXPECT_EQ(e4, 13);
    EXPECT_EQ(e->k, 17);
}

TEST(Book, TranspositionsAreFound) {
    // 1.Nf3 Nc6 2.e4 e5 reaches the position of 1.e4 e5 2.Nf3 Nc6.
    const Game g = playLine("g1f3 b8c6 e2e4 e7e5", 1);
    const BookEntry* e = findBookEntry(g.pos.board, 1);
    ASSERT_NE(e, nullptr);
    // The entry found is the one whose first stored line uses the other move order.
    EXPECT_EQ(e->lines[0], "e2e4 e7e5 g1f3 b8c6");
}

TEST(OpeningName, NamedSequencesMatchRightAfterTheirLastMove) {
    for (const NamedSequence& s : namedSequences()) {
        std::string line;
        // The sequence's characters are joined into one text of space-separated coordinate moves.
        for (char ch : s.moves) line += ch;
        // "*" stands for any move: fill in one that keeps the rest legal.
        const char* fillers[] = {"a7a6", "a6a5"};
        size_t star;
        // Stars are replaced left to right, the first by a7a6 and a second by a6a5, so the second
        // filler continues from the first.
        for (int f = 0; (star = line.find('*')) != std::string::npos; ++f)
            line.replace(star, 1, fillers[f]);
        for (int tsc : {1, 2}) {
            const Game g = playLine(line, tsc);
            // A colour of 0 means the name applies in both orientations.
            const bool applies = s.topSideColour == 0 || s.topSideColour == tsc;
            EXPECT_EQ(OpeningName(g.history, tsc), applies ? s.nameIndex : -1)
                << line << " " << tsc;
            // One more move and the name no longer fits (the children's mate ends the game).
            Game more = g;
            LegalMoves legal;
            // There is one space fewer than moves, so an even count means an odd number of
            // half-moves and Black to move; Black is the bottom side under orientation 1 and the
            // top side under 2. For "e2e4 e7e5 d1h5" under 1 this gives BottomSide.
            const int side = (std::count(line.begin(), line.end(), ' ') % 2 == 0) == (tsc == 1)
                                 ? BottomSide
                                 : TopSide;
            generateLegalMoves(more.pos, side, legal);
            // A mated side has no legal move, so there is nothing further to check.
            if (legal.count == 0) continue;
            applyMove(more, side, legal.moves[0].move);
            EXPECT_NE(OpeningName(more.history, tsc), s.nameIndex) << line;
        }
    }
}

TEST(OpeningName, ChildrensMateWarningAndBookAnswer) {
    const Game g = playLine("e2e4 e7e5 d1h5", 2);
    // Under orientation 2 White is the bottom side, and the name of this line has index 16.
    EXPECT_EQ(OpeningName(g.history, 2), 16);
    const BookEntry* e = findBookEntry(g.pos.board, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(moveToText(bookReply(*e, 0), 2), "d8e7");
    // Without the queen move the line matches no name, so -1.
    EXPECT_EQ(OpeningName(playLine("e2e4 e7e5", 2).history, 2), -1);
}

}  // namespace
}  // namespace chess
