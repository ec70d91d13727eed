/*
 * Records one spoken square by looking up its words in the languages table and voicing them with
 * the espeak-ng program. record builds the arguments and reads the sample rate and PCM data from
 * the program's output. It then trims quiet ends and rewraps the samples with SoundSynth::wav16. A
 * failure prints to stderr and ends the process with exit code 1. The indices are not checked:
 * language must be 0..3, file 0..7 and rank 1..8.
 */
#include "speechbuilder.h"

#include <QProcess>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "soundsynth.h"

namespace {

struct Language {
    const char* prefix;
    const char* voice;
    const char* files[8];
    const char* ranks[8];
};

// The file letters spelled as each language says them in chess.
const Language languages[4] = {
    {"WEngM",
     "en-us",
     {"ay", "bee", "see", "dee", "ee", "eff", "gee", "aitch"},
     {"one", "two", "three", "four", "five", "six", "seven", "eight"}},
    {"WRusM",
     "ru",
     {"а", "бэ", "цэ", "дэ", "е", "эф", "жэ", "аш"},
     {"один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь"}},
    {"WDeuM",
     "de",
     {"A", "Be", "Ze", "De", "E", "Eff", "Ge", "Ha"},
     {"eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht"}},
    {"WFraF",
     "fr+f3",
     {"a", "bé", "cé", "dé", "eu", "effe", "gé", "hache"},
     {"un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit"}},
};

}  // namespace

QString SpeechBuilder::prefix(int language) {
    return languages[language].prefix;
}

QString SpeechBuilder::words(int language, int file, int rank) {
    const Language& l = languages[language];
    // Rank is 1-based, hence rank - 1: words(0, 4, 2) gives "ee two".
    return QString::fromUtf8(l.files[file]) + " " + QString::fromUtf8(l.ranks[rank - 1]);
}

QByteArray SpeechBuilder::record(int language, int digit, int file, int rank) {
    QProcess p;
    // Digit 1 gets pitch 52 and speed 165; any other digit gets 30 and 140.
    const QStringList args = {
        "-v", languages[language].voice,  "-p",       digit == 1 ? "52" : "30",
        "-s", digit == 1 ? "165" : "140", "--stdout", words(language, file, rank)};
    p.start("espeak-ng", args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        std::fprintf(stderr, "espeak-ng failed: %s\n", qPrintable(p.readAllStandardError()));
        std::exit(1);
    }
    const QByteArray wav = p.readAllStandardOutput();
    // espeak-ng writes a 44-byte header with the sizes left open when writing to a pipe.
    const int data = wav.indexOf("data");
    if (wav.size() < 48 || data < 0) {
        std::fprintf(stderr, "espeak-ng gave no sound\n");
        std::exit(1);
    }
    // Byte 24 holds the sample rate in the standard header layout.
    const int sampleRate = qFromLittleEndian<quint32>(wav.constData() + 24);
    std::vector<int16_t> s;
    for (int i = data + 8; i + 1 < wav.size(); i += 2)
        s.push_back(qFromLittleEndian<qint16>(wav.constData() + i));
    // Samples under 400 in magnitude count as silence. The two loops stop when they meet, so an
    // all-quiet clip keeps one sample plus its padding.
    int first = 0, last = int(s.size()) - 1;
    while (first < last && std::abs(s[first]) < 400) ++first;
    while (last > first && std::abs(s[last]) < 400) --last;
    // Keeps 20 ms of padding on each side, which is 441 samples at 22050 Hz.
    const int pad = sampleRate / 50;
    first = std::max(0, first - pad);
    last = std::min(int(s.size()) - 1, last + pad);
    return SoundSynth::wav16(std::vector<int16_t>(s.begin() + first, s.begin() + last + 1),
                             sampleRate);
}
