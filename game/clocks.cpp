#include "clocks.h"

#include <cmath>

namespace chess {

Clocks::Clocks(const TimeSource& time) : time_(time) {
    for (Side side : {Opponent, User}) {
        timer(side).setInterval(1000);
        QObject::connect(&timer(side), &QTimer::timeout, [this, side] { tick(side); });
    }
}

void Clocks::reset() {
    timerPl1_.stop();
    timerPl2_.stop();
    opponentClock = userClock = 0;
    if (onChanged) onChanged();
}

void Clocks::start(Side side) {
    mark(side) = time_.timeOfDay();
    timer(side).start();
}

void Clocks::stop(Side side) {
    // Only a running clock has time to add: a clock that never started (White's first move, a
    // loaded game) keeps its count instead of taking the time since some old mark.
    if (!running(side)) return;
    timer(side).stop();
    addSinceMark(side);
    if (onChanged) onChanged();
}

void Clocks::stopBoth() {
    stop(Opponent);
    stop(User);
}

bool Clocks::running(Side side) const {
    return (side == Opponent ? timerPl1_ : timerPl2_).isActive();
}

void Clocks::addSinceMark(Side side) {
    const double now = time_.timeOfDay();
    const double span = now - mark(side);
    // The step in which the time of day wraps past midnight is dropped instead of counting
    // almost a day; a clock never runs backwards.
    if (span >= 0 && span * 24 < 23) clock(side) += span;
    mark(side) = now;
}

void Clocks::tick(Side side) {
    if (!running(side)) return;
    addSinceMark(side);
    if (onChanged) onChanged();
    if (!tournament_) return;
    if (side == Opponent && opponentStops_ && opponentStops_()) {
        timerPl1_.stop();
    } else if (side == User && userClock >= kUserLimit - kSecond / 1000) {
        // The whole time counts, not only its minute part: a clock that jumped past an hour
        // still runs out.
        timerPl2_.stop();
        if (onUserTimeUp) onUserTimeUp();
    }
}

void Clocks::setTournamentRules(bool on, std::function<bool()> opponentStops) {
    tournament_ = on;
    opponentStops_ = std::move(opponentStops);
}

QString Clocks::scoreText() const {
    return format(userClock) + QStringLiteral(" : ") + format(opponentClock);
}

QString Clocks::format(double span) {
    if (!(span > 0)) span = 0;
    // Half a millisecond of slack so that a whole number of seconds is not shown one short.
    const long long seconds = static_cast<long long>(std::floor(span * 86400.0 + 0.0005));
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace chess
