/*
 * Implements the channel exchanges. recolourPixel picks a rule from family*10+kind, with kind 8
 * greying any family. recolourImage runs that rule over each pixel of a 32-bit form of the image
 * and keeps each pixel's alpha.
 */
#include "recolour.h"

#include <cmath>
#include <cstdlib>

namespace chess {

namespace {

// Halves go to the even neighbour, as the pictures have always been rounded: pure red greys
// to 76.
int roundHalfEven(double v) {
    // nearbyint follows the current floating-point rounding mode, which by default takes halves to
    // the even neighbour. The rounding holds only while that mode is left at its default.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

void recolourPixel(int family, int kind, int& r, int& g, int& b) {
    // Copies of the inputs, so every case reads the original values even after r, g or b has been
    // overwritten. For example, case 14 swaps red and green without a temporary.
    const int R = r, G = g, B = b;
    if (kind == 8) {
        // Handled before the switch, so it applies to every family. The weights sum to 1, so white
        // stays white.
        const int grey = roundHalfEven(0.3 * R + 0.59 * G + 0.11 * B);
        r = g = b = grey;
        return;
    }
    // The key packs both numbers, e.g. family 2 with kind 3 is case 23. Pairs without a case fall
    // to default and keep the pixel.
    switch (family * 10 + kind) {
        case 12:
            // Only reddish pixels: blue drops, green follows the distance from red.
            if (G < R && B < R) {
                // Example: R=200, G=100, B=50 gives b=round(35.0)=35 and
                // g=round(0.4*165)+35=66+35=101. Pixels whose green or blue is not below red are
                // left unchanged.
                b = roundHalfEven(0.7 * std::min(B, G));
                g = roundHalfEven(0.4 * std::abs(R - b)) + b;
            }
            break;
        case 13:
            g = R;
            break;
        case 14:
            r = G;
            g = R;
            break;
        case 15:
            r = B;
            g = R;
            b = R;
            break;
        case 16:
            r = B;
            b = R;
            break;
        case 17:
            b = R;
            break;
        case 21:
            r = G;
            g = R;
            break;
        case 23:
            r = G;
            break;
        case 25:
            b = G;
            break;
        case 26:
            g = B;
            b = G;
            break;
        case 27:
            r = G;
            g = B;
            b = G;
            break;
        case 31:
            r = B;
            b = R;
            break;
        case 33:
            r = B;
            g = B;
            b = G;
            break;
        case 34:
            g = B;
            b = G;
            break;
        case 35:
            g = B;
            break;
        case 37:
            r = B;
            break;
        default:
            break;
    }
}

void recolourImage(QImage& image, int family, int kind) {
    if (image.isNull()) return;
    // ARGB32 and RGB32 images are edited in place. Others are replaced by a converted image,
    // keeping alpha when the source has it, so each scan line can be read as QRgb.
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                              : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            recolourPixel(family, kind, r, g, b);
            line[x] = qRgba(r, g, b, qAlpha(line[x]));
        }
    }
}

}  // namespace chess
