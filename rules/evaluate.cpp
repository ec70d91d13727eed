#include "evaluate.h"

namespace chess {

using squares::kTables;
using squares::SquareSets;

namespace {
constexpr double kAdvanceWeight = 0.001;
constexpr double kMobilityWeight = 0.0001;

// The sixteen central squares, rows and columns 5..8.
constexpr uint64_t kCentre = 0x00003C3C3C3C0000ull;

// The opening's positional sum: row by row, the row's advance term once for each of its
// counted pieces, in the order the squares are scanned.
double openingSum(uint64_t counts) {
    double positional = 0;
    for (int r = 3; r <= 10; ++r, counts >>= 8) {
        const double term = kAdvanceWeight * r;
        for (int n = static_cast<int>(counts & 0xFF); n; --n) positional += term;
    }
    return positional;
}

// The number of target-list entries of a top bishop, rook or queen.
int sliderTargets(const SquareSets& s, int sq, bool diagonal, bool straight, uint64_t occ) {
    int n = 0;
    if (diagonal)
        for (int dir : squares::kBishopDirs) n += squares::rayTargets(s, dir, sq, occ);
    if (straight)
        for (int dir : squares::kRookDirs) n += squares::rayTargets(s, dir, sq, occ);
    return n;
}

}  // namespace

int materialPoints(const Board& b) {
    const uint8_t* cells = b.cells.data();
    int sum = 0;
    for (int r = 3; r <= 10; ++r)
        for (uint64_t occupied = bytesInRange(rowWord(cells, r), 1, 16); occupied;
             occupied &= occupied - 1)
            sum += kMaterialPoints[cells[cellIndex(r, 3 + firstMarkedByte(occupied))]];
    return sum;
}

double Evaluate(const Board& b, int /*side*/, int moveNumber) {
    return evaluateWithMaterial(b, materialPoints(b), moveNumber);
}

double evaluateWithMaterial(const Board& b, int material, int moveNumber) {
    return evaluateSets(SquareSets::of(b), material, moveNumber, nullptr);
}

double openingPositionalMissed(uint64_t counts, EvalCache& cache) {
    const double positional = openingSum(counts);
    cache.putOpening(counts, positional);
    return positional;
}

double evaluateSetsFully(const SquareSets& s, int material, int moveNumber, EvalCache* cache) {
    const uint64_t pawns = s.piece[TopPawn] | s.piece[BottomPawn];
    if (moveNumber <= kOpeningLimit) {
        // In the opening every positional term of a row is the same advance term, so the sum
        // depends only on how many pawns and top knights and bishops each row holds.
        const uint64_t counts = openingCounts(s);
        double positional;
        if (!cache || !cache->findOpening(counts, positional)) {
            positional = openingSum(counts);
            if (cache) cache->putOpening(counts, positional);
        }
        return material + positional;
    }
    // Later: pawns, central top knights and top sliders add their terms in square order. The
    // pieces' terms are listed first, 5 bits each: a slider's target count, or 31 for a knight.
    const uint64_t occ = s.occupied();
    const uint64_t diagonal = s.piece[TopBishop] | s.piece[TopQueen];
    const uint64_t straight = s.piece[TopRook] | s.piece[TopQueen];
    const uint64_t knights = s.piece[TopKnight] & kCentre;
    const uint64_t pieces = knights | diagonal | straight;
    constexpr int kKnightMark = 31, kListed = 12;
    int listed[kListed];
    int n = 0;
    uint64_t counts = 0, rest = pieces;
    for (; rest && n < kListed; rest &= rest - 1, ++n) {
        const int sq = __builtin_ctzll(rest);
        const uint64_t b = squares::bit(sq);
        listed[n] = (knights & b) ? kKnightMark : sliderTargets(s, sq, diagonal & b, straight & b, occ);
        counts |= static_cast<uint64_t>(listed[n]) << (5 * n);
    }
    // More pieces than the key holds (only after many promotions): no cache.
    const bool keyed = cache && !rest;
    double positional = 0;
    if (keyed && cache->findLater(pawns, pieces, counts, positional)) return material + positional;
    int k = 0;
    for (uint64_t terms = pawns | pieces; terms; terms &= terms - 1) {
        const int sq = __builtin_ctzll(terms);
        const uint64_t b = squares::bit(sq);
        if (pawns & b) {
            positional += kAdvanceWeight * ((sq >> 3) + 3);
            continue;
        }
        const int m = k < kListed ? listed[k]
                                  : (knights & b) ? kKnightMark
                                                  : sliderTargets(s, sq, diagonal & b, straight & b, occ);
        ++k;
        if (m == kKnightMark)
            positional += kAdvanceWeight;
        else
            for (int i = 0; i < m; ++i) positional += kMobilityWeight;
    }
    if (keyed) cache->putLater(pawns, pieces, counts, positional);
    return material + positional;
}

}  // namespace chess
