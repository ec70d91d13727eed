// The hand-over of results to the online service while the program has no service connection:
// nothing is sent, nothing is stored, and no rated login exists, so no rated game can start.
#pragma once

#include "game/onlinereport.h"

namespace chess {

class OfflineReport : public OnlineReport {
  public:
    void sendTournamentRating(int) override {}
    void sendGameCounters(const std::array<int, 12>&) override {}
    // There is no rated login, so there is nothing to store.
    bool uploadAccountRecord(const ClubRecord&) override { return true; }
    void endRatedGame() override {}
    std::optional<int> postWorldTopTen(int) override { return std::nullopt; }
    bool creditZars(int) override { return false; }
    void refreshZarsBalance() override {}
};

}  // namespace chess
