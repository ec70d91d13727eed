#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace chess {

namespace {

constexpr char CyrillicFallback[] = "DejaVu Sans";
constexpr char LatinFallback[] = "Liberation Sans";

// The family a font was asked for, also after withCharset has put a Cyrillic face before it.
QString requestedFamily(const QFont& font) {
    const QStringList families = font.families();
    if (families.isEmpty()) return font.family();
    const QString cyrillic = QString::fromLatin1(CyrillicFallback);
    if (families.size() >= 2 && families.first() == cyrillic && families.last() != cyrillic)
        return families.at(1);
    return families.first();
}

}  // namespace

QFont cellHeightFont(const QString& family, int height, bool bold) {
    QFont font(family);
    font.setBold(bold);
    int size = qMax(1, height);
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).height() > height) {
        --size;
        font.setPixelSize(size);
    }
    return font;
}

QFont pointFont(const QString& family, int points, bool bold) {
    QFont font(family);
    font.setBold(bold);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    return font;
}

QFont withCharset(QFont font, int charset) {
    const QString primary = requestedFamily(font);
    // A family name the system only knows through a substitute (Comic Sans MS is Comic Neue
    // here) would be skipped in a list of families: name the substitute itself next.
    const QString actual = QFontInfo(QFont(primary)).family();
    QStringList families{primary};
    if (actual != primary) families << actual;
    if (charset == 204) {
        // Russian text in one face: when the family has no Cyrillic letters, a face that has
        // them leads, rather than mixing two faces letter by letter.
        if (!QFontDatabase::writingSystems(actual).contains(QFontDatabase::Cyrillic))
            families.prepend(QString::fromLatin1(CyrillicFallback));
        else
            families << QString::fromLatin1(CyrillicFallback);
    } else if (charset == 238) {
        families << QString::fromLatin1(LatinFallback) << QString::fromLatin1(CyrillicFallback);
    }
    font.setFamilies(families);
    return font;
}

void setWidgetCharset(QWidget* widget, int charset) {
    widget->setFont(withCharset(widget->font(), charset));
    widget->setProperty("charset", charset);
}

int widgetCharset(const QWidget* widget) {
    return widget->property("charset").toInt();
}

}  // namespace chess
