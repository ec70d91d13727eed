// Helpers shared by the drawn animations: transparent canvases, frames built from a level
// function, and the level sequences of hover buttons, loops and ramps.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <vector>

#include "uiart.h"

class AnimKit {
  public:
    static QImage canvas(int w, int h);
    // Builds the frames of an animation from a drawing function of the frame's level (0..1).
    static Animation animate(const QString& name, int w, int h, const std::vector<double>& levels,
                             int delay, const std::function<void(QPainter&, double, int)>& draw);
    // A hover button: level 0 at the rest frame and on every frame after it up to firstShown
    // (the frame the menu shows before any hover), then climbing to 1 at the raised frame and
    // falling back to 0 at the rest frame.
    static std::vector<double> hoverLevels(int count, int raised, int rest, int firstShown);
    static std::vector<double> loopLevels(int count);
    static std::vector<double> rampLevels(int count, int last);
    static QFont font(const QString& family, int px, bool bold = true);
};
