// Shows the lines of a list one after another, cross-fading from each line to the next: a line
// fades in over a number of small steps, stays for a while, then gives way to the next one. After
// the last line it starts again, or stops once it has gone round the given number of times.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace chess {

class TTextFader : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString currentText READ currentText)
    Q_PROPERTY(bool textFits READ textFits)

  public:
    enum class BackgroundMode { Tiled, Stretched, Centred, TopLeft };

    explicit TTextFader(QWidget* parent = nullptr);

    bool active() const { return fActive; }
    void setActive(bool active);
    // Back to before the first line; a running fader starts over.
    void reset();

    QStringList lines() const { return fLines; }
    void setLines(const QStringList& lines);
    uint16_t lineDelay() const { return fLineDelay; }
    void setLineDelay(uint16_t ms) { fLineDelay = ms; }
    uint16_t fadeDelay() const { return fFadeDelay; }
    void setFadeDelay(uint16_t ms) { fFadeDelay = ms; }
    int fadeStep() const { return fFadeStep; }
    void setFadeStep(int percent) { fFadeStep = std::clamp(percent, 1, 100); }
    Qt::Alignment alignment() const { return fAlignment; }
    void setAlignment(Qt::Alignment alignment);
    BackgroundMode backgroundMode() const { return fBackgroundMode; }
    void setBackgroundMode(BackgroundMode mode);
    void setBackground(const QPixmap& picture);
    bool wordWrap() const { return fWordWrap; }
    void setWordWrap(bool on);
    bool transparent() const { return fTransparent; }
    void setTransparent(bool on);
    QColor textColour() const { return textColour_; }
    void setTextColour(const QColor& colour);
    // 0 goes on for ever.
    int repeatCount() const { return fRepeatCount; }
    void setRepeatCount(int count) { fRepeatCount = qMax(0, count); }
    int repeatedCount() const { return fRepeatedCount; }

    int lineIndex() const { return fLineIndex; }
    int fadeProgress() const { return FadeProgress; }
    QString currentText() const { return CurText; }
    QString oldText() const { return OldText; }
    // Whether the current line fits inside the control as it is drawn (wrapped when word wrap
    // is on; a word too long for a line does not fit).
    bool textFits() const;
    int timerInterval() const { return timer_.interval(); }
    bool timerRunning() const { return timer_.isActive(); }

    // Blends two images of the same size channel by channel: (old * (100 - p) + new * p) / 100.
    static QImage blend(const QImage& older, const QImage& newer, int progress);
    // The picture of the control at its current progress.
    QImage render() const;

  public slots:
    // One step of the fader; the timer calls it.
    void step();

  signals:
    // A line has faded in completely.
    void complete();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void restart();
    QImage renderText(const QString& text) const;
    void paintBackground(QPainter& painter) const;

    bool fActive = false;
    uint16_t fLineDelay = 2000;
    uint16_t fFadeDelay = 30;
    int fFadeStep = 4;
    Qt::Alignment fAlignment = Qt::AlignCenter;
    BackgroundMode fBackgroundMode = BackgroundMode::Tiled;
    QPixmap fBackground;
    int fLineIndex = -1;
    QStringList fLines;
    bool fWordWrap = true;
    bool fTransparent = false;
    int fRepeatCount = 0;
    int fRepeatedCount = 0;
    QTimer timer_;
    int FadeProgress = 100;
    QString CurText;
    QString OldText;
    QColor textColour_{Qt::black};
};

}  // namespace chess
