/*
 * Draws a caption three times, with a one-pixel light edge and a one-pixel dark edge, so that it
 * looks embossed, rotates it about a computed origin, and can then blend its pixels towards a
 * second colour. textOrigin is the one place that works out both the control's size and where the
 * text starts. placeText applies that size when a property changes, paintEvent checks it again
 * before painting, and render draws into an image at that origin. Setters return early on an
 * unchanged value; only changes to caption, angle, size mode, font or character set re-place the
 * text before the repaint.
 */
#include "zarlabel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "fonts.h"

namespace chess {

namespace {

// Rounding half to even, as the sizes and colours of the label have always been rounded.
int roundEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

// The starting size of 150 by 50 lasts only until auto-size or a rotation lets textOrigin choose
// another.
TZarLabel::TZarLabel(QWidget* parent) : QWidget(parent) {
    setFont(pointFont(QString::fromLatin1(ComicFamily), 30));
    resize(150, 50);
}

void TZarLabel::setCaption(const QString& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    setAccessibleName(caption);  // a screen reader reads the painted text
    // When the label is auto-sized or rotated, the caption's width decides the control's size, so
    // the size is recomputed before the repaint.
    placeText();
    update();
}

void TZarLabel::setAngle(int angle) {
    // The angle is clamped before the comparison, so 200 counts as the current 180 and causes no
    // repaint.
    const auto clamped = static_cast<int16_t>(std::clamp(angle, -180, 180));
    if (clamped == FAngle) return;
    FAngle = clamped;
    placeText();
    update();
}

void TZarLabel::setAngleGrad(int angle) {
    // This value is not clamped: applyGradient takes any angle, and only multiples of 360 choose
    // its row-by-row path.
    const auto value = static_cast<int16_t>(angle);
    if (value == FAngleGrad) return;
    FAngleGrad = value;
    update();
}

void TZarLabel::setAlign(int align) {
    // Out-of-range values become the nearest of 0..2. Alignment moves the text inside the control
    // but never changes its size, so placeText is not needed.
    const auto value = static_cast<uint8_t>(std::clamp(align, 0, 2));
    if (value == FAlign) return;
    FAlign = value;
    update();
}

void TZarLabel::setDown(bool down) {
    if (down == FDown) return;
    FDown = down;
    update();
}

void TZarLabel::setGrad(bool grad) {
    if (grad == FGrad) return;
    FGrad = grad;
    update();
}

void TZarLabel::setColorTo(const QColor& colour) {
    if (colour == FColorTo) return;
    FColorTo = colour;
    update();
}

void TZarLabel::setFontColor(const QColor& colour) {
    if (colour == fontColor_) return;
    fontColor_ = colour;
    update();
}

void TZarLabel::setAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    placeText();
    update();
}

void TZarLabel::setCharset(int charset) {
    if (charset == charset_) return;
    charset_ = charset;
    setWidgetCharset(this, charset);
    placeText();
    update();
}

void TZarLabel::setLabelFont(const QFont& font) {
    // Once a charset is set it is applied to every font given later, and the comparison is made on
    // the font as it will be used.
    const QFont next = charset_ ? withCharset(font, charset_) : font;
    if (next == this->font()) return;
    setFont(next);
    placeText();
    update();
}

int TZarLabel::textWidth() const {
    return QFontMetrics(font()).horizontalAdvance(FCaption);
}

int TZarLabel::textHeight() const {
    return QFontMetrics(font()).height();
}

bool TZarLabel::textFits() const {
    // The 4 pixels leave room for the one-pixel edges on both sides, the same margin textOrigin
    // adds.
    QSize need(textWidth() + 4, textHeight() + 4);
    // Only in these two modes does textOrigin replace `need` with the text's own box; for an
    // unrotated fixed-size label it would write the control's size there, so the measured size is
    // kept instead.
    if (FAngle != 0 || autoSize_) textOrigin(&need);
    return need.width() <= width() && need.height() <= height();
}

QColor TZarLabel::darkEdge(const QColor& c) {
    // 2.0 * c / 4 is half the channel: 128 gives 64, and 129 gives 64.5, which rounds to 64.
    return QColor(roundEven(2.0 * c.red() / 4), roundEven(2.0 * c.green() / 4),
                  roundEven(2.0 * c.blue() / 4));
}

QColor TZarLabel::lightEdge(const QColor& c) {
    // Each channel moves 80% of its distance to 255: 128 gives 0.8 * 127 + 128 = 229.6, so 230.
    auto up = [](int v) { return roundEven(0.8 * (255 - v) + v); };
    return QColor(up(c.red()), up(c.green()), up(c.blue()));
}

QPoint TZarLabel::textOrigin(QSize* bounds) const {
    const int w = textWidth() + 4;
    const int h = textHeight() + 4;
    *bounds = size();
    if (FAngle == 0) {
        if (autoSize_) *bounds = QSize(w, h);
        const int free = bounds->width() - w;
        // A control 150 wide with w = 100 leaves 50 free, so centre puts x at 25 and right at 50;
        // with 51 free, centre gives 25.5, which rounds to 26.
        const int x = FAlign == 1 ? roundEven(free / 2.0) : FAlign == 2 ? free : 0;
        return QPoint(x, 0);
    }
    // Fold the angle into 0..90 and size the box around the rotated text.
    const int angle = FAngle;
    double folded = angle;
    // 150 and -30 both fold to 30, -150 folds to -150 + 180 = 30, and -90 folds to 90.
    if (angle > 90)
        folded = 180 - angle;
    else if (angle < 0 && angle >= -90)
        folded = -angle;
    else if (angle < -90)
        folded = angle + 180;
    const double a = folded * std::numbers::pi / 180.0;
    const double sinA = std::sin(a);
    const double cosA = std::cos(a);
    // This is the bounding box of a w by h rectangle turned by the folded angle. With w = 100, h =
    // 30 and 30 degrees, width is round(86.6 + 15) = 102 and height is round(50 + 25.98) = 76.
    const int width = roundEven(cosA * w + sinA * h);
    const int height = roundEven(sinA * w + cosA * h);
    *bounds = QSize(width, height);
    // The origin is where the text's top-left corner lands in the box after rotation. For the
    // example above, 30 degrees gives (0, 50), 150 gives (87, 76), -30 gives (15, 0) and -150
    // gives (102, 26).
    if (angle > 0 && angle <= 90) return QPoint(0, roundEven(sinA * w));
    if (angle > 90) return QPoint(roundEven(cosA * w), height);
    if (angle < 0 && angle >= -90) return QPoint(roundEven(sinA * h), 0);
    return QPoint(width, roundEven(cosA * h));
}

QPoint TZarLabel::placeText() {
    QSize bounds;
    const QPoint origin = textOrigin(&bounds);
    // Resizing only on a difference avoids a resize event for every property change.
    if (bounds != size()) resize(bounds);
    return origin;
}

void TZarLabel::applyGradient(QImage& image, const QColor& to, int angle) {
    if (image.isNull()) return;
    // The loops read each scan line as QRgb values, which needs this 32-bit format; ARGB32 is not
    // premultiplied, so blending the colour channels leaves alpha as it was.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int er = to.red(), eg = to.green(), eb = to.blue();
    auto blend = [](int c, int e, double t) { return roundEven(c - (c - e) * t); };

    if (angle % 360 == 0) {
        for (int y = 0; y < h; ++y) {
            // t runs from 0 on the first row to (h - 1) / h on the last. With h = 50, a channel of
            // 128 blending towards 255 ends at round(128 + 127 * 0.98) = 252.
            const double t = static_cast<double>(y) / h;
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb p = line[x];
                // Fully transparent pixels are left alone, so the background around the text stays
                // clear.
                if (qAlpha(p) == 0) continue;
                line[x] = qRgba(blend(qRed(p), er, t), blend(qGreen(p), eg, t),
                                blend(qBlue(p), eb, t), qAlpha(p));
            }
        }
        return;
    }
    // Any other direction: the position along it, measured between the two corners of the image
    // that lie furthest back and furthest ahead, in 256 steps.
    const double rad = angle * std::numbers::pi / 180.0;
    const double dx = std::sin(rad);
    const double dy = std::cos(rad);
    // These are the projections of the corners (0,0), (w-1,0), (0,h-1) and (w-1,h-1) on the
    // direction. At 90 degrees dx is 1 and dy about 0, so the blend runs left to right.
    const double corners[4] = {0, (w - 1) * dx, (h - 1) * dy, (w - 1) * dx + (h - 1) * dy};
    const double low = *std::min_element(corners, corners + 4);
    const double high = *std::max_element(corners, corners + 4);
    // A 1 by 1 image projects every corner to 0, and a span of 1 avoids dividing by zero.
    const double span = high - low > 0 ? high - low : 1;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            if (qAlpha(p) == 0) continue;
            const double along = (x * dx + y * dy - low) / span;
            // along runs from 0 to 1 and is cut into whole steps of 1/256, so t never exceeds
            // 255/256.
            const double t = std::floor(along * 255.0) / 256.0;
            line[x] = qRgba(blend(qRed(p), er, t), blend(qGreen(p), eg, t), blend(qBlue(p), eb, t),
                            qAlpha(p));
        }
    }
}

