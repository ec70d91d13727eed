/*
 * A slow reference search and static evaluation: computerMove starts a Searcher at ply 1, whose
 * top and bottom call each other in turn, maximising and minimising. Each node asks trials for its
 * side's moves as copied boards, drops those that leave its own king in check, and scores each
 * child by recursion. Up to ply D every move is tried; past D only captures, and from ply D+2 the
 * evaluation is returned. At the root alone, ties or near-ties are broken with the seeded
 * generator and recorded as candidates, and every call of top or bottom counts as a node.
 */
#include "reference_search.h"

#include <cmath>

#include "rules/rules.h"

namespace chess::reference {

// Positive for the top side: material plus small positional terms, where the positional terms
// depend on whether the game is past move 10.
double evaluate(const Board& b, int moveNumber) {
    // Indexed by the square code: top pieces at 1 to 5 count plus, bottom pieces at 11 to 15
    // minus, and kings and empty squares count nothing.
    static const double pieceValue[17] = {0, 1, 3, 3, 5, 9, 0, 0, 0, 0, 0, -1, -3, -3, -5, -9, 0};
    double material = 0, positional = 0;
    for (int r = 3; r <= 10; ++r) {
        for (int c = 3; c <= 10; ++c) {
            const uint8_t v = b.at(r, c);
            material += pieceValue[v];
            // Pawns of both sides add 0.001 per row index, so a pawn on row 4 adds 0.004.
            if (v == TopPawn || v == BottomPawn) positional += 0.001 * r;
            // In the first ten moves only development is scored: a top knight or bishop on row 3
            // adds 0.003, and target counting is skipped.
            if (moveNumber <= 10) {
                if (v == TopKnight || v == TopBishop) positional += 0.001 * r;
                continue;
            }
            TargetList list;
            switch (v) {
                case TopKnight:
                    // Later a top knight on rows and columns 5 to 8 adds a flat 0.001.
                    if (r >= 5 && r <= 8 && c >= 5 && c <= 8) positional += 0.001;
                    continue;
                case TopBishop:
                    BishopTargets(b, TopSide, r, c, list);
                    break;
                case TopRook:
                    RookTargets(b, TopSide, r, c, list);
                    break;
                case TopQueen:
                    QueenTargets(b, TopSide, r, c, list);
                    break;
                default:
                    continue;
            }
            // Each listed target of a top bishop, rook or queen with a nonzero row adds 0.0001.
            for (int i = 0; i < list.count; ++i)
                if (list.square(i).row != 0) positional += 0.0001;
        }
    }
    return material + positional;
}

namespace {

struct Move {
    int fr, fc, tr, tc;
    double value;
    // The ply at which the line that produced this value ended, used at the root to prefer the
    // shortest line.
    int leaf;
};

struct Searcher {
    const Game& game;
    int D;
    uint32_t nodes = 0;
    std::mt19937 rng;
    // Root moves that were in the random-choice pool, or the single best move when the pool was
    // empty.
    std::vector<HalfMove> candidates;

    double eval(const Board& b) { return evaluate(b, game.moveNumber); }

    // Every trial move of `side` at this node, in the order the search tries them, each with the
    // board after it and the en-passant square it leaves the child.
    struct Trial {
        int fr, fc, tr, tc;
        Board after;
        int epRow, epCol;
        double bonus;
    };

