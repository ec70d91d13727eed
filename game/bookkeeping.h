#pragma once

#include <optional>

#include "bookkeepingview.h"
#include "gamefacts.h"
#include "onlinereport.h"
#include "recordstore.h"
#include "store/clubtable.h"
#include "store/historytable.h"

namespace chess {

// The rating update: expected = 1 / (10^((other - own) / 400) + 1), new = own + K * (s -
// expected) rounded to the nearest integer, ties to even; K is 30 below 1500, 15 from 1500 to
// 2399 and 10 from 2400 on. s is 1 for a win, 0 for a loss and 0.5 for a draw.
int eloUpdate(int own, int other, double s);

// The game modes the bookkeeping tells apart.
namespace mode {
inline constexpr int kClubFirst = 1;
inline constexpr int kClubLast = 5;
inline constexpr int kNetTournament = 6;  // also the club's scratch slot
inline constexpr int kSingle = 7;
inline constexpr int kUci = 8;
inline constexpr int kOnlineTournament = 9;
inline constexpr int kOnlineRated = 10;
}  // namespace mode

// What recordResult left for announceResult and for the session.
struct BookkeepingOutcome {
    enum class TopTen { None, Entered, NotEntered };

    int lastScore = 0;  // +1 won, -1 lost, 0 drawn
    int mode = 0;       // the session's mode afterwards: 6 once a member left the ladder
    TopTen topTen = TopTen::None;
    int topTenPlace = 0;
    bool seriesCompleted = false;          // a club member's series of ten games just ended
    int seriesScore = 0;                   // ... with this score
    std::optional<int> onlineTopTenScore;  // online rated game: the score for the world top ten
    std::optional<int> tournamentRating;   // online tournament game: the new rating
};

// The end-of-game bookkeeping: scores the game, keeps the club ladder, series and top ten,
// the pairing tables of network and engine games, writes the record files and hands the
// results to the online service. It never shows a window: questions and messages go through
// the view.
class Bookkeeping {
  public:
    Bookkeeping(ClubTable& club, HistoryTable& networkHistory, HistoryTable& engineHistory,
                RecordStore& store, OnlineReport& online, BookkeepingView& view);

    // Called by the end of a game with a result of 1, 2 or 3.
    const BookkeepingOutcome& recordResult(const GameFacts& facts);
    // Called after the result dialog: the top-ten outcome and the online follow-up.
    void announceResult();
    // Takes club member m (1-5) off the club, as when a running club game is abandoned, and
    // writes the club file. Returns the session's new mode (the scratch slot, 6).
    int removeMember(int m);
    // A running network game (outside single and online tournament games) or engine game that
    // is abandoned counts as lost in its pairing table.
    void recordAbandonedGame(const GameFacts& facts);

    const BookkeepingOutcome& outcome() const { return outcome_; }

  private:
    void countClubGame(ClubRecord& record, int result);
    void uploadAccountRecord(const ClubRecord& record);
    void settleLadder(int mode);
    void updatePairing(HistoryTable& table, const GameFacts& facts, int result);
    void writeClub();
    void writeHistory(const HistoryTable& table);
    void postOnlineScore(int score);

    ClubTable& club_;
    HistoryTable& networkHistory_;
    HistoryTable& engineHistory_;
    RecordStore& store_;
    OnlineReport& online_;
    BookkeepingView& view_;
    GameFacts facts_;
    BookkeepingOutcome outcome_;
};

}  // namespace chess
