/*
 * Keeps one process-wide tally, guarded by a mutex, of how often each named piece of work was
 * announced and which names were announced on the user-interface thread; tests read the tally back
 * and reset it.
 */
#include "threadcheck.h"

#include <QCoreApplication>
#include <QMap>
#include <QThread>
#include <mutex>

namespace chess {

namespace {

struct Record {
    std::mutex mutex;
    QMap<QString, int> started;
    QStringList onUserInterface;
};

Record& record() {
    // A function-local static, created once and thread-safely on first use.
    static Record r;
    return r;
}

}  // namespace

bool ThreadCheck::onUserInterfaceThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool ThreadCheck::offUserInterface(const char* what) {
    const bool ui = onUserInterfaceThread();
    Record& r = record();
    {
        const std::lock_guard lock(r.mutex);
        ++r.started[QString::fromLatin1(what)];
        if (ui) r.onUserInterface << QString::fromLatin1(what);
    }
    if (ui) qWarning("%s runs on the user-interface thread", what);
    return !ui;
}

int ThreadCheck::started(const char* what) {
    Record& r = record();
    const std::lock_guard lock(r.mutex);
    // value() gives 0 for a name never announced.
    return r.started.value(QString::fromLatin1(what));
}

QStringList ThreadCheck::onUserInterface() {
    Record& r = record();
    const std::lock_guard lock(r.mutex);
    // Returned by value, so the caller still reads it after the lock is released.
    return r.onUserInterface;
}

void ThreadCheck::reset() {
    Record& r = record();
    const std::lock_guard lock(r.mutex);
    r.started.clear();
    r.onUserInterface.clear();
}

}  // namespace chess
