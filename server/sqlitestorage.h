// The embedded store of the reference service: one SQLite file, every statement prepared,
// one connection guarded by a mutex (the HTTP server answers on several threads).
#pragma once

#include <mutex>
#include <string>

#include "server/storage.h"

// Declared rather than included, so files using SqliteStorage need not see the SQLite header; only
// a pointer to it is held.
struct sqlite3;

namespace chess::service {

class SqliteStorage : public Storage {
  public:
    // Opens (and creates when missing) the database file. Throws std::runtime_error when the
    // file cannot be opened or set up.
    explicit SqliteStorage(const std::string& path);
    // Marked override, so deleting a SqliteStorage through a Storage pointer runs this destructor.
    ~SqliteStorage() override;
    // Copying is removed because the object owns a raw connection handle and a std::mutex, which
    // cannot be copied; each open file has one owner.
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    bool createAccount(const AccountRow& row) override;
    std::optional<AccountRow> account(const std::string& nick) override;
    int accountCount() override;
    int ratingPlace(double rating) override;
    std::vector<AccountRow> topAccounts(int count) override;
    bool saveGame(const std::string& nick, const GameRow& game) override;
    bool saveInfo(const std::string& nick, const std::array<std::string, 14>& info) override;
    bool creditZars(const std::string& nick, int amount) override;
    bool spendZars(const std::string& nick, int amount) override;
    // Returns an enum rather than a bool, so callers can tell a missing recipient from a short
    // balance or a store failure.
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
    // A negative result means the post failed; any other value is its place in the channel.
    int postMessage(const MessageRow& row) override;
    int messageCount(int channel) override;
    std::vector<MessageRow> messages(int channel, int count, const std::string& nick,
                                     const std::string& city) override;
    // Flood limits and failure counts below use the store's clock, not the caller's, so the caller
    // passes only interval lengths.
    bool takeChatTurn(const std::string& nick, const std::string& address,
                      int intervalSeconds) override;
    Failures recentFailures(const std::string& nick, const std::string& address,
                            int windowSeconds) override;
    bool addFailure(const std::string& nick, const std::string& address,
                    int windowSeconds) override;
    bool saveAvatar(const std::string& nick, const std::string& jpeg) override;
    std::optional<std::string> avatar(const std::string& nick) override;

  private:
    // Owned connection handle; null until the constructor opens the file.
    sqlite3* db_ = nullptr;
    // Guards db_ against the server's threads. Every method is non-const, so it can be locked
    // without being mutable.
    std::mutex mutex_;
};

}  // namespace chess::service
