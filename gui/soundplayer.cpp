/*
 * Plays sounds for the queue. play records the URL and hands it to the queue, which later calls
 * startSound. startSound goes either to a test sink or to startHere, which keeps one QSoundEffect
 * per URL and reports the end of the current sound through ended. The rain player exists only when
 * audio is wanted and a device is present, so every use of rain_ checks for null.
 */
#include "soundplayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include "rules/board.h"

namespace chess {

SoundPlayer::SoundPlayer(bool audio, QObject* parent) : QObject(parent) {
    // With audible_ false nothing is created and startHere returns false at once.
    audible_ = audio && audioOutputPresent();
    if (!audible_) return;
    rain_ = new QMediaPlayer(this);
    rainOutput_ = new QAudioOutput(this);
    rainOutput_->setVolume(0.3f);
    rain_->setAudioOutput(rainOutput_);
    rain_->setLoops(QMediaPlayer::Infinite);
    rain_->setSource(QUrl(QStringLiteral("qrc:/sounds/SRain.wav")));
}

SoundPlayer::~SoundPlayer() {
    queue_.clear();
    if (rain_) rain_->stop();
}

bool SoundPlayer::audioOutputPresent() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

void SoundPlayer::play(const QString& url, bool wait) {
    lastPlayed_ = url;
    queue_.play(url, wait);
}

bool SoundPlayer::startSound(const QString& url) {
    if (testSink_) return testSink_->startSound(url);
    return startHere(url);
}

void SoundPlayer::setSinkForTests(SoundSink* sink) {
    testSink_ = sink;
    if (testSink_)
        testSink_->ended = [this] {
            if (ended) ended();
        };
}

bool SoundPlayer::startHere(const QString& url) {
    if (!audible_) return false;
    // The reference into the hash stores a new effect under its URL. Each URL gets one effect,
    // reused for every later play.
    QSoundEffect*& effect = effects_[url];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(url));
        // The queue hears the end of a sound, or that it could not be played.
        connect(effect, &QSoundEffect::playingChanged, this, [this, e = effect] {
            // Comparing with current_ ignores the ends of sounds that are no longer the current
            // one.
            if (e == current_ && !e->isPlaying() && ended) ended();
        });
        connect(effect, &QSoundEffect::statusChanged, this, [this, e = effect] {
            if (e == current_ && e->status() == QSoundEffect::Error && ended) ended();
        });
    }
    if (effect->status() == QSoundEffect::Error) return false;
    // The same recording again starts over; stopping it first is not the end of the new play.
    if (effect->isPlaying()) {
        // current_ is cleared before stop, so the playingChanged that stop causes matches nothing
        // and is not reported as an end.
        current_ = nullptr;
        effect->stop();
    }
    current_ = effect;
    effect->play();
    return true;
}

void SoundPlayer::playEffect(const QString& name, bool wait, bool enabled) {
    if (!enabled) return;
    play(QStringLiteral("qrc:/sounds/%1.wav").arg(name), wait);
}

void SoundPlayer::speak(const QString& name, bool wait, bool voiceOn) {
    if (!voiceOn || !speechAvailable_) return;
    play(QStringLiteral("qrc:/speech/%1.wav").arg(name), wait);
}

QString SoundPlayer::squareName(int row, int column, int digit, int language, int topSideColour) {
    static const char* const prefixes[4] = {"WEngM", "WRusM", "WDeuM", "WFraF"};
    // A language outside 0..3 falls back to the first prefix. The name is the prefix, the digit,
    // then SquareName's text.
    const char* prefix = prefixes[language >= 0 && language < 4 ? language : 0];
    return QString::fromLatin1(prefix) + QString::number(digit) +
           QString::fromStdString(SquareName(row, column, topSideColour));
}

void SoundPlayer::setRain(bool on) {
    // rainOn_ keeps the setting even when silent, so rainPlaying reports it either way.
    rainOn_ = on;
    if (!rain_) return;
    if (on)
        rain_->play();
    else
        rain_->stop();
}

}  // namespace chess
