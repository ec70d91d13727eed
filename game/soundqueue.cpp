#include "soundqueue.h"

namespace chess {

SoundQueue::SoundQueue(SoundSink& sink, QObject* parent) : QObject(parent), sink_(sink) {
    guard_.setSingleShot(true);
    connect(&guard_, &QTimer::timeout, this, [this] { soundEnded(); });
    // The end is reported from the sink's own signal; the queue moves on from the event loop, so
    // a sink that reports at once does not run the next step inside startSound.
    sink_.ended = [this] {
        if (playing_)
            QMetaObject::invokeMethod(this, &SoundQueue::soundEnded, Qt::QueuedConnection);
    };
}

SoundQueue::~SoundQueue() {
    sink_.ended = nullptr;
}

bool SoundQueue::busy() const {
    if (playing_) return true;
    for (const Item& item : items_)
        if (item.wait) return true;
    return false;
}

void SoundQueue::play(const QString& url, bool wait) {
    if (!wait && items_.empty() && !playing_) {
        sink_.startSound(url);
        return;
    }
    items_.push_back({url, wait, {}});
    advance();
}

void SoundQueue::then(std::function<void()> next) {
    if (!next) return;
    if (items_.empty() && !playing_) {
        next();
        return;
    }
    items_.push_back({QString(), false, std::move(next)});
    advance();
}

void SoundQueue::clear() {
    items_.clear();
    playing_ = false;
    guard_.stop();
}

void SoundQueue::soundEnded() {
    if (!playing_) return;
    playing_ = false;
    guard_.stop();
    advance();
}

void SoundQueue::advance() {
    // A continuation may queue further sounds; they join the loop below instead of nesting.
    if (advancing_) return;
    advancing_ = true;
    while (!playing_ && !items_.empty()) {
        Item item = std::move(items_.front());
        items_.pop_front();
        if (item.next) {
            item.next();
        } else if (item.wait) {
            if (sink_.startSound(item.url)) {
                playing_ = true;
                guard_.start(longestSoundMs_);
            }
        } else {
            sink_.startSound(item.url);
        }
    }
    advancing_ = false;
}

}  // namespace chess
