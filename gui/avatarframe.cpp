/*
 * Draws the player's picture, or a light grey fill, into a centred 200 x 250 area, then lays the
 * frame picture over it.
 */
#include "gui/avatarframe.h"

#include <QColor>
#include <QPainter>

namespace chess {

QPixmap framedAvatar(const QImage& avatar) {
    QImage frame(QStringLiteral(":/icons/GAcFrame.png"));
    // Without the frame, 220 x 270 leaves a 10-pixel border around the inner area.
    const QSize size = frame.isNull() ? QSize(220, 270) : frame.size();
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QRect inner(QPoint((size.width() - 200) / 2, (size.height() - 250) / 2), QSize(200, 250));
    if (!avatar.isNull())
        p.drawImage(inner, avatar);
    else
        p.fillRect(inner, QColor(0xE8, 0xE8, 0xF0));
    if (!frame.isNull()) p.drawImage(0, 0, frame);
    return pm;
}

}  // namespace chess