    // Moves come square by square in row then column order, pawns before the general target lists;
    // `p` is the ply and decides which kinds of moves are allowed.
    std::vector<Trial> trials(const Board& b, int side, int p, int epRow, int epCol) {
        std::vector<Trial> out;
        const int dir = side == TopSide ? 1 : -1;
        const int startRow = side == TopSide ? 4 : 9;
        const int promoFrom = side == TopSide ? 9 : 4;
        const auto add = [&](int fr, int fc, int tr, int tc, int removeRow, int removeCol,
                             int childEpRow, int childEpCol, bool promote) {
            Board copy = b;
            copy.at(tr, tc) = copy.at(fr, fc);
            copy.at(fr, fc) = Empty;
            // A nonzero removeRow marks an en-passant capture; rows 0 never occur on the playing
            // area 3 to 10.
            if (removeRow) copy.at(removeRow, removeCol) = Empty;
            // Promotion turns every pawn on the copied board into a queen.
            if (promote) PromoteToQueens(copy);
            out.push_back({fr, fc, tr, tc, copy, childEpRow, childEpCol, 0});
        };
        for (int r = 3; r <= 10; ++r) {
            for (int c = 3; c <= 10; ++c) {
                const uint8_t v = b.at(r, c);
                if (sideOf(v) != side) continue;
                const int kind = kindOf(v);
                if (kind == 1) {
                    // Quiet pawn steps are tried only up to ply D; past D the search looks at
                    // captures alone.
                    if (p < D && b.at(r + dir, c) == Empty)
                        add(r, c, r + dir, c, 0, 0, 0, 0, r == promoFrom);
                    if (p < D && r == startRow && b.at(r + dir, c) == Empty &&
                        b.at(r + 2 * dir, c) == Empty)
                        add(r, c, r + 2 * dir, c, 0, 0, r + dir, c, false);
                    // Diagonal captures are tried at every ply, since past D only captures are
                    // searched.
                    for (int dc : {-1, 1})
                        if (isEnemy(side, b.at(r + dir, c + dc)))
                            add(r, c, r + dir, c + dc, 0, 0, 0, 0, r == promoFrom);
                    // En passant is tried only before ply 8, whatever D is.
                    if (p < 8)
                        for (int dc : {1, -1})
                            if (r + dir == epRow && c + dc == epCol)
                                add(r, c, r + dir, c + dc, r, c + dc, 0, 0, false);
                    continue;
                }
                TargetList list;
                switch (kind) {
                    case 2:
                        KnightTargets(b, side, r, c, list);
                        break;
                    case 3:
                        BishopTargets(b, side, r, c, list);
                        break;
                    case 4:
                        RookTargets(b, side, r, c, list);
                        break;
                    case 5:
                        QueenTargets(b, side, r, c, list);
                        break;
                    case 6:
                        KingTargets(b, side, r, c, list);
                        break;
                }
                for (int i = 0; i < list.count; ++i) {
                    const Square t = list.square(i);
                    // Past ply D a piece move is kept only if it lands on an enemy piece.
                    if (p < D || isEnemy(side, b.at(t.row, t.col)))
                        add(r, c, t.row, t.col, 0, 0, 0, 0, false);
                }
                // Castling is tried only by the top side at the root, each castle adding a bonus
                // of 0.5 to its value.
                if (side == TopSide && kind == 6 && p == 1) {
                    Position pos = game.pos;
                    pos.board = b;
                    // The direction tried first depends on the top side's colour.
                    const int order[2] = {game.pos.topSideColour == 1 ? -2 : 2,
                                          game.pos.topSideColour == 1 ? 2 : -2};
                    for (int d : order) {
                        if (!canCastle(pos, TopSide, cellIndex(r, c), cellIndex(r, c + d)))
                            continue;
                        Square rf, rt;
                        castlingRookMove(r, c, c + d, rf, rt);
                        Board copy = b;
                        copy.at(r, c + d) = copy.at(r, c);
                        copy.at(r, c) = Empty;
                        copy.at(rt.row, rt.col) = copy.at(rf.row, rf.col);
                        copy.at(rf.row, rf.col) = Empty;
                        out.push_back({r, c, r, c + d, copy, 0, 0, 0.5});
                    }
                }
            }
        }
        return out;
    }

