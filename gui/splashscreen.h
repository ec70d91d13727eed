// The start screen: the game's title written letter by letter in a ring of eleven colours that
// turns one place every twelve ticks, two pieces travelling round a rectangle, the logo, the
// release lines and the version. A click anywhere ends it.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace chess {

class SplashScreen : public QWidget {
    Q_OBJECT

  public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // Starts the 30 ms animation from its first tick.
    void begin();
    void end();
    bool active() const { return timer_.isActive(); }
    // Advances the animation one tick and draws the frame (Timer2).
    void tick();
    int ticks() const { return tick_; }
    const QImage& frame() const { return frame_; }

    // Where each letter of a title word starts and how it is sized: the start column depends on
    // the word's length, wide letters push the following ones right, "I" pulls them left.
    struct Letter {
        QChar ch;
        int x;
    };
    struct TitleLayout {
        std::vector<Letter> letters;
        int top;
        int height;
    };
    static TitleLayout layoutTitle(const QString& word);
    // A point of the sprites' path, `step` pixels clockwise from the top-left corner.
    static QPoint pathPoint(int step);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void drawStill();

    QTimer timer_;
    int tick_ = 0;
    QImage still_;  // the panels, logo and texts
    QImage frame_;
    QImage sprites_[2];
};

}  // namespace chess
