/*
 * Draws the program's generated interface art. Animations are named frame sequences built by
 * AnimKit::animate from painter callbacks, while icons, pictures and flags are named images.
 * Helpers (safe, door, arrow, flagPicture, wavingFlag) draw shared scenes into a given painter or
 * build frames. The exported functions gather results in vectors in call order. icons, pictures,
 * flags and programIcon end each painter before storing its image. drawLogo paints on a 64-unit
 * grid, which programIcon scales to the requested size.
 */
#include "uiart.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "animkit.h"
#include "decor.h"
#include "menuroom.h"
#include "noise.h"
#include "pieceshapes.h"
#include "texture.h"

namespace {

// A painter on an image with antialiasing on from the start, so the drawing code need not set it
// each time.
struct Pen : QPainter {
    explicit Pen(QImage* img) : QPainter(img) { setRenderHint(QPainter::Antialiasing); }
};

// open runs from closed at 0 to nearly open at 1; cup chooses between a trophy and an empty
// interior.
void safe(QPainter& p, double open, bool cup, int w, int h) {
    const QRectF body(4, 6, w - 8, h - 12);
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, QColor(120, 126, 136));
    g.setColorAt(1, QColor(50, 54, 62));
    p.setPen(QPen(QColor(20, 22, 26), 2));
    p.setBrush(g);
    p.drawRoundedRect(body, 5, 5);
    // Inset by 10% of the size on each side: at 130 x 130 the body is (4, 6, 122, 118) and inside
    // becomes (17, 19, 96, 92).
    const QRectF inside = body.adjusted(w * 0.1, h * 0.1, -w * 0.1, -h * 0.1);
    p.setBrush(QColor(30, 24, 20));
    p.drawRect(inside);
    if (cup) {
        const QPointF c(inside.center().x(), inside.bottom() - 4);
        // The cup is drawn on a 60-unit-high grid scaled to the opening, a factor of 92 / 60 ≈
        // 1.53 at 130 x 130.
        const double s = inside.height() / 60.0;
        QPainterPath cupPath;
        // The outline is symmetric about c: the bowl's sides curve in to a stem at ±3 units, which
        // widens to a ±10 foot on the base line.
        cupPath.moveTo(c + QPointF(-14 * s, -44 * s));
        cupPath.cubicTo(c + QPointF(-14 * s, -20 * s), c + QPointF(-6 * s, -16 * s),
                        c + QPointF(-3 * s, -14 * s));
        cupPath.lineTo(c + QPointF(-3 * s, -6 * s));
        cupPath.lineTo(c + QPointF(-10 * s, 0));
        cupPath.lineTo(c + QPointF(10 * s, 0));
        cupPath.lineTo(c + QPointF(3 * s, -6 * s));
        cupPath.lineTo(c + QPointF(3 * s, -14 * s));
        cupPath.cubicTo(c + QPointF(6 * s, -16 * s), c + QPointF(14 * s, -20 * s),
                        c + QPointF(14 * s, -44 * s));
        cupPath.closeSubpath();
        QLinearGradient gold(c + QPointF(-14 * s, 0), c + QPointF(14 * s, 0));
        gold.setColorAt(0, QColor(255, 230, 120));
        gold.setColorAt(1, QColor(180, 120, 20));
        p.setPen(QPen(QColor(120, 80, 10), 1));
        p.setBrush(gold);
        p.drawPath(cupPath);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 150, 30), 2.5 * s));
        // drawArc angles are in sixteenths of a degree. The left handle is the left half of an
        // ellipse (90° to 270°) and the right handle the right half.
        p.drawArc(QRectF(c.x() - 22 * s, c.y() - 42 * s, 12 * s, 16 * s), 90 * 16, 180 * 16);
        p.drawArc(QRectF(c.x() + 10 * s, c.y() - 42 * s, 12 * s, 16 * s), 270 * 16, 180 * 16);
    } else {
        // Without a cup, five faint lines fan out from the top right corner across the empty
        // interior.
        p.setPen(QPen(QColor(200, 200, 200, 120), 0.8));
        for (int i = 0; i < 5; ++i)
            p.drawLine(inside.topRight(), inside.topRight() + QPointF(-inside.width() * 0.5,
                                                                      inside.height() * 0.1 * i));
    }
    // The door swings open towards the viewer, turning about its left hinge.
    const double dw = inside.width() * (1 - open * 0.85) + 4;
    // dw shrinks from the inside width + 4 when closed to 15% of it + 4 when open: 100 down to
    // 18.4 for a 96-wide opening. The contents are painted first so the door covers them.
    const QRectF door(inside.left() - 2, inside.top() - 2, dw, inside.height() + 4);
    QLinearGradient dg(door.topLeft(), door.topRight());
    dg.setColorAt(0, QColor(150, 156, 166));
    dg.setColorAt(1, QColor(80, 86, 96));
    p.setPen(QPen(QColor(20, 22, 26), 1.5));
    p.setBrush(dg);
    p.drawRect(door);
    // The knob and dial show only while the door covers more than 40% of the opening; at 96 wide
    // that holds until open ≈ 0.75.
    if (dw > inside.width() * 0.4) {
        Decor::ball(p, door.center(), std::min(door.width(), door.height()) * 0.18,
                    QColor(200, 190, 150));
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        // The dial needle turns with open, six radians over the full swing.
        p.drawLine(door.center(),
                   door.center() + QPointF(std::cos(open * 6) * 6, std::sin(open * 6) * 6));
    }
}

