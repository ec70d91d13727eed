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
    };
    static Images paint(const BoardStyle& style);
    static QRect gRect(int style);
    static QRect vRect(int style);

  private:
    static QImage flat(const BoardStyle& s, bool labelled);
    static QImage perspective(const BoardStyle& s, bool labelled);
};
