// The engine protocol's texts as pure functions: a move in the engine's long algebraic form, the
// engine's "bestmove" answer read back into board coordinates, the values of its "id" lines, and
// the check of an engine's move against the legal moves of the position.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"

namespace chess {

// The move from-square, to-square, lower case ("e2e4", "e7e8q") followed by a blank, as the
// position command lists it. The promotion letter is 'n', 'b', 'r' or 'q'; '#' or 0 for none.
std::string UciMoveText(int topSideColour, int fromRow, int fromCol, int toRow, int toCol,
                        char promotionLetter);

// The engine's answer to "go".
struct BestMove {
    HalfMove move;         // none when the engine has no move ("(none)" or "0000")
    char promotion = '#';  // the promotion letter as the engine wrote it, '#' for none
    std::string moveText;  // what the position command gains: the move and a blank
    bool none() const { return move.isNone(); }
};

// Reads a "bestmove" line ("bestmove e7e8q ponder d7d6") under the orientation. Nothing when
// the move cannot be read: a square outside a1..h8, a fifth letter that is not n, b, r or q, or
// no move at all.
std::optional<BestMove> ParseBestMove(int topSideColour, std::string_view line);

// The value of the last line holding `key` ("id name"): the text after the key and one more
// character, to the end of the line. Empty when no line holds it.
std::string uciIdValue(const std::vector<std::string>& lines, std::string_view key);

// Is the engine's move (the top side's) legal on the position, with a promotion letter exactly
// when a pawn reaches the last row?
bool isLegalEngineMove(const Position& pos, const BestMove& best);

}  // namespace chess
