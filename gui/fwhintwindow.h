// The window of the program's hints: a bordered note with word-wrapped text and a strip on one
// side holding an arrow that points at what the hint is about.
#pragma once

#include <QColor>
#include <QWidget>

namespace chess {

class TFWHintWindow : public QWidget {
    Q_OBJECT

  public:
    enum class ArrowPosition { Top, Bottom, Left, Right };
    static constexpr int ArrowStrip = 14;

    explicit TFWHintWindow(QWidget* parent = nullptr);

    void setColours(const QColor& arrow, const QColor& arrowBackground, const QColor& background,
                    const QColor& border, const QColor& text);
    // Lays the text out at most `maxWidth` pixels wide (a longer word widens it) and sizes the
    // window around it and the arrow strip.
    void setHint(const QString& text, int maxWidth);
    QString hint() const { return text_; }
    void setArrowPosition(ArrowPosition position) { arrowPosition_ = position; }
    ArrowPosition arrowPosition() const { return arrowPosition_; }
    // Where along its strip the arrow points, in window coordinates (x for top and bottom strips,
    // y for left and right ones).
    void setArrowOffset(int offset) { arrowOffset_ = offset; }
    // The rectangle of the text inside the window.
    QRect textRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QSize textSize_;
    ArrowPosition arrowPosition_ = ArrowPosition::Top;
    int arrowOffset_ = 14;
    QColor arrow_{Qt::black};
    QColor arrowBackground_{0xFF, 0xD2, 0x53};
    QColor background_{Qt::white};
    QColor border_{Qt::black};
    QColor textColour_{Qt::black};
};

}  // namespace chess
