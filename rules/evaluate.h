// The static evaluation: how good a position is for the top side, in pawns.
#pragma once

#include <cstdint>
#include <vector>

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

// Remembers positional sums of the opening by what alone decides them: how many terms each row
// adds. A search keeps one, so a sum met again is looked up instead of added up term by term.
class EvalCache {
  public:
    EvalCache() : entries_(kSize) {}
    static constexpr int kBits = 14;
    static constexpr uint32_t kSize = 1u << kBits;

    // The stored sum for these per-row counts, or false.
    bool find(uint64_t counts, double& sum) const {
        const Entry& e = entries_[slot(counts)];
        if (e.key != (counts | kUsed)) return false;
        sum = e.sum;
        return true;
    }
    void put(uint64_t counts, double sum) { entries_[slot(counts)] = {counts | kUsed, sum}; }

  private:
    // Counts are at most 8 per byte, so the top bit is free to mark a used entry.
    static constexpr uint64_t kUsed = uint64_t{1} << 63;
    struct Entry {
        uint64_t key = 0;
        double sum = 0;
    };
    static uint32_t slot(uint64_t counts) {
        return static_cast<uint32_t>((counts * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
    }
    std::vector<Entry> entries_;
};

// Evaluate on the square sets of a board with its material; the cache may be null.
double evaluateSets(const squares::SquareSets& s, int material, int moveNumber, EvalCache* cache);

}  // namespace chess
