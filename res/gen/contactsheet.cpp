/*
 * Assembles review sheets from images already generated under the output folder. Board sheets
 * rebuild each board as it is shown. The main image is loaded and the two label strips are drawn
 * onto it at the geometry row's positions. The pieces of one fixed opening are then placed, either
 * on a 40-pixel grid or at the square centres chess::perspectiveSquareCentre returns for
 * perspective styles. Picture sheets gather each file of a folder, every frame of every GIF and
 * two renderings of the menu screen. Every sheet is laid out by grid, and any image that fails to
 * load is reported on stderr with its path.
 */
#include "contactsheet.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "boardstyles.h"
#include "menuroom.h"
#include "piecesets.h"
#include "store/boardgeometry.h"

namespace {

// 1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5, white at the bottom; upper case white, '.' empty.
const char* const position[8] = {"r.bqk.nr", "pppp.ppp", "..n.....", "..b.p...",
                                 "..B.P...", ".....N..", "PPPP.PPP", "RNBQK..R"};

// Maps a piece letter of either case to 1 for pawn up to 6 for king, and '.' or any other
// character to 0, which the drawing loops skip. These numbers index kindName and column and form
// the digit in flat piece names.
int kindOf(char c) {
    switch (QChar(c).toLower().toLatin1()) {
        case 'p':
            return 1;
        case 'n':
            return 2;
        case 'b':
            return 3;
        case 'r':
            return 4;
        case 'q':
            return 5;
        case 'k':
            return 6;
        default:
            return 0;
    }
}

QImage load(const QString& path) {
    QImage img(path);
    if (img.isNull()) std::fprintf(stderr, "contact sheet: missing %s\n", qPrintable(path));
    return img;
}

// Draws the file-letter strip at g[25], g[26] and the rank strip at g[27], g[28], then each piece
// at g[0] + 40·column, g[1] + 40·row, so row 0 of position lands at the top. Set 5 names pieces in
// the G1 form, as "G1QueenB". Sets 1 to 4 use "Im", W or R for the side, the kind digit and
// suffix[set]. So a white knight in set 3 is "ImW2d" and a black pawn in set 1 is "ImR1".
QImage flatBoardWithPieces(const QString& out, const BoardStyle& s, int set) {
    const auto& g = chess::boardGeometry[s.index];
    QImage img = load(out + "/boards/" + s.mainName + ".png").convertToFormat(QImage::Format_RGB32);
    QPainter p(&img);
    p.drawImage(g[25], g[26], load(out + "/boards/" + s.gName + ".png"));
    p.drawImage(g[27], g[28], load(out + "/boards/" + s.vName + ".png"));
    static const char* const suffix[] = {"", "", "c", "d", "b"};
    static const char* const kindName[] = {"", "Pawn", "Knight", "Bishop", "Rook", "Queen", "King"};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const char ch = position[r][c];
            const int kind = kindOf(ch);
            if (!kind) continue;
            const bool white = QChar(ch).isUpper();
            const QString name =
                set == 5 ? QString("G1%1%2").arg(kindName[kind], white ? "W" : "B")
                         : QString("Im%1%2%3").arg(white ? "W" : "R").arg(kind).arg(suffix[set]);
            p.drawImage(g[0] + 40 * c, g[1] + 40 * r, load(out + "/pieces/" + name + ".png"));
        }
    return img;
}

