// Records the spoken squares with espeak-ng: four languages, voice digit 1 (the square a move
// starts from) in the plain voice and digit 2 (the square it goes to) lower and slower.
#pragma once

#include <QByteArray>
#include <QString>

class SpeechBuilder {
  public:
    // language 0 English, 1 Russian, 2 German, 3 French.
    static QString prefix(int language);                     // "WEngM", "WRusM", "WDeuM", "WFraF"
    static QString words(int language, int file, int rank);  // file 0..7 = a..h, rank 1..8
    // WAV data of one square, trimmed of leading and trailing silence.
    static QByteArray record(int language, int digit, int file, int rank);
};
