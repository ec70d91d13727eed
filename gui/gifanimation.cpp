/*
 * Shows a GIF from the ":/anim/" resources in a widget, painting a cached copy of the current
 * frame at the top-left corner. setPicture replaces any earlier movie, shows its first frame and
 * sizes the widget to it. Each frame the movie reports goes through onFrameChanged, which
 * refreshes the pixmap, pauses at stopFrame_ and passes the frame number on. clear drops the
 * connection before the movie, so an old movie never reaches the widget.
 */
#include "gifanimation.h"

#include <QPainter>

namespace chess {

GifAnimation::GifAnimation(QWidget* parent) : QWidget(parent) {}

GifAnimation::~GifAnimation() = default;

bool GifAnimation::setPicture(const QString& name) {
    // Cleared first, so a failed load leaves no picture: hasPicture() is false and nothing is
    // painted.
    clear();
    auto movie = std::make_unique<QMovie>(QStringLiteral(":/anim/%1.gif").arg(name));
    if (!movie->isValid()) return false;
    // Without caching every frame, jumping to a frame does nothing.
    movie->setCacheMode(QMovie::CacheAll);
    connect(movie.get(), &QMovie::frameChanged, this, &GifAnimation::onFrameChanged);
    movie_ = std::move(movie);
    name_ = name;
    // Shows frame 0 before any start, so the first frame is visible while the animation is idle.
    movie_->jumpToFrame(0);
    frame_ = movie_->currentPixmap();
    resize(frame_.size());
    update();
    return true;
}

void GifAnimation::start() {
    if (!movie_) return;
    if (movie_->state() == QMovie::Paused)
        movie_->setPaused(false);
    else if (movie_->state() == QMovie::NotRunning)
        movie_->start();
}

void GifAnimation::stop() {
    // Paused rather than stopped, so the frame on show stays where it is.
    if (movie_ && movie_->state() == QMovie::Running) movie_->setPaused(true);
}

bool GifAnimation::isRunning() const {
    return movie_ && movie_->state() == QMovie::Running;
}

bool GifAnimation::jumpToFrame(int frame) {
    // An out-of-range frame makes QMovie refuse the jump; the frame on show then stays as it was.
    if (!movie_ || !movie_->jumpToFrame(frame)) return false;
    frame_ = movie_->currentPixmap();
    update();
    return true;
}

int GifAnimation::currentFrame() const {
    return movie_ ? movie_->currentFrameNumber() : -1;
}

int GifAnimation::frameCount() const {
    return movie_ ? movie_->frameCount() : 0;
}

void GifAnimation::clear() {
    if (movie_) {
        movie_->disconnect(this);
        movie_->stop();
    }
    movie_.reset();
    name_.clear();
    frame_ = QPixmap();
    update();
}

QSize GifAnimation::sizeHint() const {
    return frame_.isNull() ? QSize(0, 0) : frame_.size();
}

void GifAnimation::paintEvent(QPaintEvent*) {
    if (frame_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, frame_);
}

void GifAnimation::onFrameChanged(int frame) {
    frame_ = movie_->currentPixmap();
    update();
    // With stopFrame_ at -1 no frame number matches, so the movie loops. The pause comes before
    // the signal is emitted, so listeners see the stopped state.
    if (frame == stopFrame_ && movie_->state() == QMovie::Running) movie_->setPaused(true);
    emit frameChanged(frame);
}

}  // namespace chess
