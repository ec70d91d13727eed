/*
 * Runs one external program at a time in its own process group through QProcess. RunProcess sets
 * up the program, SendInput writes lines to its standard input with the configured line end,
 * standard output is cut into lines by splitter_ and sent out as ReceiveOutput, and standard error
 * is passed on unsplit as ReceiveError. process_ is the current program, and every signal handler
 * compares its process with it, so a program that has been replaced or stopped no longer reaches
 * the handlers. Stopping goes through retire: the terminate command is sent, input is closed and
 * the process is killed after WaitTimeout, while retired processes stay children until they end
 * and the destructor deals with any that remain.
 */
#include "consoleio.h"

#include <signal.h>
#include <unistd.h>

namespace chess {

TConsoleIO::TConsoleIO(QObject* parent) : QObject(parent) {}

TConsoleIO::~TConsoleIO() {
    if (process_ && StopProcessOnFree) {
        // The window is going: give the program its terminate command and the usual wait, then
        // end it whatever it does.
        QProcess* p = process_;
        process_ = nullptr;
        p->disconnect(this);
        if (!TerminateCommand.isEmpty()) p->write(TerminateCommand.toLocal8Bit() + lineEnd());
        p->closeWriteChannel();
        // waitForFinished blocks the destructor for at most WaitTimeout; after that the whole
        // group is killed.
        if (!p->waitForFinished(static_cast<int>(WaitTimeout))) killGroup(p);
    }
    // Programs already told to stop get the rest of their wait; whatever stays is ended now.
    for (QProcess* p : findChildren<QProcess*>()) {
        p->disconnect(this);
        // When StopProcessOnFree is off, any retired program still running is killed without
        // waiting.
        if (p->state() != QProcess::NotRunning &&
            (!StopProcessOnFree || !p->waitForFinished(static_cast<int>(WaitTimeout))))
            killGroup(p);
    }
}

// 0 when no program is current.
qint64 TConsoleIO::processId() const {
    return process_ ? process_->processId() : 0;
}

// Empty unless SplitSend is on and a split mode is set; CR LF for sm0D0A, otherwise SplitChar in
// the local 8-bit encoding.
QByteArray TConsoleIO::lineEnd() const {
    if (!SplitSend || SplitMode == TSplitMode::smNone) return {};
    if (SplitMode == TSplitMode::sm0D0A) return QByteArrayLiteral("\r\n");
    return QString(SplitChar).toLocal8Bit();
}

// A negative pid signals the whole process group that RunProcess made the child lead, so programs
// it started go too; then QProcess's own kill and a wait of up to one second.
void TConsoleIO::killGroup(QProcess* process) {
    const qint64 pid = process->processId();
    // The program leads its own group: the whole group goes.
    if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process->kill();
    process->waitForFinished(1000);
}

void TConsoleIO::RunProcess(const QString& program, const QStringList& arguments,
                            const QString& currentDir) {
    // The previous program is retired with its terminate command and disconnected, so its later
    // output and end no longer reach this object.
    if (process_) retire(process_, true);
    process_ = nullptr;
    const LineSplitter::Mode mode =
        !SplitReceive || SplitMode == TSplitMode::smNone ? LineSplitter::Mode::None
        : SplitMode == TSplitMode::sm0D0A                ? LineSplitter::Mode::CrLf
                                                         : LineSplitter::Mode::SplitChar;
    // A fresh splitter for each program, so a partial line left by the previous program is not
    // joined to the new output.
    splitter_ = LineSplitter(mode, SplitChar.toLatin1());

    auto* p = new QProcess(this);
    process_ = p;
    p->setProgram(program);
    p->setArguments(arguments);
    if (!currentDir.isEmpty()) p->setWorkingDirectory(currentDir);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    // Runs in the child before exec: it becomes leader of a new process group, which killGroup
    // relies on.
    p->setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(p, &QProcess::started, this, [this, p] {
        if (p == process_) emit ProcessStatusChange(this, true);
    });
    connect(p, &QProcess::readyReadStandardOutput, this, [this, p] {
        if (p == process_) readOutput();
    });
    connect(p, &QProcess::readyReadStandardError, this, [this, p] {
        const QByteArray data = p->readAllStandardError();
        if (p == process_ && !data.isEmpty()) emit ReceiveError(this, data);
    });
    connect(p, &QProcess::finished, this, [this, p] {
        if (p == process_) processFinished();
    });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError error) {
        if (p == process_) processError(error);
    });
    p->start(QIODevice::ReadWrite);
}

