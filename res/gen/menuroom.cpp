/*
 * Paints the main menu's room: a 900×600 background built up in layers, the animated objects that
 * sit over it, and the tables that place those objects and the icon buttons. background() runs the
 * painting helpers in a fixed order, so later layers cover earlier ones; the final warm light
 * tints everything drawn before it. The geometry constants and the places() and icons()
 * coordinates belong together: the fireplace box, desk stand, plant stand, rug mat and shelves are
 * drawn where the animations and icons land. animations() turns each drawing function into an
 * Animation through AnimKit::animate, passing a name, a width and height, a list of levels, a
 * further number and a callback that draws one frame from a level t. The hover animations are
 * chosen by matching resource names from places().
 */
#include "menuroom.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "animkit.h"
#include "decor.h"
#include "noise.h"
#include "pieceshapes.h"
#include "texture.h"

namespace {

// The room is a back wall whose foot runs at y = backFloor, with a wall section on the left
// that stands nearer (its foot at pierFloor): the window and the exit door are set in it.
constexpr double backFloor = 442;
// The pier's face spans x 0 to 214. Its side narrows back to x 232, where it meets the back wall
// at y 442. Its own foot is lower, at 518, because it stands nearer.
constexpr double pierRight = 214, pierDepthRight = 232, pierFloor = 518;
// The chimney breast round the fireplace, the desk under the computers and the bookcase whose
// shelves carry the picture buttons.
constexpr double breastLeft = 396, breastRight = 594, mantelTop = 256;
// The desk spans x 345 to 560, so the two computers placed at x 355 and x 485, each 64 wide, both
// stand on it.
constexpr double deskLeft = 345, deskRight = 560, deskTop = 456;
// The bookcase runs from x 722 to the right edge. The icon columns at x 731, 784 and 837 lie
// inside it.
constexpr double caseLeft = 722;

// The wall and the pier share this colour so the two walls match. skin is used only by the player
// figure.
const QColor wallpaper(150, 62, 46);
const QColor wood(112, 64, 34);
const QColor skin(246, 204, 164);

// This is Texture::shade under another name. It is called with factors above 1, such as 1.08,
// while darkening calls shade directly with factors below 1.
QColor lighter(const QColor& c, double f) {
    return Texture::shade(c, f);
}

// Renders a wood texture exactly the size of the rectangle (rounded by toSize), with a second
// colour at 0.6 of the base. Each call site passes its own seed.
void woodRect(QPainter& p, const QRectF& r, const QColor& base, uint32_t seed) {
    p.drawImage(r, Texture::render({Finish::Wood, base, Texture::shade(base, 0.6), 1.2, seed},
                                   r.size().toSize()));
}

// Warm light spilling from a point: an additive orange glow.
void glow(QPainter& p, QPointF c, double rx, double ry, const QColor& colour, int alpha) {
    // In ObjectMode the gradient's 0 to 1 box is the drawn ellipse's bounding box. A centre and
    // focal point of 0.5 and a radius of 0.5 therefore fit any rx and ry, and the radius of 1.0
    // given to the constructor is overridden. Alpha falls from the given value at the centre to 0
    // at the rim.
    QRadialGradient g(c, 1.0);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setCenter(0.5, 0.5);
    g.setFocalPoint(0.5, 0.5);
    g.setRadius(0.5);
    QColor inner = colour;
    inner.setAlpha(alpha);
    QColor outer = colour;
    outer.setAlpha(0);
    g.setColorAt(0, inner);
    g.setColorAt(1, outer);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, rx, ry);
}

void wall(QPainter& p) {
    // Wallpaper: warm red with faint stripes and a small repeating flower.
    p.fillRect(QRectF(0, 0, 900, backFloor), wallpaper);
    // Each 30-pixel step draws a 12-pixel lighter band, then a 2-pixel darker line right after it
    // at x+12.
    for (int x = 0; x < 900; x += 30) {
        p.fillRect(QRectF(x, 0, 12, backFloor), lighter(wallpaper, 1.08));
        p.fillRect(QRectF(x + 12, 0, 2, backFloor), Texture::shade(wallpaper, 0.9));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 180, 110, 60));
    // Flower rows run from y 30 to y 318, every 48 pixels, and stop above the wainscot at 330.
    // Their start alternates with row parity: y 30 gives 30/48 = 0 and starts at x 21, while y 78
    // gives 1 and starts at x 51. Each flower is four dots placed 4 pixels from the centre, 90
    // degrees apart.
    for (int y = 30; y < 330; y += 48)
        for (int x = (y / 48 % 2) * 30 + 21; x < 900; x += 60) {
            for (int i = 0; i < 4; ++i) {
                const double a = i * M_PI / 2;
                p.drawEllipse(QPointF(x + std::cos(a) * 4, y + std::sin(a) * 4), 3, 3);
            }
        }
    // Cornice.
    p.fillRect(QRectF(0, 0, 900, 10), QColor(236, 220, 190));
    p.fillRect(QRectF(0, 10, 900, 3), QColor(180, 150, 110));
    // Wainscot: wooden panels under a rail.
    woodRect(p, QRectF(0, 330, 900, backFloor - 330), QColor(104, 58, 30), 951);
    p.setPen(QPen(QColor(60, 30, 14), 2));
    p.setBrush(Qt::NoBrush);
    for (double x = 242; x < 900; x += 80) p.drawRect(QRectF(x, 346, 64, 80));
    p.setPen(QPen(QColor(170, 110, 60, 120), 1));
    for (double x = 242; x < 900; x += 80) p.drawLine(QPointF(x + 1, 347), QPointF(x + 63, 347));
    woodRect(p, QRectF(0, 322, 900, 10), QColor(130, 76, 40), 952);
    p.fillRect(QRectF(0, 332, 900, 2), QColor(50, 24, 10));
    // Skirting.
    p.fillRect(QRectF(0, backFloor - 10, 900, 10), QColor(70, 36, 16));
}

