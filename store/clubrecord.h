#pragma once

#include <QString>

namespace chess {

// One member of the club: totals, the current series of ten games and two ratings. The same
// record holds the scratch slot 6 and the online account's slot 10. A record with `games` -1 is a
// free slot.
struct ClubRecord {
    QString memberName;      // at most 10 characters, trailing blanks dropped
    QString memberPassword;  // 10 characters in the scrambled form of MemberPassword
    int games = -1;
    int wins = 0;
    int losses = 0;
    int draws = 0;
    int score = 0;
    int seriesGames = 0;  // games of the current series: games modulo 10 when read
    int seriesWins = 0;
    int seriesLosses = 0;
    int seriesDraws = 0;
    int seriesScore = 0;
    int memberRating = 0;
    int computerRating = 0;

    bool isFree() const { return games < 0; }
    bool operator==(const ClubRecord&) const = default;
};

}  // namespace chess
