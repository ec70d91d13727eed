// Writes animated GIF files (Qt reads GIF but cannot write it): one shared palette of up to
// 255 colours plus a transparent index, frames replaced whole, looping for ever.
#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

class GifWriter {
  public:
    // All frames must have the same size; delay in hundredths of a second.
    static QByteArray encode(const std::vector<QImage>& frames, int delay);
};