void floor(QPainter& p) {
    // Only the band below the back wall's foot is floor, because the wall is drawn over nothing
    // lower than backFloor.
    const QRectF f(0, backFloor, 900, 600 - backFloor);
    p.drawImage(f,
                Texture::render({Finish::Wood, QColor(168, 108, 60), QColor(118, 70, 36), 0.7, 961},
                                f.size().toSize()));
    // Planks run towards the back; they meet at a point above the room's middle.
    const QPointF vanish(470, 250);
    p.setPen(QPen(QColor(70, 40, 18, 170), 1.4));
    // Each line starts on the bottom edge and runs toward the vanishing point, but stops where it
    // reaches the wall's foot. There t = (442 − 600) / (250 − 600) ≈ 0.451, so every line is cut
    // at y 442 rather than reaching y 250. The range −900 to 1800 lets lines from outside the
    // picture still slant into it.
    for (double x = -900; x <= 1800; x += 46) {
        const QPointF near(x, 600);
        const double t = (backFloor - near.y()) / (vanish.y() - near.y());
        p.drawLine(near, near + (vanish - near) * t);
    }
    // Board ends, staggered.
    Rng rng(17);
    p.setPen(QPen(QColor(60, 34, 14, 150), 1.2));
    // The spacing of the rows grows toward the viewer. The first row is at 456, and the next step
    // is 14 + 14 × 0.18 = 16.52, giving about 472.5. In each row s scales plank edges toward the
    // vanishing x; at y 456, s ≈ 0.589, so a 46-pixel plank shows about 27 pixels wide.
    // rng.below(58) picks one of 58 plank starts from −900.
    for (double y = backFloor + 14; y < 600; y += 14 + (y - backFloor) * 0.18) {
        const double s = (y - vanish.y()) / (600 - vanish.y());
        for (int k = 0; k < 10; ++k) {
            const double xn = -900 + 46 * rng.below(58);
            const double x1 = vanish.x() + (xn - vanish.x()) * s;
            const double x2 = vanish.x() + (xn + 46 - vanish.x()) * s;
            p.drawLine(QPointF(x1, y), QPointF(x2, y));
        }
    }
    // Darker towards the viewer's edges.
    QLinearGradient shade(0, backFloor, 0, 600);
    shade.setColorAt(0, QColor(0, 0, 0, 60));
    shade.setColorAt(0.3, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(f, shade);
}

void pier(QPainter& p) {
    // The near wall on the left: its face and the narrow side that runs back to the wall.
    QPolygonF side({QPointF(pierRight, 0), QPointF(pierDepthRight, 0),
                    QPointF(pierDepthRight, backFloor), QPointF(pierRight, pierFloor)});
    // The side is a quadrilateral 18 pixels wide at the top. Its bottom edge slants from the back
    // wall's foot (232, 442) to the pier's foot (214, 518), and it is filled darker at 0.62.
    p.setPen(Qt::NoPen);
    p.setBrush(Texture::shade(wallpaper, 0.62));
    p.drawPolygon(side);
    const QRectF face(0, 0, pierRight, pierFloor);
    p.fillRect(face, lighter(wallpaper, 1.05));
    for (int x = 0; x < pierRight; x += 30)
        p.fillRect(QRectF(x, 0, 12, pierFloor), lighter(wallpaper, 1.12));
    p.fillRect(QRectF(0, 0, pierRight, 10), QColor(236, 220, 190));
    p.fillRect(QRectF(0, 10, pierRight, 3), QColor(180, 150, 110));
    // The skirting board runs from y 506 to 518, along the pier's own foot rather than the back
    // wall's.
    woodRect(p, QRectF(0, pierFloor - 12, pierRight, 12), QColor(70, 36, 16), 971);
    p.fillRect(QRectF(pierRight - 2, 0, 3, pierFloor), QColor(250, 220, 180, 90));
    // A small framed print between the window and the door: a knight.
    const QRectF frame(26, 276, 62, 76);
    woodRect(p, frame, QColor(150, 110, 40), 972);
    p.fillRect(frame.adjusted(7, 7, -7, -7), QColor(236, 226, 200));
    // The path's origin is placed 1 pixel right of the frame's centre and 12 pixels above its
    // bottom, and the path is scaled to 0.4.
    QTransform t;
    t.translate(frame.center().x() + 1, frame.bottom() - 12);
    t.scale(0.4, 0.4);
    p.setPen(QPen(QColor(40, 30, 20), 1.5));
    p.setBrush(QColor(60, 44, 30));
    p.drawPath(t.map(PieceShapes::make(PieceFamily::Staunton, 2).body));
}

void chimneyBreast(QPainter& p) {
    // The breast spans x 396 to 594. The fireplace animation, placed at (420, 273) and 150×92,
    // covers x 420 to 570 and y 273 to 365, so the hearth stone at y 364 to 374 sits just under
    // it.
    const QRectF breast(breastLeft, 0, breastRight - breastLeft, backFloor);
    p.drawImage(breast, Texture::render(
                            {Finish::Stone, QColor(196, 176, 150), QColor(150, 130, 108), 1.0, 981},
                            breast.size().toSize()));
    // Stone courses.
    p.setPen(QPen(QColor(120, 100, 80, 150), 1));
    // Courses are 26 pixels apart, starting at y 20. Vertical joints every 66 pixels shift by 33
    // on alternate courses: y 20 gives int(20/26) = 0, which is even, so the offset is 33; y 46
    // gives 1, so the offset is 0.
    for (double y = 20; y < backFloor; y += 26) {
        p.drawLine(QPointF(breast.left(), y), QPointF(breast.right(), y));
        const double off = int(y / 26) % 2 ? 0 : 33;
        for (double x = breast.left() + off; x < breast.right(); x += 66)
            p.drawLine(QPointF(x, y), QPointF(x, y + 26));
    }
    // Shadow strips lie on both edges of the breast, with the right one darker.
    p.fillRect(QRectF(breast.left(), 0, 6, backFloor), QColor(0, 0, 0, 50));
    p.fillRect(QRectF(breast.right() - 6, 0, 6, backFloor), QColor(0, 0, 0, 70));
    // Hearth stone under the fire.
    p.fillRect(QRectF(410, 364, 170, 10), QColor(110, 100, 94));
    // Mantel shelf.
    woodRect(p, QRectF(breastLeft - 8, mantelTop, breastRight - breastLeft + 16, 12),
             QColor(96, 52, 26), 982);
    // A 4-pixel dark band lies under the mantel shelf, at y 268 to 272.
    p.fillRect(QRectF(breastLeft - 8, mantelTop + 12, breastRight - breastLeft + 16, 4),
               QColor(40, 20, 8));
    // A painting over the mantel: a chessboard by the sea.
    const QRectF pic(442, 118, 110, 112);
    woodRect(p, pic, QColor(180, 130, 40), 983);
    const QRectF canvasRect = pic.adjusted(9, 9, -9, -9);
    // The stops at 0.55 and 0.56 make an almost hard change from evening sky to sea, so a horizon
    // appears about 52 pixels into the 94-pixel-high canvas.
    QLinearGradient sky(canvasRect.topLeft(), canvasRect.bottomLeft());
    sky.setColorAt(0, QColor(250, 190, 120));
    sky.setColorAt(0.55, QColor(240, 140, 90));
    sky.setColorAt(0.56, QColor(60, 90, 130));
    sky.setColorAt(1, QColor(30, 60, 100));
    p.fillRect(canvasRect, sky);
    // The sun is 46 pixels below the canvas top, near the horizon line at about 52, so it sits
    // across the horizon.
    Decor::ball(p, QPointF(canvasRect.center().x(), canvasRect.top() + 46), 12,
                QColor(255, 220, 120));
    // The kind-6 body is drawn light at the left, and the kind-5 body dark and a little smaller at
    // the right. Each has its origin 6 pixels above the canvas bottom.
    QTransform t;
    t.translate(canvasRect.left() + 26, canvasRect.bottom() - 6);
    t.scale(0.42, 0.42);
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.setBrush(QColor(240, 236, 226));
    p.drawPath(t.map(PieceShapes::make(PieceFamily::Staunton, 6).body));
    QTransform t2;
    t2.translate(canvasRect.right() - 24, canvasRect.bottom() - 6);
    t2.scale(0.36, 0.36);
    p.setBrush(QColor(40, 36, 40));
    p.drawPath(t2.map(PieceShapes::make(PieceFamily::Staunton, 5).body));
    // A clock on the left of the mantel.
    p.setPen(QPen(QColor(60, 34, 14), 1.5));
    p.setBrush(QColor(120, 70, 30));
    p.drawRoundedRect(QRectF(406, 216, 34, 40), 10, 10);
    p.setBrush(QColor(250, 244, 226));
    p.drawEllipse(QPointF(423, 233), 11, 11);
    p.setPen(QPen(QColor(30, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(423, 233), QPointF(423, 225));
    p.drawLine(QPointF(423, 233), QPointF(429, 236));
}

// A brass table lamp with a cream shade on the right of the mantel.
void lamp(QPainter& p) {
    // The wide glow is drawn first so the lamp itself is painted over it. The small bright glow
    // drawn last lights the lower part of the shade.
    const QPointF foot(572, mantelTop);
    glow(p, QPointF(572, 200), 130, 110, QColor(255, 210, 120), 90);
    p.setPen(QPen(QColor(90, 60, 20), 1.2));
    QLinearGradient brass(foot + QPointF(-10, 0), foot + QPointF(10, 0));
    brass.setColorAt(0, QColor(250, 220, 130));
    brass.setColorAt(1, QColor(150, 100, 30));
    p.setBrush(brass);
    // The base ellipse, stem and knob all use the horizontal brass gradient, which is light on the
    // left and dark on the right.
    p.drawEllipse(QRectF(foot.x() - 12, foot.y() - 6, 24, 7));
    p.drawRect(QRectF(foot.x() - 2.5, foot.y() - 36, 5, 32));
    p.drawEllipse(QPointF(foot.x(), foot.y() - 22), 7, 9);
    // The shade is a trapezoid 20 pixels wide at the top, 60 above the foot, and 40 pixels wide at
    // the bottom, 36 above the foot.
    QPainterPath shade;
    shade.moveTo(foot + QPointF(-10, -60));
    shade.lineTo(foot + QPointF(10, -60));
    shade.lineTo(foot + QPointF(20, -36));
    shade.lineTo(foot + QPointF(-20, -36));
    shade.closeSubpath();
    QLinearGradient sg(foot + QPointF(0, -60), foot + QPointF(0, -36));
    sg.setColorAt(0, QColor(255, 246, 210));
    sg.setColorAt(1, QColor(250, 220, 150));
    p.setPen(QPen(QColor(170, 130, 70), 1));
    p.setBrush(sg);
    p.drawPath(shade);
    glow(p, foot + QPointF(0, -30), 28, 12, QColor(255, 240, 180), 200);
}

void bookcase(QPainter& p) {
    // The dark back spans y 13 to 318, ending at the last shelf.
    const QRectF body(caseLeft, 0, 900 - caseLeft, backFloor);
    woodRect(p, body, QColor(92, 50, 24), 991);
    // The back, darker, behind the shelves.
    p.fillRect(QRectF(caseLeft + 7, 13, 900 - caseLeft - 14, 318 - 13), QColor(54, 30, 16));
    // Shelves under each row of picture buttons (the buttons stand 53 pixels apart).
    Rng rng(23);
    const QColor spines[] = {QColor(150, 30, 30),  QColor(30, 80, 130), QColor(40, 110, 60),
                             QColor(190, 150, 60), QColor(90, 40, 100), QColor(200, 190, 170),
                             QColor(30, 30, 30),   QColor(170, 90, 40)};
    // The shelves are at y 53, 106, 159, 212, 265 and 318. The icon rows in icons() sit at y 5,
    // 58, 111, 164, 217 and 270, each 48 pixels above a shelf.
    for (int row = 0; row < 6; ++row) {
        const double shelf = 53 + 53 * row;
        // Books on the left part of the first five shelves; the last carries two buttons.
        if (row < 5) {
            double x = caseLeft + 9;
            // Books are added left to right from x 731 while x is under 826, leaving the right
            // part free for the icon column at 837. Past x 800, one book in three (rng.below(3) ==
            // 0) leans 6 pixels, and then an 8-pixel gap follows instead of 0.5.
            while (x < 826) {
                const double w = rng.range(7, 14), h = rng.range(30, 44);
                const QColor c = spines[rng.below(8)];
                const double lean = (x > 800 && rng.below(3) == 0) ? 6 : 0;
                QPolygonF book({QPointF(x, shelf), QPointF(x + w, shelf),
                                QPointF(x + w + lean, shelf - h), QPointF(x + lean, shelf - h)});
                // The gradient runs across the spine, light on the left and dark on the right. The
                // two gilt lines sit 6 and 7 pixels in from the top and bottom.
                QLinearGradient g(x, 0, x + w, 0);
                g.setColorAt(0, lighter(c, 1.25));
                g.setColorAt(1, Texture::shade(c, 0.6));
                p.setPen(QPen(QColor(20, 10, 6), 0.8));
                p.setBrush(g);
                p.drawPolygon(book);
                p.setPen(QPen(QColor(230, 200, 110, 180), 1));
                p.drawLine(QPointF(x + 1.5, shelf - h + 6), QPointF(x + w - 1.5, shelf - h + 6));
                p.drawLine(QPointF(x + 1.5, shelf - 7), QPointF(x + w - 1.5, shelf - 7));
                x += w + (lean ? 8 : 0.5);
            }
        }
        // The shelf board is drawn after the books so it covers their feet. Each board gets a seed
        // of 992 plus its row.
        woodRect(p, QRectF(caseLeft, shelf, 900 - caseLeft, 6), QColor(130, 76, 38), 992 + row);
        p.fillRect(QRectF(caseLeft + 7, shelf + 6, 900 - caseLeft - 14, 3), QColor(0, 0, 0, 70));
    }
    // Cupboard doors under the shelves.
    p.setPen(QPen(QColor(40, 20, 8), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(caseLeft + 10, 330, 78, 96));
    p.drawRect(QRectF(caseLeft + 92, 330, 76, 96));
    Decor::ball(p, QPointF(caseLeft + 82, 378), 3, QColor(220, 180, 80));
    Decor::ball(p, QPointF(caseLeft + 98, 378), 3, QColor(220, 180, 80));
    // A shadow strip runs down the bookcase's left side.
    p.fillRect(QRectF(caseLeft, 0, 7, backFloor), QColor(0, 0, 0, 40));
}

void desk(QPainter& p) {
    // A stand for the cup safe and the desk the computers stand on.
    woodRect(p, QRectF(deskLeft, deskTop, deskRight - deskLeft, 10), QColor(140, 84, 44), 1001);
    p.fillRect(QRectF(deskLeft, deskTop, deskRight - deskLeft, 2), QColor(200, 140, 90));
    woodRect(p, QRectF(deskLeft + 6, deskTop + 10, deskRight - deskLeft - 12, 22),
             QColor(104, 60, 30), 1002);
    p.setPen(QPen(QColor(50, 26, 10), 1.5));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const QRectF drawer(deskLeft + 14 + i * 68, deskTop + 13, 60, 16);
        p.drawRect(drawer);
        Decor::ball(p, drawer.center(), 2.5, QColor(220, 180, 80));
    }
    // The legs run from y 488 to 540 at x 353 and x 540, with shadows at y 536. Their seeds are
    // 1003 + x, which gives 1356 and 1543.
    for (double x : {deskLeft + 8, deskRight - 20}) {
        woodRect(p, QRectF(x, deskTop + 32, 12, 52), QColor(96, 54, 26), 1003 + int(x));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(QRectF(x - 4, deskTop + 80, 20, 6));
    }
    // The stand spans y 443 to 456. The safe animation, placed at y 365 and 80 tall, ends at 445,
    // so it rests on this stand.
    woodRect(p, QRectF(420, 443, 64, 13), QColor(120, 66, 32), 1005);
    p.fillRect(QRectF(420, 443, 64, 2), QColor(200, 140, 90));
}

// The stand the rose stands on, in front of the near wall.
void plantStand(QPainter& p) {
    // The pole at x 160 rises to the tray at y 366 to 376, and the tray is drawn last so it caps
    // the pole. The rose, placed at x 125 and 70 wide, is centred on x 160, and its 110-pixel
    // height ends at 370, on the tray.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QRectF(132, 522, 56, 10));
    QLinearGradient iron(140, 0, 180, 0);
    iron.setColorAt(0, QColor(60, 50, 46));
    iron.setColorAt(0.5, QColor(120, 110, 100));
    iron.setColorAt(1, QColor(40, 34, 30));
    p.setPen(QPen(QColor(30, 26, 24), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(160, 374), QPointF(160, 512));
    p.drawLine(QPointF(160, 500), QPointF(140, 526));
    p.drawLine(QPointF(160, 500), QPointF(180, 526));
    p.drawLine(QPointF(160, 506), QPointF(160, 528));
    p.setPen(QPen(QColor(30, 26, 24), 1));
    p.setBrush(iron);
    p.drawEllipse(QRectF(132, 366, 56, 10));
}

void rugs(QPainter& p) {
    // The shadow ellipse is drawn 4 pixels lower, first, so the rug appears to lie on it. Three
    // rings are drawn in from the rim: a gold border, a thin gold ring and a blue ring.
    const QRectF big(196, 486, 520, 104);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(big.translated(0, 4));
    QRadialGradient g(big.center(), big.width() / 2);
    g.setColorAt(0, QColor(170, 40, 40));
    g.setColorAt(1, QColor(110, 20, 26));
    p.setBrush(g);
    p.setPen(QPen(QColor(230, 190, 90), 4));
    p.drawEllipse(big);
    p.setPen(QPen(QColor(230, 190, 90, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(big.adjusted(22, 10, -22, -10));
    p.setPen(QPen(QColor(30, 60, 110), 3));
    p.drawEllipse(big.adjusted(60, 22, -60, -22));
    // The options gear's round mat.
    const QRectF mat(56, 536, 128, 36);
    p.setPen(QPen(QColor(30, 50, 90), 2));
    p.setBrush(QColor(60, 100, 160));
    p.drawEllipse(mat);
    p.setPen(QPen(QColor(220, 220, 240, 120), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(mat.adjusted(8, 5, -8, -5));
}

// This runs last in background(), so its glows and vignette tint every layer.
void warmLight(QPainter& p) {
    // Firelight on the floor and the breast, lamplight on the wall, a cool touch from the
    // window, and the corners fall into shadow.
    glow(p, QPointF(495, 420), 360, 200, QColor(255, 150, 60), 70);
    glow(p, QPointF(495, 330), 170, 90, QColor(255, 170, 80), 50);
    glow(p, QPointF(110, 140), 160, 180, QColor(140, 170, 230), 30);
    // The vignette is clear out to 55 percent of its 560-pixel radius (308 pixels) from (450,
    // 320). It then darkens to alpha 120 at the radius.
    QRadialGradient vignette(QPointF(450, 320), 560);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(QRectF(0, 0, 900, 600), vignette);
}

// ---- The animations ---------------------------------------------------------------------

void windowPicture(QPainter& p, double t) {
    // Night outside: rain against the glass, the moon between clouds, curtains stirring.
    const QRectF glass(26, 24, 148, 196);
    // The glass fills x 26 to 174 and y 24 to 220 of the 200×250 frame. Everything outside it is
    // curtain, frame and sill.
    QLinearGradient sky(glass.topLeft(), glass.bottomLeft());
    sky.setColorAt(0, QColor(18, 26, 62));
    sky.setColorAt(1, QColor(60, 80, 128));
    p.fillRect(glass, sky);
    Decor::ball(p, QPointF(128, 64), 15, QColor(240, 236, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 80, 110, 200));
    // Clouds drift 40 pixels per unit of t and wrap at 190, which keeps them between −10 and 180.
    // For example, t 0.5 and i 2 give fmod(40 + 120 + 20, 190) − 10 = 170.
    const double drift = t * 40;
    for (int i = 0; i < 3; ++i) {
        const double x = std::fmod(40 + i * 60 + drift, 190.0) - 10;
        p.drawEllipse(QRectF(x, 52 + i * 18, 54, 16));
        p.drawEllipse(QRectF(x + 16, 44 + i * 18, 34, 16));
    }
    // Roofs and a lit window across the street.
    p.setBrush(QColor(22, 24, 40));
    p.drawPolygon(
        QPolygonF({QPointF(26, 220), QPointF(26, 170), QPointF(60, 148), QPointF(96, 170),
                   QPointF(96, 160), QPointF(132, 136), QPointF(174, 164), QPointF(174, 220)}));
    p.setBrush(QColor(250, 210, 110));
    p.drawRect(QRectF(52, 180, 10, 12));
    p.drawRect(QRectF(124, 168, 9, 11));
    // The generator is rebuilt with the same seed on every call, so the drops start from the same
    // seed each frame. Their fall comes from t × 196, wrapped at 190 pixels below the glass top.
    // Each streak slants 2 pixels left over 9 down.
    Rng rng(5);
    p.setPen(QPen(QColor(190, 210, 255, 150), 1.2));
    for (int i = 0; i < 46; ++i) {
        const double x = glass.left() + 4 + rng.uniform() * (glass.width() - 8);
        const double y = glass.top() + std::fmod(rng.uniform() * 196 + t * 196, 190.0);
        p.drawLine(QPointF(x, y), QPointF(x - 2, y + 9));
    }
    // Frame and glazing bars.
    p.setBrush(Qt::NoBrush);
    // The 9-pixel frame is drawn after the rain, so it hides streak ends at the edges of the
    // glass. The glazing bars cross at x 100 and y 112.
    p.setPen(QPen(QColor(236, 228, 210), 9));
    p.drawRect(glass);
    p.setPen(QPen(QColor(236, 228, 210), 5));
    p.drawLine(QPointF(100, glass.top()), QPointF(100, glass.bottom()));
    p.drawLine(QPointF(glass.left(), 112), QPointF(glass.right(), 112));
    p.setPen(QPen(QColor(120, 110, 96), 1));
    p.drawRect(glass.adjusted(-5, -5, 5, 5));
    // Sill.
    p.setPen(QPen(QColor(150, 140, 126), 1));
    p.setBrush(QColor(236, 228, 210));
    p.drawRect(QRectF(14, 222, 172, 9));
    p.fillRect(QRectF(18, 231, 164, 4), QColor(0, 0, 0, 60));
    // Curtains on a rod, gathered by ties, swaying a little.
    const double sway = std::sin(t * 2 * M_PI) * 3;
    // Side 0 hangs from x 4 and opens rightward (s = +1); side 1 hangs from x 196 and opens
    // leftward. Both pinch in to 28 pixels at y 136, where the tie line is drawn from 134 to 138.
    for (int side = 0; side < 2; ++side) {
        const double s = side ? -1 : 1;
        const double edge = side ? 196 : 4;
        QPainterPath c;
        c.moveTo(edge, 8);
        c.lineTo(edge + s * 50, 8);
        c.cubicTo(QPointF(edge + s * (46 + sway), 60), QPointF(edge + s * (24 + sway), 120),
                  QPointF(edge + s * 28, 136));
        c.cubicTo(QPointF(edge + s * (36 + sway), 170), QPointF(edge + s * (44 + sway), 220),
                  QPointF(edge + s * 40, 246));
        c.lineTo(edge, 246);
        c.closeSubpath();
        QLinearGradient g(edge, 0, edge + s * 50, 0);
        g.setColorAt(0, QColor(120, 20, 34));
        g.setColorAt(0.5, QColor(190, 46, 60));
        g.setColorAt(1, QColor(110, 18, 30));
        p.setPen(QPen(QColor(70, 10, 18), 1));
        p.setBrush(g);
        p.drawPath(c);
        p.setPen(QPen(QColor(80, 10, 20, 150), 1.5));
        // Three fold lines per curtain lean with half the sway and draw inward by 3 pixels per
        // fold.
        for (int k = 1; k < 4; ++k) {
            const double x = edge + s * k * 11;
            p.drawLine(QPointF(x, 12), QPointF(x + s * sway * 0.5 - s * k * 3, 128));
        }
        p.setPen(QPen(QColor(230, 190, 80), 3));
        p.drawLine(QPointF(edge, 134), QPointF(edge + s * 30, 138));
    }
    // The rod is drawn last, over the curtains' top edges, with a finial at each end.
    p.setPen(QPen(QColor(90, 56, 26), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 6), QPointF(198, 6));
    Decor::ball(p, QPointF(4, 6), 4, QColor(200, 160, 70));
    Decor::ball(p, QPointF(196, 6), 4, QColor(200, 160, 70));
}

void fireplace(QPainter& p, double t) {
    // Stone surround with an arched firebox; logs, flames that flicker, embers.
    const QRectF box(0, 0, 150, 92);
    p.drawImage(box, Texture::render(
                         {Finish::Stone, QColor(176, 160, 140), QColor(130, 116, 100), 1.2, 1011},
                         QSize(150, 92)));
    p.setPen(QPen(QColor(90, 76, 64), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(1, 1, -1, -1));
    QPainterPath arch;
    arch.moveTo(20, 92);
    arch.lineTo(20, 40);
    arch.quadTo(20, 14, 75, 14);
    arch.quadTo(130, 14, 130, 40);
    arch.lineTo(130, 92);
    arch.closeSubpath();
    QLinearGradient inside(0, 14, 0, 92);
    inside.setColorAt(0, QColor(16, 8, 6));
    inside.setColorAt(1, QColor(60, 22, 10));
    p.setPen(QPen(QColor(70, 60, 52), 3));
    p.setBrush(inside);
    p.drawPath(arch);
    // Keystone.
    p.setPen(QPen(QColor(90, 76, 64), 1));
    p.setBrush(QColor(196, 180, 160));
    p.drawPolygon(QPolygonF({QPointF(68, 4), QPointF(82, 4), QPointF(79, 18), QPointF(71, 18)}));
    // The clip to the arch keeps the glow, flames, logs and embers inside the opening. The restore
    // comes before the fire irons because they stand outside it, at x 140.
    p.save();
    p.setClipPath(arch);
    // The glow's height swings between 34 and 46, twice per unit of t.
    glow(p, QPointF(75, 84), 70, 40 + 6 * std::sin(t * 4 * M_PI), QColor(255, 120, 30), 160);
    p.setPen(Qt::NoPen);
    // Six flames sit at x 40 to 110, 14 pixels apart. Odd flames are 6 pixels taller, and a phase
    // step of 1.9 per flame keeps them from rising together. For example, i 1 at t 0 gives a
    // height of about 30 + 11.4 + 6 = 47.4, so the tip is at y 32.6.
    for (int i = 0; i < 6; ++i) {
        const double x = 40 + i * 14;
        const double hgt = 30 + 12 * std::sin(t * 2 * M_PI + i * 1.9) + (i % 2) * 6;
        QLinearGradient g(x, 86, x, 86 - hgt - 6);
        g.setColorAt(0, QColor(255, 250, 180));
        g.setColorAt(0.35, QColor(255, 180, 40));
        g.setColorAt(0.8, QColor(230, 70, 10));
        g.setColorAt(1, QColor(200, 30, 0, 0));
        p.setBrush(g);
        const double lean = 5 * std::sin(t * 2 * M_PI * 2 + i);
        QPainterPath flame;
        flame.moveTo(x - 10, 86);
        flame.cubicTo(x - 12, 70, x + lean - 4, 86 - hgt * 0.7, x + lean, 86 - hgt - 6);
        flame.cubicTo(x + lean + 3, 86 - hgt * 0.6, x + 12, 72, x + 10, 86);
        p.drawPath(flame);
    }
    // Logs and embers.
    for (const auto& [a, b] : {std::pair{QPointF(36, 86), QPointF(106, 80)},
                               std::pair{QPointF(46, 80), QPointF(116, 88)}}) {
        p.setPen(QPen(QColor(70, 40, 20), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(QPen(QColor(110, 66, 34), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a + QPointF(0, -2), b + QPointF(0, -2));
    }
    // Each ember has a fixed x and a start phase from the seed. Its phase is the fractional part
    // of that start plus t: it rises 60 pixels and fades as the phase grows. Phase 0 gives y 80
    // and alpha 220; phase 0.5 gives y 50 and alpha 110.
    Rng rng(9);
    for (int i = 0; i < 9; ++i) {
        const double x = rng.range(40, 112);
        const double phase = std::fmod(rng.uniform() + t, 1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 80, int(220 * (1 - phase))));
        p.drawEllipse(QPointF(x + 4 * std::sin(phase * 6), 80 - phase * 60), 1.2, 1.2);
    }
    p.restore();
    // Fire irons on the right.
    p.setPen(QPen(QColor(40, 36, 34), 2));
    p.drawLine(QPointF(140, 40), QPointF(140, 90));
    p.drawLine(QPointF(136, 90), QPointF(144, 90));
    Decor::ball(p, QPointF(140, 38), 3, QColor(200, 160, 60));
}

// A chess player: a round head with hair, a jumper of the figure's colour with a pawn on the
// chest, arms from the shoulders that hang at rest and go up in a cheer as the level rises.
void player(QPainter& p, double level, const QColor& colour, int w, int h) {
    // The lift is 12 × sin(level × π/2): 0 at rest, about 8.5 at level 0.5, and 12 at level 1. The
    // shadow is drawn before the translate, so it stays on the floor and shrinks from 30 to 24
    // wide.
    const double jump = 12 * std::sin(level * M_PI / 2);
    const double cx = w / 2.0;
    const double feet = h - 8;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QPointF(cx, feet + 2), 30 - level * 6, 5);
    // This translation is never undone here, so every later part of the figure is drawn raised.
    p.translate(0, -jump);
    const QColor trousers(50, 56, 80);
    const QColor dark = Texture::shade(colour, 0.55);
    // Legs and shoes.
    for (int s : {-1, 1}) {
        // The legs spread by up to 5 pixels, and the shoes are offset a further 3 pixels outward.
        const double spread = level * 5;
        p.setPen(QPen(Texture::shade(trousers, 0.6), 1.2));
        p.setBrush(trousers);
        p.drawRoundedRect(QRectF(cx + s * (9 + spread) - 8, feet - 58, 16, 54), 5, 5);
        p.setBrush(QColor(40, 26, 16));
        p.drawRoundedRect(QRectF(cx + s * (9 + spread) - 9 + s * 3, feet - 8, 20, 9), 4, 4);
    }
    // Arms behind the body's outline at the shoulders: upper arm and forearm.
    const double shoulderY = feet - 118;
    auto arm = [&](int s) {
        const QPointF shoulder(cx + s * 21, shoulderY + 6);
        // The arms rise forwards and up, as a cheering player's do: half way they point at
        // the viewer (short, hands before the chest), raised they stand up in a V. The
        // forearm bends in a little at rest. This keeps the hands inside the picture.
        const double theta = level * M_PI;
        // The vertical parts follow cos(level × π): down at rest, zero at 0.5, and up at 1. For
        // the right arm with a width of 110, rest gives shoulder (76, 80), elbow (80.8, 110) and
        // hand (77.4, 138), because the forearm's −0.12 bends it inward. Level 1 gives the elbow
        // at (91.6, 50) and the hand at (98.6, 22). After the 12-pixel lift, the hand's 7-pixel
        // disc tops out at y 3.
        const QPointF upperArm(s * (0.16 + 0.36 * level) * 30, std::cos(theta) * 30);
        const QPointF foreArm(s * (-0.12 + 0.37 * level) * 28, std::cos(theta) * 28);
        const QPointF elbow = shoulder + upperArm;
        const QPointF hand = elbow + foreArm;
        // A 15-pixel darker stroke is drawn under a 12-pixel stroke in the jumper colour, which
        // leaves a sleeve outline.
        p.setPen(
            QPen(Texture::shade(colour, 0.45), 15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({shoulder, elbow, hand}));
        p.setPen(QPen(colour, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({shoulder, elbow, hand}));
        p.setPen(QPen(Texture::shade(skin, 0.7), 1));
        p.setBrush(skin);
        p.drawEllipse(hand, 7, 7);
    };
    // Torso: a rounded jumper.
    QPainterPath torso;
    torso.moveTo(cx - 22, shoulderY + 4);
    torso.quadTo(cx - 26, shoulderY, cx - 16, shoulderY - 4);
    torso.lineTo(cx + 16, shoulderY - 4);
    torso.quadTo(cx + 26, shoulderY, cx + 22, shoulderY + 4);
    torso.lineTo(cx + 24, feet - 52);
    torso.quadTo(cx, feet - 46, cx - 24, feet - 52);
    torso.closeSubpath();
    QLinearGradient tg(cx - 26, 0, cx + 26, 0);
    tg.setColorAt(0, Texture::shade(colour, 1.25));
    tg.setColorAt(0.6, colour);
    tg.setColorAt(1, dark);
    // Arms first when they hang (the body hides the shoulder joint), after when they cheer.
    if (level < 0.1) {
        arm(-1);
        arm(1);
    }
    p.setPen(QPen(Texture::shade(colour, 0.4), 1.5));
    p.setBrush(tg);
    p.drawPath(torso);
    // A pawn on the chest, in the contrasting colour.
    const bool lightShirt = colour.lightness() > 160;
    QTransform pt;
    pt.translate(cx, feet - 60);
    pt.scale(0.3, 0.3);
    p.setPen(QPen(lightShirt ? QColor(30, 30, 30) : QColor(255, 255, 255, 200), 2));
    p.setBrush(lightShirt ? QColor(40, 40, 50) : QColor(250, 248, 240));
    p.drawPath(pt.map(PieceShapes::make(PieceFamily::Staunton, 1).body));
    // Collar and neck.
    p.setPen(Qt::NoPen);
    p.setBrush(Texture::shade(skin, 0.85));
    p.drawRect(QRectF(cx - 6, shoulderY - 14, 12, 12));
    p.setPen(QPen(Texture::shade(colour, 0.4), 1));
    p.setBrush(Texture::shade(colour, 0.8));
    // Chord angles are in sixteenths of a degree. Starting at 180 degrees and spanning 180 draws
    // the lower half, which forms a rounded collar under the neck.
    p.drawChord(QRectF(cx - 14, shoulderY - 10, 28, 14), 180 * 16, 180 * 16);
    if (level >= 0.1) {
        arm(-1);
        arm(1);
    }
    // Head.
    const QPointF head(cx, shoulderY - 34);
    p.setPen(QPen(Texture::shade(skin, 0.6), 1));
    QRadialGradient hg(head + QPointF(-6, -8), 30);
    hg.setColorAt(0, Texture::shade(skin, 1.1));
    hg.setColorAt(1, Texture::shade(skin, 0.82));
    p.setBrush(hg);
    p.drawEllipse(head, 22, 24);
    p.setBrush(skin);
    p.drawEllipse(head + QPointF(-22, 2), 4, 6);
    p.drawEllipse(head + QPointF(22, 2), 4, 6);
    // Hair.
    QPainterPath hair;
    hair.moveTo(head + QPointF(-22, -2));
    hair.cubicTo(head + QPointF(-26, -30), head + QPointF(20, -36), head + QPointF(23, -4));
    hair.cubicTo(head + QPointF(16, -16), head + QPointF(-4, -20), head + QPointF(-22, -2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 52, 26));
    p.drawPath(hair);
    // Eyes, cheeks and a smile that opens as the figure cheers.
    p.setBrush(Qt::white);
    p.drawEllipse(head + QPointF(-8, -1), 5, 5.5);
    p.drawEllipse(head + QPointF(8, -1), 5, 5.5);
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(head + QPointF(-7, 0), 2.4, 2.8);
    p.drawEllipse(head + QPointF(9, 0), 2.4, 2.8);
    p.setBrush(QColor(240, 120, 110, 90));
    p.drawEllipse(head + QPointF(-13, 8), 4, 3);
    p.drawEllipse(head + QPointF(13, 8), 4, 3);
    // Below level 0.3 the smile is a thin arc from 200 to 340 degrees. From 0.3 it is an open
    // mouth, a lower half-chord whose height 6 + 8 × level grows from 8.4 to 14.
    if (level < 0.3) {
        p.setPen(QPen(QColor(120, 40, 30), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(head.x() - 7, head.y() + 4, 14, 8), 200 * 16, 140 * 16);
    } else {
        p.setPen(QPen(QColor(120, 40, 30), 1.5));
        p.setBrush(QColor(150, 30, 30));
        p.drawChord(QRectF(head.x() - 8, head.y() + 2, 16, 6 + 8 * level), 180 * 16, 180 * 16);
    }
}

void computer(QPainter& p, double level, bool tournament) {
    // Monitor on a stand, the keyboard in front; the screen wakes up and shows a king (single
    // game) or a cup with stars (tournament).
    const QRectF bezel(4, 4, 56, 44);
    // The monitor's bezel spans x 4 to 60 and y 4 to 48 of the 64×90 frame, and the stand and foot
    // lie below it.
    QLinearGradient case_(bezel.topLeft(), bezel.bottomLeft());
    case_.setColorAt(0, QColor(226, 224, 216));
    case_.setColorAt(1, QColor(170, 168, 160));
    p.setPen(QPen(QColor(60, 60, 64), 1.5));
    p.setBrush(case_);
    p.drawRoundedRect(bezel, 5, 5);
    p.setBrush(QColor(150, 148, 140));
    p.drawRect(QRectF(27, 48, 10, 12));
    p.drawRoundedRect(QRectF(14, 60, 36, 5), 2, 2);
    // Keyboard, seen from above at a slant.
    QPolygonF keys({QPointF(6, 72), QPointF(58, 72), QPointF(63, 86), QPointF(1, 86)});
    p.setBrush(QColor(190, 188, 180));
    p.drawPolygon(keys);
    p.setPen(QPen(QColor(120, 118, 112), 1));
    for (int r = 0; r < 3; ++r) {
        const double y = 75 + r * 4;
        const double inset = 6 - r * 1.6;
        for (double x = 4 + inset; x < 58 - inset; x += 5)
            p.drawLine(QPointF(x, y), QPointF(x + 3, y));
    }
    // Both gradient ends are mixed by level between a dark unlit colour and a bright blue.
    const QRectF screen(9, 9, 46, 34);
    QLinearGradient sg(screen.topLeft(), screen.bottomRight());
    sg.setColorAt(0, Texture::mix(QColor(22, 26, 34), QColor(120, 190, 250), level));
    sg.setColorAt(1, Texture::mix(QColor(10, 12, 18), QColor(40, 110, 200), level));
    p.setPen(Qt::NoPen);
    p.setBrush(sg);
    p.drawRect(screen);
    // Above level 0.05, a 6×4 board of 7-pixel squares fills only the cells where r + c is odd, at
    // alpha 110 × level.
    if (level > 0.05) {
        p.setBrush(QColor(255, 255, 255, int(110 * level)));
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c)
                if ((r + c) % 2)
                    p.drawRect(QRectF(screen.x() + 2 + c * 7, screen.y() + 3 + r * 7, 7, 7));
        if (tournament) {
            const QPointF c(screen.center().x(), screen.bottom() - 3);
            // The cup grows from 0.25 to full size with level. The two stars appear only above 0.6
            // and grow with level.
            const double s = 0.25 + 0.75 * level;
            QPainterPath cup;
            cup.moveTo(c + QPointF(-10, -24) * s);
            cup.cubicTo(c + QPointF(-10, -12) * s, c + QPointF(-3, -10) * s,
                        c + QPointF(-2, -8) * s);
            cup.lineTo(c + QPointF(-6, 0) * s);
            cup.lineTo(c + QPointF(6, 0) * s);
            cup.lineTo(c + QPointF(2, -8) * s);
            cup.cubicTo(c + QPointF(3, -10) * s, c + QPointF(10, -12) * s,
                        c + QPointF(10, -24) * s);
            cup.closeSubpath();
            p.setPen(QPen(QColor(120, 80, 10), 1));
            p.setBrush(QColor(250, 210, 70));
            p.drawPath(cup);
            if (level > 0.6) {
                Decor::star(p, screen.topLeft() + QPointF(9, 8), 4 * level, 1.6 * level, 5,
                            QColor(255, 240, 120));
                Decor::star(p, screen.topRight() + QPointF(-9, 8), 4 * level, 1.6 * level, 5,
                            QColor(255, 240, 120));
            }
        } else {
            QTransform t;
            t.translate(screen.center().x(), screen.bottom() - 2);
            // The king's scale runs from 0.04 to 0.31. Because the branch needs a level above
            // 0.05, it is never drawn at its smallest.
            t.scale(0.27 * level + 0.04, 0.27 * level + 0.04);
            p.setBrush(QColor(250, 250, 240));
            p.setPen(QPen(Qt::black, 1));
            p.drawPath(t.map(PieceShapes::make(PieceFamily::Staunton, 6).body));
        }
    }
    // Screen glare and the power light.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawPolygon(
        QPolygonF({screen.topLeft(), screen.topLeft() + QPointF(18, 0),
                   screen.topLeft() + QPointF(4, 20), screen.topLeft() + QPointF(0, 20)}));
    // The power light switches to bright green above level 0.5.
    p.setBrush(level > 0.5 ? QColor(60, 230, 80) : QColor(40, 80, 40));
    p.drawEllipse(QPointF(54, 45.5), 1.6, 1.6);
}

// The cup safe: a small steel safe on its stand; hovered, the door swings open and the cup
// inside shines.
void cupSafe(QPainter& p, double open) {
    // The body spans x 6 to 58 and y 10 to 78 of the 64×80 frame, and its two feet stick out below
    // it at y 74 to 79.
    const QRectF body(6, 10, 52, 68);
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, QColor(110, 120, 132));
    g.setColorAt(1, QColor(44, 48, 58));
    p.setPen(QPen(QColor(20, 22, 26), 2));
    p.setBrush(g);
    p.drawRoundedRect(body, 4, 4);
    p.setBrush(QColor(40, 42, 48));
    p.drawRect(QRectF(10, 74, 8, 5));
    p.drawRect(QRectF(46, 74, 8, 5));
    const QRectF inside = body.adjusted(6, 6, -6, -8);
    // The inner light is mixed from dark to warm gold by open, so a closed safe shows a dark
    // interior.
    QRadialGradient shine(inside.center(), inside.width());
    shine.setColorAt(0, Texture::mix(QColor(40, 30, 22), QColor(255, 230, 150), open));
    shine.setColorAt(1, QColor(30, 22, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRect(inside);
    // The cup stands 3 pixels above the floor of the interior. Its handles are two half-arcs on
    // either side, and a star appears above open 0.6.
    const QPointF c(inside.center().x(), inside.bottom() - 3);
    QPainterPath cup;
    cup.moveTo(c + QPointF(-11, -34));
    cup.cubicTo(c + QPointF(-11, -18), c + QPointF(-4, -14), c + QPointF(-2, -12));
    cup.lineTo(c + QPointF(-2, -6));
    cup.lineTo(c + QPointF(-8, 0));
    cup.lineTo(c + QPointF(8, 0));
    cup.lineTo(c + QPointF(2, -6));
    cup.lineTo(c + QPointF(2, -12));
    cup.cubicTo(c + QPointF(4, -14), c + QPointF(11, -18), c + QPointF(11, -34));
    cup.closeSubpath();
    QLinearGradient gold(c + QPointF(-11, 0), c + QPointF(11, 0));
    gold.setColorAt(0, QColor(255, 236, 130));
    gold.setColorAt(1, QColor(180, 120, 20));
    p.setPen(QPen(QColor(120, 80, 10), 1));
    p.setBrush(gold);
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 150, 30), 2));
    p.drawArc(QRectF(c.x() - 17, c.y() - 32, 9, 12), 90 * 16, 180 * 16);
    p.drawArc(QRectF(c.x() + 8, c.y() - 32, 9, 12), 270 * 16, 180 * 16);
    if (open > 0.6)
        Decor::star(p, c + QPointF(7, -30), 4 * open, 1.5 * open, 4, QColor(255, 255, 220));
    // The door turns about its left hinge towards the viewer: it narrows and its free edge
    // grows as it comes nearer.
    const double dw = (inside.width() + 4) * std::cos(open * 1.35);
    const double grow = 6 * std::sin(open * 1.35);
    const double x0 = inside.left() - 2, top = inside.top() - 2, bottom = inside.bottom() + 2;
    QPolygonF door({QPointF(x0, top), QPointF(x0 + dw, top - grow), QPointF(x0 + dw, bottom + grow),
                    QPointF(x0, bottom)});
    // The gradient's far end is kept at least 1 pixel from its start, so the two ends never
    // coincide.
    QLinearGradient dg(x0, 0, x0 + std::max(dw, 1.0), 0);
    dg.setColorAt(0, QColor(150, 158, 170));
    dg.setColorAt(1, QColor(84, 90, 102));
    p.setPen(QPen(QColor(20, 22, 26), 1.5));
    p.setBrush(dg);
    p.drawPolygon(door);
    // The dial and handle are drawn only while the door is over 18 pixels wide. That means
    // cos(1.35 × open) > 0.41, which holds below open ≈ 0.85. The dial's pointer turns 5 radians
    // per unit of open.
    if (dw > 18) {
        const QPointF dial(x0 + dw * 0.5, (top + bottom) / 2);
        Decor::ball(p, dial, 7, QColor(200, 190, 150));
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.drawLine(dial,
                   dial + QPointF(std::cos(-1.2 + open * 5) * 6, std::sin(-1.2 + open * 5) * 6));
        p.setPen(QPen(QColor(220, 220, 220), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x0 + dw - 6, dial.y() - 8), QPointF(x0 + dw - 6, dial.y() + 8));
    }
}

// The way out: a panelled door in the near wall; hovered, it opens onto a lit hall.
void exitDoor(QPainter& p, double open) {
    // The frame spans x 4 to 96 and y 2 to 150. The hall is drawn across the whole opening first,
    // so it shows wherever the leaf no longer covers it.
    const QRectF frame(4, 2, 92, 148);
    p.setPen(QPen(QColor(60, 34, 16), 1.5));
    p.setBrush(QColor(226, 214, 190));
    p.drawRect(frame);
    const QRectF hole(13, 11, 74, 139);
    QLinearGradient hall(hole.topLeft(), hole.bottomLeft());
    hall.setColorAt(0, QColor(255, 246, 200));
    hall.setColorAt(1, QColor(240, 200, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(hall);
    p.drawRect(hole);
    // A glimpse of the hall: floor and a runner.
    p.setBrush(QColor(200, 150, 90));
    p.drawPolygon(
        QPolygonF({QPointF(13, 150), QPointF(87, 150), QPointF(62, 112), QPointF(38, 112)}));
    p.setBrush(QColor(170, 40, 40));
    p.drawPolygon(
        QPolygonF({QPointF(36, 150), QPointF(64, 150), QPointF(54, 112), QPointF(46, 112)}));
    // The leaf turns inward about its left hinge.
    const double angle = open * 1.25;
    const double dw = hole.width() * std::cos(angle);
    const double shrink = 7 * std::sin(angle);
    QPolygonF leaf({hole.topLeft(), QPointF(hole.left() + dw, hole.top() + shrink),
                    QPointF(hole.left() + dw, hole.bottom() - shrink * 0.4), hole.bottomLeft()});
    QLinearGradient g(hole.left(), 0, hole.left() + dw, 0);
    g.setColorAt(0, QColor(140, 82, 44));
    // The hinge side keeps its colour, while the free edge darkens as the door opens.
    g.setColorAt(1, Texture::mix(QColor(112, 62, 30), QColor(70, 36, 16), open));
    p.setPen(QPen(QColor(50, 26, 10), 1.5));
    p.setBrush(g);
    p.drawPolygon(leaf);
    // Panels, drawn on the leaf's slant.
    auto onLeaf = [&](double u, double v) {
        const double x = hole.left() + dw * u;
        const double top = hole.top() + shrink * u, bottom = hole.bottom() - shrink * 0.4 * u;
        return QPointF(x, top + (bottom - top) * v);
    };
    p.setPen(QPen(QColor(70, 38, 18), 1.2));
    p.setBrush(QColor(255, 255, 255, 18));
    for (const auto& [v0, v1] : {std::pair{0.07, 0.42}, std::pair{0.52, 0.93}})
        for (const auto& [u0, u1] : {std::pair{0.12, 0.45}, std::pair{0.55, 0.88}})
            p.drawPolygon(
                QPolygonF({onLeaf(u0, v0), onLeaf(u1, v0), onLeaf(u1, v1), onLeaf(u0, v1)}));
    // The knob's radius shrinks from 4.5 closed to 3.1 fully open.
    Decor::ball(p, onLeaf(0.86, 0.5), 3.5 * (1 - 0.4 * open) + 1, QColor(230, 190, 80));
    // A green sign over the door.
    p.setPen(QPen(QColor(20, 80, 30), 1));
    p.setBrush(Texture::mix(QColor(40, 140, 60), QColor(90, 240, 110), open));
    p.drawRoundedRect(QRectF(36, 3, 28, 7), 2, 2);
    // Light spills onto the floor of the doorway only above open 0.05, reaching alpha 90 when
    // fully open.
    if (open > 0.05) {
        QLinearGradient spill(0, 150, 0, 120);
        spill.setColorAt(0, QColor(255, 240, 180, int(90 * open)));
        spill.setColorAt(1, QColor(255, 240, 180, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(spill);
        p.drawRect(QRectF(13, 120, 74, 30));
    }
}

void gear(QPainter& p, double level) {
    // A brass gear standing on its mat; hovered, it turns and rises.
    const QPointF c(50, 50 - level * 6);
    const double turn = level * M_PI / 5;
    QPainterPath teeth;
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * M_PI / 12 + turn;
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotateRadians(a);
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(24, -6, 13, 12), 2, 2);
        teeth.addPath(t.map(tooth));
    }
    QPainterPath disc;
    disc.addEllipse(c, 28, 28);
    QPainterPath hole;
    hole.addEllipse(c, 9, 9);
    QPainterPath spokes;
    for (int i = 0; i < 5; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotateRadians(i * 2 * M_PI / 5 + turn);
        QPainterPath w;
        w.addEllipse(QRectF(11, -6, 12, 12));
        spokes.addPath(t.map(w));
    }
    // Each tooth is a rectangle from radius 24 to 37, so it sticks 9 pixels out of the 28-pixel
    // disc. The hub hole and five round windows are cut out after the union.
    const QPainterPath shape = disc.united(teeth).subtracted(hole).subtracted(spokes);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(50, 86), 30 - level * 6, 4);
    QRadialGradient g(c - QPointF(12, 12), 50);
    g.setColorAt(0, QColor(255, 236, 160));
    g.setColorAt(0.6, QColor(200, 150, 50));
    g.setColorAt(1, QColor(130, 86, 20));
    p.setPen(QPen(QColor(90, 60, 14), 1.5));
    p.setBrush(g);
    p.drawPath(shape);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 240, 190, 140), 1.2));
    p.drawEllipse(c, 20, 20);
}

void chest(QPainter& p, double t) {
    // A treasure chest of wood with brass bands; the lid lifts and light and sparks come out.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QRectF(8, 80, 96, 10));
    // The body spans x 10 to 100 and y 44 to 86 of the 110×90 frame. Two vertical bands and one
    // horizontal band cross it.
    const QRectF body(10, 44, 90, 42);
    p.drawImage(body,
                Texture::render({Finish::Wood, QColor(150, 80, 40), QColor(96, 46, 20), 1.6, 1021},
                                body.size().toSize()));
    p.setPen(QPen(QColor(60, 24, 8), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(216, 170, 60));
    for (double x : {16.0, 86.0}) p.drawRect(QRectF(x, 44, 8, 42));
    p.drawRect(QRectF(10, 56, 90, 4));
    p.setPen(QPen(QColor(120, 80, 20), 1));
    p.setBrush(QColor(236, 196, 80));
    p.drawRoundedRect(QRectF(48, 50, 14, 16), 2, 2);
    p.setBrush(QColor(40, 20, 8));
    p.drawEllipse(QPointF(55, 57), 2, 2);
    // The lid turns back on its hinge: closed it shows its domed front; opening, the front
    // edge rises, the chest's mouth (gold inside) appears and then the lid's inner face.
    const double open = std::clamp(t, 0.0, 1.0);
    const double mouth = 12 * open;  // depth of the opening seen from above
    // The mouth, coins and glow are drawn only above open 0.02, before the lid, so the lid can
    // hide part of them. The generator is rebuilt with the same seed each call, so the 26 coins
    // start from the same seed in every frame.
    if (open > 0.02) {
        QPolygonF inside(
            {QPointF(10, 44), QPointF(100, 44), QPointF(96, 44 - mouth), QPointF(14, 44 - mouth)});
        p.setPen(QPen(QColor(60, 24, 8), 1.5));
        p.setBrush(QColor(50, 24, 10));
        p.drawPolygon(inside);
        // Coins heaped inside, catching the light.
        Rng rng(31);
        p.setPen(QPen(QColor(150, 100, 20), 0.6));
        for (int i = 0; i < 26; ++i) {
            const double x = rng.range(18, 92), y = 44 - rng.uniform() * mouth * 0.8;
            p.setBrush(Texture::mix(QColor(200, 150, 40), QColor(255, 236, 140), rng.uniform()));
            p.drawEllipse(QPointF(x, y), 3.2, 1.6 + open);
        }
        glow(p, QPointF(55, 38), 70 * open, 40 * open, QColor(255, 236, 150), int(200 * open));
    }
    // The lid is hinged at the back edge of the mouth, which rises as the mouth deepens.
    const double hinge = 44 - mouth;
    QPainterPath lid;
    QColor face;
    // Below 0.5, the front's height 14 × (1 − 1.4 × open) and its dome shrink: at open 0.25 they
    // are 9.1 and 7.2. From 0.5, the inner face's height 80 × (open − 0.5) grows to 40 at open 1.
    // At the switch the front is 4.2 high and the inner face 0, so the lid is nearly flat on both
    // sides.
    if (open < 0.5) {
        // The domed front, foreshortening as it turns back over the mouth.
        const double height = 14 * (1 - open * 1.4), dome = 12 * (1 - open * 1.6);
        lid.moveTo(10, hinge);
        lid.lineTo(100, hinge);
        lid.lineTo(100, hinge - height);
        lid.quadTo(55, hinge - height - 2 * dome, 10, hinge - height);
        face = QColor(150, 80, 40);
    } else {
        // The inner face stands up behind the mouth.
        const double height = 40 * (open - 0.5) * 2;
        lid.moveTo(12, hinge);
        lid.lineTo(98, hinge);
        lid.lineTo(96, hinge - height);
        lid.quadTo(55, hinge - height - 8 * open, 14, hinge - height);
        face = QColor(96, 46, 20);
    }
    lid.closeSubpath();
    // The shading gradient and the two brass straps are taken from the lid's bounding box, so they
    // follow whichever shape was built.
    const QRectF lb = lid.boundingRect();
    QLinearGradient lg(0, lb.top(), 0, lb.bottom());
    lg.setColorAt(0, Texture::shade(face, 1.2));
    lg.setColorAt(1, Texture::shade(face, 0.75));
    p.setPen(QPen(QColor(60, 24, 8), 2));
    p.setBrush(lg);
    p.drawPath(lid);
    p.setPen(QPen(QColor(216, 170, 60), 5));
    p.drawLine(QPointF(20, lb.bottom() - 1), QPointF(20, lb.top() + 3));
    p.drawLine(QPointF(90, lb.bottom() - 1), QPointF(90, lb.top() + 3));
    // Above open 0.6, three stars rise and grow with open.
    if (open > 0.6) {
        Decor::star(p, QPointF(34, 30 - 16 * open), 6 * open, 2.5 * open, 4, QColor(255, 250, 200));
        Decor::star(p, QPointF(76, 26 - 14 * open), 5 * open, 2 * open, 4, QColor(255, 250, 200));
        Decor::star(p, QPointF(56, 20 - 16 * open), 4 * open, 1.6 * open, 4, QColor(255, 250, 200));
    }
}

void rose(QPainter& p, double t) {
    // A rose in a glass vase; hovered, the bud opens into a full bloom.
    p.setPen(QPen(QColor(40, 110, 40), 3));
    p.drawLine(QPointF(35, 100), QPointF(35, 42));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 140, 50));
    QPainterPath leaf;
    leaf.moveTo(35, 70);
    leaf.quadTo(22, 58, 14, 66);
    leaf.quadTo(24, 74, 35, 70);
    p.drawPath(leaf);
    // This transform maps (x, y) to (70 − x, y + 12). It mirrors the leaf across the stem at x 35
    // and drops it 12 pixels, so a leaf tip at (14, 66) lands at (56, 78).
    p.drawPath(QTransform(-1, 0, 0, 1, 70, 12).map(leaf));
    // The petal radius grows from 7 in bud to 20 in full bloom. The outer ring uses 0.9 of it and
    // the inner ring 0.55.
    const double r = 7 + 13 * t;
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < 5; ++i) {
            // The inner ring is turned 0.6 radians from the outer one, and the whole bloom turns
            // 0.5 radians as t reaches 1.
            const double a = i * 2 * M_PI / 5 + ring * 0.6 + t * 0.5;
            const double rr = r * (ring ? 0.55 : 0.9);
            // The mix weight is 0.4 + 0.12 × i, less 0.3 for the inner ring. The outer petals run
            // from 0.4 to 0.88 and the inner ones from 0.1 to 0.58, so the centre is darker.
            p.setBrush(
                Texture::mix(QColor(150, 0, 30), QColor(236, 50, 80), 0.4 + 0.12 * i - ring * 0.3));
            p.drawEllipse(QPointF(35 + std::cos(a) * rr * 0.55, 36 + std::sin(a) * rr * 0.4),
                          rr * 0.62, rr * 0.55);
        }
    Decor::ball(p, QPointF(35, 35), 5 + 3 * t, QColor(190, 16, 46));
    // Vase.
    QPainterPath vase;
    vase.moveTo(26, 84);
    vase.lineTo(44, 84);
    vase.quadTo(50, 96, 44, 108);
    vase.lineTo(26, 108);
    vase.quadTo(20, 96, 26, 84);
    p.setPen(QPen(QColor(150, 190, 200, 200), 1.2));
    p.setBrush(QColor(180, 220, 230, 130));
    p.drawPath(vase);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
    p.drawLine(QPointF(28, 90), QPointF(27, 102));
}

}  // namespace

QImage MenuRoom::background() {
    // The RGB32 image has no alpha. The floor and the full-width wall fill every pixel before
    // anything else is drawn.
    QImage room(900, 600, QImage::Format_RGB32);
    QPainter p(&room);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The order sets overlap. The pier comes after the wall and bookcase to cover the left of the
    // back wall. The rugs come after the pier, so the big rug's left end lies over the pier's
    // foot. The lamp comes after the chimney breast, and the warm light comes last to tint
    // everything.
    floor(p);
    wall(p);
    chimneyBreast(p);
    bookcase(p);
    pier(p);
    rugs(p);
    desk(p);
    plantStand(p);
    lamp(p);
    warmLight(p);
    // The painter is ended so the image is no longer being painted on when it is returned.
    p.end();
    return room;
}

std::vector<Animation> MenuRoom::animations() {
    // The window, fireplace and lamp are added first, then one animation per matching entry of
    // places() in that list's order, then the five player figures. Entries such as GWindow,
    // GKamin, GPopR and GPopB match no branch of the loop, because this method builds them
    // elsewhere.
    std::vector<Animation> a;
    a.push_back(AnimKit::animate("GWindow", 200, 250, AnimKit::loopLevels(10), 12,
                                 [](QPainter& p, double t, int) { windowPicture(p, t); }));
    a.push_back(AnimKit::animate("GKamin", 150, 92, AnimKit::loopLevels(8), 9,
                                 [](QPainter& p, double t, int) { fireplace(p, t); }));
    // Loaded by the menu but never shown: a small lamp in the room's style.
    a.push_back(AnimKit::animate(
        "GLamp", 60, 120, AnimKit::loopLevels(6), 15, [](QPainter& p, double t, int) {
            // The glow's alpha swings between 60 and 160 around 110, once per unit of t.
            glow(p, QPointF(30, 30), 30, 30, QColor(255, 230, 150),
                 int(110 + 50 * std::sin(t * 2 * M_PI)));
            p.setPen(QPen(QColor(60, 40, 20), 3));
            p.drawLine(30, 38, 30, 112);
            p.drawLine(18, 114, 42, 114);
            p.setPen(QPen(QColor(170, 130, 70), 1));
            p.setBrush(QColor(250, 230, 170));
            p.drawPolygon(
                QPolygonF({QPointF(14, 40), QPointF(46, 40), QPointF(38, 14), QPointF(22, 14)}));
        }));
    for (const RoomPlace& place : places()) {
        const QString& n = place.resource;
        if (n == "GRose")
            a.push_back(AnimKit::animate(n, 70, 110, AnimKit::hoverLevels(20, 10, 0, 0), 8,
                                         [](QPainter& p, double t, int) { rose(p, t); }));
        else if (n == "GExit")
            a.push_back(AnimKit::animate(n, 100, 150, AnimKit::hoverLevels(8, 3, 7, 7), 7,
                                         [](QPainter& p, double t, int) { exitDoor(p, t); }));
        else if (n == "GOptions")
            a.push_back(AnimKit::animate(n, 90, 90, AnimKit::hoverLevels(6, 2, 5, 5), 7,
                                         [](QPainter& p, double t, int) { gear(p, t); }));
        else if (n == "GPCL" || n == "GPCR") {
            // The flag is captured by value, so each lambda keeps its own choice between the cup
            // and the king.
            const bool tour = n == "GPCR";
            a.push_back(
                AnimKit::animate(n, 64, 90, AnimKit::hoverLevels(12, 11, 5, 5), 6,
                                 [tour](QPainter& p, double t, int) { computer(p, t, tour); }));
        } else if (n == "GSafeMSm")
            a.push_back(AnimKit::animate(n, 64, 80, AnimKit::hoverLevels(16, 10, 14, 0), 6,
                                         [](QPainter& p, double t, int) { cupSafe(p, t); }));
        else if (n == "GLarezR")
            a.push_back(AnimKit::animate(
                n, 110, 90,
                [] {
                    // The levels are sin(π × i / 12) for i from 0 to 11. They rise from 0 to 1 at
                    // i 6 (about 0.71 at i 3) and fall back to about 0.26 at i 11.
                    std::vector<double> l(12);
                    for (int i = 0; i < 12; ++i) l[i] = std::sin(M_PI * i / 12);
                    return l;
                }(),
                8, [](QPainter& p, double t, int) { chest(p, t); }));
    }
    // The player figures in every colour the options offer; the menu uses red and blue.
    for (const auto& [name, colour] :
         std::vector<std::pair<QString, QColor>>{{"GPopR", QColor(206, 44, 44)},
                                                 {"GPopB", QColor(44, 90, 206)},
                                                 {"GPopF", QColor(140, 64, 190)},
                                                 {"GPopW", QColor(236, 236, 228)},
                                                 {"GPopY", QColor(240, 196, 40)}}) {
        // The colour is copied into a named local because a structured binding cannot be captured
        // by a lambda before C++20.
        const QColor c = colour;
        a.push_back(
            AnimKit::animate(name, 110, 200, AnimKit::hoverLevels(10, 4, 8, 0), 7,
                             [c](QPainter& p, double t, int) { player(p, t, c, 110, 200); }));
    }
    return a;
}

const std::vector<RoomPlace>& MenuRoom::places() {
    // Positions and frames of the menu's animations; the room is drawn to suit them.
    static const std::vector<RoomPlace> list = {
        {"GWindow", 4, 5, 0, 0},       {"GRose", 125, 260, 0, 10},  {"GKamin", 420, 273, 0, 0},
        {"GExit", 5, 365, 7, 3},       {"GOptions", 75, 467, 5, 2}, {"GPopR", 237, 273, 0, 4},
        {"GPopB", 590, 269, 0, 4},     {"GPCL", 355, 368, 5, 11},   {"GPCR", 485, 368, 5, 11},
        {"GSafeMSm", 420, 365, 0, 10}, {"GLarezR", 700, 465, 0, 6},
    };
    return list;
}

const std::vector<IconPlace>& MenuRoom::icons() {
    // The icons are in three columns at x 731, 784 and 837, 53 pixels apart, and in rows 53 pixels
    // apart that match the bookcase's shelves.
    static const std::vector<IconPlace> list = {
        {"Earth48", 837, 5},  {"GChat048", 837, 58}, {"Android", 837, 111},   {"Stat48", 837, 164},
        {"Tour48", 837, 217}, {"Help48", 837, 270},  {"Account48", 784, 270}, {"GPlay", 731, 270},
    };
    return list;
}
