// The stores under concurrent use, driven directly: what the database must keep true when many
// requests (from one or several copies of the service) arrive at once.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <memory>
#include <random>
#include <thread>

#include "server/pgstorage.h"
#include "server/sqlitestorage.h"
#include "servicehost.h"

using namespace chess::service;

namespace {

class StoreRace : public ::testing::Test {
  protected:
    void SetUp() override {
        CHESS_REQUIRE_TEST_STORE();
        if (chess::testing::postgresWanted())
            store = std::make_unique<PgStorage>(
                qEnvironmentVariable("CHESS_TEST_PG").toStdString(),
                "t" + QUuid::createUuid().toString(QUuid::Id128).toStdString(), 16);
        else
            store = std::make_unique<SqliteStorage>(dir.filePath("s.sqlite").toStdString());
    }
    AccountRow account(const std::string& nick) {
        AccountRow a;
        a.nick = nick;
        a.passwordHash = "x";
        return a;
    }
    template <class F>
    static void inThreads(int count, F f) {
        std::vector<std::thread> threads;
        for (int t = 0; t < count; ++t) threads.emplace_back(f, t);
        for (auto& t : threads) t.join();
    }

    QTemporaryDir dir;
    std::unique_ptr<Storage> store;
};

TEST_F(StoreRace, TransfersInAllDirectionsNeitherCreateNorLoseZars) {
    const int accounts = 5, start = 1000;
    for (int i = 0; i < accounts; ++i) {
        ASSERT_TRUE(store->createAccount(account("P" + std::to_string(i))));
        ASSERT_TRUE(store->creditZars("P" + std::to_string(i), start));
    }
    // What each account should hold, from the transfers the store said were done.
    std::atomic<int> net[accounts] = {};
    std::atomic<int> done{0}, short_{0};
    inThreads(8, [&](int t) {
        std::mt19937 rng{static_cast<unsigned>(t)};
        for (int k = 0; k < 200; ++k) {
            const int from = int(rng() % accounts);
            const int to = (from + 1 + int(rng() % (accounts - 1))) % accounts;
            const int amount = 1 + int(rng() % 400);
            const auto r =
                store->transferZars("P" + std::to_string(from), "P" + std::to_string(to), amount);
            if (r == TransferResult::Done) {
                net[from] -= amount;
                net[to] += amount;
                ++done;
            } else if (r == TransferResult::NotEnough) {
                ++short_;
            } else {
                ADD_FAILURE() << "transfer failed outright";
            }
        }
    });
    int sum = 0;
    for (int i = 0; i < accounts; ++i) {
        const auto a = store->account("P" + std::to_string(i));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->zars, start + net[i]) << "P" << i;
        EXPECT_GE(a->zars, 0);
        sum += a->zars;
    }
    EXPECT_EQ(sum, accounts * start);
    EXPECT_GT(done, 0);
    EXPECT_EQ(done + short_, 8 * 200);
}

TEST_F(StoreRace, OneNickOneAccountAndOneChatTurn) {
    std::atomic<int> created{0}, turns{0};
    inThreads(8, [&](int t) {
        if (store->createAccount(account("Same"))) ++created;
        // Eight requests for one nick from eight addresses: one turn.
        if (store->takeChatTurn("Same", "10.0.0." + std::to_string(t), 60)) ++turns;
    });
    EXPECT_EQ(created, 1);
    EXPECT_EQ(store->accountCount(), 1);
    EXPECT_EQ(turns, 1);
    // The winner's address took its turn too, the losers' addresses did not: fresh nicks
    // from the eight addresses get seven turns.
    int fresh = 0;
    for (int t = 0; t < 8; ++t)
        fresh += store->takeChatTurn("New" + std::to_string(t), "10.0.0." + std::to_string(t), 60);
    EXPECT_EQ(fresh, 7);
    // Without an interval nobody waits.
    EXPECT_TRUE(store->takeChatTurn("Same", "10.0.0.0", 0));
}

TEST_F(StoreRace, ConcurrentCountersAndLaunchesAllCount) {
    inThreads(8, [&](int) {
        for (int k = 0; k < 25; ++k) {
            std::array<int, 12> c{};
            c[0] = 1;
            c[11] = 2;
            EXPECT_TRUE(store->addCounters(c));
            EXPECT_TRUE(store->addLaunch(k % 5 == 0));
        }
    });
    const StatRow s = store->stats();
    EXPECT_EQ(s.starts, 200);
    EXPECT_EQ(s.uniqueStarts, 40);
    EXPECT_EQ(s.counters[0], 200);
    EXPECT_EQ(s.counters[11], 400);
    EXPECT_EQ(s.counters[5], 0);
}

}  // namespace
