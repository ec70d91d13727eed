// Effects, spoken squares and the rain loop. Effects and speech are short WAV files played with
// QSoundEffect (a waiting play runs a local event loop until the sound ends); the rain is a
// looping QMediaPlayer at volume 0.3. Without an audio output nothing is created and every play
// is silent.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;
class QMediaPlayer;
class QAudioOutput;

namespace chess {

class SoundPlayer : public QObject {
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

    // Plays ":/sounds/<name>.wav" when `enabled` (the sound option).
    void playEffect(const QString& name, bool wait, bool enabled);
    // Speaks a resource of the speech pack when `voiceOn` and the pack is there.
    void speak(const QString& name, bool wait, bool voiceOn);
    // The speech resource of a square as the user sees it: the language prefix, the voice digit
    // (1 the square a move starts from, 2 the one it goes to), file letter and rank.
    static QString squareName(int row, int column, int digit, int language, int topSideColour);

    void setRain(bool on);
    bool rainPlaying() const { return rainOn_; }

    // What was asked to play last, for the tests (even when silent).
    QString lastPlayed() const { return lastPlayed_; }

  private:
    void play(const QString& url, bool wait);

    bool audible_ = false;
    bool speechAvailable_ = false;
    bool rainOn_ = false;
    QString lastPlayed_;
    QHash<QString, QSoundEffect*> effects_;
    QMediaPlayer* rain_ = nullptr;
    QAudioOutput* rainOutput_ = nullptr;
};

}  // namespace chess
