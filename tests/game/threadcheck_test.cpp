/*
 * Checks that ThreadCheck tells the user-interface thread from others: offUserInterface called
 * from a worker returns true and is only counted by started, while on the user-interface thread it
 * returns false, is counted and is also listed by onUserInterface; reset empties the counts and
 * the list.
 */
#include "game/threadcheck.h"

#include <gtest/gtest.h>

#include <thread>

#include "sessionfakes.h"

namespace chess {
namespace {

TEST(ThreadCheck, RecordsOnlyWorkAnnouncedOnTheUserInterfaceThread) {
    testing::ensureApplication();
    // The records are static and outlive a test, so they are emptied before counting starts.
    ThreadCheck::reset();
    EXPECT_TRUE(ThreadCheck::onUserInterfaceThread());
    bool workerResult = false, workerOnUi = true;
    std::thread worker([&] {
        workerOnUi = ThreadCheck::onUserInterfaceThread();
        workerResult = ThreadCheck::offUserInterface("engine read");
    });
    worker.join();
    EXPECT_FALSE(workerOnUi);
    EXPECT_TRUE(workerResult);
    EXPECT_EQ(ThreadCheck::started("engine read"), 1);
    EXPECT_TRUE(ThreadCheck::onUserInterface().isEmpty());

    EXPECT_FALSE(ThreadCheck::offUserInterface("service request"));
    EXPECT_EQ(ThreadCheck::onUserInterface(), QStringList{"service request"});
    EXPECT_EQ(ThreadCheck::started("service request"), 1);
    ThreadCheck::reset();
    EXPECT_EQ(ThreadCheck::started("engine read"), 0);
    EXPECT_TRUE(ThreadCheck::onUserInterface().isEmpty());
}

}  // namespace
}  // namespace chess
