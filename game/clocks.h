#pragma once

#include <QString>
#include <QTimer>
#include <functional>

#include "timesource.h"

namespace chess {

// The two player clocks: how long each side has been thinking, in fractions of a day. Each clock
// has its one-second timer (TimerPl1 the opponent's, TimerPl2 the user's); a running clock is one
// whose timer is enabled. In an online tournament game the user's clock is limited to twenty
// minutes.
class Clocks {
  public:
    enum Side { Opponent, User };

    static constexpr double kSecond = 1.0 / 86400.0;
    static constexpr double kUserLimit = 20.0 / 1440.0;  // twenty minutes

    explicit Clocks(const TimeSource& time);

    double opponentClock = 0;
    double userClock = 0;
    double opponentClockMark = 0;
    double userClockMark = 0;

    // Both clocks back to zero and stopped.
    void reset();
    // Starting a clock marks the moment and enables its timer; stopping it disables the timer and
    // adds the time since the last mark.
    void start(Side side);
    void stop(Side side);  // a stopped clock stays as it is
    void stopBoth();
    bool running(Side side) const;

    // One tick of a clock's timer: adds the time since the last mark. A tick that does nothing
    // when the clock is stopped.
    void tick(Side side);

    // Online tournament rules: the user's clock ends the game at twenty minutes, and the
    // opponent's clock stops itself once `opponentStops` says the game-over record was sent.
    void setTournamentRules(bool on, std::function<bool()> opponentStops = {});

    // Called when the user's time is up (the user's timer has stopped itself).
    std::function<void()> onUserTimeUp;
    // Called whenever a clock's time changed, to refresh the score label.
    std::function<void()> onChanged;

    // "user : opponent", each as hours:minutes:seconds.
    QString scoreText() const;
    static QString format(double span);

  private:
    double& clock(Side side) { return side == Opponent ? opponentClock : userClock; }
    double& mark(Side side) { return side == Opponent ? opponentClockMark : userClockMark; }
    QTimer& timer(Side side) { return side == Opponent ? timerPl1_ : timerPl2_; }
    void addSinceMark(Side side);

    const TimeSource& time_;
    QTimer timerPl1_;
    QTimer timerPl2_;
    bool tournament_ = false;
    std::function<bool()> opponentStops_;
};

}  // namespace chess
