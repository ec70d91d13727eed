/*
 * Replaces the standard tooltips with a themed hint window. While enabled, TFWHint filters every
 * application event: it eats ToolTip events, and on Enter finds the nearest widget with a tooltip,
 * starts a single-shot show timer, then places TFWHintWindow next to the pointer and starts a hide
 * timer of FHintHidePause. Leaving the target, clicks, key presses, the wheel and window
 * deactivation hide it. Colours, font, charset, pauses and opacity are held here and pushed to the
 * window whenever one of them changes.
 */
#include "fwhint.h"

#include <QApplication>
#include <QEnterEvent>
#include <QScreen>
#include <QWidget>

#include "fonts.h"
#include "theme.h"

namespace chess {

namespace {

// The nearest widget, from `widget` up, that has a hint.
QWidget* hintedWidget(QWidget* widget) {
    // The search stops at the enclosing window, so a child inherits its parent's hint (a label
    // inside a hinted group box shows the box's hint) but never another window's.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->toolTip().isEmpty()) return w;
        if (w->isWindow()) break;
    }
    return nullptr;
}

}  // namespace

TFWHint::TFWHint(QObject* parent) : QObject(parent) {
    font_ = cellHeightFont(QString::fromLatin1(ComicFamily), 18);
    // The window has no parent and is owned only through this pointer.
    window_ = std::make_unique<TFWHintWindow>();
    window_->setFont(font_);
    window_->setWindowOpacity(FTransparentValue / 255.0);
    showTimer_.setSingleShot(true);
    hideTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, &TFWHint::showPending);
    connect(&hideTimer_, &QTimer::timeout, this, &TFWHint::hideHint);
}

TFWHint::~TFWHint() {
    // Removes the application filter so qApp no longer calls into this object once it is
    // destroyed.
    setEnabled(false);
}

void TFWHint::setEnabled(bool on) {
    // Repeated calls do nothing, so the filter is never installed twice.
    if (on == enabled_) return;
    enabled_ = on;
    // Without an application object only the flag changes.
    if (!qApp) return;
    if (on)
        qApp->installEventFilter(this);
    else {
        qApp->removeEventFilter(this);
        hideHint();
    }
}

void TFWHint::setColor(int index, const QColor& colour) {
    // Indices 0-3 pick one of the four hint colours; any other index returns before the window is
    // touched.
    switch (index) {
        case 0:
            FArrowColor = colour;
            break;
        case 1:
            FArrowBkColor = colour;
            break;
        case 2:
            FBkColor = colour;
            break;
        case 3:
            FBorderColor = colour;
            break;
        default:
            return;
    }
    // All five colours are pushed together, since the window takes them as one set.
    window_->setColours(FArrowColor, FArrowBkColor, FBkColor, FBorderColor, fontColour_);
}

QColor TFWHint::color(int index) const {
    switch (index) {
        case 0:
            return FArrowColor;
        case 1:
            return FArrowBkColor;
        case 2:
            return FBkColor;
        case 3:
            return FBorderColor;
        default:
            return QColor();
    }
}

void TFWHint::setFontColor(const QColor& colour) {
    fontColour_ = colour;
    window_->setColours(FArrowColor, FArrowBkColor, FBkColor, FBorderColor, fontColour_);
}

void TFWHint::setPause(int index, int ms) {
    // Index 0 is the delay before showing and index 1 how long the hint stays; negative values
    // become 0 and other indices are ignored.
    if (index == 0)
        FHintPause = qMax(0, ms);
    else if (index == 1)
        FHintHidePause = qMax(0, ms);
}

int TFWHint::pause(int index) const {
    return index == 0 ? FHintPause : index == 1 ? FHintHidePause : 0;
}

void TFWHint::applyTheme(int theme) {
    // Takes the four hint colours and the font colour from consecutive theme slots.
    for (int i = 0; i < 4; ++i) setColor(i, themeColour(theme, 13 + i));
    setFontColor(themeColour(theme, 16));
}

void TFWHint::setHintFont(const QFont& font) {
    // The stored charset, when non-zero, is applied to every newly set font.
    font_ = charset_ ? withCharset(font, charset_) : font;
    window_->setFont(font_);
}

void TFWHint::setCharset(int charset) {
    charset_ = charset;
    font_ = withCharset(font_, charset);
    setWidgetCharset(window_.get(), charset);
}

