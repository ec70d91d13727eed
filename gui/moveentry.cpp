#include "moveentry.h"

#include <QRegularExpression>

#include "rules/legalmoves.h"
#include "rules/notation.h"

namespace chess {

namespace {

// The promotion window's answer for a piece kind 2..5 (knight .. queen).
int answerForKind(int kind) {
    return kind >= 2 && kind <= 5 ? kind - 1 : 0;
}

TypedMove found(const LegalMove& m, bool pieceNamed) {
    TypedMove t;
    t.status = TypedMove::Ok;
    t.move = m.move;
    t.promotes = m.promotion != 0;
    t.promotionAnswer = pieceNamed ? answerForKind(m.promotion) : 0;
    return t;
}

TypedMove failed(TypedMove::Status status) {
    TypedMove t;
    t.status = status;
    return t;
}

// Both squares: "e2e4", "e2-e4", "e7e8q", "e7e8=Q", "e1g1" for castling.
std::optional<TypedMove> readCoordinates(const Position& pos, const QString& t) {
    static const QRegularExpression form(
        QStringLiteral("^([a-h][1-8])[-x:]?([a-h][1-8])=?([nbrqNBRQ])?[+#!?]*$"));
    const QRegularExpressionMatch match = form.match(t);
    if (!match.hasMatch()) return std::nullopt;
    const std::string from = match.captured(1).toStdString();
    const std::string to = match.captured(2).toStdString();
    const QString letter = match.captured(3).toLower();
    const int kind = letter.isEmpty() ? 0 : QStringLiteral(" pnbrq").indexOf(letter);
    LegalMoves legal;
    generateLegalMoves(pos, BottomSide, legal);
    for (const LegalMove& l : legal) {
        const HalfMove& m = l.move;
        if (squareToText(m.fromRow, m.fromCol, pos.topSideColour) != from ||
            squareToText(m.toRow, m.toCol, pos.topSideColour) != to)
            continue;
        // A promotion the text leaves open matches its first piece; the window asks which.
        if (kind != 0 && l.promotion != kind) continue;
        return found(l, kind != 0);
    }
    return failed(TypedMove::Illegal);
}

TypedMove fromSanError(SanError e) {
    switch (e) {
        case SanError::Ambiguous:
            return failed(TypedMove::Ambiguous);
        case SanError::Illegal:
            return failed(TypedMove::Illegal);
        default:
            return failed(TypedMove::NotAMove);
    }
}

}  // namespace

TypedMove readTypedMove(const Position& pos, const QString& typed) {
    QString t = typed.simplified().remove(QLatin1Char(' '));
    if (t.isEmpty()) return failed(TypedMove::Empty);
    if (std::optional<TypedMove> c = readCoordinates(pos, t)) return *c;

    LegalMove m;
    std::string detail;
    SanError e = sanToMove(pos, BottomSide, t.toStdString(), m, detail);
    if (e == SanError::None) return found(m, true);
    // "e8" for a pawn reaching the last row names no piece: the window asks which.
    if (e == SanError::Illegal) {
        QString bare = t;
        while (!bare.isEmpty() && QStringLiteral("+#!?").contains(bare.back())) bare.chop(1);
        LegalMove q;
        if (sanToMove(pos, BottomSide, (bare + QStringLiteral("=Q")).toStdString(), q, detail) ==
                SanError::None &&
            q.promotion != 0)
            return found(q, false);
    }
    // A piece letter typed small ("nf3"); a small b stays the b-file's pawn.
    if (e != SanError::Ambiguous && QStringLiteral("nrqk").contains(t[0])) {
        t[0] = t[0].toUpper();
        const SanError upper = sanToMove(pos, BottomSide, t.toStdString(), m, detail);
        if (upper == SanError::None) return found(m, true);
        if (upper == SanError::Ambiguous) return failed(TypedMove::Ambiguous);
    }
    return fromSanError(e);
}

}  // namespace chess
