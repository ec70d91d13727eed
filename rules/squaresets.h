// Square sets (bitboards) kept beside the 12 x 12 board: one bit per playing square, bit
// (row - 3) * 8 + (col - 3), so the bits run in the order the board is scanned, row by row and
// column by column. They answer the attack test, find captures and count a piece's targets
// without walking the cells.
#pragma once

#include <array>
#include <cstdint>

#include "board.h"

namespace chess::squares {

// Square 0..63 <-> cell index of the 12 x 12 board.
constexpr int cellOf(int sq) {
    return (sq >> 3) * 12 + (sq & 7) + 26;
}
inline constexpr auto kSquareOfCell = [] {
    std::array<int8_t, 144> t{};
    for (int cell = 0; cell < 144; ++cell) {
        const int r = cell / 12 - 2, c = cell % 12 - 2;
        t[cell] = static_cast<int8_t>(r >= 0 && r < 8 && c >= 0 && c < 8 ? r * 8 + c : -1);
    }
    return t;
}();
// -1 for the border.
constexpr int squareOf(int cell) {
    return kSquareOfCell[cell];
}
constexpr uint64_t bit(int sq) {
    return uint64_t{1} << sq;
}

// The eight line directions by their cell offsets. The first four run to higher squares.
inline constexpr int kDirCellOffset[8] = {1, 12, 13, 11, -1, -12, -13, -11};
constexpr bool runsUp(int dir) {
    return dir < 4;
}
// The directions of the bishop's and the rook's rays in the order their target lists run.
inline constexpr int kBishopDirs[4] = {7, 2, 6, 3};  // cell offsets -11, 13, -13, 11
inline constexpr int kRookDirs[4] = {0, 1, 4, 5};    // cell offsets 1, 12, -1, -12

struct Tables {
    // Squares beyond a square in one direction up to the board's edge.
    uint64_t ray[8][64];
    uint64_t knight[64];
    uint64_t king[64];
    // The squares a pawn on a square attacks: [0] a top pawn (towards row 10), [1] a bottom one.
    uint64_t pawn[2][64];
    uint64_t diagonals[64];  // all four diagonal rays
    uint64_t straights[64];  // all four straight rays
    // The number of squares of a ray up to the edge.
    uint8_t rayLength[8][64];
    // The king's-move distance between two squares on one line.
    uint8_t distance[64][64];
    // The direction from one square to another on the same line, or -1.
    int8_t direction[64][64];
    // Knight and king targets in the order their generators try them, -1 off the board.
    int8_t knightOrder[64][8];
    int8_t kingOrder[64][8];
};

constexpr Tables makeTables() {
    Tables t{};
    const int dr[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    const int dc[8] = {1, 0, 1, -1, -1, 0, -1, 1};
    const auto onBoard = [](int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; };
    for (int sq = 0; sq < 64; ++sq) {
        const int r = sq >> 3, c = sq & 7;
        for (int d = 0; d < 8; ++d) {
            uint64_t set = 0;
            int n = 0;
            for (int rr = r + dr[d], cc = c + dc[d]; onBoard(rr, cc); rr += dr[d], cc += dc[d]) {
                set |= bit(rr * 8 + cc);
                ++n;
                t.direction[sq][rr * 8 + cc] = static_cast<int8_t>(d);
            }
            t.ray[d][sq] = set;
            t.rayLength[d][sq] = static_cast<uint8_t>(n);
        }
        t.direction[sq][sq] = -1;
        for (int other = 0; other < 64; ++other) {
            const int orr = other >> 3, oc = other & 7;
            const int ar = r > orr ? r - orr : orr - r, ac = c > oc ? c - oc : oc - c;
            t.distance[sq][other] = static_cast<uint8_t>(ar > ac ? ar : ac);
            if (!(ar == 0 || ac == 0 || ar == ac)) t.direction[sq][other] = -1;
        }
        t.diagonals[sq] = t.ray[2][sq] | t.ray[3][sq] | t.ray[6][sq] | t.ray[7][sq];
        t.straights[sq] = t.ray[0][sq] | t.ray[1][sq] | t.ray[4][sq] | t.ray[5][sq];
        // Cell offsets as (rows, columns): the knight's and king's step lists of the rules.
        const int knight[8][2] = {{-2, -1}, {-1, -2}, {-2, 1}, {-1, 2},
                                  {2, -1},  {1, -2},  {2, 1},  {1, 2}};
        const int king[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
        for (int k = 0; k < 8; ++k) {
            int rr = r + knight[k][0], cc = c + knight[k][1];
            t.knightOrder[sq][k] = static_cast<int8_t>(onBoard(rr, cc) ? rr * 8 + cc : -1);
            if (onBoard(rr, cc)) t.knight[sq] |= bit(rr * 8 + cc);
            rr = r + king[k][0], cc = c + king[k][1];
            t.kingOrder[sq][k] = static_cast<int8_t>(onBoard(rr, cc) ? rr * 8 + cc : -1);
            if (onBoard(rr, cc)) t.king[sq] |= bit(rr * 8 + cc);
        }
        for (int dcol : {-1, 1}) {
            if (onBoard(r + 1, c + dcol)) t.pawn[0][sq] |= bit((r + 1) * 8 + c + dcol);
            if (onBoard(r - 1, c + dcol)) t.pawn[1][sq] |= bit((r - 1) * 8 + c + dcol);
        }
    }
    return t;
}

inline constexpr Tables kTables = makeTables();

// The first occupied square of a ray's blockers (not empty).
inline int nearest(int dir, uint64_t blockers) {
    return runsUp(dir) ? __builtin_ctzll(blockers) : 63 - __builtin_clzll(blockers);
}

// Line attacks by lookup: a rook's, bishop's or queen's attacked squares along one line (the
// squares up to and including the first piece each way) from the occupancy of the line's six
// inner squares, gathered into six bits by a shift or a multiplication. Rows and diagonals
// share one table of row patterns, indexed by column; columns have a table of their own.
struct LineTables {
    uint8_t rowAttacks[8][64];     // [column][inner occupancy]: the attacked columns
    uint64_t columnAttacks[8][64];  // [row][gathered inner occupancy]: column 0's attacked squares
    uint64_t diagonal[64];          // the line through a square in direction 2 (up and right)
    uint64_t antiDiagonal[64];      // ... in direction 3 (up and left)
    // The neighbours of a square along the diagonals and along the row and column: a piece
    // walled in there by its own side attacks nothing beyond.
    uint64_t diagonalNear[64];
    uint64_t straightNear[64];
    bool ok;                        // every gathering is one to one
};
inline constexpr uint64_t kColumn0 = 0x0101010101010101ull;
inline constexpr uint64_t kColumn1 = kColumn0 << 1;
// Gathers column 0's squares of rows 1..6 into bits 58..63.
inline constexpr uint64_t kColumnGather = 0x0004081020408000ull;

constexpr LineTables makeLineTables() {
    LineTables t{};
    t.ok = true;
    for (int col = 0; col < 8; ++col) {
        for (int inner = 0; inner < 64; ++inner) {
            const int occ = inner << 1;
            int a = 0;
            for (int c = col + 1; c < 8; ++c) {
                a |= 1 << c;
                if (occ & (1 << c)) break;
            }
            for (int c = col - 1; c >= 0; --c) {
                a |= 1 << c;
                if (occ & (1 << c)) break;
            }
            t.rowAttacks[col][inner] = static_cast<uint8_t>(a);
        }
    }
    for (int row = 0; row < 8; ++row) {
        bool seen[64] = {};
        for (int inner = 0; inner < 64; ++inner) {
            uint64_t occ = 0;
            for (int r = 1; r <= 6; ++r)
                if (inner & (1 << (r - 1))) occ |= bit(r * 8);
            const int index = static_cast<int>((occ * kColumnGather) >> 58);
            if (seen[index]) t.ok = false;
            seen[index] = true;
            uint64_t a = 0;
            for (int r = row + 1; r < 8; ++r) {
                a |= bit(r * 8);
                if (occ & bit(r * 8)) break;
            }
            for (int r = row - 1; r >= 0; --r) {
                a |= bit(r * 8);
                if (occ & bit(r * 8)) break;
            }
            t.columnAttacks[row][index] = a;
        }
    }
    for (int sq = 0; sq < 64; ++sq) {
        t.diagonal[sq] = kTables.ray[2][sq] | kTables.ray[6][sq] | bit(sq);
        t.antiDiagonal[sq] = kTables.ray[3][sq] | kTables.ray[7][sq] | bit(sq);
        t.diagonalNear[sq] = kTables.king[sq] & kTables.diagonals[sq];
        t.straightNear[sq] = kTables.king[sq] & kTables.straights[sq];
    }
    return t;
}
inline constexpr LineTables kLines = makeLineTables();
static_assert(kLines.ok, "the column gathering must be one to one");

// The squares a piece on `sq` attacks along its row or along a diagonal line through it
// (`line` holds one square per column, so the multiplication gathers its columns 1..6).
inline uint64_t diagonalLineAttacks(int sq, uint64_t line, uint64_t occ) {
    const int inner = static_cast<int>(((occ & line) * kColumn1) >> 58);
    return line & (kColumn0 * kLines.rowAttacks[sq & 7][inner]) & ~bit(sq);
}
inline uint64_t bishopAttacks(int sq, uint64_t occ) {
    return diagonalLineAttacks(sq, kLines.diagonal[sq], occ) |
           diagonalLineAttacks(sq, kLines.antiDiagonal[sq], occ);
}
inline uint64_t rookAttacks(int sq, uint64_t occ) {
    const int row = sq >> 3, col = sq & 7;
    const uint64_t rowPart =
        static_cast<uint64_t>(kLines.rowAttacks[col][(occ >> (row * 8 + 1)) & 63]) << (row * 8);
    const int inner = static_cast<int>((((occ >> col) & kColumn0) * kColumnGather) >> 58);
    return rowPart | (kLines.columnAttacks[row][inner] << col);
}

// The board's pieces as square sets: one per piece code, and each side's. Left uninitialised
// when default-constructed, since the search fills them by copying.
struct SquareSets {
    std::array<uint64_t, 17> piece;
    uint64_t side[3];  // [1] top, [2] bottom

    uint64_t occupied() const { return side[1] | side[2]; }

    static SquareSets of(const Board& b) {
        SquareSets s;
        s.piece.fill(0);
        s.side[0] = s.side[1] = s.side[2] = 0;
        for (int sq = 0; sq < 64; ++sq) {
            const uint8_t v = b.cells[cellOf(sq)];
            if (v == Empty) continue;
            s.piece[v] |= bit(sq);
            s.side[v > 10 ? BottomSide : TopSide] |= bit(sq);
        }
        return s;
    }
    void remove(uint8_t code, int sq) {
        piece[code] &= ~bit(sq);
        side[code > 10 ? BottomSide : TopSide] &= ~bit(sq);
    }
    void add(uint8_t code, int sq) {
        piece[code] |= bit(sq);
        side[code > 10 ? BottomSide : TopSide] |= bit(sq);
    }
};

// Is `sq` attacked by the enemies of `Side` on these sets? The same answer as the rules' attack
// test on the cells. `occ` stands for the occupied squares and only the enemy pieces on `keep`
// count, so a trial move can be judged without changing the sets.
template <int Side>
inline bool attackedOn(const SquareSets& s, int sq, uint64_t occ, uint64_t keep) {
    constexpr uint8_t base = Side == TopSide ? 10 : 0;  // the enemy's codes are kind + base
    const Tables& t = kTables;
    if (((t.knight[sq] & s.piece[base + 2]) | (t.pawn[Side == TopSide ? 0 : 1][sq] & s.piece[base + 1]) |
         (t.king[sq] & s.piece[base + 6])) &
        keep)
        return true;
    const uint64_t queens = s.piece[base + 5];
    const uint64_t diagonal = (s.piece[base + 3] | queens) & keep;
    if (t.diagonals[sq] & diagonal) {
        for (int dir : {2, 3, 6, 7}) {
            const uint64_t blockers = t.ray[dir][sq] & occ;
            if (blockers && (bit(nearest(dir, blockers)) & diagonal)) return true;
        }
    }
    const uint64_t straight = (s.piece[base + 4] | queens) & keep;
    if (t.straights[sq] & straight) {
        for (int dir : {0, 1, 4, 5}) {
            const uint64_t blockers = t.ray[dir][sq] & occ;
            if (blockers && (bit(nearest(dir, blockers)) & straight)) return true;
        }
    }
    return false;
}
template <int Side>
inline bool attacked(const SquareSets& s, int sq) {
    return attackedOn<Side>(s, sq, s.occupied(), ~uint64_t{0});
}

// After a move from `from` by a piece other than the king of a side not in check: does the
// vacated square open a line from an enemy rook, bishop or queen to the king?
template <int Side>
inline bool exposesOn(const SquareSets& s, int king, int from, uint64_t occ, uint64_t keep) {
    const int dir = kTables.direction[king][from];
    if (dir < 0) return false;
    constexpr uint8_t base = Side == TopSide ? 10 : 0;
    const uint64_t blockers = kTables.ray[dir][king] & occ;
    if (!blockers) return false;
    const uint64_t attackers =
        s.piece[base + 5] | s.piece[base + ((dir & 2) ? 3 : 4)];  // diagonals have bit 1 set
    return (bit(nearest(dir, blockers)) & attackers & keep) != 0;
}
template <int Side>
inline bool exposes(const SquareSets& s, int king, int from) {
    return exposesOn<Side>(s, king, from, s.occupied(), ~uint64_t{0});
}

// The number of target-list entries of one ray of a top slider: the empty squares up to the
// first piece, and that piece too when it is the bottom side's.
inline int rayTargets(const SquareSets& s, int dir, int sq, uint64_t occ) {
    const uint64_t blockers = kTables.ray[dir][sq] & occ;
    if (!blockers) return kTables.rayLength[dir][sq];
    const int b = nearest(dir, blockers);
    return kTables.distance[sq][b] - static_cast<int>((s.side[TopSide] >> b) & 1);
}

}  // namespace chess::squares