QImage flagPicture(int language, int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Each band is one pixel longer than a third, so fractional edges overlap instead of leaving a
    // seam.
    auto bands = [&](QColor a, QColor b, QColor c, bool vertical) {
        const QColor cs[] = {a, b, c};
        for (int i = 0; i < 3; ++i)
            if (vertical)
                p.fillRect(QRectF(w * i / 3.0, 0, w / 3.0 + 1, h), cs[i]);
            else
                p.fillRect(QRectF(0, h * i / 3.0, w, h / 3.0 + 1), cs[i]);
    };
    // Languages 1, 2 and 3 are three-band flags; 0 and any other value take the default.
    switch (language) {
        case 1:
            bands(Qt::white, QColor(0, 57, 166), QColor(213, 43, 30), false);
            break;
        case 2:
            bands(Qt::black, QColor(221, 0, 0), QColor(255, 206, 0), false);
            break;
        case 3:
            bands(QColor(0, 85, 164), Qt::white, QColor(239, 65, 53), true);
            break;
        default: {
            // Layered from wide to narrow: the diagonals, then the upright cross, each as a white
            // stroke under a thinner red one so the white shows as a border.
            p.fillRect(img.rect(), QColor(1, 33, 105));
            p.setPen(QPen(Qt::white, h * 0.2));
            p.drawLine(0, 0, w, h);
            p.drawLine(0, h, w, 0);
            p.setPen(QPen(QColor(200, 16, 46), h * 0.07));
            p.drawLine(0, 0, w, h);
            p.drawLine(0, h, w, 0);
            p.setPen(QPen(Qt::white, h * 0.33));
            p.drawLine(w / 2, 0, w / 2, h);
            p.drawLine(0, h / 2, w, h / 2);
            p.setPen(QPen(QColor(200, 16, 46), h * 0.2));
            p.drawLine(w / 2, 0, w / 2, h);
            p.drawLine(0, h / 2, w, h / 2);
            break;
        }
    }
    return img;
}

Animation wavingFlag(const QString& name, int language) {
    const int w = 48, h = 34;
    // The flag is drawn flat once at 40 x 24, then redrawn column by column in every frame.
    const QImage flat = flagPicture(language, 40, 24);
    Animation a{name, {}, 12};
    // Each frame advances the phase by 2π / 8, so a ninth frame would equal the first and the
    // sequence loops.
    for (int f = 0; f < 8; ++f) {
        QImage img = AnimKit::canvas(w, h);
        Pen p(&img);
        p.setPen(QPen(QColor(90, 60, 30), 2));
        p.drawLine(QPointF(3, 2), QPointF(3, h - 1));
        for (int x = 0; x < 40; ++x) {
            const double phase = f * 2 * M_PI / 8 - x * 0.25;
            // The ripple grows with distance from the pole: x = 0 never moves, while x = 39 swings
            // by up to about 2.4 pixels.
            const double dy = std::sin(phase) * 2.5 * x / 40.0;
            // light ranges from 0.82 to 1.18 and becomes a white or black overlay with alpha up to
            // about 45, shading the ripple's slopes.
            const double light = 1 + 0.18 * std::cos(phase);
            // A one-pixel-wide column is copied out so it can be shifted vertically on its own.
            QImage col = flat.copy(x, 0, 1, 24);
            p.drawImage(QPointF(4 + x, 4 + dy), col);
            p.fillRect(QRectF(4 + x, 4 + dy, 1, 24),
                       light > 1 ? QColor(255, 255, 255, int((light - 1) * 255))
                                 : QColor(0, 0, 0, int((1 - light) * 255)));
        }
        // The painter ends before the image is copied into the frame list.
        p.end();
        a.frames.push_back(img);
    }
    return a;
}

