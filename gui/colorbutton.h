// The program's coloured push button: a flat face with a light and a shadow edge, a hot-track
// face and font colour while the pointer is over it, and the edges swapped while pressed.
//
// With the pointer rule on, a click acts only when the button's pointer mark is set: moving the
// pointer inside the button sets it, moving it outside clears it, and a key pressed on the button
// sets it. A click that reaches the button without the pointer having been over it (a window
// that pops up under a mouse button that is still going down) does nothing.
#pragma once

#include <QColor>
#include <QPushButton>

namespace chess {

class ColorButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool textFits READ textFits)

  public:
    explicit ColorButton(QWidget* parent = nullptr);
    explicit ColorButton(const QString& text, QWidget* parent = nullptr);

    // Face, font, hot-track face, hot-track font, light edge, shadow edge: theme colours 7-12.
    void setColours(const QColor& face, const QColor& font, const QColor& hotTrack,
                    const QColor& hotTrackFont, const QColor& light, const QColor& shadow);
    void setThemeColours(int theme);
    QColor faceColour() const { return face_; }
    QColor fontColour() const { return font_; }
    QColor hotTrackColour() const { return hotTrack_; }
    QColor hotTrackFontColour() const { return hotTrackFont_; }

    void setPointerRule(bool on) { pointerRule_ = on; }
    bool pointerRule() const { return pointerRule_; }
    bool pointerMark() const { return pointerMark_; }
    void clearPointerMark() { pointerMark_ = false; }

    // Whether the caption fits on one line inside the bevel, beside the icon if there is one.
    bool textFits() const;

  protected:
    bool hitButton(const QPoint& pos) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor face_{0, 0x80, 0xFF};
    QColor font_{0, 0, 0x80};
    QColor hotTrack_{0, 0, 0xFF};
    QColor hotTrackFont_{0, 0xFF, 0};
    QColor light_{0, 0xFF, 0xFF};
    QColor shadow_{0, 0, 0xFF};
    bool pointerRule_ = false;
    bool pointerMark_ = false;
};

}  // namespace chess
