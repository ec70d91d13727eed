/*
 * Paints board pictures from a BoardStyle and the boardGeometry table of its style index. Flat
 * styles get a textured frame around a 320-pixel square of 40-pixel squares. Perspective styles
 * get a scene, a shaded slab and squares warped band by band between table lines, with corner
 * decorations. paint renders each style three times: once without labels for the main image, and
 * once each from the white and black side. From the white and black renders it cuts the
 * file-letter strip (gRect) and the rank-number strip (vRect), so strips and main image share one
 * layout.
 */
#include "boardpainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "decor.h"
#include "noise.h"
#include "store/boardgeometry.h"

using chess::boardGeometry;

namespace {

// File letters, indexed 0 to 7 from the white side.
const char* const files = "ABCDEFGH";

// The squares of the board as one flat picture, 64 pixels a square; a8 (top left) is light.
QImage flatSquares(const BoardStyle& s, int cell) {
    QImage img(cell * 8, cell * 8, QImage::Format_RGB32);
    QPainter p(&img);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const bool light = (r + c) % 2 == 0;
            // Each square passes a different third argument to Texture::render (1 to 64, row by
            // row), and the colour follows the (r + c) parity.
            p.drawImage(c * cell, r * cell,
                        Texture::render(light ? s.light : s.dark, {cell, cell}, r * 8 + c + 1));
        }
    }
    return img;
}

void bevel(QPainter& p, const QRectF& r, int width, const QColor& base) {
    for (int i = 0; i < width; ++i) {
        // t fades inward from 1. For width 4 the highlight alphas are 110, 82, 55 and 27.
        // Half-pixel offsets centre each 1-pixel line on a pixel row or column.
        const double t = 1.0 - double(i) / width;
        // Highlight on the top and left edges, shadow on the bottom and right, so the frame reads
        // as raised.
        p.setPen(QPen(QColor(255, 255, 255, int(110 * t)), 1));
        p.drawLine(QPointF(r.left() + i + 0.5, r.top() + i + 0.5),
                   QPointF(r.right() - i - 0.5, r.top() + i + 0.5));
        p.drawLine(QPointF(r.left() + i + 0.5, r.top() + i + 0.5),
                   QPointF(r.left() + i + 0.5, r.bottom() - i - 0.5));
        p.setPen(QPen(QColor(0, 0, 0, int(120 * t)), 1));
        p.drawLine(QPointF(r.left() + i + 0.5, r.bottom() - i - 0.5),
                   QPointF(r.right() - i - 0.5, r.bottom() - i - 0.5));
        p.drawLine(QPointF(r.right() - i - 0.5, r.top() + i + 0.5),
                   QPointF(r.right() - i - 0.5, r.bottom() - i - 0.5));
    }
    Q_UNUSED(base);
}

void label(QPainter& p, const BoardStyle& s, QPointF centre, const QString& text, double px) {
    QFont f(s.labelFont);
    // Never below 7 pixels.
    f.setPixelSize(std::max(7, int(std::lround(px))));
    f.setBold(true);
    p.setFont(f);
    // A 40-pixel-wide box two font sizes tall, centred on the point. The text is drawn first as a
    // dark shadow one pixel down and right, then in the label colour.
    const QRectF box(centre.x() - 20, centre.y() - px, 40, px * 2);
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(box.translated(1, 1), Qt::AlignCenter, text);
    p.setPen(s.label);
    p.drawText(box, Qt::AlignCenter, text);
}

