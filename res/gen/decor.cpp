/*
 * Paints small vector motifs straight onto a caller's QPainter. Each motif is placed by one point
 * and scaled by one size, with offsets given as multiples of that size and y growing downward.
 * Every routine sets the pen and brush it needs and leaves them changed, so a caller drawing
 * afterwards must set its own. ball is the shared shading step: rivet and cherry finish with it
 * and bolt draws one as its hub, while other gradients take their stops from Texture::shade on the
 * given colour.
 */
#include "decor.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "texture.h"

// The gradient centre sits 0.35r up and left of the disc centre, with a radius of 1.3r. The
// nearest edge is about 0.5r from the highlight, so it takes colours near 0.39 of the way. The
// farthest edge, about 1.5r away, lies past the last stop and keeps the darkest colour.
void Decor::ball(QPainter& p, QPointF c, double r, const QColor& base) {
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.35), r * 1.3);
    g.setColorAt(0, Texture::shade(base, 1.6));
    g.setColorAt(0.5, base);
    g.setColorAt(1, Texture::shade(base, 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// The shadow disc is offset 0.3r down and right at alpha 90 and drawn first. The ball then covers
// most of it, leaving a dark crescent at the lower right.
void Decor::rivet(QPainter& p, QPointF c, double r, const QColor& base) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(r * 0.3, r * 0.3), r, r);
    ball(p, c, r, base);
}

// The hexagon's corners are at 60° steps turned by 0.3 radian, about 17°, so no edge is level. A
// ball of half the radius forms the head, and a slot 0.8r long is stroked across it. Pen widths
// never fall below 1 pixel.
void Decor::bolt(QPainter& p, QPointF c, double r, const QColor& base) {
    QPolygonF hex;
    for (int i = 0; i < 6; ++i)
        hex << c + QPointF(r * std::cos(i * M_PI / 3 + 0.3), r * std::sin(i * M_PI / 3 + 0.3));
    p.setPen(QPen(Texture::shade(base, 0.4), 1));
    QLinearGradient g(c - QPointF(r, r), c + QPointF(r, r));
    g.setColorAt(0, Texture::shade(base, 1.5));
    g.setColorAt(1, Texture::shade(base, 0.6));
    p.setBrush(g);
    p.drawPolygon(hex);
    ball(p, c, r * 0.5, base);
    p.setPen(QPen(Texture::shade(base, 0.3), std::max(1.0, r * 0.15)));
    p.drawLine(c - QPointF(r * 0.4, 0), c + QPointF(r * 0.4, 0));
}

