/*
 * Runs one search at a time on a worker thread and posts its result back through a queued call on
 * context_, so the reply runs on the thread that owns this object. Each request cancels and joins
 * the previous worker, increments request_ and makes fresh cancel and running flags. A cancelled
 * or outdated answer is therefore dropped twice over: once on the worker and again when the queued
 * call runs. Progress reports travel the same queued way and stop once the search is cancelled.
 */
#include "computeropponent.h"

#include <QMetaObject>
#include <utility>

#include "rules/search.h"
#include "threadcheck.h"

namespace chess {

ComputerOpponent::ComputerOpponent(PositionMemo& memo) : memo_(memo) {}

ComputerOpponent::~ComputerOpponent() {
    // Cancelling first means the join waits only until the worker notices the flag.
    cancel();
    joinWorker();
}

void ComputerOpponent::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

void ComputerOpponent::requestMove(const Game& game, int level, Progress progress, Reply reply) {
    cancel();
    // The memo must never see two searches at once.
    joinWorker();
    const uint64_t request = ++request_;
    pending_ = true;
    // The flags are shared pointers captured by value, so a worker still refers to its own flags
    // after a newer request has replaced them.
    cancel_ = std::make_shared<std::atomic<bool>>(false);

    SearchOptions options;
    options.depth = level;
    options.seeded = seed_.has_value();
    options.seed = seed_.value_or(0);
    options.cancel = cancel_.get();
    QObject* context = &context_;
    if (progress) {
        options.onProgress = [context, progress, cancel = cancel_](int percent) {
            QMetaObject::invokeMethod(
                context,
                [progress, cancel, percent] {
                    if (!cancel->load()) progress(percent);
                },
                Qt::QueuedConnection);
        };
    }
    // The worker searches its own copy, so the game may change meanwhile.
    running_ = std::make_shared<std::atomic<bool>>(true);
    worker_ = std::thread([this, copy = game, options, context, request, reply = std::move(reply),
                           cancel = cancel_, running = running_]() {
        ThreadCheck::offUserInterface("search");
        const ComputerMove found = findComputerMove(copy, memo_, options);
        running->store(false);
        // A cancelled search posts nothing back at all.
        if (found.cancelled || cancel->load()) return;
        OpponentMove answer;
        answer.move = found.move;
        QMetaObject::invokeMethod(
            context,
            [this, request, reply, answer, cancel] {
                // The request number check drops the answer of any request that a newer one has
                // replaced.
                if (cancel->load() || request != request_) return;
                pending_ = false;
                reply(answer);
            },
            Qt::QueuedConnection);
    });
}

void ComputerOpponent::cancel() {
    if (cancel_) cancel_->store(true);
    pending_ = false;
}

}  // namespace chess
