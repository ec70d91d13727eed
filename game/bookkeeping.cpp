/*
 * Turns a finished game into score, rating, ladder and table updates, stores them and hands them
 * to the online service. recordResult copies the facts, rebuilds outcome_ and does all counting
 * and file writes; announceResult later reads that same outcome_ and facts_, so it must follow
 * recordResult for the same game. Club games change the member's record and the ladder through the
 * scratch slot, network and engine games change a row of their pairing table, and service replies
 * arrive in callbacks that may ask through the view to repeat.
 */
#include "bookkeeping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace chess {

namespace {

// The club member slots, 1 to 5; slot 6 is the scratch slot and is not included.
bool isClubSlot(int m) {
    return m >= mode::kClubFirst && m <= mode::kClubLast;
}

// Result codes: 2 is a win (+1), 1 a loss (-1), anything else counts 0.
int scoreOf(int result) {
    return result == 2 ? 1 : result == 1 ? -1 : 0;
}

// A name as the tables hold it: cut to its field and without the padding blanks.
QString tableName(const QString& name, int width) {
    // Cut to the field width and stripped of trailing blanks, so it compares equal to names
    // already stored in the table rows.
    return RecordFile::trimmedRight(RecordFile::textField(name, width));
}

// Nearest integer, ties to even, whatever the floating-point rounding mode is.
int roundHalfEven(double x) {
    // A rating from outside (the service) may be anything; keep the conversion defined.
    if (!std::isfinite(x)) return 0;
    // Keeps the later casts to int defined; for example 1e12 becomes 1e9.
    x = std::clamp(x, -1.0e9, 1.0e9);
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5) return static_cast<int>(below);
    if (fraction > 0.5) return static_cast<int>(below + 1);
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (below = -3, odd)
    // gives -2.
    return static_cast<int>(std::fmod(below, 2.0) == 0.0 ? below : below + 1);
}

}  // namespace

// Example: own 1400, other 1600, a win: K is 30, expected = 1 / (10^0.5 + 1) ≈ 0.240, and 1400 +
// 30 × 0.760 ≈ 1422.8 rounds to 1423.
int eloUpdate(int own, int other, double s) {
    const int k = own < 1500 ? 30 : own < 2400 ? 15 : 10;
    const double expected = 1.0 / (std::pow(10.0, (other - own) / 400.0) + 1.0);
    return roundHalfEven((s - expected) * k + own);
}

Bookkeeping::Bookkeeping(ClubTable& club, HistoryTable& networkHistory, HistoryTable& engineHistory,
                         RecordStore& store, OnlineReport& online, BookkeepingView& view)
    : club_(club),
      networkHistory_(networkHistory),
      engineHistory_(engineHistory),
      store_(store),
      online_(online),
      view_(view) {}

const BookkeepingOutcome& Bookkeeping::recordResult(const GameFacts& facts) {
    facts_ = facts;
    // Result 4 is counted as a draw from here on, in both the tallies and the ratings.
    if (facts_.result == 4) facts_.result = 3;
    // Reset on every call, so a result outside 1 to 3 returns an outcome with only the mode set.
    outcome_ = BookkeepingOutcome{};
    outcome_.mode = facts_.mode;
    const int result = facts_.result;
    if (result < 1 || result > 3) return outcome_;  // no finished game: nothing to count
    const int m = facts_.mode;
    const bool networked = facts_.networkGame;

    if (m == mode::kOnlineTournament) {
        const double s = result == 2 ? 1.0 : result == 1 ? 0.0 : 0.5;
        const int rating = eloUpdate(roundHalfEven(facts_.tournamentRating),
                                     roundHalfEven(facts_.opponentTournamentRating), s);
        outcome_.tournamentRating = rating;
        online_.sendTournamentRating(rating);
    }

    outcome_.lastScore = scoreOf(result);

    // Engine games send no counters. Networked games send only counters[6], which is 1 when
    // netRole is 1; a local win sends {1, 1, 0, 0, 1, 0, 0, …}, a local loss {1, 0, 1, 0, 0, 1, 0,
    // …}.
    if (m != mode::kUci) {
        std::array<int, 12> counters{};
        if (!networked) {
            counters[0] = 1;
            counters[1] = result == 2 ? 1 : 0;
            counters[2] = result == 1 ? 1 : 0;
            counters[3] = result == 3 ? 1 : 0;
            counters[4] = result == 2 ? outcome_.lastScore : 0;
            counters[5] = result == 1 ? -outcome_.lastScore : 0;
        }
        counters[6] = networked && facts_.netRole == 1 ? 1 : 0;
        online_.sendGameCounters(counters);
    }

    // Local games count in modes 1 to 6 and in online rated mode; networked games count only in
    // online rated mode.
    const bool clubCounted = (!networked && ((m >= mode::kClubFirst && m <= mode::kNetTournament) ||
                                             m == mode::kOnlineRated)) ||
                             (networked && m == mode::kOnlineRated);
    // A free slot has no member to count the game for.
    if (clubCounted && !club_.slot(m).isFree()) {
        ClubRecord& record = club_.slot(m);
        countClubGame(record, result);
        if (m == mode::kOnlineRated) uploadAccountRecord(record);

        // A club member's game, including a new member's first game in the scratch slot, which
        // is how a new member joins the ladder.
        if (!networked && (isClubSlot(m) || m == mode::kNetTournament)) settleLadder(m);
        // Read after countClubGame, so it already includes this game.
        if (m == mode::kOnlineRated) outcome_.onlineTopTenScore = record.seriesScore;
    }

    // An online tournament game and a single game change no pairing table.
    if (m == mode::kUci) {
        updatePairing(engineHistory_, facts_, result);
    } else if (networked && m != mode::kSingle && m != mode::kOnlineTournament) {
        updatePairing(networkHistory_, facts_, result);
    }
    return outcome_;
}

