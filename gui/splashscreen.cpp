/*
 * Draws an animated start screen. drawStill paints the fixed panels, logo and texts once into
 * still_. Each 30 ms tick copies that into frame_, adds the title letters and the two moving
 * pieces, and asks for a repaint from frame_. begin resets the count and starts the timer. end
 * stops it and drops both images, so the widget shows black until begin runs again. A click only
 * emits clicked.
 */
#include "splashscreen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "store/wordtables.h"

namespace chess {

namespace {

// The title letters cycle through these colours: letter i takes entry (i+turn)%11.
constexpr QRgb kRing[11] = {0xFF3030, 0xFF8C00, 0xFFE000, 0x9CFF00, 0x00E060, 0x00E0E0,
                            0x0090FF, 0x3C50FF, 0x9A40FF, 0xFF40D0, 0xFF4080};

// The rectangle the two sprites travel round (their top-left corners).
constexpr int kLeft = 172, kTop = 115, kRight = 655, kBottom = 411;
// 2*(483+296) = 1558 steps for one full round.
constexpr int kPerimeter = 2 * ((kRight - kLeft) + (kBottom - kTop));

void framedPanel(QPainter& p, const QRect& r) {
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(22, 26, 48));
    fill.setColorAt(1, QColor(8, 10, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, 12, 12);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(196, 160, 70), 3));
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 11, 11);
    p.setPen(QPen(QColor(110, 84, 30), 1));
    p.drawRoundedRect(r.adjusted(7, 7, -7, -7), 8, 8);
}

}  // namespace

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent) {
    setFixedSize(900, 600);
    // 30 ms gives about 33 ticks a second, so one round takes about 47 s.
    timer_.setInterval(30);
    connect(&timer_, &QTimer::timeout, this, &SplashScreen::tick);
    sprites_[0] = QImage(QStringLiteral(":/pieces/ImW6.png"));
    sprites_[1] = QImage(QStringLiteral(":/pieces/ImR5.png"));
}

void SplashScreen::begin() {
    tick_ = 0;
    drawStill();
    // The first frame is drawn at once instead of 30 ms later.
    tick();
    timer_.start();
}

void SplashScreen::end() {
    timer_.stop();
    still_ = QImage();
    frame_ = QImage();
}

void SplashScreen::drawStill() {
    still_ = QImage(900, 600, QImage::Format_ARGB32_Premultiplied);
    still_.fill(Qt::black);
    QPainter p(&still_);
    p.setRenderHint(QPainter::Antialiasing);
    framedPanel(p, QRect(150, 95, 567, 378));
    framedPanel(p, QRect(150, 488, 567, 96));
    p.drawImage(QPoint(418, 328), QImage(QStringLiteral(":/icons/Logo.png")));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(230, 210, 150));
    p.drawText(QRect(150, 500, 567, 30), Qt::AlignCenter, text(Word::AuthorName));
    font.setBold(false);
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(QColor(180, 180, 200));
    p.drawText(QRect(150, 532, 567, 30), Qt::AlignCenter, text(Word::ReleaseDate));
    p.setPen(QColor(140, 140, 160));
    p.drawText(QRect(650, 440, 60, 24), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("V 4.0"));
}

SplashScreen::TitleLayout SplashScreen::layoutTitle(const QString& word) {
    // Indexed by letter count; words of 12 or more letters start at 290.
    static const int starts[12] = {420, 420, 420, 400, 380, 360, 345, 323, 305, 285, 305, 290};
    const int n = word.size();
    TitleLayout layout;
    // Words over nine letters get a smaller font, a tighter pitch and a slightly lower top.
    const bool long_ = n > 9;
    layout.top = long_ ? 230 : 225;
    layout.height = long_ ? 38 : 44;
    const int pitch = long_ ? 30 : 38;
    int start = n < 12 ? starts[n] : 290;
    int shift = 0;
    std::vector<int> offsets;
    for (QChar c : word) {
        offsets.push_back(shift);
        const bool wide = c == u'M' || c == u'W' || c == u'М' || c == u'Ш' || c == u'Щ';
        if (wide) {
            shift += 8;
            start -= 5;
        } else if (c == u'I') {
            shift -= 8;
            start += 5;
        }
    }
    for (int i = 0; i < n; ++i) layout.letters.push_back({word[i], start + i * pitch + offsets[i]});
    return layout;
}

QPoint SplashScreen::pathPoint(int step) {
    // The step wraps into one round, negatives included. The path runs clockwise from the top-left
    // corner. Example: step 583 is 100 down the right edge, (655, 215).
    step %= kPerimeter;
    if (step < 0) step += kPerimeter;
    const int w = kRight - kLeft, h = kBottom - kTop;
    if (step < w) return {kLeft + step, kTop};
    step -= w;
    if (step < h) return {kRight, kTop + step};
    step -= h;
    if (step < w) return {kRight - step, kBottom};
    step -= w;
    return {kLeft, kBottom - step};
}

void SplashScreen::tick() {
    // still_ is null after end, so a late tick repaints the fixed layer before copying it.
    if (still_.isNull()) drawStill();
    ++tick_;
    frame_ = still_;
    QPainter p(&frame_);
    p.setRenderHint(QPainter::Antialiasing);
    const TitleLayout layout = layoutTitle(text(Word::ChessTitle));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(layout.height);
    p.setFont(font);
    // One more letter every eight ticks; then the whole word keeps turning its colours.
    const int shown = std::min<int>(layout.letters.size(), tick_ / 8 + 1);
    // The colours move one place round the ring every 12 ticks, about 360 ms.
    const int turn = tick_ / 12;
    for (int i = 0; i < shown; ++i) {
        const Letter& l = layout.letters[i];
        const QRect box(l.x, layout.top, 60, layout.height + 12);
        p.setPen(QColor(0, 0, 0));
        // A black copy 2 px down and right is drawn first as a shadow.
        p.drawText(box.translated(2, 2), Qt::AlignLeft | Qt::AlignTop, QString(l.ch));
        p.setPen(QColor::fromRgb(kRing[(i + turn) % 11]));
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, QString(l.ch));
    }
    // The two pieces start at opposite corners and go round clockwise.
    p.drawImage(pathPoint(tick_), sprites_[0]);
    // Half the perimeter, 779 steps, keeps the second piece at the opposite point. pathPoint(779)
    // is the bottom-right corner (655, 411).
    p.drawImage(pathPoint(tick_ + kPerimeter / 2), sprites_[1]);
    p.end();
    update();
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Before begin or after end there is no frame, so the widget is filled black.
    if (frame_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(0, 0, frame_);
}

void SplashScreen::mousePressEvent(QMouseEvent*) {
    emit clicked();
}

}  // namespace chess
