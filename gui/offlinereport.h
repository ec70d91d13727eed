// The hand-over of results to the online service while the program has no service connection:
// nothing is sent, nothing is stored, and no rated login exists, so no rated game can start.
#pragma once

#include "game/onlinereport.h"

namespace chess {

class OfflineReport : public OnlineReport {
  public:
    // Once the online service is there, everything goes to it instead.
    OnlineReport* forward = nullptr;

    void sendTournamentRating(int rating) override {
        if (forward) forward->sendTournamentRating(rating);
    }
    void sendGameCounters(const std::array<int, 12>& counters) override {
        if (forward) forward->sendGameCounters(counters);
    }
    // There is no rated login, so there is nothing to store.
    bool uploadAccountRecord(const ClubRecord& record) override {
        return forward ? forward->uploadAccountRecord(record) : true;
    }
    void endRatedGame() override {
        if (forward) forward->endRatedGame();
    }
    std::optional<int> postWorldTopTen(int score) override {
        return forward ? forward->postWorldTopTen(score) : std::nullopt;
    }
    bool creditZars(int amount) override { return forward && forward->creditZars(amount); }
    void refreshZarsBalance() override {
        if (forward) forward->refreshZarsBalance();
    }
    void uploadAccountRecordAsync(const ClubRecord& record,
                                  std::function<void(bool)> done) override {
        if (forward)
            forward->uploadAccountRecordAsync(record, std::move(done));
        else
            done(true);
    }
    void postWorldTopTenAsync(int score, std::function<void(std::optional<int>)> done) override {
        if (forward)
            forward->postWorldTopTenAsync(score, std::move(done));
        else
            done(std::nullopt);
    }
    void creditZarsAsync(int amount, std::function<void(bool)> done) override {
        if (forward)
            forward->creditZarsAsync(amount, std::move(done));
        else
            done(false);
    }
};

}  // namespace chess
