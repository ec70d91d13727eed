/*
 * Maps piece-set numbers to pictures. Flat sets 1-5 load one resource file per piece, and upright
 * sets 11-31 cut a frame out of a sheet resource that holds all six kinds in two rows.
 * piecePicture picks the route by set number. uprightFrame does the cutting and makes pixels of
 * the sheet's background colour fully transparent. The upright table is indexed by set minus 11,
 * so its 21 entries must stay in set order.
 */
#include "piecepictures.h"

#include <array>

#include "theme.h"

namespace chess {

namespace {

// One upright set: the sheet resource that piecePicture loads, and the value pieceFootOffset
// returns.
struct UprightSet {
    const char* sheet;
    int foot;
};

// Sets 11-31. The sheet of set 26 has no foot offset of its own and is drawn for 125.
constexpr std::array<UprightSet, 21> uprightSets{{
    {"FgD3ZClas", 130}, {"FgD3ZWord", 133}, {"FgD3Afric", 125}, {"FgD3AnnaS", 128},
    {"FgD3Armor", 127}, {"FgD3Burme", 120}, {"FgD3Chine", 128}, {"FgD3Cherr", 125},
    {"FgD3Ebony", 125}, {"FgD3Ironw", 125}, {"FgD3Desse", 130}, {"FgD3Marbl", 124},
    {"FgD3Germa", 123}, {"FgD3Hallo", 125}, {"FgD3Irish", 127}, {"FgD3IsleL", 125},
    {"FgD3Kenya", 125}, {"FgD3SaltP", 125}, {"FgD3Medie", 125}, {"FgD3NutsB", 124},
    {"FgD3Whitn", 124},
}};

// Frames are 69 px wide on a 70 px pitch starting at x=1, so column c begins at 1+70c. White
// pieces fill the row from y=0 and black ones the row from y=141.
constexpr int FrameWidth = 69;
constexpr int FrameHeight = 140;
constexpr int FramePitch = 70;
constexpr int BlackRowTop = 141;

// Frame of each kind on a sheet, left to right: pawn, rook, knight, bishop, queen, king.
int sheetColumn(int kind) {
    // Indexed by kind, valued by sheet column; entry 0 is unused. Example: queen, kind 5, is
    // column 1, so its frame starts at x=71.
    static constexpr int columns[7] = {-1, 0, 2, 3, 1, 4, 5};
    return kind >= 1 && kind <= 6 ? columns[kind] : -1;
}

// Set 5 names a file by the piece's word and W/B, e.g. a white queen is ":/pieces/G1QueenW.png".
// Sets 1-4 use W or R, the kind number and a per-set suffix, e.g. a black knight of set 3 is
// ":/pieces/ImR2c.png".
QString flatPath(int set, int kind, bool white) {
    if (set == 5) {
        static const char* names[7] = {"", "Pawn", "Knight", "Bishop", "Rook", "Queen", "King"};
        return QStringLiteral(":/pieces/G1%1%2.png")
            .arg(QLatin1String(names[kind]), white ? QStringLiteral("W") : QStringLiteral("B"));
    }
    static const char* suffixes[5] = {"", "", "c", "d", "b"};
    return QStringLiteral(":/pieces/Im%1%2%3.png")
        .arg(white ? QStringLiteral("W") : QStringLiteral("R"))
        .arg(kind)
        .arg(QLatin1String(suffixes[set]));
}

}  // namespace

bool isFlatPieceSet(int set) {
    return set >= 1 && set <= 5;
}

bool isUprightPieceSet(int set) {
    return set >= 11 && set <= 31;
}

QString pieceSheetName(int set) {
    return isUprightPieceSet(set) ? QString::fromLatin1(uprightSets[set - 11].sheet) : QString();
}

int pieceFootOffset(int set) {
    return isUprightPieceSet(set) ? uprightSets[set - 11].foot : 0;
}

QRgb sheetTransparentColour() {
    return winColor(0xAFCAD5).rgb();
}

QImage piecePicture(int set, int kind, bool white) {
    if (kind < 1 || kind > 6) return QImage();
    // A missing flat resource gives a null QImage, which is passed on as it is.
    if (isFlatPieceSet(set)) return QImage(flatPath(set, kind, white));
    if (!isUprightPieceSet(set)) return QImage();

    const QImage sheet(QStringLiteral(":/chess3d/%1.png").arg(pieceSheetName(set)));
    if (sheet.isNull()) return QImage();
    return uprightFrame(sheet, kind, white);
}

QImage uprightFrame(const QImage& sheet, int kind, bool white) {
    if (kind < 1 || kind > 6) return QImage();
    const QRect frame(1 + FramePitch * sheetColumn(kind), white ? 0 : BlackRowTop, FrameWidth,
                      FrameHeight);
    QImage piece = sheet.copy(frame).convertToFormat(QImage::Format_ARGB32);
    // Only the RGB bits are compared, so the sheet's alpha does not matter. Matching pixels become
    // 0, which is transparent.
    const QRgb key = sheetTransparentColour() & 0xFFFFFF;
    for (int y = 0; y < piece.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
        for (int x = 0; x < piece.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    return piece;
}

}  // namespace chess
