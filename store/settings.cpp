#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <optional>

#include "datafolder.h"
#include "savefile.h"
#include "textcipher.h"

namespace chess {

namespace {

constexpr char16_t FlagTrue = u'\u0438';   // и
constexpr char16_t FlagFalse = u'\u043B';  // л

// The header lines, written verbatim and skipped unread.
constexpr const char* Headers[] = {
    "<First Course, Level of complexity, Diagonal, Theme, X1, X2>",
    "<Sound, Voice, Time, Rain>",
    "<Board, Chess, Language>",
    "<IP-address>",
    "<Port>",
    "<Player>",
    "<UCI>",
    "<World Top Ten>",
};

// The largest country number of each continent 1..6.
constexpr int LargestCountry[] = {48, 51, 35, 14, 23, 54};

QString encipherAddress(const char* plain, uint16_t key) {
    return QString::fromLatin1(encipherText(plain, key));
}

// The plain address, or nothing when the text is not in enciphered form.
std::optional<QString> decipherAddress(const QString& text, uint16_t key) {
    const QByteArray latin = text.toLatin1();
    if (QString::fromLatin1(latin) != text) return std::nullopt;
    const auto plain = decipherText(std::string_view(latin.constData(), latin.size()), key);
    if (!plain) return std::nullopt;
    return QStringDecoder("windows-1251")
        .decode(QByteArrayView(plain->data(), qsizetype(plain->size())));
}

bool isUsableAddress(const QString& text, uint16_t key) {
    if (text.isEmpty()) return false;
    const auto plain = decipherAddress(text, key);
    return plain && !plain->isEmpty();
}

// The value of a run of decimal digits, or -1 when the text is empty, holds anything else or
// is too long to be a setting.
int digitsValue(QStringView text) {
    if (text.isEmpty() || text.size() > 9) return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool isLevel(int level) {
    return level == 3 || level == 5 || level == 6 || level == 7;
}
bool isBoard(int board) {
    return board >= 0 && board <= 24;
}
bool isFlatBoard(int board) {
    return board <= 7;
}
bool isFlatSet(int set) {
    return set >= 1 && set <= 5;
}
bool isSolidSet(int set) {
    return set >= 11 && set <= 31;
}

// Flat boards take flat sets and the perspective boards the three-dimensional ones; a set of
// the wrong kind gives way to the first set of the board's kind, as the options dialog does
// when the board changes group.
int pieceSetFor(int board, int set) {
    if (isFlatBoard(board)) return isFlatSet(set) ? set : 1;
    return isSolidSet(set) ? set : 11;
}

// Line breaks inside a value would shift every later line of the file.
QString oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QChar flag(bool value) {
    return QChar(value ? FlagTrue : FlagFalse);
}

// The values as they can stand in the file: everything out of range back at its default,
// text fields cut to their capacity and kept on one line.
Settings normalized(const Settings& in) {
    const Settings defaults;
    Settings s = in;
    s.firstMove = in.firstMove == 1 ? 1 : 2;
    if (!isLevel(in.level)) s.level = defaults.level;
    if (in.theme != 0 && in.theme != 1) s.theme = defaults.theme;
    if (!isBoard(in.board)) s.board = defaults.board;
    s.pieceSet = pieceSetFor(s.board, in.pieceSet);
    if (in.language < 0 || in.language > 3) s.language = defaults.language;
    s.netAddress = oneLine(in.netAddress);
    s.netPort = oneLine(in.netPort);
    s.playerName = oneLine(in.playerName.left(PlayerNameCapacity));
    s.enginePath = oneLine(in.enginePath);
    if (in.engineDepth < 0 || in.engineDepth > 255) s.engineDepth = defaults.engineDepth;
    if (!isUsableAddress(in.addressA, GamesBoardAddressKey)) s.addressA = defaults.addressA;
    s.nick = oneLine(in.nick.left(NickCapacity));
    if (!isValidCountryCode(in.country)) s.country = defaults.country;
    s.city = oneLine(in.city.left(CityCapacity));
    if (in.sex != u'M' && in.sex != u'W') s.sex = defaults.sex;
    if (!isUsableAddress(in.addressB, StatisticsAddressKey)) s.addressB = defaults.addressB;
    return s;
}

void readOptionsA(const QString& line, Settings& s) {
    if (line.size() >= 1) s.firstMove = line[0] == u'1' ? 1 : 2;
    if (line.size() >= 3) {
        const int level = digitsValue(QStringView(line).mid(1, 2));
        if (level == 0)
            s.level = 7;
        else if (isLevel(level))
            s.level = level;
    }
    if (line.size() >= 4) s.diagonal = line[3] == FlagTrue;
    if (line.size() >= 5 && (line[4] == u'0' || line[4] == u'1'))
        s.theme = line[4].unicode() - u'0';
    if (line.size() >= 6 && (line[5] == u'R' || line[5] == u'#')) s.startReported = line[5] == u'R';
    if (line.size() >= 7 && (line[6] == u'L' || line[6] == u'#')) s.liked = line[6] == u'L';
}

void readOptionsB(const QString& line, Settings& s) {
    bool* const flags[] = {&s.sound, &s.voice, &s.showTime, &s.showTime2, &s.rain};
    for (qsizetype i = 0; i < 5 && i < line.size(); ++i) *flags[i] = line[i] == FlagTrue;
}

void readOptionsC(const QString& line, Settings& s) {
    if (line.size() >= 2) {
        const int board = digitsValue(QStringView(line).mid(0, 2));
        if (isBoard(board)) s.board = board;
    }
    if (line.size() >= 4) {
        const int set = digitsValue(QStringView(line).mid(2, 2));
        if (isFlatSet(set) || isSolidSet(set)) s.pieceSet = set;
    }
    s.pieceSet = pieceSetFor(s.board, s.pieceSet);
    if (line.size() >= 5 && line[4] >= u'0' && line[4] <= u'3')
        s.language = line[4].unicode() - u'0';
}

}  // namespace

bool isValidCountryCode(const QString& code) {
    if (code.size() != 5 || code[1] != u'-') return false;
    const int continent = code[0].unicode() - u'0';
    if (continent < 1 || continent > 6) return false;
    const QStringView number = QStringView(code).mid(2, 3);
    const int value = digitsValue(number);
    return value >= 0 && value <= LargestCountry[continent - 1];
}

QString Settings::defaultAddressA() {
    return encipherAddress(DefaultGamesBoardAddress, GamesBoardAddressKey);
}

QString Settings::defaultAddressB() {
    return encipherAddress(DefaultStatisticsAddress, StatisticsAddressKey);
}

QString Settings::gamesBoardAddress() const {
    return decipherAddress(addressA, GamesBoardAddressKey).value_or(QString());
}

QString Settings::statisticsAddress() const {
    return decipherAddress(addressB, StatisticsAddressKey).value_or(QString());
}

Settings Settings::fromBytes(QByteArrayView bytes, SettingsLoad* result) {
    Settings s;
    const QString text = QStringDecoder("windows-1251").decode(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    // The last line ends with a line break; what follows it is no line.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // Lines are numbered from 1 as in the file; a line past the end is absent.
    auto line = [&lines](int n) -> std::optional<QString> {
        if (n > lines.size()) return std::nullopt;
        return lines[n - 1];
    };

    if (auto a = line(2)) readOptionsA(*a, s);
    if (auto b = line(4)) readOptionsB(*b, s);
    if (auto c = line(6)) readOptionsC(*c, s);
    if (auto v = line(8)) s.netAddress = *v;
    if (auto v = line(10)) s.netPort = *v;
    if (auto v = line(12)) s.playerName = v->left(PlayerNameCapacity);
    if (auto v = line(14)) s.enginePath = *v;
    if (auto v = line(15)) {
        const int depth = digitsValue(*v);
        if (depth >= 0 && depth <= 255) s.engineDepth = depth;
    }
    if (auto v = line(17); v && isUsableAddress(*v, GamesBoardAddressKey)) s.addressA = *v;
    if (auto v = line(18)) s.nick = v->left(NickCapacity);

    // A country line that is not five characters long ends the reading: city and sex keep
    // their defaults and the service addresses are not refreshed.
    const QString country = line(19).value_or(QString()).left(CountryCapacity);
    if (country.size() != 5) {
        if (result) *result = SettingsLoad::Stopped;
        return s;
    }
    if (isValidCountryCode(country)) s.country = country;
    if (auto v = line(20)) s.city = v->left(CityCapacity);
    if (auto v = line(21); v && !v->isEmpty() && (v->at(0) == u'M' || v->at(0) == u'W'))
        s.sex = v->at(0);
    // Line 22 is written for the service's sake only; address B comes from the built-in value
    // or the service directory.
    if (result) *result = SettingsLoad::Complete;
    return s;
}

QByteArray Settings::toBytes() const {
    const Settings s = normalized(*this);
    const QString lineA = QString::number(s.firstMove) + twoDigits(s.level) + flag(s.diagonal) +
                          QString::number(s.theme) + QLatin1Char(s.startReported ? 'R' : '#') +
                          QLatin1Char(s.liked ? 'L' : '#');
    const QString lineB = QString() + flag(s.sound) + flag(s.voice) + flag(s.showTime) +
                          flag(s.showTime2) + flag(s.rain);
    const QString lineC = twoDigits(s.board) + twoDigits(s.pieceSet) + QString::number(s.language);
    const QString lines[] = {
        QLatin1String(Headers[0]),
        lineA,
        QLatin1String(Headers[1]),
        lineB,
        QLatin1String(Headers[2]),
        lineC,
        QLatin1String(Headers[3]),
        s.netAddress,
        QLatin1String(Headers[4]),
        s.netPort,
        QLatin1String(Headers[5]),
        s.playerName,
        QLatin1String(Headers[6]),
        s.enginePath,
        QString::number(s.engineDepth),
        QLatin1String(Headers[7]),
        s.addressA,
        s.nick,
        s.country,
        s.city,
        QString(s.sex),
        s.addressB,
    };
    QString text;
    for (const QString& line : lines) text += line + QLatin1String("\r\n");
    // A character with no place in the code page is left out; everything else survives.
    return QStringEncoder("windows-1251").encode(text);
}

SettingsLoad Settings::load(const QString& path) {
    *this = Settings();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return SettingsLoad::Missing;
    // The file is a few hundred bytes; a huge one is not ours, so only its start is read.
    const QByteArray bytes = file.read(1 << 20);
    SettingsLoad result = SettingsLoad::Complete;
    *this = fromBytes(bytes, &result);
    return result;
}

bool Settings::save(const QString& path) const {
    return saveFileAtomically(path, toBytes());
}

QString settingsFilePath() {
    return QDir(dataFolder(QCoreApplication::applicationDirPath()))
        .filePath(QLatin1String(SettingsFileName));
}

}  // namespace chess
