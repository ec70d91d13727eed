// Fonts of the program's windows. Sizes are fixed in pixels, as the windows are laid out in
// pixels: a "height" is the font's full cell height (ascent plus descent), a "point" size is
// taken at 96 dots per inch.
//
// The character set of a language-dependent font (204 Russian, 238 East European) has no
// counterpart in Qt's fonts, so it is kept beside the font: it picks the fallback families that
// cover the language's letters (Comic Sans MS has no Cyrillic here, so Russian text takes a face
// that has them), and widgets carry it in their
// "charset" property so it can be read back.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace chess {

inline constexpr char ComicFamily[] = "Comic Sans MS";
inline constexpr char ArialFamily[] = "Arial";

// The largest font of `family` whose cell height is at most `height` pixels.
QFont cellHeightFont(const QString& family, int height, bool bold = false);
// A font of `points` points at 96 dpi.
QFont pointFont(const QString& family, int points, bool bold = false);

// The font with the fallback families of a character set.
QFont withCharset(QFont font, int charset);

// Gives the widget's font the character set and records it in the widget's "charset" property.
void setWidgetCharset(QWidget* widget, int charset);
int widgetCharset(const QWidget* widget);

}  // namespace chess
