/*
 * Makes menu-room animations clickable on a left release inside them; hover plays an animated
 * button forward, and each frame change checks whether the raised or rest frame ends the playback.
 */
#include "animatedbutton.h"

#include <QMouseEvent>

namespace chess {

void ClickableAnimation::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the widget before release does not click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

AnimatedButton::AnimatedButton(int raisedFrame, int restFrame, QWidget* parent)
    : ClickableAnimation(parent), raised_(raisedFrame), rest_(restFrame) {
    connect(this, &GifAnimation::frameChanged, this, &AnimatedButton::onFrame);
}

void AnimatedButton::rest() {
    state_ = 0;
    stop();
    jumpToFrame(rest_);
}

void AnimatedButton::pointerEntered() {
    // Ignored while the button plays back to rest: state 2 lasts until the rest frame arrives.
    if (state_ != 0) return;
    state_ = 1;
    start();
}

void AnimatedButton::pointerLeft() {
    if (state_ != 1) return;
    state_ = 2;
    start();
}

void AnimatedButton::onFrame(int frame) {
    if (state_ == 1 && frame == raised_) {
        stop();
    } else if (state_ == 2 && frame == rest_) {
        stop();
        state_ = 0;
    }
}

void AnimatedButton::enterEvent(QEnterEvent*) {
    pointerEntered();
}

void AnimatedButton::leaveEvent(QEvent*) {
    pointerLeft();
}

void LoopingButton::enterEvent(QEnterEvent*) {
    start();
}

void LoopingButton::leaveEvent(QEvent*) {
    stop();
}

}  // namespace chess
