/*
 * Applies the generators and attack test of rules.h to whole boards. The side-number wrappers pick
 * the template for a side, and findKing and IsInCheck test a king. CheckBottomMove sorts a bottom
 * move by its piece, then plays it on a copy and asks IsInCheck, leaving castling to canCastle.
 * BuildMovableMap marks pieces that have a move by the piece rules alone, and the promotion
 * functions rewrite pawns on the last rows.
 */
#include "rules.h"

#include <cstdlib>

namespace chess {

namespace {
using Generator = bool (*)(const uint8_t*, int, TargetList&);

bool generate(const Board& b, int side, int row, int col, TargetList& out, Generator top,
              Generator bottom) {
    // Any side value other than TopSide gets the bottom generator; the 1-based square becomes its
    // cell index, and the generator fills `out` and reports whether it found a target.
    return (side == TopSide ? top : bottom)(b.cells.data(), cellIndex(row, col), out);
}
}  // namespace

bool KnightTargets(const Board& b, int side, int row, int col, TargetList& out) {
    return generate(b, side, row, col, out, knightTargets<TopSide>, knightTargets<BottomSide>);
}
bool KingTargets(const Board& b, int side, int row, int col, TargetList& out) {
    return generate(b, side, row, col, out, kingTargets<TopSide>, kingTargets<BottomSide>);
}
bool RookTargets(const Board& b, int side, int row, int col, TargetList& out) {
    return generate(b, side, row, col, out, rookTargets<TopSide>, rookTargets<BottomSide>);
}
bool BishopTargets(const Board& b, int side, int row, int col, TargetList& out) {
    return generate(b, side, row, col, out, bishopTargets<TopSide>, bishopTargets<BottomSide>);
}
bool QueenTargets(const Board& b, int side, int row, int col, TargetList& out) {
    return generate(b, side, row, col, out, queenTargets<TopSide>, queenTargets<BottomSide>);
}

bool IsKnightStep(int r1, int c1, int r2, int c2) {
    const int dr = std::abs(r1 - r2), dc = std::abs(c1 - c2);
    return (dr == 1 && dc == 2) || (dr == 2 && dc == 1);
}

bool IsKingStep(int r1, int c1, int r2, int c2) {
    const int dr = std::abs(r1 - r2), dc = std::abs(c1 - c2);
    return dr <= 1 && dc <= 1 && (dr != 0 || dc != 0);
}

// When a side has more than one king, the first one found in this order is the one tested.
int findKing(const Board& b, int side) {
    if (side == TopSide) {
        for (int r = 3; r <= 10; ++r)
            for (int c = 3; c <= 10; ++c)
                if (b.at(r, c) == TopKing) return cellIndex(r, c);
    } else {
        for (int r = 10; r >= 3; --r)
            for (int c = 3; c <= 10; ++c)
                if (b.at(r, c) == BottomKing) return cellIndex(r, c);
    }
    return -1;
}

bool IsInCheck(const Board& b, int side) {
    const int king = findKing(b, side);
    // A board without that side's king counts as not in check.
    if (king < 0) return false;
    return side == TopSide ? isAttacked<TopSide>(b.cells.data(), king)
                           : isAttacked<BottomSide>(b.cells.data(), king);
}

bool canCastle(const Position& pos, int side, int fromCell, int toCell) {
    const Board& b = pos.board;
    const int row = side == TopSide ? 3 : 10;
    const uint8_t king = side == TopSide ? TopKing : BottomKing;
    const uint8_t rook = side == TopSide ? TopRook : BottomRook;
    // This is the inverse of the cell index: cell 27 gives row 27 / 12 + 1 = 3 and column 27 % 12
    // + 1 = 4.
    const int fromRow = fromCell / 12 + 1, fromCol = fromCell % 12 + 1;
    const int toRow = toCell / 12 + 1, toCol = toCell % 12 + 1;
    // Both squares must lie on the side's home row, 3 for top and 10 for bottom, and that king
    // must not have moved.
    if (fromRow != row || toRow != row || pos.kingMoved[side == TopSide ? 0 : 1]) return false;
    if (b.cells[fromCell] != king) return false;
    Square rookFrom, rookTo;
    // The rook's start and end squares follow from the king's columns; a column pair that is no
    // castling fails here.
    if (!castlingRookMove(fromRow, fromCol, toCol, rookFrom, rookTo)) return false;
    if (b.at(rookFrom.row, rookFrom.col) != rook) return false;
    if (pos.rookMoved[rookCornerIndex(rookFrom.row, rookFrom.col)]) return false;
    const int step = rookFrom.col > fromCol ? 1 : -1;
    // Every square strictly between the king and the rook must be empty.
    for (int c = fromCol + step; c != rookFrom.col; c += step)
        if (b.at(row, c) != Empty) return false;

    const auto attacked = [side](const Board& bd, int cell) {
        return side == TopSide ? isAttacked<TopSide>(bd.cells.data(), cell)
                               : isAttacked<BottomSide>(bd.cells.data(), cell);
    };
    if (attacked(b, fromCell)) return false;
    // The king may not pass over an attacked square nor land on one.
    Board copy = b;
    // The king is lifted from its square so that it cannot shield the squares beyond it on its
    // row, then set on each square in turn.
    copy.cells[fromCell] = Empty;
    const int passed = fromCell + step;
    copy.cells[passed] = king;
    if (attacked(copy, passed)) return false;
    copy.cells[passed] = Empty;
    copy.cells[toCell] = king;
    return !attacked(copy, toCell);
}

bool CheckBottomMove(const Position& pos, int fromRow, int fromCol, int toRow, int toCol) {
    if (fromRow == toRow && fromCol == toCol) return false;
    // Both squares must be on the playing area, rows and columns 3..10.
    if (fromRow < 3 || fromRow > 10 || fromCol < 3 || fromCol > 10) return false;
    if (toRow < 3 || toRow > 10 || toCol < 3 || toCol > 10) return false;
    const Board& b = pos.board;
    const uint8_t p = b.at(fromRow, fromCol);
    const uint8_t t = b.at(toRow, toCol);
    const int from = cellIndex(fromRow, fromCol), to = cellIndex(toRow, toCol);
    const bool oneColumnAside = toCol == fromCol + 1 || toCol == fromCol - 1;
    bool pseudoLegal = false;
    bool enPassant = false;
    TargetList list;
    switch (p) {
        case BottomPawn:
            // Bottom pawns advance toward lower rows. They may step once onto an empty square,
            // step twice from row 9 to 7 over an empty row 8, capture a top piece diagonally, or
            // move onto the position's bottom en-passant target.
            if (t == Empty && toRow == fromRow - 1 && toCol == fromCol)
                pseudoLegal = true;
            else if (fromRow == 9 && toRow == 7 && toCol == fromCol && t == Empty &&
                     b.at(8, fromCol) == Empty)
                pseudoLegal = true;
            else if (isTopPiece(t) && toRow == fromRow - 1 && oneColumnAside)
                pseudoLegal = true;
            else if (t == Empty && toRow == pos.enPassant.bottomRow &&
                     toCol == pos.enPassant.bottomCol && toRow == fromRow - 1 && oneColumnAside)
                pseudoLegal = enPassant = true;
            break;
        case BottomKnight:
            pseudoLegal = isTopOrEmpty(t) && IsKnightStep(fromRow, fromCol, toRow, toCol);
            break;
        case BottomBishop:
            // Slider lists stop at blockers, so finding `to` in the list covers both the path and
            // the target square.
            bishopTargets<BottomSide>(b.cells.data(), from, list);
            pseudoLegal = list.contains(to);
            break;
        case BottomRook:
            rookTargets<BottomSide>(b.cells.data(), from, list);
            pseudoLegal = list.contains(to);
            break;
        case BottomQueen:
            queenTargets<BottomSide>(b.cells.data(), from, list);
            pseudoLegal = list.contains(to);
            break;
        case BottomKing:
            // A king step onto an empty or top square is tested below like any other move; a
            // two-column move along the row is castling, which canCastle decides whole, including
            // its own check tests.
            if (isTopOrEmpty(t) && IsKingStep(fromRow, fromCol, toRow, toCol))
                pseudoLegal = true;
            else if (t == Empty && toRow == fromRow && std::abs(toCol - fromCol) == 2)
                return canCastle(pos, BottomSide, from, to);
            break;
        default:
            // Any other code, such as an empty square or a top piece, is no bottom move.
            return false;
    }
    if (!pseudoLegal) return false;
    // The move is legal only if the bottom king is not attacked after it is played on the copy.
    Board copy = b;
    copy.cells[to] = p;
    copy.cells[from] = Empty;
    // The pawn taken en passant leaves the board too, which may lift a check or open a rank.
    if (enPassant) copy.at(fromRow, toCol) = Empty;
    return !IsInCheck(copy, BottomSide);
}

MovableMap BuildMovableMap(int side, const Board& b, int epRow, int epCol) {
    MovableMap map{};
    const uint8_t* cells = b.cells.data();
    const int forward = side == TopSide ? 1 : -1;
    TargetList list;
    for (int r = 3; r <= 10; ++r) {
        for (int c = 3; c <= 10; ++c) {
            const uint8_t v = b.at(r, c);
            if (sideOf(v) != side) continue;
            const int i = cellIndex(r, c);
            bool movable = false;
            // Kind 1 is the pawn. It can move if the square straight ahead is empty, an enemy
            // stands diagonally ahead, or the en-passant square lies diagonally ahead; a double
            // step needs the single step anyway.
            if (kindOf(v) == 1) {
                const int ahead = r + forward;
                movable = b.at(ahead, c) == Empty || isEnemy(side, b.at(ahead, c - 1)) ||
                          isEnemy(side, b.at(ahead, c + 1)) ||
                          (ahead == epRow && (c - 1 == epCol || c + 1 == epCol));
            } else {
                // Every other kind asks its generator whether it has any target; the list is
                // reused and only the result counts.
                movable = side == TopSide ? pieceTargets<TopSide>(kindOf(v), cells, i, list)
                                          : pieceTargets<BottomSide>(kindOf(v), cells, i, list);
            }
            map[i] = movable ? 1 : 0;
        }
    }
    return map;
}

void PromoteToQueens(Board& b) {
    // Bottom pawns finish on row 3 and top pawns on row 10.
    for (int c = 3; c <= 10; ++c) {
        if (b.at(3, c) == BottomPawn) b.at(3, c) = BottomQueen;
        if (b.at(10, c) == TopPawn) b.at(10, c) = TopQueen;
    }
}

void PromoteByChoice(Board& b, char letter, const PromotionChooser& choose) {
    for (int c = 3; c <= 10; ++c) {
        if (b.at(3, c) == BottomPawn) {
            // The chooser is asked once for each bottom pawn on row 3, and without one the answer
            // is 4; answer 1 gives code 12 and answer 4 gives code 15.
            const int answer = choose ? choose() : 4;
            // 1 knight, 2 bishop, 3 rook, 4 queen; an answer out of range gives a queen.
            b.at(3, c) = static_cast<uint8_t>(answer >= 1 && answer <= 4 ? 11 + answer : 15);
        }
        if (b.at(10, c) == TopPawn) {
            switch (letter) {
                case 'q':
                    b.at(10, c) = TopQueen;
                    break;
                case 'r':
                    b.at(10, c) = TopRook;
                    break;
                case 'b':
                    b.at(10, c) = TopBishop;
                    break;
                case 'n':
                    b.at(10, c) = TopKnight;
                    break;
                default:
                    break;
            }
        }
    }
}

}  // namespace chess
