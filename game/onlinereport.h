#pragma once

#include <array>
#include <functional>
#include <optional>

#include "store/clubrecord.h"

namespace chess {

// What the end of a game hands to the online service. The service side implements it; the
// bookkeeping only decides what is sent and when, and asks the user about retries itself.
class OnlineReport {
  public:
    virtual ~OnlineReport() = default;

    // Online tournament game: the new tournament rating, stored and sent with the tournament
    // record.
    virtual void sendTournamentRating(int rating) = 0;
    // The twelve anonymous counters of a finished game, in order. Failures are silent.
    virtual void sendGameCounters(const std::array<int, 12>& counters) = 0;
    // One attempt to store the club record of an online rated game in the user's account. True
    // when it was stored, or when there was nothing to store (no rated login).
    virtual bool uploadAccountRecord(const ClubRecord& record) = 0;
    // The rated game is over, stored or not: the next one needs the rating box ticked again.
    virtual void endRatedGame() = 0;
    // Posts the score of an online rated game to the world top ten; the place it got, or nothing
    // when the service could not be reached.
    virtual std::optional<int> postWorldTopTen(int score) = 0;
    // Credits bonus Zars to the account; false on failure.
    virtual bool creditZars(int amount) = 0;
    // Reads the account's balance back after a credit.
    virtual void refreshZarsBalance() = 0;

    // The forms the bookkeeping calls: the answer arrives in done, at once or later from the
    // service's reply, so nothing waits. By default they answer at once from the forms above.
    virtual void uploadAccountRecordAsync(const ClubRecord& record,
                                          std::function<void(bool)> done) {
        done(uploadAccountRecord(record));
    }
    virtual void postWorldTopTenAsync(int score, std::function<void(std::optional<int>)> done) {
        done(postWorldTopTen(score));
    }
    virtual void creditZarsAsync(int amount, std::function<void(bool)> done) {
        done(creditZars(amount));
    }
};

}  // namespace chess
