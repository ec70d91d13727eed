#include "search.h"

#include <gtest/gtest.h>

#include <atomic>

#include "fen.h"
#include "fen_helper.h"
#include "legalmoves.h"
#include "random_positions.h"
#include "reference_search.h"
#include "test_positions.h"

namespace chess {
namespace {

using testdata::gameFromFen;

ComputerMove search(const Game& g, int depth, uint32_t seed, PositionMemo* memo = nullptr) {
    PositionMemo local;
    SearchOptions o;
    o.depth = depth;
    o.seeded = true;
    o.seed = seed;
    return findComputerMove(g, memo ? *memo : local, o);
}

// The computer's move as findComputerMove makes it, but never with the memo (which the plain
// transcription does not have; the computer uses it at depths 6 and 7).
ComputerMove searchWithoutMemo(const Game& g, int depth, uint32_t seed) {
    PositionMemo memo;
    Search s(g, memo);
    s.SearchDepth = depth;
    s.rng.seed(seed);
    const MovableMap topMap =
        BuildMovableMap(TopSide, g.pos.board, g.pos.enPassant.topRow, g.pos.enPassant.topCol);
    ComputerMove r;
    r.value = s.SearchTop(g.pos.board, topMap, 1, r.leafPly, true, r.move, 1000,
                          g.pos.enPassant.topRow, g.pos.enPassant.topCol);
    r.nodes = s.NodeCount;
    r.candidates = s.candidates();
    return r;
}

void expectSameAsReference(const Game& g, int depth, uint32_t seed, const std::string& what) {
    const ComputerMove fast = depth < 6 ? search(g, depth, seed) : searchWithoutMemo(g, depth, seed);
    const reference::Result ref = reference::computerMove(g, depth, seed);
    EXPECT_EQ(fast.nodes, ref.nodes) << what;
    EXPECT_EQ(fast.value, ref.value) << what;
    EXPECT_EQ(fast.leafPly, ref.leafPly) << what;
    EXPECT_EQ(fast.move, ref.move) << what;
    EXPECT_EQ(fast.candidates, ref.candidates) << what;
}

// The fast search must be the plain algorithm exactly: same moves in the same order, same
// values, same node count, same root choice.
TEST(Search, AgreesWithThePlainAlgorithm) {
    for (const std::string& fen : testdata::kSearchPositions) {
        const Game g = gameFromFen(fen);
        expectSameAsReference(g, 3, 7, fen + " at depth 3");
    }
    for (size_t i : {0u, 2u, 7u, 9u, 11u})
        expectSameAsReference(gameFromFen(testdata::kSearchPositions[i]), 5, 11,
                              testdata::kSearchPositions[i] + " at depth 5");
    // The two-knights position and Kiwipete, busy with captures, at depth 6.
    for (size_t i : {0u, 1u})
        expectSameAsReference(gameFromFen(testdata::kSearchPositions[i]), 6, 13,
                              testdata::kSearchPositions[i] + " at depth 6");
}

// The same on positions reached by random legal moves from the suite, in the opening and later.
TEST(Search, AgreesWithThePlainAlgorithmOnRandomPlayouts) {
    std::mt19937 rng(99);
    for (int n = 0; n < 60; ++n) {
        const std::string& fen = testdata::kSearchPositions[n % testdata::kSearchPositions.size()];
        Game g = testdata::randomPlayout(gameFromFen(fen), rng, 2 * static_cast<int>(rng() % 8));
        g.moveNumber = n % 3 == 0 ? 30 : g.moveNumber;
        expectSameAsReference(g, n % 4 == 0 ? 4 : 3, static_cast<uint32_t>(n),
                              fen + " after a random playout " + std::to_string(n));
    }
}

TEST(Search, PlaysOnlyLegalMoves) {
    for (const std::string& fen : testdata::kSearchPositions) {
        const Game g = gameFromFen(fen);
        const ComputerMove r = search(g, 3, 3);
        LegalMoves legal;
        generateLegalMoves(g.pos, TopSide, legal);
        bool found = false;
        for (const LegalMove& m : legal) found |= m.move == r.move;
        EXPECT_TRUE(found) << fen;
    }
}

TEST(Search, MatesAndPrefersTheShortestMate) {
    // Rd1-d8 mates at once; other moves may mate later with the same value.
    const Game g = gameFromFen("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30");
    const ComputerMove r = search(g, 5, 1);
    EXPECT_EQ(r.value, 100);
    EXPECT_EQ(r.leafPly, 2);
    EXPECT_EQ(r.move, (HalfMove{3, 7, 10, 7, 0}));  // D1 to D8 with White at row 3
}

TEST(Search, ReportsNoMoveWhenMatedOrStalemated) {
    const struct {
        const char* fen;
        double value;
    } cases[] = {
        {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", 0},      // stalemate
        {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", -100},  // mate
    };
    for (const auto& c : cases) {
        const ComputerMove r = search(gameFromFen(c.fen), 3, 1);
        EXPECT_TRUE(r.move.isNone()) << c.fen;
        EXPECT_EQ(r.value, c.value) << c.fen;
    }
}

TEST(Search, CancelledSearchGivesNoMove) {
    const Game g = gameFromFen(testdata::kSearchPositions[1]);
    std::atomic<bool> cancel{true};
    PositionMemo memo;
    SearchOptions o;
    o.depth = 7;
    o.cancel = &cancel;
    const ComputerMove r = findComputerMove(g, memo, o);
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.move.isNone());
    // Nothing half-searched was remembered.
    for (int n = 0; n <= 32; ++n) {
        EXPECT_EQ(memo.count(PositionMemo::TopSet, n), 0u);
        EXPECT_EQ(memo.count(PositionMemo::BottomSet, n), 0u);
    }
}

TEST(Search, ReportsProgressUpToAHundred) {
    const Game g = gameFromFen(testdata::kSearchPositions[0]);
    PositionMemo memo;
    SearchOptions o;
    o.depth = 3;
    std::vector<int> seen;
    o.onProgress = [&](int p) { seen.push_back(p); };
    findComputerMove(g, memo, o);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(Search, MemoAnswersAPositionSeenInAnEarlierSearch) {
    const Game g = gameFromFen("8/5pk1/6p1/8/8/6P1/5PK1/8 w - - 0 40");
    PositionMemo memo;
    const ComputerMove first = search(g, 6, 5, &memo);
    const ComputerMove again = search(g, 6, 5, &memo);
    // The replies that were searched to the end are now remembered.
    EXPECT_LT(again.nodes * 4, first.nodes);
    EXPECT_GT(memo.count(PositionMemo::BottomSet, 6), 0u);
}

TEST(Search, StepsAsideFromARepetitionWhenAhead) {
    // White (the computer) is a rook up and the knights have danced twice.
    Game g = gameFromFen("rn2k3/pppp1ppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1");
    const char* dance[] = {"g1f3", "b8c6", "f3g1", "c6b8", "g1f3", "b8c6", "f3g1", "c6b8"};
    int side = TopSide;
    for (const char* m : dance) {
        applyMove(g, side, moveFromText(m, g.pos.topSideColour));
        side = 3 - side;
    }
    ASSERT_TRUE(IsRepetitionPair(g));
    expectSameAsReference(g, 3, 9, "repetition");
    const ComputerMove r = search(g, 3, 9);
    ASSERT_FALSE(r.candidates.empty());
    EXPECT_NE(std::find(r.candidates.begin(), r.candidates.end(), r.move), r.candidates.end());
}

TEST(Search, AsksTheBookFirst) {
    Game g;
    g.newGame(1);
    const ComputerMove r = search(g, 7, 1);
    EXPECT_TRUE(r.fromBook);
    EXPECT_EQ(r.nodes, 1u);
    const std::string text = moveToText(r.move, 1);
    EXPECT_TRUE(text == "e2e4" || text == "d2d4") << text;
}

}  // namespace
}  // namespace chess
