// Deterministic value noise for the generated textures: the same seed gives the same bytes on
// every build.
#pragma once

#include <cstdint>

class Noise {
  public:
    explicit Noise(uint32_t seed) : seed_(seed) {}

    // A hash of the lattice point, 0..1.
    double lattice(int x, int y) const;
    // Smoothly interpolated value noise, 0..1.
    double value(double x, double y) const;
    // Sum of octaves, 0..1.
    double fbm(double x, double y, int octaves) const;
    // Sum of absolute octaves around 0.5, 0..1: sharp creases for marble veins.
    double turbulence(double x, double y, int octaves) const;

  private:
    uint32_t seed_;
};

// A small deterministic random sequence (for placing drops, stars, sprinkles).
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next();
    double uniform() { return (next() >> 8) / 16777216.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

  private:
    uint32_t state_;
};