QImage TZarLabel::render() const {
    QSize bounds;
    const QPoint origin = textOrigin(&bounds);
    QImage image(bounds, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // An empty box gets a transparent image and no painter.
    if (bounds.isEmpty()) return image;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    // Drawing at the ascent puts the top of the text, rather than its baseline, at the origin.
    const int ascent = QFontMetrics(font()).ascent();
    const QColor dark = darkEdge(fontColor_);
    const QColor light = lightEdge(fontColor_);
    auto drawAt = [&](QPoint offset, const QColor& colour) {
        painter.save();
        painter.translate(origin + offset);
        // In Qt's y-down coordinates a positive rotate turns clockwise, so negating the angle
        // turns positive angles counter-clockwise.
        painter.rotate(-FAngle);
        painter.setPen(colour);
        painter.drawText(QPoint(0, ascent), FCaption);
        painter.restore();
    };
    // The edges go first and the caption last, on top; swapping light and dark when down inverts
    // the relief so the label looks pressed.
    drawAt(QPoint(-1, -1), FDown ? dark : light);
    drawAt(QPoint(1, 1), FDown ? light : dark);
    drawAt(QPoint(0, 0), fontColor_);
    // Painting is finished before applyGradient works on the image's pixels directly.
    painter.end();

    if (FGrad) applyGradient(image, FColorTo, FAngleGrad);
    return image;
}

void TZarLabel::paintEvent(QPaintEvent*) {
    // Auto-size and rotation may change the control's size: size first, then paint.
    QSize bounds;
    textOrigin(&bounds);
    if (bounds != size()) {
        resize(bounds);
        // The resize brings a paint at the new size, so nothing is drawn at the stale one.
        return;
    }
    QPainter painter(this);
    // The image has a transparent background, so only the text and its edges cover the parent's
    // background.
    painter.drawImage(0, 0, render());
}

void TZarLabel::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms the click; a press of any other button disarms it.
    pressed_ = event->button() == Qt::LeftButton;
}

void TZarLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press followed by a left release inside the control, so dragging out
    // before releasing cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // The flag is cleared on every release, so a later release without a fresh press cannot click.
    pressed_ = false;
    if (click) emit clicked();
}

}  // namespace chess
