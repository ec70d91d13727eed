#include "rules/squaresets.h"

#include <gtest/gtest.h>

#include <random>

#include "random_positions.h"
#include "reference_search.h"
#include "rules/evaluate.h"
#include "rules/rules.h"

namespace chess {
namespace {

using squares::SquareSets;

// The attack test and the line test on square sets answer as the walks over the cells do, on
// crowded and on sparse boards.
TEST(SquareSets, AttackAndLineTestsMatchTheCellWalks) {
    std::mt19937 rng(2024);
    for (int n = 0; n < 300; ++n) {
        const Board b = testdata::randomBoard(rng, static_cast<int>(rng() % 40));
        const SquareSets s = SquareSets::of(b);
        const uint8_t* cells = b.cells.data();
        for (int sq = 0; sq < 64; ++sq) {
            const int cell = squares::cellOf(sq);
            ASSERT_EQ(squares::squareOf(cell), sq);
            ASSERT_EQ(squares::attacked<TopSide>(s, sq), isAttacked<TopSide>(cells, cell)) << sq;
            ASSERT_EQ(squares::attacked<BottomSide>(s, sq), isAttacked<BottomSide>(cells, cell))
                << sq;
        }
        // A vacated square beside a king: every empty square, seen from either king.
        for (int king : {findKing(b, TopSide), findKing(b, BottomSide)}) {
            for (int sq = 0; sq < 64; ++sq) {
                const int from = squares::cellOf(sq);
                if (cells[from] != Empty) continue;
                ASSERT_EQ(squares::exposes<TopSide>(s, squares::squareOf(king), sq),
                          exposesKing<TopSide>(cells, king, from));
                ASSERT_EQ(squares::exposes<BottomSide>(s, squares::squareOf(king), sq),
                          exposesKing<BottomSide>(cells, king, from));
            }
        }
    }
}

// The looked-up line attacks of rooks and bishops are the squares up to and including the
// first piece of each ray, on empty, sparse, crowded and full boards, with and without the
// piece's own square among the occupied ones.
TEST(SquareSets, LineAttacksMatchTheRayWalks) {
    // Row and column steps of the eight directions.
    const int dr[8] = {0, 1, 1, 1, 0, -1, -1, -1}, dc[8] = {1, 0, 1, -1, -1, 0, -1, 1};
    const auto walk = [&](int sq, uint64_t occ, std::initializer_list<int> dirs) {
        uint64_t attacks = 0;
        for (int dir : dirs)
            for (int t = sq;;) {
                const int r = (t >> 3) + dr[dir], c = (t & 7) + dc[dir];
                if (r < 0 || r > 7 || c < 0 || c > 7) break;
                t = r * 8 + c;
                attacks |= squares::bit(t);
                if ((occ >> t) & 1) break;
            }
        return attacks;
    };
    std::mt19937_64 rng(5);
    for (int n = 0; n < 4000; ++n) {
        uint64_t occ = n % 4 == 0 ? rng() : n % 4 == 1 ? rng() & rng() & rng() : rng() | rng();
        if (n < 2) occ = n ? ~uint64_t{0} : 0;
        for (int sq = 0; sq < 64; ++sq) {
            const uint64_t o = n % 3 ? occ | squares::bit(sq) : occ & ~squares::bit(sq);
            ASSERT_EQ(squares::bishopAttacks(sq, o), walk(sq, o, {2, 3, 6, 7})) << n << " " << sq;
            ASSERT_EQ(squares::rookAttacks(sq, o), walk(sq, o, {0, 1, 4, 5})) << n << " " << sq;
        }
    }
}

// The evaluation must be the plain sum to the last bit, in the opening and later, with and
// without the search's cache (first filled, then answered from it), also on boards with more
// pieces than a game can have.
TEST(SquareSets, EvaluationIsThePlainSumToTheLastBit) {
    std::mt19937 rng(7);
    EvalCache cache;
    for (int n = 0; n < 4000; ++n) {
        const Board b = testdata::randomBoard(rng, static_cast<int>(rng() % 48));
        for (int moveNumber : {1, 10, 11, 40}) {
            const double plain = reference::evaluate(b, moveNumber);
            ASSERT_EQ(Evaluate(b, 1, moveNumber), plain) << n << " " << moveNumber;
            const SquareSets s = SquareSets::of(b);
            for (int pass = 0; pass < 2; ++pass)
                ASSERT_EQ(evaluateSets(s, materialPoints(b), moveNumber, &cache), plain)
                    << n << " " << moveNumber;
        }
    }
}

}  // namespace
}  // namespace chess
