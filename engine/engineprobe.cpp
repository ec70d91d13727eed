/*
 * Runs a short identification of an engine program. start launches it through TConsoleIO in its
 * own folder, and the status signal sends "uci" as soon as it runs; every output line is kept in
 * lines_ and forwarded. A timer then moves through three phases: waiting for any output, waiting
 * at kUciTickMs for "uciok", and one last tick that stops the program and emits finished. A start
 * or read error, or an early exit during either wait, ends the probe through giveUp, which emits
 * failed. open_ makes stop, tick and giveUp call StopProcess only once per started program.
 */
#include "engineprobe.h"

#include <QDir>

#include "uciengine.h"
#include "uciprotocol.h"

namespace chess {

// Entries come sorted by name and only these six exact endings match, so "a.Jpg" is skipped and
// the first match in name order wins.
QString enginePicture(const QString& folder) {
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        for (const char* ending : {".bmp", ".gif", ".jpg", ".BMP", ".GIF", ".JPG"})
            if (name.endsWith(QLatin1String(ending))) return QDir(folder).filePath(name);
    }
    return {};
}

EngineProbe::EngineProbe(QObject* parent) : QObject(parent) {
    io_.SplitMode = TSplitMode::smSplitchar;
    io_.SplitChar = QChar(10);
    // With EnableKill, StopProcess kills an engine that ignores the terminate command after its
    // wait.
    io_.EnableKill = true;
    connect(&timer_, &QTimer::timeout, this, &EngineProbe::tick);
    connect(&io_, &TConsoleIO::ReceiveOutput, this, [this](QObject*, const QString& line) {
        lines_.push_back(line.toStdString());
        emit lineReceived(line);
    });
    connect(&io_, &TConsoleIO::ProcessStatusChange, this, [this](QObject*, bool running) {
        if (running) {
            // Asked at once: an engine need not print anything before "uci".
            io_.SendInput(QStringLiteral("uci"));
        } else if (open_ && (waitingForOutput_ || waitingForUciOk_)) {
            // An exit counts as a failure only while a wait is still outstanding; after
            // identified, the closing tick stops the program anyway.
            giveUp();  // it ended before it answered
        }
    });
    connect(&io_, &TConsoleIO::Error, this, [this](QObject*, const QString&) {
        if (open_ && (waitingForOutput_ || waitingForUciOk_)) giveUp();
    });
}

void EngineProbe::start(const QString& exe, int tickMs) {
    // The old program and timer are stopped first so they cannot report into the new probe's
    // flags.
    stop();
    lines_.clear();
    ticks_ = 0;
    open_ = true;
    waitingForOutput_ = true;
    waitingForUciOk_ = false;
    timer_.start(tickMs);
    io_.RunProcess(exe, {}, engineFolder(exe));
}

void EngineProbe::stop() {
    timer_.stop();
    waitingForOutput_ = waitingForUciOk_ = false;
    if (open_) {
        open_ = false;
        io_.StopProcess();
    }
}

void EngineProbe::tick() {
    if (waitingForOutput_) {
        if (!lines_.empty()) {
            timer_.setInterval(kUciTickMs);
            waitingForOutput_ = false;
            waitingForUciOk_ = true;
        } else {
            ++ticks_;
        }
    } else if (waitingForUciOk_) {
        // Only the newest line is compared, so "uciok" must be the last line received when a tick
        // comes.
        if (!lines_.empty() && lines_.back() == "uciok") {
            waitingForUciOk_ = false;
            emit identified(QString::fromStdString(uciIdValue(lines_, "id name")),
                            QString::fromStdString(uciIdValue(lines_, "id author")));
            // The return skips the tick count; the next tick takes the open_ branch and ends the
            // probe.
            return;
        }
        ++ticks_;
    } else if (open_) {
        // The tick after the answer: the probe is over.
        timer_.stop();
        open_ = false;
        io_.StopProcess();
        emit finished();
        return;
    }
    // ticks_ is not reset between the two waits, so one budget covers both. For example, 4 empty
    // ticks at 200 ms and then 6 at 300 ms bring it to 10, which is more than 9, so the probe
    // gives up.
    if (ticks_ > kMaxTicks) giveUp();
}

void EngineProbe::giveUp() {
    timer_.stop();
    waitingForOutput_ = waitingForUciOk_ = false;
    if (open_) {
        open_ = false;
        io_.StopProcess();
    }
    // failed is emitted even when the program was already stopped.
    emit failed();
}

}  // namespace chess