// False when no program runs or when fewer bytes were queued than given; the line end comes from
// lineEnd.
bool TConsoleIO::SendInput(const QString& text) {
    if (!process_ || process_->state() == QProcess::NotRunning) return false;
    const QByteArray bytes = text.toLocal8Bit() + lineEnd();
    return process_->write(bytes) == bytes.size();
}

void TConsoleIO::StopProcess() {
    if (!process_) return;
    QProcess* p = process_;
    process_ = nullptr;
    retire(p, true);
    emit ProcessStatusChange(this, false);
}

// Stops p without touching process_ or emitting status; callers do that. The terminate command
// goes only to a running process, and p deletes itself once it has finished. With EnableKill off
// the program is left to end by itself; without a terminate command it is killed at once.
void TConsoleIO::retire(QProcess* p, bool sendTerminate) {
    p->disconnect(this);
    if (p->state() == QProcess::NotRunning) {
        p->deleteLater();
        return;
    }
    const bool terminate = sendTerminate && !TerminateCommand.isEmpty();
    if (terminate && p->state() == QProcess::Running)
        p->write(TerminateCommand.toLocal8Bit() + lineEnd());
    p->closeWriteChannel();
    connect(p, &QProcess::finished, p, &QObject::deleteLater);
    if (!EnableKill) return;
    if (!terminate) {
        killGroup(p);
        return;
    }
    // The kill timer belongs to the process: it dies with it once the program has ended.
    auto* deadline = new QTimer(p);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, p, [p] {
        if (p->state() != QProcess::NotRunning) killGroup(p);
    });
    deadline->start(static_cast<int>(WaitTimeout));
}

// Only complete lines are emitted; a partial line waits in splitter_ for the next chunk.
void TConsoleIO::readOutput() {
    const QByteArray data = process_->readAllStandardOutput();
    for (const std::string& line : splitter_.feed(std::string_view(data.constData(), data.size())))
        emit ReceiveOutput(this, QString::fromLocal8Bit(line.data(), line.size()));
}

void TConsoleIO::processFinished() {
    QProcess* p = process_;
    // What is still in the pipe, then the last line without its end.
    const QByteArray data = p->readAllStandardOutput();
    for (const std::string& line : splitter_.feed(std::string_view(data.constData(), data.size())))
        emit ReceiveOutput(this, QString::fromLocal8Bit(line.data(), line.size()));
    // The last line, if the output did not end with a line end.
    if (const std::optional<std::string> rest = splitter_.finish())
        emit ReceiveOutput(this, QString::fromLocal8Bit(rest->data(), rest->size()));
    if (p != process_) return;  // a handler started another program meanwhile
    process_ = nullptr;
    p->disconnect(this);
    p->deleteLater();
    emit ProcessStatusChange(this, false);
}

void TConsoleIO::processError(QProcess::ProcessError error) {
    // A program that failed to start reports no finished(), so it is cleared and deleted here and
    // only Error is emitted.
    if (error == QProcess::FailedToStart) {
        QProcess* p = process_;
        process_ = nullptr;
        p->disconnect(this);
        p->deleteLater();
        emit Error(this, p->errorString());
        return;
    }
    // A crash is followed by finished(); a failed read or write is reported while it runs.
    if (error == QProcess::ReadError || error == QProcess::WriteError)
        emit Error(this, process_->errorString());
}

}  // namespace chess
