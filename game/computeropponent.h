#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "opponent.h"
#include "rules/positionmemo.h"

namespace chess {

// The built-in computer: the search runs on a worker thread over a copy of the game, and the move
// comes back on the thread that owns this object (the user-interface thread). One search at a
// time: the memo lives for the whole run and is shared by every search of it.
class ComputerOpponent : public Opponent {
  public:
    explicit ComputerOpponent(PositionMemo& memo);
    ~ComputerOpponent() override;

    void requestMove(const Game& game, int level, Progress progress, Reply reply) override;
    void cancel() override;
    bool busy() const override { return pending_; }
    // True while a worker is still searching, a cancelled one included (it stops after its next
    // row of squares).
    bool searching() const { return running_ && running_->load(); }

    // A fixed seed for the random choice among equal moves (tests); without one the search seeds
    // from the clock.
    void setSeed(std::optional<uint32_t> seed) { seed_ = seed; }

  private:
    // Waits for a worker that is still running (a cancelled one stops after its next square).
    void joinWorker();

    PositionMemo& memo_;
    QObject context_;  // owns the queued hand-overs; they die with it
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::shared_ptr<std::atomic<bool>> running_;
    std::optional<uint32_t> seed_;
    uint64_t request_ = 0;  // the hand-over of an older request is dropped
    bool pending_ = false;
};

}  // namespace chess
