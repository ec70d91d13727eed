/*
 * Counts each side's pieces on the board and paints them as small pictures, one row per side in
 * fifteen slots, into an offscreen image that paintEvent copies to the widget. slotsFor decides
 * which kinds appear and in which slot. drawMaterialPanel lays down the background and frame,
 * places the pieces and asks for a repaint. setBackground only stores the picture, so it shows
 * from the next drawMaterialPanel on.
 */
#include "materialpanel.h"

#include <QPainter>
#include <vector>

namespace chess {

MaterialPanel::MaterialPanel(const ArtStore& art, QWidget* parent) : QWidget(parent), art_(art) {}

void MaterialPanel::setBackground(const QImage& background) {
    background_ = background;
}

std::vector<MaterialPanel::Slot> MaterialPanel::slotsFor(const Board& board, int side) {
    int count[7] = {};
    // Only rows and columns 3 through 10 are read, an 8-by-8 area of the board's grid.
    for (int row = 3; row <= 10; ++row)
        for (int column = 3; column <= 10; ++column)
            if (sideOf(board.at(row, column)) == side) ++count[kindOf(board.at(row, column))];
    std::vector<Slot> out;
    // However many queens a side has, at most one is shown, in slot 0.
    if (count[5] > 0) out.push_back({0, 5});
    // Kind 4 starts at slot 1, kind 3 at slot 3 and kind 2 at slot 5. For example, two rooks and
    // one knight give slots 1, 2 and 5.
    const int firstSlot[7] = {0, 7, 5, 3, 1, 0, 0};  // by kind: pawn, knight, bishop, rook
    for (int kind : {4, 3, 2})
        for (int i = 0; i < std::min(count[kind], 2); ++i)
            out.push_back({firstSlot[kind] + i, kind});
    // Pawns fill slots 7 to 14, so more than eight are cut to eight.
    for (int i = 0; i < std::min(count[1], 8); ++i) out.push_back({7 + i, 1});
    return out;
}

void MaterialPanel::drawMaterialPanel(const Board& board, int topSideColour) {
    image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image_);
    if (background_.isNull())
        image_.fill(QColor(40, 40, 60));
    else
        p.drawImage(rect(), background_);
    // A thin frame sets the panel off from whatever lies behind it.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 140), 2));
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    // Four pixels stay free on each side and the rest is split into 15 slots. A width of 308 gives
    // 20 pixels per slot, so slot 7 starts at x = 4 + 140 = 144.
    const double slotWidth = (width() - 8) / 15.0;
    for (int side : {BottomSide, TopSide}) {
        const int y = side == BottomSide ? 5 : 45;
        // The picture code is this base plus the kind, for example 10 + 5 = 15 for the bottom
        // side's kind 5.
        const int base = side == BottomSide ? 10 : 0;
        for (const Slot& s : slotsFor(board, side)) {
            const QImage& picture = art_.smallPieceForCode(base + s.kind, topSideColour);
            p.drawImage(QPoint(4 + int(s.slot * slotWidth), y), picture);
        }
    }
    p.end();
    // The image is now complete; update schedules paintEvent, which copies it to the screen.
    update();
}

void MaterialPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!image_.isNull()) p.drawImage(0, 0, image_);
}

}  // namespace chess
