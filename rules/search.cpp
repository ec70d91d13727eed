#include "search.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "book.h"
#include "evaluate.h"
#include "rules.h"
#include "squaresets.h"

namespace chess {

using squares::cellOf;
using squares::kTables;
using squares::SquareSets;
using squares::squareOf;

// A node's board: the cells, the square sets and the piece code of each square, all of the
// same position.
struct Search::NodeBoard {
    Board board;
    SquareSets sets;
    std::array<uint8_t, 64> at;

    static NodeBoard of(const Board& b) {
        NodeBoard nb{b, SquareSets::of(b), {}};
        for (int sq = 0; sq < 64; ++sq) nb.at[sq] = b.cells[cellOf(sq)];
        return nb;
    }
    // Puts a code on a cell of the playing area.
    void put(int cell, uint8_t code) {
        board.cells[cell] = code;
        at[squareOf(cell)] = code;
    }
};

namespace {

// One capture below the nominal depth: from and to cells, the cell of a pawn taken en passant,
// and whether the capturing pawn promotes.
struct Capture {
    uint8_t from, to, removed;
    bool promote;
};
// Beyond any value a position can have.
constexpr double kNoValue = std::numeric_limits<double>::infinity();
// No side has more than 64 pieces with 8 captures each.
constexpr int kMaxCaptures = 64 * 8;

// The captures of a side, listed in the order the search tries them: square by square, each
// piece's in the order of its target list; a sliding piece's captures are the nearest pieces of
// its rays. Only the pieces that can reach an enemy are scanned. `epCell` is the en-passant
// target, 0 when there is none or it no longer counts.
template <int Side>
int listCaptures(const SquareSets& sets, const uint8_t* cells, int epCell, Capture* list) {
    constexpr bool top = Side == TopSide;
    constexpr int Other = top ? BottomSide : TopSide;
    constexpr int forward = top ? 12 : -12;
    constexpr uint8_t own = top ? 0 : 10;
    constexpr int promotionFromRow = top ? 9 : 4;
    constexpr uint64_t kColumn3 = 0x0101010101010101ull, kColumn10 = kColumn3 << 7;
    const uint64_t enemies = sets.side[Other];
    const uint64_t pawns = sets.piece[own + 1];
    uint64_t scan = top ? (pawns & (enemies >> 7) & ~kColumn3) | (pawns & (enemies >> 9) & ~kColumn10)
                        : (pawns & (enemies << 9) & ~kColumn3) | (pawns & (enemies << 7) & ~kColumn10);
    const bool epChance = epCell && squareOf(epCell) >= 0;
    if (epChance) scan |= pawns & kTables.pawn[top ? 1 : 0][squareOf(epCell)];
    const auto reaching = [&](uint64_t pieces, const uint64_t* reach) {
        for (; pieces; pieces &= pieces - 1)
            if (reach[__builtin_ctzll(pieces)] & enemies) scan |= pieces & -pieces;
    };
    reaching(sets.piece[own + 2], kTables.knight);
    reaching(sets.piece[own + 3] | sets.piece[own + 5], kTables.diagonals);
    reaching(sets.piece[own + 4] | sets.piece[own + 5], kTables.straights);
    reaching(sets.piece[own + 6], kTables.king);
    const uint64_t occ = sets.occupied();
    int n = 0;
    const auto add = [&](int from, int to, int removed, bool promote) {
        list[n++] = {static_cast<uint8_t>(from), static_cast<uint8_t>(to),
                     static_cast<uint8_t>(removed), promote};
    };
    for (; scan; scan &= scan - 1) {
        const int sq = __builtin_ctzll(scan);
        const int i = cellOf(sq);
        const auto steps = [&](const int8_t(*order)[8]) {
            for (int k = 0; k < 8; ++k) {
                const int t = order[sq][k];
                if (t >= 0 && ((enemies >> t) & 1)) add(i, cellOf(t), 0, false);
            }
        };
        const auto rays = [&](const int* dirs) {
            for (int k = 0; k < 4; ++k) {
                const uint64_t blockers = kTables.ray[dirs[k]][sq] & occ;
                if (!blockers) continue;
                const int t = squares::nearest(dirs[k], blockers);
                if ((enemies >> t) & 1) add(i, cellOf(t), 0, false);
            }
        };
        // Kinds by how often they capture: pawns, then knights, then the sliders.
        const int kind = cells[i] - own;
        if (kind == 1) {
            const bool promote = (sq >> 3) + 3 == promotionFromRow;
            if (detail::enemy<Side>(cells[i + forward - 1])) add(i, i + forward - 1, 0, promote);
            if (detail::enemy<Side>(cells[i + forward + 1])) add(i, i + forward + 1, 0, promote);
            if (epChance) {
                if (i + forward + 1 == epCell) add(i, epCell, i + 1, false);
                if (i + forward - 1 == epCell) add(i, epCell, i - 1, false);
            }
        } else if (kind == 2) {
            steps(kTables.knightOrder);
        } else if (kind == 6) {
            steps(kTables.kingOrder);
        } else {
            if (kind != 4) rays(squares::kBishopDirs);
            if (kind != 3) rays(squares::kRookDirs);
        }
    }
    return n;
}

inline HalfMove toHalfMove(int from, int to) {
    return {from / 12 + 1, from % 12 + 1, to / 12 + 1, to % 12 + 1, 0};
}

}  // namespace

Search::Search(const Game& game, PositionMemo& memo) : game_(game), memo_(memo) {}

void Search::checkCancel() {
    if (cancel && cancel->load(std::memory_order_relaxed)) cancelled_ = true;
}

int Search::uniform(int k) {
    return std::uniform_int_distribution<int>(1, k)(rng);
}

double Search::evaluate(const SquareSets& s, int material) {
    return evaluateSets(s, material, game_.moveNumber, evalCache_.get());
}

double Search::SearchTop(const Board& b, const MovableMap& topMap, int ply, int& leafPly,
                         bool choose, HalfMove& out, double bound, int epRow, int epCol) {
    topMap_ = &topMap;
    cancelled_ = false;
    if (!evalCache_) evalCache_ = std::make_unique<EvalCache>();
    const int ep = epRow ? cellIndex(epRow, epCol) : 0;
    NodeBoard nb = NodeBoard::of(b);
    return node<TopSide>(nb, ply, leafPly, choose, &out, bound, ep, findKing(b, TopSide),
                         findKing(b, BottomSide), materialPoints(b));
}

double Search::SearchBottom(const Board& b, const MovableMap& map, int ply, int& leafPly,
                            double bound, int epRow, int epCol) {
    topMap_ = &map;
    cancelled_ = false;
    if (!evalCache_) evalCache_ = std::make_unique<EvalCache>();
    const int ep = epRow ? cellIndex(epRow, epCol) : 0;
    NodeBoard nb = NodeBoard::of(b);
    return node<BottomSide>(nb, ply, leafPly, false, nullptr, bound, ep, findKing(b, TopSide),
                            findKing(b, BottomSide), materialPoints(b));
}

template <int Side>
double Search::node(NodeBoard& nb, int ply, int& leafPly, bool choose, HalfMove* out, double bound,
                    int epCell, int topKing, int bottomKing, int material) {
    constexpr bool top = Side == TopSide;
    constexpr int Other = top ? BottomSide : TopSide;
    constexpr int forward = top ? 12 : -12;
    constexpr uint8_t own = top ? 0 : 10;
    constexpr int pawnStartRow = top ? 4 : 9;
    constexpr int promotionFromRow = top ? 9 : 4;
    constexpr int memoSet = top ? PositionMemo::TopSet : PositionMemo::BottomSet;
    constexpr int memoFirst = top ? 1 : 2, memoLast = top ? 3 : 4;
    const int depth = SearchDepth;
    const Board& b = nb.board;
    const SquareSets& sets = nb.sets;  // changed only inside a trial move, which restores them
    const uint8_t* cells = b.cells.data();

    ++NodeCount;
    if (ply >= depth + 2 || (ply >= depth && HorizonOnly)) {
        leafPly = ply;
        return evaluate(sets, material);
    }
    const bool memoNode = UseMemo && ply >= memoFirst && ply <= memoLast;
    if (ply >= depth && ply > 1 && !memoNode)
        return captureNode<Side>(nb, ply, leafPly, bound, epCell, topKing, bottomKing, material);

    int marked = 0, done = 0;
    if (top && ply == 1) {
        if (onProgress) onProgress(0);
        for (int i = 0; i < 144; ++i) marked += (*topMap_)[i] != 0;
    }

    RowKeys keys{};
    if (memoNode) {
        keys = rowKeys(b);
        // The top side looks up only at ply 3; the bottom side at every ply it stores.
        if (!top || ply == 3) {
            double stored;
            if (memo_.lookup(memoSet, keys, ply, stored)) {
                leafPly = ply;
                return stored;
            }
        }
    }

    if (top && ply == 1) {
        fromBook_ = false;
        candidates_.clear();
        HalfMove book;
        if (BookMove(b, game_.pos.topSideColour, rng, book)) {
            fromBook_ = true;
            if (out) *out = book;
            leafPly = ply;
            return 0;
        }
    }

    // The root keeps every legal move for its choice; other nodes only the first best one.
    const bool keepAll = top && choose;
    if (keepAll) rootTried_.clear();
    int count = 0;
    double picked = 0;
    int pickedLeaf = 0;
    double best = top ? -1000 : 1000;
    bool cutoff = false;
    const bool quiet = ply < depth;  // quiet moves are searched only above the nominal depth

    // Whether the side to move stands in check, found when a trial move first needs it.
    int inCheck = -1;
    const int king = top ? topKing : bottomKing;

    const bool childIsLeaf = ply + 1 >= depth + 2 || (ply + 1 >= depth && HorizonOnly);
    // A child below the nominal depth that the memo does not serve is a capture node.
    constexpr int otherMemoFirst = top ? 2 : 1, otherMemoLast = top ? 4 : 3;
    const bool childCaptures = !childIsLeaf && ply + 1 >= depth &&
                               !(UseMemo && ply + 1 >= otherMemoFirst && ply + 1 <= otherMemoLast);
    const int kingSq = squareOf(king);

    // Makes one trial move on this node's cells and square sets, which the node may change
    // since they are its own (a copy, or its parent's lent with the parent's move made), and
    // takes it back afterwards; a child searched on them leaves them as it found them. A legal
    // move is searched and recorded. Returns true on a cut-off.
    SquareSets& work = nb.sets;

    // Records a searched move. Returns true when it ends the node: a cut-off, or the search
    // was stopped from outside.
    const auto record = [&](int from, int to, int childLeaf, double v, double bonus) {
        if (cancelled_) return true;
        v += bonus;
        if (keepAll) rootTried_.push_back({static_cast<uint8_t>(from), static_cast<uint8_t>(to), childLeaf, v});
        if (count++ == 0 || (top ? v > picked : v < picked)) picked = v, pickedLeaf = childLeaf;
        if (top ? v > bound : v < bound) {
            cutoff = true;
            return true;
        }
        if (top ? v > best : v < best) best = v;
        return false;
    };

    const auto trial = [&](int from, int to, int removed, int childEp, int rookFrom, int rookTo,
                           bool promote, double bonus) {
        const uint8_t mover = cells[from], taken = cells[to];
        const int fromSq = squareOf(from), toSq = squareOf(to);
        if (from != king && inCheck < 0) inCheck = squares::attacked<Side>(work, kingSq);
        NodeBoard child;
        int childMaterial;
        // The changes of the move to the sets, each a toggle, so that doing them again takes
        // the move back.
        const uint64_t moveBits = squares::bit(fromSq) | squares::bit(toSq);
        const uint64_t takenBit = taken ? squares::bit(toSq) : 0;
        const uint8_t removedCode = removed ? cells[removed] : 0;
        const uint64_t removedBit = removedCode ? squares::bit(squareOf(removed)) : 0;
        const uint8_t rookCode = rookFrom ? cells[rookFrom] : 0;
        const uint64_t rookBits =
            rookFrom ? squares::bit(squareOf(rookFrom)) | squares::bit(squareOf(rookTo)) : 0;
        const auto toggle = [&] {
            work.piece[mover] ^= moveBits;
            work.side[Side] ^= moveBits;
            work.piece[taken] ^= takenBit;
            work.side[Other] ^= takenBit | removedBit;
            work.piece[removedCode] ^= removedBit;
            work.piece[rookCode] ^= rookBits;
            work.side[Side] ^= rookBits;
        };
        if (promote) {
            // Rare: promote on the cells and take the sets and the material from them.
            Board promoted = b;
            promoted.cells[to] = mover;
            promoted.cells[from] = Empty;
            PromoteToQueens(promoted);
            child = NodeBoard::of(promoted);
            childMaterial = materialPoints(child.board);
        } else {
            toggle();
            childMaterial = material - kMaterialPoints[taken] - kMaterialPoints[removedCode];
        }
        const SquareSets& s = promote ? child.sets : work;
        int tk = topKing, bk = bottomKing;
        bool legal;
        if (from == king) {
            (top ? tk : bk) = to;
            legal = !squares::attacked<Side>(s, toSq);
        } else {
            // Out of check, only a line opened through the from-square (or the square of a pawn
            // taken en passant) can expose the king.
            legal = !((inCheck || removed) ? squares::attacked<Side>(s, kingSq)
                                           : squares::exposes<Side>(s, kingSq, fromSq));
        }
        if (!legal) {
            if (!promote) toggle();
            return false;
        }
        int childLeaf = ply + 1;
        double v;
        if (childIsLeaf) {
            ++NodeCount;  // the child is a leaf: value it here rather than through a call
            v = evaluate(s, childMaterial);
            if (!promote) toggle();
        } else if (!promote) {
            // The child searches on this node's own cells and sets with the move made, and
            // leaves them as it found them; the move is then taken back here.
            uint8_t* c = nb.board.cells.data();
            c[to] = mover;
            c[from] = Empty;
            nb.at[toSq] = mover;
            nb.at[fromSq] = Empty;
            if (removed) nb.put(removed, Empty);
            if (rookFrom) {
                nb.put(rookTo, rookCode);
                nb.put(rookFrom, Empty);
            }
            if (childCaptures) {
                ++NodeCount;
                v = captureNode<Other>(nb, ply + 1, childLeaf, best, childEp, tk, bk, childMaterial);
            } else {
                HalfMove unused;
                v = node<Other>(nb, ply + 1, childLeaf, false, &unused, best, childEp, tk, bk,
                                childMaterial);
            }
            if (rookFrom) {
                nb.put(rookFrom, rookCode);
                nb.put(rookTo, Empty);
            }
            c[from] = mover;
            c[to] = taken;
            nb.at[fromSq] = mover;
            nb.at[toSq] = taken;
            if (removed) nb.put(removed, removedCode);
            toggle();
        } else {
            HalfMove unused;
            v = node<Other>(child, ply + 1, childLeaf, false, &unused, best, childEp, tk, bk,
                            childMaterial);
        }
        return record(from, to, childLeaf, v, bonus);
    };

    // The piece moves of one square above the nominal depth, in list order.
    const auto pieceMoves = [&](int i, int kind) {
        TargetList list;
        pieceTargets<Side>(kind, cells, i, list);
        for (int t = 0; t < list.count; ++t)
            if (trial(i, list.cells[t], 0, 0, 0, 0, false, 0)) return true;
        return false;
    };

    // One square's moves, in the order the search tries them. Returns true to stop the node.
    const auto squareMoves = [&](int i, int r, int col) {
        const uint8_t v = cells[i];
        if (v == own + 1) {
            const bool promote = r == promotionFromRow;
            if (quiet && cells[i + forward] == Empty &&
                trial(i, i + forward, 0, 0, 0, 0, promote, 0))
                return true;
            if (quiet && r == pawnStartRow && cells[i + forward] == Empty &&
                cells[i + 2 * forward] == Empty &&
                trial(i, i + 2 * forward, 0, i + forward, 0, 0, false, 0))
                return true;
            if (detail::enemy<Side>(cells[i + forward - 1]) &&
                trial(i, i + forward - 1, 0, 0, 0, 0, promote, 0))
                return true;
            if (detail::enemy<Side>(cells[i + forward + 1]) &&
                trial(i, i + forward + 1, 0, 0, 0, 0, promote, 0))
                return true;
            if (ply < 8 && epCell) {
                if (i + forward + 1 == epCell && trial(i, epCell, i + 1, 0, 0, 0, false, 0))
                    return true;
                if (i + forward - 1 == epCell && trial(i, epCell, i - 1, 0, 0, 0, false, 0))
                    return true;
            }
            return false;
        }
        if (pieceMoves(i, v - own)) return true;
        // The computer castles only at the root, and values castling half a pawn.
        if (top && ply == 1 && v == TopKing) {
            Position pos = game_.pos;
            pos.board = b;
            const bool kingsCol6 = pos.topSideColour == 1;
            const int targets[2] = {kingsCol6 ? i - 2 : i + 2, kingsCol6 ? i + 2 : i - 2};
            for (int to : targets) {
                if (!canCastle(pos, TopSide, i, to)) continue;
                Square rf, rt;
                castlingRookMove(r, col, to % 12 + 1, rf, rt);
                if (trial(i, to, 0, 0, cellIndex(rf.row, rf.col), cellIndex(rt.row, rt.col), false,
                          0.5))
                    return true;
            }
        }
        return false;
    };

    if (top && ply == 1) {
        // The root walks every square, pacing the progress by those whose pieces can move.
        for (int r = 3; r <= 10 && !cutoff; ++r) {
            for (int col = 3; col <= 10; ++col) {
                const int i = cellIndex(r, col);
                if (cells[i] > own && cells[i] <= own + 6 && squareMoves(i, r, col)) break;
                if ((*topMap_)[i] && marked > 0 && onProgress) {
                    ++done;
                    onProgress(static_cast<int>(std::lround(done * 100.0 / marked)));
                }
            }
            checkCancel();
            if (cancelled_) return 0;
        }
    } else if (!quiet) {
        // Below the nominal depth (here only where the memo serves): only captures.
        Capture list[kMaxCaptures];
        const int n = listCaptures<Side>(sets, cells, ply < 8 ? epCell : 0, list);
        for (int k = 0; k < n; ++k) {
            const Capture& m = list[k];
            if (trial(m.from, m.to, m.removed, 0, 0, 0, m.promote, 0)) break;
        }
        // Between nodes the search may be stopped from outside.
        checkCancel();
        if (cancelled_) return 0;
    } else {
        for (int r = 3; r <= 10 && !cutoff; ++r) {
            for (uint64_t mine = bytesInRange(rowWord(cells, r), own + 1, own + 6); mine;
                 mine &= mine - 1) {
                const int col = 3 + firstMarkedByte(mine);
                if (squareMoves(cellIndex(r, col), r, col)) break;
            }
            // Between rows the search may be stopped from outside.
            checkCancel();
            if (cancelled_) return 0;
        }
    }
    if (cancelled_) return 0;

    double value;
    if (count == 0) {
        if (ply < depth) {
            const bool inCheck = squares::attacked<Side>(sets, kingSq);
            value = inCheck ? (top ? -100 : 100) : 0;
        } else {
            value = evaluate(sets, material);
        }
        leafPly = ply;
        if (out) *out = HalfMove{};
    } else if (!keepAll) {
        value = picked;
        leafPly = pickedLeaf;
    } else {
        const std::vector<Tried>& tried = rootTried_;
        int bestIndex = 0;
        for (int k = 1; k < count; ++k)
            if (tried[k].value > tried[bestIndex].value) bestIndex = k;
        int picked = bestIndex;
        const double vb = tried[bestIndex].value;
        std::vector<int> pool;
        if (evaluate(sets, material) >= 2.001 && IsRepetitionPair(game_)) {
            // Ahead and about to repeat: prefer another move close to the best one.
            for (double t = 0.0005; t <= 2.0 && pool.empty(); t += 0.0005)
                for (int k = 0; k < count; ++k)
                    if (k != bestIndex && std::fabs(tried[k].value - vb) < t) pool.push_back(k);
        } else {
            // Among the best moves, the shortest lines.
            int shortest = 0;
            for (int k = 0; k < count; ++k)
                if (tried[k].value == vb && tried[k].leafPly >= 1 && tried[k].leafPly <= depth &&
                    (shortest == 0 || tried[k].leafPly < shortest))
                    shortest = tried[k].leafPly;
            for (int k = 0; k < count; ++k)
                if (shortest && tried[k].value == vb && tried[k].leafPly == shortest)
                    pool.push_back(k);
        }
        if (!pool.empty()) picked = pool[uniform(static_cast<int>(pool.size())) - 1];
        for (int k : pool) candidates_.push_back(toHalfMove(tried[k].from, tried[k].to));
        if (pool.empty()) candidates_.push_back(toHalfMove(tried[picked].from, tried[picked].to));
        value = tried[picked].value;
        leafPly = tried[picked].leafPly;
        if (out) *out = toHalfMove(tried[picked].from, tried[picked].to);
    }

    if (memoNode && !cutoff) memo_.store(memoSet, keys, occupiedSquares(b), ply, value);
    return value;
}

namespace {

// Emits the enemies a sliding piece attacks along four rays, in the order of its rays.
[[gnu::always_inline]] inline int emitRayCaptures(int sq, uint64_t found, const int* dirs,
                                                  int8_t* targets, int n) {
    if (!(found & (found - 1))) {
        if (found) targets[n++] = static_cast<int8_t>(__builtin_ctzll(found));
        return n;
    }
    for (int k = 0; k < 4; ++k) {
        const uint64_t t = found & kTables.ray[dirs[k]][sq];
        if (t) targets[n++] = static_cast<int8_t>(__builtin_ctzll(t));
    }
    return n;
}

// The enemies the sliding pieces attack, by square, along the diagonals and along the rows and
// columns; only the entries of the side's sliders are filled.
struct SliderCaptures {
    uint64_t diagonal[64];
    uint64_t straight[64];
};

// The captures of the piece of kind 1..6 on `sq`, in the order of its target list; a sliding
// piece's captures are the nearest pieces of its rays. A pawn's capture en passant comes last
// and sets `epRemoved` to the square of the pawn it takes. Returns how many were found.
template <int Side>
[[gnu::always_inline]] inline int pieceCaptures(int sq, int kind, uint64_t enemies,
                                                const SliderCaptures& sliders, int epSq,
                                                int8_t* targets, int& epRemoved) {
    constexpr bool top = Side == TopSide;
    int n = 0;
    if (kind == 1) {
        for (uint64_t t = kTables.pawn[top ? 0 : 1][sq] & enemies; t; t &= t - 1)
            targets[n++] = static_cast<int8_t>(__builtin_ctzll(t));
        if (epSq >= 0) {
            constexpr int forward = top ? 8 : -8;
            if (sq + forward + 1 == epSq && (sq & 7) != 7)
                epRemoved = sq + 1;
            else if (sq + forward - 1 == epSq && (sq & 7) != 0)
                epRemoved = sq - 1;
            if (epRemoved >= 0) targets[n++] = static_cast<int8_t>(epSq);
        }
        return n;
    }
    if (kind == 2 || kind == 6) {
        const uint64_t found = (kind == 2 ? kTables.knight[sq] : kTables.king[sq]) & enemies;
        if (!(found & (found - 1))) {
            if (found) targets[n++] = static_cast<int8_t>(__builtin_ctzll(found));
            return n;
        }
        const int8_t* order = kind == 2 ? kTables.knightOrder[sq] : kTables.kingOrder[sq];
        for (int k = 0; k < 8; ++k) {
            const int t = order[k];
            if (t >= 0 && ((found >> t) & 1)) targets[n++] = static_cast<int8_t>(t);
        }
        return n;
    }
    if (kind != 4) n = emitRayCaptures(sq, sliders.diagonal[sq], squares::kBishopDirs, targets, n);
    if (kind != 3) n = emitRayCaptures(sq, sliders.straight[sq], squares::kRookDirs, targets, n);
    return n;
}

// The pieces of a side that have a capture.
template <int Side>
inline uint64_t captureScan(const SquareSets& sets, uint64_t occ, int epSq,
                            SliderCaptures& found) {
    constexpr bool top = Side == TopSide;
    constexpr uint8_t own = top ? 0 : 10;
    constexpr uint64_t kColumn3 = 0x0101010101010101ull, kColumn10 = kColumn3 << 7;
    const uint64_t enemies = sets.side[top ? BottomSide : TopSide];
    const uint64_t pawns = sets.piece[own + 1];
    uint64_t scan = top ? (pawns & (enemies >> 7) & ~kColumn3) | (pawns & (enemies >> 9) & ~kColumn10)
                        : (pawns & (enemies << 9) & ~kColumn3) | (pawns & (enemies << 7) & ~kColumn10);
    if (epSq >= 0) scan |= pawns & kTables.pawn[top ? 1 : 0][epSq];
    // The king from its set: a search from a position whose side not to move stands in check
    // may take a king, and the square kept for it then holds another piece.
    for (uint64_t p = sets.piece[own + 6]; p; p &= p - 1)
        if (kTables.king[__builtin_ctzll(p)] & enemies) scan |= p & (0 - p);
    for (uint64_t p = sets.piece[own + 2]; p; p &= p - 1)
        if (kTables.knight[__builtin_ctzll(p)] & enemies) scan |= p & (0 - p);
    // Sliders walled in by their own pieces are passed over without looking along their lines.
    const uint64_t open = ~sets.side[Side];
    const uint64_t queens = sets.piece[own + 5];
    for (uint64_t p = sets.piece[own + 3] | queens; p; p &= p - 1) {
        const int sq = __builtin_ctzll(p);
        const uint64_t caps = (squares::kLines.diagonalNear[sq] & open)
                                  ? squares::bishopAttacks(sq, occ) & enemies
                                  : 0;
        found.diagonal[sq] = caps;
        if (caps) scan |= p & (0 - p);
    }
    for (uint64_t p = sets.piece[own + 4] | queens; p; p &= p - 1) {
        const int sq = __builtin_ctzll(p);
        const uint64_t caps = (squares::kLines.straightNear[sq] & open)
                                  ? squares::rookAttacks(sq, occ) & enemies
                                  : 0;
        found.straight[sq] = caps;
        if (caps) scan |= p & (0 - p);
    }
    return scan;
}

}  // namespace

template <int Side>
double Search::captureNode(NodeBoard& nb, int ply, int& leafPly, double bound, int epCell,
                           int topKing, int bottomKing, int material) {
    // Capture nodes are never leaves of a horizon-only search, so their children are leaves
    // exactly two plies below the nominal depth.
    const bool childIsLeaf = ply + 1 >= SearchDepth + 2;
    if (childIsLeaf && game_.moveNumber <= kOpeningLimit)
        return openingLeafParent<Side>(nb, ply, leafPly, bound, epCell, topKing, bottomKing, material);
    constexpr bool top = Side == TopSide;
    constexpr int Other = top ? BottomSide : TopSide;
    constexpr uint8_t own = top ? 0 : 10;
    constexpr int otherMemoFirst = top ? 2 : 1, otherMemoLast = top ? 4 : 3;
    constexpr int promotionFromRank = top ? 6 : 1;  // the square row from which a pawn promotes
    // The cells and sets are this node's own: each trial move changes them and takes itself
    // back, and a child searched on them does the same.
    SquareSets& work = nb.sets;
    uint8_t* cells = nb.board.cells.data();
    uint8_t* at = nb.at.data();
    // A child the memo does not serve goes straight to its capture search.
    const bool directChild = !(UseMemo && ply + 1 >= otherMemoFirst && ply + 1 <= otherMemoLast);
    const int kingSq = squareOf(top ? topKing : bottomKing);
    const uint64_t enemies = work.side[Other];
    const uint64_t occ = work.occupied();
    const int epSq = ply < 8 && epCell ? squareOf(epCell) : -1;

    int inCheck = -1;  // found when a trial move first needs it
    int count = 0, pickedLeaf = 0;
    // The first value tried beats the starting one.
    double picked = top ? -kNoValue : kNoValue, best = top ? -1000 : 1000;

    // The captures in the search's order: square by square, each piece's in the order of its
    // target list. They are found piece by piece, and the search stops at the first cut-off.
    SliderCaptures sliders;
    for (uint64_t scan = captureScan<Side>(work, occ, epSq, sliders); scan; scan &= scan - 1) {
        const int fromSq = __builtin_ctzll(scan);
        const uint8_t mover = at[fromSq];
        int8_t targets[8];
        int epRemoved = -1;
        const int n = pieceCaptures<Side>(fromSq, mover - own, enemies, sliders, epSq, targets, epRemoved);
        if (!n) continue;
        const bool kingMoves = fromSq == kingSq;
        if (!kingMoves && inCheck < 0) inCheck = squares::attacked<Side>(work, kingSq);
        const bool promote = mover == own + 1 && (fromSq >> 3) == promotionFromRank;
        for (int k = 0; k < n; ++k) {
            const int toSq = targets[k];
            const int removedSq = k == n - 1 ? epRemoved : -1;
            const bool removed = removedSq >= 0;
            const uint8_t taken = at[toSq];
            const uint8_t removedCode = removed ? at[removedSq] : 0;
            const int from = cellOf(fromSq), to = cellOf(toSq);
            const int tk = top && kingMoves ? to : topKing;
            const int bk = !top && kingMoves ? to : bottomKing;
            const uint64_t fromBit = squares::bit(fromSq), toBit = squares::bit(toSq);
            const uint64_t removedBit = removed ? squares::bit(removedSq) : 0;
            int childLeaf = ply + 1;
            double v;
            if (!promote || removed) {
                // Judge the move on the sets as they will be, without changing them yet.
                const uint64_t occAfter = (occ & ~fromBit & ~removedBit) | toBit;
                const uint64_t keep = ~(toBit | removedBit);
                const bool legal =
                    kingMoves ? !squares::attackedOn<Side>(work, toSq, occAfter, keep)
                    : (inCheck || removed)
                        ? !squares::attackedOn<Side>(work, kingSq, occAfter, keep)
                        : !squares::exposesOn<Side>(work, kingSq, fromSq, occAfter, keep);
                if (!legal) continue;
                const int childMaterial =
                    material - kMaterialPoints[taken] - kMaterialPoints[removedCode];
                // The move's changes to the sets, each a toggle, so that doing them again takes
                // it back.
                const uint64_t moveBits = fromBit | toBit;
                const uint64_t takenBit = taken ? toBit : 0;  // en passant lands on an empty square
                work.piece[mover] ^= moveBits;
                work.side[Side] ^= moveBits;
                work.piece[taken] ^= takenBit;
                work.piece[removedCode] ^= removedBit;
                work.side[Other] ^= takenBit | removedBit;
                if (childIsLeaf) {
                    ++NodeCount;  // the child is a leaf: value it here rather than through a call
                    v = evaluate(work, childMaterial);
                } else if (directChild) {
                    // The child searches on this node's own cells and sets with the move made,
                    // and leaves them as it found them; the move is then taken back here.
                    cells[to] = mover;
                    cells[from] = Empty;
                    at[toSq] = mover;
                    at[fromSq] = Empty;
                    if (removed) cells[cellOf(removedSq)] = Empty, at[removedSq] = Empty;
                    ++NodeCount;
                    v = captureNode<Other>(nb, ply + 1, childLeaf, best, 0, tk, bk, childMaterial);
                    cells[from] = mover;
                    cells[to] = taken;
                    at[fromSq] = mover;
                    at[toSq] = taken;
                    if (removed) cells[cellOf(removedSq)] = removedCode, at[removedSq] = removedCode;
                } else {
                    NodeBoard child = nb;
                    child.put(to, mover);
                    child.put(from, Empty);
                    if (removed) child.put(cellOf(removedSq), Empty);
                    HalfMove unused;
                    v = node<Other>(child, ply + 1, childLeaf, false, &unused, best, 0, tk, bk,
                                    childMaterial);
                }
                work.piece[mover] ^= moveBits;
                work.side[Side] ^= moveBits;
                work.piece[taken] ^= takenBit;
                work.piece[removedCode] ^= removedBit;
                work.side[Other] ^= takenBit | removedBit;
            } else {
                // Rare: promote on the cells and take the sets and the material from them.
                Board promoted = nb.board;
                promoted.cells[to] = mover;
                promoted.cells[from] = Empty;
                PromoteToQueens(promoted);
                NodeBoard child = NodeBoard::of(promoted);
                const int childMaterial = materialPoints(child.board);
                const SquareSets& s = child.sets;
                if (inCheck ? squares::attacked<Side>(s, kingSq)
                            : squares::exposes<Side>(s, kingSq, fromSq))
                    continue;
                if (childIsLeaf) {
                    ++NodeCount;
                    v = evaluate(s, childMaterial);
                } else if (directChild) {
                    ++NodeCount;
                    v = captureNode<Other>(child, ply + 1, childLeaf, best, 0, tk, bk,
                                           childMaterial);
                } else {
                    HalfMove unused;
                    v = node<Other>(child, ply + 1, childLeaf, false, &unused, best, 0, tk, bk,
                                    childMaterial);
                }
            }
            if (cancelled_) return 0;
            ++count;
            if (top ? v > picked : v < picked) picked = v, pickedLeaf = childLeaf;
            if (top ? v > bound : v < bound) goto done;  // the parent will not choose this node
            if (top ? v > best : v < best) best = v;
        }
    }
done:
    // Between nodes the search may be stopped from outside.
    checkCancel();
    if (cancelled_) return 0;
    if (count == 0) {
        leafPly = ply;
        return evaluate(work, material);
    }
    leafPly = pickedLeaf;
    return picked;
}

template <int Side>
double Search::openingLeafParent(NodeBoard& nb, int ply, int& leafPly, double bound, int epCell,
                                 int topKing, int bottomKing, int material) {
    constexpr bool top = Side == TopSide;
    constexpr int Other = top ? BottomSide : TopSide;
    constexpr uint8_t own = top ? 0 : 10;
    constexpr int promotionFromRank = top ? 6 : 1;
    const SquareSets& sets = nb.sets;
    const uint8_t* at = nb.at.data();
    const int kingSq = squareOf(top ? topKing : bottomKing);
    const uint64_t enemies = sets.side[Other];
    const uint64_t occ = sets.occupied();
    const int epSq = ply < 8 && epCell ? squareOf(epCell) : -1;
    // In the opening a leaf's value follows from its material and its per-row counts, which a
    // capture changes by a few units: the leaves are valued without changing the sets.
    const uint64_t counts = openingCounts(sets);
    EvalCache& cache = *evalCache_;

    int inCheck = -1;  // found when a trial move first needs it
    int count = 0;
    double picked = top ? -kNoValue : kNoValue;  // the first value tried beats it
    SliderCaptures sliders;
    for (uint64_t scan = captureScan<Side>(sets, occ, epSq, sliders); scan; scan &= scan - 1) {
        const int fromSq = __builtin_ctzll(scan);
        const uint8_t mover = at[fromSq];
        int8_t targets[8];
        int epRemoved = -1;
        const int n = pieceCaptures<Side>(fromSq, mover - own, enemies, sliders, epSq, targets, epRemoved);
        if (!n) continue;
        const bool kingMoves = fromSq == kingSq;
        if (!kingMoves && inCheck < 0) inCheck = squares::attacked<Side>(sets, kingSq);
        const uint64_t fromBit = squares::bit(fromSq);
        const uint64_t moverUnit = kOpeningCounted[mover] ? openingRowUnit(fromSq) : 0;
        if (mover == own + 1 && (fromSq >> 3) == promotionFromRank) {
            // Rare: a promotion, judged and valued on a board of its own.
            for (int k = 0; k < n; ++k) {
                double v;
                if (!promotionLeaf<Side>(nb, fromSq, targets[k], kingSq, inCheck, v)) continue;
                ++count;
                if (top ? v > picked : v < picked) picked = v;
                if (top ? v > bound : v < bound) goto done;
            }
            continue;
        }
        for (int k = 0; k < n; ++k) {
            const int toSq = targets[k];
            const int removedSq = k == n - 1 ? epRemoved : -1;
            const uint64_t toBit = squares::bit(toSq);
            const uint8_t taken = at[toSq];
            double v;
            if (removedSq < 0) {
                const uint64_t occAfter = occ & ~fromBit;
                if (kingMoves ? squares::attackedOn<Side>(sets, toSq, occAfter, ~toBit)
                    : inCheck ? squares::attackedOn<Side>(sets, kingSq, occAfter, ~toBit)
                              : squares::exposesOn<Side>(sets, kingSq, fromSq, occAfter, ~toBit))
                    continue;
                ++NodeCount;  // the leaf, valued here
                const uint64_t childCounts = counts - moverUnit +
                                             (kOpeningCounted[mover] ? openingRowUnit(toSq) : 0) -
                                             (kOpeningCounted[taken] ? openingRowUnit(toSq) : 0);
                v = (material - kMaterialPoints[taken]) + openingPositional(childCounts, cache);
            } else {
                // En passant: the pawn beside leaves the board too.
                const uint64_t removedBit = squares::bit(removedSq);
                const uint8_t removedCode = at[removedSq];
                const uint64_t occAfter = (occ & ~fromBit & ~removedBit) | toBit;
                if (squares::attackedOn<Side>(sets, kingSq, occAfter, ~(toBit | removedBit)))
                    continue;
                ++NodeCount;
                const uint64_t childCounts = counts - moverUnit + openingRowUnit(toSq) -
                                             (kOpeningCounted[removedCode] ? openingRowUnit(removedSq) : 0);
                v = (material - kMaterialPoints[removedCode]) + openingPositional(childCounts, cache);
            }
            ++count;
            if (top ? v > picked : v < picked) picked = v;
            if (top ? v > bound : v < bound) goto done;  // the parent will not choose this node
        }
    }
done:
    // Between nodes the search may be stopped from outside.
    checkCancel();
    if (cancelled_) return 0;
    if (count == 0) {
        leafPly = ply;
        return material + openingPositional(counts, cache);
    }
    leafPly = ply + 1;
    return picked;
}

template <int Side>
bool Search::promotionLeaf(const NodeBoard& nb, int fromSq, int toSq, int kingSq, int inCheck,
                           double& value) {
    Board promoted = nb.board;
    const int from = cellOf(fromSq), to = cellOf(toSq);
    promoted.cells[to] = promoted.cells[from];
    promoted.cells[from] = Empty;
    PromoteToQueens(promoted);
    const SquareSets s = SquareSets::of(promoted);
    if (inCheck ? squares::attacked<Side>(s, kingSq) : squares::exposes<Side>(s, kingSq, fromSq))
        return false;
    ++NodeCount;
    value = evaluate(s, materialPoints(promoted));
    return true;
}

ComputerMove findComputerMove(const Game& game, PositionMemo& memo, const SearchOptions& options) {
    Search search(game, memo);
    search.SearchDepth = options.depth;
    search.UseMemo = options.depth == 6 || options.depth == 7;
    search.HorizonOnly = false;
    search.NodeCount = 0;
    search.onProgress = options.onProgress;
    search.cancel = options.cancel;
    search.rng.seed(
        options.seeded
            ? options.seed
            : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const MovableMap topMap = BuildMovableMap(TopSide, game.pos.board, game.pos.enPassant.topRow,
                                              game.pos.enPassant.topCol);

    ComputerMove result;
    const auto start = std::chrono::steady_clock::now();
    result.value = search.SearchTop(game.pos.board, topMap, 1, result.leafPly, true, result.move,
                                    1000, game.pos.enPassant.topRow, game.pos.enPassant.topCol);
    result.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    result.nodes = search.NodeCount;
    result.fromBook = search.answeredFromBook();
    result.candidates = search.candidates();
    result.cancelled = search.cancelled();
    if (result.cancelled) result.move = HalfMove{};
    return result;
}

}  // namespace chess