void TFWHint::setTransparentValue(int alpha) {
    // Opacity is alpha / 255 while transparency is on, for example 204 gives 0.8; with it off the
    // window is opaque.
    FTransparentValue = std::clamp(alpha, 0, 255);
    window_->setWindowOpacity(FTransparent ? FTransparentValue / 255.0 : 1.0);
}

void TFWHint::setTransparent(bool on) {
    FTransparent = on;
    window_->setWindowOpacity(FTransparent ? FTransparentValue / 255.0 : 1.0);
}

void TFWHint::showHint(const QString& text, const QPoint& anchor) {
    // Below the pointer with the arrow on top; above it when the screen ends first.
    const int below = 20;
    window_->setArrowPosition(TFWHintWindow::ArrowPosition::Top);
    // The hint is laid out once for the top arrow and again after a flip, so the window's height
    // is read for the arrow side actually used.
    window_->setHint(text, FMaxSize);
    // With no screen found, a huge rectangle makes the edge checks below change nothing.
    QRect screen(0, 0, 1 << 20, 1 << 20);
    if (QScreen* s = QGuiApplication::screenAt(anchor))
        screen = s->availableGeometry();
    else if (QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window starts 14 px left of and 20 px below the pointer: for an anchor of (500, 300) its
    // corner is (486, 320). If it is 60 high and the screen ends at 350, it flips above to y = 300
    // - 60 - 4 = 236.
    QPoint topLeft(anchor.x() - 14, anchor.y() + below);
    if (topLeft.y() + window_->height() > screen.bottom()) {
        window_->setArrowPosition(TFWHintWindow::ArrowPosition::Bottom);
        window_->setHint(text, FMaxSize);
        topLeft.setY(anchor.y() - window_->height() - 4);
    }
    // Kept within the screen horizontally; the qMax keeps the upper bound from falling below the
    // lower one when the window is wider than the screen.
    topLeft.setX(std::clamp(topLeft.x(), screen.left(),
                            qMax(screen.left(), screen.right() - window_->width())));
    // The arrow points at the pointer: 14 px in normally, further in when the window was pushed
    // left by the right edge.
    window_->setArrowOffset(anchor.x() - topLeft.x());
    window_->move(topLeft);
    window_->show();
    window_->raise();
    hideTimer_.start(FHintHidePause);
}

void TFWHint::hideHint() {
    // Both timers stop, so a pending show cannot bring the hint back after it was hidden.
    showTimer_.stop();
    hideTimer_.stop();
    window_->hide();
}

void TFWHint::arm(QWidget* target, const QPoint& anchor) {
    // A hint that is up, or was up a moment ago, hands over quickly to the next control's.
    const bool wasShowing =
        window_->isVisible() || (sinceLeft_.isValid() && sinceLeft_.elapsed() < 300);
    hideHint();
    target_ = target;
    anchor_ = anchor;
    // A null target only hides; nothing is scheduled.
    if (target) showTimer_.start(wasShowing ? ShortPause : FHintPause);
}

void TFWHint::showPending() {
    // Checked again after the delay, since the widget may have been hidden or its tooltip cleared
    // meanwhile; the current tooltip text is shown.
    if (!target_ || !target_->isVisible() || target_->toolTip().isEmpty()) return;
    showHint(target_->toolTip(), anchor_);
}

bool TFWHint::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip:
            // The standard tooltip never shows while the program's hints are on.
            return watched->isWidgetType();
        case QEvent::Enter: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget) break;
            QWidget* hinted = hintedWidget(widget);
            // Entering a child of the widget already targeted does not restart the timer.
            if (hinted && hinted != target_) {
                const auto* enter = static_cast<QEnterEvent*>(event);
                arm(hinted, enter->globalPosition().toPoint());
            }
            break;
        }
        case QEvent::Leave:
            if (watched == target_) {
                if (window_->isVisible())
                    sinceLeft_.start();
                else
                    sinceLeft_.invalidate();
                hideHint();
                target_ = nullptr;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::WindowDeactivate:
            // Any widget's event of these kinds ends the current hint, not only the target's.
            if (target_ && watched->isWidgetType()) {
                hideHint();
                target_ = nullptr;
            }
            break;
        default:
            break;
    }
    // All other events pass on to the watched object unchanged.
    return QObject::eventFilter(watched, event);
}

}  // namespace chess
