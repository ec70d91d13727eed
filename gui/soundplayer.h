// Effects, spoken squares and the rain loop. Effects and speech are short WAV files played with
// QSoundEffect; the rain is a looping QMediaPlayer at volume 0.3. Without an audio output nothing
// is created and every play is silent. No play ever waits: a waiting sound goes to the queue
// (game/soundqueue.h), which starts it here and hears its end from here, and whatever follows it
// continues from the queue's end. No nested event loops outside modal dialogs.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "game/soundqueue.h"

class QSoundEffect;
class QMediaPlayer;
class QAudioOutput;

namespace chess {

class SoundPlayer : public QObject, public SoundSink {
    Q_OBJECT

  public:
    // `audio` false keeps the player silent (tests, machines without an output device).
    explicit SoundPlayer(bool audio, QObject* parent = nullptr);
    ~SoundPlayer() override;

    static bool audioOutputPresent();
    bool audible() const { return audible_; }

    // The spoken squares need the speech pack; without it voice stays off for the run.
    void setSpeechAvailable(bool available) { speechAvailable_ = available; }
    bool speechAvailable() const { return speechAvailable_; }

    // The queue of waiting sounds; the session continues from its end.
    SoundQueue& queue() { return queue_; }

    // Plays ":/sounds/<name>.wav" when `enabled` (the sound option); a waiting play joins the
    // queue.
    void playEffect(const QString& name, bool wait, bool enabled);
    // Speaks a resource of the speech pack when `voiceOn` and the pack is there.
    void speak(const QString& name, bool wait, bool voiceOn);
    // SoundSink: starts a sound at once; false when nothing will be heard.
    bool startSound(const QString& url) override;
    // Plays sounds through another sink (tests hear the queue's timing without a device).
    void setSinkForTests(SoundSink* sink);
    // The speech resource of a square as the user sees it: the language prefix, the voice digit
    // (1 the square a move starts from, 2 the one it goes to), file letter and rank.
    static QString squareName(int row, int column, int digit, int language, int topSideColour);

    void setRain(bool on);
    bool rainPlaying() const { return rainOn_; }

    // What was asked to play last, for the tests (even when silent).
    QString lastPlayed() const { return lastPlayed_; }

  private:
    void play(const QString& url, bool wait);
    bool startHere(const QString& url);

    bool audible_ = false;
    bool speechAvailable_ = false;
    bool rainOn_ = false;
    QString lastPlayed_;
    QHash<QString, QSoundEffect*> effects_;
    QMediaPlayer* rain_ = nullptr;
    QAudioOutput* rainOutput_ = nullptr;
    QSoundEffect* current_ = nullptr;  // the last sound started, whose end the queue hears
    SoundSink* testSink_ = nullptr;
    SoundQueue queue_{*this};
};

}  // namespace chess
