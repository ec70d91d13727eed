// One game: the position with every record the program keeps beside it (move number, move
// history, the visible move list, the map of movable pieces), and the operations that play a
// move into it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board.h"
#include "rules.h"

namespace chess {

// 200 full moves of two half-moves each; a from-row of 0 marks a slot not played yet.
struct MoveHistory {
    std::array<HalfMove, 400> played{};  // in the order [1,1], [1,2], [2,1], ...
    // Full move n (1..200), half-move h (1 White's, 2 Black's).
    const HalfMove& at(int n, int h) const { return played[(n - 1) * 2 + (h - 1)]; }
    bool operator==(const MoveHistory&) const = default;
};

// The number of heading lines above the moves in the visible move list.
constexpr int kMoveListHeadingLines = 4;

struct Game {
    Position pos;
    int32_t moveNumber = 1;  // full moves, increased after Black's move
    MoveHistory history;
    // The visible move list: four heading lines, then line n + 3 for full move n.
    std::vector<std::string> moveList = std::vector<std::string>(kMoveListHeadingLines);
    MovableMap movableMap{};

    // The opening position; the records cleared.
    void newGame(int topSideColour);
};

// Plays a move of `side` on the position: the piece moves, a castling king takes its rook along,
// a pawn taken en passant leaves the board, and the en-passant targets and castling flags follow.
// Promotion is the caller's (PromoteToQueens or PromoteByChoice), since it depends on who moved.
void playMove(Position& pos, int side, const HalfMove& m);

// playMove, then the history slot, the move-list line and, after Black's move, the move number.
void applyMove(Game& game, int side, const HalfMove& m);

// Writes the move into the visible move list: White's move starts line MoveNumber + 3, Black's
// completes it, and then the move number goes up.
void AddMoveListLine(Game& game, int moverSide, int fromRow, int fromCol, int toRow, int toCol);

// Were the last four completed full moves two repetitions of a pair? (Only after move 4.)
bool IsRepetition(const Game& game);
// Does the last completed full move repeat the one two full moves earlier?
bool IsRepetitionPair(const Game& game);

}  // namespace chess
