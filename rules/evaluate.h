// The static evaluation: how good a position is for the top side, in pawns.
#pragma once

#include "board.h"

namespace chess {

// Material plus a small positional sum, both accumulated over the squares row by row. The
// side argument is not used; the move number switches the opening terms to the later ones.
double Evaluate(const Board& b, int side, int moveNumber);

// The material in pawns: whole numbers, so any order of summing gives the same value and the
// search can carry it from move to move.
int materialPoints(const Board& b);
inline constexpr int kMaterialPoints[17] = {0, 1, 3, 3, 5, 9, 0, 0, 0, 0, 0, -1, -3, -3, -5, -9, 0};

// Evaluate, given the board's material.
double evaluateWithMaterial(const Board& b, int material, int moveNumber);

}  // namespace chess
