// Procedural surface textures: marble, wood, metal, stone and the like.
#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

enum class Finish { Solid, Marble, Wood, Metal, Stone, Granite, Lacquer, Sprinkles, Moss };

struct Material {
    Finish finish = Finish::Solid;
    QColor base;
    QColor accent;       // veins, grain, speckles
    double scale = 1.0;  // bigger is finer
    uint32_t seed = 1;
};

class Texture {
  public:
    // An opaque image of the material; extraSeed shifts the pattern (one tile, one square).
    static QImage render(const Material& m, QSize size, uint32_t extraSeed = 0);
    // Colour helpers used by the painters.
    static QColor mix(const QColor& a, const QColor& b, double t);
    static QColor shade(const QColor& c, double factor);  // < 1 darker, > 1 lighter
};
