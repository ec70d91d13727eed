/*
 * Draws the hint note. setHint wraps the text within a width and sizes the window for the text,
 * padding, a one-pixel border and the arrow strip. paintEvent fills the strip and the body, frames
 * them, draws the arrow triangle and writes the text into textRect. setHint reads the arrow
 * position to decide whether the strip adds height or width, so the position has to be set before
 * setHint for the size to fit. The window shows as a frameless tool tip.
 */
#include "fwhintwindow.h"

#include <QPainter>
#include <QPolygon>

namespace chess {

namespace {

constexpr int Padding = 4;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

TFWHintWindow::TFWHintWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    // Showing the hint leaves focus and activation with the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The hint receives no mouse events, so a pointer passing over it does not stop at the note.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFWHintWindow::setColours(const QColor& arrow, const QColor& arrowBackground,
                               const QColor& background, const QColor& border, const QColor& text) {
    arrow_ = arrow;
    arrowBackground_ = arrowBackground;
    background_ = background;
    border_ = border;
    textColour_ = text;
    update();
}

void TFWHintWindow::setHint(const QString& text, int maxWidth) {
    text_ = text;
    const QFontMetrics metrics(font());
    // The 100000-pixel height lets the wrapped text grow downward freely. qMax keeps a zero or
    // negative width from collapsing the layout to nothing.
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, qMax(1, maxWidth), 100000), TextFlags, text);
    textSize_ = bounds.size();
    // For example, 100x30 text gives 110x40: 4 px of padding and 1 px of border on each side. A
    // Top or Bottom arrow then makes it 110x54.
    QSize total = textSize_ + QSize(2 * Padding + 2, 2 * Padding + 2);
    if (arrowPosition_ == ArrowPosition::Top || arrowPosition_ == ArrowPosition::Bottom)
        total.rheight() += ArrowStrip;
    else
        total.rwidth() += ArrowStrip;
    resize(total);
    update();
}

QRect TFWHintWindow::textRect() const {
    QRect body = rect();
    switch (arrowPosition_) {
        case ArrowPosition::Top:
            body.setTop(ArrowStrip);
            break;
        case ArrowPosition::Bottom:
            // QRect's bottom is inclusive. At height 54 the body ends at row 39 and the strip
            // starts at row 40.
            body.setBottom(height() - ArrowStrip - 1);
            break;
        case ArrowPosition::Left:
            body.setLeft(ArrowStrip);
            break;
        case ArrowPosition::Right:
            body.setRight(width() - ArrowStrip - 1);
            break;
    }
    // The text begins one border pixel plus the padding inside the body.
    return QRect(body.topLeft() + QPoint(Padding + 1, Padding + 1), textSize_);
}

void TFWHintWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect strip;
    QRect body = rect();
    switch (arrowPosition_) {
        case ArrowPosition::Top:
            strip = QRect(0, 0, width(), ArrowStrip);
            body.setTop(ArrowStrip);
            break;
        case ArrowPosition::Bottom:
            strip = QRect(0, height() - ArrowStrip, width(), ArrowStrip);
            body.setBottom(height() - ArrowStrip - 1);
            break;
        case ArrowPosition::Left:
            strip = QRect(0, 0, ArrowStrip, height());
            body.setLeft(ArrowStrip);
            break;
        case ArrowPosition::Right:
            strip = QRect(width() - ArrowStrip, 0, ArrowStrip, height());
            body.setRight(width() - ArrowStrip - 1);
            break;
    }
    painter.fillRect(strip, arrowBackground_);
    painter.fillRect(body, background_);
    painter.setPen(border_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Framing the body as well draws the line between it and the strip.
    painter.drawRect(body.adjusted(0, 0, -1, -1));

    // The arrow: a small triangle in the strip, its tip on the outer edge.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrow_);
    const int half = 5;
    QPolygon triangle;
    if (arrowPosition_ == ArrowPosition::Top || arrowPosition_ == ArrowPosition::Bottom) {
        // The clamp keeps the triangle's 10-pixel base clear of the border. At width 110, x stays
        // within 7 to 102.
        const int x = std::clamp(arrowOffset_, half + 2, width() - half - 3);
        // The tip sits 2 px inside the outer edge and the base 2 px inside the body's edge.
        const int tip = arrowPosition_ == ArrowPosition::Top ? strip.top() + 2 : strip.bottom() - 2;
        const int base =
            arrowPosition_ == ArrowPosition::Top ? strip.bottom() - 2 : strip.top() + 2;
        triangle << QPoint(x, tip) << QPoint(x - half, base) << QPoint(x + half, base);
    } else {
        const int y = std::clamp(arrowOffset_, half + 2, height() - half - 3);
        const int tip =
            arrowPosition_ == ArrowPosition::Left ? strip.left() + 2 : strip.right() - 2;
        const int base =
            arrowPosition_ == ArrowPosition::Left ? strip.right() - 2 : strip.left() + 2;
        triangle << QPoint(tip, y) << QPoint(base, y - half) << QPoint(base, y + half);
    }
    painter.drawPolygon(triangle);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(textColour_);
    painter.setFont(font());
    painter.drawText(textRect(), TextFlags, text_);
}

}  // namespace chess
