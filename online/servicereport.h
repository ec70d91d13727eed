// What the end of a game hands to the online service, sent through the online session: the
// game counters, the account record of an online rated game (answered asynchronously, with the
// bookkeeping's retry question), the world top-ten post and the balance read after it.
#pragma once

#include "game/onlinereport.h"
#include "online/onlinesession.h"
#include "online/tournamentclient.h"

namespace chess {

class ServiceReport : public OnlineReport {
  public:
    explicit ServiceReport(OnlineSession& session) : session_(session) {}

    // The tournament rating goes to the tournament client, which counts the game and sends it.
    TournamentClient* tournament = nullptr;
    void sendTournamentRating(int rating) override {
        if (tournament && tournament->registered) tournament->recordGame(rating);
    }
    void sendGameCounters(const std::array<int, 12>& counters) override {
        session_.sendGameCounters(counters);
    }
    // The direct forms never wait for the service; the bookkeeping uses the asynchronous ones.
    bool uploadAccountRecord(const ClubRecord&) override { return false; }
    std::optional<int> postWorldTopTen(int) override { return std::nullopt; }
    bool creditZars(int) override { return false; }

    void uploadAccountRecordAsync(const ClubRecord& record,
                                  std::function<void(bool)> done) override {
        session_.uploadAccountRecord(record, std::move(done));
    }
    void endRatedGame() override { session_.endRatedGame(); }
    void postWorldTopTenAsync(int score, std::function<void(std::optional<int>)> done) override {
        session_.postWorldTopTen(score, std::move(done));
    }
    // Zars are never minted by a client: bonuses are the service's to grant.
    void creditZarsAsync(int, std::function<void(bool)> done) override { done(false); }
    void refreshZarsBalance() override {
        session_.readBalance([](bool) {});
    }

  private:
    OnlineSession& session_;
};

}  // namespace chess
