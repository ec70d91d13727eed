/*
 * Sends this game's tournament and table requests to the statistics service through the online
 * session's client, and passes each reply, read by the pure readers of serviceoperations, to the
 * caller's callback. The player record and the registered flag are shared state.
 * LoadTournamentPlayer fills them from the registration file and then from the service. Later
 * requests take the nick and key from the record, so loading or registering comes first.
 * recordGame changes the record before it sends, and updatesPending_ counts the updates whose
 * replies have not yet come.
 */
#include "online/tournamentclient.h"

#include <QDate>
#include <QFile>
#include <algorithm>

#include "online/onlinesession.h"
#include "online/serviceoperations.h"
#include "store/savefile.h"
#include "store/textcipher.h"

namespace chess {

TournamentClient::TournamentClient(OnlineSession& online, QString path, QObject* parent)
    : QObject(parent), filePath(std::move(path)), online_(online) {}

void TournamentClient::LoadTournamentPlayer(std::function<void(int)> done) {
    // Reset first, so any early failure leaves the defaults and an unregistered player.
    player = tournamentDefaults();
    registered = false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return done(TourNoFile);
    // A registration file is a few hundred bytes; anything far larger is not one.
    const auto read = readTournamentFile(file.read(64 * 1024), player);
    // A file that cannot be read counts the same as a missing one.
    if (!read) return done(TourNoFile);
    player = *read;
    online_.client().send(online_.addresses().statistics, ops::tourRead(player.Nick, player.Key),
                          this, [this, done](const ServiceReply& r) {
                              // A transport failure leaves registered false and the record as the
                              // file gave it.
                              if (!r.ok) return done(TourServiceSilent);
                              // When found, readTourRead may overwrite player with the service's
                              // values.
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
                              // Only an acknowledged reply sets registered; a failure never clears
                              // it.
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
    // TZarTable starts with GID 0, so the game number is set here; the fields not set here keep
    // their defaults.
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
            // The size limit of 45 is the longest text form of an IPv6 address. Digits, letters,
            // dots and colons pass, so "::1" is kept, while an error page containing "<" or a
            // blank gives an empty result.
            const bool plain =
                !text.isEmpty() && text.size() <= 45 &&
                std::all_of(text.begin(), text.end(), [](QChar c) {
                    return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char(':');
                });
            done(plain ? text : QString());
        });
}

void TournamentClient::recordGame(int newRating, std::function<void(bool)> done) {
    // The rating, session count and date change locally even if the send fails, and nothing here
    // saves the file.
    player.Rating = newRating;
    player.Sessions += 1;
    player.Date2 = tournamentDate();
    // The count rises before the send and falls in the reply callback, whether or not the request
    // succeeded.
    ++updatesPending_;
    online_.client().send(
        online_.addresses().statistics,
        ops::tourUpdate(player.Nick, player.Key, player.Rating, player.Sessions, player.Date2),
        this, [this, done](const ServiceReply& r) {
            --updatesPending_;
            // done defaults to empty, so it is called only when the caller gave one.
            if (done) done(r.ok && ops::readAcknowledged(r.text));
        });
}

}  // namespace chess
