// The chess rules over the board: piece targets, the attack test, the legality of the local
// player's moves, the map of movable pieces and promotion.
#pragma once

#include <array>
#include <functional>

#include "board.h"

namespace chess {

// The squares a piece can reach, as cell indices, in the order the generator produced them.
// A queen's list is its bishop targets followed by its rook targets.
struct TargetList {
    std::array<uint8_t, 28> cells;
    int count = 0;

    Square square(int i) const { return {cells[i] / 12 + 1, cells[i] % 12 + 1}; }
    bool contains(int cell) const {
        for (int i = 0; i < count; ++i)
            if (cells[i] == cell) return true;
        return false;
    }
};

// Cell index offsets. Knight and king steps are listed in the order the generators try them.
inline constexpr int kKnightSteps[8] = {-25, -14, -23, -10, 23, 10, 25, 14};
inline constexpr int kKingSteps[8] = {-12, -11, 1, 13, 12, 11, -1, -13};
inline constexpr int kRookRays[4] = {1, 12, -1, -12};
inline constexpr int kBishopRays[4] = {-11, 13, -13, 11};

namespace detail {
template <int Side>
constexpr bool enemy(uint8_t v) {
    if constexpr (Side == TopSide)
        return isBottomPiece(v);
    else
        return isTopPiece(v);
}
template <int Side>
constexpr bool enemyOrEmpty(uint8_t v) {
    if constexpr (Side == TopSide)
        return isBottomOrEmpty(v);
    else
        return isTopOrEmpty(v);
}
// One sliding ray: empty squares are taken and the ray goes on, an enemy piece is taken and
// ends it, an own piece or the border ends it untaken.
template <int Side>
inline void ray(const uint8_t* b, int from, int step, TargetList& out) {
    for (int i = from + step;; i += step) {
        const uint8_t v = b[i];
        if (v == Empty) {
            out.cells[out.count++] = static_cast<uint8_t>(i);
        } else {
            if (enemy<Side>(v)) out.cells[out.count++] = static_cast<uint8_t>(i);
            return;
        }
    }
}
}  // namespace detail

template <int Side>
inline bool knightTargets(const uint8_t* b, int from, TargetList& out) {
    out.count = 0;
    for (int step : kKnightSteps)
        if (detail::enemyOrEmpty<Side>(b[from + step]))
            out.cells[out.count++] = static_cast<uint8_t>(from + step);
    return out.count > 0;
}
template <int Side>
inline bool kingTargets(const uint8_t* b, int from, TargetList& out) {
    out.count = 0;
    for (int step : kKingSteps)
        if (detail::enemyOrEmpty<Side>(b[from + step]))
            out.cells[out.count++] = static_cast<uint8_t>(from + step);
    return out.count > 0;
}
template <int Side>
inline bool rookTargets(const uint8_t* b, int from, TargetList& out) {
    out.count = 0;
    for (int step : kRookRays) detail::ray<Side>(b, from, step, out);
    return out.count > 0;
}
template <int Side>
inline bool bishopTargets(const uint8_t* b, int from, TargetList& out) {
    out.count = 0;
    for (int step : kBishopRays) detail::ray<Side>(b, from, step, out);
    return out.count > 0;
}
template <int Side>
inline bool queenTargets(const uint8_t* b, int from, TargetList& out) {
    out.count = 0;
    for (int step : kBishopRays) detail::ray<Side>(b, from, step, out);
    for (int step : kRookRays) detail::ray<Side>(b, from, step, out);
    return out.count > 0;
}

// The targets of a knight, bishop, rook, queen or king (kind 2..6) of the side.
template <int Side>
inline bool pieceTargets(int kind, const uint8_t* b, int from, TargetList& out) {
    switch (kind) {
        case 2:
            return knightTargets<Side>(b, from, out);
        case 3:
            return bishopTargets<Side>(b, from, out);
        case 4:
            return rookTargets<Side>(b, from, out);
        case 5:
            return queenTargets<Side>(b, from, out);
        default:
            return kingTargets<Side>(b, from, out);
    }
}

// The generators by side number, for callers that hold the side as a value.
bool KnightTargets(const Board& b, int side, int row, int col, TargetList& out);
bool KingTargets(const Board& b, int side, int row, int col, TargetList& out);
bool RookTargets(const Board& b, int side, int row, int col, TargetList& out);
bool BishopTargets(const Board& b, int side, int row, int col, TargetList& out);
bool QueenTargets(const Board& b, int side, int row, int col, TargetList& out);

bool IsKnightStep(int r1, int c1, int r2, int c2);
bool IsKingStep(int r1, int c1, int r2, int c2);

// Is the square `cell` attacked by the enemies of `side`?
template <int Side>
inline bool isAttacked(const uint8_t* b, int cell) {
    constexpr uint8_t base = Side == TopSide ? 10 : 0;  // the enemy's codes are kind + base
    for (int step : kKnightSteps)
        if (b[cell + step] == base + 2) return true;
    // Pawns attack towards their own direction of play.
    constexpr int pawnRow = Side == TopSide ? 12 : -12;
    if (b[cell + pawnRow - 1] == base + 1 || b[cell + pawnRow + 1] == base + 1) return true;
    for (int step : kBishopRays) {
        int i = cell + step;
        while (b[i] == Empty) i += step;
        if (b[i] == base + 3 || b[i] == base + 5) return true;
    }
    for (int step : kRookRays) {
        int i = cell + step;
        while (b[i] == Empty) i += step;
        if (b[i] == base + 4 || b[i] == base + 5) return true;
    }
    for (int step : kKingSteps)
        if (b[cell + step] == base + 6) return true;
    return false;
}

// After a move from `from` by a piece other than the king of a side not in check: does the
// vacated square open a line from an enemy rook, bishop or queen to the king?
template <int Side>
inline bool exposesKing(const uint8_t* b, int king, int from) {
    const int dr = from / 12 - king / 12, dc = from % 12 - king % 12;
    const bool straight = dr == 0 || dc == 0;
    if (!straight && dr != dc && dr != -dc) return false;
    const int step = ((dr > 0) - (dr < 0)) * 12 + (dc > 0) - (dc < 0);
    int i = king + step;
    while (b[i] == Empty) i += step;
    constexpr uint8_t base = Side == TopSide ? 10 : 0;
    return b[i] == base + 5 || b[i] == base + (straight ? 4 : 3);
}

// Where the side's king stands, found as the attack test looks for it: the top king scanning
// from row 3, the bottom king from row 10. -1 when there is none.
int findKing(const Board& b, int side);

// Is that side's king attacked?
bool IsInCheck(const Board& b, int side);

// Is the bottom side's move legal? Uses the bottom side's en-passant target and its castling
// flags from the position.
bool CheckBottomMove(const Position& pos, int fromRow, int fromCol, int toRow, int toCol);

using MovableMap = std::array<uint8_t, 144>;

// 1 on every square of `side` whose piece has a move by the piece rules (check not considered).
MovableMap BuildMovableMap(int side, const Board& b, int epRow, int epCol);

// Every bottom pawn on row 3 and every top pawn on row 10 becomes a queen.
void PromoteToQueens(Board& b);

// Asks for the bottom side's piece (1 knight, 2 bishop, 3 rook, 4 queen); the top side's comes
// from a letter q, r, b or n (anything else leaves the pawn).
using PromotionChooser = std::function<int()>;
void PromoteByChoice(Board& b, char letter, const PromotionChooser& choose);

// Can the king of `side` castle from `from` to `to` on this position? Checks the flags, the
// rook on its corner, the empty squares between, and that the king is not in check, does not
// pass over an attacked square and does not land in check.
bool canCastle(const Position& pos, int side, int fromCell, int toCell);

}  // namespace chess
