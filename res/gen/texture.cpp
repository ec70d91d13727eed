/*
 * Generates material images pixel by pixel from two noise fields seeded from the material seed and
 * extraSeed: one for broad patterns and one for fine detail. render rotates each pixel's
 * coordinates by an angle taken from the noise and picks a formula by finish. Each formula reduces
 * to a blend weight between base and accent plus a lightness factor. blend does the mixing,
 * lightening and clamping for every finish, and mix and shade reuse it for the painters' colour
 * work.
 */
#include "texture.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace {

// Rounds and clamps, so any overshoot from a light factor saturates: 240 * 1.1 = 264 gives 255.
int clamp255(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

QRgb rgb(double r, double g, double b) {
    return qRgb(clamp255(r), clamp255(g), clamp255(b));
}

QRgb blend(const QColor& a, const QColor& b, double t, double light) {
    // Weights outside 0..1 are clamped, so a negative finish term shows pure base and a large one
    // pure accent. The light factor multiplies after the mix.
    t = std::clamp(t, 0.0, 1.0);
    return rgb((a.red() + (b.red() - a.red()) * t) * light,
               (a.green() + (b.green() - a.green()) * t) * light,
               (a.blue() + (b.blue() - a.blue()) * t) * light);
}

}  // namespace

QColor Texture::mix(const QColor& a, const QColor& b, double t) {
    return QColor(blend(a, b, t, 1.0));
}

QColor Texture::shade(const QColor& c, double factor) {
    // Factors up to 1 scale every channel. Above 1, the colour moves toward white by factor - 1,
    // capped at full white, so 1.4 goes 40% of the way.
    if (factor <= 1) return QColor(rgb(c.red() * factor, c.green() * factor, c.blue() * factor));
    const double t = std::min(1.0, factor - 1);
    return mix(c, Qt::white, t);
}