// The three leaves point at −90°, 30° and 150°, that is up, lower right and lower left. Each leaf
// is two circles of radius 0.2s set 0.3s out along the leaf direction d and 0.12s to either side
// along its perpendicular n, forming the heart's two lobes.
void Decor::shamrock(QPainter& p, QPointF c, double s, const QColor& colour) {
    p.setPen(QPen(Texture::shade(colour, 0.5), std::max(0.8, s * 0.05)));
    p.setBrush(colour);
    for (int i = 0; i < 3; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 3;
        const QPointF d(std::cos(a), std::sin(a));
        const QPointF n(-d.y(), d.x());
        p.drawEllipse(c + d * s * 0.3 + n * s * 0.12, s * 0.2, s * 0.2);
        p.drawEllipse(c + d * s * 0.3 - n * s * 0.12, s * 0.2, s * 0.2);
    }
    p.setPen(
        QPen(Texture::shade(colour, 0.6), std::max(1.0, s * 0.08), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(s * 0.15, s * 0.55));
}

void Decor::pumpkin(QPainter& p, QPointF c, double s) {
    const QColor orange(240, 130, 20);
    p.setPen(QPen(QColor(120, 50, 0), std::max(1.0, s * 0.04)));
    for (int i = -1; i <= 1; ++i) {
        QRadialGradient g(c + QPointF(i * s * 0.22 - s * 0.1, -s * 0.15), s * 0.6);
        g.setColorAt(0, QColor(255, 190, 80));
        g.setColorAt(1, Texture::shade(orange, 0.7));
        p.setBrush(g);
        p.drawEllipse(c + QPointF(i * s * 0.22, 0), s * (i == 0 ? 0.3 : 0.28), s * 0.36);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 100, 20));
    // The stem spans −0.48s to −0.33s, overlapping the lobes' top at −0.36s so no gap shows.
    p.drawRect(QRectF(c.x() - s * 0.05, c.y() - s * 0.48, s * 0.1, s * 0.15));
    // The face glows.
    p.setBrush(QColor(255, 235, 90));
    QPolygonF eye1, eye2, mouth;
    eye1 << c + QPointF(-s * 0.22, -s * 0.02) << c + QPointF(-s * 0.08, -s * 0.02)
         << c + QPointF(-s * 0.15, -s * 0.16);
    eye2 << c + QPointF(s * 0.08, -s * 0.02) << c + QPointF(s * 0.22, -s * 0.02)
         << c + QPointF(s * 0.15, -s * 0.16);
    // The mouth's eight points zigzag along the top edge to form teeth, then close through the low
    // point at 0.26s.
    mouth << c + QPointF(-s * 0.25, s * 0.08) << c + QPointF(-s * 0.12, s * 0.14)
          << c + QPointF(-s * 0.06, s * 0.08) << c + QPointF(0, s * 0.15)
          << c + QPointF(s * 0.06, s * 0.08) << c + QPointF(s * 0.12, s * 0.14)
          << c + QPointF(s * 0.25, s * 0.08) << c + QPointF(0, s * 0.26);
    p.drawPolygon(eye1);
    p.drawPolygon(eye2);
    p.drawPolygon(mouth);
}

// The outline is mirrored about the centre: it starts and ends at c and reaches wing tips at
// ±0.6s. The quadratic segments scallop the lower edge between them, and a small ellipse just
// above c forms the head.
void Decor::bat(QPainter& p, QPointF c, double s, const QColor& colour) {
    QPainterPath path;
    path.moveTo(c);
    path.cubicTo(c + QPointF(-s * 0.2, -s * 0.3), c + QPointF(-s * 0.5, -s * 0.3),
                 c + QPointF(-s * 0.6, -s * 0.05));
    path.quadTo(c + QPointF(-s * 0.45, -s * 0.05), c + QPointF(-s * 0.4, s * 0.08));
    path.quadTo(c + QPointF(-s * 0.3, -s * 0.02), c + QPointF(-s * 0.2, s * 0.1));
    path.quadTo(c + QPointF(-s * 0.1, 0), c + QPointF(0, s * 0.12));
    path.quadTo(c + QPointF(s * 0.1, 0), c + QPointF(s * 0.2, s * 0.1));
    path.quadTo(c + QPointF(s * 0.3, -s * 0.02), c + QPointF(s * 0.4, s * 0.08));
    path.quadTo(c + QPointF(s * 0.45, -s * 0.05), c + QPointF(s * 0.6, -s * 0.05));
    path.cubicTo(c + QPointF(s * 0.5, -s * 0.3), c + QPointF(s * 0.2, -s * 0.3), c);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.drawEllipse(c + QPointF(0, -s * 0.05), s * 0.08, s * 0.1);
}

// The main pad sits 0.15s below the anchor. Of the four toes, the outer pair at ±0.32s sit lower,
// at −0.12s, than the inner pair at ±0.12s, at −0.3s.
void Decor::paw(QPainter& p, QPointF c, double s, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c + QPointF(0, s * 0.15), s * 0.28, s * 0.22);
    const double xs[] = {-0.32, -0.12, 0.12, 0.32};
    const double ys[] = {-0.12, -0.3, -0.3, -0.12};
    for (int i = 0; i < 4; ++i) p.drawEllipse(c + QPointF(xs[i] * s, ys[i] * s), s * 0.1, s * 0.13);
}

