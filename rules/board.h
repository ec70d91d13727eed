// The position as the whole program sees it: a 12 x 12 byte array with a two-cell border,
// always from the local player's chair. The top side (computer, engine or remote player)
// starts on rows 3 and 4 and moves towards row 10; the bottom side (the local player) starts
// on rows 9 and 10 and moves towards row 3.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace chess {

// Piece codes. The bottom side's code is the top side's plus 10.
enum PieceCode : uint8_t {
    Empty = 0,
    TopPawn = 1,
    TopKnight = 2,
    TopBishop = 3,
    TopRook = 4,
    TopQueen = 5,
    TopKing = 6,
    Border = 9,
    BottomPawn = 11,
    BottomKnight = 12,
    BottomBishop = 13,
    BottomRook = 14,
    BottomQueen = 15,
    BottomKing = 16,
};

// A side: 1 the top side, 2 the bottom side.
constexpr int TopSide = 1;
constexpr int BottomSide = 2;

constexpr bool isTopPiece(uint8_t v) {
    return v >= 1 && v <= 6;
}
constexpr bool isBottomPiece(uint8_t v) {
    return v >= 11 && v <= 16;
}
constexpr bool isTopOrEmpty(uint8_t v) {
    return v <= 6;
}
constexpr bool isBottomOrEmpty(uint8_t v) {
    return v == 0 || isBottomPiece(v);
}
// 1 for the top side's codes, 2 for the bottom side's, 0 for empty squares and the border.
constexpr int sideOf(uint8_t v) {
    return isTopPiece(v) ? TopSide : isBottomPiece(v) ? BottomSide : 0;
}
constexpr bool isEnemy(int side, uint8_t v) {
    return side == TopSide ? isBottomPiece(v) : isTopPiece(v);
}
// The piece kind 1..6 (pawn .. king) of a piece code.
constexpr int kindOf(uint8_t v) {
    return v > 10 ? v - 10 : v;
}

// Index of (row, column), both 1..12, in the 144 cells.
constexpr int cellIndex(int row, int col) {
    return (row - 1) * 12 + (col - 1);
}

struct Board {
    std::array<uint8_t, 144> cells;

    uint8_t at(int row, int col) const { return cells[cellIndex(row, col)]; }
    uint8_t& at(int row, int col) { return cells[cellIndex(row, col)]; }
    bool operator==(const Board&) const = default;

    // Every playing square empty, every border cell 9.
    static Board empty();
    // The opening position for the given TopSideColour (1: the top side plays White).
    static Board initial(int topSideColour);
};

// The eight playing squares of a row as one word, column 3 in the lowest byte.
inline uint64_t rowWord(const uint8_t* cells, int row) {
    uint64_t w;
    __builtin_memcpy(&w, cells + cellIndex(row, 3), 8);
    return w;
}
// 0x80 in every byte of a row word whose code lies in lo..hi (codes are below 128).
constexpr uint64_t bytesInRange(uint64_t w, uint8_t lo, uint8_t hi) {
    constexpr uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    const uint64_t atLeastLo = (w + ones * (0x80 - lo)) & high;
    const uint64_t aboveHi = (w + ones * (0x7F - hi)) & high;
    return atLeastLo & ~aboveHi;
}
// The column offset 0..7 of the lowest marked byte.
inline int firstMarkedByte(uint64_t mask) {
    return __builtin_ctzll(mask) >> 3;
}

struct Square {
    int row = 0;
    int col = 0;
    bool operator==(const Square&) const = default;
};

// One move as the rules and the history keep it. Castling is the king's two-column step, en
// passant the pawn's diagonal step onto the empty target, promotion the pawn's step to the
// last row; the piece is whatever stands on the from-square.
struct HalfMove {
    int32_t fromRow = 0;
    int32_t fromCol = 0;
    int32_t toRow = 0;
    int32_t toCol = 0;
    int32_t spare = 0;
    bool operator==(const HalfMove&) const = default;
    bool isNone() const { return fromRow == 0; }
};

// The squares on which each side may capture en passant on its next move; (0, 0) for none.
struct EnPassantTargets {
    int32_t bottomRow = 0;  // where the bottom side may capture
    int32_t bottomCol = 0;
    int32_t topRow = 0;  // where the top side may capture
    int32_t topCol = 0;
    bool operator==(const EnPassantTargets&) const = default;
};

// The board with the records the rules need to judge a move: who plays White, the en-passant
// targets and the castling flags. Copied by value into trial positions.
struct Position {
    Board board = Board::initial(2);
    uint8_t topSideColour = 2;  // 1: the top side plays White, 2: it plays Black
    EnPassantTargets enPassant;
    std::array<uint8_t, 2> kingMoved{};  // [0] top, [1] bottom
    // A corner rook that has moved or been taken can no longer castle:
    // [0] (3, 3), [1] (3, 10), [2] (10, 3), [3] (10, 10).
    std::array<uint8_t, 4> rookMoved{};
    bool operator==(const Position&) const = default;
};

// The square name under the current orientation: a capital file letter and a rank digit.
std::string SquareName(int row, int col, int topSideColour);

// Coordinate notation as engines write it ("e2", "e7e8q"), in board coordinates of an
// orientation. A malformed text gives row 0.
Square squareFromText(const std::string& text, int topSideColour);
HalfMove moveFromText(const std::string& text, int topSideColour);
std::string squareToText(int row, int col, int topSideColour);
std::string moveToText(const HalfMove& m, int topSideColour);

// The start square of a side's king for an orientation.
Square kingStartSquare(int side, int topSideColour);

// Which corner flag (0..3) a square is, or -1.
int rookCornerIndex(int row, int col);

// The rook's move that goes with a king's two-column step, looked up by the king's from- and
// to-squares. Returns false when the step is not a castling pattern.
bool castlingRookMove(int kingFromRow, int kingFromCol, int kingToCol, Square& rookFrom,
                      Square& rookTo);

}  // namespace chess
