/*
 * Checks Evaluate on a few boards: the opening layout scores the same small value in both
 * orientations, bare kings score zero, and a fixed set of pieces scores its material plus
 * positional terms that change when the third argument goes from 10 to 11.
 */
#include "rules/evaluate.h"

#include <gtest/gtest.h>

#include "rules/fen.h"

namespace chess {
namespace {

TEST(Evaluate, OpeningPositionAndBareKings) {
    for (int tsc : {1, 2}) {
        EXPECT_NEAR(Evaluate(Board::initial(tsc), 1, 1), 0.116, 1e-12);
    }
    Board b = Board::empty();
    b.at(3, 6) = TopKing;
    b.at(10, 6) = BottomKing;
    EXPECT_EQ(Evaluate(b, 1, 1), 0);
    EXPECT_EQ(Evaluate(b, 1, 30), 0);
}

TEST(Evaluate, LaterTermsReplaceTheOpeningOnes) {
    Board b = Board::empty();
    b.at(3, 6) = TopKing;
    b.at(10, 6) = BottomKing;
    b.at(6, 5) = TopKnight;   // central
    b.at(3, 3) = TopBishop;   // sees seven squares
    b.at(3, 10) = TopRook;    // row 3 up to the king, column 10 up to the border
    b.at(8, 3) = BottomPawn;  // 0.001 x 8
    const double material = 3 + 3 + 5 - 1;
    // Material counts top pieces as plus and bottom pieces as minus, here 3 + 3 + 5 - 1 = 10.
    EXPECT_NEAR(Evaluate(b, 1, 10), material + 0.001 * (6 + 3) + 0.008, 1e-12);
    EXPECT_NEAR(Evaluate(b, 1, 11), material + 0.001 + 0.0007 + 0.0010 + 0.008, 1e-12);
}

}  // namespace
}  // namespace chess
