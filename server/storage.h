// What the reference service keeps, behind one interface so that the embedded SQLite store
// and a database server can stand in for each other. Texts are UTF-8.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace chess::service {

struct GameRow {
    double rating = 0.0;
    int best = 0, kon = 0, win = 0, won = 0, nih = 0, sco = 0;
    int konl = 0, winl = 0, wonl = 0, nihl = 0, scol = 0;
    int r1 = 0;
    std::string r2 = "#";
    int sessions = 0;
};

struct AccountRow {
    std::string nick;
    std::string passwordHash;  // never leaves the service
    std::string city, country1, country2, sex, email, dater, r01, r02, r03;
    int zars = 0, r05 = 0, r06 = 0;
    std::array<std::string, 14> info;  // the profile in the order the service reads it back
    GameRow game;
};

struct TourRow {
    std::string nick, country, city, sex, email, key, date1, date2, r15;
    double rating = 0.0;
    int sessions = 0, r13 = 0, r14 = 0;
    int id = 0;
};

struct TableRow {
    std::string nick, ip, key, r3;
    double rating = 0.0;
    int port = 0, r1 = 0, r2 = 0;
};

struct MessageRow {
    int channel = 27;  // 100 the shared chat; 27, 127, 327 the three world lists
    int id = 0;
    std::string nick, city, country, r7, r8, r9, r10;
    int score = 0;
};

struct StatRow {
    int starts = 0, uniqueStarts = 0, likes = 0;
    std::string lastLike;
    std::array<int, 12> counters{};
};

enum class TransferResult { Done, NoRecipient, NotEnough, Failed };

class Storage {
  public:
    virtual ~Storage() = default;

    // Accounts. createAccount is false when the nick is taken.
    virtual bool createAccount(const AccountRow& row) = 0;
    virtual std::optional<AccountRow> account(const std::string& nick) = 0;
    virtual int accountCount() = 0;
    // 1 + the number of accounts rated above rating.
    virtual int ratingPlace(double rating) = 0;
    virtual std::vector<AccountRow> topAccounts(int count) = 0;
    virtual bool saveGame(const std::string& nick, const GameRow& game) = 0;
    virtual bool saveInfo(const std::string& nick, const std::array<std::string, 14>& info) = 0;
    // A payment that arrived outside the program (the operator's command); false when there is
    // no such account or the amount is not positive.
    virtual bool creditZars(const std::string& nick, int amount) = 0;
    // Takes amount (> 0 only when the balance covers it) from nick.
    virtual bool spendZars(const std::string& nick, int amount) = 0;
    // Credits to, then debits from, in one transaction: both balances change or neither.
    virtual TransferResult transferZars(const std::string& from, const std::string& to,
                                        int amount) = 0;

    // World statistics.
    virtual bool addLaunch(bool unique) = 0;
    virtual bool addLike(const std::string& nick) = 0;
    virtual bool addCounters(const std::array<int, 12>& counters) = 0;
    virtual StatRow stats() = 0;

    // The online tournament and its tables.
    virtual bool registerTour(const TourRow& row) = 0;  // replaces a registration of the nick
    virtual std::optional<TourRow> tourPlayer(const std::string& nick) = 0;
    virtual bool updateTour(const std::string& nick, double rating, int sessions,
                            const std::string& date2) = 0;
    virtual std::vector<TourRow> tourTop(int count) = 0;
    virtual int tourPlace(const std::string& nick) = 0;  // 0 when not registered
    virtual int tourCount() = 0;
    virtual bool openTable(const TableRow& row) = 0;  // one table per nick
    virtual std::optional<TableRow> table(const std::string& nick) = 0;
    virtual std::vector<TableRow> tables(int count) = 0;
    virtual bool closeTable(const std::string& nick) = 0;

    // The games board.
    // Each channel is a list of its own, best score first (a chat message's score is its
    // sequence number, so the newest comes first).
    virtual int postMessage(const MessageRow& row) = 0;  // the post's place in its channel, or -1
    virtual int messageCount(int channel) = 0;
    virtual std::vector<MessageRow> messages(int channel, int count, const std::string& nick,
                                             const std::string& city) = 0;  // filter if given
    // The shared chat's flood limit, by the store's clock so that every copy of the service
    // agrees: true when neither the nick nor the address (when given) took a turn within the
    // last intervalSeconds; the turn is then recorded for both, together.
    virtual bool takeChatTurn(const std::string& nick, const std::string& address,
                              int intervalSeconds) = 0;

    // Failed password attempts, by the store's clock so that every copy of the service counts
    // the same ones: a count starts with a failure and lapses windowSeconds later.
    struct Failures {
        int nick = 0, address = 0;
    };
    virtual Failures recentFailures(const std::string& nick, const std::string& address,
                                    int windowSeconds) = 0;
    virtual bool addFailure(const std::string& nick, const std::string& address,
                            int windowSeconds) = 0;

    // Avatar pictures (the JPEG bytes), kept with the accounts so that every copy of the
    // service serves the same ones.
    virtual bool saveAvatar(const std::string& nick, const std::string& jpeg) = 0;
    virtual std::optional<std::string> avatar(const std::string& nick) = 0;
};

}  // namespace chess::service
