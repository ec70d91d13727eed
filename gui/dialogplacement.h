// Small helpers the program's dialogs share: where a dialog goes over the main window, and how a
// label is shrunk until its caption fits.
#pragma once

#include <QRect>

class QWidget;

namespace chess {

class TZarLabel;

// Rounding half to even, as the windows' sizes have always been rounded.
int roundHalfEven(double value);

// Moves `dialog` to the centre of its parent's window: left = main left + round((main width -
// dialog width) / 2), likewise for the top. Without a parent, centres it on its screen.
void centreOverMainWindow(QWidget* dialog);

// Reduces the label's font until its caption (with the 4 pixels of edge room) is at most
// `maxWidth` wide, never below 8 pixels.
void shrinkToWidth(TZarLabel* label, int maxWidth);

}  // namespace chess
