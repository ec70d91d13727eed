// A plain, slow transcription of the computer's search, kept as the oracle the fast search must
// agree with move for move, value for value and node for node.
#pragma once

#include <random>
#include <vector>

#include "rules/game.h"

namespace chess::reference {

struct Result {
    HalfMove move;
    double value = 0;
    int leafPly = 0;
    uint32_t nodes = 0;
    std::vector<HalfMove> candidates;
};

// One computer move at depth D without the memo and without the book.
Result computerMove(const Game& game, int depth, uint32_t seed);

// The static evaluation added up square by square, as plainly as it can be said.
double evaluate(const Board& b, int moveNumber);

}  // namespace chess::reference
