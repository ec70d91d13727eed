#pragma once

#include <QDateTime>

namespace chess {

// Where the session and the clocks read the time. The program reads the system clock; tests set
// the time themselves.
class TimeSource {
  public:
    virtual ~TimeSource() = default;
    virtual QDateTime now() const = 0;

    // The time of day as a fraction of a day, the unit the clocks count in.
    double timeOfDay() const { return now().time().msecsSinceStartOfDay() / 86400000.0; }
};

}  // namespace chess
