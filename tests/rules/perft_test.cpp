/*
 * Checks the legal-move generator by counting the leaves of its move tree to a fixed depth from
 * known positions and comparing them with published figures. Each parsed position is searched with
 * TopSide as the side to move, as parseFen puts the side to move on top.
 */
#include <gtest/gtest.h>

#include "rules/fen.h"
#include "rules/legalmoves.h"

namespace chess {
namespace {

// Published leaf counts of the legal-move tree.
TEST(Perft, MatchesPublishedCounts) {
    const struct {
        const char* fen;
        int depth;
        uint64_t nodes;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
        {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
        {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4, 3894594},
        // En passant out of check and along a pinned rank.
        {"8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", 1, 6},
        {"8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", 1, 9},
    };
    for (const auto& c : cases) {
        Game g;
        std::string error;
        ASSERT_TRUE(parseFen(c.fen, g, error)) << error;
        // A wrong move at any ply changes the leaf count, so one number checks the whole tree to
        // that depth.
        EXPECT_EQ(perft(g.pos, TopSide, c.depth), c.nodes) << c.fen;
    }
}

}  // namespace
}  // namespace chess
