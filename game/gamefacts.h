#pragma once

#include <QString>

namespace chess {

// What the end-of-game bookkeeping reads from the session about the game that just ended.
struct GameFacts {
    int mode = 0;  // the session's game mode, 1-10
    bool networkGame = false;
    int netRole = 0;  // 0 none, 1 the server (host), 2 the client
    int result = 0;   // 1 the user lost, 2 won, 3 drawn (4, drawn by repetition, counts as 3)
    QString userName;
    QString opponentName;         // the peer's name; in an engine game the engine's name
    QString moveListDate;         // first heading line of the move list, "dd.mm.yyyy"
    int engineDepth = 0;          // the engine's depth setting in an engine game
    double tournamentRating = 0;  // online tournament game: own and opponent's ratings
    double opponentTournamentRating = 0;
};

}  // namespace chess
