// The two colour themes of the program and the one place where a stored colour value (the
// 0x00BBGGRR form the themes and the drawing constants are written in) becomes a QColor.
#pragma once

#include <QColor>
#include <QRect>
#include <cstdint>

class QPainter;

namespace chess {

// 0x00BBGGRR to a QColor: the low byte is red.
QColor winColor(uint32_t value);

inline constexpr int ThemeCount = 2;
inline constexpr int ThemeColourCount = 20;

// Colour `index` (1..20) of theme 0 ("Dark blue - green") or 1 ("Red-yellow"). An unknown theme
// reads as theme 0; an index outside 1..20 gives black.
QColor themeColour(int theme, int index);

// The theme the windows are drawn in; 0 until set. Anything but 1 is stored as 0.
int currentTheme();
void setCurrentTheme(int theme);

// The dialogs' background: a vertical gradient from theme colour 19 at the top to colour 20 at
// the bottom of `area`.
void paintThemeGradient(QPainter& painter, const QRect& area, int theme);

// The main window's background picture of a theme (":/art/FonB.jpg" or ":/art/FonG.jpg").
QString themeBackgroundPath(int theme);

}  // namespace chess
