// The clickable animations of the menu room. An animated button plays up to its raised frame
// while the pointer is on it and on to its rest frame when the pointer leaves (hover state 0
// idle, 1 entered, 2 left); the chest plays while the pointer is on it.
#pragma once

#include "gifanimation.h"

namespace chess {

class ClickableAnimation : public GifAnimation {
    Q_OBJECT

  public:
    using GifAnimation::GifAnimation;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class AnimatedButton : public ClickableAnimation {
    Q_OBJECT

  public:
    AnimatedButton(int raisedFrame, int restFrame, QWidget* parent = nullptr);

    int hoverState() const { return state_; }
    int raisedFrame() const { return raised_; }
    int restFrame() const { return rest_; }
    // Back to the rest frame, idle.
    void rest();
    // The pointer came onto the button or went off it.
    void pointerEntered();
    void pointerLeft();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void onFrame(int frame);

    int raised_;
    int rest_;
    int state_ = 0;
};

class LoopingButton : public ClickableAnimation {
    Q_OBJECT

  public:
    using ClickableAnimation::ClickableAnimation;

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace chess
