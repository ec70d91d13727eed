/*
 * Draws every piece picture: a table of 21 upright sets, flat pictures for sets 1 to 5, shaded
 * upright frames and the two-row sheets that hold them. Both kinds take their outline from
 * PieceShapes::make, which puts the foot at y = 0 with the piece rising into negative y. flatPiece
 * fills that outline with a gradient at four times the requested size, then scales it down.
 * uprightPiece fills a coverage mask with a material texture at three times size, lights each
 * pixel from a normal estimated from the mask, adds inner lines, decoration and an edge, and keys
 * the background to transparentColour. sheet places twelve of those frames.
 */
#include "piecesets.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "decor.h"

namespace {

// Takes scale last so it can default to 1, then passes the values in brace-initialiser order.
Material m(Finish f, QColor a, QColor b, uint32_t seed, double scale = 1.0) {
    return {f, a, b, scale, seed};
}

// Each material gets its own seed, 1 to 42, so two sets with the same finish still get different
// texture renders.
std::vector<UprightSet> buildUpright() {
    using F = Finish;
    using P = PieceFamily;
    const Material boxwood = m(F::Wood, QColor(238, 214, 168), QColor(204, 170, 120), 1);
    const Material ebonised = m(F::Wood, QColor(70, 46, 34), QColor(36, 22, 16), 2);
    return {
        {11, "FgD3ZClas", 130, P::Staunton, boxwood, ebonised, 0.5},
        {12, "FgD3ZWord", 133, P::Letters, m(F::Solid, QColor(242, 238, 226), QColor(), 3),
         m(F::Solid, QColor(52, 54, 64), QColor(), 4), 0.6},
        {13, "FgD3Afric", 125, P::Slim, m(F::Wood, QColor(222, 180, 118), QColor(186, 138, 80), 5),
         m(F::Wood, QColor(74, 38, 20), QColor(40, 20, 10), 6), 0.35, PieceDecor::Tribal},
        {14, "FgD3AnnaS", 128, P::Chunky,
         m(F::Stone, QColor(226, 206, 200), QColor(170, 150, 146), 7),
         m(F::Stone, QColor(92, 80, 86), QColor(54, 46, 52), 8), 0.15},
        {15, "FgD3Armor", 127, P::Fantasy,
         m(F::Metal, QColor(214, 218, 226), QColor(160, 166, 176), 9),
         m(F::Metal, QColor(74, 74, 86), QColor(40, 40, 50), 10), 0.9},
        {16, "FgD3Burme", 120, P::Staunton,
         m(F::Metal, QColor(240, 200, 110), QColor(196, 150, 70), 11),
         m(F::Metal, QColor(116, 66, 30), QColor(70, 38, 14), 12), 0.9},
        {17, "FgD3Chine", 128, P::Modern,
         m(F::Marble, QColor(238, 230, 204), QColor(200, 190, 160), 13),
         m(F::Lacquer, QColor(176, 22, 22), QColor(), 14), 0.7, PieceDecor::GoldRim},
        {18, "FgD3Cherr", 125, P::Staunton,
         m(F::Wood, QColor(240, 196, 156), QColor(210, 150, 110), 15),
         m(F::Wood, QColor(134, 42, 30), QColor(84, 22, 14), 16), 0.55},
        {19, "FgD3Ebony", 125, P::Slim,
         m(F::Wood, QColor(242, 228, 194), QColor(214, 194, 150), 17),
         m(F::Wood, QColor(34, 28, 26), QColor(14, 10, 10), 18), 0.8},
        {20, "FgD3Ironw", 125, P::Modern,
         m(F::Metal, QColor(204, 208, 214), QColor(150, 156, 164), 19),
         m(F::Wood, QColor(88, 54, 32), QColor(50, 30, 16), 20), 0.6},
        {21, "FgD3Desse", 130, P::Chunky,
         m(F::Sprinkles, QColor(252, 238, 212), QColor(236, 214, 180), 21),
         m(F::Solid, QColor(104, 58, 32), QColor(), 22), 0.5, PieceDecor::Cherry},
        {22, "FgD3Marbl", 124, P::Staunton,
         m(F::Marble, QColor(242, 242, 238), QColor(150, 150, 162), 23, 2.0),
         m(F::Marble, QColor(52, 52, 58), QColor(180, 180, 192), 24, 2.0), 0.75},
        {23, "FgD3Germa", 123, P::Slim,
         m(F::Wood, QColor(232, 200, 150), QColor(196, 160, 110), 25),
         m(F::Wood, QColor(92, 58, 32), QColor(56, 34, 16), 26), 0.45},
        {24, "FgD3Hallo", 125, P::Chunky, m(F::Solid, QColor(246, 140, 30), QColor(), 27),
         m(F::Solid, QColor(56, 32, 70), QColor(), 28), 0.4, PieceDecor::Pumpkin},
        {25, "FgD3Irish", 127, P::Staunton, m(F::Solid, QColor(246, 246, 236), QColor(), 29),
         m(F::Solid, QColor(30, 132, 62), QColor(), 30), 0.5, PieceDecor::Shamrock},
        {26, "FgD3IsleL", 125, P::Chunky,
         m(F::Stone, QColor(228, 208, 162), QColor(190, 166, 120), 31),
         m(F::Moss, QColor(96, 96, 104), QColor(60, 60, 68), 32), 0.2, PieceDecor::Paw},
        {27, "FgD3Kenya", 125, P::Modern,
         m(F::Stone, QColor(232, 204, 192), QColor(196, 160, 150), 33),
         m(F::Stone, QColor(74, 62, 62), QColor(40, 32, 32), 34), 0.3},
        {28, "FgD3SaltP", 125, P::Shaker, m(F::Solid, QColor(246, 246, 250), QColor(), 35),
         m(F::Granite, QColor(44, 44, 48), QColor(120, 120, 120), 36), 0.8},
        {29, "FgD3Medie", 125, P::Fantasy,
         m(F::Wood, QColor(226, 196, 150), QColor(190, 156, 110), 37),
         m(F::Wood, QColor(110, 44, 30), QColor(66, 24, 14), 38), 0.4},
        {30, "FgD3NutsB", 124, P::Hardware,
         m(F::Metal, QColor(226, 228, 230), QColor(170, 174, 178), 39),
         m(F::Metal, QColor(64, 62, 60), QColor(34, 32, 30), 40), 0.85},
        {31, "FgD3Whitn", 124, P::Staunton,
         m(F::Metal, QColor(232, 234, 238), QColor(180, 184, 190), 41),
         m(F::Metal, QColor(62, 66, 76), QColor(30, 32, 40), 42), 0.95},
    };
}

// The shape family and the fill and line colours of each side of one flat set.
struct FlatLook {
    PieceFamily family;
    QColor whiteFill, whiteLine, blackFill, blackLine;
};

// Set 1 and any unknown number fall back to Staunton; flatPiece handles set 5 itself and never
// calls this for it.
FlatLook flatLook(int set) {
    switch (set) {
        case 2:
            return {PieceFamily::Fantasy, QColor(252, 232, 160), QColor(110, 60, 10),
                    QColor(86, 34, 120), QColor(240, 210, 120)};
        case 3:
            return {PieceFamily::Modern, QColor(250, 252, 255), QColor(30, 80, 160),
                    QColor(44, 56, 78), QColor(200, 225, 255)};
        case 4:
            return {PieceFamily::Letters, QColor(255, 255, 255), QColor(0, 0, 0),
                    QColor(20, 20, 20), QColor(235, 235, 235)};
        case 1:
        default:
            return {PieceFamily::Staunton, QColor(252, 248, 236), QColor(20, 20, 20),
                    QColor(36, 36, 36), QColor(230, 230, 230)};
    }
}

QTransform fit(const PieceShape& s, double boxHeight, double maxWidth, QPointF foot) {
    const QRectF b = s.body.boundingRect();
    // Flat pictures are widened a little: at 40 pixels a turned profile reads too thin.
    const double scale = boxHeight / 100.0;
    const double sx = std::min(scale * 1.25, maxWidth / std::max(1.0, b.width()));
    QTransform t;
    t.translate(foot.x(), foot.y());
    t.scale(sx, scale);
    return t;
}

// The silhouette of a flat piece in two tones with its inner lines.
void drawFlatShape(QPainter& p, const PieceShape& s, const QTransform& t, QColor fill,
                   QColor outline, QColor detail, double lineWidth) {
    const QPainterPath body = t.map(s.body);
    const QRectF b = body.boundingRect();
    // A diagonal gradient, brighter at the top left and darker at the bottom right, gives the flat
    // picture some depth.
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0, Texture::shade(fill, 1.15));
    g.setColorAt(1, Texture::shade(fill, 0.85));
    p.setPen(QPen(outline, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    // Inner lines use a thinner pen and no brush, so they are stroked over the filled body and not
    // filled.
    p.setPen(QPen(detail, lineWidth * 0.8, Qt::SolidLine, Qt::RoundCap));
    for (const QPainterPath& d : s.details) p.drawPath(t.map(d));
}

}  // namespace

// Built once, on the first call, as a function-local static.
const std::vector<UprightSet>& PieceSets::upright() {
    static const std::vector<UprightSet> sets = buildUpright();
    return sets;
}

// For example, size 40 is drawn on a 160-pixel canvas.
QImage PieceSets::flatPiece(int set, int kind, bool white, int size) {
    // Drawn four times larger and scaled down for clean edges at 40 and 24 pixels.
    const int big = size * 4;
    QImage img(big, big, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Set 5 draws no silhouette of its own family: it prints the Staunton outline on a disc.
    if (set == 5) {
        // Magnetic: a round token with the piece printed on it.
        const QPointF c(big / 2.0, big / 2.0);
        const double r = big * 0.45;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        // The shadow is the same disc shifted slightly right and down, and is drawn first so the
        // token covers most of it.
        p.drawEllipse(c + QPointF(big * 0.02, big * 0.03), r, r);
        // The gradient centre sits up and to the left of the disc centre, so the highlight falls
        // at the upper left.
        QRadialGradient g(c - QPointF(r * 0.3, r * 0.4), r * 1.4);
        const QColor disc = white ? QColor(236, 232, 220) : QColor(150, 24, 30);
        g.setColorAt(0, Texture::shade(disc, 1.25));
        g.setColorAt(1, Texture::shade(disc, 0.75));
        p.setBrush(g);
        p.setPen(QPen(Texture::shade(disc, 0.5), big * 0.02));
        p.drawEllipse(c, r, r);
        const PieceShape s = PieceShapes::make(PieceFamily::Staunton, kind);
        // With big = 160 the piece is fitted into a box 99.2 high, with its foot 48 pixels below
        // the disc centre, which keeps it inside the 72-pixel radius.
        const QTransform t = fit(s, big * 0.62, big * 0.6, QPointF(c.x(), c.y() + big * 0.3));
        p.setPen(Qt::NoPen);
        // The printed piece is a single fill with no outline, in a colour that contrasts with the
        // disc.
        p.setBrush(white ? QColor(40, 40, 40) : QColor(250, 240, 220));
        p.drawPath(t.map(s.body));
    } else {
        const FlatLook look = flatLook(set);
        const PieceShape s = PieceShapes::make(look.family, kind);
        // Shapes taller than 100 units get a proportionally smaller box, so their top stays at
        // 0.86 × big. Example: a 116-unit fantasy king gets 0.86 × 100/116 of big as its box for
        // 100 units, and so spans exactly 0.86 × big. The foot sits at 94% of the canvas height.
        const QTransform t = fit(s, big * 0.86 * std::min(1.0, 100.0 / std::max(100.0, s.height)),
                                 big * 0.86, QPointF(big / 2.0, big * 0.94));
        // Both colours keep a dark outline; black pieces show their inner lines in a light tone.
        drawFlatShape(p, s, t, white ? look.whiteFill : look.blackFill,
                      white ? look.whiteLine : QColor(10, 10, 10),
                      white ? look.whiteLine : look.blackLine, big * (size < 30 ? 0.05 : 0.035));
    }
    p.end();
    // The canvas is square, so ignoring the aspect ratio changes nothing.
    return img.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage PieceSets::uprightPiece(const UprightSet& set, int kind, bool white) {
    // The canvas is 207 × 420, three times the 69 × 140 frame.
    const int k = 3;  // drawn three times larger, then reduced
    const int w = 69 * k, h = 140 * k;
    const PieceShape s = PieceShapes::make(set.family, kind);
    // Standing letters follow the turned pieces' heights (a short pawn, a tall king), so a row
    // of pawns in front does not hide the pieces behind it.
    static const double letterHeight[] = {0, 0.66, 0.8, 0.86, 0.76, 0.94, 1.0};
    const double byKind = set.family == PieceFamily::Letters ? letterHeight[kind] : 1.0;
    // The piece's top must stay 10 units below the frame top, with a 2% margin, and the scale is
    // capped at 1.05. Shapes are counted as at least 100 high, so every piece of an ordinary set
    // gets the same scale. Example: footOffset 125 and a Staunton king of 100 give 0.98 × 115/100
    // = 1.127, capped to 1.05; a fantasy king of 116 with footOffset 127 gives 0.988.
    const double scale =
        std::min(1.05, 0.98 * (set.footOffset - 10) / std::max(100.0, s.height)) * byKind * k;
    QTransform t;
    // x = 102 on the enlarged canvas becomes column 34 after the reduction, the middle of the 69
    // columns.
    t.translate(w / 2.0 - 0.5 * k, set.footOffset * k);
    t.scale(scale, scale);
    QPainterPath body = t.map(s.body);
    // Seen slightly from above: the foot is an ellipse.
    const QRectF bb = body.boundingRect();
    QPainterPath foot;
    // The foot ellipse is at most 31 units wide on each side, the half-width of the turned bases.
    // It is flattened to 0.3 and raised by 0.28 of its half-width, so its lower edge sits just
    // below the foot line.
    const double footHalf = std::min(bb.width() / 2, 31.0 * scale);
    foot.addEllipse(QPointF(w / 2.0 - 0.5 * k, set.footOffset * k - footHalf * 0.28), footHalf,
                    footHalf * 0.3);
    body = body.united(foot);

    // The mask serves twice: as the piece's alpha, and as the surface from which the normals below
    // are estimated.
    QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(body);
    }
    const Material& mat = white ? set.white : set.black;
    // The seed offset, kind × 2 plus one for black, gives each of the twelve pieces of a set its
    // own texture patch.
    const QImage tex = Texture::render(mat, {w, h}, kind * 2 + (white ? 0 : 1));
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Light from the upper left, in front of the board.
    const double lx = -0.55, ly = -0.55, lz = 0.63;
    for (int y = 0; y < h; ++y) {
        const QRgb* mrow = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        const QRgb* tr = reinterpret_cast<const QRgb*>(tex.constScanLine(y));
        int x = 0;
        // Each row is split into runs of pixels with mask alpha of at least 128, and each run is
        // shaded as the cross-section of a cylinder.
        while (x < w) {
            if (qAlpha(mrow[x]) < 128) {
                ++x;
                continue;
            }
            int end = x;
            while (end < w && qAlpha(mrow[end]) >= 128) ++end;
            // For a run from x = 10 to 19: mid 14.5 and half 5, so pixel 10 gets nx = −0.9.
            // Clamping to ±0.98 keeps the edge pixels from facing fully sideways.
            const double mid = (x + end - 1) / 2.0, half = std::max(1.0, (end - x) / 2.0);
            for (int i = x; i < end; ++i) {
                const double nx = std::clamp((i - mid) / half, -0.98, 0.98);
                // Edges facing up catch light: coverage above versus below.
                const int up =
                    y >= 4 ? qAlpha(reinterpret_cast<const QRgb*>(mask.constScanLine(y - 4))[i])
                           : 0;
                const int down =
                    y + 4 < h ? qAlpha(reinterpret_cast<const QRgb*>(mask.constScanLine(y + 4))[i])
                              : 0;
                const double ny = (up - down) / 255.0 * -0.6;
                // At edges nx² + ny² can pass 1 (0.98² + 0.6² ≈ 1.32), so the floor 0.02 keeps the
                // square root real and nz small.
                double nz = std::sqrt(std::max(0.02, 1 - nx * nx - ny * ny));
                const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
                // The dot product is divided by the normal's length and clamped at 0, so faces
                // turned away get only the ambient term.
                const double dot = std::max(0.0, (nx * lx + ny * ly + nz * lz) / len);
                // Reflection towards the viewer.
                const double rz = 2 * dot * nz / len - lz;
                const double specular = set.shine * std::pow(std::max(0.0, rz), 8 + set.shine * 40);
                // 0.38 ambient plus up to 0.78 diffuse: a face turned straight at the light is
                // brightened to 1.16 times the texture.
                const double light = 0.38 + 0.78 * dot;
                const QRgb c = tr[i];
                const int alpha = qAlpha(mrow[i]);
                // The highlight adds up to 200 to each channel before clamping, so polished sets
                // can reach white.
                auto ch = [&](int v) {
                    return std::clamp(int(v * light + specular * 200), 0, 255);
                };
                // The channels are multiplied by the mask alpha to match the premultiplied format
                // of img.
                out[i] = qRgba(ch(qRed(c)) * alpha / 255, ch(qGreen(c)) * alpha / 255,
                               ch(qBlue(c)) * alpha / 255, alpha);
            }
            x = end;
        }
    }
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(body);
        const QColor base = mat.base;
        // The ink is darker than white pieces and lighter than black ones; alpha 170 lets the
        // texture show through.
        const QColor ink = white ? Texture::shade(base, 0.45) : Texture::shade(base, 2.0);
        p.setPen(QPen(QColor(ink.red(), ink.green(), ink.blue(), 170), 1.6 * k, Qt::SolidLine,
                      Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (const QPainterPath& d : s.details) p.drawPath(t.map(d));
        // The chest point is 36% of the shape's height above the foot, but never less than 24
        // units, mapped into the frame.
        const QPointF chest = t.map(QPointF(0, -std::max(24.0, s.height * 0.36)));
        const double ds = 16 * k;
        switch (set.decor) {
            case PieceDecor::Tribal:
                p.setPen(QPen(white ? QColor(90, 40, 10) : QColor(230, 190, 120), 1.2 * k));
                // Seven rising strokes here and seven falling ones below form a zigzag of seven
                // peaks, each 5k wide and 4k high.
                for (int i = -3; i <= 3; ++i)
                    p.drawLine(chest + QPointF(i * 5 * k, 0),
                               chest + QPointF(i * 5 * k + 2.5 * k, -4 * k));
                for (int i = -3; i <= 3; ++i)
                    p.drawLine(chest + QPointF(i * 5 * k + 2.5 * k, -4 * k),
                               chest + QPointF(i * 5 * k + 5 * k, 0));
                break;
            case PieceDecor::Cherry:
                // The cherry sits above the top of the shape, outside the body, so it would be cut
                // away if clipping stayed on.
                p.setClipping(false);
                Decor::cherry(p, t.map(QPointF(0, -s.height)) + QPointF(0, -2 * k), 11 * k);
                break;
            case PieceDecor::Pumpkin: {
                p.setPen(Qt::NoPen);
                p.setBrush(white ? QColor(90, 30, 0) : QColor(250, 200, 60));
                const QPointF c = chest;
                // Two triangular eyes and a downward-pointing mouth below the chest point.
                p.drawPolygon(QPolygonF({c + QPointF(-6 * k, -3 * k), c + QPointF(-2 * k, -3 * k),
                                         c + QPointF(-4 * k, -7 * k)}));
                p.drawPolygon(QPolygonF({c + QPointF(2 * k, -3 * k), c + QPointF(6 * k, -3 * k),
                                         c + QPointF(4 * k, -7 * k)}));
                p.drawPolygon(QPolygonF(
                    {c + QPointF(-7 * k, 0), c + QPointF(7 * k, 0), c + QPointF(0, 5 * k)}));
                break;
            }
            case PieceDecor::Shamrock:
                Decor::shamrock(p, chest, ds, white ? QColor(40, 150, 60) : QColor(240, 250, 230));
                break;
            case PieceDecor::Paw:
                Decor::paw(p, chest, ds, white ? QColor(90, 66, 40) : QColor(220, 220, 226));
                break;
            case PieceDecor::GoldRim:
                p.setPen(QPen(QColor(236, 190, 70), 1.5 * k));
                // One gold band across the body 10 units above the foot, and one across the chest.
                p.drawLine(t.map(QPointF(-40, -10)), t.map(QPointF(40, -10)));
                p.drawLine(chest + QPointF(-30 * k, 0), chest + QPointF(30 * k, 0));
                break;
            case PieceDecor::None:
                break;
        }
        // Clipping is turned off so the body outline is stroked in full and not only on its inner
        // half.
        p.setClipping(false);
        // A thin dark edge keeps the pieces readable on any square.
        p.setPen(QPen(QColor(0, 0, 0, 110), 1.0 * k));
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
    }
    // The image is converted to non-premultiplied ARGB32, so the colour read below is the straight
    // colour.
    const QImage small = img.scaled(69, 140, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    // Hard edges on the transparent colour: the frames are cut and keyed by that one colour.
    const QRgb key = transparentColour().rgb();
    QImage frame(69, 140, QImage::Format_RGB32);
    for (int y = 0; y < 140; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < 69; ++x) {
            // Pixels with alpha of at least 110 become fully opaque and all others become the key,
            // so the frame has no partial transparency.
            QRgb c = qAlpha(in[x]) >= 110 ? (in[x] | 0xff000000u) : key;
            // An opaque pixel that matches the key exactly has its lowest blue bit flipped, so it
            // is not keyed out.
            if (qAlpha(in[x]) >= 110 && (c & 0xffffff) == (key & 0xffffff))
                c ^= 1;  // never the key by chance
            out[x] = c;
        }
    }
    return frame;
}

// 421 = 1 + 6 × 70 frame columns; the rows start at 0 and 141, so 281 = 2 × 140 + 1. A one-pixel
// strip of key colour separates neighbouring frames.
QImage PieceSets::sheet(const UprightSet& set) {
    QImage img(421, 281, QImage::Format_RGB32);
    img.fill(transparentColour());
    QPainter p(&img);
    static const int order[] = {1, 4, 2, 3, 5, 6};  // pawn, rook, knight, bishop, queen, king
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i)
            p.drawImage(1 + 70 * i, row * 141, uprightPiece(set, order[i], row == 0));
    return img;
}
