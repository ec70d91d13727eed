// Draws a position into the board image: flat boards square by square over the empty-board
// picture, perspective boards whole, far row first so that nearer pieces cover farther ones. It
// also maps squares to points of the board image and back. No widget: the board view shows the
// image it draws.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

#include "artstore.h"
#include "rules/board.h"
#include "store/boardgeometry.h"

namespace chess {

class BoardRenderer {
  public:
    // A piece drawn away from its square while the user drags it (perspective boards).
    struct Floating {
        int code = 0;
        QPoint topLeft;  // where the picture's top-left corner goes in the board image
    };

    explicit BoardRenderer(const ArtStore& art) : art_(art) {}

    // Builds the empty-board picture of the art's current style for an orientation: the board
    // picture (lowered by the style's top margin on perspective boards) with its coordinate
    // strips when they name the squares the user sees.
    void prepare(int topSideColour);

    int style() const { return style_; }
    bool perspective() const { return isPerspectiveStyle(style_); }
    const BoardGeometryRow& geometry() const { return boardGeometry[style_]; }
    QSize imageSize() const { return empty_.size(); }
    const QImage& emptyBoard() const { return empty_; }
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    // Flat: the top-left corner of a square. Perspective: the square's centre.
    QPoint squareToScreen(int row, int column) const;
    // The square under a point of the board image; it may lie outside 3..10 on flat boards and
    // is (0, 0) when no perspective square holds the point.
    BoardSquare screenToSquare(int x, int y) const;
    static bool onBoard(const BoardSquare& s) {
        return s.row >= 3 && s.row <= 10 && s.column >= 3 && s.column <= 10;
    }

    // Flat boards: the empty square, then its piece. Returns the rectangle that changed.
    QRect drawSquare(const Board& board, int row, int column, int topSideColour);
    // Every square (flat) or the whole perspective picture; `skip` leaves one square empty
    // (the lifted piece) and `floating` slots the dragged piece into the drawing order.
    void drawBoard(const Board& board, int topSideColour,
                   std::optional<BoardSquare> skip = std::nullopt,
                   std::optional<Floating> floating = std::nullopt);
    // Where a piece picture's top-left corner goes on a square.
    QPoint pieceOrigin(int row, int column) const;
    // Where the dragged picture's top-left goes for the mouse at `mouse` after picking the piece
    // up `grab` away from the square's drawing origin.
    QPoint floatingOrigin(QPoint mouse, QPoint grab) const;
    // Perspective: after which row (2 = before every row, 3..10) the dragged piece is drawn.
    int floatingSlot(int top) const;
    static QRect flatRect(QPoint origin) { return QRect(origin, QSize(40, 40)); }

  private:
    void drawPerspective(const Board& board, int topSideColour, std::optional<BoardSquare> skip,
                         std::optional<Floating> floating);

    const ArtStore& art_;
    int style_ = 0;
    QImage empty_;
    QImage image_;
};

}  // namespace chess
