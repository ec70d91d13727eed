#include "evaluate.h"

#include "rules.h"

namespace chess {

namespace {
constexpr double kAdvanceWeight = 0.001;
constexpr double kMobilityWeight = 0.0001;
constexpr int kOpeningLimit = 10;

// The number of marked bytes of a mask.
inline int markedBytes(uint64_t mask) {
    return static_cast<int>(((mask >> 7) * 0x0101010101010101ull) >> 56);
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
    const uint8_t* cells = b.cells.data();
    double positional = 0;
    if (moveNumber <= kOpeningLimit) {
        // In the opening every positional term of a row is the same advance term, so a row adds
        // it once for each pawn and each top knight or bishop, in turn.
        for (int r = 3; r <= 10; ++r) {
            const uint64_t w = rowWord(cells, r);
            const double term = kAdvanceWeight * r;
            for (int n = markedBytes(bytesInRange(w, 1, 3) | bytesInRange(w, 11, 11)); n; --n)
                positional += term;
        }
        return material + positional;
    }
    TargetList list;
    for (int r = 3; r <= 10; ++r) {
        // Only the occupied squares of a row add anything; they are taken in column order.
        for (uint64_t occupied = bytesInRange(rowWord(cells, r), 1, 16); occupied;
             occupied &= occupied - 1) {
            const int c = 3 + firstMarkedByte(occupied);
            const int i = cellIndex(r, c);
            switch (cells[i]) {
                case TopPawn:
                case BottomPawn:
                    positional += kAdvanceWeight * r;
                    break;
                case TopKnight:
                    if (r >= 5 && r <= 8 && c >= 5 && c <= 8) positional += kAdvanceWeight;
                    break;
                case TopBishop:
                    bishopTargets<TopSide>(cells, i, list);
                    for (int k = 0; k < list.count; ++k) positional += kMobilityWeight;
                    break;
                case TopRook:
                    rookTargets<TopSide>(cells, i, list);
                    for (int k = 0; k < list.count; ++k) positional += kMobilityWeight;
                    break;
                case TopQueen:
                    queenTargets<TopSide>(cells, i, list);
                    for (int k = 0; k < list.count; ++k) positional += kMobilityWeight;
                    break;
                default:
                    break;
            }
        }
    }
    return material + positional;
}

}  // namespace chess
