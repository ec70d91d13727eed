#pragma once

#include <QString>

namespace chess {

// One pairing of the network or engine history: the date of the last game, the user, the
// opponent (a network peer, or an engine), the wins of each and the games they played. Engine
// rows also keep the engine's search depth.
struct HistoryEntry {
    QString date;          // 10 characters, "dd.mm.yyyy"
    QString userName;      // at most 10 characters
    QString opponentName;  // at most 10 characters; an engine's name at most 20
    int userWins = 0;
    int opponentWins = 0;
    int games = 0;
    int depth = 0;  // engine rows only, two digits
    bool free = true;

    bool operator==(const HistoryEntry&) const = default;
};

}  // namespace chess
