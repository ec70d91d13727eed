// Recolouring a picture in place: the title image takes the colours of the theme during a game,
// and a picture can be turned grey. A source family (1 red, 2 green, 3 blue: the picture's main
// channel) and a target kind choose how the three channels are exchanged.
#pragma once

#include <QImage>

namespace chess {

// The new red, green and blue of one pixel for a family and kind; a pair without a rule leaves
// the pixel as it is. Every right-hand side uses the values before the change.
void recolourPixel(int family, int kind, int& r, int& g, int& b);

// Applies recolourPixel to every pixel of the image (alpha is kept); the image is converted to
// a 32-bit format first when it is not one.
void recolourImage(QImage& image, int family, int kind);

}  // namespace chess
