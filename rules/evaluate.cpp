#include "evaluate.h"

#include <cstring>

#include "rules.h"

namespace chess {

namespace {
constexpr double kAdvanceWeight = 0.001;
constexpr double kMobilityWeight = 0.0001;
constexpr int kOpeningLimit = 10;
constexpr double kMaterial[17] = {0, 1, 3, 3, 5, 9, 0, 0, 0, 0, 0, -1, -3, -3, -5, -9, 0};
}  // namespace

double Evaluate(const Board& b, int /*side*/, int moveNumber) {
    const uint8_t* cells = b.cells.data();
    const bool opening = moveNumber <= kOpeningLimit;
    double material = 0;
    double positional = 0;
    TargetList list;
    for (int r = 3; r <= 10; ++r) {
        const int rowStart = cellIndex(r, 3);
        uint64_t row;
        std::memcpy(&row, cells + rowStart, 8);
        if (row == 0) continue;  // an empty row adds nothing
        for (int c = 3; c <= 10; ++c) {
            const int i = rowStart + (c - 3);
            const uint8_t v = cells[i];
            if (v == Empty) continue;
            material += kMaterial[v];
            switch (v) {
                case TopPawn:
                case BottomPawn:
                    positional += kAdvanceWeight * r;
                    break;
                case TopKnight:
                    if (opening)
                        positional += kAdvanceWeight * r;
                    else if (r >= 5 && r <= 8 && c >= 5 && c <= 8)
                        positional += kAdvanceWeight;
                    break;
                case TopBishop:
                    if (opening) {
                        positional += kAdvanceWeight * r;
                    } else {
                        bishopTargets<TopSide>(cells, i, list);
                        for (int k = 0; k < list.count; ++k) positional += kMobilityWeight;
                    }
                    break;
                case TopRook:
                    if (!opening) {
                        rookTargets<TopSide>(cells, i, list);
                        for (int k = 0; k < list.count; ++k) positional += kMobilityWeight;
                    }
                    break;
                case TopQueen:
                    if (!opening) {
                        queenTargets<TopSide>(cells, i, list);
                        for (int k = 0; k < list.count; ++k) positional += kMobilityWeight;
                    }
                    break;
                default:
                    break;
            }
        }
    }
    return material + positional;
}

}  // namespace chess
