// The static evaluation: how good a position is for the top side, in pawns.
#pragma once

#include <array>
#include <cstdint>

#include "board.h"
#include "squaresets.h"

namespace chess {

// Material plus a small positional sum, both accumulated over the squares row by row. The
// side argument is not used; the move number switches the opening terms to the later ones.
double Evaluate(const Board& b, int side, int moveNumber);

// The material in pawns: whole numbers, so any order of summing gives the same value and the
// search can carry it from move to move.
int materialPoints(const Board& b);
inline constexpr int kMaterialPoints[17] = {0, 1, 3, 3, 5, 9, 0, 0, 0, 0, 0, -1, -3, -3, -5, -9, 0};

// Evaluate, given the board's material.
double evaluateWithMaterial(const Board& b, int material, int moveNumber);

// Remembers positional sums by what alone decides them, so that a sum met again is looked up
// instead of added up term by term (the same additions in the same order give the same double).
// In the opening that is how many terms each row adds; later it is where the pawns, the central
// top knights and the top sliders stand and how many targets each slider has. A search keeps one.
class EvalCache {
  public:
    // Opening sums: the key is the per-row counts, at most 8 to a byte.
    bool findOpening(uint64_t counts, double& sum) const {
        const OpeningEntry& e = opening_[slot(counts)];
        if (e.key != (counts | kUsed)) return false;
        sum = e.sum;
        return true;
    }
    void putOpening(uint64_t counts, double sum) { opening_[slot(counts)] = {counts | kUsed, sum}; }

    // Later sums: the pawns, the central knights and sliders, and the sliders' target counts.
    bool findLater(uint64_t pawns, uint64_t pieces, uint64_t counts, double& sum) const {
        const LaterEntry& e = later_[slot(pawns ^ pieces * 0x2545F4914F6CDD1Dull ^ counts * 31)];
        if (e.pawns != pawns || e.pieces != pieces || e.counts != (counts | kUsed)) return false;
        sum = e.sum;
        return true;
    }
    void putLater(uint64_t pawns, uint64_t pieces, uint64_t counts, double sum) {
        later_[slot(pawns ^ pieces * 0x2545F4914F6CDD1Dull ^ counts * 31)] = {pawns, pieces,
                                                                          counts | kUsed, sum};
    }

  private:
    static constexpr int kBits = 14;
    static constexpr uint32_t kSize = 1u << kBits;
    // Keys never use the top bit, so it marks a used entry.
    static constexpr uint64_t kUsed = uint64_t{1} << 63;
    struct OpeningEntry {
        uint64_t key = 0;
        double sum = 0;
    };
    struct LaterEntry {
        uint64_t pawns = 0, pieces = 0, counts = 0;
        double sum = 0;
    };
    static uint32_t slot(uint64_t key) {
        return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
    }
    std::array<OpeningEntry, kSize> opening_{};
    std::array<LaterEntry, kSize> later_{};
};

// The number of pawns and top knights and bishops on each row, one row to a byte: what alone
// decides the positional sum of the opening.
inline uint64_t openingCounts(const squares::SquareSets& s) {
    uint64_t x = s.piece[TopPawn] | s.piece[BottomPawn] | s.piece[TopKnight] | s.piece[TopBishop];
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
}
inline constexpr int kOpeningLimit = 10;  // move numbers up to this one count as the opening

// Which piece codes the opening counts: both sides' pawns, the top side's knights and bishops.
inline constexpr uint8_t kOpeningCounted[17] = {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
// The count word's unit for the row of a square.
constexpr uint64_t openingRowUnit(int sq) {
    return uint64_t{1} << ((sq >> 3) << 3);
}

// The opening's positional sum for these per-row counts, from the cache when it holds it.
double openingPositionalMissed(uint64_t counts, EvalCache& cache);
inline double openingPositional(uint64_t counts, EvalCache& cache) {
    double positional;
    if (cache.findOpening(counts, positional)) return positional;
    return openingPositionalMissed(counts, cache);
}

double evaluateSetsFully(const squares::SquareSets& s, int material, int moveNumber,
                         EvalCache* cache);

// Evaluate on the square sets of a board with its material; the cache may be null.
inline double evaluateSets(const squares::SquareSets& s, int material, int moveNumber,
                           EvalCache* cache) {
    double positional;
    if (moveNumber <= kOpeningLimit && cache && cache->findOpening(openingCounts(s), positional))
        return material + positional;
    return evaluateSetsFully(s, material, moveNumber, cache);
}

}  // namespace chess