// Builds a canvas g[3] wide and g[4] + g[24] tall, filled dark grey, with the labelled board drawn
// g[24] pixels down. Each piece is a 69×140 cell cut from the set's sheet at x = 1 +
// 70·column[kind], with top 0 for White and 141 for Black; a black bishop comes from (211, 141).
// Pixels equal to PieceSets::transparentColour become fully transparent through the mask. Each
// cell is placed 35 pixels left of its square centre and set.footOffset above it.
QImage perspectiveBoardWithPieces(const QString& out, const BoardStyle& s, const UprightSet& set) {
    const auto& g = chess::boardGeometry[s.index];
    QImage img(g[3], g[4] + g[24], QImage::Format_RGB32);
    img.fill(QColor(30, 30, 30));
    QPainter p(&img);
    QImage board = load(out + "/boards/" + s.mainName + ".png");
    {
        QPainter b(&board);
        b.drawImage(g[25], g[26], load(out + "/boards/" + s.gName + ".png"));
        b.drawImage(g[27], g[28], load(out + "/boards/" + s.vName + ".png"));
    }
    p.drawImage(0, g[24], board);
    const QImage sheet = load(out + "/chess3d/" + set.sheetName + ".png");
    static const int column[] = {0, 0, 2, 3, 1, 4, 5};  // kind -> frame
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const char ch = position[r][c];
            const int kind = kindOf(ch);
            if (!kind) continue;
            QImage frame =
                sheet.copy(1 + 70 * column[kind], QChar(ch).isUpper() ? 0 : 141, 69, 140);
            frame.setAlphaChannel(
                frame.createMaskFromColor(PieceSets::transparentColour().rgb(), Qt::MaskOutColor)
                    .convertToFormat(QImage::Format_Grayscale8));
            const chess::BoardPoint centre = chess::perspectiveSquareCentre(g, r + 3, c + 3);
            p.drawImage(centre.x - 35, centre.y - set.footOffset, frame);
        }
    return img;
}

// Draws bold 14-pixel white text with its baseline at y.
void caption(QPainter& p, int x, int y, const QString& text) {
    QFont f("DejaVu Sans");
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(x, y, text);
}

// Lays images out in a grid of the given column count, each scaled by factor, with captions.
void grid(const QString& file, const std::vector<std::pair<QString, QImage>>& items, int columns,
          double factor) {
    // Every cell takes the largest scaled width and height among all items, plus 10 pixels across
    // and 26 down for the caption, so images of mixed sizes still line up.
    int cellW = 0, cellH = 0;
    for (const auto& [name, img] : items) {
        cellW = std::max(cellW, int(img.width() * factor));
        cellH = std::max(cellH, int(img.height() * factor));
    }
    cellW += 10;
    cellH += 26;
    // Rows round up: 12 items in 5 columns gives (12 + 4) / 5 = 3 rows. The width uses the smaller
    // of columns and item count, so 3 items make a sheet only three cells wide.
    const int rows = (int(items.size()) + columns - 1) / columns;
    QImage sheet(cellW * std::min<int>(columns, items.size()), cellH * rows, QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 66));
    QPainter p(&sheet);
    // Smooth transform filters the images drawn at factors other than 1.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t i = 0; i < items.size(); ++i) {
        // Each image starts 5 pixels in and 20 down within its cell, and its caption baseline sits
        // 5 pixels above the image.
        const int x = int(i % columns) * cellW + 5, y = int(i / columns) * cellH + 20;
        caption(p, x, y - 5, items[i].first);
        const QImage& img = items[i].second;
        p.drawImage(QRectF(x, y, img.width() * factor, img.height() * factor), img);
    }
    // The painter is ended before saving so all drawing is in sheet when it is written.
    p.end();
    sheet.save(file);
}

// The menu screen as the program shows it: the room, every animation at the given frame of
// its place, the picture buttons and the title.
QImage menuScreen(const QString& out, bool raised) {
    // Animations are drawn in the order MenuRoom::places lists them, then icons, then the title
    // picture at (150, 5), so later items cover earlier ones where they overlap.
    QImage screen = load(out + "/art/MenuRoom.png").convertToFormat(QImage::Format_RGB32);
    QPainter p(&screen);
    for (const RoomPlace& place : MenuRoom::places()) {
        // A new reader per place restarts at frame 0. For frame 2, the loop reads three times and
        // keeps the last frame read.
        QImageReader reader(out + "/anim/" + place.resource + ".gif");
        QImage frame;
        // Frames replace each other whole, so reading up to the wanted one gives it exactly.
        for (int i = 0; i <= (raised ? place.raisedFrame : place.restFrame); ++i)
            if (!reader.read(&frame)) break;
        p.drawImage(place.x, place.y, frame);
    }
    for (const IconPlace& icon : MenuRoom::icons())
        p.drawImage(icon.x, icon.y, load(out + "/icons/" + icon.resource + ".png"));
    p.drawImage(150, 5, load(out + "/art/CAPCHSEY.png"));
    return screen;
}

}  // namespace

