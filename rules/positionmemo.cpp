/*
 * Keeps, per set and per board key, the first value stored at each search ply, so that a lookup
 * finds what a scan through entries in storage order would find first. rowKeys packs a board into
 * eight row keys, and store caps the entries for each piece count.
 */
#include "positionmemo.h"

#include <limits>

namespace chess {

RowKeys rowKeys(const Board& b) {
    RowKeys keys;
    for (int r = 3; r <= 10; ++r) {
        uint32_t key = 0;
        for (int c = 10; c >= 3; --c) {
            const uint8_t v = b.at(r, c);
            // Eight base-13 digits reach at most 13^8 - 1 = 815,730,720, which fits in 32 bits;
            // column 3 ends up as the lowest digit.
            key = key * 13 + (v > 10 ? v - 4 : v);
        }
        keys[r - 3] = key;
    }
    return keys;
}

int occupiedSquares(const Board& b) {
    int n = 0;
    for (int r = 3; r <= 10; ++r)
        for (int c = 3; c <= 10; ++c) n += b.at(r, c) != Empty;
    return n;
}

size_t PositionMemo::KeyHash::operator()(const RowKeys& k) const noexcept {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (uint32_t v : k) h = (h ^ v) * 0xBF58476D1CE4E5B9ull, h ^= h >> 29;
    return static_cast<size_t>(h);
}

bool PositionMemo::lookup(int set, const RowKeys& keys, int ply, double& value) const {
    const auto it = maps_[set].find(keys);
    if (it == maps_[set].end()) return false;
    uint64_t first = std::numeric_limits<uint64_t>::max();
    // The smallest age among plies 0..ply belongs to the oldest matching entry.
    for (int p = 0; p <= ply && p < kPlies; ++p) {
        if (it->second.order[p] < first) {
            first = it->second.order[p];
            value = it->second.value[p];
        }
    }
    return first != std::numeric_limits<uint64_t>::max();
}

void PositionMemo::store(int set, const RowKeys& keys, int pieceCount, int ply, double value) {
    if (pieceCount < 0 || pieceCount > 32 || ply < 0 || ply >= kPlies) return;
    if (counts_[set][pieceCount] >= kMaxEntries) return;
    // The count grows even when this ply's slot is already taken, so a repeated store uses up
    // capacity without changing what lookup finds.
    ++counts_[set][pieceCount];
    const uint64_t order = stored_++;
    auto [it, inserted] = maps_[set].try_emplace(keys);
    // The largest age marks a ply with nothing stored.
    if (inserted) it->second.order.fill(std::numeric_limits<uint64_t>::max());
    if (it->second.order[ply] == std::numeric_limits<uint64_t>::max()) {
        it->second.order[ply] = order;
        it->second.value[ply] = value;
    }
}

}  // namespace chess