// Scenes behind and around a perspective board.
void paintScene(QPainter& p, const BoardStyle& s, int w, int h, double farY) {
    // Seeded from the style index alone, so the scatter depends only on the style, not on which of
    // paint's renders is running.
    Rng rng(s.index * 97 + 5);
    const QColor c = s.sceneColour;
    switch (s.scene) {
        case Scene::Island: {
            QLinearGradient sky(0, 0, 0, h);
            sky.setColorAt(0, QColor(150, 200, 240));
            sky.setColorAt(0.25, QColor(210, 232, 248));
            // The jump between 0.25 and 0.26 makes a hard horizon where the sky meets the sea
            // colour.
            sky.setColorAt(0.26, c);
            sky.setColorAt(1, Texture::shade(c, 0.5));
            p.fillRect(0, 0, w, h, sky);
            p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
            for (int i = 0; i < 60; ++i) {
                const double x = rng.range(0, w), y = rng.range(h * 0.3, h);
                p.drawLine(QPointF(x, y), QPointF(x + rng.range(6, 16), y));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(70, 110, 60));
            p.drawEllipse(QRectF(w * 0.55, h * 0.12, w * 0.5, h * 0.3));
            p.setBrush(QColor(90, 70, 50));
            p.drawEllipse(QRectF(w * 0.62, h * 0.18, w * 0.3, h * 0.12));
            for (int i = 0; i < 6; ++i)
                Decor::paw(p, QPointF(rng.range(10, w * 0.12), rng.range(h * 0.4, h * 0.95)), 16,
                           QColor(230, 240, 250, 120));
            break;
        }
        case Scene::Hills: {
            QLinearGradient sky(0, 0, 0, h);
            sky.setColorAt(0, QColor(120, 180, 235));
            sky.setColorAt(0.4, QColor(200, 230, 245));
            p.fillRect(0, 0, w, h, sky);
            for (int layer = 0; layer < 4; ++layer) {
                QPainterPath hill;
                // Bases run from 0.15 to 0.81 of the height. Each later layer is drawn over the
                // earlier ones, lower and darker by 0.18 shade.
                const double base = h * (0.15 + layer * 0.22);
                hill.moveTo(0, h);
                hill.lineTo(0, base);
                for (int x = 0; x <= w; x += 40)
                    hill.lineTo(x, base + std::sin(x / 90.0 + layer * 1.7) * 18 - 10 * layer);
                hill.lineTo(w, h);
                p.setPen(Qt::NoPen);
                p.setBrush(Texture::shade(c, 1.0 - layer * 0.18));
                p.drawPath(hill);
            }
            for (int i = 0; i < 10; ++i)
                Decor::shamrock(p, QPointF(rng.range(8, w * 0.12), rng.range(h * 0.3, h)), 18,
                                QColor(40, 150, 60));
            for (int i = 0; i < 10; ++i)
                Decor::shamrock(p, QPointF(rng.range(w * 0.88, w - 8), rng.range(h * 0.3, h)), 18,
                                QColor(40, 150, 60));
            break;
        }
        case Scene::Quarry: {
            p.drawImage(
                0, 0,
                Texture::render({Finish::Stone, c, Texture::shade(c, 0.5), 0.5, 991}, {w, h}));
            p.setPen(QPen(QColor(60, 56, 50), 2));
            for (int y = 30; y < h; y += 60) {
                p.drawLine(0, y, w, y);
                // Mortar courses every 60 pixels from y 30. Vertical joints start at 0 or 50 on
                // alternate courses (y 30 gives 0, y 90 gives 50), giving a brick bond.
                for (int x = (y / 60) % 2 * 50; x < w; x += 100) p.drawLine(x, y, x, y + 60);
            }
            break;
        }
        case Scene::Workshop: {
            p.fillRect(0, 0, w, h, c);
            p.setPen(Qt::NoPen);
            p.setBrush(Texture::shade(c, 0.55));
            for (int y = 8; y < h; y += 16)
                for (int x = 8; x < w; x += 16) p.drawEllipse(QPointF(x, y), 2.2, 2.2);
            for (int i = 0; i < 5; ++i) {
                Decor::bolt(p, QPointF(rng.range(10, w * 0.1), rng.range(h * 0.2, h * 0.9)), 9,
                            QColor(170, 170, 170));
                Decor::bolt(p, QPointF(rng.range(w * 0.9, w - 10), rng.range(h * 0.2, h * 0.9)), 9,
                            QColor(170, 170, 170));
            }
            break;
        }
        case Scene::Castle: {
            QLinearGradient sky(0, 0, 0, h);
            sky.setColorAt(0, c);
            sky.setColorAt(0.6, QColor(220, 230, 240));
            p.fillRect(0, 0, w, h, sky);
            const QImage stone = Texture::render(
                {Finish::Stone, QColor(150, 140, 122), QColor(90, 84, 74), 0.8, 2001}, {w, h});
            QPainterPath wall;
            // The wall top is tied to the far edge of the board, so the wall stays behind it on
            // every perspective geometry.
            const double top = farY * 0.45;
            wall.addRect(0, top, w, h - top);
            // Crenels every 48 pixels and two 70-pixel towers, each with three merlons. Everything
            // joins into one path, and the stone and mortar are clipped to it.
            for (int x = 0; x < w; x += 48) wall.addRect(x, top - 22, 26, 24);
            wall.addRect(w * 0.03, top - 60, 70, 70);
            wall.addRect(w - 70 - w * 0.03, top - 60, 70, 70);
            for (int i = 0; i < 3; ++i) {
                wall.addRect(w * 0.03 + i * 26, top - 78, 18, 20);
                wall.addRect(w - 70 - w * 0.03 + i * 26, top - 78, 18, 20);
            }
            p.setClipPath(wall);
            p.drawImage(0, 0, stone);
            p.setPen(QPen(QColor(70, 64, 56), 1.5));
            for (double y = top; y < h; y += 18) {
                p.drawLine(QPointF(0, y), QPointF(w, y));
                for (double x = (int(y / 18) % 2) * 20; x < w; x += 40)
                    p.drawLine(QPointF(x, y), QPointF(x, y + 18));
            }
            p.setClipping(false);
            for (int side = 0; side < 2; ++side) {
                // The x values are the tower centres, matching the towers' 70-pixel width. The
                // left flag is red, the right one blue.
                const double x = side ? w - 35 - w * 0.03 : w * 0.03 + 35;
                p.setPen(QPen(QColor(60, 40, 20), 2));
                p.drawLine(QPointF(x, top - 78), QPointF(x, top - 118));
                p.setPen(Qt::NoPen);
                p.setBrush(side ? QColor(30, 60, 160) : QColor(180, 20, 20));
                QPolygonF flag;
                flag << QPointF(x, top - 118) << QPointF(x + 28, top - 110)
                     << QPointF(x, top - 100);
                p.drawPolygon(flag);
            }
            break;
        }
        case Scene::Night: {
            QLinearGradient sky(0, 0, 0, h);
            sky.setColorAt(0, c);
            sky.setColorAt(1, QColor(70, 30, 80));
            p.fillRect(0, 0, w, h, sky);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 80; ++i) {
                p.setBrush(QColor(255, 255, 220, 100 + rng.below(155)));
                p.drawEllipse(QPointF(rng.range(0, w), rng.range(0, h)), 1.0, 1.0);
            }
            QRadialGradient moon(QPointF(w - 45, 40), 30);
            moon.setColorAt(0, QColor(255, 250, 210));
            moon.setColorAt(1, QColor(240, 220, 140));
            p.setBrush(moon);
            p.drawEllipse(QPointF(w - 45, 40), 26, 26);
            for (int i = 0; i < 5; ++i)
                Decor::bat(p,
                           QPointF(i % 2 ? rng.range(15, 55) : rng.range(w - 60, w - 15),
                                   rng.range(70, h - 40)),
                           36, QColor(10, 6, 16));
            break;
        }
        case Scene::Kitchen: {
            p.fillRect(0, 0, w, h, QColor(255, 250, 250));
            for (int y = 0; y < h; y += 24)
                for (int x = 0; x < w; x += 24) {
                    const int k = (x / 24 + y / 24) % 2;
                    p.fillRect(x, y, 24, 24, k ? c : QColor(255, 255, 255));
                    // Tiles whose column and row are both odd are white in the checkerboard, so
                    // this overpaints them with a tint of the scene colour.
                    if ((x / 24) % 2 && (y / 24) % 2)
                        p.fillRect(x, y, 24, 24, Texture::shade(c, 0.85));
                }
            break;
        }
        case Scene::Silk: {
            p.drawImage(0, 0, Texture::render({Finish::Lacquer, c, QColor(), 0.5, 2301}, {w, h}));
            p.setPen(QPen(QColor(230, 180, 60, 150), 1.5));
            p.setBrush(Qt::NoBrush);
            for (int y = 20; y < h; y += 50)
                for (int x = (y / 50) % 2 * 40; x < w; x += 80) {
                    // Qt arc angles are in sixteenths of a degree. Rows 50 pixels apart are
                    // shifted 40 on alternate rows.
                    p.drawArc(QRectF(x - 10, y - 10, 20, 20), 0, 270 * 16);
                    p.drawArc(QRectF(x - 5, y - 5, 10, 10), 90 * 16, 270 * 16);
                    p.drawArc(QRectF(x + 6, y - 8, 16, 16), 180 * 16, 180 * 16);
                }
            Decor::lantern(p, QPointF(25, 0), 60);
            Decor::lantern(p, QPointF(w - 25, 0), 60);
            break;
        }
        case Scene::Savanna: {
            QLinearGradient sky(0, 0, 0, h);
            sky.setColorAt(0, QColor(250, 200, 80));
            sky.setColorAt(0.5, c);
            sky.setColorAt(1, QColor(150, 60, 30));
            p.fillRect(0, 0, w, h, sky);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 230, 120, 200));
            // The sun sits just above the board's far edge.
            p.drawEllipse(QPointF(w * 0.5, farY * 0.9), 40, 40);
            p.setBrush(QColor(110, 60, 20));
            p.drawRect(QRectF(0, h * 0.75, w, h));
            Decor::acacia(p, QPointF(32, h * 0.78), 90, QColor(40, 20, 10));
            Decor::acacia(p, QPointF(w - 34, h * 0.8), 80, QColor(40, 20, 10));
            break;
        }
        case Scene::Table:
        default: {
            // A radial vignette, lighter near the upper middle where the board stands.
            QRadialGradient g(QPointF(w / 2.0, h * 0.45), std::max(w, h) * 0.7);
            g.setColorAt(0, Texture::shade(c, 1.35));
            g.setColorAt(1, Texture::shade(c, 0.6));
            p.fillRect(0, 0, w, h, g);
            break;
        }
    }
}

}  // namespace

