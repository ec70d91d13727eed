#include "textfader.h"

#include <QFontMetrics>
#include <QPainter>

namespace chess {

TTextFader::TTextFader(QWidget* parent) : QWidget(parent) {
    resize(200, 16);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&timer_, &QTimer::timeout, this, &TTextFader::step);
}

void TTextFader::setActive(bool active) {
    if (active == fActive) return;
    fActive = active;
    if (fActive)
        restart();
    else
        timer_.stop();
}

void TTextFader::reset() {
    fRepeatedCount = 0;
    if (fActive)
        restart();
    else {
        FadeProgress = 100;
        CurText.clear();
        OldText.clear();
        fLineIndex = -1;
        update();
    }
}

void TTextFader::restart() {
    FadeProgress = 100;
    CurText.clear();
    OldText.clear();
    fLineIndex = -1;
    timer_.start(5);
    update();
}

void TTextFader::setLines(const QStringList& lines) {
    fLines = lines;
    if (fLineIndex >= fLines.size()) fLineIndex = -1;
}

void TTextFader::setAlignment(Qt::Alignment alignment) {
    fAlignment = alignment;
    update();
}

void TTextFader::setBackgroundMode(BackgroundMode mode) {
    fBackgroundMode = mode;
    update();
}

void TTextFader::setBackground(const QPixmap& picture) {
    fBackground = picture;
    update();
}

void TTextFader::setWordWrap(bool on) {
    fWordWrap = on;
    update();
}

void TTextFader::setTransparent(bool on) {
    fTransparent = on;
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    update();
}

void TTextFader::setTextColour(const QColor& colour) {
    textColour_ = colour;
    update();
}

void TTextFader::step() {
    if (!fActive) return;
    if (FadeProgress >= 100) {
        // Nothing to show: wait without spinning.
        if (fLines.isEmpty()) {
            timer_.setInterval(fLineDelay);
            return;
        }
        // The line just shown becomes the one that fades out.
        OldText = CurText;
        int next = fLineIndex + 1;
        // Only a wrap past the last line counts as a round. With three lines and a repeat count of
        // 2, the lines run 0,1,2,0,1,2 and the fader stops at the second wrap, leaving the last
        // line on screen.
        if (next >= fLines.size()) {
            ++fRepeatedCount;
            if (fRepeatCount != 0 && fRepeatedCount >= fRepeatCount) {
                fActive = false;
                timer_.stop();
                return;
            }
            next = 0;
        }
        fLineIndex = next;
        CurText = fLines.at(next);
        FadeProgress = 0;
        timer_.setInterval(fFadeDelay);
    }
    // The first step of a new line already adds fFadeStep. With the default step of 4, a line
    // needs 25 ticks of 30 ms, about 0.75 s, to reach 100.
    FadeProgress = qMin(100, FadeProgress + fFadeStep);
    update();
    // Once fully in, the line stays for the line delay; the next step then starts the next line.
    if (FadeProgress >= 100) {
        timer_.setInterval(fLineDelay);
        emit complete();
    }
}

QImage TTextFader::blend(const QImage& older, const QImage& newer, int progress) {
    const QImage a = older.convertToFormat(QImage::Format_RGB32);
    const QImage b = newer.convertToFormat(QImage::Format_RGB32);
    // The result has the older image's size. Pixels outside the area both images share stay black.
    QImage out(a.size(), QImage::Format_RGB32);
    const int p = std::clamp(progress, 0, 100);
    const int h = qMin(a.height(), b.height());
    const int w = qMin(a.width(), b.width());
    out.fill(Qt::black);
    for (int y = 0; y < h; ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        auto* lo = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Integer mix weighted by progress: at p = 25, an old channel of 200 and a new one of
            // 0 give (200 * 75 + 0) / 100 = 150.
            auto mix = [p](int o, int n) { return (o * (100 - p) + n * p) / 100; };
            lo[x] = qRgb(mix(qRed(la[x]), qRed(lb[x])), mix(qGreen(la[x]), qGreen(lb[x])),
                         mix(qBlue(la[x]), qBlue(lb[x])));
        }
    }
    return out;
}

void TTextFader::paintBackground(QPainter& painter) const {
    const QRect area = rect();
    // Without a picture, every mode falls back to the palette's window colour.
    if (fBackground.isNull()) {
        painter.fillRect(area, palette().color(QPalette::Window));
        return;
    }
    switch (fBackgroundMode) {
        case BackgroundMode::Tiled:
            painter.drawTiledPixmap(area, fBackground);
            break;
        case BackgroundMode::Stretched:
            painter.drawPixmap(area, fBackground);
            break;
        case BackgroundMode::Centred:
            painter.fillRect(area, palette().color(QPalette::Window));
            // The offsets go negative when the picture is larger than the control, so it is
            // cropped evenly on both sides.
            painter.drawPixmap((width() - fBackground.width()) / 2,
                               (height() - fBackground.height()) / 2, fBackground);
            break;
        case BackgroundMode::TopLeft:
            painter.fillRect(area, palette().color(QPalette::Window));
            painter.drawPixmap(0, 0, fBackground);
            break;
    }
}

bool TTextFader::textFits() const {
    if (CurText.isEmpty()) return true;
    // Uses the same 2 px side margins as the drawing code, so the check matches what is painted.
    const QRect room = rect().adjusted(2, 0, -2, 0);
    int flags = static_cast<int>(fAlignment);
    if (fWordWrap) flags |= Qt::TextWordWrap;
    const QRect need = QFontMetrics(font()).boundingRect(room, flags, CurText);
    return need.width() <= room.width() && need.height() <= room.height();
}

QImage TTextFader::renderText(const QString& text) const {
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    // Each text image carries the full background, so blending two of them fades only the text
    // while the background stays unchanged.
    paintBackground(painter);
    painter.setFont(font());
    painter.setPen(textColour_);
    int flags = static_cast<int>(fAlignment);
    if (fWordWrap) flags |= Qt::TextWordWrap;
    painter.drawText(rect().adjusted(2, 0, -2, 0), flags, text);
    return image;
}

QImage TTextFader::render() const {
    // An empty control gets a null image instead of zero-size renders.
    if (size().isEmpty()) return QImage();
    return blend(renderText(OldText), renderText(CurText), FadeProgress);
}

void TTextFader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fTransparent) {
        // Nothing behind the text is ours to draw: cross-fade the two lines by opacity.
        painter.setFont(font());
        painter.setPen(textColour_);
        int flags = static_cast<int>(fAlignment);
        if (fWordWrap) flags |= Qt::TextWordWrap;
        painter.setOpacity(FadeProgress / 100.0);
        painter.drawText(rect().adjusted(2, 0, -2, 0), flags, CurText);
        painter.setOpacity(1.0 - FadeProgress / 100.0);
        painter.drawText(rect().adjusted(2, 0, -2, 0), flags, OldText);
        return;
    }
    painter.drawImage(0, 0, render());
}

}  // namespace chess
