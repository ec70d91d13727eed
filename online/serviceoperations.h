// Every operation of the online service as a pure request builder and a pure reply reader.
// A builder gives the fields in the order the service expects and how they travel; a reader
// takes the reply text and gives the operation's result, or nothing when the reply cannot be
// read (the caller then keeps the defaults it had before sending).
//
// Three operations carry the owner's password beyond the classic fields ("pw=", and "owner="
// for a transfer): SaveInfo, SaveZars and the avatar upload. A service of the classic kind
// ignores the extra fields; ours refuses those requests without them, so nobody can change
// someone else's profile, picture or balance. ReadNewGame adds "layout=2" so that one service
// can answer both record layouts of the same request.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "online/servicerecords.h"

namespace chess {

enum class BodyStyle {
    FieldList,  // posted as a form: keys and values percent-encoded (UTF-8)
    RawBody,    // the fields joined by "&", Windows-1251 bytes, values as they are
    Get,        // a plain GET of the address
};

inline constexpr int DefaultRequestTimeoutMs = 10000;
inline constexpr int ShortRequestTimeoutMs = 3000;
inline constexpr char ServiceUserAgent[] = "ZarSpecAccess";

struct ServiceRequest {
    BodyStyle style = BodyStyle::FieldList;
    QStringList lines;  // "key=value", in order; a raw body may end in a bare "*" or "&"
    int timeoutMs = DefaultRequestTimeoutMs;

    // The bytes that go on the wire.
    QByteArray body() const;
};

// The reply bytes as single-byte text.
QString decodeReply(const QByteArray& bytes);
// Text as Windows-1251 bytes; characters the code page lacks become "?".
QByteArray toCp1251(const QString& text);

namespace ops {

// Account service.
ServiceRequest createUser(const TZarUser& user);
// 0 created, 1 nick taken, 2 anything else.
int readCreateUser(const QString& reply);

ServiceRequest readUser(const QString& nick, const QString& pw);
// The record as ReadUser leaves it before sending: nick and password set, the rest unknown.
TZarUser readUserDefaults(const QString& nick, const QString& pw);
std::optional<TZarUser> readReadUser(const QString& reply, const QString& nick, const QString& pw);

ServiceRequest readUserCount();
ServiceRequest readRatingPlace(double rating);
ServiceRequest readTopTen();
// Always ten entries, the missing ones at their defaults.
std::optional<QList<TopListEntry>> readReadTopTen(const QString& reply);

ServiceRequest readGame(const QString& nick, const QString& pw);
ServiceRequest readNewGame(const QString& nick, const QString& pw);
std::optional<TZarGame> readReadGame(const QString& reply);     // layout G1
std::optional<TZarGame> readReadNewGame(const QString& reply);  // layout G2

ServiceRequest saveGame(const QString& nick, const QString& pw, const TZarGame& game);
// SaveGame, SaveInfo, SaveZars: stored when "ok" stands anywhere in the reply.
bool readStored(const QString& reply);

ServiceRequest readInfo(const QString& nick);
std::optional<TInfo14> readReadInfo(const QString& reply);
// Every "$" and "~" in the profile becomes a blank: they would cut the record.
TInfo14 cleanInfo(TInfo14 info);
ServiceRequest saveInfo(const QString& nick, const QString& pw, const TInfo14& info);

ServiceRequest readZars(const QString& nick);
std::optional<int> readReadZars(const QString& reply);
// Adds amount to nick's balance. With an owner other than nick it is a transfer from the
// owner, whose password pw is; the service moves both balances at once or neither.
ServiceRequest saveZars(const QString& nick, int amount, const QString& owner, const QString& pw);

// The address of a member's avatar picture.
QString avatarAddress(const QString& folder, const QString& nick);
// The avatar upload succeeded when the reply holds "Ok".
bool readAvatarUploaded(const QString& reply);

// Statistics service.
ServiceRequest sendLaunch(bool firstReport);
ServiceRequest sendLike(const QString& nick);
ServiceRequest sendGameCounters(const std::array<int, 12>& counters);
ServiceRequest readStat();
std::optional<TZarStat> readReadStat(const QString& reply);

ServiceRequest tourRegister(const TZarTour& player);
ServiceRequest tourRead(const QString& nick, const QString& key);
// 0 found (player filled), 2 not registered; the caller gives 1 for a transport failure.
int readTourRead(const QString& reply, TZarTour& player);
ServiceRequest tourUpdate(const QString& nick, const QString& key, double rating, int sessions,
                          const QString& date2);
ServiceRequest tourList();
std::optional<QList<TZarTour>> readTourList(const QString& reply);
ServiceRequest tourPlace(const QString& nick, const QString& key);
std::optional<int> readTourPlace(const QString& reply);
ServiceRequest tourCount();

ServiceRequest tableOpen(const TZarTable& table);
ServiceRequest tableList();
std::optional<QList<TZarTable>> readTableList(const QString& reply);
ServiceRequest tableClose(const QString& nick, const QString& key);

// Games board; channel is one of the channels of servicerecords.h.
ServiceRequest messageCount(int channel);
ServiceRequest messageList(int channel);
ServiceRequest messageListBy(int channel, const QString& nick, const QString& city);
std::optional<QList<MessageEntry>> readMessageList(const QString& reply);
ServiceRequest messagePost(int channel, const QString& nick, const QString& city,
                           const QString& country, int score, const QString& r7, const QString& r9,
                           const QString& r10);

// The readers shared by several operations.
std::optional<int> readLastNumber(const QString& reply);
bool readAcknowledged(const QString& reply);

}  // namespace ops
}  // namespace chess
