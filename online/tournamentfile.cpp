/*
 * Writes and reads the player's tournament registration file. Seven text fields are each converted
 * with toCp1251, enciphered with the file key and stored on their own line. Two fixed "###" lines
 * and a decimal checksum over the stored bytes of those nine lines follow. readTournamentFile
 * reverses tournamentFileBytes: it checks the line count, the checksum and the enciphered game
 * number before it takes any field, then lays the fields it can decipher over the caller's
 * defaults, which tournamentDefaults supplies.
 */
#include "online/tournamentfile.h"

#include <QDate>
#include <QList>

#include "online/serviceoperations.h"
#include "store/textcipher.h"

namespace chess {

namespace {

// Nine content lines plus the checksum line.
constexpr int kFileLines = 10;

QByteArray encipherLine(const QString& text) {
    return QByteArray::fromStdString(encipherText(toCp1251(text).toStdString(), TournamentFileKey));
}

std::optional<QString> decipherLine(const QByteArray& line) {
    const auto plain = decipherText(line.toStdString(), TournamentFileKey);
    if (!plain) return std::nullopt;
    return decodeReply(QByteArray::fromStdString(*plain));
}

}  // namespace

int32_t tournamentChecksum(const QByteArray& joinedLines) {
    uint32_t sum = 0;
    for (qsizetype i = 0; i < joinedLines.size(); ++i) {
        const uint32_t b = static_cast<uint8_t>(joinedLines[i]);
        const unsigned r = static_cast<unsigned>(i % 32);
        // Rotates each byte left by i mod 32. The r == 0 case is split off because shifting a
        // 32-bit value by 32 is undefined. Example: bytes 0x41, 0x42 give 0x41 ^ 0x84 = 0xC5.
        sum ^= r == 0 ? b : (b << r) | (b >> (32 - r));
    }
    return static_cast<int32_t>(sum);
}

QByteArray tournamentFileBytes(const TZarTour& p) {
    const QList<QByteArray> lines = {encipherLine(QString::number(ServiceGameNumber)),
                                     encipherLine(p.Nick),
                                     encipherLine(p.Country),
                                     encipherLine(p.City),
                                     encipherLine(p.Email),
                                     encipherLine(QString(p.Sex)),
                                     encipherLine(p.Key),
                                     "###",
                                     "###"};
    QByteArray out;
    QByteArray joined;
    for (const QByteArray& l : lines) {
        joined += l;
        out += l + "\r\n";
    }
    out += QByteArray::number(tournamentChecksum(joined)) + "\r\n";
    return out;
}

std::optional<TZarTour> readTournamentFile(const QByteArray& bytes, const TZarTour& defaults) {
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    // A file from tournamentFileBytes splits into eleven pieces, the last one empty after the
    // final CRLF. Only the first ten are read, and any later lines are ignored.
    if (lines.size() < kFileLines) return std::nullopt;
    QByteArray joined;
    for (int i = 0; i < kFileLines - 1; ++i) joined += lines[i];
    bool ok = false;
    const int check = lines[kFileLines - 1].trimmed().toInt(&ok);
    if (!ok || check != tournamentChecksum(joined)) return std::nullopt;
    const auto game = decipherLine(lines[0]);
    if (!game || *game != QString::number(ServiceGameNumber)) return std::nullopt;

    TZarTour p = defaults;
    // An empty line, or one that fails to decipher, leaves that field at its default.
    auto take = [&](int line, QString& field) {
        if (lines[line].isEmpty()) return;
        if (const auto v = decipherLine(lines[line])) field = *v;
    };
    take(1, p.Nick);
    take(2, p.Country);
    take(3, p.City);
    take(4, p.Email);
    QString sex;
    take(5, sex);
    // Only the first character of the deciphered sex line is kept, since the record holds a single
    // character.
    if (!sex.isEmpty()) p.Sex = sex[0];
    take(6, p.Key);
    return p;
}

TZarTour tournamentDefaults() {
    TZarTour t;
    t.GID = ServiceGameNumber;
    t.Country = QStringLiteral("1-001");
    t.Sex = QLatin1Char('M');
    t.Date1 = t.Date2 = QStringLiteral("00.00.0000");
    t.Rating = 1000.0;
    t.Sessions = t.R13 = t.R14 = 0;
    t.R15 = QStringLiteral("#");
    return t;
}

// Same day-month-year layout as the "00.00.0000" placeholder dates in tournamentDefaults.
QString tournamentDate() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace chess
