#include "rules/book.h"

#include <gtest/gtest.h>

#include <sstream>

#include "rules/legalmoves.h"

namespace chess {
namespace {

// Plays a line of moves from the opening position; every move must be legal.
Game playLine(const std::string& line, int tsc) {
    Game g;
    g.newGame(tsc);
    int side = tsc == 1 ? TopSide : BottomSide;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        const HalfMove m = moveFromText(w, tsc);
        EXPECT_FALSE(m.isNone()) << w;
        LegalMoves legal;
        generateLegalMoves(g.pos, side, legal);
        bool ok = false;
        for (const LegalMove& l : legal) ok |= l.move == m;
        EXPECT_TRUE(ok) << line << ": " << w;
        applyMove(g, side, m);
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
            ASSERT_EQ(findBookEntry(g.pos.board, e.topSideColour), &e) << line;
            // Wrong orientation: never found.
            EXPECT_EQ(findBookEntry(g.pos.board, 3 - e.topSideColour), nullptr) << line;
            LegalMoves legal;
            generateLegalMoves(g.pos, TopSide, legal);
            for (int d = 0; d < e.k; ++d) {
                const HalfMove& reply = bookReply(e, d);
                bool ok = false;
                for (const LegalMove& l : legal) ok |= l.move == reply;
                EXPECT_TRUE(ok) << line << " draw " << d;
            }
        }
        // The draw ranges cover 0..k-1 exactly.
        int next = 0;
        for (const BookReply& r : e.replies) {
            EXPECT_EQ(r.low, next);
            next = r.high + 1;
        }
        EXPECT_EQ(next, e.k);
    }
    EXPECT_EQ(positions, 30u);
}

TEST(Book, DrawsFollowTheWeights) {
    Game g;
    g.newGame(1);
    const BookEntry* e = findBookEntry(g.pos.board, 1);
    ASSERT_NE(e, nullptr);
    int e4 = 0;
    for (int d = 0; d < e->k; ++d) e4 += moveToText(bookReply(*e, d), 1) == "e2e4";
    EXPECT_EQ(e4, 13);
    EXPECT_EQ(e->k, 17);
}

TEST(Book, TranspositionsAreFound) {
    // 1.Nf3 Nc6 2.e4 e5 reaches the position of 1.e4 e5 2.Nf3 Nc6.
    const Game g = playLine("g1f3 b8c6 e2e4 e7e5", 1);
    const BookEntry* e = findBookEntry(g.pos.board, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->lines[0], "e2e4 e7e5 g1f3 b8c6");
}

TEST(OpeningName, NamedSequencesMatchRightAfterTheirLastMove) {
    for (const NamedSequence& s : namedSequences()) {
        std::string line;
        for (char ch : s.moves) line += ch;
        // "*" stands for any move: fill in one that keeps the rest legal.
        const char* fillers[] = {"a7a6", "a6a5"};
        size_t star;
        for (int f = 0; (star = line.find('*')) != std::string::npos; ++f)
            line.replace(star, 1, fillers[f]);
        for (int tsc : {1, 2}) {
            const Game g = playLine(line, tsc);
            const bool applies = s.topSideColour == 0 || s.topSideColour == tsc;
            EXPECT_EQ(OpeningName(g.history, tsc), applies ? s.nameIndex : -1)
                << line << " " << tsc;
            // One more move and the name no longer fits (the children's mate ends the game).
            Game more = g;
            LegalMoves legal;
            const int side = (std::count(line.begin(), line.end(), ' ') % 2 == 0) == (tsc == 1)
                                 ? BottomSide
                                 : TopSide;
            generateLegalMoves(more.pos, side, legal);
            if (legal.count == 0) continue;
            applyMove(more, side, legal.moves[0].move);
            EXPECT_NE(OpeningName(more.history, tsc), s.nameIndex) << line;
        }
    }
}

TEST(OpeningName, ChildrensMateWarningAndBookAnswer) {
    const Game g = playLine("e2e4 e7e5 d1h5", 2);
    EXPECT_EQ(OpeningName(g.history, 2), 16);
    const BookEntry* e = findBookEntry(g.pos.board, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(moveToText(bookReply(*e, 0), 2), "d8e7");
    EXPECT_EQ(OpeningName(playLine("e2e4 e7e5", 2).history, 2), -1);
}

}  // namespace
}  // namespace chess