QImage Texture::render(const Material& m, QSize size, uint32_t extraSeed) {
    QImage img(size, QImage::Format_RGB32);
    // Distinct multipliers and offsets keep the two fields apart for the same seeds, and a
    // different extraSeed changes both of them.
    const Noise n(m.seed * 7919 + extraSeed * 104729 + 1);
    const Noise fine(m.seed * 31 + extraSeed * 977 + 2);
    const double s = m.scale;
    // Each tile gets its own direction so neighbouring squares never repeat each other.
    const double angle = n.lattice(3, 5) * 3.14159;
    const double ca = std::cos(angle), sa = std::sin(angle);
    for (int y = 0; y < size.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The coordinates are scaled so that scale 1 spans one noise unit every 64 pixels;
            // doubling scale makes the pattern twice as fine.
            const double u = (x * ca - y * sa) * s / 64.0;
            const double v = (x * sa + y * ca) * s / 64.0;
            QRgb out;
            switch (m.finish) {
                case Finish::Marble: {
                    // Soft main veins that fade in and out along their length, each with a
                    // faint halo, a network of fine hair veins, over a cloudy ground.
                    const double t = n.turbulence(u * 1.1, v * 1.1, 6);
                    const double w = std::sin((u * 1.6 + v * 0.5) * 2.6 + t * 6.0);
                    const double strength = 0.35 + 0.65 * n.fbm(u * 1.2 + 9, v * 1.2 - 4, 3);
                    // Raising 1 - |w| to a high power keeps only narrow ridges where w crosses
                    // zero. At |w| = 0.1 the vein term is 0.48, while the squared halo is 0.81 *
                    // 0.22. The power 22 on hair gives still thinner lines.
                    const double vein = std::pow(1 - std::abs(w), 7) * strength;
                    const double halo = std::pow(1 - std::abs(w), 2) * 0.22 * strength;
                    const double hair =
                        std::pow(1 - std::abs(std::sin((u * 3.1 - v * 1.7) * 4.0 + t * 9.0)), 22);
                    const double cloud = n.fbm(u * 2 + 40, v * 2, 5);
                    out = blend(m.base, m.accent,
                                vein * 0.8 + halo + hair * 0.35 + (cloud - 0.5) * 0.45,
                                0.9 + cloud * 0.2);
                    break;
                }
                case Finish::Wood: {
                    const double warp = n.fbm(u * 0.6, v * 3.0, 4) * 3.0;
                    const double ring = v * 5.0 + warp;
                    // f is the fractional part of the warped ring coordinate. Cubing it makes each
                    // ring build up slowly and then end sharply: f = 0.5 gives 0.125 and f = 0.9
                    // gives 0.73.
                    const double f = ring - std::floor(ring);
                    const double grain = std::pow(f, 3.0);
                    const double streak = fine.value(u * 0.8, v * 40.0);
                    out =
                        blend(m.base, m.accent, grain * 0.7 + streak * 0.25, 0.92 + streak * 0.12);
                    break;
                }
                case Finish::Metal: {
                    // Uses raw pixel coordinates rather than u and v, so the brushing stays
                    // horizontal on every tile. The far larger y factor stretches the noise into
                    // streaks.
                    const double brush = fine.value(x * 0.02 * s, y * 1.1 * s) * 0.6 +
                                         fine.value(x * 0.1, y * 3.0) * 0.4;
                    // A squared sine along a diagonal lifts the light by up to 0.3 in a band
                    // across the tile.
                    const double sheen =
                        0.85 +
                        0.3 * std::pow(std::sin((x + y * 0.6) / (size.width() + 1.0) * 3.14159), 2);
                    out = blend(m.base, m.accent, brush * 0.45, sheen);
                    break;
                }
                case Finish::Stone: {
                    const double b = n.fbm(u * 1.5, v * 1.5, 5);
                    // Only lattice values above 0.93 make specks; that threshold decides how
                    // sparse they are.
                    const double speck = fine.lattice(x, y) > 0.93 ? 0.35 : 0.0;
                    const double crack = std::pow(1 - std::abs(n.value(u * 3, v * 3) * 2 - 1), 30);
                    out = blend(m.base, m.accent, (b - 0.35) * 0.9 + speck + crack * 0.5,
                                0.85 + b * 0.3);
                    break;
                }
                case Finish::Granite: {
                    const double b = n.fbm(u * 3, v * 3, 3);
                    const double r = fine.lattice(x, y);
                    // Values above 0.8 give light specks and values below 0.12 dark ones. The dark
                    // case can push the weight below zero, where blend clamps it to pure base.
                    const double speck = r > 0.8 ? 0.7 : (r < 0.12 ? -0.3 : 0.0);
                    out = blend(m.base, m.accent, 0.25 + speck + (b - 0.5) * 0.4, 1.0);
                    break;
                }
                case Finish::Lacquer: {
                    const double b = n.fbm(u * 0.8, v * 0.8, 3);
                    // Gloss peaks where (x - y / 2) is 30% of the width and falls to zero a third
                    // of the width to either side. The fourth power sharpens the highlight.
                    const double gloss = std::pow(
                        std::max(0.0, 1 - std::abs((x - y * 0.5) / (size.width() + 1.0) - 0.3) * 3),
                        4);
                    out = blend(m.base, Qt::white, gloss * 0.25, 0.9 + b * 0.2);
                    break;
                }
                case Finish::Sprinkles: {
                    const double b = n.fbm(u * 2, v * 2, 3);
                    // The image is split into 7-pixel cells. Each cell's lattice value decides
                    // whether it holds a sprinkle, and further lattice values shift the dot's
                    // centre.
                    const int cell = 7;
                    const int cx = x / cell, cy = y / cell;
                    const double h = fine.lattice(cx, cy);
                    const double dx = x % cell - 3.5 - (fine.lattice(cx + 9, cy) - 0.5) * 3;
                    const double dy = y % cell - 3.5 - (fine.lattice(cx, cy + 9) - 0.5) * 3;
                    // A squared distance under 2.6 gives dots of about 1.6 pixels radius.
                    if (h > 0.72 && dx * dx + dy * dy < 2.6) {
                        static const QColor sprinkle[] = {
                            QColor(230, 60, 90), QColor(250, 220, 60), QColor(90, 180, 240),
                            QColor(120, 210, 110), QColor(255, 255, 255)};
                        // The colour comes from the same value that decided the dot: int(h * 1000)
                        // % 5 picks one of the five.
                        out = sprinkle[static_cast<int>(h * 1000) % 5].rgb();
                    } else {
                        out = blend(m.base, m.accent, (b - 0.5) * 0.8, 1.0);
                    }
                    break;
                }
                case Finish::Moss: {
                    const double b = n.fbm(u * 2, v * 2, 5);
                    const double blade = fine.value(x * 0.5, y * 0.15);
                    out = blend(m.base, m.accent, b * 0.8 + blade * 0.3 - 0.2, 0.9 + blade * 0.2);
                    break;
                }
                case Finish::Solid:
                // Any finish not listed above is drawn as Solid.
                default: {
                    const double b = fine.fbm(u * 4, v * 4, 2);
                    // Weight 0 gives pure base; only the light factor varies slightly with the
                    // fine noise.
                    out = blend(m.base, m.accent, 0, 0.97 + b * 0.06);
                    break;
                }
            }
            line[x] = out;
        }
    }
    return img;
}
