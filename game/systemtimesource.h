#pragma once

#include "timesource.h"

namespace chess {

// The local wall clock.
class SystemTimeSource : public TimeSource {
  public:
    QDateTime now() const override;
};

}  // namespace chess