// Each game goes into both the lifetime and the series totals.
void Bookkeeping::countClubGame(ClubRecord& r, int result) {
    const int lastScore = scoreOf(result);
    r.games += 1;
    r.seriesGames += 1;
    if (result == 2) {
        r.wins += 1;
        r.seriesWins += 1;
    } else if (result == 1) {
        r.losses += 1;
        r.seriesLosses += 1;
    } else {
        r.draws += 1;
        r.seriesDraws += 1;
    }
    r.score += lastScore;
    r.seriesScore += lastScore;
    // Both new ratings come from the old values.
    const double s = result == 2 ? 1.0 : result == 1 ? 0.0 : 0.5;
    // Saved first: if the member rating were updated before the computer rating was computed, the
    // computer's update would use the new member value.
    const int member = r.memberRating;
    const int computer = r.computerRating;
    r.memberRating = eloUpdate(member, computer, s);
    r.computerRating = eloUpdate(computer, member, 1.0 - s);
}

// A repeat sends the same captured copy again; endRatedGame runs only once the upload succeeded or
// the user declined to repeat.
void Bookkeeping::uploadAccountRecord(const ClubRecord& record) {
    // The reply may come later; the game's state is settled by then, and a refusal to repeat
    // keeps the old record on the service.
    online_.uploadAccountRecordAsync(record, [this, record](bool stored) {
        if (!stored && view_.askRepeat(RetryQuestion::CouldNotConnect)) {
            uploadAccountRecord(record);
            return;
        }
        online_.endRatedGame();
    });
}

void Bookkeeping::settleLadder(int m) {
    // For a club slot the member is taken off and the session's mode becomes 6; the record read
    // next from the scratch slot is the one the series test and the top ten use.
    if (isClubSlot(m)) {
        club_.removeMember(m);
        outcome_.mode = mode::kNetTournament;
    }
    ClubRecord& moved = club_.slot(ClubTable::kScratchSlot);
    // More than 9 games means the tenth game just ended the series; its totals go to the outcome
    // and are then cleared for the next series.
    if (moved.seriesGames > 9) {
        outcome_.seriesCompleted = true;
        outcome_.seriesScore = moved.seriesScore;
        int place = 0;
        if (club_.enterTopTen(moved.memberName, moved.seriesScore, &place) ==
            ClubTable::TopTenResult::Entered) {
            outcome_.topTen = BookkeepingOutcome::TopTen::Entered;
            outcome_.topTenPlace = place;
        } else {
            outcome_.topTen = BookkeepingOutcome::TopTen::NotEntered;
        }
        moved.seriesGames = 0;
        moved.seriesWins = 0;
        moved.seriesLosses = 0;
        moved.seriesDraws = 0;
        moved.seriesScore = 0;
    }
    club_.reinsertMember();
    // One write after the member is back in place, so the file never lacks him.
    writeClub();
}

