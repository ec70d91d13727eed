/*
 * Generates every legal move of one side by trying each candidate move on a copy of the board and
 * dropping those that leave that side's king attacked. A pawn reaching the last row yields four
 * entries, one per promotion piece. playLegalMove applies a generated move, including its
 * promotion. perft counts the leaves of the move tree, built from these two functions alone.
 */
#include "legalmoves.h"

#include "game.h"
#include "rules.h"

namespace chess {

namespace {

template <int Side>
void generate(const Position& pos, LegalMoves& out) {
    // One row is 12 cells, because a cell index i holds row i / 12 + 1 and column i % 12 + 1.
    // TopSide pawns move towards higher rows.
    constexpr int forward = Side == TopSide ? 12 : -12;
    constexpr int startRow = Side == TopSide ? 4 : 9;
    constexpr int lastRow = Side == TopSide ? 10 : 3;
    // Piece codes are own + kind, with kind 1 for a pawn up to 6 for the king. TopSide codes are
    // therefore 1..6 and BottomSide codes 11..16.
    constexpr uint8_t own = Side == TopSide ? 0 : 10;
    const Board& b = pos.board;
    const uint8_t* cells = b.cells.data();
    // A zero row means there is no target. It becomes -1, which no cell index equals.
    const int epCell =
        Side == TopSide
            ? (pos.enPassant.topRow ? cellIndex(pos.enPassant.topRow, pos.enPassant.topCol) : -1)
            : (pos.enPassant.bottomRow ? cellIndex(pos.enPassant.bottomRow, pos.enPassant.bottomCol)
                                       : -1);
    const int king = findKing(b, Side);

    const auto add = [&](int from, int to, bool enPassant) {
        Board copy = b;
        copy.cells[to] = copy.cells[from];
        copy.cells[from] = Empty;
        // The pawn taken en passant stands one row behind the target, beside the capturing pawn's
        // start square.
        if (enPassant) copy.cells[to - forward] = Empty;
        // When the king itself moves, its new cell is the one to test. A negative findKing result
        // skips the test.
        const int k = from == king ? to : king;
        if (k >= 0 && isAttacked<Side>(copy.cells.data(), k)) return;
        const HalfMove m{from / 12 + 1, from % 12 + 1, to / 12 + 1, to % 12 + 1, 0};
        if (cells[from] == own + 1 && to / 12 + 1 == lastRow) {
            // Kinds 5 down to 2 give the queen first, then rook, bishop and knight.
            for (uint8_t kind = 5; kind >= 2; --kind) out.moves[out.count++] = {m, kind};
        } else {
            out.moves[out.count++] = {m, 0};
        }
    };

    TargetList list;
    for (int r = 3; r <= 10; ++r) {
        for (int c = 3; c <= 10; ++c) {
            const int i = cellIndex(r, c);
            const uint8_t v = cells[i];
            // This skips empty cells and the other side's pieces.
            if (v <= own || v > own + 6) continue;
            if (v - own == 1) {
                if (cells[i + forward] == Empty) {
                    add(i, i + forward, false);
                    if (r == startRow && cells[i + 2 * forward] == Empty)
                        add(i, i + 2 * forward, false);
                }
                for (int side : {-1, 1}) {
                    const int to = i + forward + side;
                    if (detail::enemy<Side>(cells[to]))
                        add(i, to, false);
                    else if (to == epCell && cells[to] == Empty)
                        add(i, to, true);
                }
                continue;
            }
            pieceTargets<Side>(v - own, cells, i, list);
            for (int t = 0; t < list.count; ++t) add(i, list.cells[t], false);
            // Castling is appended without add's king test, so every legality check for it comes
            // from canCastle.
            if (v - own == 6)
                for (int to : {i - 2, i + 2})
                    if (cells[to] == Empty && canCastle(pos, Side, i, to))
                        out.moves[out.count++] = {HalfMove{r, c, r, to % 12 + 1, 0}, 0};
        }
    }
}

}  // namespace

void generateLegalMoves(const Position& pos, int side, LegalMoves& out) {
    out.count = 0;
    if (side == TopSide)
        generate<TopSide>(pos, out);
    else
        generate<BottomSide>(pos, out);
}

bool hasLegalMove(const Position& pos, int side) {
    LegalMoves moves;
    generateLegalMoves(pos, side, moves);
    return moves.count > 0;
}

void playLegalMove(Position& pos, int side, const LegalMove& m) {
    playMove(pos, side, m.move);
    if (m.promotion)
        pos.board.at(m.move.toRow, m.move.toCol) =
            static_cast<uint8_t>(m.promotion + (side == BottomSide ? 10 : 0));
}

uint64_t perft(const Position& pos, int side, int depth) {
    if (depth == 0) return 1;
    LegalMoves moves;
    generateLegalMoves(pos, side, moves);
    // At depth 1 the moves are counted, not played.
    if (depth == 1) return static_cast<uint64_t>(moves.count);
    uint64_t nodes = 0;
    for (const LegalMove& m : moves) {
        Position next = pos;
        playLegalMove(next, side, m);
        nodes += perft(next, 3 - side, depth - 1);
    }
    return nodes;
}

}  // namespace chess
