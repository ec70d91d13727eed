#include "online/tournamentclient.h"

#include <QDate>
#include <QFile>
#include <algorithm>

#include "online/onlinesession.h"
#include "online/serviceoperations.h"
#include "store/savefile.h"
#include "store/textcipher.h"

namespace chess {

namespace {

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
    if (lines.size() < kFileLines) return std::nullopt;
    QByteArray joined;
    for (int i = 0; i < kFileLines - 1; ++i) joined += lines[i];
    bool ok = false;
    const int check = lines[kFileLines - 1].trimmed().toInt(&ok);
    if (!ok || check != tournamentChecksum(joined)) return std::nullopt;
    const auto game = decipherLine(lines[0]);
    if (!game || *game != QString::number(ServiceGameNumber)) return std::nullopt;

    TZarTour p = defaults;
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

QString tournamentDate() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

TournamentClient::TournamentClient(OnlineSession& online, QString path, QObject* parent)
    : QObject(parent), filePath(std::move(path)), online_(online) {}

void TournamentClient::LoadTournamentPlayer(std::function<void(int)> done) {
    player = tournamentDefaults();
    registered = false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return done(TourNoFile);
    // A registration file is a few hundred bytes; anything far larger is not one.
    const auto read = readTournamentFile(file.read(64 * 1024), player);
    if (!read) return done(TourNoFile);
    player = *read;
    online_.client().send(online_.addresses().statistics, ops::tourRead(player.Nick, player.Key),
                          this, [this, done](const ServiceReply& r) {
                              if (!r.ok) return done(TourServiceSilent);
                              const int found = ops::readTourRead(r.text, player);
                              registered = found == 0;
                              done(found == 0 ? TourRegistered : TourUnknownToService);
                          });
}

bool TournamentClient::SaveTournamentPlayer() const {
    return saveFileAtomically(filePath, tournamentFileBytes(player));
}

void TournamentClient::registerPlayer(std::function<void(bool)> done) {
    online_.client().send(online_.addresses().statistics, ops::tourRegister(player), this,
                          [this, done](const ServiceReply& r) {
                              const bool ok = r.ok && ops::readAcknowledged(r.text);
                              if (ok) registered = true;
                              done(ok);
                          });
}

void TournamentClient::readPlace(std::function<void(std::optional<int>)> done) {
    online_.client().send(
        online_.addresses().statistics, ops::tourPlace(player.Nick, player.Key), this,
        [done](const ServiceReply& r) { done(r.ok ? ops::readTourPlace(r.text) : std::nullopt); });
}

void TournamentClient::readTopTen(std::function<void(std::optional<QList<TZarTour>>)> done) {
    online_.client().send(
        online_.addresses().statistics, ops::tourList(), this,
        [done](const ServiceReply& r) { done(r.ok ? ops::readTourList(r.text) : std::nullopt); });
}

void TournamentClient::readCount(std::function<void(std::optional<int>)> done) {
    online_.client().send(
        online_.addresses().statistics, ops::tourCount(), this,
        [done](const ServiceReply& r) { done(r.ok ? ops::readLastNumber(r.text) : std::nullopt); });
}

void TournamentClient::openTable(const QString& ip, int port, std::function<void(bool)> done) {
    TZarTable t;
    t.GID = ServiceGameNumber;
    t.Nick = player.Nick;
    t.Key = player.Key;
    t.Rating = player.Rating;
    t.Ip = ip;
    t.Port = port;
    online_.client().send(
        online_.addresses().statistics, ops::tableOpen(t), this,
        [done](const ServiceReply& r) { done(r.ok && ops::readAcknowledged(r.text)); });
}

void TournamentClient::closeTable(std::function<void(bool)> done) {
    online_.client().send(
        online_.addresses().statistics, ops::tableClose(player.Nick, player.Key), this,
        [done](const ServiceReply& r) { done(r.ok && ops::readAcknowledged(r.text)); });
}

void TournamentClient::listTables(std::function<void(std::optional<QList<TZarTable>>)> done) {
    online_.client().send(
        online_.addresses().statistics, ops::tableList(), this,
        [done](const ServiceReply& r) { done(r.ok ? ops::readTableList(r.text) : std::nullopt); });
}

void TournamentClient::readPublicAddress(std::function<void(QString)> done) {
    online_.client().get(
        online_.addresses().publicAddress, ShortRequestTimeoutMs, this,
        [done](const ServiceReply& r) {
            // Only a plain address is shown: a page or an error text is not one.
            const QString text = r.ok ? QString::fromUtf8(r.bytes).trimmed() : QString();
            const bool plain =
                !text.isEmpty() && text.size() <= 45 &&
                std::all_of(text.begin(), text.end(), [](QChar c) {
                    return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char(':');
                });
            done(plain ? text : QString());
        });
}

void TournamentClient::recordGame(int newRating, std::function<void(bool)> done) {
    player.Rating = newRating;
    player.Sessions += 1;
    player.Date2 = tournamentDate();
    ++updatesPending_;
    online_.client().send(
        online_.addresses().statistics,
        ops::tourUpdate(player.Nick, player.Key, player.Rating, player.Sessions, player.Date2),
        this, [this, done](const ServiceReply& r) {
            --updatesPending_;
            if (done) done(r.ok && ops::readAcknowledged(r.text));
        });
}

}  // namespace chess
