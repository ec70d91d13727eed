// The queue of waiting sounds over a sink that only records what it was asked to start and ends a
// sound when the test says so.
#include "game/soundqueue.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "sessionfakes.h"

using namespace chess;

namespace {

struct ManualSink : SoundSink {
    std::vector<QString> started;
    bool silent = false;  // nothing can be heard: every start fails
    bool startSound(const QString& url) override {
        started.push_back(url);
        return !silent;
    }
    void end() {
        if (ended) ended();
        QCoreApplication::processEvents();
    }
};

}  // namespace

// Waiting sounds play one after another and the continuations run in order after the sounds
// queued before them; a sound that does not wait holds nothing up.
TEST(SoundQueue, PlaysInOrderAndContinuesAfterTheWaitingSounds) {
    chess::testing::ensureApplication();
    ManualSink sink;
    SoundQueue queue(sink);
    std::vector<int> steps;

    queue.play("a", false);  // idle: at once
    queue.then([&] { steps.push_back(0); });
    EXPECT_EQ(steps, std::vector<int>{0}) << "nothing to wait for";
    EXPECT_FALSE(queue.busy());

    queue.play("b", true);
    queue.play("c", true);
    queue.then([&] {
        steps.push_back(1);
        // A continuation may queue the next step's sounds; they play after it returns.
        queue.play("d", true);
        queue.then([&] { steps.push_back(2); });
    });
    queue.play("e", false);
    EXPECT_EQ(sink.started, (std::vector<QString>{"a", "b"}));
    EXPECT_TRUE(queue.busy());
    sink.end();
    EXPECT_EQ(sink.started.back(), "c");
    EXPECT_EQ(steps, std::vector<int>{0});
    sink.end();
    // First come, first played: "e" was queued before the continuation queued "d".
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    EXPECT_EQ(sink.started, (std::vector<QString>{"a", "b", "c", "e", "d"}));
    EXPECT_TRUE(queue.busy());
    sink.end();
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(queue.busy());
    // An end reported when nothing waits changes nothing.
    sink.end();
    EXPECT_EQ(steps.size(), 3u);
}

// Without an output nothing holds the game up; a sound that never reports its end counts as
// ended after the longest time a sound may take.
TEST(SoundQueue, SilenceAndLostEndsDoNotHoldTheGame) {
    chess::testing::ensureApplication();
    ManualSink sink;
    SoundQueue queue(sink);
    int continued = 0;
    sink.silent = true;
    queue.play("a", true);
    queue.then([&] { ++continued; });
    EXPECT_EQ(continued, 1);

    sink.silent = false;
    queue.setLongestSound(50);
    queue.play("b", true);
    queue.then([&] { ++continued; });
    EXPECT_EQ(continued, 1);
    QElapsedTimer t;
    t.start();
    while (continued < 2 && t.elapsed() < 2000) QCoreApplication::processEvents();
    EXPECT_EQ(continued, 2);
    EXPECT_GE(t.elapsed(), 40);

    queue.play("c", true);
    queue.then([&] { ++continued; });
    queue.clear();
    sink.end();
    EXPECT_EQ(continued, 2) << "a cleared queue runs nothing";
}
