// Moves and squares in words for screen readers ("Knight g1 to f3, check"), in the current
// language.
#pragma once

#include <QString>

#include "rules/legalmoves.h"

namespace chess {

// A legal move of `side` on `before` in words: the piece, its square, "to" or "captures" and the
// target square, or the castling's name; then the promotion, check, mate or stalemate.
QString spokenMove(const Position& before, int side, const LegalMove& move);

// A square and what stands on it: "e4, white Knight", "e5, empty".
QString spokenSquare(const Position& pos, int row, int column);

// The word of a piece kind (1 pawn .. 6 king).
QString pieceWord(int kind);

}  // namespace chess
