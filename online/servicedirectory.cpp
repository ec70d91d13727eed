/*
 * Reads the start-up directory document and builds the address set from it. directoryValue is the
 * one lookup: the first occurrence of a name, one separator character, then the text up to "#".
 * gamesBoardAnswer and applyDirectory read through it, and directoryNews reads the same layout.
 * ServiceAddresses starts from forService, with a configured or default root, and applyDirectory
 * then overwrites the fields the document names; it deciphers the account, statistics and board
 * addresses with their keys.
 */
#include "online/servicedirectory.h"

#include <QFile>

#include "online/serviceoperations.h"
#include "store/settings.h"
#include "store/textcipher.h"

namespace chess {

std::optional<QString> directoryValue(const QString& document, const QString& name) {
    const qsizetype at = document.indexOf(name);
    if (at < 0) return std::nullopt;
    // The one character after the name is skipped, e.g. "AccPath=abc#" gives "abc". A name at the
    // very end of the document puts start past its end, and the check below rejects that.
    const qsizetype start = at + name.size() + 1;
    const qsizetype end = document.indexOf(QLatin1Char('#'), start);
    if (start > document.size() || end < 0) return std::nullopt;
    return document.mid(start, end - start);
}

QString gamesBoardAnswer(const std::optional<QString>& document, int mode, bool& chatOpen) {
    if (!document) {
        // Without a document the chat stays open and the caller gets "old".
        chatOpen = true;
        return QStringLiteral("old");
    }
    chatOpen = !document->contains(QLatin1StringView("CTGamesPause"));
    // A pause entry wins over any board address in the same document.
    if (document->contains(QLatin1StringView("WTGamesPause"))) return QStringLiteral("pause");
    const auto v = directoryValue(
        *document, mode == 1 ? QStringLiteral("WTGamesPath") : QStringLiteral("WTGamesPatt"));
    return v ? *v : QStringLiteral("old");
}

DirectoryNews directoryNews(const QString& document) {
    DirectoryNews news;
    const QString name = QStringLiteral("NewsChess3.8");
    const qsizetype at = document.indexOf(name);
    if (at < 0) return news;
    qsizetype start = at + name.size() + 1;
    QString values[5];
    // The five values follow one another, each ended by "#"; the first missing end stops the loop
    // and leaves the rest empty. Example: "NewsChess3.8=Y#a#b#c#7#" gives show, the lines a, b and
    // c, and number 7.
    for (QString& v : values) {
        const qsizetype end = document.indexOf(QLatin1Char('#'), start);
        if (start > document.size() || end < 0) break;
        v = document.mid(start, end - start);
        start = end + 1;
    }
    news.show = values[0] == QLatin1StringView("Y");
    for (int i = 0; i < 3; ++i) news.lines[i] = values[i + 1];
    bool ok = false;
    news.number = values[4].toInt(&ok);
    // A missing or non-numeric number reads as 0.
    if (!ok) news.number = 0;
    return news;
}

ServiceAddresses ServiceAddresses::forService(const QString& baseIn) {
    QString base = baseIn;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    ServiceAddresses a;
    a.account = base + QStringLiteral("/acc");
    a.statistics = base + QStringLiteral("/stat");
    a.board = base + QStringLiteral("/board");
    a.avatarFolder = base + QStringLiteral("/ava/");
    a.avatarUpload = base + QStringLiteral("/upload");
    a.payment = base + QStringLiteral("/pay?sum=");
    a.directory = base + QStringLiteral("/");
    a.publicAddress = base + QStringLiteral("/ip");
    a.help[0] = a.help[1] = base + QStringLiteral("/help");
    return a;
}

ServiceAddresses ServiceAddresses::fromConfigFile(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
            if (line.startsWith(QLatin1StringView("http://")) ||
                line.startsWith(QLatin1StringView("https://")))
                return forService(line);
            // Only the first non-empty line is looked at: if it is not a web address, reading
            // stops and the default root is used.
            if (!line.isEmpty()) break;
        }
    }
    return forService(QString::fromLatin1(DefaultServiceBase));
}

namespace {
bool takeEnciphered(const QString& document, const QString& name, uint16_t key, QString& out) {
    const auto v = directoryValue(document, name);
    if (!v) return false;
    // The value goes back to code-page bytes before deciphering; a result that fails or is empty
    // leaves out unchanged and returns false.
    const auto plain = decipherText(toCp1251(*v).toStdString(), key);
    if (!plain || plain->empty()) return false;
    out = decodeReply(QByteArray::fromStdString(*plain));
    return true;
}
}  // namespace

void ServiceAddresses::applyDirectory(const QString& document) {
    takeEnciphered(document, QStringLiteral("AccPath"), AccountAddressKey, account);
    takeEnciphered(document, QStringLiteral("StatPath"), StatisticsAddressKey, statistics);
    // The games board moves with the directory unless the directory pauses it; a value that
    // does not decipher into a web address is ignored.
    QString boardAddress;
    if (!document.contains(QLatin1StringView("WTGamesPause")) &&
        takeEnciphered(document, QStringLiteral("WTGamesPatt"), GamesBoardAddressKey,
                       boardAddress) &&
        (boardAddress.startsWith(QLatin1StringView("http://")) ||
         boardAddress.startsWith(QLatin1StringView("https://"))))
        board = boardAddress;
    // The links are taken as plain text without deciphering, and only when present; otherwise the
    // earlier values stay.
    if (const auto v = directoryValue(document, QStringLiteral("DownLoad_Link_Chess")))
        download = *v;
    if (const auto v = directoryValue(document, QStringLiteral("Google_Play_Link_Chess")))
        storeLink = *v;
    for (int i = 0; i < 2; ++i)
        if (const auto v =
                directoryValue(document, QStringLiteral("Help_Link_Chess_%1").arg(i + 1)))
            help[i] = *v;
}

}  // namespace chess