// Writes several sheets in turn. The first covers every non-perspective board with sets 1 to 5, in
// five columns so each row is one board. Then each perspective board gets a sheet with every
// upright set. Next come sheets of all perspective boards with set 11 and of every set on board 8,
// the latter filled only if style 8 passes isPerspectiveStyle. Last are the raw piece sheets at
// full size. Each perspective image is rendered once and reused by every sheet it appears in.
void ContactSheet::boards(const QString& out, const QString& folder) {
    QDir().mkpath(folder);
    std::vector<std::pair<QString, QImage>> flat;
    for (const BoardStyle& s : BoardStyles::all()) {
        if (chess::isPerspectiveStyle(s.index)) continue;
        for (int set = 1; set <= 5; ++set)
            flat.emplace_back(QString("board %1, set %2").arg(s.index).arg(set),
                              flatBoardWithPieces(out, s, set));
    }
    grid(folder + "/contact-boards-flat.png", flat, 5, 0.75);

    std::vector<std::pair<QString, QImage>> boards3d, sets3d;
    for (const BoardStyle& s : BoardStyles::all()) {
        if (!chess::isPerspectiveStyle(s.index)) continue;
        std::vector<std::pair<QString, QImage>> perStyle;
        for (const UprightSet& set : PieceSets::upright()) {
            QImage img = perspectiveBoardWithPieces(out, s, set);
            if (set.number == 11)
                boards3d.emplace_back(QString("board %1 %2").arg(s.index).arg(s.mainName), img);
            if (s.index == 8)
                sets3d.emplace_back(QString("set %1 %2").arg(set.number).arg(set.sheetName), img);
            perStyle.emplace_back(QString("set %1").arg(set.number), img);
        }
        // The index is zero-padded to two digits, so style 8 writes contact-board-08.png and the
        // files sort in index order.
        grid(folder + QString("/contact-board-%1.png").arg(s.index, 2, 10, QChar('0')), perStyle, 7,
             0.5);
    }
    grid(folder + "/contact-boards-3d.png", boards3d, 4, 0.6);
    grid(folder + "/contact-sets-3d.png", sets3d, 4, 0.6);

    std::vector<std::pair<QString, QImage>> sheets;
    for (const UprightSet& set : PieceSets::upright())
        sheets.emplace_back(QString("%1 %2").arg(set.number).arg(set.sheetName),
                            load(out + "/chess3d/" + set.sheetName + ".png"));
    grid(folder + "/contact-sheets-3d.png", sheets, 3, 1.0);
}

// Each of the four still-image folders becomes one sheet in file-name order, and an empty or
// missing folder writes nothing. Art is shown at half size in 3 columns and flags at triple size
// in 16. Icons and pieces appear at full size in 10 columns.
void ContactSheet::pictures(const QString& out, const QString& folder) {
    QDir().mkpath(folder);
    // Every still picture of the program, then every frame of every animation.
    for (const QString& group :
         {QString("icons"), QString("art"), QString("flags"), QString("pieces")}) {
        std::vector<std::pair<QString, QImage>> items;
        QDir dir(out + "/" + group);
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name))
            items.emplace_back(f.completeBaseName(), load(f.filePath()));
        if (items.empty()) continue;
        const double factor = group == "art" ? 0.5 : (group == "flags" ? 3.0 : 1.0);
        grid(folder + "/contact-" + group + ".png", items,
             group == "art" ? 3 : (group == "flags" ? 16 : 10), factor);
    }
    QDir dir(out + "/anim");
    std::vector<std::pair<QString, QImage>> items;
    // Every GIF in anim is read frame by frame and captioned with its base name and a frame number
    // counted from 0. Each frame is converted to ARGB32 before it is stored.
    for (const QFileInfo& f : dir.entryInfoList({"*.gif"}, QDir::Files, QDir::Name)) {
        QImageReader reader(f.filePath());
        int i = 0;
        QImage frame;
        while (reader.read(&frame))
            items.emplace_back(QString("%1 %2").arg(f.completeBaseName()).arg(i++),
                               frame.convertToFormat(QImage::Format_ARGB32));
    }
    if (!items.empty()) grid(folder + "/contact-animations.png", items, 16, 1.0);
    // The menu sheet has one column, with the screen at rest above the screen with every button
    // raised.
    grid(folder + "/contact-menu.png",
         {{"menu screen at rest", menuScreen(out, false)},
          {"every button raised", menuScreen(out, true)}},
         1, 1.0);
}