// The file-letter strip. On a flat board it starts at g[25], sits as far inside the right edge of
// the squares as g[25] lies from g[0], and keeps below it the same gap it has above, at least 1.
// Example: g[0] 20 and g[25] 18 give width 324, ending at x 342.
QRect BoardPainter::gRect(int style) {
    const auto& g = boardGeometry[style];
    if (!chess::isPerspectiveStyle(style)) {
        const int gap = std::max(1, g[26] - (g[1] + 320));
        return QRect(g[25], g[26], 320 - 2 * (g[25] - g[0]), g[4] - g[26] - gap);
    }
    const int nearLeft = g[22];
    // The near right corner, mirrored from g[22] about the centre line g[0] + g[23] / 2, the same
    // mirror perspective uses for every row line.
    const int nearRight = g[0] + g[23] + (g[0] - nearLeft);
    // Symmetric about the near edge and at most 20 pixels tall.
    return QRect(g[25], g[26], nearRight - g[25] - (g[25] - nearLeft), std::min(20, g[4] - g[26]));
}

// The rank-number strip left of the squares: on a flat board it is centred vertically on the 320
// pixels of squares, on a perspective board it runs down to the near row line g[13].
QRect BoardPainter::vRect(int style) {
    const auto& g = boardGeometry[style];
    if (!chess::isPerspectiveStyle(style))
        return QRect(g[27], g[28], g[0] - g[27] - 1, 320 - 2 * (g[28] - g[1]));
    return QRect(g[27], g[28], g[0] - g[27], g[13] - g[28]);
}

