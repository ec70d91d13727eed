// Every legal move of either side by the standard rules, under-promotions included. It checks
// moves that come from engines and peers, recognises a side that has no move, and is the
// rules' regression test through perft.
#pragma once

#include <array>
#include <cstdint>

#include "board.h"

namespace chess {

struct LegalMove {
    HalfMove move;
    uint8_t promotion = 0;  // piece kind 2..5 for a pawn reaching the last row, else 0
};

struct LegalMoves {
    std::array<LegalMove, 256> moves;
    int count = 0;
    const LegalMove* begin() const { return moves.data(); }
    const LegalMove* end() const { return moves.data() + count; }
};

void generateLegalMoves(const Position& pos, int side, LegalMoves& out);
bool hasLegalMove(const Position& pos, int side);

// Plays a legal move, the promotion piece included.
void playLegalMove(Position& pos, int side, const LegalMove& m);

// Leaf count of the legal-move tree, the side to move first.
uint64_t perft(const Position& pos, int side, int depth);

}  // namespace chess