void door(QPainter& p, double open, int w, int h) {
    const QRectF frame(8, 6, w - 16, h - 10);
    p.setPen(QPen(QColor(60, 36, 20), 3));
    p.setBrush(QColor(255, 236, 170));
    p.drawRect(frame);
    // Light from outside grows as the door opens.
    p.setPen(Qt::NoPen);
    // The light's alpha is 200 * open, so a closed door shows none.
    p.setBrush(QColor(255, 255, 230, int(200 * open)));
    p.drawRect(frame.adjusted(3, 3, -3, -3));
    // The panel narrows to a quarter of the frame width when fully open, and its free edge pulls
    // in by 8 pixels at top and bottom.
    const double dw = frame.width() * (1 - 0.75 * open);
    QPolygonF panel({frame.topLeft(), frame.topLeft() + QPointF(dw, open * 8),
                     frame.bottomLeft() + QPointF(dw, -open * 8), frame.bottomLeft()});
    QLinearGradient g(frame.topLeft(), frame.topLeft() + QPointF(dw, 0));
    g.setColorAt(0, QColor(150, 90, 50));
    g.setColorAt(1, QColor(100, 56, 28));
    p.setPen(QPen(QColor(50, 26, 10), 2));
    p.setBrush(g);
    p.drawPolygon(panel);
    // The knob sits at 82% of the panel width and halfway down, so it moves with the free edge.
    Decor::ball(p, frame.topLeft() + QPointF(dw * 0.82, frame.height() * 0.52), 4,
                QColor(220, 190, 80));
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c, double width) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // d is the unit direction of the shaft and n its perpendicular.
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The head is a triangle whose tip lies 1.5 widths beyond to and whose base spans 1.6 widths
    // either side, so it covers the round cap.
    p.drawPolygon(QPolygonF({to + d * width * 1.5, to + n * width * 1.6, to - n * width * 1.6}));
}

}  // namespace

