// A label that draws its caption embossed (a light edge above and left, a dark edge below and
// right), optionally rotated and optionally filled with a colour gradient. It paints on its
// parent's background, takes clicks, and repaints only when something it shows has changed.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdint>

namespace chess {

class TZarLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption)
    Q_PROPERTY(bool textFits READ textFits)

  public:
    explicit TZarLabel(QWidget* parent = nullptr);

    QString caption() const { return FCaption; }
    void setCaption(const QString& caption);
    // Rotation in degrees, -180..180 (values outside are clamped); counter-clockwise.
    int16_t angle() const { return FAngle; }
    void setAngle(int angle);
    // Direction of the gradient in degrees; 0 runs from top to bottom.
    int16_t angleGrad() const { return FAngleGrad; }
    void setAngleGrad(int angle);
    // 0 left, 1 centre, 2 right; used when the text is not rotated.
    uint8_t align() const { return FAlign; }
    void setAlign(int align);
    bool down() const { return FDown; }
    void setDown(bool down);
    bool grad() const { return FGrad; }
    void setGrad(bool grad);
    QColor colorTo() const { return FColorTo; }
    void setColorTo(const QColor& colour);
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& colour);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // The character set of the caption's font (204 Russian, 238 otherwise).
    void setCharset(int charset);
    int charset() const { return charset_; }
    void setLabelFont(const QFont& font);

    // Width and height of the caption in the current font, without the 4 pixels of edge room.
    int textWidth() const;
    int textHeight() const;
    // Whether the caption, with its edges, fits inside the control as it stands (rotated and
    // auto-sized labels size themselves and always fit; their parent may still cut them off).
    bool textFits() const;

    // The two edge colours of a font colour: each channel halved, and each channel moved 80% of
    // the way to white.
    static QColor darkEdge(const QColor& colour);
    static QColor lightEdge(const QColor& colour);
    // Blends every visible pixel of `image` towards `to` along the direction `angle` (degrees,
    // 0 = top to bottom): the first row keeps its colour, the last comes close to `to`.
    static void applyGradient(QImage& image, const QColor& to, int angle);

    // The label as it paints, on a transparent background.
    QImage render() const;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Sizes the control for auto-size or rotation and returns where the text starts.
    QPoint placeText();
    QPoint textOrigin(QSize* bounds) const;

    int16_t FAngle = 0;
    int16_t FAngleGrad = 0;
    QString FCaption = QStringLiteral("Zar Label");
    uint8_t FAlign = 0;
    bool FDown = false;
    bool FGrad = false;
    QColor FColorTo{0xFF, 0xFF, 0xFF};
    QColor fontColor_{0x80, 0x80, 0x80};
    bool autoSize_ = false;
    int charset_ = 0;
    bool pressed_ = false;
};

}  // namespace chess