// Looks for the pairing's row; the loop stops at the first match. Engine rows must also have the
// same depth, while network rows also match with the two names the other way round.
void Bookkeeping::updatePairing(HistoryTable& table, const GameFacts& facts, int result) {
    const bool engine = table.kind() == RecordKind::Engine;
    const QString user = tableName(facts.userName, 10);
    const QString opponent = tableName(facts.opponentName, table.opponentWidth());
    auto& rows = table.entries();
    int found = -1;
    for (int i = 0; i < HistoryTable::kRows && found < 0; ++i) {
        HistoryEntry& row = rows[i];
        if (row.free) continue;
        if (engine) {
            if (row.userName == user && row.opponentName == opponent &&
                row.depth == facts.engineDepth) {
                found = i;
            }
        } else if (row.userName == user && row.opponentName == opponent) {
            found = i;
        } else if (row.userName == opponent && row.opponentName == user) {
            // Met before with the roles the other way round: the user comes first from now on.
            std::swap(row.userName, row.opponentName);
            std::swap(row.userWins, row.opponentWins);
            found = i;
        }
    }
    // Either way the row to update is then rows[0], which the lines below change.
    if (found >= 0) {
        table.moveToTop(found);
    } else {
        table.pushFreshRow();
    }
    HistoryEntry& top = rows[0];
    // Only the first ten characters of the date are kept, without trailing blanks.
    top.date = RecordFile::trimmedRight(RecordFile::textField(facts.moveListDate, 10));
    top.userName = user;
    top.opponentName = opponent;
    if (result == 2) top.userWins += 1;
    if (result == 1) top.opponentWins += 1;
    top.games += 1;
    if (engine) top.depth = facts.engineDepth;
    writeHistory(table);
}

// A failed write is reported through the view and never retried; the table in memory keeps the
// change.
void Bookkeeping::writeClub() {
    if (!store_.writeClub(club_)) {
        view_.showNotice(
            {BookkeepingNotice::Kind::CannotWrite, RecordFile::fileName(RecordKind::Club)});
    }
}

void Bookkeeping::writeHistory(const HistoryTable& table) {
    if (!store_.writeHistory(table)) {
        view_.showNotice(
            {BookkeepingNotice::Kind::CannotWrite, RecordFile::fileName(table.kind())});
    }
}

// Uses the outcome of the last recordResult: each top-ten outcome plays its sound and asks its
// question, and networked games stop right after that.
void Bookkeeping::announceResult() {
    switch (outcome_.topTen) {
        case BookkeepingOutcome::TopTen::Entered:
            view_.playSound(QStringLiteral("STop10Y"));
            view_.askQuestion(3);
            break;
        case BookkeepingOutcome::TopTen::NotEntered:
            view_.playSound(QStringLiteral("STop10N"));
            view_.askQuestion(4);
            break;
        case BookkeepingOutcome::TopTen::None:
            break;
    }
    if (facts_.networkGame) return;
    if (outcome_.seriesCompleted && facts_.mode >= mode::kClubFirst &&
        facts_.mode <= mode::kNetTournament) {
        view_.openSeriesSubmission(outcome_.seriesScore);
    }
    // Set only when recordResult counted an online rated game for an occupied slot.
    if (facts_.mode == mode::kOnlineRated && outcome_.onlineTopTenScore) {
        postOnlineScore(*outcome_.onlineTopTenScore);
    }
}

void Bookkeeping::postOnlineScore(int score) {
    online_.postWorldTopTenAsync(score, [this, score](std::optional<int> place) {
        // No place means the post failed; the user may repeat it with the same score.
        if (!place) {
            if (view_.askRepeat(RetryQuestion::UnableToWriteResult)) postOnlineScore(score);
            return;
        }
        const bool inTopTen = *place >= 1 && *place <= 10;
        if (inTopTen) view_.playSound(QStringLiteral("STop10Y"));
        BookkeepingNotice notice;
        notice.kind = BookkeepingNotice::Kind::ScoreAndPlace;
        notice.score = score;
        notice.place = *place;
        view_.showNotice(notice);
        if (!inTopTen) return;
        // Place 1 earns 25, places 2 to 10 earn 10. The balance is refreshed even when crediting
        // fails.
        const int bonus = *place == 1 ? 25 : 10;
        online_.creditZarsAsync(bonus, [this, bonus](bool credited) {
            if (credited) {
                BookkeepingNotice got;
                got.kind = BookkeepingNotice::Kind::Bonus;
                got.amount = bonus;
                view_.showNotice(got);
            }
            online_.refreshZarsBalance();
        });
    });
}

int Bookkeeping::removeMember(int m) {
    // Any mode outside the club slots is returned unchanged and nothing is written.
    if (!isClubSlot(m)) return m;
    club_.removeMember(m);
    writeClub();
    return mode::kNetTournament;
}

// Counts as a loss: tournament rating with s = 0 and result 1 in the pairing table. The club
// record and the counters are left unchanged.
void Bookkeeping::recordAbandonedGame(const GameFacts& facts) {
    // The user was told that leaving loses the game: a tournament game's rating follows.
    if (facts.mode == mode::kOnlineTournament)
        online_.sendTournamentRating(eloUpdate(roundHalfEven(facts.tournamentRating),
                                               roundHalfEven(facts.opponentTournamentRating), 0.0));
    if (facts.mode == mode::kUci) {
        updatePairing(engineHistory_, facts, 1);
    } else if (facts.networkGame && facts.mode != mode::kSingle &&
               facts.mode != mode::kOnlineTournament) {
        updatePairing(networkHistory_, facts, 1);
    }
}

}  // namespace chess
