/*
 * Produces seeded 2D value noise. Each integer lattice point hashes to a value in [0, 1], and
 * value() blends the four corners around a point with a smoothstep weight. fbm() and turbulence()
 * add octaves of halving amplitude at roughly doubled frequency. Rng is a separate xorshift
 * generator.
 */
#include "noise.h"

#include <cmath>

namespace {

uint32_t mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

double smooth(double t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

double Noise::lattice(int x, int y) const {
    const uint32_t h = mix(static_cast<uint32_t>(x) * 0x8da6b343u ^
                           static_cast<uint32_t>(y) * 0xd8163841u ^ seed_ * 0xcb1ab31fu);
    // Keeping the low 24 bits and dividing by 2^24 - 1 makes the result span 0 to 1 inclusive.
    return (h & 0xffffff) / 16777215.0;
}

double Noise::value(double x, double y) const {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double a = lattice(ix, iy);
    const double b = lattice(ix + 1, iy);
    const double c = lattice(ix, iy + 1);
    const double d = lattice(ix + 1, iy + 1);
    // Bilinear blend of the corners; at a lattice point tx = ty = 0, so it returns a exactly.
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double Noise::fbm(double x, double y, int octaves) const {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * value(x, y);
        norm += amp;
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.7;
        amp *= 0.5;
    }
    // Dividing by the summed amplitudes keeps the result within [0, 1].
    return sum / norm;
}

double Noise::turbulence(double x, double y, int octaves) const {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Folds the value around 0.5, giving 0 at the midpoint and 1 at either extreme.
        sum += amp * std::abs(value(x, y) * 2 - 1);
        norm += amp;
        x = x * 2.01 + 3.3;
        y = y * 2.01 + 9.1;
        amp *= 0.5;
    }
    return sum / norm;
}

uint32_t Rng::next() {
    // A zero state stays zero, so every later call returns 0.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}
