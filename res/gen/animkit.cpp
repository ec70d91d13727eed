/*
 * Draws animation frames onto transparent premultiplied canvases, one frame per entry of a level
 * sequence. The level functions give animate its inputs: hover buttons rise and fall, loops step
 * evenly without reaching 1, and ramps climb and then hold at 1.
 */
#include "animkit.h"

#include <algorithm>

QImage AnimKit::canvas(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

Animation AnimKit::animate(const QString& name, int w, int h, const std::vector<double>& levels,
                           int delay, const std::function<void(QPainter&, double, int)>& draw) {
    Animation a{name, {}, delay};
    for (size_t i = 0; i < levels.size(); ++i) {
        QImage img = canvas(w, h);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The drawing function gets both the level and the frame index. The painter is ended
        // before the image is stored.
        draw(p, levels[i], int(i));
        p.end();
        a.frames.push_back(img);
    }
    return a;
}

std::vector<double> AnimKit::hoverLevels(int count, int raised, int rest, int firstShown) {
    std::vector<double> levels(count, 0.0);
    // Frames from the rest frame on to the first shown one stay at rest, when that one lies on
    // the way up; the climb starts from the later of the two.
    const int toFirst = (firstShown - rest + count) % count;
    const int toRaised = (raised - rest + count) % count;
    // Example: count 10, raised 4, rest 8, firstShown 1. toFirst is 3 and toRaised is 6, so the
    // climb starts at 1 and frames 2, 3, 4 get 1/3, 2/3 and 1. Frames 5, 6, 7 fall to 0.75, 0.5
    // and 0.25, and frames 8, 9, 0, 1 stay at 0.
    const int start = toFirst < toRaised ? firstShown : rest;
    const int up = (raised - start + count) % count;
    const int down = (rest - raised + count) % count;
    // If start equals raised, up is 0, the loop does not run and nothing is divided.
    for (int k = 1; k <= up; ++k) levels[(start + k) % count] = double(k) / up;
    for (int k = 1; k < down; ++k) levels[(raised + k) % count] = 1.0 - double(k) / down;
    return levels;
}

std::vector<double> AnimKit::loopLevels(int count) {
    std::vector<double> l(count);
    // Stops one step short of 1, so the last frame runs back into the first without a repeat.
    for (int i = 0; i < count; ++i) l[i] = double(i) / count;
    return l;
}

std::vector<double> AnimKit::rampLevels(int count, int last) {
    std::vector<double> l(count);
    // Reaches 1 at frame `last` and stays there for every later frame.
    for (int i = 0; i < count; ++i) l[i] = std::min(1.0, double(i) / last);
    return l;
}

QFont AnimKit::font(const QString& family, int px, bool bold) {
    QFont f(family);
    // Size is set in pixels, not points.
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}
