#include "soundplayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "rules/board.h"

namespace chess {

SoundPlayer::SoundPlayer(bool audio, QObject* parent) : QObject(parent) {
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
    if (rain_) rain_->stop();
}

bool SoundPlayer::audioOutputPresent() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

void SoundPlayer::play(const QString& url, bool wait) {
    lastPlayed_ = url;
    if (!audible_) return;
    QSoundEffect*& effect = effects_[url];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(url));
    }
    effect->play();
    if (!wait) return;
    // A waiting play returns when the sound has ended (or could not start).
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect->isPlaying()) loop.quit();
    });
    connect(effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect->status() == QSoundEffect::Error) loop.quit();
    });
    guard.start(3000);
    if (effect->status() != QSoundEffect::Error) loop.exec();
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
    const char* prefix = prefixes[language >= 0 && language < 4 ? language : 0];
    return QString::fromLatin1(prefix) + QString::number(digit) +
           QString::fromStdString(SquareName(row, column, topSideColour));
}

void SoundPlayer::setRain(bool on) {
    rainOn_ = on;
    if (!rain_) return;
    if (on)
        rain_->play();
    else
        rain_->stop();
}

}  // namespace chess
