/*
 * Builds the bordered boards and converts between board cells and square names under either
 * orientation. empty lays the border that initial fills in. SquareName is the one mapping from
 * cells to names: squareToText lowercases it, moveToText joins two of those, and squareFromText
 * inverts it for engine text. kingStartSquare and castlingRookMove share the king columns 6 and 7,
 * and rookCornerIndex numbers the corners as Position's rookMoved does.
 */
#include "board.h"

namespace chess {

Board Board::empty() {
    Board b;
    // Filling every cell first leaves rows and columns 1, 2, 11 and 12 as Border, so a step of up
    // to two cells off any playing square stays inside the array and reads 9.
    b.cells.fill(Border);
    for (int r = 3; r <= 10; ++r)
        for (int c = 3; c <= 10; ++c) b.at(r, c) = Empty;
    return b;
}

Board Board::initial(int topSideColour) {
    Board b = empty();
    const uint8_t back[8] = {TopRook, TopKnight, TopBishop, 0, 0, TopBishop, TopKnight, TopRook};
    for (int i = 0; i < 8; ++i) {
        b.at(3, 3 + i) = back[i];
        b.at(4, 3 + i) = TopPawn;
        b.at(9, 3 + i) = BottomPawn;
        // Zeros stay zero; every other code gets +10, so TopRook 4 becomes BottomRook 14.
        b.at(10, 3 + i) = back[i] ? back[i] + 10 : 0;
    }
    // Both kings stand on column 6 when the files run H..A, on column 7 when they run A..H.
    const int kingCol = topSideColour == 1 ? 6 : 7;
    const int queenCol = topSideColour == 1 ? 7 : 6;
    b.at(3, kingCol) = TopKing;
    b.at(3, queenCol) = TopQueen;
    b.at(10, kingCol) = BottomKing;
    b.at(10, queenCol) = BottomQueen;
    return b;
}

std::string SquareName(int row, int col, int topSideColour) {
    std::string s(2, ' ');
    if (topSideColour == 1) {
        // With topSideColour 1, column 3 is file H and row 3 is rank 1, so (10, 6), the bottom
        // king's start, is named E8.
        s[0] = static_cast<char>('H' - (col - 3));
        s[1] = static_cast<char>('1' + (row - 3));
    } else {
        // Otherwise column 3 is file A and row 3 is rank 8, so (10, 7) is E1.
        s[0] = static_cast<char>('A' + (col - 3));
        s[1] = static_cast<char>('8' - (row - 3));
    }
    return s;
}

Square squareFromText(const std::string& text, int topSideColour) {
    if (text.size() < 2) return {};
    // Only lower-case files pass; a capital letter gives a negative file. Example with
    // topSideColour 2: "e2" gives file 4, rank 2, hence row 9, column 7.
    const int file = text[0] - 'a', rank = text[1] - '0';
    if (file < 0 || file > 7 || rank < 1 || rank > 8) return {};
    if (topSideColour == 1) return {rank + 2, 10 - file};
    return {11 - rank, file + 3};
}

HalfMove moveFromText(const std::string& text, int topSideColour) {
    // Only the first four characters are read, so the q of "e7e8q" is dropped and spare stays 0.
    if (text.size() < 4) return {};
    const Square from = squareFromText(text.substr(0, 2), topSideColour);
    const Square to = squareFromText(text.substr(2, 2), topSideColour);
    if (from.row == 0 || to.row == 0) return {};
    return {from.row, from.col, to.row, to.col, 0};
}

std::string squareToText(int row, int col, int topSideColour) {
    std::string s = SquareName(row, col, topSideColour);
    s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}

std::string moveToText(const HalfMove& m, int topSideColour) {
    return squareToText(m.fromRow, m.fromCol, topSideColour) +
           squareToText(m.toRow, m.toCol, topSideColour);
}

Square kingStartSquare(int side, int topSideColour) {
    return {side == TopSide ? 3 : 10, topSideColour == 1 ? 6 : 7};
}

int rookCornerIndex(int row, int col) {
    // Row 3 gives 0 or 1 and row 10 gives 2 or 3, plus 1 for column 10, so (10, 3) is 2.
    if (row != 3 && row != 10) return -1;
    if (col != 3 && col != 10) return -1;
    return (row == 3 ? 0 : 2) + (col == 3 ? 0 : 1);
}

bool castlingRookMove(int kingFromRow, int kingFromCol, int kingToCol, Square& rookFrom,
                      Square& rookTo) {
    const int r = kingFromRow;
    if (r != 3 && r != 10) return false;
    // Kings on column 6 (files H..A) and on column 7 (files A..H), each to either wing.
    if (kingFromCol == 6 && kingToCol == 4) {
        // Only the row is checked, not the pieces or the orientation: the rook jumps to the square
        // the king crossed.
        rookFrom = {r, 3}, rookTo = {r, 5};
    } else if (kingFromCol == 6 && kingToCol == 8) {
        rookFrom = {r, 10}, rookTo = {r, 7};
    } else if (kingFromCol == 7 && kingToCol == 9) {
        rookFrom = {r, 10}, rookTo = {r, 8};
    } else if (kingFromCol == 7 && kingToCol == 5) {
        rookFrom = {r, 3}, rookTo = {r, 6};
    } else {
        return false;
    }
    return true;
}

}  // namespace chess
