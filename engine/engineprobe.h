// The engine window's probe: starts the chosen program, asks "uci", reads the engine's name and
// author from its "id" lines and tells it to quit again. It counts the ticks of its own timer and
// gives up after more than nine without "uciok". It only identifies the engine; a game starts
// the program again.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <string>
#include <vector>

#include "consoleio.h"

namespace chess {

// The first picture in the engine's folder (a name ending in .bmp, .gif or .jpg, in lower or
// upper case), by name; empty when there is none.
QString enginePicture(const QString& folder);

class EngineProbe : public QObject {
    Q_OBJECT

  public:
    static constexpr int kMaxTicks = 9;
    static constexpr int kUciTickMs = 300;

    explicit EngineProbe(QObject* parent = nullptr);

    // Starts the program with the given tick (200 ms when the window first shows, 1000 ms after a
    // choice). A probe that runs is given up first.
    void start(const QString& exe, int tickMs);
    // Drops a running probe and stops its program.
    void stop();
    bool running() const { return timer_.isActive(); }
    int ticks() const { return ticks_; }
    int interval() const { return timer_.interval(); }
    const std::vector<std::string>& lines() const { return lines_; }
    qint64 processId() const { return io_.processId(); }

  signals:
    void lineReceived(const QString& line);
    // The engine answered "uciok": its name and author (from the "id" lines).
    void identified(const QString& name, const QString& author);
    // The program did not start, ended, or did not answer in time.
    void failed();
    // The probe is over and its program has been told to quit: the buttons may act again.
    void finished();

  private:
    void tick();
    void giveUp();

    TConsoleIO io_;
    QTimer timer_;
    std::vector<std::string> lines_;
    int ticks_ = 0;
    bool open_ = false;
    bool waitingForOutput_ = false;
    bool waitingForUciOk_ = false;
};

}  // namespace chess
