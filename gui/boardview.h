// The board image of the main window (Image1): shows the position, lets the user pick up one of
// his pieces, drag it and drop it, and hands a legal drop to its owner. Flat boards drag over a
// saved background and repaint only the piece's old and new places; perspective boards redraw
// the picture with the piece slotted between the rows.
#pragma once

#include <QCursor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "artstore.h"
#include "boardrenderer.h"
#include "rules/game.h"

namespace chess {

class BoardView : public QWidget {
    Q_OBJECT

  public:
    explicit BoardView(const ArtStore& art, QWidget* parent = nullptr);

    // The game whose position and movable map are shown; it must outlive the view.
    void setGame(const Game* game) { game_ = game; }
    // The orientation the pictures and the coordinate strips follow (1: the user plays black).
    void setTopSideColour(int topSideColour) { topSideColour_ = topSideColour; }
    int topSideColour() const { return topSideColour_; }
    // Takes the art's current board style and the orientation: builds the empty board, resizes
    // to it and draws the last board shown.
    void prepare();
    // Every square of a board, then the window.
    void drawBoard(const Board& board);
    // Only the squares whose piece changed since the last drawing (the whole picture on
    // perspective boards), then the window.
    void refreshChanged(const Board& board);
    const Board& shownBoard() const { return shown_; }

    BoardRenderer& renderer() { return renderer_; }
    const BoardRenderer& renderer() const { return renderer_; }
    bool dragging() const { return dragging_; }
    BoardSquare dragFrom() const { return dragFrom_; }

    // May the user touch the board now? (The game runs, the user is to move, no search, no draw
    // offer, no engine starting.) Without it the board takes no input.
    std::function<bool()> inputAllowed;
    // The user picked a piece up on a square (to speak its name).
    std::function<void(int row, int column)> onPickUp;
    // A drop that the rules accept; the owner plays it and redraws, or refuses it (false) and
    // the piece goes back.
    std::function<bool(const HalfMove& move)> onUserMove;

    // --- Keyboard play ---
    // The arrow keys walk a focus square over the board; Space or Enter picks the piece on it up
    // and puts it down on another square (the same checks as a drop), Escape puts it back. A
    // square's file letter or a piece letter typed on the board goes to the owner's move box.
    BoardSquare focusSquare() const { return focusSquare_; }
    void setFocusSquare(BoardSquare square);
    // The square of the piece picked up by key; (0, 0) while none is.
    BoardSquare keyLifted() const { return keyLifted_; }
    // The first letter of a move typed on the board.
    std::function<void(const QString& letter)> onTypedLetter;

    // How many times each drawing path ran, for the tests of what is redrawn.
    struct Counters {
        int squares = 0;
        int wholeBoards = 0;
    };
    const Counters& counters() const { return counters_; }
    // The region last handed to the window by a flat drag step.
    QRect lastDragUpdate() const { return lastDragUpdate_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool accepting() const;
    void snapBack();
    void drawFloating(QPoint mouse);
    // Keyboard play: the outline of a square, the focus and pick-up marks, and Space or Enter.
    QPolygon squareOutline(BoardSquare square) const;
    void drawKeyMarks(QPainter& painter) const;
    void keySelect();
    void dropKeyLift();

    const ArtStore& art_;
    BoardRenderer renderer_;
    const Game* game_ = nullptr;
    int topSideColour_ = 2;
    Board shown_ = Board::empty();
    bool dragging_ = false;
    BoardSquare dragFrom_;
    int dragPiece_ = 0;
    QPoint grabOffset_;
    QImage dragBackground_;  // flat: the board image without the lifted piece
    QImage dragFrame_;       // flat: the background with the piece at the mouse
    QRect dragPieceRect_;
    QRect lastDragUpdate_;
    QCursor dragCursor_;
    Counters counters_;
    BoardSquare focusSquare_{9, 7};
    BoardSquare keyLifted_;
    bool keysInUse_ = false;  // the focus square shows once the keyboard is used, not after a click
};

}  // namespace chess
