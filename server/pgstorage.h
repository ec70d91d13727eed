// The store of the reference service on a PostgreSQL server, through libpq. Nothing is kept in
// the process but a few open connections, so several copies of the service on several machines
// can share one database: every limit, every balance and every list lives in the database, and
// every change that touches two rows is one transaction.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage.h"

struct pg_conn;

namespace chess::service {

class PgStorage : public Storage {
  public:
    // conninfo: a libpq connection string ("postgresql://user@host:port/db" or
    // "host=... port=... dbname=..."). schema: when not empty, the tables live in that schema
    // (made when missing; letters, digits and "_" only). connections: how many requests may use
    // the database at once. Throws std::runtime_error when the database cannot be reached or
    // set up.
    explicit PgStorage(const std::string& conninfo, const std::string& schema = {},
                       int connections = 8);
    ~PgStorage() override;
    PgStorage(const PgStorage&) = delete;
    PgStorage& operator=(const PgStorage&) = delete;

    // True when conninfo names a database server rather than a file.
    static bool isConnectionString(const std::string& text);

    bool createAccount(const AccountRow& row) override;
    std::optional<AccountRow> account(const std::string& nick) override;
    int accountCount() override;
    int ratingPlace(double rating) override;
    std::vector<AccountRow> topAccounts(int count) override;
    bool saveGame(const std::string& nick, const GameRow& game) override;
    bool saveInfo(const std::string& nick, const std::array<std::string, 14>& info) override;
    bool creditZars(const std::string& nick, int amount) override;
    bool spendZars(const std::string& nick, int amount) override;
    TransferResult transferZars(const std::string& from, const std::string& to,
                                int amount) override;
    bool addLaunch(bool unique) override;
    bool addLike(const std::string& nick) override;
    bool addCounters(const std::array<int, 12>& counters) override;
    StatRow stats() override;
    bool registerTour(const TourRow& row) override;
    std::optional<TourRow> tourPlayer(const std::string& nick) override;
    bool updateTour(const std::string& nick, double rating, int sessions,
                    const std::string& date2) override;
    std::vector<TourRow> tourTop(int count) override;
    int tourPlace(const std::string& nick) override;
    int tourCount() override;
    bool openTable(const TableRow& row) override;
    std::optional<TableRow> table(const std::string& nick) override;
    std::vector<TableRow> tables(int count) override;
    bool closeTable(const std::string& nick) override;
    int postMessage(const MessageRow& row) override;
    int messageCount(int channel) override;
    std::vector<MessageRow> messages(int channel, int count, const std::string& nick,
                                     const std::string& city) override;
    bool takeChatTurn(const std::string& nick, const std::string& address,
                      int intervalSeconds) override;
    Failures recentFailures(const std::string& nick, const std::string& address,
                            int windowSeconds) override;
    bool addFailure(const std::string& nick, const std::string& address,
                    int windowSeconds) override;
    bool saveAvatar(const std::string& nick, const std::string& jpeg) override;
    std::optional<std::string> avatar(const std::string& nick) override;

  private:
    friend class PooledConnection;
    pg_conn* connect();
    pg_conn* borrow();
    void giveBack(pg_conn* conn);

    std::string conninfo_;
    std::string schema_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<pg_conn*> idle_;
    int open_ = 0;
    int limit_ = 8;
};

}  // namespace chess::service
