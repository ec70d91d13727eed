/*
 * Checks a grabbed screen for two visible faults. isBlankPicture compares every pixel with the
 * first. overflowingControls walks root and all its descendants, asks textFits about each control
 * that shows text, and then checks that the control lies inside its parent. checkShot joins both
 * lists and prefixes each line with the shot's name. describe names a control in those lines by
 * class, object name, shown text and geometry.
 */
#include "shotcheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

namespace chess {

namespace {

// The text a control shows, for naming it in a report.
QString shownText(const QWidget* w) {
    // Labels and buttons come first, then a "caption" or a "currentText" property for other
    // controls. The result is empty when none of them gives a string.
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    const QVariant caption = w->property("caption");
    if (caption.canConvert<QString>()) return caption.toString();
    const QVariant current = w->property("currentText");
    if (current.canConvert<QString>()) return current.toString();
    return {};
}

// Only these controls are checked: any control that declares textFits, a label with text and no
// pixmap, and a button with text. overflowingControls skips every other control.
bool showsText(const QWidget* w) {
    if (w->property("textFits").isValid()) return true;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty() && label->pixmap().isNull();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return !button->text().isEmpty();
    return false;
}

QString describe(const QWidget* w) {
    QString name = QString::fromLatin1(w->metaObject()->className());
    // lastIndexOf gives -1 when there is no colon, so mid(0) keeps the whole class name.
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);  // without the namespace
    if (!w->objectName().isEmpty()) name += QStringLiteral(" '%1'").arg(w->objectName());
    QString text = shownText(w).simplified();
    // Longer texts become 37 characters plus "...", 40 in all.
    if (text.size() > 40) text = text.left(37) + QStringLiteral("...");
    if (!text.isEmpty()) name += QStringLiteral(" \"%1\"").arg(text);
    const QRect g = w->geometry();
    return name + QStringLiteral(" at %1,%2 %3x%4")
                      .arg(g.x())
                      .arg(g.y())
                      .arg(g.width())
                      .arg(g.height());
}

}  // namespace

bool isBlankPicture(const QImage& picture) {
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0) return true;
    // Converting to ARGB32 lets each row be read as QRgb whatever the source format was. The loop
    // stops at the first pixel that differs from the top-left one.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != first) return false;
    }
    return true;
}

bool textFits(const QWidget* w) {
    // The program's own controls know how they draw their text.
    const QVariant own = w->property("textFits");
    if (own.isValid()) return own.toBool();

    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // Labels with no text or with a pixmap count as fitting. contentsRect leaves out the frame
        // and margins.
        if (label->text().isEmpty() || !label->pixmap().isNull()) return true;
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            // Wrapped text needs its height at this width, and no single word may be wider.
            if (label->heightForWidth(label->width()) > label->height()) return false;
            const QFontMetrics metrics(label->font());
            for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")),
                                                           Qt::SkipEmptyParts))
                if (metrics.horizontalAdvance(word) > room.width()) return false;
            return true;
        }
        // size() with flags 0 honours line breaks, so multi-line text is measured as one block
        // against both dimensions.
        const QSize need = QFontMetrics(label->font()).size(0, label->text());
        return need.width() <= room.width() && need.height() <= room.height();
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* button = static_cast<const QAbstractButton*>(w);
        // The size hint includes the box or circle indicator. Only the width is compared; the
        // height is not checked.
        return button->text().isEmpty() || button->sizeHint().width() <= button->width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty()) return true;
        const QFontMetrics metrics(button->font());
        // Push buttons are measured by hand: the text's advance plus 6 px, plus the icon width and
        // 8 px when there is an icon, against one font line of height. Example: 80 px of text with
        // a 16 px icon needs a button 110 px wide.
        int need = metrics.horizontalAdvance(button->text()) + 6;
        if (!button->icon().isNull()) need += button->iconSize().width() + 8;
        return need <= button->width() && metrics.height() <= button->height();
    }
    // Controls of any other type always pass.
    return true;
}

QStringList overflowingControls(const QWidget* root) {
    QStringList faults;
    // root is listed first so it is checked too. findChildren searches recursively, so
    // grandchildren are included.
    QList<const QWidget*> all{root};
    for (const QWidget* child : root->findChildren<QWidget*>()) all << child;
    for (const QWidget* w : all) {
        // Hidden controls and separate windows under root are skipped. root itself is checked even
        // when hidden.
        if (w != root && (!w->isVisibleTo(root) || w->isWindow())) continue;
        if (!showsText(w)) continue;
        if (!textFits(w)) {
            faults << describe(w) + QStringLiteral(": the text does not fit");
            // A control whose text does not fit gets only that line, not the parent check as well.
            continue;
        }
        const QWidget* parent = w->parentWidget();
        // geometry() is in parent coordinates, so it is compared with the parent's rect from 0,0.
        // A control even partly outside is reported with the parent's size.
        if (w != root && parent && !parent->rect().contains(w->geometry()))
            faults << describe(w) + QStringLiteral(": reaches outside its parent (%1x%2)")
                                        .arg(parent->width())
                                        .arg(parent->height());
    }
    return faults;
}

QStringList checkShot(const QString& shot, const QWidget* root, const QImage& picture) {
    QStringList faults;
    if (isBlankPicture(picture)) faults << shot + QStringLiteral(": the picture is blank");
    for (const QString& fault : overflowingControls(root)) faults << shot + QStringLiteral(": ") + fault;
    return faults;
}

}  // namespace chess
