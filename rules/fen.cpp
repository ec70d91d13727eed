/*
 * Parses a FEN string into a Game, with the side to move always becoming the top side. parseFen
 * builds a fresh game, lays the placement onto an empty board through squareFromText, checks
 * kings, check and pawn ranks, then sets the castling flags, the en-passant target, the move
 * number and the movable map. Only after every check has passed is the result copied into the
 * caller's game, so any error leaves that game untouched.
 */
#include "fen.h"

#include <cctype>
#include <sstream>

#include "book.h"
#include "rules.h"

namespace chess {

namespace {
// Case-insensitive, so both colours share one kind: 1 pawn through 6 king, and 0 for any other
// character.
int kindOfLetter(char c) {
    switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'p':
            return 1;
        case 'n':
            return 2;
        case 'b':
            return 3;
        case 'r':
            return 4;
        case 'q':
            return 5;
        case 'k':
            return 6;
        default:
            return 0;
    }
}
}  // namespace

bool parseFen(const std::string& fen, Game& game, std::string& error) {
    std::istringstream in(fen);
    std::string placement, active, castling = "-", ep = "-";
    int halfmove = 0, fullmove = 1;
    // Only the placement and the side to move are required; the later fields keep their defaults
    // when the string stops early.
    if (!(in >> placement >> active)) {
        error = "a FEN needs at least the placement and the side to move";
        return false;
    }
    in >> castling >> ep >> halfmove >> fullmove;
    if (active != "w" && active != "b") {
        error = "the side to move must be w or b";
        return false;
    }
    if (fullmove < 1 || fullmove > 10000) {
        error = "the full-move number is out of range";
        return false;
    }
    Game g;
    // White to move gives colour 1 and Black to move gives 2, so the mover's pieces are always the
    // top pieces.
    const int tsc = active == "w" ? 1 : 2;
    g.newGame(tsc);
    g.pos.board = Board::empty();
    int rank = 8, file = 0, kings[2] = {0, 0};
    for (char ch : placement) {
        if (ch == '/') {
            // A slash must close a full rank, and none may follow rank 1, the last one written.
            if (file != 8 || rank == 1) {
                error = "each rank of the placement must hold eight squares";
                return false;
            }
            --rank, file = 0;
        } else if (ch >= '1' && ch <= '8') {
            file += ch - '0';
        } else if (int kind = kindOfLetter(ch); kind && file < 8) {
            const bool white = std::isupper(static_cast<unsigned char>(ch));
            // Bottom pieces get their kind plus 10: with White to move, a black knight is stored
            // as 12.
            const bool topPiece = white == (tsc == 1);
            const char name[3] = {static_cast<char>('a' + file), static_cast<char>('0' + rank), 0};
            const Square s = squareFromText(name, tsc);
            g.pos.board.at(s.row, s.col) = static_cast<uint8_t>(kind + (topPiece ? 0 : 10));
            if (kind == 6) ++kings[topPiece ? 0 : 1];
            ++file;
        } else {
            error = std::string("unexpected character in the placement: ") + ch;
            return false;
        }
        if (file > 8) {
            error = "a rank of the placement holds more than eight squares";
            return false;
        }
    }
    if (rank != 1 || file != 8) {
        error = "the placement must hold eight ranks of eight squares";
        return false;
    }
    if (kings[0] != 1 || kings[1] != 1) {
        error = "each side needs exactly one king";
        return false;
    }
    // The bottom side is the one not to move, so its king may not already be attacked.
    if (IsInCheck(g.pos.board, BottomSide)) {
        error = "the side not to move is in check";
        return false;
    }
    // Rows 3 and 10 are the two edge ranks of the playing area, rows and columns 3..10.
    for (int r : {3, 10})
        for (int c = 3; c <= 10; ++c)
            if (kindOf(g.pos.board.at(r, c)) == 1) {
                error = "a pawn stands on the first or last rank";
                return false;
            }

    // Castling: a side keeps its king flag clear only with its king at home and a right left;
    // each corner's rook flag is clear only with its right.
    g.pos.rookMoved = {1, 1, 1, 1};
    g.pos.kingMoved = {1, 1};
    if (castling != "-") {
        for (char ch : castling) {
            const bool white = ch == 'K' || ch == 'Q';
            if (!white && ch != 'k' && ch != 'q') {
                error = std::string("unexpected castling letter: ") + ch;
                return false;
            }
            const char rookSquare[3] = {(ch == 'K' || ch == 'k') ? 'h' : 'a', white ? '1' : '8', 0};
            const Square s = squareFromText(rookSquare, tsc);
            g.pos.rookMoved[rookCornerIndex(s.row, s.col)] = 0;
            const int side = white == (tsc == 1) ? TopSide : BottomSide;
            const Square k = kingStartSquare(side, tsc);
            if (g.pos.board.at(k.row, k.col) == (side == TopSide ? TopKing : BottomKing))
                g.pos.kingMoved[side - 1] = 0;
        }
    }
    if (ep != "-") {
        const Square s = squareFromText(ep, tsc);
        // A top-side target always lies on row 8, where playMove places it after a bottom pawn's
        // double step from row 9 to 7.
        if (s.row != 8) {
            error = "the en-passant square is not on the rank behind the pawn that moved";
            return false;
        }
        g.pos.enPassant.topRow = s.row;
        g.pos.enPassant.topCol = s.col;
    }
    g.moveNumber = fullmove;
    // The map is built for the top side, the side to move, with the en-passant target it may use.
    g.movableMap =
        BuildMovableMap(TopSide, g.pos.board, g.pos.enPassant.topRow, g.pos.enPassant.topCol);
    game = g;
    return true;
}

}  // namespace chess
