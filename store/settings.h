// The user's options that survive a restart, kept in the text file Chess.cfg beside the
// executable: 22 lines, Windows-1251, CR LF, header lines alternating with value lines.
// Booleans are the Cyrillic letters "и" (true) and "л" (false).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <cstdint>

namespace chess {

// The file name of the settings file in the program folder.
inline constexpr char SettingsFileName[] = "Chess.cfg";

// Keys of the text cipher under which the two service addresses of the file are kept.
// The service directory hands out its addresses enciphered with the same keys.
inline constexpr uint16_t GamesBoardAddressKey = 0x6C2B;  // address A, line 17
inline constexpr uint16_t StatisticsAddressKey = 0x3A95;  // address B, line 22

// The built-in service addresses in plain text: the reference service on this machine.
inline constexpr char DefaultGamesBoardAddress[] = "http://127.0.0.1:8080/board";
inline constexpr char DefaultStatisticsAddress[] = "http://127.0.0.1:8080/stat";

// Capacities of the short text fields; longer values are cut when read and written.
inline constexpr int PlayerNameCapacity = 10;
inline constexpr int NickCapacity = 12;
inline constexpr int CountryCapacity = 15;
inline constexpr int CityCapacity = 10;

// What reading the file came to.
enum class SettingsLoad {
    Missing,   // no file could be opened: every value is its default
    Stopped,   // the country line was not five characters: city and sex kept their defaults
    Complete,  // read through the sex line; the caller may now refresh the service addresses
};

struct Settings {
    // Options line A.
    int firstMove = 2;  // 1 the opponent moves first, 2 the user does
    int level = 7;      // 3, 5, 6 or 7
    bool diagonal = true;
    int theme = 0;  // 0 or 1
    bool startReported = true;
    bool liked = true;
    // Options line B.
    bool sound = true;
    bool voice = true;
    bool showTime = true;
    bool showTime2 = true;  // carried along unchanged, nothing reads it
    bool rain = false;
    // Options line C.
    int board = 0;     // 0..24
    int pieceSet = 1;  // 1..5 flat, 11..31 three-dimensional
    int language = 0;  // 0 English, 1 Russian, 2 German, 3 French
    // The network-game dialog, as last typed.
    QString netAddress;
    QString netPort;
    QString playerName;
    // The external engine.
    QString enginePath;
    int engineDepth = 3;  // 0..255
    // The world top ten.
    QString addressA = defaultAddressA();  // enciphered with GamesBoardAddressKey
    QString nick = QStringLiteral("Incognito");
    QString country = QStringLiteral("1-001");
    QString city = QStringLiteral("Moscow");
    QChar sex = QLatin1Char('M');          // 'M' or 'W'
    QString addressB = defaultAddressB();  // enciphered with StatisticsAddressKey; never read back

    bool operator==(const Settings&) const = default;

    // Reads the file at path over the defaults. A missing file leaves every default; a value
    // that is out of range or absent keeps its default.
    SettingsLoad load(const QString& path);
    // Writes the whole file through a temporary file that replaces the old one only when
    // complete. False when it could not be written; the old file is then untouched.
    bool save(const QString& path) const;

    // The same two steps over the file's bytes.
    static Settings fromBytes(QByteArrayView bytes, SettingsLoad* result = nullptr);
    QByteArray toBytes() const;

    static QString defaultAddressA();
    static QString defaultAddressB();
    // The plain addresses, or an empty text when the stored one does not decipher.
    QString gamesBoardAddress() const;
    QString statisticsAddress() const;
};

// A country code is a continent digit 1..6, "-" and a three-digit country number no larger
// than the continent's count of countries.
bool isValidCountryCode(const QString& code);

// Chess.cfg in the data folder of the running executable (beside it, or the user's folder for an
// installed copy).
QString settingsFilePath();

}  // namespace chess
