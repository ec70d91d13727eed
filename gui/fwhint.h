// The program's hints in place of the standard tooltips: while it is enabled, every widget's
// tooltip text is shown in a TFWHintWindow after a pause, and the standard tooltip never
// appears. Moving from one hinted control to the next while a hint is up shows the next hint
// after a short pause.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "fwhintwindow.h"

namespace chess {

class TFWHint : public QObject {
    Q_OBJECT

  public:
    static constexpr int ShortPause = 25;

    explicit TFWHint(QObject* parent = nullptr);
    ~TFWHint() override;

    // Takes over the application's hints (an event filter on the application).
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    // 0 arrow colour, 1 arrow background, 2 background, 3 border.
    void setColor(int index, const QColor& colour);
    QColor color(int index) const;
    void setFontColor(const QColor& colour);
    QColor fontColor() const { return fontColour_; }
    // 0 the pause before a hint shows, 1 how long it stays.
    void setPause(int index, int ms);
    int pause(int index) const;
    // The theme's colours: hint colours 0-3 from theme colours 13-16, the font in colour 16.
    void applyTheme(int theme);

    void setHintFont(const QFont& font);
    QFont hintFont() const { return font_; }
    void setCharset(int charset);
    int charset() const { return charset_; }
    void setMaxSize(int width) { FMaxSize = qMax(20, width); }
    int maxSize() const { return FMaxSize; }
    void setTransparentValue(int alpha);
    int transparentValue() const { return FTransparentValue; }
    void setTransparent(bool on);

    // The hint window, also while hidden (for drawing and tests).
    TFWHintWindow* window() const { return window_.get(); }
    // The control whose hint is pending or on show.
    QWidget* target() const { return target_; }

    // Shows `text` pointing at `anchor` (global coordinates), as the pause does.
    void showHint(const QString& text, const QPoint& anchor);
    void hideHint();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void arm(QWidget* target, const QPoint& anchor);
    void showPending();

    bool enabled_ = false;
    int FHintPause = 500;
    int FHintHidePause = 5000;
    QColor FArrowColor{0, 0, 0};
    QColor FArrowBkColor{0xFF, 0xD2, 0x53};
    QColor FBkColor{0xFF, 0xFF, 0xFF};
    QColor FBorderColor{0, 0, 0};
    QColor fontColour_{0, 0, 0};
    bool FTransparent = true;
    int FTransparentValue = 200;
    int FMaxSize = 120;
    QFont font_;
    int charset_ = 0;

    std::unique_ptr<TFWHintWindow> window_;
    QPointer<QWidget> target_;
    QPoint anchor_;
    QTimer showTimer_;
    QTimer hideTimer_;
    // When the last hint was taken down by the pointer leaving its control.
    QElapsedTimer sinceLeft_;
};

}  // namespace chess
