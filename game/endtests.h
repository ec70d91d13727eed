#pragma once

#include "rules/game.h"

namespace chess {

// The end tests after a half-move, as game results: 0 the game goes on, 1 the user (bottom side)
// is mated, 2 the opponent (top side) is mated, 3 stalemate.

// After the top side's turn. `topHadMove` is false when the opponent found no legal move at all:
// then it is mated when in check and stalemated otherwise. After a move, the user in check is
// mated when the depth-2 reply search finds no reply; a user who is not in check but has no
// legal move is stalemated.
int resultAfterTopMove(const Game& game, bool topHadMove);

// After the user's half-move in a network game, where no search of the opponent runs here: does
// the opponent still have a legal move?
int resultAfterBottomMove(const Game& game);

}  // namespace chess
