// The material panel below the board (ImageStat): the pieces each side still has, in small
// pictures: the user's row on top, the opponent's below, queen, rooks, bishops, knights and
// pawns in fifteen slots.
#pragma once

#include <QImage>
#include <QWidget>

#include "artstore.h"
#include "rules/board.h"

namespace chess {

class MaterialPanel : public QWidget {
    Q_OBJECT

  public:
    explicit MaterialPanel(const ArtStore& art, QWidget* parent = nullptr);

    // The background behind the pieces (a piece of the window's background, framed).
    void setBackground(const QImage& background);
    // Counts the pieces on the board and draws them.
    void drawMaterialPanel(const Board& board, int topSideColour);

    // The slot (0..14) of each piece a side shows: queen 0, rooks 1-2, bishops 3-4, knights
    // 5-6, pawns 7-14; at most two of each kind besides pawns, at most one queen.
    struct Slot {
        int slot;
        int kind;
    };
    static std::vector<Slot> slotsFor(const Board& board, int side);

    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const ArtStore& art_;
    QImage background_;
    QImage image_;
};

}  // namespace chess
