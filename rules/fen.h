// Positions in Forsyth-Edwards Notation for the tools and tests. The side to move becomes the
// top side of the board (the computer's chair).
#pragma once

#include <string>

#include "game.h"

namespace chess {

// Fills the game from a FEN: TopSideColour 1 when White is to move, else 2; the castling letters
// set the king and corner-rook flags; the en-passant square becomes the top side's target; the
// full-move number becomes the move number. Returns false with a message for a bad FEN.
bool parseFen(const std::string& fen, Game& game, std::string& error);

}  // namespace chess
