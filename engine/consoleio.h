// TConsoleIO: runs a console program with its standard input, output and error redirected, sends
// it lines and turns its output into lines. Every event arrives on the thread that owns the
// object (the user-interface thread), from QProcess's own notifications: nothing here blocks or
// runs a nested event loop, except the destructor, which makes sure no program outlives it.
//
// The program runs in a process group of its own, so that a forced stop also ends whatever the
// program started (a script's children).
#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include "linesplitter.h"

namespace chess {

enum class TSplitMode { smNone, sm0D0A, smSplitchar };

class TConsoleIO : public QObject {
    Q_OBJECT

  public:
    explicit TConsoleIO(QObject* parent = nullptr);
    ~TConsoleIO() override;

    QString TerminateCommand = QStringLiteral("quit");
    // Allow a forced stop once WaitTimeout has passed after the terminate command.
    bool EnableKill = false;
    unsigned WaitTimeout = 1000;  // milliseconds
    bool StopProcessOnFree = true;
    TSplitMode SplitMode = TSplitMode::sm0D0A;
    QChar SplitChar = QChar(10);
    bool SplitReceive = true;
    bool SplitSend = true;

    // Starts `program` with its arguments (kept apart: a path may hold blanks) in `currentDir`.
    // The start is asynchronous: ProcessStatusChange(true) follows when it runs, Error when it
    // cannot start. A program still running from before is stopped first.
    void RunProcess(const QString& program, const QStringList& arguments,
                    const QString& currentDir);
    // Writes the text and the line end (CR LF in sm0D0A, else SplitChar; only with SplitSend and
    // a split mode). False when no program runs or the write fails.
    bool SendInput(const QString& text);
    // Sends the terminate command and closes the program's input; with EnableKill the program is
    // killed when it has not ended after WaitTimeout (at once without a terminate command).
    // Returns at once: the end is reported by ProcessStatusChange(false).
    void StopProcess();
    // A program has been started and has not ended (or been handed over to stop).
    bool IsRunning() const { return process_ != nullptr; }
    qint64 processId() const;

  signals:
    // One call per received line (or per chunk without splitting), and the unterminated rest
    // once the program has ended.
    void ReceiveOutput(QObject* sender, const QString& text);
    // Raw data from the standard-error pipe.
    void ReceiveError(QObject* sender, const QByteArray& data);
    // The program could not be started, or reading from or writing to it failed while it ran.
    void Error(QObject* sender, const QString& text);
    // The program started (true) or ended (false): ended by itself, crashed, or stopped.
    void ProcessStatusChange(QObject* sender, bool running);

  private:
    void readOutput();
    void processFinished();
    void processError(QProcess::ProcessError error);
    QByteArray lineEnd() const;
    // Hands a process over to be stopped: it is killed after the wait if it does not end.
    void retire(QProcess* process, bool sendTerminate);
    static void killGroup(QProcess* process);

    QProcess* process_ = nullptr;
    LineSplitter splitter_;
};

}  // namespace chess