std::vector<Animation> UiArt::animations() {
    std::vector<Animation> a;
    // The menu room's decorations and animated buttons.
    for (Animation& m : MenuRoom::animations()) a.push_back(std::move(m));

    // Question and records dialogs.
    a.push_back(AnimKit::animate(
        "GWin", 108, 90, AnimKit::rampLevels(16, 14), 7, [](QPainter& p, double t, int) {
            // The cup's foot starts at y = 84 and rises 8 pixels as t grows to 1.
            const QPointF c(54, 84 - t * 8);
            QPainterPath cup;
            cup.moveTo(c + QPointF(-24, -64));
            cup.cubicTo(c + QPointF(-24, -30), c + QPointF(-10, -26), c + QPointF(-5, -24));
            cup.lineTo(c + QPointF(-5, -12));
            cup.lineTo(c + QPointF(-16, 0));
            cup.lineTo(c + QPointF(16, 0));
            cup.lineTo(c + QPointF(5, -12));
            cup.lineTo(c + QPointF(5, -24));
            cup.cubicTo(c + QPointF(10, -26), c + QPointF(24, -30), c + QPointF(24, -64));
            cup.closeSubpath();
            QLinearGradient gold(c + QPointF(-24, 0), c + QPointF(24, 0));
            gold.setColorAt(0, QColor(255, 236, 130));
            gold.setColorAt(1, QColor(190, 130, 20));
            p.setPen(QPen(QColor(120, 80, 10), 1.5));
            p.setBrush(gold);
            p.drawPath(cup);
            for (int i = 0; i < 5; ++i) {
                // Five stars 72° apart spin by 3 radians per unit of t, moving out from radius 20
                // to 36 as they grow.
                const double a = i * 2 * M_PI / 5 + t * 3;
                Decor::star(p,
                            c + QPointF(0, -50) + QPointF(std::cos(a), std::sin(a)) * (20 + 16 * t),
                            5 * t + 1, 2 * t + 0.5, 5, QColor(255, 230, 80));
            }
        }));
    a.push_back(AnimKit::animate(
        "GWon", 108, 90, AnimKit::rampLevels(16, 14), 7, [](QPainter& p, double t, int) {
            // The beaten king topples over its left foot corner and rolls a little to the
            // right, so it lies whole on the floor line at the end.
            const PieceShape king = PieceShapes::make(PieceFamily::Staunton, 6);
            // The bounding box gives the width used for placement; the outline has its foot on y =
            // 0 with up as negative y.
            const QRectF kb = king.body.boundingRect();
            const double scale = 0.78;
            // fall eases from 0 to 1 as t goes from 0 to 1, quickly at first and slowing at the
            // end.
            const double fall = std::sin(t * M_PI / 2);
            // At fall 0 the pivot sits half the scaled width left of 54, so the standing king is
            // centred; by the end it has moved 60 pixels right.
            const QPointF pivot(54 - kb.width() * scale / 2 + 60 * fall, 84);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 60));
            // The shadow starts centred at x = 54 and widens from 26 to 40 as the king falls.
            p.drawEllipse(QPointF(pivot.x() + kb.width() * scale / 2 * (1 - 2 * fall), 85),
                          26 + 14 * fall, 4);
            // The steps apply to the path in reverse order: its left edge moves to x = 0, it is
            // scaled, rotated about its foot corner and moved to the pivot. rotate(-90) swings the
            // top to the left, so the king ends lying along y = 84.
            QTransform tr;
            tr.translate(pivot.x(), pivot.y());
            tr.rotate(-90 * fall);
            tr.scale(scale, scale);
            tr.translate(-kb.left(), 0);
            const QPainterPath body = tr.map(king.body);
            // A light rim keeps the dark king visible on a dark dialog too.
            p.setPen(
                QPen(QColor(255, 255, 255, 110), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(body);
            QLinearGradient g(body.boundingRect().topLeft(), body.boundingRect().bottomRight());
            g.setColorAt(0, QColor(96, 96, 104));
            g.setColorAt(1, QColor(34, 34, 40));
            p.setPen(QPen(QColor(16, 16, 20), 1.5));
            p.setBrush(g);
            p.drawPath(body);
        }));
    // The two safe animations differ only in what the opening door reveals.
    a.push_back(AnimKit::animate("GSafeMBg", 130, 130, AnimKit::rampLevels(12, 10), 8,
                                 [](QPainter& p, double t, int) { safe(p, t, true, 130, 130); }));
    a.push_back(AnimKit::animate("GSafeEBg", 130, 130, AnimKit::rampLevels(12, 10), 8,
                                 [](QPainter& p, double t, int) { safe(p, t, false, 130, 130); }));
    a.push_back(AnimKit::animate(
        "GExit2", 90, 70, AnimKit::loopLevels(8), 10, [](QPainter& p, double t, int) {
            // open cycles between 0 and 1 once per unit of t. The arrow is drawn after the door so
            // it lies on top.
            door(p, 0.5 + 0.5 * std::sin(t * 2 * M_PI), 60, 70);
            arrow(p, QPointF(50, 36), QPointF(82, 36), QColor(200, 30, 30), 5);
        }));
    a.push_back(AnimKit::animate(
        "GBack", 90, 70, AnimKit::loopLevels(8), 10, [](QPainter& p, double t, int) {
            p.setPen(QPen(QColor(30, 110, 200), 7, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // A negative span draws clockwise, 200° from the top of the ellipse; the arrow slides
            // ±4 pixels along the top.
            p.drawArc(QRectF(22, 12, 50, 46), 90 * 16, -200 * 16);
            const double dx = 4 * std::sin(t * 2 * M_PI);
            arrow(p, QPointF(48 + dx, 12), QPointF(20 + dx, 12), QColor(30, 110, 200), 6);
        }));
    a.push_back(AnimKit::animate(
        "GZnak1", 44, 56, AnimKit::loopLevels(6), 12, [](QPainter& p, double t, int) {
            // Pulses between 94% and 106%. Scaling after the translate makes the sign grow about
            // (22, 30).
            const double s = 1 + 0.06 * std::sin(t * 2 * M_PI);
            p.translate(22, 30);
            p.scale(s, s);
            p.setPen(QPen(QColor(160, 20, 20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(255, 210, 40));
            p.drawPolygon(QPolygonF({QPointF(0, -24), QPointF(20, 20), QPointF(-20, 20)}));
            p.setFont(AnimKit::font("DejaVu Sans", 26));
            p.setPen(Qt::black);
            p.drawText(QRectF(-12, -16, 24, 36), Qt::AlignCenter, "!");
        }));
    a.push_back(AnimKit::animate(
        "GZnak2", 64, 56, AnimKit::loopLevels(6), 12, [](QPainter& p, double t, int) {
            Decor::ball(p, QPointF(32, 28), 24, QColor(40, 110, 220));
            p.setFont(AnimKit::font("DejaVu Sans", 32));
            p.setPen(Qt::white);
            // The question mark bobs 2 pixels up and down; the info sign below moves in the
            // opposite direction.
            p.drawText(QRectF(8, 4 + 2 * std::sin(t * 2 * M_PI), 48, 48), Qt::AlignCenter, "?");
        }));
    a.push_back(AnimKit::animate(
        "GInfo", 64, 64, AnimKit::loopLevels(6), 12, [](QPainter& p, double t, int) {
            Decor::ball(p, QPointF(32, 32), 28, QColor(40, 150, 90));
            p.setFont(AnimKit::font("DejaVu Serif", 36));
            p.setPen(Qt::white);
            p.drawText(QRectF(8, 6 - 2 * std::sin(t * 2 * M_PI), 48, 52), Qt::AlignCenter, "i");
        }));
    a.push_back(AnimKit::animate(
        "GUCI", 64, 64, AnimKit::loopLevels(6), 12, [](QPainter& p, double t, int) {
            // The pins are drawn before the chip body so the body hides their inner ends.
            p.setPen(QPen(QColor(120, 130, 140), 3));
            for (int i = 0; i < 4; ++i) {
                p.drawLine(QPointF(16 + i * 10, 4), QPointF(16 + i * 10, 12));
                p.drawLine(QPointF(16 + i * 10, 52), QPointF(16 + i * 10, 60));
                p.drawLine(QPointF(4, 16 + i * 10), QPointF(12, 16 + i * 10));
                p.drawLine(QPointF(52, 16 + i * 10), QPointF(60, 16 + i * 10));
            }
            p.setPen(QPen(QColor(20, 20, 24), 2));
            p.setBrush(QColor(50, 54, 64));
            p.drawRoundedRect(QRectF(10, 10, 44, 44), 5, 5);
            p.setFont(AnimKit::font("DejaVu Sans", 14));
            // The text colour cycles between light blue and white.
            p.setPen(Texture::mix(QColor(80, 200, 255), QColor(255, 255, 255),
                                  0.5 + 0.5 * std::sin(t * 2 * M_PI)));
            p.drawText(QRectF(10, 10, 44, 44), Qt::AlignCenter, "UCI");
        }));
    a.push_back(AnimKit::animate(
        "GOptionsSm", 48, 48, AnimKit::loopLevels(6), 10, [](QPainter& p, double t, int) {
            const QPointF c(24, 24);
            QPainterPath gear;
            gear.addEllipse(c, 15, 15);
            for (int i = 0; i < 8; ++i) {
                // The teeth advance by t * π / 4, exactly one tooth spacing per unit of t, so the
                // loop's last frame matches its first.
                const double a = i * M_PI / 4 + t * M_PI / 4;
                gear.addEllipse(c + QPointF(std::cos(a) * 16, std::sin(a) * 16), 4.5, 4.5);
            }
            QPainterPath hole;
            hole.addEllipse(c, 6, 6);
            p.setPen(QPen(QColor(40, 60, 20), 1.5));
            p.setBrush(QColor(120, 190, 60));
            // simplified() merges the overlapping circles into one outline. As separate subpaths
            // their overlaps would cancel under the path's default odd-even fill. The hole is then
            // cut from the merged shape.
            p.drawPath(gear.simplified().subtracted(hole));
        }));
    // The language numbers here match flagPicture's cases.
    a.push_back(wavingFlag("GFEng", 0));
    a.push_back(wavingFlag("GFRus", 1));
    a.push_back(wavingFlag("GFDeu", 2));
    a.push_back(wavingFlag("GFFra", 3));
    for (const auto& [name, colour] :
         std::vector<std::pair<QString, QColor>>{{"StarR0", QColor(220, 40, 40)},
                                                 {"StarY0", QColor(240, 200, 40)},
                                                 {"StarG0", QColor(40, 180, 60)}}) {
        // The colour is copied so the lambda captures its own value rather than a binding into the
        // temporary vector.
        const QColor c = colour;
        a.push_back(AnimKit::animate(name, 32, 32, AnimKit::loopLevels(8), 10,
                                     [c](QPainter& p, double t, int) {
                                         p.translate(16, 16);
                                         // 72° per unit of t is one point spacing of a five-point
                                         // star, so the spin loops without a jump.
                                         p.rotate(t * 72);
                                         Decor::star(p, QPointF(0, 0), 14, 6, 5, c);
                                     }));
    }
    a.push_back(AnimKit::animate("GHand", 48, 32, AnimKit::loopLevels(6), 10,
                                 [](QPainter& p, double t, int) {
                                     // The hand slides ±4 pixels once per unit of t.
                                     const double dx = 4 * std::sin(t * 2 * M_PI);
                                     p.translate(dx, 0);
                                     p.setPen(QPen(QColor(120, 70, 40), 1.5));
                                     p.setBrush(QColor(250, 214, 170));
                                     p.drawRoundedRect(QRectF(18, 8, 20, 18), 6, 6);
                                     p.drawRoundedRect(QRectF(2, 10, 24, 7), 3.5, 3.5);
                                     p.setBrush(QColor(60, 90, 200));
                                     p.drawRect(QRectF(38, 9, 8, 16));
                                 }));
    return a;
}

std::vector<std::pair<QString, QImage>> UiArt::icons() {
    std::vector<std::pair<QString, QImage>> out;
    // make paints one image through a Pen, ends the painter and appends the image with its name,
    // so icons come out in call order.
    auto make = [&](const QString& name, int w, int h, const std::function<void(QPainter&)>& draw) {
        QImage img = AnimKit::canvas(w, h);
        Pen p(&img);
        draw(p);
        p.end();
        out.emplace_back(name, img);
    };
    make("Earth48", 48, 48, [](QPainter& p) {
        Decor::ball(p, QPointF(24, 24), 22, QColor(40, 110, 210));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 170, 70));
        p.drawEllipse(QRectF(10, 10, 14, 18));
        p.drawEllipse(QRectF(26, 22, 12, 16));
        p.drawEllipse(QRectF(28, 8, 8, 8));
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.setBrush(Qt::NoBrush);
        // A faint white meridian and equator are drawn over the land.
        p.drawEllipse(QRectF(14, 2, 20, 44));
        p.drawLine(2, 24, 46, 24);
    });
    make("GChat048", 48, 48, [](QPainter& p) {
        p.setPen(QPen(QColor(20, 60, 120), 2));
        p.setBrush(QColor(120, 190, 250));
        p.drawRoundedRect(QRectF(2, 4, 32, 22), 8, 8);
        p.drawPolygon(QPolygonF({QPointF(8, 24), QPointF(6, 34), QPointF(16, 25)}));
        p.setBrush(QColor(250, 220, 100));
        p.drawRoundedRect(QRectF(16, 20, 30, 20), 8, 8);
        p.drawPolygon(QPolygonF({QPointF(38, 38), QPointF(42, 46), QPointF(32, 39)}));
    });
    make("Android", 48, 48, [](QPainter& p) {
        const QColor g(120, 194, 60);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPie(QRectF(10, 6, 28, 26), 0, 180 * 16);
        p.drawRoundedRect(QRectF(10, 20, 28, 22), 4, 4);
        p.drawRoundedRect(QRectF(3, 20, 6, 16), 3, 3);
        p.drawRoundedRect(QRectF(39, 20, 6, 16), 3, 3);
        p.setPen(QPen(g, 2));
        p.drawLine(16, 8, 13, 3);
        p.drawLine(32, 8, 35, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(19, 13), 2, 2);
        p.drawEllipse(QPointF(29, 13), 2, 2);
    });
    make("GPlay", 48, 48, [](QPainter& p) {
        const QColor cs[] = {QColor(0, 200, 120), QColor(250, 200, 0), QColor(240, 60, 60),
                             QColor(40, 140, 250)};
        // The play triangle a-b-c is cut at m into four coloured parts.
        const QPointF a(10, 4), b(10, 44), c(42, 24), m(22, 24);
        p.setPen(Qt::NoPen);
        p.setBrush(cs[0]);
        p.drawPolygon(QPolygonF({a, m, QPointF(10, 24)}));
        p.setBrush(cs[3]);
        p.drawPolygon(QPolygonF({QPointF(10, 24), m, b}));
        p.setBrush(cs[1]);
        p.drawPolygon(QPolygonF({a, c, m}));
        p.setBrush(cs[2]);
        p.drawPolygon(QPolygonF({m, c, b}));
    });
    make("Account48", 48, 48, [](QPainter& p) {
        Decor::ball(p, QPointF(24, 16), 10, QColor(240, 200, 160));
        p.setPen(QPen(QColor(30, 50, 100), 1.5));
        p.setBrush(QColor(60, 100, 180));
        p.drawChord(QRectF(6, 28, 36, 34), 0, 180 * 16);
    });
    make("Stat48", 48, 48, [](QPainter& p) {
        const QColor cs[] = {QColor(220, 60, 60), QColor(240, 180, 30), QColor(60, 160, 60),
                             QColor(40, 110, 210)};
        const int hs[] = {16, 28, 22, 38};
        p.setPen(QPen(QColor(30, 30, 30), 1));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(cs[i]);
            // The bars stand on the base line y = 44, with heights taken from hs.
            p.drawRect(QRectF(5 + i * 10, 44 - hs[i], 8, hs[i]));
        }
        p.drawLine(2, 44, 46, 44);
    });
    make("Tour48", 48, 48, [](QPainter& p) {
        Decor::ball(p, QPointF(24, 24), 22, QColor(40, 110, 210));
        Decor::star(p, QPointF(24, 24), 16, 7, 5, QColor(250, 210, 60));
    });
    make("Help48", 48, 48, [](QPainter& p) {
        Decor::ball(p, QPointF(24, 24), 22, QColor(230, 120, 30));
        p.setFont(AnimKit::font("DejaVu Sans", 30));
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, "?");
    });
    for (const auto& [name, colour] :
         std::vector<std::pair<QString, QColor>>{{"LampR24", QColor(220, 30, 30)},
                                                 {"LampY24", QColor(240, 200, 20)},
                                                 {"LampG24", QColor(40, 190, 60)}}) {
        const QColor c = colour;
        // Each lamp is a grey bezel of radius 11 with a coloured ball of radius 9 inside.
        make(name, 24, 24, [c](QPainter& p) {
            p.setPen(QPen(QColor(40, 40, 40), 1));
            p.setBrush(QColor(90, 90, 90));
            p.drawEllipse(QPointF(12, 12), 11, 11);
            Decor::ball(p, QPointF(12, 12), 9, c);
        });
    }
    make("FaceMan16", 16, 16, [](QPainter& p) {
        Decor::ball(p, QPointF(8, 9), 6.5, QColor(240, 200, 160));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 50, 20));
        p.drawChord(QRectF(1.5, 1.5, 13, 10), 20 * 16, 140 * 16);
        p.setBrush(QColor(30, 60, 160));
        p.drawEllipse(QPointF(6, 9), 1, 1);
        p.drawEllipse(QPointF(10, 9), 1, 1);
    });
    make("FaceWoman16", 16, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 140, 40));
        p.drawRoundedRect(QRectF(1, 1, 14, 15), 6, 6);
        Decor::ball(p, QPointF(8, 9), 5.5, QColor(250, 210, 180));
        p.setBrush(QColor(200, 40, 90));
        p.drawEllipse(QPointF(6, 9), 1, 1);
        p.drawEllipse(QPointF(10, 9), 1, 1);
    });
    make("GAcFrame", 220, 270, [](QPainter& p) {
        QPainterPath frame;
        frame.addRoundedRect(QRectF(0, 0, 220, 270), 10, 10);
        QPainterPath window;
        window.addRect(QRectF(10, 10, 200, 250));
        QLinearGradient g(0, 0, 220, 270);
        g.setColorAt(0, QColor(255, 230, 140));
        g.setColorAt(0.5, QColor(190, 130, 30));
        g.setColorAt(1, QColor(255, 220, 120));
        p.setPen(QPen(QColor(110, 70, 10), 1.5));
        p.setBrush(g);
        // Subtracting the window leaves a 10-pixel gold border around a transparent centre.
        p.drawPath(frame.subtracted(window));
    });
    make("CURSOR1", 32, 32, [](QPainter& p) {
        // A closed hand holding a piece; the hot spot is the centre (16, 16).
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(7, 10, 18, 16), 6, 6);
        for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(8 + i * 4.2, 7, 4.5, 8), 2, 2);
        p.drawRoundedRect(QRectF(3, 14, 7, 5), 2.5, 2.5);
    });
    // Logo shares drawLogo with programIcon, so the two match.
    make("Logo", 64, 64, [](QPainter& p) { drawLogo(p); });
    return out;
}

