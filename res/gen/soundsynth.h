// The program's sound effects and rain loop, synthesised, as 16-bit mono WAV data.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class SoundSynth {
  public:
    static constexpr int rate = 22050;
    // Effects by resource name: WHod, WRub, WWin, WBad, STop10Y, STop10N, SMessage, WAbout.
    static QByteArray effect(const QString& name);
    // A rain loop whose end joins its start without a click.
    static QByteArray rain(double seconds);
    // Wraps samples (-1..1) into a WAV file.
    static QByteArray wav(const std::vector<double>& samples);
    static QByteArray wav16(const std::vector<int16_t>& samples, int sampleRate);
};
