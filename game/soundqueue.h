// The sounds a step of the game waits for. A waiting sound never holds up the caller: the session
// finishes every change of a step, queues the sounds, and continues from the queue's end. The
// program runs no nested event loop outside modal dialogs, so nothing of the game can run in the
// middle of a half-changed step while a sound plays.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

namespace chess {

// What makes the queued sounds heard: starts one and reports its end.
class SoundSink {
  public:
    virtual ~SoundSink() = default;
    // Starts the sound. False when nothing will be heard (no output, a missing or broken
    // recording); `ended` is then not called for it.
    virtual bool startSound(const QString& url) = 0;
    // Set by the queue: called on the user-interface thread when the started sound has ended.
    std::function<void()> ended;
};

class SoundQueue : public QObject {
    Q_OBJECT

  public:
    // A sound that does not report its end within this time counts as ended.
    static constexpr int kLongestSoundMs = 4000;
    void setLongestSound(int ms) { longestSoundMs_ = ms; }

    explicit SoundQueue(SoundSink& sink, QObject* parent = nullptr);
    ~SoundQueue() override;

    // A waiting sound plays after the ones queued before it, and the continuations wait for its
    // end. A sound that does not wait plays at once when the queue is idle, else in its turn
    // without holding anything up.
    void play(const QString& url, bool wait);
    // Runs `next` once every waiting sound queued so far has ended; at once (inside this call)
    // when none is queued or playing.
    void then(std::function<void()> next);
    // Sounds queued or playing that a continuation waits for.
    bool busy() const;
    // Forgets the queued sounds and continuations (the window closes).
    void clear();

  private:
    struct Item {
        QString url;  // empty: a continuation
        bool wait = false;
        std::function<void()> next;
    };
    void advance();
    void soundEnded();

    SoundSink& sink_;
    std::deque<Item> items_;
    bool playing_ = false;  // a waiting sound is playing
    bool advancing_ = false;
    QTimer guard_;
    int longestSoundMs_ = kLongestSoundMs;
};

}  // namespace chess