    double top(Board b, int p, int& leaf, bool choose, HalfMove& out, double bound, int epRow,
               int epCol) {
        ++nodes;
        // Ply D+2 is the hard limit: the board is evaluated there without listing moves.
        if (p >= D + 2) {
            leaf = p;
            return eval(b);
        }
        std::vector<Move> list;
        double best = -1000;
        for (const Trial& t : trials(b, TopSide, p, epRow, epCol)) {
            // Moves that leave the mover's own king in check are dropped before recursing, so they
            // add no node.
            if (IsInCheck(t.after, TopSide)) continue;
            int childLeaf = 0;
            double v = bottom(t.after, p + 1, childLeaf, best, t.epRow, t.epCol) + t.bonus;
            list.push_back({t.fr, t.fc, t.tr, t.tc, v, childLeaf});
            // The bottom parent will take a value no larger than `bound`, so once a child exceeds
            // it the other moves cannot matter.
            if (v > bound) break;
            best = std::max(best, v);
        }
        out = HalfMove{};
        if (list.empty()) {
            leaf = p;
            // No allowed move up to ply D means mate (-100) or stalemate (0); past D it means no
            // safe capture, so the board is evaluated as it stands.
            if (p < D) return IsInCheck(b, TopSide) ? -100 : 0;
            return eval(b);
        }
        // The strict comparison keeps the earliest of equally valued moves.
        size_t bi = 0;
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i].value > list[bi].value) bi = i;
        size_t pick = bi;
        if (choose) {
            std::vector<size_t> pool;
            const double vb = list[bi].value;
            // When the top side leads by more than 2.001 and a repetition pair stands, the pool
            // takes the other moves closest in value to the best, widening the tolerance by 0.0005
            // until some move qualifies.
            if (eval(b) >= 2.001 && IsRepetitionPair(game)) {
                for (double t = 0.0005; t <= 2.0 && pool.empty(); t += 0.0005)
                    for (size_t i = 0; i < list.size(); ++i)
                        if (i != bi && std::fabs(list[i].value - vb) < t) pool.push_back(i);
            } else {
                // Otherwise L becomes the smallest leaf ply within 1 to D among the best-valued
                // moves, and the pool is every best-valued move ending at L; with no such leaf, L
                // stays 0 and the pool stays empty.
                int L = 0;
                for (const Move& m : list)
                    if (m.value == vb && m.leaf >= 1 && m.leaf <= D && (L == 0 || m.leaf < L))
                        L = m.leaf;
                for (size_t i = 0; i < list.size(); ++i)
                    if (L && list[i].value == vb && list[i].leaf == L) pool.push_back(i);
            }
            // The draw runs from 1 to the pool size and is lowered by one to index the pool.
            if (!pool.empty())
                pick =
                    pool[std::uniform_int_distribution<int>(1, static_cast<int>(pool.size()))(rng) -
                         1];
            for (size_t i : pool)
                candidates.push_back({list[i].fr, list[i].fc, list[i].tr, list[i].tc, 0});
            if (pool.empty())
                candidates.push_back({list[bi].fr, list[bi].fc, list[bi].tr, list[bi].tc, 0});
            out = {list[pick].fr, list[pick].fc, list[pick].tr, list[pick].tc, 0};
        }
        leaf = list[pick].leaf;
        return list[pick].value;
    }

    // The mirror of top for the bottom side: it minimises, never chooses a move, and its cutoff is
    // a child below `bound`.
    double bottom(Board b, int p, int& leaf, double bound, int epRow, int epCol) {
        ++nodes;
        if (p >= D + 2) {
            leaf = p;
            return eval(b);
        }
        std::vector<Move> list;
        double best = 1000;
        for (const Trial& t : trials(b, BottomSide, p, epRow, epCol)) {
            if (IsInCheck(t.after, BottomSide)) continue;
            int childLeaf = 0;
            HalfMove unused;
            const double v = top(t.after, p + 1, childLeaf, false, unused, best, t.epRow, t.epCol);
            list.push_back({t.fr, t.fc, t.tr, t.tc, v, childLeaf});
            if (v < bound) break;
            best = std::min(best, v);
        }
        if (list.empty()) {
            leaf = p;
            // A mated bottom side scores +100 for the top side.
            if (p < D) return IsInCheck(b, BottomSide) ? 100 : 0;
            return eval(b);
        }
        size_t bi = 0;
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i].value < list[bi].value) bi = i;
        leaf = list[bi].leaf;
        return list[bi].value;
    }
};

}  // namespace

// Passes the top side's en-passant square into the root, and a bound of 1000 so that the root's
// first move is not cut off.
Result computerMove(const Game& game, int depth, uint32_t seed) {
    Searcher s{game, depth, 0, std::mt19937(seed), {}};
    Result r;
    r.value = s.top(game.pos.board, 1, r.leafPly, true, r.move, 1000, game.pos.enPassant.topRow,
                    game.pos.enPassant.topCol);
    r.nodes = s.nodes;
    r.candidates = s.candidates;
    return r;
}

}  // namespace chess::reference
