// The pictures of the piece sets: flat sets 1-5 compiled into the program, the upright sets
// 11-31 cut from the sheets of the ZarChess01 pack (which must be registered first). Kinds are
// 1 pawn, 2 knight, 3 bishop, 4 rook, 5 queen, 6 king.
#pragma once

#include <QImage>
#include <QString>

namespace chess {

bool isFlatPieceSet(int set);
bool isUprightPieceSet(int set);

// The sheet of an upright set ("FgD3ZClas" for 11 ...), empty for any other number.
QString pieceSheetName(int set);
// Pixels from the top of an upright piece's frame to the point that stands on the square.
int pieceFootOffset(int set);

// The full-size picture of one piece, with a transparent background; a null image when the set
// or its pack is not there.
QImage piecePicture(int set, int kind, bool white);

// One piece cut from an upright sheet already loaded, background made transparent.
QImage uprightFrame(const QImage& sheet, int kind, bool white);

// The colour that marks the background of the upright sheets: 0xAFCAD5 in the stored form.
QRgb sheetTransparentColour();

}  // namespace chess