void Decor::shield(QPainter& p, QPointF c, double s, const QColor& field, const QColor& charge) {
    QPainterPath path;
    path.moveTo(c + QPointF(-s * 0.4, -s * 0.45));
    path.lineTo(c + QPointF(s * 0.4, -s * 0.45));
    path.lineTo(c + QPointF(s * 0.4, 0));
    path.quadTo(c + QPointF(s * 0.35, s * 0.35), c + QPointF(0, s * 0.5));
    path.quadTo(c + QPointF(-s * 0.35, s * 0.35), c + QPointF(-s * 0.4, 0));
    path.closeSubpath();
    p.setPen(QPen(QColor(230, 190, 80), std::max(1.0, s * 0.07)));
    p.setBrush(field);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(charge);
    p.drawRect(QRectF(c.x() - s * 0.06, c.y() - s * 0.35, s * 0.12, s * 0.7));
    p.drawRect(QRectF(c.x() - s * 0.28, c.y() - s * 0.12, s * 0.56, s * 0.12));
}

void Decor::lantern(QPainter& p, QPointF top, double s) {
    p.setPen(QPen(QColor(60, 30, 10), std::max(1.0, s * 0.04)));
    p.drawLine(top, top + QPointF(0, s * 0.2));
    const QPointF c = top + QPointF(0, s * 0.55);
    QRadialGradient g(c, s * 0.4);
    g.setColorAt(0, QColor(255, 120, 60));
    g.setColorAt(1, QColor(170, 10, 10));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 0, 0), 1));
    p.drawEllipse(c, s * 0.32, s * 0.36);
    p.setBrush(QColor(220, 170, 40));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(c.x() - s * 0.16, c.y() - s * 0.4, s * 0.32, s * 0.08));
    p.drawRect(QRectF(c.x() - s * 0.16, c.y() + s * 0.32, s * 0.32, s * 0.08));
    p.setPen(QPen(QColor(220, 170, 40), std::max(1.0, s * 0.03)));
    for (int i = -1; i <= 1; ++i)
        p.drawLine(c + QPointF(i * s * 0.05, s * 0.4), c + QPointF(i * s * 0.05, s * 0.6));
}

// The pen is set with no brush so the curved stem is stroked but not filled. The fruit is drawn
// last, 0.15s below c with radius 0.3s, so it covers the foot of the stem.
void Decor::cherry(QPainter& p, QPointF c, double s) {
    p.setPen(QPen(QColor(70, 110, 30), std::max(1.0, s * 0.08), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath stem;
    stem.moveTo(c);
    stem.quadTo(c + QPointF(s * 0.1, -s * 0.5), c + QPointF(s * 0.3, -s * 0.6));
    p.drawPath(stem);
    ball(p, c + QPointF(0, s * 0.15), s * 0.3, QColor(200, 10, 30));
}

// The polygon has 2·points corners starting straight up, alternating outer and inner radii. With 5
// points, the step is 36° and every odd corner takes the inner radius.
void Decor::star(QPainter& p, QPointF c, double outer, double inner, int points,
                 const QColor& colour) {
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 ? inner : outer;
        poly << c + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.setPen(QPen(Texture::shade(colour, 0.55), std::max(0.8, outer * 0.06)));
    QRadialGradient g(c, outer);
    g.setColorAt(0, Texture::shade(colour, 1.5));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.drawPolygon(poly);
}

// The trunk rises 0.55s from the foot, and two branches fork off it. The flat canopy, 1.2s wide
// and 0.25s tall, spans −0.85s to −0.6s, so the branch tips at −0.65s and −0.68s end inside it.
void Decor::acacia(QPainter& p, QPointF foot, double s, const QColor& colour) {
    p.setPen(QPen(colour, std::max(1.5, s * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, foot + QPointF(0, -s * 0.55));
    p.drawLine(foot + QPointF(0, -s * 0.4), foot + QPointF(-s * 0.25, -s * 0.65));
    p.drawLine(foot + QPointF(0, -s * 0.45), foot + QPointF(s * 0.3, -s * 0.68));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(foot.x() - s * 0.6, foot.y() - s * 0.85, s * 1.2, s * 0.25));
}
