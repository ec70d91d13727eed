// The static evaluation: how good a position is for the top side, in pawns.
#pragma once

#include "board.h"

namespace chess {

// Material plus a small positional sum, both accumulated over the squares row by row. The
// side argument is not used; the move number switches the opening terms to the later ones.
double Evaluate(const Board& b, int side, int moveNumber);

}  // namespace chess
