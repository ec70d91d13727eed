/*
 * Builds each piece outline in shape units: the foot is at y = 0, the piece rises into negative y,
 * and a Staunton king is 100 high. Bodies are unions and differences of painter paths, built from
 * lathe-turned profiles, ellipses, rectangles and polygons. Inner lines are kept apart in details
 * so callers can stroke them over the filled body. PieceShapes::make picks a builder by family;
 * Slim and Chunky reuse staunton with width and height factors. Each builder records height, which
 * the callers use to scale the piece into its frame.
 */
#include "pieceshapes.h"

#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

using Profile = std::vector<QPointF>;  // (height above foot, half-width)

// A turned body: the profile mirrored about x = 0, smoothed with Catmull-Rom segments.
QPainterPath lathe(const Profile& prof, double widthScale = 1.0, double heightScale = 1.0) {
    // Each (height, half-width) pair becomes the point (half-width, −height), giving the
    // right-hand outline in painter coordinates.
    std::vector<QPointF> right;
    for (const QPointF& q : prof) right.emplace_back(q.y() * widthScale, -q.x() * heightScale);
    QPolygonF poly;
    const int n = int(right.size());
    // Each segment is sampled at six steps. Clamping the neighbour indices repeats the end points,
    // so the curve passes through the first and last profile points. Example: a 9-point profile
    // gives 8 segments, 48 samples, plus the final point.
    for (int i = 0; i + 1 < n; ++i) {
        const QPointF p0 = right[std::max(0, i - 1)], p1 = right[i], p2 = right[i + 1],
                      p3 = right[std::min(n - 1, i + 2)];
        for (int s = 0; s < 6; ++s) {
            const double t = s / 6.0, t2 = t * t, t3 = t2 * t;
            poly << 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                           (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
        }
    }
    // t never reaches 1, so the last profile point is added by hand.
    poly << right.back();
    QPolygonF full;
    // Mirrored left side from foot to top, then the right side from top back to foot: a single
    // closed outline whose bottom edge is the closing segment.
    for (const QPointF& q : poly) full << QPointF(-q.x(), q.y());
    for (int i = poly.size() - 1; i >= 0; --i) full << poly[i];
    QPainterPath path;
    path.addPolygon(full);
    path.closeSubpath();
    return path;
}

QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

QPainterPath rect(double x, double y, double w, double h) {
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

QPainterPath line(QPointF a, QPointF b) {
    QPainterPath p;
    p.moveTo(a);
    p.lineTo(b);
    return p;
}

// The shared turned foot: half-width 31 at the floor, narrowing to 19 at height 13.
const Profile baseProfile = {{0, 31}, {4, 31}, {7, 27}, {10, 24}, {13, 19}};

// Prepends baseProfile, so every piece built with it stands on the same base.
Profile withBase(const Profile& upper) {
    Profile p = baseProfile;
    p.insert(p.end(), upper.begin(), upper.end());
    return p;
}

// Only x is scaled by s; y is in raw units, and the ear tip at −97 sets the knight's height.
QPainterPath horseHead(double s) {
    QPainterPath h;
    h.moveTo(-17 * s, -12);
    h.cubicTo(-22 * s, -30, -8 * s, -42, -14 * s, -52);
    h.cubicTo(-20 * s, -56, -30 * s, -58, -31 * s, -66);
    h.cubicTo(-32 * s, -72, -27 * s, -77, -20 * s, -80);
    h.cubicTo(-14 * s, -84, -8 * s, -88, -5 * s, -97);
    h.lineTo(0, -90);
    h.cubicTo(10 * s, -90, 20 * s, -80, 23 * s, -62);
    h.cubicTo(25 * s, -45, 22 * s, -25, 19 * s, -12);
    h.closeSubpath();
    return h;
}

// w scales widths and hgt heights; kinds 1 to 5 are pawn, knight, bishop, rook and queen, and any
// other kind gives the king.
PieceShape staunton(int kind, double w, double hgt) {
    PieceShape s;
    switch (kind) {
        case 1:
            s.body = lathe(withBase({{28, 10}, {32, 17}, {35, 17}, {38, 9}}), w, hgt)
                         .united(ellipse(0, -50 * hgt, 14 * w, 14 * hgt));
            s.height = 64 * hgt;
            s.details.push_back(line({-16 * w, -33 * hgt}, {16 * w, -33 * hgt}));
            break;
        case 2:
            // The horse head ignores hgt, so the base is also turned with height scale 1 and the
            // union is then scaled vertically by hgt as a whole.
            s.body = lathe(withBase({{16, 20}}), w, 1).united(horseHead(w));
            {
                QTransform t;
                t.scale(1, hgt);
                s.body = t.map(s.body);
            }
            s.details.push_back(ellipse(-14 * w, -76 * hgt, 2.5 * w, 2.5 * hgt));
            s.details.push_back(line({3 * w, -86 * hgt}, {18 * w, -50 * hgt}));
            s.height = 97 * hgt;
            break;
        case 3:
            s.body = lathe(withBase({{38, 10}, {42, 18}, {45, 18}, {48, 10}}), w, hgt)
                         .united(ellipse(0, -64 * hgt, 14 * w, 18 * hgt))
                         .united(ellipse(0, -86 * hgt, 5 * w, 5 * hgt));
            s.details.push_back(line({-2 * w, -58 * hgt}, {9 * w, -72 * hgt}));
            s.details.push_back(line({-16 * w, -44 * hgt}, {16 * w, -44 * hgt}));
            s.height = 91 * hgt;
            break;
        case 4: {
            QPainterPath body = lathe(withBase({{50, 16}, {54, 22}, {68, 22}, {68, 0}}), w, hgt);
            for (int i = 0; i < 3; ++i)
                body = body.subtracted(rect((-13 + i * 10 - 2) * w, -70 * hgt, 6 * w, 8 * hgt));
            s.body = body;
            s.details.push_back(line({-21 * w, -54 * hgt}, {21 * w, -54 * hgt}));
            s.height = 68 * hgt;
            break;
        }
        case 5: {
            QPainterPath body = lathe(
                withBase({{50, 11}, {54, 20}, {57, 20}, {60, 12}, {74, 22}, {76, 0}}), w, hgt);
            for (int i = 0; i < 5; ++i)
                body = body.united(ellipse((-20 + i * 10) * w, -77 * hgt, 4 * w, 4 * hgt));
            body = body.united(ellipse(0, -86 * hgt, 6 * w, 6 * hgt));
            s.body = body;
            s.details.push_back(line({-19 * w, -55 * hgt}, {19 * w, -55 * hgt}));
            s.height = 92 * hgt;
            break;
        }
        default: {
            QPainterPath body = lathe(
                withBase({{55, 12}, {59, 21}, {62, 21}, {65, 13}, {79, 20}, {83, 10}}), w, hgt);
            // The cross: an upright from height 81 to 100 and a crossbar between 89 and 95.
            body = body.united(rect(-3.5 * w, -100 * hgt, 7 * w, 19 * hgt))
                       .united(rect(-9 * w, -95 * hgt, 18 * w, 6 * hgt));
            s.body = body;
            s.details.push_back(line({-20 * w, -60 * hgt}, {20 * w, -60 * hgt}));
            s.height = 100 * hgt;
            break;
        }
    }
    return s;
}

PieceShape modern(int kind) {
    PieceShape s;
    // Two stacked slabs 12 units high; the turned parts below are moved up 12 units to stand on
    // them.
    const QPainterPath base = rect(-28, -8, 56, 8).united(rect(-22, -12, 44, 4));
    switch (kind) {
        case 1:
            s.body = base.united(lathe({{0, 16}, {30, 8}, {34, 8}}, 1, 1).translated(0, -12))
                         .united(ellipse(0, -54, 12, 12));
            s.height = 66;
            break;
        case 2: {
            // A horse's head cut from straight planes: chest, muzzle, forehead, ear, mane.
            QPainterPath head;
            head.addPolygon(QPolygonF({QPointF(-18, -12), QPointF(-10, -44), QPointF(-30, -50),
                                       QPointF(-35, -57), QPointF(-32, -68), QPointF(-12, -82),
                                       QPointF(-4, -95), QPointF(2, -99), QPointF(6, -84),
                                       QPointF(17, -72), QPointF(23, -40), QPointF(20, -12)}));
            s.body = base.united(head);
            s.details.push_back(ellipse(-13, -71, 2.8, 2.8));
            s.details.push_back(line({-35, -58}, {-24, -59}));
            s.details.push_back(line({6, -84}, {15, -46}));
            s.height = 99;
            break;
        }
        case 3: {
            QPainterPath cone;
            cone.addPolygon(QPolygonF(
                {QPointF(-18, -12), QPointF(18, -12), QPointF(4, -88), QPointF(-4, -88)}));
            // The bishop is a cone topped by a ball, with a 4-unit slot cut at x = 0 to 4, between
            // heights 58 and 78.
            s.body = base.united(cone)
                         .united(ellipse(0, -90, 6, 6))
                         .subtracted(rect(-2, -78, 4, 20).translated(2, 0));
            s.height = 96;
            break;
        }
        case 4:
            // A block 60 high, with one notch 10 wide cut from its top.
            s.body = base.united(rect(-20, -70, 40, 60)).subtracted(rect(-5, -72, 10, 9));
            s.details.push_back(line({-20, -58}, {20, -58}));
            s.height = 70;
            break;
        case 5: {
            QPainterPath body = base.united(
                lathe({{0, 20}, {62, 12}, {66, 20}, {70, 20}}, 1, 1).translated(0, -12));
            // Four balls at x = −15, −5, 5 and 15 crown the queen.
            for (int i = 0; i < 4; ++i) body = body.united(ellipse(-15 + i * 10, -86, 5, 5));
            s.body = body;
            s.height = 92;
            break;
        }
        default:
            s.body =
                base.united(lathe({{0, 20}, {66, 13}, {70, 20}, {74, 20}}, 1, 1).translated(0, -12))
                    .united(rect(-12, -100, 24, 14))
                    .united(rect(-4, -108, 8, 10));
            s.height = 108;
            break;
    }
    return s;
}

PieceShape fantasy(int kind) {
    PieceShape s;
    switch (kind) {
        case 1: {
            // A footman with a pointed helmet.
            s.body = lathe(withBase({{26, 12}, {32, 19}, {36, 12}}), 1, 1)
                         .united(ellipse(0, -48, 13, 13));
            QPainterPath helm;
            helm.addPolygon(QPolygonF({QPointF(-15, -50), QPointF(15, -50), QPointF(0, -74)}));
            s.body = s.body.united(helm);
            s.details.push_back(line({-15, -50}, {15, -50}));
            s.height = 74;
            break;
        }
        case 2: {
            // A dragon-headed knight with a horn.
            s = staunton(2, 1, 1);
            QPainterPath horn;
            horn.addPolygon(QPolygonF({QPointF(-4, -92), QPointF(6, -90), QPointF(14, -108)}));
            s.body = s.body.united(horn);
            s.details.push_back(line({-30, -66}, {-16, -64}));
            s.height = 108;
            break;
        }
        case 3: {
            // A wizard's hat with a star.
            QPainterPath hat;
            hat.moveTo(-22, -40);
            hat.cubicTo(-10, -60, -6, -90, 10, -104);
            hat.cubicTo(4, -84, 10, -60, 22, -40);
            hat.closeSubpath();
            s.body = lathe(withBase({{30, 12}, {38, 22}}), 1, 1)
                         .united(hat)
                         .united(ellipse(0, -40, 24, 5));
            s.details.push_back(ellipse(2, -64, 4, 4));
            s.height = 104;
            break;
        }
        case 4: {
            // A round tower with a pointed roof.
            QPainterPath roof;
            roof.addPolygon(QPolygonF({QPointF(-26, -62), QPointF(26, -62), QPointF(0, -98)}));
            s.body = lathe(withBase({{16, 17}, {60, 17}}), 1, 1).united(roof);
            s.details.push_back(rect(-4, -46, 8, 12));
            s.height = 98;
            break;
        }
        case 5: {
            // Lathed without baseProfile, so the gown flares straight out to the 31-unit floor
            // width.
            QPainterPath gown =
                lathe({{0, 31}, {6, 30}, {40, 14}, {56, 10}, {60, 16}, {62, 9}}, 1, 1);
            s.body = gown.united(ellipse(0, -72, 11, 12));
            QPainterPath tiara;
            tiara.addPolygon(
                QPolygonF({QPointF(-13, -80), QPointF(-9, -96), QPointF(-4, -84), QPointF(0, -100),
                           QPointF(4, -84), QPointF(9, -96), QPointF(13, -80)}));
            s.body = s.body.united(tiara);
            s.details.push_back(line({-14, -50}, {14, -50}));
            s.height = 100;
            break;
        }
        default: {
            QPainterPath robe =
                lathe({{0, 32}, {6, 31}, {44, 16}, {60, 12}, {64, 18}, {66, 10}}, 1, 1);
            s.body = robe.united(ellipse(0, -76, 12, 12));
            QPainterPath crown;
            crown.addPolygon(QPolygonF({QPointF(-16, -82), QPointF(-16, -100), QPointF(-8, -92),
                                        QPointF(0, -106), QPointF(8, -92), QPointF(16, -100),
                                        QPointF(16, -82)}));
            s.body =
                s.body.united(crown).united(rect(-2, -116, 4, 12)).united(rect(-6, -112, 12, 3));
            s.details.push_back(line({-16, -52}, {16, -52}));
            s.height = 116;
            break;
        }
    }
    return s;
}

PieceShape letters(int kind) {
    // Indexed by kind 1 to 6: pawn, knight, bishop, rook, queen, king; the leading space fills the
    // unused index 0.
    static const char letter[] = " PNBRQK";
    PieceShape s;
    // Condensed capitals on a low round plinth: narrow enough that a row of pawns on the
    // perspective boards still reads as separate letters.
    QFont f("DejaVu Serif Condensed");
    f.setBold(true);
    f.setPixelSize(80);
    QPainterPath text;
    text.addText(0, 0, f, QString(QChar(letter[kind])));
    // The glyph is scaled to 68 units high, and its width is capped at 42 units. Qt applies the
    // last translate first: the glyph is centred on x = 0 with its bottom at y = 0, then scaled,
    // then raised 14 onto the plinth. Example: a glyph 50 × 60 gives sy = 1.13 and sx = min(1.13,
    // 0.84) = 0.84.
    const QRectF b = text.boundingRect();
    const double heightWanted = 68;
    QTransform t;
    t.translate(0, -14);
    const double sy = heightWanted / b.height();
    t.scale(std::min(sy, 42 / b.width()), sy);
    t.translate(-b.center().x(), -b.bottom());
    s.body = lathe({{0, 24}, {5, 24}, {8, 21}, {14, 19}}, 1, 1).united(t.map(text));
    // 14 units of plinth plus the 68-unit letter.
    s.height = 14 + heightWanted;
    return s;
}

PieceShape shaker(int kind) {
    // Every piece is a shaker; the taller the piece, the taller the shaker, and the cap shows
    // the piece in miniature.
    PieceShape s;
    // The shaker grows 7 units per kind: 57 for a pawn, 92 for a king.
    const double h = 50 + kind * 7;
    s.body = lathe({{0, 24}, {4, 26}, {h - 14, 24}, {h - 8, 20}, {h - 2, 16}, {h, 0}}, 1, 1);
    PieceShape mini = staunton(kind, 0.45, 0.32);
    // The miniature's foot sits 2 units below the shaker top, so the two shapes overlap and unite
    // into one outline.
    s.body = s.body.united(mini.body.translated(0, -h + 2));
    s.details.push_back(line({-24, -(h - 14)}, {24, -(h - 14)}));
    // Three holes at x = −8, 0 and 8, just below the top.
    for (int i = 0; i < 3; ++i) s.details.push_back(ellipse(-8 + i * 8, -(h - 6), 1.2, 1.2));
    // Example: a king is 92 plus the miniature's 100 × 0.32 = 32, so 124 units high.
    s.height = h + mini.height;
    return s;
}

PieceShape hardware(int kind) {
    PieceShape s;
    // A rectangle w wide, centred on x = 0, whose bottom is at y and which extends h upward.
    auto nut = [](double y, double w, double h) { return rect(-w / 2, y - h, w, h); };
    QPainterPath washer = nut(0, 62, 6);
    switch (kind) {
        case 1:
            s.body = washer.united(nut(-6, 46, 20)).united(ellipse(0, -34, 10, 10));
            s.details.push_back(line({-8, -6}, {-8, -26}));
            s.details.push_back(line({8, -6}, {8, -26}));
            s.height = 44;
            break;
        case 2: {
            // A wing nut.
            QPainterPath wings;
            wings.addPolygon(QPolygonF({QPointF(-14, -20), QPointF(-34, -70), QPointF(-22, -74),
                                        QPointF(-6, -40), QPointF(6, -40), QPointF(22, -90),
                                        QPointF(34, -86), QPointF(14, -20)}));
            s.body = washer.united(nut(-6, 34, 18)).united(wings);
            s.height = 90;
            break;
        }
        case 3:
            s.body = washer.united(rect(-8, -78, 16, 74)).united(ellipse(0, -82, 18, 12));
            // Every 6 units from height 14 upward, a line falls 3 units across the bolt, drawing a
            // slanted thread.
            for (int y = -14; y > -72; y -= 6)
                s.details.push_back(line({-8, double(y)}, {8, double(y - 3)}));
            s.height = 94;
            break;
        case 4:
            // The rook is three stacked nuts, 18 units each, on the washer: 60 units in all.
            s.body =
                washer.united(nut(-6, 48, 18)).united(nut(-24, 44, 18)).united(nut(-42, 48, 18));
            for (double y : {-24.0, -42.0}) s.details.push_back(line({-24, y}, {24, y}));
            s.details.push_back(line({0, -6}, {0, -60}));
            s.height = 60;
            break;
        case 5:
            s.body = washer.united(rect(-9, -80, 18, 76))
                         .united(nut(-80, 40, 14))
                         .united(ellipse(0, -100, 8, 8));
            for (int y = -14; y > -76; y -= 6)
                s.details.push_back(line({-9, double(y)}, {9, double(y - 3)}));
            s.height = 108;
            break;
        default:
            s.body = washer.united(rect(-10, -86, 20, 82))
                         .united(nut(-86, 46, 16))
                         .united(rect(-4, -116, 8, 30))
                         .united(rect(-13, -108, 26, 7));
            for (int y = -14; y > -82; y -= 6)
                s.details.push_back(line({-10, double(y)}, {10, double(y - 3)}));
            s.height = 116;
            break;
    }
    return s;
}

}  // namespace

// Slim is narrower and taller than Staunton, Chunky wider and lower; an unknown family gives
// Staunton.
PieceShape PieceShapes::make(PieceFamily family, int kind) {
    switch (family) {
        case PieceFamily::Slim:
            return staunton(kind, 0.82, 1.1);
        case PieceFamily::Chunky:
            return staunton(kind, 1.12, 0.9);
        case PieceFamily::Modern:
            return modern(kind);
        case PieceFamily::Fantasy:
            return fantasy(kind);
        case PieceFamily::Letters:
            return letters(kind);
        case PieceFamily::Shaker:
            return shaker(kind);
        case PieceFamily::Hardware:
            return hardware(kind);
        case PieceFamily::Staunton:
        default:
            return staunton(kind, 1, 1);
    }
}
