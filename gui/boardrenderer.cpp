#include "boardrenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace chess {

namespace {

// The strips are drawn for the user playing white. On flat boards each of the eight board cells
// of a strip holds its letter or digit centred, so for the user playing black every cell's slice
// moves to the mirrored cell. `offset` is where the strip starts relative to the board's first
// cell.
QImage mirroredCells(const QImage& strip, Qt::Orientation along, int offset) {
    constexpr double cellSize = 40;
    QImage out(strip.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    const int length = along == Qt::Horizontal ? strip.width() : strip.height();
    for (int i = 0; i < 8; ++i) {
        const int cell = int(std::lround(cellSize * i)) - offset;
        const int mirror = int(std::lround(cellSize * (7 - i))) - offset;
        const int size = int(std::lround(cellSize * (i + 1))) - offset - cell;
        // The part of the cell that both the source and the mirrored place hold.
        const int u0 = std::max({0, -cell, -mirror});
        const int u1 = std::min({size, length - cell, length - mirror});
        if (u1 <= u0) continue;
        const int a = cell + u0, b = cell + u1, to = mirror + u0;
        if (along == Qt::Horizontal)
            p.drawImage(QPoint(to, 0), strip.copy(a, 0, b - a, strip.height()));
        else
            p.drawImage(QPoint(0, to), strip.copy(0, a, strip.width(), b - a));
    }
    return out;
}

}  // namespace

void BoardRenderer::prepare(int topSideColour) {
    style_ = art_.boardStyle() < 0 ? 0 : art_.boardStyle();
    const BoardGeometryRow& g = geometry();
    const int margin = perspective() ? g[24] : 0;
    empty_ = QImage(g[3], g[4] + margin, QImage::Format_ARGB32_Premultiplied);
    empty_.fill(Qt::transparent);
    QPainter p(&empty_);
    p.drawImage(QPoint(0, margin), art_.board());
    if (topSideColour == 2) {
        p.drawImage(QPoint(g[25], g[26] + margin), art_.companionG());
        p.drawImage(QPoint(g[27], g[28] + margin), art_.companionV());
    } else if (!perspective()) {
        p.drawImage(QPoint(g[25], g[26]),
                    mirroredCells(art_.companionG(), Qt::Horizontal, g[25] - g[0]));
        p.drawImage(QPoint(g[27], g[28]),
                    mirroredCells(art_.companionV(), Qt::Vertical, g[28] - g[1]));
    } else {
        // On a perspective board the rows deepen, so the strips for the user playing black are
        // pictures of their own.
        p.drawImage(QPoint(g[25], g[26] + margin), art_.companionG(true));
        p.drawImage(QPoint(g[27], g[28] + margin), art_.companionV(true));
    }
    p.end();
    image_ = empty_;
}

QPoint BoardRenderer::squareToScreen(int row, int column) const {
    if (perspective()) {
        const BoardPoint c = perspectiveSquareCentre(geometry(), row, column);
        return {c.x, c.y};
    }
    const BoardPoint o = flatSquareOrigin(geometry(), row, column);
    return {o.x, o.y};
}

BoardSquare BoardRenderer::screenToSquare(int x, int y) const {
    return perspective() ? perspectiveHitTest(geometry(), x, y) : flatHitTest(geometry(), x, y);
}

QPoint BoardRenderer::pieceOrigin(int row, int column) const {
    if (!perspective()) return squareToScreen(row, column);
    const QPoint c = squareToScreen(row, column);
    return {c.x() - 35, c.y() - art_.footOffset()};
}

QPoint BoardRenderer::floatingOrigin(QPoint mouse, QPoint grab) const {
    if (!perspective()) return mouse - grab;
    return {mouse.x() - grab.x() - 35, mouse.y() - grab.y() - art_.footOffset()};
}

int BoardRenderer::floatingSlot(int top) const {
    // The dragged piece stands where its foot is: behind every row when the foot is well above
    // the far row, else right after the first row whose centre lies below the foot less 20
    // pixels, so it covers its own row and the farther ones and the nearer rows cover it.
    const int foot = top + art_.footOffset();
    auto centre = [&](int row) { return squareToScreen(row, 3).y(); };
    if (foot < centre(3) - 20) return 2;
    for (int row = 3; row <= 10; ++row)
        if (centre(row) > foot - 20) return row;
    return 10;
}

QRect BoardRenderer::drawSquare(const Board& board, int row, int column, int topSideColour) {
    const QPoint o = squareToScreen(row, column);
    const QRect r = flatRect(o);
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(r.topLeft(), empty_, r);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const uint8_t code = board.at(row, column);
    if (isTopPiece(code) || isBottomPiece(code))
        p.drawImage(o, art_.pieceForCode(code, topSideColour));
    return r;
}

void BoardRenderer::drawBoard(const Board& board, int topSideColour,
                              std::optional<BoardSquare> skip, std::optional<Floating> floating) {
    if (perspective()) {
        drawPerspective(board, topSideColour, skip, floating);
        return;
    }
    for (int row = 3; row <= 10; ++row) {
        for (int column = 3; column <= 10; ++column) {
            if (skip && skip->row == row && skip->column == column) {
                Board without = board;
                without.at(row, column) = Empty;
                drawSquare(without, row, column, topSideColour);
            } else {
                drawSquare(board, row, column, topSideColour);
            }
        }
    }
    if (floating) {
        QPainter p(&image_);
        p.drawImage(floating->topLeft, art_.pieceForCode(floating->code, topSideColour));
    }
}

void BoardRenderer::drawPerspective(const Board& board, int topSideColour,
                                    std::optional<BoardSquare> skip,
                                    std::optional<Floating> floating) {
    image_ = empty_;
    QPainter p(&image_);
    const int slot = floating ? floatingSlot(floating->topLeft.y()) : -1;
    auto drawFloating = [&] {
        p.drawImage(floating->topLeft, art_.pieceForCode(floating->code, topSideColour));
    };
    if (slot == 2) drawFloating();
    for (int row = 3; row <= 10; ++row) {
        for (int column = 3; column <= 10; ++column) {
            if (skip && skip->row == row && skip->column == column) continue;
            const uint8_t code = board.at(row, column);
            if (isTopPiece(code) || isBottomPiece(code))
                p.drawImage(pieceOrigin(row, column), art_.pieceForCode(code, topSideColour));
        }
        if (slot == row) drawFloating();
    }
}

}  // namespace chess
