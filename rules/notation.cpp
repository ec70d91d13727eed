/*
 * Converts between the program's moves and text. It writes a move as SAN, reads lenient SAN back
 * into a legal move, writes a position as FEN, and turns a game's board half round. Every square
 * name goes through squareToText or squareFromText with the board's topSideColour, so the same
 * code serves either orientation. Both SAN directions use generateLegalMoves. The reader matches
 * text against that list. The writer uses it to tell pieces apart and finds the check or mate sign
 * by playing the move on a copy.
 */
#include "notation.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "rules.h"

namespace chess {

namespace {

constexpr char kPieceLetters[] = " PNBRQK";  // by kind 1..6

bool isCastling(const Board& b, const HalfMove& m) {
    // A castling move is a king that moves two columns along its own row.
    return kindOf(b.at(m.fromRow, m.fromCol)) == 6 && m.fromRow == m.toRow &&
           std::abs(m.toCol - m.fromCol) == 2;
}

// The file letter and rank digit of a square.
char fileOf(int row, int col, int tsc) {
    return squareToText(row, col, tsc)[0];
}
char rankOf(int row, int col, int tsc) {
    return squareToText(row, col, tsc)[1];
}

int kindOfLetter(char c) {
    const char* p = std::strchr(kPieceLetters + 1, c);
    // The c != 0 test is needed because strchr finds the terminator when given '\0'. Lowercase
    // letters return 0, so a lowercase "b" is read as a file.
    return c != 0 && p ? static_cast<int>(p - kPieceLetters) : 0;
}

int rotatedCell(int cell) {
    // For example, cell 26 (row 3, column 3) maps to cell 117 (row 10, column 10).
    return 143 - cell;  // (r, c) -> (13 - r, 13 - c)
}

uint8_t otherSidesCode(uint8_t v) {
    // The side at the top becomes the bottom side, so each piece code moves by 10 to follow its
    // owner.
    if (isTopPiece(v)) return static_cast<uint8_t>(v + 10);
    if (isBottomPiece(v)) return static_cast<uint8_t>(v - 10);
    return v;
}

void rotate(int32_t& row, int32_t& col) {
    // Row 0 marks "no square" and is left as it is.
    if (row == 0) return;
    row = 13 - row;
    col = 13 - col;
}

}  // namespace

std::string moveToSan(const Position& pos, int side, const LegalMove& m) {
    const int tsc = pos.topSideColour;
    const Board& b = pos.board;
    const HalfMove& mv = m.move;
    std::string s;
    if (isCastling(b, mv)) {
        // A king landing on the g file castles short, and any other castling castles long.
        s = fileOf(mv.toRow, mv.toCol, tsc) == 'g' ? "O-O" : "O-O-O";
    } else {
        const int kind = kindOf(b.at(mv.fromRow, mv.fromCol));
        // A pawn that changes file is a capture even onto an empty square, which covers en
        // passant.
        const bool capture =
            b.at(mv.toRow, mv.toCol) != Empty || (kind == 1 && mv.fromCol != mv.toCol);
        if (kind == 1) {
            if (capture) s += fileOf(mv.fromRow, mv.fromCol, tsc);
        } else {
            s += kPieceLetters[kind];
            // Another piece of the kind that can go to the same square: name the file if that
            // tells them apart, else the rank, else both.
            LegalMoves all;
            // Example: knights on b1 and f1 both reach d2, and the files differ, so the move is
            // "Nbd2". With rooks on e1 and e3 the file is shared, giving "R1e2". A queen on h4
            // with other queens on h1 and e4 needs the full square, giving "Qh4xe1".
            generateLegalMoves(pos, side, all);
            bool others = false, sameFile = false, sameRank = false;
            for (const LegalMove& l : all) {
                const HalfMove& o = l.move;
                if (o.toRow != mv.toRow || o.toCol != mv.toCol) continue;
                if (o.fromRow == mv.fromRow && o.fromCol == mv.fromCol) continue;
                if (kindOf(b.at(o.fromRow, o.fromCol)) != kind) continue;
                others = true;
                sameFile |= o.fromCol == mv.fromCol;
                sameRank |= o.fromRow == mv.fromRow;
            }
            if (others) {
                if (!sameFile) {
                    s += fileOf(mv.fromRow, mv.fromCol, tsc);
                } else if (!sameRank) {
                    s += rankOf(mv.fromRow, mv.fromCol, tsc);
                } else {
                    s += squareToText(mv.fromRow, mv.fromCol, tsc);
                }
            }
        }
        if (capture) s += 'x';
        s += squareToText(mv.toRow, mv.toCol, tsc);
        if (m.promotion) {
            s += '=';
            s += kPieceLetters[m.promotion];
        }
    }
    Position next = pos;
    playLegalMove(next, side, m);
    // The sign is judged on a copy after the move: '#' when the opponent is in check and has no
    // legal move, else '+'.
    if (IsInCheck(next.board, 3 - side)) s += hasLegalMove(next, 3 - side) ? '+' : '#';
    return s;
}

std::string moveToLongAlgebraic(const LegalMove& m, int topSideColour) {
    std::string s = moveToText(m.move, topSideColour);
    // Kinds 2 to 5 map to "n", "b", "r" and "q".
    if (m.promotion >= 2 && m.promotion <= 5) s += " pnbrq"[m.promotion];
    return s;
}

SanError sanToMove(const Position& pos, int side, std::string_view text, LegalMove& out,
                   std::string& detail) {
    const int tsc = pos.topSideColour;
    std::string t(text);
    while (!t.empty() && t.back() != 0 && std::strchr("+#!?", t.back())) t.pop_back();
    detail.clear();
    if (t.empty() || t.size() > 12) {
        detail = "not written as a move";
        return SanError::NotAMove;
    }

    LegalMoves legal;
    generateLegalMoves(pos, side, legal);

    // Castling, with letter O or digit zero.
    std::string castle = t;
    for (char& ch : castle)
        if (ch == '0' || ch == 'o') ch = 'O';
    if (castle == "O-O" || castle == "O-O-O") {
        const char file = castle == "O-O" ? 'g' : 'c';
        for (const LegalMove& l : legal)
            if (isCastling(pos.board, l.move) && fileOf(l.move.toRow, l.move.toCol, tsc) == file) {
                out = l;
                return SanError::None;
            }
        detail = "castling to that side is not allowed here";
        return SanError::Illegal;
    }

    int kind = 1;
    size_t i = 0;
    // Only an uppercase first letter names a piece. "Bxc3" is a bishop move, while "bxc3" is a
    // pawn from the b file.
    if (int k = kindOfLetter(t[0]); k) kind = k, i = 1;
    // The rest without capture signs and dashes: [file][rank]square[=][promotion].
    std::string rest;
    for (; i < t.size(); ++i)
        if (t[i] != 'x' && t[i] != ':' && t[i] != '-') rest += t[i];
    int promotion = 0;
    // A promotion letter counts only after '=' or a rank digit. "e8=Q", "e8Q" and "exd8N" all
    // qualify, and "e7e8q" leaves rest "e7e8".
    if (rest.size() >= 3 && std::strchr("NBRQnbrq", rest.back()) &&
        (rest[rest.size() - 2] == '=' ||
         (rest[rest.size() - 2] >= '1' && rest[rest.size() - 2] <= '8'))) {
        promotion =
            kindOfLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(rest.back()))));
        rest.pop_back();
        if (rest.back() == '=') rest.pop_back();
    }
    const auto isFile = [](char c) { return c >= 'a' && c <= 'h'; };
    const auto isRank = [](char c) { return c >= '1' && c <= '8'; };
    // What remains must be an optional origin of up to two characters followed by a square. A
    // promotion written on a non-pawn is rejected.
    if (rest.size() < 2 || rest.size() > 4 || !isFile(rest[rest.size() - 2]) ||
        !isRank(rest.back()) || (promotion && kind != 1)) {
        detail = "not written as a move";
        return SanError::NotAMove;
    }
    char fromFile = 0, fromRank = 0;
    const std::string from = rest.substr(0, rest.size() - 2);
    // A two-character origin must be a full square, and a one-character origin is either a file or
    // a rank.
    if (from.size() == 2) {
        if (!isFile(from[0]) || !isRank(from[1])) {
            detail = "not written as a move";
            return SanError::NotAMove;
        }
        fromFile = from[0], fromRank = from[1];
    } else if (from.size() == 1) {
        if (isFile(from[0]))
            fromFile = from[0];
        else if (isRank(from[0]))
            fromRank = from[0];
        else {
            detail = "not written as a move";
            return SanError::NotAMove;
        }
    }
    const std::string to = rest.substr(rest.size() - 2);

    int matches = 0;
    bool promotionMissing = false;
    std::string candidates;
    for (const LegalMove& l : legal) {
        const HalfMove& m = l.move;
        if (kindOf(pos.board.at(m.fromRow, m.fromCol)) != kind) continue;
        if (squareToText(m.toRow, m.toCol, tsc) != to) continue;
        if (fromFile && fileOf(m.fromRow, m.fromCol, tsc) != fromFile) continue;
        if (fromRank && rankOf(m.fromRow, m.fromCol, tsc) != fromRank) continue;
        // The legal list holds four promotion entries, so a pawn move to the last row written with
        // no piece matches none of them. That case is marked so the error can say the piece is
        // missing.
        if (l.promotion != promotion) {
            promotionMissing |= promotion == 0;
            continue;
        }
        // Every match is written back in SAN for the ambiguity message, e.g. "it could be Nbd2 or
        // Nfd2".
        if (matches++) candidates += " or ";
        candidates += moveToSan(pos, side, l);
        // out holds the last match, but it is only reported as found when exactly one move
        // matched.
        out = l;
    }
    if (matches == 1) return SanError::None;
    if (matches > 1) {
        detail = "it could be " + candidates;
        return SanError::Ambiguous;
    }
    detail = promotionMissing ? "the promotion piece is missing" : "no such move in this position";
    return SanError::Illegal;
}

