// The board geometry of every board style: where the squares of the board pictures lie.
// The art generator draws the board pictures from these rows and the board view places pieces
// and hit-tests the mouse with them, so both always agree. Plain C++, no Qt.
#pragma once

#include <array>
#include <cstdint>

namespace chess {

// One row of 29 values per board style:
//   0, 1   flat: top-left of column 3 / row 3;  perspective: left end and y of the far edge
//   2      square size of the flat mapping, 40
//   3, 4   width and height of the board picture
//   5-13   perspective: y of the nine horizontal lines, far edge first (0 for flat styles)
//   14-22  perspective: x of the left end of each of these lines
//   23     perspective: width of the far edge
//   24     perspective: vertical offset of the board picture inside the board image
//   25-28  x, y of the "G" companion image (file letters), then x, y of the "V" one (ranks)
using BoardGeometryRow = std::array<int32_t, 29>;
using BoardGeometry = std::array<BoardGeometryRow, 25>;

constexpr int BoardStyleCount = 25;

// The table, indexed by board style 0-24.
extern const BoardGeometry boardGeometry;

// Styles 0-7 are flat, 8-24 are drawn in perspective.
constexpr bool isPerspectiveStyle(int style) {
    return style >= 8 && style < BoardStyleCount;
}

struct BoardPoint {
    int x = 0;
    int y = 0;
    bool operator==(const BoardPoint&) const = default;
};

struct BoardSquare {
    int row = 0;     // 3 (far) .. 10 (near), 0 when none
    int column = 0;  // 3 (left) .. 10 (right), 0 when none
    bool operator==(const BoardSquare&) const = default;
};

// Perspective styles: the centre of a square in the board image (the board picture is drawn
// geometry[24] lower in that image). Row and column are 3..10.
BoardPoint perspectiveSquareCentre(const BoardGeometryRow& g, int row, int column);

// Perspective styles: the square under a point of the board image; the last square in scan
// order (rows outer, columns inner) whose 40 x 40 box around its centre holds the point
// strictly inside wins. {0, 0} when none does.
BoardSquare perspectiveHitTest(const BoardGeometryRow& g, int x, int y);

// Flat styles: top-left corner of a square in the board picture.
BoardPoint flatSquareOrigin(const BoardGeometryRow& g, int row, int column);

// Flat styles: the square under a point, truncating towards zero, so a point up to one square
// left of or above the board still maps to column or row 3. The result may lie outside 3..10.
BoardSquare flatHitTest(const BoardGeometryRow& g, int x, int y);

}  // namespace chess