// The logo on a 64 x 64 canvas: a blue shield with a golden knight.
void UiArt::drawLogo(QPainter& p) {
    // Both shield colours are the same blue.
    Decor::shield(p, QPointF(32, 30), 60, QColor(30, 60, 150), QColor(30, 60, 150));
    QTransform t;
    // The outline has its foot at y = 0, so this translate stands it on y = 54. At 0.42, a piece
    // 100 units tall reaches up to y = 12.
    t.translate(33, 54);
    t.scale(0.42, 0.42);
    p.setPen(QPen(QColor(60, 40, 10), 2));
    p.setBrush(QColor(250, 220, 110));
    p.drawPath(t.map(PieceShapes::make(PieceFamily::Staunton, 2).body));
}

QImage UiArt::programIcon(int size) {
    QImage img = AnimKit::canvas(size, size);
    Pen p(&img);
    // Scaling by size / 64 maps the logo's 64-unit grid onto any size; 256 gives a factor of 4.
    p.scale(size / 64.0, size / 64.0);
    drawLogo(p);
    p.end();
    return img;
}

std::vector<std::pair<QString, QImage>> UiArt::pictures() {
    std::vector<std::pair<QString, QImage>> out;
    // The menu room background comes first, then the titles, then the theme backgrounds.
    out.emplace_back("MenuRoom", MenuRoom::background());
    // Title images: the game's name in four languages, green (G) or yellow (Y).
    const char* const words[] = {"Chess", "Шахматы", "Schach", "Échecs"};
    const char letters[] = {'E', 'R', 'D', 'F'};
    for (int lang = 0; lang < 4; ++lang)
        for (char colour : {'G', 'Y'}) {
            QImage img = AnimKit::canvas(600, 60);
            Pen p(&img);
            QPainterPath text;
            // The text is added at the origin, measured, then shifted so its bounding box centre
            // lands on (300, 30), the canvas centre.
            text.addText(0, 0, AnimKit::font("DejaVu Serif", 48), QString::fromUtf8(words[lang]));
            const QRectF b = text.boundingRect();
            text.translate(300 - b.center().x(), 30 - b.center().y());
            const QColor base = colour == 'G' ? QColor(30, 170, 60) : QColor(250, 210, 40);
            QLinearGradient g(0, 6, 0, 54);
            // A vertical gradient runs from 40% toward white at the top to 60% brightness at the
            // bottom.
            g.setColorAt(0, Texture::shade(base, 1.4));
            g.setColorAt(1, Texture::shade(base, 0.6));
            // The shadow is drawn first, offset by (2, 2), as a thick translucent outline with no
            // fill; the lettering then covers its inner part.
            p.setPen(QPen(QColor(0, 0, 0, 140), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(text.translated(2, 2));
            p.setPen(QPen(Texture::shade(base, 0.35), 2));
            p.setBrush(g);
            p.drawPath(text);
            p.end();
            // Names join language letter and colour, for example CAPCHSEG or CAPCHSRY.
            out.emplace_back(QString("CAPCHS%1%2").arg(letters[lang]).arg(colour), img);
        }
    // Theme backgrounds: dark blue to green, and red to yellow, with a faint chequer.
    for (int theme = 0; theme < 2; ++theme) {
        QImage img(900, 600, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 900, 600);
        // Theme 0 (FonB) runs from blue to green and theme 1 (FonG) from red to yellow, top left
        // to bottom right.
        g.setColorAt(0, theme ? QColor(160, 30, 20) : QColor(16, 30, 90));
        g.setColorAt(1, theme ? QColor(240, 190, 60) : QColor(20, 120, 70));
        p.fillRect(img.rect(), g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 14));
        // Fills every other 50-pixel square, shifted by one square on alternate rows: row y = 0
        // starts at x = 0 and row y = 50 at x = 50. Alpha 14 keeps the chequer faint.
        for (int y = 0; y < 600; y += 50)
            for (int x = (y / 50) % 2 * 50; x < 900; x += 100) p.drawRect(x, y, 50, 50);
        p.end();
        out.emplace_back(theme ? "FonG" : "FonB", img);
    }
    return out;
}

std::vector<std::pair<QString, QImage>> UiArt::flags(const QString& folder) {
    std::vector<std::pair<QString, QImage>> out;
    // Takes every .png file directly in the folder, sorted by name; an empty or missing folder
    // yields only the drawn entries.
    for (const QFileInfo& f : QDir(folder).entryInfoList({"*.png"}, QDir::Files, QDir::Name)) {
        const QImage src = QImage(f.filePath()).convertToFormat(QImage::Format_ARGB32);
        // A file that fails to load gives a null image and is skipped.
        if (src.isNull()) continue;
        // 16 x 11 into 14 x 12: scaled to 14 x 10 and framed by a thin grey border line.
        QImage img = AnimKit::canvas(14, 12);
        Pen p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Leaves one clear row above and below. The half-pixel rectangle puts the 1-pixel border
        // on pixel centres so it stays sharp.
        p.drawImage(QRectF(0, 1, 14, 10), src);
        p.setPen(QPen(QColor(0, 0, 0, 70), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 1.5, 13, 9));
        p.end();
        // The entry is named after the file without its extension: xx.png gives xx.
        out.emplace_back(f.completeBaseName(), img);
    }
    // South Sudan is younger than the flag set: its flag is drawn here when the set lacks it.
    if (!QFileInfo::exists(folder + "/ss.png")) {
        // Drawn only when ss.png is absent, so a file in the folder takes precedence. Stripes and
        // border match the loaded flags' 14 x 10 area.
        QImage ss = AnimKit::canvas(14, 12);
        Pen p(&ss);
        const QRectF f(0, 1, 14, 10);
        p.fillRect(QRectF(0, 1, 14, 3.4), QColor(0, 0, 0));
        p.fillRect(QRectF(0, 4.4, 14, 3.2), QColor(218, 18, 26));
        p.fillRect(QRectF(0, 7.6, 14, 3.4), QColor(7, 137, 48));
        // Thin white bars cover the seams between the three bands.
        p.fillRect(QRectF(0, 4, 14, 0.7), Qt::white);
        p.fillRect(QRectF(0, 7.3, 14, 0.7), Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(15, 71, 175));
        // The blue triangle runs from the hoist to x = 6.5 at mid-height, with the star inside it.
        p.drawPolygon(QPolygonF({f.topLeft(), QPointF(6.5, 6), f.bottomLeft()}));
        Decor::star(p, QPointF(2.2, 6), 1.6, 0.7, 5, QColor(252, 221, 9));
        p.setPen(QPen(QColor(0, 0, 0, 70), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 1.5, 13, 9));
        p.end();
        out.emplace_back("ss", ss);
    }
    // The "Unknown" entry of every continent: a white flag with a question mark.
    QImage unknown = AnimKit::canvas(14, 12);
    // Always appended last, after all loaded and drawn flags.
    Pen p(&unknown);
    p.fillRect(QRectF(0, 1, 14, 10), QColor(240, 240, 240));
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.drawRect(QRectF(0.5, 1.5, 13, 9));
    p.setFont(AnimKit::font("DejaVu Sans", 9));
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRectF(0, 1, 14, 10), Qt::AlignCenter, "?");
    p.end();
    out.emplace_back("unknown", unknown);
    return out;
}
