// Outlines of the chess pieces in several families, in a box 100 units wide with the foot at
// y = 0 and up as negative y (so a QTransform scales and places them directly).
#pragma once

#include <QPainterPath>
#include <vector>

enum class PieceFamily { Staunton, Slim, Chunky, Modern, Fantasy, Letters, Shaker, Hardware };

struct PieceShape {
    QPainterPath body;                  // filled silhouette
    std::vector<QPainterPath> details;  // stroked inner lines
    double height = 100;                // top of the piece above the foot
};

class PieceShapes {
  public:
    // kind: 1 pawn, 2 knight, 3 bishop, 4 rook, 5 queen, 6 king.
    static PieceShape make(PieceFamily family, int kind);
};
