/*
 * Keeps twenty stored colours per theme in a fixed table and turns them into QColor through
 * winColor, which reads the low byte as red. themeColour, the current theme, the gradient and the
 * background path all apply one rule: 1 means theme 1 and any other value means theme 0. The
 * current theme is a relaxed atomic read and written without a lock.
 */
#include "theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <array>
#include <atomic>

namespace chess {

namespace {

// Colours 1..20 of each theme, in the stored 0x00BBGGRR form.
constexpr std::array<std::array<uint32_t, ThemeColourCount>, ThemeCount> themeTable{{
    {0x3232FF, 0x9797FF, 0x000080, 0xC80000, 0x800000, 0xFFC8C8, 0xFF8000,
     0x800000, 0xFF0000, 0x00FF00, 0xFFFF00, 0xFF0000, 0x800000, 0xFF9696,
     0xE1FFE1, 0x800000, 0x008000, 0xFFFFFF, 0x00C800, 0xFFFFFF},
    {0x3232FF, 0x9696FF, 0x000080, 0x6464FF, 0x000080, 0xC8C8FF, 0x8080FF,
     0x000080, 0x0000FF, 0x00FFFF, 0xC0C0FF, 0x0000C0, 0x000080, 0x7D7DFF,
     0xE1FFFF, 0x000080, 0x00C8C8, 0xFFFFFF, 0x00FFFF, 0xFFFFFF},
}};

std::atomic<int> current{0};

}  // namespace

QColor winColor(uint32_t value) {
    // Example: 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor themeColour(int theme, int index) {
    if (index < 1 || index > ThemeColourCount) return QColor(Qt::black);
    // Any theme value other than 1, negatives included, reads row 0; index 1 is the row's first
    // entry.
    const auto& row = themeTable[theme == 1 ? 1 : 0];
    return winColor(row[index - 1]);
}

int currentTheme() {
    // Relaxed ordering is enough because only the number itself is shared, not other data ordered
    // with it.
    return current.load(std::memory_order_relaxed);
}

void setCurrentTheme(int theme) {
    current.store(theme == 1 ? 1 : 0, std::memory_order_relaxed);
}

void paintThemeGradient(QPainter& painter, const QRect& area, int theme) {
    // The gradient runs from the top-left to the bottom-left corner, so it changes only vertically
    // and spans the full height of area.
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, themeColour(theme, 19));
    gradient.setColorAt(1, themeColour(theme, 20));
    painter.fillRect(area, gradient);
}

QString themeBackgroundPath(int theme) {
    return theme == 1 ? QStringLiteral(":/art/FonG.jpg") : QStringLiteral(":/art/FonB.jpg");
}

}  // namespace chess
