// Small drawn motifs shared by the boards, pieces and icons.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

// All members are static and draw straight into the painter passed in, changing its pen and brush.
class Decor {
  public:
    static void rivet(QPainter& p, QPointF c, double r, const QColor& base);
    static void bolt(QPainter& p, QPointF c, double r, const QColor& base);
    static void shamrock(QPainter& p, QPointF c, double size, const QColor& colour);
    static void pumpkin(QPainter& p, QPointF c, double size);
    static void bat(QPainter& p, QPointF c, double size, const QColor& colour);
    static void paw(QPainter& p, QPointF c, double size, const QColor& colour);
    static void shield(QPainter& p, QPointF c, double size, const QColor& field,
                       const QColor& charge);
    // The lantern is placed by the top of its string, with its body centred 0.55 size below that
    // point.
    static void lantern(QPainter& p, QPointF top, double size);
    static void cherry(QPainter& p, QPointF c, double size);
    // points counts the tips, and the outline alternates between the outer and inner radii.
    static void star(QPainter& p, QPointF c, double outer, double inner, int points,
                     const QColor& colour);
    // The acacia is placed by the foot of its trunk and grows upward from there.
    static void acacia(QPainter& p, QPointF foot, double size, const QColor& colour);
    // A soft shaded ball (lamps, stars, heads).
    static void ball(QPainter& p, QPointF c, double r, const QColor& base);
};
