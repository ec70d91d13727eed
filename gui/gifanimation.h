// A GIF animation shown in a small widget, as the menu screen and the dialogs use them. Frames
// are cached so that any frame can be shown directly; the animation can stop itself at a given
// frame, and every frame change is announced so that hover effects can follow the picture.
#pragma once

#include <QMovie>
#include <QPixmap>
#include <QWidget>
#include <memory>

namespace chess {

class GifAnimation : public QWidget {
    Q_OBJECT

  public:
    explicit GifAnimation(QWidget* parent = nullptr);
    ~GifAnimation() override;

    // Loads ":/anim/<name>.gif" and shows its first frame; the widget takes the frame size.
    // False when there is no such picture (the widget then shows nothing).
    bool setPicture(const QString& name);
    QString picture() const { return name_; }
    bool hasPicture() const { return movie_ != nullptr; }

    // The frame at which a running animation stops itself, -1 for none (it loops).
    void setStopFrame(int frame) { stopFrame_ = frame; }
    int stopFrame() const { return stopFrame_; }

    void start();
    void stop();
    bool isRunning() const;
    bool jumpToFrame(int frame);
    int currentFrame() const;
    int frameCount() const;
    // Stops the animation and drops the picture.
    void clear();

    QSize sizeHint() const override;

  signals:
    void frameChanged(int frame);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void onFrameChanged(int frame);

    std::unique_ptr<QMovie> movie_;
    QString name_;
    QPixmap frame_;
    int stopFrame_ = -1;
};

}  // namespace chess
