#include "rules/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "fen_helper.h"
#include "random_positions.h"
#include "reference_search.h"
#include "rules/evaluate.h"
#include "rules/fen.h"
#include "rules/legalmoves.h"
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
    const ComputerMove fast =
        depth < 6 ? search(g, depth, seed) : searchWithoutMemo(g, depth, seed);
    const reference::Result ref = reference::computerMove(g, depth, seed);
    EXPECT_EQ(fast.nodes, ref.nodes) << what;
    EXPECT_EQ(fast.value, ref.value) << what;
    EXPECT_EQ(fast.leafPly, ref.leafPly) << what;
    EXPECT_EQ(fast.move, ref.move) << what;
    EXPECT_EQ(fast.candidates, ref.candidates) << what;
}

// The fast search must be the plain algorithm exactly: same moves in the same order, same
// values, same node count, same root choice.
// Node counts, values, leaf plies and moves of the search itself, written down once: they are
// part of the algorithm, and a change in any of them changes the computer's play.
TEST(Search, PinnedResults) {
    const struct {
        int depth;
        const char* fen;
        uint32_t nodes;
        double value;
        int leafPly;
        const char* move;
    } cases[] = {
        {3, "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 1728, -0.892, 5,
         "c4b5"},
        {3, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3569, 0.105, 5,
         "e2a6"},
        {3, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 201, 1.032, 3, "b4f4"},
        {3, "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 2522, -11.881, 5,
         "c4c5"},
        {3, "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 1135, 2.089, 5, "d7c8"},
        {3, "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2", 539, 0.103, 5,
         "a7a5"},
        {3, "2r3k1/1q1nbppp/r3p3/3pP3/pPpP4/P1Q2N2/2RN1PPP/2R4K b - b3 0 23", 6091, -0.9176, 5,
         "a4b3"},
        {3, "8/P5k1/8/8/8/8/6Kp/8 w - - 0 50", 106, 9.002, 4, "a7a8"},
        {5, "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 827117, -0.898,
         7, "d2d4"},
        {5, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 12935, 0.036, 5, "b4b1"},
        {5, "2r3k1/1q1nbppp/r3p3/3pP3/pPpP4/P1Q2N2/2RN1PPP/2R4K b - b3 0 23", 934810, -0.923, 7,
         "b7b5"},
        {5, "8/P5k1/8/8/8/8/6Kp/8 w - - 0 50", 2931, 9.0021, 5, "g2h2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " at depth " + std::to_string(c.depth));
        const Game g = gameFromFen(c.fen);
        const ComputerMove r = search(g, c.depth, 7);
        EXPECT_EQ(r.nodes, c.nodes);
        EXPECT_NEAR(r.value, c.value, 1e-9);
        EXPECT_EQ(r.leafPly, c.leafPly);
        EXPECT_EQ(moveToText(r.move, g.pos.topSideColour), c.move);
        EXPECT_EQ(r.candidates.size(), 1u);
    }

    // A quiet ending where six king and pawn moves tie: the draw is among exactly these.
    const Game ending = gameFromFen("8/5pk1/6p1/8/8/6P1/5PK1/8 w - - 0 40");
    const ComputerMove r = search(ending, 5, 11);
    EXPECT_EQ(r.nodes, 3638u);
    EXPECT_NEAR(r.value, 0.025, 1e-9);
    EXPECT_EQ(r.leafPly, 5);
    std::vector<std::string> candidates;
    for (const HalfMove& m : r.candidates) candidates.push_back(moveToText(m, 1));
    EXPECT_EQ(candidates,
              (std::vector<std::string>{"g2g1", "g2f1", "g2h3", "g2h2", "g2h1", "f2f3"}));
    EXPECT_NE(std::find(r.candidates.begin(), r.candidates.end(), r.move), r.candidates.end());
}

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

// A position whose side not to move stands in check (random playouts can reach one): the first
// move may take the king, and the search goes on without it. The plain transcription counts
// such lines differently, so the search's own figures are written down.
TEST(Search, KeepsItsFiguresWhenAKingCanBeTaken) {
    Game g = gameFromFen("r3r1k1/ppp2ppp/2n5/3p4/2B5/5Q2/PPP2PPP/R4RK1 w - - 0 14");
    const Square queen = squareFromText("f3", g.pos.topSideColour);
    const Square check = squareFromText("f7", g.pos.topSideColour);
    g.pos.board.at(check.row, check.col) = g.pos.board.at(queen.row, queen.col);
    g.pos.board.at(queen.row, queen.col) = Empty;
    const struct {
        int depth;
        uint32_t nodes;
        double value;
        int leafPly;
    } cases[] = {{3, 198, 11.0631, 4}, {4, 3021, 15.0707, 6}, {5, 99142, 11.0614, 6}};
    for (const auto& c : cases) {
        const ComputerMove r = search(g, c.depth, 5);
        EXPECT_EQ(r.nodes, c.nodes) << c.depth;
        EXPECT_NEAR(r.value, c.value, 1e-9) << c.depth;
        EXPECT_EQ(r.leafPly, c.leafPly) << c.depth;
    }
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

size_t memoEntries(const PositionMemo& memo) {
    size_t n = 0;
    for (int pieces = 0; pieces <= 32; ++pieces)
        n += memo.count(PositionMemo::TopSet, pieces) + memo.count(PositionMemo::BottomSet, pieces);
    return n;
}

TEST(Search, CancellingHalfWayStopsPromptlyAndStoresNothingMore) {
    // A level-7 search of a busy middle game, stopped from its own progress report once the
    // first root squares are done: the search is deep inside the tree by then.
    const Game g = gameFromFen(testdata::kSearchPositions[1]);
    std::atomic<bool> cancel{false};
    PositionMemo memo;
    SearchOptions o;
    o.depth = 7;
    o.seeded = true;
    o.seed = 1;
    o.cancel = &cancel;
    size_t storedAtCancel = 0;
    int percentAtCancel = -1;
    std::chrono::steady_clock::time_point cancelledAt;
    o.onProgress = [&](int percent) {
        if (percent == 0 || cancel.load()) return;
        storedAtCancel = memoEntries(memo);
        percentAtCancel = percent;
        cancelledAt = std::chrono::steady_clock::now();
        cancel.store(true);
    };
    const ComputerMove r = findComputerMove(g, memo, o);
    const auto afterCancel = std::chrono::steady_clock::now() - cancelledAt;

    ASSERT_GT(percentAtCancel, 0) << "the search never reported progress";
    EXPECT_LT(percentAtCancel, 100) << "the search was not stopped half-way";
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.move.isNone());
    EXPECT_EQ(memoEntries(memo), storedAtCancel) << "a cancelled node was remembered";
    // The rest of the tree is abandoned, not searched. Searching it would take many times the
    // seconds the first square took; the deadline only tells "stopped" from "ran on".
    EXPECT_LT(std::chrono::duration<double>(afterCancel).count(), 5.0);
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

// The knights have danced out and back; the second dance either repeats the first (b1c3 b8c6
// c3b1 c6b8 twice) or takes other squares (b1a3 b8a6 a3b1 a6b8). Both end in the same position,
// at the same move number, with White (the computer) far ahead and a black pawn on h3.
Game afterDance(bool repeating) {
    Game g = gameFromFen("rn2k3/pppp1pp1/8/8/8/7p/PPPPPPPP/RNBQKB1R w KQ - 0 1");
    const std::vector<const char*> first = {"b1c3", "b8c6", "c3b1", "c6b8"};
    const std::vector<const char*> second =
        repeating ? first : std::vector<const char*>{"b1a3", "b8a6", "a3b1", "a6b8"};
    int side = TopSide;
    for (const auto* list : {&first, &second})
        for (const char* m : *list) {
            applyMove(g, side, moveFromText(m, g.pos.topSideColour));
            side = 3 - side;
        }
    return g;
}

TEST(Search, StepsAsideFromARepetitionWhenAhead) {
    const Game plain = afterDance(false);
    const Game repeated = afterDance(true);
    ASSERT_FALSE(IsRepetitionPair(plain));
    ASSERT_TRUE(IsRepetitionPair(repeated));
    ASSERT_EQ(plain.pos.board, repeated.pos.board);
    ASSERT_GE(Evaluate(repeated.pos.board, TopSide, repeated.moveNumber), 2.001);
    expectSameAsReference(repeated, 3, 9, "repetition");
    for (uint32_t seed : {1u, 2u, 9u}) {
        // Without the repetition the single best move, g2-g3, is played; g2xh3 is worth 0.001
        // less. Repeating, the computer steps aside to the nearest other move.
        const ComputerMove best = search(plain, 3, seed);
        const ComputerMove aside = search(repeated, 3, seed);
        EXPECT_EQ(moveToText(best.move, 1), "g2g3") << seed;
        EXPECT_EQ(moveToText(aside.move, 1), "g2h3") << seed;
        EXPECT_NE(aside.move, best.move) << seed;
        EXPECT_LT(aside.value, best.value) << seed;
        EXPECT_LT(best.value - aside.value, 2.0) << seed;
        EXPECT_NEAR(best.value, 22.096, 1e-9) << seed;
        EXPECT_NEAR(aside.value, 22.095, 1e-9) << seed;
    }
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