BoardPainter::Images BoardPainter::paint(const BoardStyle& s) {
    const bool persp = chess::isPerspectiveStyle(s.index);
    Images out;
    // The main image carries no labels. The labelled renders serve only as sources for the strips
    // cut below.
    out.main = persp ? perspective(s, Labels::None) : flat(s, Labels::None);
    const QImage white = persp ? perspective(s, Labels::WhiteView) : flat(s, Labels::WhiteView);
    out.v = white.copy(vRect(s.index));
    out.g = white.copy(gRect(s.index));
    const QImage black = persp ? perspective(s, Labels::BlackView) : flat(s, Labels::BlackView);
    out.vBlack = black.copy(vRect(s.index));
    out.gBlack = black.copy(gRect(s.index));
    return out;
}

QImage BoardPainter::flat(const BoardStyle& s, Labels labels) {
    const auto& g = boardGeometry[s.index];
    // g[0], g[1] are the top-left corner of the squares and g[3], g[4] the image size.
    const int w = g[3], h = g[4], ox = g[0], oy = g[1];
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, Texture::render(s.frame, {w, h}, 99));
    bevel(p, QRectF(0, 0, w, h), std::max(2, ox / 5), s.frame.base);
    // A groove around the squares.
    bevel(p, QRectF(ox - 3, oy - 3, 326, 326), 2, s.frame.base);
    p.drawImage(ox, oy, flatSquares(s, 40));
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(ox - 0.5, oy - 0.5, 321, 321));
    if (s.decoration == Decoration::Rivets) {
        // Rivets are centred in the corner margins, with radius scaled to the margin width.
        const double m = ox / 2.0;
        for (QPointF c :
             {QPointF(m, m), QPointF(w - m, m), QPointF(m, h - m), QPointF(w - m, h - m)})
            Decor::rivet(p, c, ox * 0.22, QColor(190, 194, 200));
    }
    if (labels != Labels::None) {
        const bool black = labels == Labels::BlackView;
        const QRect gr = gRect(s.index), vr = vRect(s.index);
        // Font size is 95 percent of the smaller of the letter strip's height and the number
        // strip's width, so both strips use one size.
        const double px = std::min(gr.height(), vr.width()) * 0.95;
        for (int i = 0; i < 8; ++i) {
            // Letters sit at column centres and numbers at row centres. From the black side both
            // run reversed: i = 0 gives H and 1.
            label(p, s, QPointF(ox + 20 + 40 * i, gr.center().y() + 0.5),
                  QString(QChar(files[black ? 7 - i : i])), px);
            label(p, s, QPointF(vr.center().x() + 0.5, oy + 20 + 40 * i),
                  QString::number(black ? i + 1 : 8 - i), px);
        }
    }
    return img;
}

