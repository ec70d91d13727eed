// The saved game: eight board lines, the orientation, the move number and the move list. Lines
// are bytes in the file's code page; converting them is the caller's business.
#pragma once

#include <string>
#include <vector>

#include "game.h"

namespace chess {

enum class SavedGameError {
    None,
    TooShort,     // fewer than ten lines
    BadNumber,    // the move number is not a number from 1 to 10000
    BadPosition,  // not one king a side, or the opponent's king in check with the player to move
};

// Reads a saved game into `game`. Squares holding an unexpected character keep what the game
// had there. The move history starts empty: the loaded game replaces the running one. On an
// error the game is left exactly as it was.
SavedGameError readSavedGame(const std::vector<std::string>& lines, Game& game);

std::vector<std::string> savedGameLines(const Game& game);

// Splits file contents into lines (LF or CR LF).
std::vector<std::string> splitLines(const std::string& text);

}  // namespace chess
