/*
 * Reads the local wall clock for the session and the game clocks.
 */
#include "systemtimesource.h"

namespace chess {

QDateTime SystemTimeSource::now() const {
    return QDateTime::currentDateTime();
}

}  // namespace chess
