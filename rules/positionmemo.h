// The memo of positions the search has already valued. Two independent sets, one for the top
// side's nodes and one for the bottom side's, each split by the number of pieces on the board.
// It lives for the whole run of the program and is never cleared.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "board.h"

namespace chess {

// One key per board row 3..10: the squares as base-13 digits, bottom codes 11..16 as 7..12.
using RowKeys = std::array<uint32_t, 8>;
RowKeys rowKeys(const Board& b);
int occupiedSquares(const Board& b);

class PositionMemo {
  public:
    static constexpr int TopSet = 0;
    static constexpr int BottomSet = 1;
    // An array of one piece count never holds more entries than this.
    static constexpr uint32_t kMaxEntries = 1000001;

    // The value of the first stored entry with these keys and a ply no greater than `ply`,
    // as a scan from the oldest entry of the piece count's array would find it.
    bool lookup(int set, const RowKeys& keys, int ply, double& value) const;
    // Appends an entry, unless the piece count's array is full.
    void store(int set, const RowKeys& keys, int pieceCount, int ply, double value);
    uint32_t count(int set, int pieceCount) const { return counts_[set][pieceCount]; }

  private:
    static constexpr int kPlies = 5;
    // For one key: per ply, the age of the first entry stored at that ply and its value.
    struct Firsts {
        std::array<uint64_t, kPlies> order;
        std::array<double, kPlies> value;
    };
    struct KeyHash {
        size_t operator()(const RowKeys& k) const noexcept;
    };
    std::array<std::unordered_map<RowKeys, Firsts, KeyHash>, 2> maps_;
    std::array<std::array<uint32_t, 33>, 2> counts_{};
    uint64_t stored_ = 0;
};

}  // namespace chess
