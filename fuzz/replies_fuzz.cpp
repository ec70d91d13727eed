// Fuzz target for every reader of a service reply, for the directory document and for the
// tournament registration file. Besides never crashing, the readers keep their promises: ten
// top-list entries always, no list longer than its maximum, a refusal only before the record,
// and a registration file that reads writes back to one that reads the same.
#include <cstddef>
#include <cstdint>

#include "online/replyreaders.h"
#include "online/servicedirectory.h"
#include "online/serviceoperations.h"
#include "online/tournamentfile.h"

using namespace chess;

namespace {
void require(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString reply = decodeReply(bytes);

    (void)ops::readCreateUser(reply);
    if (const auto u = ops::readReadUser(reply, "nick", "pw")) {
        require(u->Nick == "nick");
        require(!reply.left(qMax<qsizetype>(0, reply.indexOf('$'))).contains("no") ||
                reply.indexOf('$') < 0);
    }
    if (const auto top = ops::readReadTopTen(reply)) require(top->size() == 10);
    (void)ops::readReadGame(reply);
    (void)ops::readReadNewGame(reply);
    (void)ops::readReadInfo(reply);
    (void)ops::readReadZars(reply);
    (void)ops::readReadStat(reply);
    TZarTour player;
    const int tour = ops::readTourRead(reply, player);
    require(tour == 0 || tour == 2);
    if (const auto l = ops::readTourList(reply)) require(l->size() <= 10);
    if (const auto l = ops::readTableList(reply)) require(l->size() <= 10);
    if (const auto l = ops::readMessageList(reply)) require(l->size() <= 11);
    (void)ops::readTourPlace(reply);
    (void)ops::readLastNumber(reply);
    (void)ops::readAcknowledged(reply);
    (void)reply::accountDecimal(reply);

    const QString doc = QString::fromUtf8(bytes);
    bool chat = false;
    (void)gamesBoardAnswer(doc, 2, chat);
    (void)directoryNews(doc);
    ServiceAddresses a = ServiceAddresses::forService("http://127.0.0.1:8080");
    a.applyDirectory(doc);

    if (const auto p = readTournamentFile(bytes, tournamentDefaults())) {
        const auto again = readTournamentFile(tournamentFileBytes(*p), tournamentDefaults());
        require(again.has_value());
        require(again->Nick == p->Nick && again->City == p->City && again->Key == p->Key &&
                again->Country == p->Country && again->Email == p->Email);
    }
    return 0;
}
