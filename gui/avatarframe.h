#pragma once

#include <QImage>
#include <QPixmap>

namespace chess {

// A player's 200 x 250 picture inside the avatar frame; a light grey card when there is none.
QPixmap framedAvatar(const QImage& avatar);

}  // namespace chess
