/*
 * Turns moves and squares into phrases in the current language for a screen reader. spokenMove
 * reads the moving piece from the position before the move and names either the castling or the
 * piece with its two squares. It then adds any promotion and plays the move on a copy to add
 * check, mate or stalemate. spokenSquare names a square and, if it is occupied, the colour and
 * kind standing on it.
 */
#include "movewords.h"

#include <cstdlib>

#include "rules/notation.h"
#include "rules/rules.h"
#include "store/wordtables.h"

namespace chess {

namespace {

// Square names depend on topSideColour, so they stay correct whichever way the board is turned.
QString squareName(const Position& pos, int row, int column) {
    return QString::fromStdString(squareToText(row, column, pos.topSideColour));
}

}  // namespace

QString pieceWord(int kind) {
    static constexpr Word words[] = {Word::PiecePawn, Word::PieceKnight, Word::PieceBishop,
                                     Word::PieceRook, Word::PieceQueen,  Word::PieceKing};
    // Kinds outside 1 to 6 give an empty word.
    return kind >= 1 && kind <= 6 ? text(words[kind - 1]) : QString();
}

QString spokenMove(const Position& before, int side, const LegalMove& move) {
    const HalfMove& m = move.move;
    const int kind = kindOf(before.board.at(m.fromRow, m.fromCol));
    QString said;
    // Castling is recognised as a king moving two columns along its own row.
    if (kind == 6 && m.fromRow == m.toRow && std::abs(m.toCol - m.fromCol) == 2) {
        // The king's side is the side of the g-file, whichever way the board is turned.
        const bool kingSide = squareToText(m.toRow, m.toCol, before.topSideColour)[0] == 'g';
        said = text(kingSide ? Word::SpokenCastlesKingSide : Word::SpokenCastlesQueenSide);
    } else {
        // A pawn that changes its file captures, en passant too.
        const bool capture =
            before.board.at(m.toRow, m.toCol) != Empty || (kind == 1 && m.fromCol != m.toCol);
        said = pieceWord(kind) + QLatin1Char(' ') + squareName(before, m.fromRow, m.fromCol) +
               text(capture ? Word::SpokenMoveCaptures : Word::SpokenMoveTo) +
               squareName(before, m.toRow, m.toCol);
    }
    static constexpr Word promotions[] = {Word::SpokenPromotesToKnight,
                                          Word::SpokenPromotesToBishop, Word::SpokenPromotesToRook,
                                          Word::SpokenPromotesToQueen};
    // Promotion codes 2 to 5 index the table from 0, so code 5 gives the queen entry,
    // promotions[3].
    if (move.promotion >= 2 && move.promotion <= 5)
        said += QStringLiteral(", ") + text(promotions[move.promotion - 2]);

    // The move is played on a copy so that the caller's position stays unchanged.
    Position after = before;
    playLegalMove(after, side, move);
    const int other = side == TopSide ? BottomSide : TopSide;
    const bool check = IsInCheck(after.board, other);
    const bool stuck = !hasLegalMove(after, other);
    if (check || stuck) {
        // Check with no legal reply means mate, check alone means check, and no legal reply
        // without check means stalemate.
        const Word end =
            check ? (stuck ? Word::SpokenMate : Word::SpokenCheck) : Word::SpokenStalemate;
        said += QStringLiteral(", ") + text(end);
    }
    return said;
}

QString spokenSquare(const Position& pos, int row, int column) {
    const uint8_t code = pos.board.at(row, column);
    const int side = sideOf(code);
    QString said = squareName(pos, row, column) + QStringLiteral(", ");
    // Side 0 marks an empty square, and the phrase ends after the square's name.
    if (side == 0) return said + text(Word::SpokenEmptySquare);
    const bool white = sideIsWhite(side, pos.topSideColour);
    return said + text(white ? Word::SpokenWhite : Word::SpokenBlack) + QLatin1Char(' ') +
           pieceWord(kindOf(code));
}

}  // namespace chess
