// A reference service of our own for one test: started on 127.0.0.1 at a free port over a
// fresh data folder, stopped with SIGTERM at the end (and checked to stop cleanly).
//
// The store: SQLite in the data folder, unless CHESS_TEST_STORE=postgresql, which puts each
// service on a fresh schema of the PostgreSQL database that CHESS_TEST_PG names (a libpq
// connection string). Tests of the service call CHESS_REQUIRE_TEST_STORE() first: a PostgreSQL
// run without a database skips with the reason, except under CI, where it fails.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <QByteArray>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include "online/serviceclient.h"
#include "online/servicedirectory.h"

namespace chess::testing {

inline bool postgresWanted() {
    return qEnvironmentVariable("CHESS_TEST_STORE") == QLatin1StringView("postgresql");
}

// Why the chosen store cannot be used, or "" when it can.
inline QString testStoreMissing() {
    if (postgresWanted() && qEnvironmentVariable("CHESS_TEST_PG").isEmpty())
        return QStringLiteral(
            "PostgreSQL run without a database: set CHESS_TEST_PG to a libpq connection string "
            "(scripts/test.sh starts a throw-away cluster and sets it)");
    return {};
}

#define CHESS_REQUIRE_TEST_STORE()                                       \
    do {                                                                 \
        const QString why_ = ::chess::testing::testStoreMissing();       \
        if (!why_.isEmpty()) {                                           \
            if (qEnvironmentVariable("CI") == QLatin1StringView("true")) \
                FAIL() << why_.toStdString();                            \
            else                                                         \
                GTEST_SKIP() << why_.toStdString();                      \
        }                                                                \
    } while (false)

class ServiceHost {
  public:
    // The chat's flood limit is off unless extra sets --chat-interval: tests of the client
    // post as fast as they like from one address.
    explicit ServiceHost(QStringList extra = {}) : extra_(std::move(extra)) {
        if (postgresWanted() && !qEnvironmentVariable("CHESS_TEST_PG").isEmpty())
            store_ = QStringList{"--store", qEnvironmentVariable("CHESS_TEST_PG"), "--store-schema",
                                 "t" + QUuid::createUuid().toString(QUuid::Id128)};
        start();
    }
    ~ServiceHost() { stop(); }

    // Starts the service (again, after stop() or kill()) on the same store. False when it
    // did not come up.
    bool start() {
        if (process_.state() != QProcess::NotRunning) return running();
        base_.clear();
        process_.setProgram(QStringLiteral(CHESS_SERVICE_PATH));
        process_.setArguments(QStringList{"--address", "127.0.0.1", "--port", "0", "--data",
                                          dataDir(), "--fast-hash", "--chat-interval", "0"} +
                              store_ + extra_);
        process_.start();
        if (!process_.waitForStarted(5000)) return false;
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        const qsizetype at = line.lastIndexOf(QLatin1Char(' '));
        if (line.startsWith(QLatin1StringView("chess-service listening on")))
            base_ = line.mid(at + 1);
        return running();
    }

    // Kills the process at once (SIGKILL), as a crash or a power cut to the process would.
    void kill() {
        if (process_.state() == QProcess::NotRunning) return;
        ::kill(pid_t(process_.processId()), SIGKILL);
        process_.waitForFinished(10000);
        base_.clear();
    }

    // The options that name this service's store, for other programs on the same store.
    QStringList storeArguments() const { return QStringList{"--data", dataDir()} + store_; }
    bool postgres() const { return !store_.isEmpty(); }
    // The schema of a PostgreSQL store, "" for SQLite.
    QString schema() const { return store_.isEmpty() ? QString() : store_.last(); }

    // The exit code after SIGTERM, or -1 when it did not stop in time.
    int stop() {
        if (process_.state() == QProcess::NotRunning) return exitCode_;
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(2000);
            return exitCode_ = -1;
        }
        return exitCode_ = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    bool running() const { return !base_.isEmpty(); }
    QString base() const { return base_; }
    ServiceAddresses addresses() const { return ServiceAddresses::forService(base_); }
    QString dataDir() const { return dir_.path(); }
    QByteArray log() { return process_.readAllStandardError(); }

  private:
    QTemporaryDir dir_;
    QStringList extra_;
    QStringList store_;
    QProcess process_;
    QString base_;
    int exitCode_ = 0;
};

// Sends one request and waits for its reply (a test may wait; the program never does).
inline ServiceReply call(ServiceClient& client, const QString& address,
                         const ServiceRequest& request) {
    ServiceReply out;
    QEventLoop loop;
    bool done = false;
    client.send(address, request, nullptr, [&](const ServiceReply& r) {
        out = r;
        done = true;
        loop.quit();
    });
    if (!done) loop.exec();
    return out;
}

// Lets the windows' and clients' requests run until done() holds or ms have passed.
template <typename Pred>
bool waitFor(Pred done, int ms = 10000) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (!done()) loop.exec();
    return done();
}

}  // namespace chess::testing
