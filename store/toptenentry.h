#pragma once

#include <QString>

namespace chess {

// One row of the champions' top ten: the score of a completed series of ten games.
struct TopTenEntry {
    QString name;  // at most 10 characters, trailing blanks dropped
    int score = 0;
    bool free = true;

    bool operator==(const TopTenEntry&) const = default;
};

}  // namespace chess
