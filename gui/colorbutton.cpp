/*
 * Paints a push button by hand from six settable colours and decides whether its clicks count from
 * a pointer mark. Mouse moves, leaving and key presses keep the mark up to date, and hitButton
 * reads it when the pointer rule is on. paintEvent draws the face, the bevel, the icon, the
 * caption and the focus frame from the colours, the hover state and the pressed state. textFits
 * repeats the paint's text-room arithmetic, so the two must change together.
 */
#include "colorbutton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>

#include "theme.h"

namespace chess {

ColorButton::ColorButton(QWidget* parent) : ColorButton(QString(), parent) {}

ColorButton::ColorButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Mouse tracking makes mouseMoveEvent run with no button held, so just passing over the button
    // sets the pointer mark; WA_Hover repaints on entering and leaving, so the hot-track colours
    // follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // The button never becomes a dialog's default on taking focus, so Enter in a dialog does not
    // press it for that reason alone.
    setAutoDefault(false);
}

void ColorButton::setColours(const QColor& face, const QColor& font, const QColor& hotTrack,
                             const QColor& hotTrackFont, const QColor& light,
                             const QColor& shadow) {
    face_ = face;
    font_ = font;
    hotTrack_ = hotTrack;
    hotTrackFont_ = hotTrackFont;
    light_ = light;
    shadow_ = shadow;
    update();
}

void ColorButton::setThemeColours(int theme) {
    setColours(themeColour(theme, 7), themeColour(theme, 8), themeColour(theme, 9),
               themeColour(theme, 10), themeColour(theme, 11), themeColour(theme, 12));
}

bool ColorButton::hitButton(const QPoint& pos) const {
    // With the rule on and the mark clear, no point counts as inside the button, so a press and
    // release emit no clicked signal.
    if (pointerRule_ && !pointerMark_) return false;
    return QPushButton::hitButton(pos);
}

void ColorButton::mouseMoveEvent(QMouseEvent* event) {
    // Every move decides the mark, outside as well as inside, so dragging out of the button with
    // the mouse button held clears it again.
    pointerMark_ = rect().contains(event->position().toPoint());
    QPushButton::mouseMoveEvent(event);
}

void ColorButton::leaveEvent(QEvent* event) {
    pointerMark_ = false;
    QPushButton::leaveEvent(event);
}

void ColorButton::keyPressEvent(QKeyEvent* event) {
    pointerMark_ = true;
    QPushButton::keyPressEvent(event);
}

bool ColorButton::textFits() const {
    if (text().isEmpty()) return true;
    // The same room the painting gives the text.
    QRect textRect = rect().adjusted(3, 2, -3, -2);
    if (!icon().isNull()) textRect.setLeft(textRect.left() + 4 + iconSize().width() + 4);
    const QFontMetrics metrics(font());
    return metrics.horizontalAdvance(text()) <= textRect.width() &&
           metrics.height() <= textRect.height();
}

void ColorButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool hot = underMouse() && isEnabled();
    const bool down = isDown();
    const QRect r = rect();
    painter.fillRect(r, hot ? hotTrack_ : face_);

    // Two-pixel bevel: light above and left, shadow below and right; swapped while pressed.
    const QColor topLeft = down ? shadow_ : light_;
    const QColor bottomRight = down ? light_ : shadow_;
    for (int i = 0; i < 2; ++i) {
        // QRect's right and bottom are the last pixels inside, so i = 0 draws the outermost ring
        // and i = 1 the ring just inside it.
        const QRect edge = r.adjusted(i, i, -i - 1, -i - 1);
        painter.setPen(topLeft);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }

    QColor textColour = hot ? hotTrackFont_ : font_;
    // Disabled grey overrides both the hot and the normal font colour, and the focus frame below
    // uses it too.
    if (!isEnabled()) textColour = QColor(0x80, 0x80, 0x80);
    painter.setPen(textColour);
    painter.setFont(font());
    QRect textRect = r.adjusted(3, 2, -3, -2);
    // While pressed, the caption and icon move one pixel down and right, together with the swapped
    // bevel, so the button looks pushed in.
    if (down) textRect.translate(1, 1);
    if (!icon().isNull()) {
        const QSize size = iconSize();
        // An icon alone is centred; beside a caption it sits 4 pixels in from the text room's left
        // edge, and the caption gets the room to its right.
        const int x =
            text().isEmpty() ? textRect.center().x() - size.width() / 2 + 1 : textRect.left() + 4;
        const int y = textRect.center().y() - size.height() / 2 + 1;
        icon().paint(&painter, QRect(QPoint(x, y), size));
        if (!text().isEmpty()) textRect.setLeft(x + size.width() + 4);
    }
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        painter.setPen(QPen(textColour, 1, Qt::DotLine));
        // The dotted focus frame lies 4 pixels inside the edge, clear of the two-pixel bevel.
        painter.drawRect(r.adjusted(4, 4, -5, -5));
    }
}

}  // namespace chess