std::string positionToFen(const Position& pos, int sideToMove, int halfMoveClock,
                          int fullMoveNumber) {
    const int tsc = pos.topSideColour;
    const Board& b = pos.board;
    std::string fen;
    for (int rank = 8; rank >= 1; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            // Squares are visited by name, rank 8 first and files a to h, so the output does not
            // depend on which colour sits at the top.
            const char name[3] = {static_cast<char>('a' + file), static_cast<char>('0' + rank), 0};
            const Square s = squareFromText(name, tsc);
            const uint8_t v = b.at(s.row, s.col);
            if (v == Empty) {
                ++empty;
                continue;
            }
            // A run of empty squares is written as a single digit before the next piece.
            if (empty) fen += static_cast<char>('0' + empty), empty = 0;
            const char letter = kPieceLetters[kindOf(v)];
            const bool white = sideIsWhite(sideOf(v), tsc);
            fen += white ? letter
                         : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (rank > 1) fen += '/';
    }
    fen += sideIsWhite(sideToMove, tsc) ? " w " : " b ";

    std::string castling;
    for (const char letter : {'K', 'Q', 'k', 'q'}) {
        const bool white = letter == 'K' || letter == 'Q';
        const int side = sideOfColour(white, tsc);
        const Square k = kingStartSquare(side, tsc);
        const char rookName[3] = {letter == 'K' || letter == 'k' ? 'h' : 'a', white ? '1' : '8', 0};
        const Square r = squareFromText(rookName, tsc);
        const uint8_t own = side == TopSide ? 0 : 10;
        // A letter is written only when both flags say "unmoved" and the king and the rook (kind
        // 4) actually stand on their home squares.
        if (!pos.kingMoved[side - 1] && b.at(k.row, k.col) == own + 6 &&
            !pos.rookMoved[rookCornerIndex(r.row, r.col)] && b.at(r.row, r.col) == own + 4)
            castling += letter;
    }
    fen += castling.empty() ? "-" : castling;

    // The target counts only when a pawn of the side to move can take onto it.
    std::string ep = "-";
    const int epRow = sideToMove == TopSide ? pos.enPassant.topRow : pos.enPassant.bottomRow;
    const int epCol = sideToMove == TopSide ? pos.enPassant.topCol : pos.enPassant.bottomCol;
    // The target is written only when some legal pawn move changes file onto it and it is empty,
    // so a pawn that merely passes over it leaves "-".
    if (epRow) {
        LegalMoves legal;
        generateLegalMoves(pos, sideToMove, legal);
        for (const LegalMove& l : legal)
            if (l.move.toRow == epRow && l.move.toCol == epCol && l.move.fromCol != epCol &&
                kindOf(b.at(l.move.fromRow, l.move.fromCol)) == 1 && b.at(epRow, epCol) == Empty)
                ep = squareToText(epRow, epCol, tsc);
    }
    fen += ' ' + ep + ' ' + std::to_string(halfMoveClock) + ' ' + std::to_string(fullMoveNumber);
    return fen;
}