QImage BoardPainter::perspective(const BoardStyle& s, Labels labels) {
    const auto& g = boardGeometry[s.index];
    const int w = g[3], h = g[4];
    double ly[9], lx[9], rx[9];
    for (int k = 0; k < 9; ++k) {
        // ly holds the nine row lines from far to near (g[5] to g[13]), lx their left ends (g[14]
        // to g[22]), and rx the right ends mirrored about the centre line.
        ly[k] = g[5 + k];
        lx[k] = g[14 + k];
        rx[k] = g[0] + g[23] + (g[0] - g[14 + k]);
    }
    // The frame: narrow at the far edge, wider near the viewer, with room for the letters.
    const double farMargin = 9, nearMargin = g[26] + 22 - ly[8];
    // Straight-line interpolation of the board's left edge between the far and near row lines,
    // also used above and below them.
    auto leftAt = [&](double y) { return lx[0] + (lx[8] - lx[0]) * (y - ly[0]) / (ly[8] - ly[0]); };
    // The side margin widens from 12 at the far line to 20 at the near line.
    auto sideMargin = [&](double y) { return 12 + 8 * (y - ly[0]) / (ly[8] - ly[0]); };
    const double fy = ly[0] - farMargin, ny = ly[8] + nearMargin;
    const double fl = leftAt(fy) - sideMargin(fy), nl = leftAt(ny) - sideMargin(ny);
    const double cx = g[0] + g[23] / 2.0;
    const QPolygonF outer(
        {QPointF(fl, fy), QPointF(2 * cx - fl, fy), QPointF(2 * cx - nl, ny), QPointF(nl, ny)});
    // The slab front is at most 16 pixels and keeps 2 pixels clear of the image bottom.
    const double thick = std::min(16.0, h - ny - 2);
    const QPolygonF front({QPointF(nl, ny), QPointF(2 * cx - nl, ny),
                           QPointF(2 * cx - nl, ny + thick), QPointF(nl, ny + thick)});

    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintScene(p, s, w, h, ly[0]);

    // Shadow, slab front and frame.
    p.setPen(Qt::NoPen);
    // Six translucent polygons, the widest first, stack into a shadow that is darkest near the
    // slab.
    for (int i = 6; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawPolygon(QPolygonF({QPointF(fl - i, fy + 4), QPointF(2 * cx - fl + i, fy + 4),
                                 QPointF(2 * cx - nl + i * 2, ny + thick + i * 1.5),
                                 QPointF(nl - i * 2, ny + thick + i * 1.5)}));
    }
    const QImage frameTex = Texture::render(s.frame, {w, h}, 99);
    QPainterPath framePath;
    framePath.addPolygon(outer);
    p.setClipPath(framePath);
    p.drawImage(0, 0, frameTex);
    p.setClipping(false);
    QPainterPath frontPath;
    frontPath.addPolygon(front);
    p.setClipPath(frontPath);
    p.drawImage(0, 0, frameTex);
    // Darkens only the front face, because the front clip is still active.
    p.fillRect(QRectF(0, ny, w, thick + 1), QColor(0, 0, 0, 90));
    p.setClipping(false);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
    p.drawLine(outer[0], outer[1]);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1.2));
    p.drawLine(outer[3], outer[2]);

    // Squares: each row of the flat picture mapped onto its band between two table lines.
    const int cell = 64;
    const QImage squares = flatSquares(s, cell);
    for (int k = 0; k < 8; ++k) {
        const QPolygonF src(
            {QPointF(0, 0), QPointF(cell * 8, 0), QPointF(cell * 8, cell), QPointF(0, cell)});
        const QPolygonF dst({QPointF(lx[k], ly[k]), QPointF(rx[k], ly[k]),
                             QPointF(rx[k + 1], ly[k + 1]), QPointF(lx[k + 1], ly[k + 1])});
        QTransform t;
        // A row whose quad cannot be mapped is left unpainted.
        if (!QTransform::quadToQuad(src, dst, t)) continue;
        p.save();
        QPainterPath band;
        band.addPolygon(dst);
        // Clipping to the band keeps the smoothed edges of one row from spilling onto the next.
        p.setClipPath(band);
        p.setTransform(t);
        // Row k is drawn at the origin of the source quad, so the transform places it exactly in
        // band k.
        p.drawImage(QPointF(0, 0), squares, QRectF(0, k * cell, cell * 8, cell));
        p.restore();
    }
    p.setPen(QPen(QColor(0, 0, 0, 150), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(lx[0], ly[0]), QPointF(rx[0], ly[0]), QPointF(rx[8], ly[8]),
                             QPointF(lx[8], ly[8])}));

    // Decorations on the frame corners and sides.
    const QPointF cornerFarL(fl + 14, fy + 5), cornerFarR(2 * cx - fl - 14, fy + 5);
    const QPointF cornerNearL(nl + 14, ny - 9), cornerNearR(2 * cx - nl - 14, ny - 9);
    switch (s.decoration) {
        case Decoration::Rivets:
            for (QPointF c : {cornerFarL, cornerFarR, cornerNearL, cornerNearR})
                Decor::rivet(p, c, 4, QColor(200, 204, 210));
            break;
        case Decoration::Engraving: {
            p.setPen(QPen(QColor(255, 230, 150, 170), 1.2, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(QPolygonF({QPointF(fl + 5, fy + 4), QPointF(2 * cx - fl - 5, fy + 4),
                                     QPointF(2 * cx - nl - 8, ny - 4), QPointF(nl + 8, ny - 4)}));
            break;
        }
        case Decoration::Paws:
            for (QPointF c : {cornerNearL, cornerNearR}) Decor::paw(p, c, 16, QColor(40, 26, 16));
            break;
        case Decoration::Shamrocks:
            for (QPointF c : {cornerFarL, cornerFarR})
                Decor::shamrock(p, c, 12, QColor(90, 200, 90));
            for (QPointF c : {cornerNearL, cornerNearR})
                Decor::shamrock(p, c, 18, QColor(90, 200, 90));
            break;
        case Decoration::Bolts:
            for (QPointF c : {cornerFarL, cornerFarR, cornerNearL, cornerNearR})
                Decor::bolt(p, c, 6, QColor(190, 190, 186));
            for (int k = 1; k < 8; k += 2) {
                const double y = ly[k];
                Decor::bolt(p, QPointF(leftAt(y) - sideMargin(y) / 2, y), 4, QColor(190, 190, 186));
                Decor::bolt(p, QPointF(2 * cx - leftAt(y) + sideMargin(y) / 2, y), 4,
                            QColor(190, 190, 186));
            }
            break;
        case Decoration::Shields:
            Decor::shield(p, cornerNearL + QPointF(-2, 0), 20, QColor(180, 20, 20),
                          QColor(240, 220, 120));
            Decor::shield(p, cornerNearR + QPointF(2, 0), 20, QColor(30, 60, 160),
                          QColor(240, 220, 120));
            break;
        case Decoration::Pumpkins:
            // Pumpkins stand on the slab front at the near corners.
            Decor::pumpkin(p, QPointF(nl + 6, ny + thick - 12), 34);
            Decor::pumpkin(p, QPointF(2 * cx - nl - 6, ny + thick - 12), 34);
            break;
        case Decoration::Frosting: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 252, 245));
            for (double x = nl; x < 2 * cx - nl; x += 12) {
                p.drawEllipse(QPointF(x + 6, ny), 7, 5);
                // Icing blobs every 12 pixels along the near edge, with drips 5 to 13 pixels long
                // that vary with x.
                p.drawRoundedRect(QRectF(x + 3, ny, 6, 5 + 8 * std::abs(std::sin(x * 0.7))), 3, 3);
            }
            for (QPointF c : {cornerFarL, cornerFarR, cornerNearL, cornerNearR})
                Decor::cherry(p, c, 14);
            break;
        }
        case Decoration::Lanterns: {
            p.setPen(QPen(QColor(240, 200, 80), 1.5));
            p.setBrush(Qt::NoBrush);
            for (QPointF c : {cornerFarL, cornerFarR, cornerNearL, cornerNearR}) {
                p.drawRect(QRectF(c.x() - 5, c.y() - 4, 10, 8));
                p.drawRect(QRectF(c.x() - 2, c.y() - 1.5, 4, 3));
            }
            break;
        }
        case Decoration::Tribal: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 220, 150, 200));
            // Light triangles point up along the far edge, and dark ones point up along the slab
            // front.
            for (double x = fl + 6; x < 2 * cx - fl - 6; x += 14) {
                p.drawPolygon(QPolygonF(
                    {QPointF(x, fy + 8), QPointF(x + 7, fy + 1), QPointF(x + 14, fy + 8)}));
            }
            p.setBrush(QColor(30, 14, 6, 200));
            for (double x = nl + 4; x < 2 * cx - nl - 4; x += 16)
                p.drawPolygon(QPolygonF({QPointF(x, ny + thick - 2), QPointF(x + 8, ny + 3),
                                         QPointF(x + 16, ny + thick - 2)}));
            break;
        }
        default:
            break;
    }

    if (labels != Labels::None) {
        const bool black = labels == Labels::BlackView;
        const QRect gr = gRect(s.index);
        for (int i = 0; i < 8; ++i) {
            // Letters are spaced at column centres along the near row line, at a fixed 15 pixels.
            const double x = lx[8] + (i + 0.5) * (rx[8] - lx[8]) / 8;
            label(p, s, QPointF(x, gr.top() + gr.height() / 2.0),
                  QString(QChar(files[black ? 7 - i : i])), 15);
            const double yc = (ly[i] + ly[i + 1]) / 2;
            // t runs from 0 at the far line to under 1 for the nearest band, so number sizes grow
            // from about 10 towards 15 down the board, following the perspective.
            const double t = (yc - ly[0]) / (ly[8] - ly[0]);
            label(p, s, QPointF(leftAt(yc) - sideMargin(yc) / 2 - 1, yc),
                  QString::number(black ? i + 1 : 8 - i), 10 + 5 * t);
        }
    }
    return img;
}
