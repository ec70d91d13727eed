/*
 * Centres dialogs over their main window or screen, and shrinks label fonts until a caption fits;
 * positions and sizes are whole pixels.
 */
#include "dialogplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "zarlabel.h"

namespace chess {

int roundHalfEven(double value) {
    // In the default rounding mode, halves go to the even neighbour: 99.5 gives 100 and 98.5 gives
    // 98.
    return static_cast<int>(std::nearbyint(value));
}

void centreOverMainWindow(QWidget* dialog) {
    QRect main;
    if (QWidget* parent = dialog->parentWidget())
        main = parent->window()->frameGeometry();
    else if (QScreen* screen =
                 dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen())
        main = screen->availableGeometry();
    else
        return;
    const QSize size = dialog->frameGeometry().size();
    dialog->move(main.left() + roundHalfEven((main.width() - size.width()) / 2.0),
                 main.top() + roundHalfEven((main.height() - size.height()) / 2.0));
}

void shrinkToWidth(TZarLabel* label, int maxWidth) {
    QFont font = label->font();
    int size = font.pixelSize();
    // A font sized in points has no pixel size, and the label is left as it is.
    if (size <= 0) return;
    // Each pass takes one pixel off and re-measures, so the loop ends at the first size that fits
    // or at 8.
    while (size > 8 && label->textWidth() + 4 > maxWidth) {
        --size;
        font.setPixelSize(size);
        label->setLabelFont(font);
    }
}

}  // namespace chess
