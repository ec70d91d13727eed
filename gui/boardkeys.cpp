// The board view's keyboard play: the focus square the arrow keys walk, picking a piece up and
// putting it down with Space or Enter, and the letters that start a typed move.
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "boardview.h"
#include "movewords.h"
#include "rules/rules.h"

namespace chess {

void BoardView::setFocusSquare(BoardSquare square) {
    if (!BoardRenderer::onBoard(square)) return;
    focusSquare_ = square;
    // A screen reader hears the square and what stands on it.
    if (game_) {
        setAccessibleDescription(spokenSquare(game_->pos, square.row, square.column));
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    update();
}

void BoardView::dropKeyLift() {
    if (keyLifted_.row == 0) return;
    keyLifted_ = {};
    update();
}

QPolygon BoardView::squareOutline(BoardSquare s) const {
    if (!renderer_.perspective()) {
        const QRect r = BoardRenderer::flatRect(renderer_.squareToScreen(s.row, s.column));
        return QPolygon(r.adjusted(1, 1, -2, -2), true);
    }
    // A perspective row is a trapezoid: its far and near edges from the style's geometry, each
    // cut in eight equal parts.
    const BoardGeometryRow& g = renderer_.geometry();
    const int i = s.row - 3, c = s.column - 3;
    const auto edge = [&](int k, int column) {
        const int left = g[14 + k];
        const double width = (g[0] - left) * 2.0 + g[23];
        return QPoint(qRound(left + column * width / 8.0), g[5 + k] + g[24]);
    };
    QPolygon outline;
    outline << edge(i, c) << edge(i, c + 1) << edge(i + 1, c + 1) << edge(i + 1, c);
    return outline;
}

void BoardView::drawKeyMarks(QPainter& p) const {
    const bool lifted = keyLifted_.row != 0 && accepting();
    const bool focusShown = hasFocus() && keysInUse_;
    if (!focusShown && !lifted) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    if (lifted) {
        // The picked-up piece's square: a green ring under a light fill.
        const QPolygon from = squareOutline(keyLifted_);
        p.setBrush(QColor(80, 220, 80, 90));
        p.setPen(QPen(QColor(20, 140, 20), 3));
        p.drawPolygon(from);
        p.setBrush(Qt::NoBrush);
    }
    if (focusShown) {
        // The focus square: a dark line inside a bright one, seen on light and dark squares.
        const QPolygon focus = squareOutline(focusSquare_);
        p.setPen(QPen(QColor(255, 200, 0), 4));
        p.drawPolygon(focus);
        p.setPen(QPen(QColor(40, 20, 0), 1.5));
        p.drawPolygon(focus);
    }
}

void BoardView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Tabbing or a command brings the focus square; a click hides it; the window's own
    // activation leaves it as it was.
    switch (event->reason()) {
        case Qt::MouseFocusReason:
            keysInUse_ = false;
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            break;
        default:
            keysInUse_ = true;
    }
    setFocusSquare(focusSquare_);
}

void BoardView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void BoardView::keySelect() {
    if (!accepting()) {
        dropKeyLift();
        QApplication::beep();
        return;
    }
    const BoardSquare at = focusSquare_;
    const uint8_t code = game_->pos.board.at(at.row, at.column);
    const bool movable = isBottomPiece(code) && game_->movableMap[cellIndex(at.row, at.column)];
    if (keyLifted_.row != 0 &&
        !isBottomPiece(game_->pos.board.at(keyLifted_.row, keyLifted_.column)))
        keyLifted_ = {};  // the position changed under the lifted piece
    if (keyLifted_ == at) {
        dropKeyLift();  // put back on its own square
        return;
    }
    if (movable) {
        // Picked up, or another of the user's pieces taken instead.
        keyLifted_ = at;
        update();
        if (onPickUp) onPickUp(at.row, at.column);
        return;
    }
    if (keyLifted_.row == 0) {
        QApplication::beep();
        return;
    }
    const BoardSquare from = keyLifted_;
    keyLifted_ = {};
    update();
    // The same checks as a drop: the rules first, then the owner, who may still refuse it.
    const bool legal = CheckBottomMove(game_->pos, from.row, from.column, at.row, at.column);
    const bool played =
        legal && onUserMove && onUserMove(HalfMove{from.row, from.column, at.row, at.column, 0});
    if (!played) QApplication::beep();
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    keysInUse_ = true;
    if (dragging_) {
        event->ignore();
        return;
    }
    BoardSquare next = focusSquare_;
    switch (event->key()) {
        case Qt::Key_Left:
            --next.column;
            break;
        case Qt::Key_Right:
            ++next.column;
            break;
        case Qt::Key_Up:
            --next.row;
            break;
        case Qt::Key_Down:
            ++next.row;
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            keySelect();
            return;
        case Qt::Key_Escape:
            if (keyLifted_.row == 0) {
                event->ignore();
                return;
            }
            dropKeyLift();
            return;
        default: {
            // A file letter (a-h) or a piece letter (N, B, R, Q, K, O for castling) begins a
            // typed move.
            const QString t = event->text();
            const bool modifier = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            if (!modifier && t.size() == 1 && QStringLiteral("abcdefghNBRQKO").contains(t[0]) &&
                onTypedLetter) {
                onTypedLetter(t);
                return;
            }
            QWidget::keyPressEvent(event);
            return;
        }
    }
    if (BoardRenderer::onBoard(next)) setFocusSquare(next);
}

}  // namespace chess