void setTopSideColour(Game& game, int topSideColour) {
    Position& pos = game.pos;
    if (pos.topSideColour == topSideColour) return;
    const Board old = pos.board;
    // Each cell takes the piece from its half-turn partner, with that piece's code changed to the
    // new side.
    for (int i = 0; i < 144; ++i) pos.board.cells[i] = otherSidesCode(old.cells[rotatedCell(i)]);
    pos.topSideColour = static_cast<uint8_t>(topSideColour);
    // kingMoved is indexed by side - 1, and the two sides trade places.
    std::swap(pos.kingMoved[0], pos.kingMoved[1]);
    const auto rooks = pos.rookMoved;
    // The four corner flags are reversed, with index i taking the flag from 3 - i.
    for (int i = 0; i < 4; ++i) pos.rookMoved[i] = rooks[3 - i];
    EnPassantTargets ep = pos.enPassant;
    // Each target is turned like any square, and a zero row stays zero.
    rotate(ep.topRow, ep.topCol);
    rotate(ep.bottomRow, ep.bottomCol);
    pos.enPassant = {ep.topRow, ep.topCol, ep.bottomRow, ep.bottomCol};
    for (HalfMove& m : game.history.played) {
        if (m.isNone()) continue;
        rotate(m.fromRow, m.fromCol);
        rotate(m.toRow, m.toCol);
    }
    const MovableMap map = game.movableMap;
    // The movable map is only moved cell by cell, with no code change.
    for (int i = 0; i < 144; ++i) game.movableMap[i] = map[rotatedCell(i)];
}

}  // namespace chess
