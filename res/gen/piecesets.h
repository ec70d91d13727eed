// The 26 piece sets: five flat sets for the flat boards and 21 upright shaded sets whose
// sheets go into the piece pack.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

#include "pieceshapes.h"
#include "texture.h"

enum class PieceDecor { None, Tribal, Cherry, Pumpkin, Shamrock, Paw, GoldRim };

struct UprightSet {
    int number;         // 11-31
    QString sheetName;  // resource name of the sheet
    int footOffset;     // from the top of a frame to the point standing on the square's centre
    PieceFamily family;
    Material white;
    Material black;
    double shine;  // 0 matt .. 1 polished
    PieceDecor decor = PieceDecor::None;
};

class PieceSets {
  public:
    static const std::vector<UprightSet>& upright();

    // Flat sets 1-5 (set 4 is the alphabet): one picture of a piece, size x size pixels.
    // kind 1 pawn .. 6 king; white or black.
    static QImage flatPiece(int set, int kind, bool white, int size);

    // The sheet of an upright set: 421 x 281, frames 69 x 140 at x = 1 + 70 i, white row at
    // y = 0, black row at y = 141, left to right pawn, rook, knight, bishop, queen, king, on
    // the transparent colour.
    static QImage sheet(const UprightSet& set);
    static QImage uprightPiece(const UprightSet& set, int kind, bool white);  // one 69 x 140 frame
    static QColor transparentColour() { return QColor(0xD5, 0xCA, 0xAF); }
};
