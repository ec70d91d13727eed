/*
 * Shows the board image that BoardRenderer draws and turns mouse drags into moves. shown_ holds
 * the board last drawn, so refreshChanged can redraw only the squares that differ on flat boards,
 * and any change to the board drops a piece lifted by key. On a flat board a drag paints into
 * dragFrame_, a saved background with the piece at the mouse. On a perspective board it redraws
 * the whole picture with the piece placed among the rows. A release runs CheckBottomMove, then
 * onUserMove, and snaps the piece back when either refuses.
 */
#include "boardview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "rules/rules.h"

namespace chess {

BoardView::BoardView(const ArtStore& art, QWidget* parent)
    : QWidget(parent), art_(art), renderer_(art) {
    // Move events then arrive without a button held, which the hover cursor over movable pieces
    // needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QPixmap cursor(QStringLiteral(":/icons/CURSOR1.png"));
    // The hotspot 16, 16 is the point of the picture that follows the mouse.
    dragCursor_ = cursor.isNull() ? QCursor(Qt::ClosedHandCursor) : QCursor(cursor, 16, 16);
}

// Drag and key state are reset because the renderer's picture and size may change; the widget
// takes exactly the image's size.
void BoardView::prepare() {
    dragging_ = false;
    keyLifted_ = {};
    renderer_.prepare(topSideColour());
    setFixedSize(renderer_.imageSize());
    drawBoard(shown_);
}

void BoardView::drawBoard(const Board& board) {
    if (board != shown_) keyLifted_ = {};  // a piece picked up by key is put back by any move
    renderer_.drawBoard(board, topSideColour());
    shown_ = board;
    ++counters_.wholeBoards;
    update();
}

// The renderer draws single squares only on flat boards, so on a perspective board any difference
// redraws the whole picture.
void BoardView::refreshChanged(const Board& board) {
    if (renderer_.perspective()) {
        if (board != shown_) drawBoard(board);
        return;
    }
    if (board != shown_) keyLifted_ = {};
    QRegion changed;
    for (int row = 3; row <= 10; ++row) {
        for (int column = 3; column <= 10; ++column) {
            if (board.at(row, column) == shown_.at(row, column)) continue;
            changed += renderer_.drawSquare(board, row, column, topSideColour());
            ++counters_.squares;
        }
    }
    shown_ = board;
    // Nothing is repainted when no square changed.
    if (!changed.isEmpty()) update(changed);
}

bool BoardView::accepting() const {
    // A missing inputAllowed callback counts as refusal, as does a missing game.
    return game_ && inputAllowed && inputAllowed();
}

void BoardView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // During a flat drag the window shows dragFrame_; a perspective drag draws into the renderer's
    // own image instead.
    const QImage& shown = dragging_ && !renderer_.perspective() ? dragFrame_ : renderer_.image();
    p.setClipRegion(event->region());
    p.drawImage(0, 0, shown);
    drawKeyMarks(p);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    keysInUse_ = false;
    // The key lift is dropped so that mouse and keyboard never hold two pieces at once.
    if (event->button() != Qt::LeftButton || dragging_ || !accepting()) return;
    dropKeyLift();
    const QPoint at = event->position().toPoint();
    const BoardSquare s = renderer_.screenToSquare(at.x(), at.y());
    if (!BoardRenderer::onBoard(s)) return;
    if (!game_->movableMap[cellIndex(s.row, s.column)]) return;
    const uint8_t code = game_->pos.board.at(s.row, s.column);
    if (!isBottomPiece(code)) return;
    dragging_ = true;
    dragFrom_ = s;
    dragPiece_ = code;
    // Keeps the piece under the mouse at the point where it was grabbed, measured from the
    // square's top-left corner (flat) or centre (perspective).
    grabOffset_ = at - renderer_.squareToScreen(s.row, s.column);
    setCursor(dragCursor_);
    if (renderer_.perspective()) {
        drawFloating(at);
    } else {
        // The background is the board image with the lifted square restored from the empty board;
        // renderer_.image() itself keeps the piece, which snapBack relies on.
        dragBackground_ = renderer_.image();
        QPainter p(&dragBackground_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect r = BoardRenderer::flatRect(renderer_.squareToScreen(s.row, s.column));
        p.drawImage(r.topLeft(), renderer_.emptyBoard(), r);
        p.end();
        // Starting at the square makes the first repaint clear the piece from it on screen.
        dragPieceRect_ = r;
        drawFloating(at);
    }
    if (onPickUp) onPickUp(s.row, s.column);
}

void BoardView::drawFloating(QPoint mouse) {
    const QPoint origin = renderer_.floatingOrigin(mouse, grabOffset_);
    if (renderer_.perspective()) {
        // The whole board is redrawn, leaving dragFrom_ empty and drawing the dragged piece after
        // the row that floatingSlot gives.
        renderer_.drawBoard(game_->pos.board, topSideColour(), dragFrom_,
                            BoardRenderer::Floating{dragPiece_, origin});
        ++counters_.wholeBoards;
        update();
        return;
    }
    // The frame is the saved background with the piece at the mouse; only the piece's old and
    // new places reach the window.
    const QImage& picture = art_.pieceForCode(dragPiece_, topSideColour());
    const QRect now(origin, picture.size());
    // The first call after a reset copies the whole background; later calls only restore the
    // piece's previous rectangle.
    if (dragFrame_.size() != dragBackground_.size()) {
        dragFrame_ = dragBackground_;
    } else {
        QPainter p(&dragFrame_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(dragPieceRect_.topLeft(), dragBackground_, dragPieceRect_);
    }
    QPainter p(&dragFrame_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(now.topLeft(), dragBackground_, now);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(now.topLeft(), picture);
    p.end();
    // The union of the old and new places: a 40 x 40 piece moved 5 pixels right repaints 45 x 40.
    lastDragUpdate_ = dragPieceRect_.united(now);
    dragPieceRect_ = now;
    update(lastDragUpdate_);
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    if (!accepting()) {
        // The drag cursor is kept while a drag is running.
        if (!dragging_) unsetCursor();
        return;
    }
    const QPoint at = event->position().toPoint();
    const BoardSquare s = renderer_.screenToSquare(at.x(), at.y());
    if (dragging_) {
        // Off the playing squares the piece stays where it was last drawn and the cursor is the
        // arrow; back over the squares it follows the mouse again.
        if (!BoardRenderer::onBoard(s)) {
            unsetCursor();
            return;
        }
        setCursor(dragCursor_);
        drawFloating(at);
        return;
    }
    if (BoardRenderer::onBoard(s) && game_->movableMap[cellIndex(s.row, s.column)] &&
        isBottomPiece(game_->pos.board.at(s.row, s.column)))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    unsetCursor();
    const QPoint at = event->position().toPoint();
    const BoardSquare to = renderer_.screenToSquare(at.x(), at.y());
    const BoardSquare from = dragFrom_;
    dragging_ = false;
    // The drag ends before the owner is called, so any redraw it triggers paints the renderer's
    // image, not the drag frame.
    dragFrom_ = {};
    // Input is checked again because the game may have stopped accepting during the drag.
    const bool legal = accepting() && BoardRenderer::onBoard(to) &&
                       CheckBottomMove(game_->pos, from.row, from.column, to.row, to.column);
    if (!legal) {
        snapBack();
        return;
    }
    // The board image still shows the piece on its square; the owner plays the move and the
    // changed squares are redrawn.
    dragFrame_ = QImage();
    update();
    const Board before = shown_;
    const bool played =
        onUserMove && onUserMove(HalfMove{from.row, from.column, to.row, to.column, 0});
    if (!played) {
        snapBack();
    } else if (renderer_.perspective() && shown_ == before) {
        drawBoard(shown_);  // the picture still holds the dragged piece
    }
}

void BoardView::snapBack() {
    dragFrame_ = QImage();
    // A perspective picture was redrawn without the lifted piece, so it must be drawn again from
    // shown_.
    if (renderer_.perspective()) {
        drawBoard(shown_);
        return;
    }
    // The saved board image never lost the lifted piece, so showing it again puts the piece
    // back on its square.
    update();
}

}  // namespace chess
