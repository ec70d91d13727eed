/*
 * Loads the board, piece, background and title pictures from Qt resource paths into an ArtStore,
 * once registerPack has made any resource file that is needed available. loadBoardArt scales the
 * main board picture to the style's geometry size and loads its G and V strips, each with a Black
 * variant. loadPieceArt builds both piece tables in locals and keeps them only when every large
 * picture has loaded. pieceForCode and smallPieceForCode then pass board codes through
 * colourOfCode into the stored tables, so they show whichever set the last successful load left.
 */
#include "artstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QResource>

#include "piecepictures.h"
#include "store/boardgeometry.h"

namespace chess {

namespace {

// Resource base names of a board style: the main picture, and the names loaded into companionG_
// and companionV_. These two are null when loadBoardArt builds them by appending "G" or "V" to
// main.
struct BoardNames {
    const char* main;
    const char* g;
    const char* v;
};

// Boards 0 and 7 are compiled in; the others live in the boards pack.
BoardNames boardNames(int style) {
    // Indexed by style, so style must lie in 0..24; styles 0, 1 and 7 are answered before the
    // lookup.
    static const char* const mains[25] = {
        "ImageBoard",  "BOD2BMARB", "BoD2GMarb", "BoD2TMarb", "BoD2Maple", "BoD2Mahog", "BoD2Metal",
        "ImageBoardA", "BoD3BMarb", "BoD3GMarb", "BoD3GrMar", "BoD3NAMar", "BoD3Maple", "BoD3Mahog",
        "BoD3BMeta",   "BoD3WMeta", "BoD3IsleL", "BoD3Irish", "BoD3Stone", "BoD3NutsB", "BoD3Medie",
        "BoD3Hallo",   "BoD3Desse", "BoD3China", "BoD3Afric"};
    if (style == 0) return {"ImageBoard", "ImageBoardG", "ImageBoardV"};
    if (style == 7) return {"ImageBoardA", "ImageBoardGA", "ImageBoardVA"};
    // Spelled out because appending to the main name would give "BOD2BMARBG", not "BoD2BMarbG".
    if (style == 1) return {"BOD2BMARB", "BoD2BMarbG", "BoD2BMarbV"};
    return {mains[style], nullptr, nullptr};
}

// Index 0 is unused so kinds 1..6 index directly; set 5 builds its names from these.
const char* const kKindNames[7] = {"", "Pawn", "Knight", "Bishop", "Rook", "Queen", "King"};
// Flat sets 1..4 take entry set - 1, so set 1 has no suffix and set 2 adds "c".
const char* const kFlatSuffix[5] = {"", "c", "d", "b"};

}  // namespace

bool ArtStore::registerPack(const QString& programFolder, const QString& packName) {
    // Pack names already registered, kept for the whole process; a repeated call returns true
    // without touching the file system, even when the folder differs.
    static QStringList registered;
    if (registered.contains(packName)) return true;
    const QString here = QDir(programFolder).filePath(packName);
    const QString parent = QDir(programFolder).filePath(QStringLiteral("../") + packName);
    // An installed copy keeps its data in the user's folder and its packs beside the executable.
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(packName);
    // Tried in this order; the first path that exists and registers wins, and cleanPath folds the
    // "../" away first.
    for (const QString& path : {here, parent, installed}) {
        if (QFileInfo::exists(path) && QResource::registerResource(QDir::cleanPath(path))) {
            registered << packName;
            return true;
        }
    }
    return false;
}

bool ArtStore::loadBoardArt(int style) {
    // Rejecting styles out of range here also guards the mains and boardGeometry lookups.
    if (style < 0 || style >= BoardStyleCount) return false;
    const BoardNames names = boardNames(style);
    const QString base = QStringLiteral(":/boards/");
    QImage main(base + names.main + ".png");
    // Returning before board_ is touched leaves the previous style's art and boardStyle_ in place.
    if (main.isNull()) return false;
    const QString g =
        names.g ? QString::fromLatin1(names.g) : QString::fromLatin1(names.main) + "G";
    const QString v =
        names.v ? QString::fromLatin1(names.v) : QString::fromLatin1(names.main) + "V";
    const BoardGeometryRow& geo = boardGeometry[style];
    // geo[3] by geo[4] is this style's board size; the loaded picture is scaled into it over a
    // transparent canvas.
    board_ = QImage(geo[3], geo[4], QImage::Format_ARGB32_Premultiplied);
    board_.fill(Qt::transparent);
    QPainter(&board_).drawImage(QRect(0, 0, geo[3], geo[4]), main);
    // The strips are not checked, so a missing one stays a null image and does not make the load
    // fail.
    companionG_ = QImage(base + g + ".png");
    companionV_ = QImage(base + v + ".png");
    companionGBlack_ = QImage(base + g + "Black.png");
    companionVBlack_ = QImage(base + v + "Black.png");
    boardStyle_ = style;
    return true;
}

bool ArtStore::loadPieceArt(int set) {
    // Built in locals so a failed load leaves pieces_, small_ and pieceSet_ as they were; index 0
    // of each colour row stays empty.
    std::array<std::array<QImage, 7>, 2> pieces;
    std::array<std::array<QImage, 7>, 2> small;
    if (set >= 1 && set <= 4) {
        for (int c = 0; c < 2; ++c) {
            for (int kind = 1; kind <= 6; ++kind) {
                // Black flat pictures carry "R"; for example, set 2 with the white knight gives
                // ":/pieces/ImW2c.png".
                const QString colour = c == White ? "W" : "R";
                const QString suffix = kFlatSuffix[set - 1];
                pieces[c][kind] = QImage(
                    QStringLiteral(":/pieces/Im%1%2%3.png").arg(colour).arg(kind).arg(suffix));
                small[c][kind] = QImage(
                    QStringLiteral(":/pieces/Im%1S%2%3.png").arg(colour).arg(kind).arg(suffix));
            }
        }
    } else if (set == 5) {
        for (int c = 0; c < 2; ++c) {
            for (int kind = 1; kind <= 6; ++kind) {
                const QString name =
                    QStringLiteral(":/pieces/G1%1%2").arg(kKindNames[kind], c == White ? "W" : "B");
                pieces[c][kind] = QImage(name + ".png");
                small[c][kind] = QImage(name + "Sm.png");
            }
        }
    } else if (set >= 11 && set <= 31) {
        const QImage sheet(QStringLiteral(":/chess3d/%1.png").arg(pieceSheetName(set)));
        // A missing sheet fails before any frame is cut.
        if (sheet.isNull()) return false;
        for (int c = 0; c < 2; ++c)
            for (int kind = 1; kind <= 6; ++kind)
                pieces[c][kind] = uprightFrame(sheet, kind, c == White)
                                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The material panel keeps the small flat pictures of the classical set.
        for (int c = 0; c < 2; ++c)
            for (int kind = 1; kind <= 6; ++kind)
                small[c][kind] = QImage(
                    QStringLiteral(":/pieces/Im%1S%2.png").arg(c == White ? "W" : "R").arg(kind));
        // Only upright sets set footOffset_; flat loads keep the last value.
        footOffset_ = pieceFootOffset(set);
    } else {
        return false;
    }
    // Only the large pictures are checked; small ones may stay null.
    for (int c = 0; c < 2; ++c)
        for (int kind = 1; kind <= 6; ++kind)
            if (pieces[c][kind].isNull()) return false;
    pieces_ = pieces;
    small_ = small;
    pieceSet_ = set;
    return true;
}

ArtStore::Colour ArtStore::colourOfCode(int code, int topSideColour) {
    // Codes above 10 are the user's pieces, the rest the opponent's.
    const bool user = code > 10;
    // topSideColour 2: the user plays white.
    const bool white = user == (topSideColour == 2);
    return white ? White : Black;
}

const QImage& ArtStore::pieceForCode(int code, int topSideColour) const {
    // Codes above 10 drop 10 to reach the kind, so 13 and 3 both read kind 3 and differ only in
    // colour.
    return pieces_[colourOfCode(code, topSideColour)][code > 10 ? code - 10 : code];
}

const QImage& ArtStore::smallPieceForCode(int code, int topSideColour) const {
    return small_[colourOfCode(code, topSideColour)][code > 10 ? code - 10 : code];
}

QImage ArtStore::background(int theme) {
    // Theme 1 picks one picture; every other value picks the other.
    return QImage(theme == 1 ? QStringLiteral(":/art/FonG.jpg") : QStringLiteral(":/art/FonB.jpg"));
}

QImage ArtStore::title(int language, char colour) {
    static const char letters[4] = {'E', 'R', 'D', 'F'};
    // A language outside 0..3 falls back to the first letter.
    const char letter = letters[language >= 0 && language < 4 ? language : 0];
    return QImage(QStringLiteral(":/art/CAPCHS%1%2.png").arg(QChar(letter)).arg(QChar(colour)));
}

}  // namespace chess
