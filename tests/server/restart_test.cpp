// The service killed in the middle of writes (SIGKILL, nothing flushed on the way out) and
// started again on the same store: every write it acknowledged is there, and the store opens.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QProcess>
#include <atomic>
#include <thread>

#include "online/serviceoperations.h"
#include "servicecalls.h"
#include "servicehost.h"

using namespace chess;
using chess::testing::HttpCaller;
using chess::testing::ServiceHost;

namespace {

TZarUser user(const QString& nick) {
    TZarUser u;
    u.Nick = nick;
    u.Pw = "pass12";
    u.City = "Rome";
    u.Country1 = "Italy";
    u.Country2 = "1-021";
    u.Sex = QLatin1Char('M');
    u.EMail = "k@k.it";
    u.DateR = "13.12.2026";
    u.R01 = u.R02 = u.R03 = "xxx";
    return u;
}

// What one writer sent and what the service acknowledged.
struct Writer {
    QString sink;           // receives one Zar per transfer
    int accountsAcked = 0;  // accounts W<t>_0 .. are acknowledged up to here
    int gamesAcked = 0;     // highest game count acknowledged for the writer's sink
    int gamesSent = 0;      // highest game count sent
    int transfersAcked = 0;
    int transfersSent = 0;
};

TEST(ServiceRestart, KilledMidWriteKeepsEveryAcknowledgedWrite) {
    CHESS_REQUIRE_TEST_STORE();
    ServiceHost host;
    ASSERT_TRUE(host.running()) << host.log().constData();
    const int writers = 4, funds = 1000000;
    {
        HttpCaller http(host.base());
        ASSERT_EQ(ops::readCreateUser(*http.post("/acc", ops::createUser(user("Payer")))), 0);
        for (int t = 0; t < writers; ++t)
            ASSERT_EQ(ops::readCreateUser(
                          *http.post("/acc", ops::createUser(user(QString("Sink%1").arg(t))))),
                      0);
    }
    ASSERT_EQ(QProcess::execute(
                  QStringLiteral(CHESS_SERVICE_PATH),
                  host.storeArguments() + QStringList{"--credit", "Payer", QString::number(funds)}),
              0);

    std::vector<Writer> w(static_cast<size_t>(writers));
    std::atomic<bool> stop{false};
    std::atomic<int> acknowledged{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < writers; ++t) {
        threads.emplace_back([&, t] {
            Writer& me = w[size_t(t)];
            me.sink = QString("Sink%1").arg(t);
            HttpCaller http(host.base());
            for (int i = 0; !stop; ++i) {
                // A new account, a game record of the sink, one Zar from the payer to the sink.
                const auto made =
                    http.post("/acc", ops::createUser(user(QString("W%1_%2").arg(t).arg(i))));
                if (!made) break;
                if (ops::readCreateUser(*made) != 0) break;
                me.accountsAcked = i + 1;
                TZarGame g;
                g.Kon = i + 1;
                me.gamesSent = i + 1;
                const auto saved = http.post("/acc", ops::saveGame(me.sink, "pass12", g));
                if (!saved) break;
                if (!ops::readStored(*saved)) break;
                me.gamesAcked = i + 1;
                me.transfersSent = i + 1;
                const auto moved = http.post("/acc", ops::saveZars(me.sink, 1, "Payer", "pass12"));
                if (!moved) break;
                if (!ops::readStored(*moved)) break;
                me.transfersAcked = i + 1;
                ++acknowledged;
            }
        });
    }
    // Kill once the writers are well under way.
    for (int waited = 0; acknowledged < 40 && waited < 200; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    host.kill();
    stop = true;
    for (auto& t : threads) t.join();
    ASSERT_GE(acknowledged, 40) << "the writers did not get going";

    if (!host.postgres()) {
        // The file itself is sound before the service touches it again.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((host.dataDir() + "/service.sqlite").toUtf8().constData(), &db),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    ASSERT_TRUE(host.start()) << host.log().constData();
    HttpCaller http(host.base());
    long long total = 0;
    for (int t = 0; t < writers; ++t) {
        const Writer& me = w[size_t(t)];
        for (int i = 0; i < me.accountsAcked; ++i) {
            const auto reply =
                http.post("/acc", ops::readUser(QString("W%1_%2").arg(t).arg(i), "pass12"));
            ASSERT_TRUE(reply);
            EXPECT_TRUE(ops::readReadUser(*reply, "x", "x")) << "W" << t << "_" << i;
        }
        const auto game =
            ops::readReadNewGame(*http.post("/acc", ops::readNewGame(me.sink, "pass12")));
        ASSERT_TRUE(game);
        EXPECT_GE(game->Kon, me.gamesAcked) << me.sink.toStdString();
        EXPECT_LE(game->Kon, me.gamesSent) << me.sink.toStdString();
        const auto zars = ops::readReadZars(*http.post("/acc", ops::readZars(me.sink)));
        ASSERT_TRUE(zars);
        EXPECT_GE(*zars, me.transfersAcked) << me.sink.toStdString();
        EXPECT_LE(*zars, me.transfersSent) << me.sink.toStdString();
        total += *zars;
    }
    const auto payer = ops::readReadZars(*http.post("/acc", ops::readZars("Payer")));
    ASSERT_TRUE(payer);
    EXPECT_EQ(total + *payer, funds) << "Zars were made or lost";
    // The restarted service takes writes again.
    EXPECT_EQ(ops::readCreateUser(*http.post("/acc", ops::createUser(user("After")))), 0);
}

}  // namespace
