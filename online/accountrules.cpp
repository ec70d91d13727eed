/*
 * Checks the texts typed into the account window, converts between the club record and the account
 * record of online rated games, and reads and writes the local user file that keeps a nick and an
 * enciphered password. checkAccountText grades a text as 1, 2 or 3. accountRecordFrom and
 * provisionalRecord derive the account record after and before a rated game, and
 * clubRecordFromAccount goes the other way. The password and file helpers pair up, so what
 * writeLocalUser stores can be read back by readLocalUser and decipherPassword.
 */
#include "online/accountrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

#include "online/serviceoperations.h"
#include "store/textcipher.h"

namespace chess {

namespace {
// Unicode's basic Cyrillic capitals and small letters А to я, plus Ё and ё, which lie outside that
// run.
bool isCyrillic(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}
}  // namespace

bool typedCharacterAllowed(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
           isCyrillic(c) || QStringView(u"!(),-.?@_").contains(c);
}

int checkAccountText(const QString& text, TextKind kind) {
    if (text.isEmpty()) return 1;
    const qsizetype n = text.size();
    switch (kind) {
        case TextKind::Nick:
            if (n > 12) return 1;
            break;
        case TextKind::City:
            if (n > 15) return 1;
            break;
        case TextKind::Password:
            if (n > 12 || n < 4) return 1;
            break;
        case TextKind::EMail:
            if (n > 30) return 1;
            break;
        case TextKind::AnyCharacter:
            break;
    }
    // A one-character text is bad for every kind but AnyCharacter, which also has no length limit.
    if (n == 1 && kind != TextKind::AnyCharacter) return 1;
    int answer = 3;
    for (QChar c : text) {
        // A Cyrillic letter lowers the grade to 2, but the scan goes on, so a later disallowed
        // character still makes the text bad.
        if (isCyrillic(c)) answer = qMin(answer, 2);
        if (!typedCharacterAllowed(c)) return 1;
    }
    // The "@" check runs only on an address graded good; one with Cyrillic letters returns 2
    // without it. Example: "a@b" has its "@" at index 1 of 3 and passes; "@ab" (index 0), "ab@"
    // (last) and a text with no "@" (index -1) are bad.
    if (kind == TextKind::EMail && answer == 3) {
        // The first "@" at position 2 or later (1-based) and before the last character.
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        if (at < 1 || at >= n - 1) return 1;
    }
    return answer;
}

TZarGame accountRecordFrom(TZarGame g, const ClubRecord& c) {
    const int games = qMax(1, c.games);
    // Games are taken as at least 1, so a record with no games does not divide by zero. Example:
    // score 30 in 20 games gives 1.5 + 0.02 = 1.52.
    g.Rating = double(c.score) / games + double(games) / 1000.0;
    if (c.seriesGames >= 10 && g.Best < c.seriesScore) g.Best = c.seriesScore;
    g.Kon = c.games;
    g.Win = c.wins;
    g.Won = c.losses;
    g.Nih = c.draws;
    g.Sco = c.score;
    // A series of ten or more games is complete, so its fields are cleared here, after its score
    // may already have become the new Best above.
    if (c.seriesGames > 9) {
        g.KonL = g.WinL = g.WonL = g.NihL = g.ScoL = 0;
    } else {
        g.KonL = c.seriesGames;
        g.WinL = c.seriesWins;
        g.WonL = c.seriesLosses;
        g.NihL = c.seriesDraws;
        g.ScoL = c.seriesScore;
    }
    return g;
}

TZarGame provisionalRecord(TZarGame g) {
    g.Kon += 1;
    g.Won += 1;
    g.Sco -= 1;
    g.KonL += 1;
    g.WonL += 1;
    g.ScoL -= 1;
    // Example: Kon 9 and Sco 3 become 10 and 2, so the rating is round(200 + 10) = 210.
    g.Rating = std::round(1000.0 * g.Sco / g.Kon + g.Kon);
    if (g.KonL >= 10) g.KonL = g.WinL = g.WonL = g.NihL = g.ScoL = 0;
    return g;
}

ClubRecord clubRecordFromAccount(const TZarGame& g, const QString& nick) {
    ClubRecord c;
    // The club record keeps at most ten characters of the nick.
    c.memberName = nick.left(10);
    c.games = g.Kon;
    c.wins = g.Win;
    c.losses = g.Won;
    c.draws = g.Nih;
    c.score = g.Sco;
    c.seriesGames = g.KonL;
    c.seriesWins = g.WinL;
    c.seriesLosses = g.WonL;
    c.seriesDraws = g.NihL;
    c.seriesScore = g.ScoL;
    return c;
}

QString localUserFilePath(const QString& programFolder) {
    QDir dir(programFolder);
    // The file lies in the parent of the program's folder.
    dir.cdUp();
    return dir.filePath(QString::fromLatin1(LocalUserFileName));
}

QString encipherPassword(const QString& password) {
    // The password is turned into Windows-1251 bytes before it is enciphered, and the enciphered
    // result is carried as Latin-1 text.
    return QString::fromLatin1(encipherText(toCp1251(password).toStdString(), LocalPasswordKey));
}

QString decipherPassword(const QString& enciphered) {
    const auto plain = decipherText(enciphered.toLatin1().toStdString(), LocalPasswordKey);
    if (!plain) return {};
    QString pw = decodeReply(QByteArray::fromStdString(*plain));
    for (QChar bad : {QLatin1Char(' '), QLatin1Char('#'), QLatin1Char('$')})
        pw.replace(bad, QLatin1Char('-'));
    return pw;
}

std::optional<LocalUser> readLocalUser(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Only the first 4096 bytes are read; lines may end in CRLF, and the CR is stripped from each
    // one.
    const QStringList lines = decodeReply(f.read(4096)).split(QLatin1Char('\n'));
    auto line = [&](int i) {
        return i < lines.size() ? QString(lines[i]).remove(QLatin1Char('\r')) : QString();
    };
    if (line(0) != QLatin1StringView(LocalUserFileHeader) || line(1).isEmpty()) return std::nullopt;
    // A missing third line gives an empty enciphered password rather than no user.
    return LocalUser{line(1), line(2)};
}

bool writeLocalUser(const QString& path, const LocalUser& user) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QString text =
        QString::fromLatin1(LocalUserFileHeader) + "\r\n" + user.nick + "\r\n" + user.pwc + "\r\n";
    f.write(toCp1251(text));
    return f.commit();
}

}  // namespace chess
