// A reference service of our own for one test: started on 127.0.0.1 at a free port over a
// fresh data folder, stopped with SIGTERM at the end (and checked to stop cleanly).
#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include "online/serviceclient.h"
#include "online/servicedirectory.h"

namespace chess::testing {

class ServiceHost {
  public:
    explicit ServiceHost(QStringList extra = {}) {
        process_.setProgram(QStringLiteral(CHESS_SERVICE_PATH));
        process_.setArguments(QStringList{"--address", "127.0.0.1", "--port", "0", "--data",
                                          dataDir(), "--fast-hash"} +
                              extra);
        process_.start();
        if (!process_.waitForStarted(5000)) return;
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        const qsizetype at = line.lastIndexOf(QLatin1Char(' '));
        if (line.startsWith(QLatin1StringView("chess-service listening on")))
            base_ = line.mid(at + 1);
    }
    ~ServiceHost() { stop(); }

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

}  // namespace chess::testing
