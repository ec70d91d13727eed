// The computer's search at the four levels over a suite of positions, and perft.
#include <benchmark/benchmark.h>

#include "../tests/rules/test_positions.h"
#include "rules/fen.h"
#include "rules/legalmoves.h"
#include "rules/search.h"

namespace {

using namespace chess;

Game fromFen(const std::string& fen) {
    Game g;
    std::string error;
    parseFen(fen, g, error);
    return g;
}

// Nodes of one computer move with a fresh memo and a fixed seed.
uint64_t searchNodes(const Game& g, int depth) {
    PositionMemo memo;
    SearchOptions o;
    o.depth = depth;
    o.seeded = true;
    o.seed = 1;
    return findComputerMove(g, memo, o).nodes;
}

void reportNodes(benchmark::State& state, uint64_t nodes) {
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes) / state.iterations());
    state.counters["nps"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// One computer move per position and iteration.
void BM_Search(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    std::vector<Game> games;
    for (const std::string& fen : testdata::kSearchPositions) games.push_back(fromFen(fen));
    uint64_t nodes = 0;
    for (auto _ : state)
        for (const Game& g : games) nodes += searchNodes(g, depth);
    reportNodes(state, nodes);
}
BENCHMARK(BM_Search)->Arg(3)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1);

// Level 7 after 1.e4 e5 2.Nf3 Nc6 3.Bc4 Nf6, the computer playing White.
void BM_TwoKnightsLevel7(benchmark::State& state) {
    const Game g = fromFen("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
    uint64_t nodes = 0;
    for (auto _ : state) nodes += searchNodes(g, 7);
    reportNodes(state, nodes);
}
BENCHMARK(BM_TwoKnightsLevel7)->Unit(benchmark::kMillisecond)->Iterations(1);

// Level 7 on "Kiwipete", a middle game full of captures, the computer playing White.
void BM_KiwipeteLevel7(benchmark::State& state) {
    const Game g = fromFen(testdata::kSearchPositions[1]);
    uint64_t nodes = 0;
    for (auto _ : state) nodes += searchNodes(g, 7);
    reportNodes(state, nodes);
}
BENCHMARK(BM_KiwipeteLevel7)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Perft(benchmark::State& state) {
    const Game g = fromFen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    uint64_t nodes = 0;
    for (auto _ : state) nodes += perft(g.pos, TopSide, 4);
    state.counters["nps"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Unit(benchmark::kMillisecond);

}  // namespace
