// Draws the board pictures of a style from its geometry row: the main image without
// coordinates and the two companions, cut from the same picture with the letters and digits.
#pragma once

#include <QImage>
#include <QRect>

#include "boardstyles.h"

class BoardPainter {
  public:
    struct Images {
        QImage main;
        QImage v;  // rank digits, placed at geometry 27, 28
        QImage g;  // file letters, placed at geometry 25, 26
        // The same strips for a player who has Black: digits 1..8 from the far row, letters
        // H..A from the left, as the squares are named when the board turns to his side.
        QImage vBlack;
        QImage gBlack;
    };
    static Images paint(const BoardStyle& style);
    static QRect gRect(int style);
    static QRect vRect(int style);

  private:
    enum class Labels { None, WhiteView, BlackView };
    static QImage flat(const BoardStyle& s, Labels labels);
    static QImage perspective(const BoardStyle& s, Labels labels);
};
