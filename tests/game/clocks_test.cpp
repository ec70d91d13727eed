/*
 * Checks the game clocks: how a span is printed, how start, tick and stop add the wall time since
 * the last mark, and how a game session starts, switches and stops the two clocks in single,
 * network and online tournament games. Clock values are fractions of a day, so both fixtures turn
 * them into seconds by multiplying by 86400. ClockTest drives a bare Clocks over a FakeTime whose
 * time of day it sets directly. SessionClocks reaches the clocks through a GameSession built by
 * SessionRig around a scripted opponent, and moves the rig's time forward instead.
 */
#include <gtest/gtest.h>

#include "sessionfakes.h"

using namespace chess;
using namespace chess::testing;

namespace {

class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override { ensureApplication(); }
    FakeTime time;
    // Members are built in declaration order, so time exists before the Clocks that reads it is
    // constructed.
    Clocks clocks{time};

    // Only the time of day changes; the date in the fake stays as it was.
    void at(int h, int m, int s) { time.time.setTime(QTime(h, m, s)); }
    // Converts a day fraction to seconds, e.g. 5/86400 ≈ 5.787e-5 gives back 5.
    static double seconds(double span) { return span * 86400.0; }
};

class SessionClocks : public ::testing::Test {
  protected:
    ScriptedOpponent opponent;
    SessionRig rig{opponent};
    // Both references depend on rig, which is declared and built before them.
    GameSession& session = *rig.session;
    Clocks& clocks = session.clocks();
    static double seconds(double span) { return span * 86400.0; }
};

}  // namespace

TEST(ClockFormat, HoursMinutesSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 59.9 shows that part seconds are cut off, not rounded; 3723 s is 1 h 2 min 3 s; a negative
    // span prints as zero.
    for (const Case& c : {Case{0, "0:00:00"}, Case{59.9, "0:00:59"}, Case{60, "0:01:00"},
                          Case{3723, "1:02:03"}, Case{-5, "0:00:00"}}) {
        EXPECT_EQ(Clocks::format(c.seconds / 86400.0), c.text) << c.seconds;
    }
}

TEST_F(ClockTest, TicksAddTheTimeSinceTheLastMarkAndStoppedClocksStayPut) {
    at(10, 0, 0);
    clocks.start(Clocks::User);
    at(10, 0, 3);
    // From 10:00:00 to 10:00:03 adds 3 s and moves the mark; the stop at 10:00:05 adds the last 2
    // s, for 5 in all.
    clocks.tick(Clocks::User);
    clocks.tick(Clocks::Opponent);  // not running
    at(10, 0, 5);
    clocks.stop(Clocks::User);
    EXPECT_NEAR(seconds(clocks.userClock), 5, 1e-6);
    EXPECT_EQ(clocks.opponentClock, 0);
    at(10, 9, 0);
    // Nine minutes later, but the user's clock was stopped, so neither this tick nor the stop
    // below adds anything.
    clocks.tick(Clocks::User);
    clocks.stop(Clocks::User);  // was not running: no time since the old mark
    EXPECT_NEAR(seconds(clocks.userClock), 5, 1e-6);
    // The user's time comes first, then the opponent's.
    EXPECT_EQ(clocks.scoreText(), "0:00:05 : 0:00:00");
}

TEST_F(ClockTest, TheStepAcrossMidnightIsDropped) {
    at(23, 59, 58);
    clocks.start(Clocks::Opponent);
    at(23, 59, 59);
    // 23:59:58 to 23:59:59 adds 1 s.
    clocks.tick(Clocks::Opponent);
    time.advance(1);  // 00:00:00 of the next day
    clocks.tick(Clocks::Opponent);
    time.advance(1);
    clocks.tick(Clocks::Opponent);
    time.advance(2);
    clocks.stop(Clocks::Opponent);
    // Five wall seconds pass, but the step from 23:59:59 to 00:00:00 would go backwards, so it
    // adds nothing: 1 + 0 + 1 + 2 = 4.
    EXPECT_NEAR(seconds(clocks.opponentClock), 4, 1e-6) << "one second lost, not a day counted";
}

TEST_F(SessionClocks, WhitesFirstMoveIsNotChargedAndEachSideIsChargedItsOwnTime) {
    rig.session->singleGameWithPc();
    EXPECT_FALSE(clocks.running(Clocks::User)) << "outside mode 9 no clock runs before a move";
    // These 30 s fall before White's first move and land on no clock.
    rig.time.advance(30);
    opponent.moves = {"e7e5", "b8c6"};
    // The 4 s pass while the opponent is asked for its move, so exactly that much goes on its
    // clock.
    opponent.onRequest = [&] { rig.time.advance(4); };
    ASSERT_TRUE(rig.move("e2e4"));
    EXPECT_EQ(clocks.userClock, 0) << "the user's clock had not run";
    EXPECT_TRUE(clocks.running(Clocks::Opponent));
    session.opponentTurn();
    EXPECT_NEAR(seconds(clocks.opponentClock), 4, 1e-6);
    EXPECT_TRUE(clocks.running(Clocks::User));
    EXPECT_EQ(rig.view.labels[SessionLabel::ThinkTime], "0:00:04");
    EXPECT_TRUE(rig.view.labelShown[SessionLabel::ThinkTime]);
    rig.time.advance(7);
    ASSERT_TRUE(rig.move("g1f3"));
    EXPECT_NEAR(seconds(clocks.userClock), 7, 1e-6);
    // The score label joins the user's time and the opponent's time in that order.
    EXPECT_EQ(rig.view.labels[SessionLabel::Score], "0:00:07 : 0:00:04");

    // At the end both clocks stop.
    session.resign();
    EXPECT_FALSE(clocks.running(Clocks::User));
    EXPECT_FALSE(clocks.running(Clocks::Opponent));
}

TEST_F(SessionClocks, ThinkTimeIsMeasuredWithTheLabelHidden) {
    rig.settings.showTime = false;
    rig.settings.firstMove = 1;  // the opponent plays white
    session.singleGameWithPc();
    EXPECT_EQ(rig.view.labels[SessionLabel::ThinkTime], "0:00:00");
    // A deferred opponent replies only when the test calls answer(), so the session stays in its
    // thinking state meanwhile.
    opponent.deferred = true;
    opponent.moves = {"e2e4"};
    session.opponentTurn();
    ASSERT_TRUE(session.thinking);
    rig.time.advance(65);
    opponent.answer();
    EXPECT_FALSE(session.thinking);
    // 65 s prints as one minute five seconds, although the label is hidden.
    EXPECT_EQ(rig.view.labels[SessionLabel::ThinkTime], "0:01:05");
    EXPECT_FALSE(rig.view.labelShown[SessionLabel::ThinkTime]);
    EXPECT_EQ(clocks.opponentClock, 0) << "the opponent's first move as White is not charged";
    EXPECT_TRUE(clocks.running(Clocks::User));
}

TEST_F(SessionClocks, OnlineTournamentUserLosesAtTwentyMinutes) {
    ScriptedOpponent peer;
    session.setPeer(&peer);
    session.networkGame = true;
    session.NetRole = 1;
    session.newGame(ModeOnlineTournament);
    ASSERT_TRUE(clocks.running(Clocks::User)) << "timed from the start";
    EXPECT_FALSE(clocks.running(Clocks::Opponent));

    // One second short of twenty minutes leaves the game running; the next second ends it.
    rig.time.advance(19 * 60 + 59);
    clocks.tick(Clocks::User);
    EXPECT_EQ(session.result, ResultRunning);
    rig.time.advance(1);
    clocks.tick(Clocks::User);
    EXPECT_EQ(session.result, ResultLost);
    EXPECT_TRUE(session.gameOverSent);
    // The game over record goes to the peer as a single text line.
    EXPECT_EQ(peer.records, std::vector<QString>{"hxtim #### #### ####"});
    EXPECT_EQ(rig.view.questions(), (std::vector<int>{19, 2}));
    EXPECT_FALSE(clocks.running(Clocks::User));
    EXPECT_FALSE(clocks.running(Clocks::Opponent));
}

TEST_F(SessionClocks, OnlineTournamentClockThatJumpsPastAnHourStillRunsOut) {
    ScriptedOpponent peer;
    session.setPeer(&peer);
    session.networkGame = true;
    session.NetRole = 2;  // the client plays black: the opponent's clock runs first
    session.newGame(ModeOnlineTournament);
    ASSERT_TRUE(clocks.running(Clocks::Opponent));
    session.peerMoveArrived(moveFromText("e2e4", 1));
    session.opponentTurn();
    // The peer's move adds nothing to the opponent's clock here.
    EXPECT_EQ(clocks.opponentClock, 0) << "a peer reports its own time";
    ASSERT_TRUE(clocks.running(Clocks::User));
    rig.time.advance(10);
    ASSERT_TRUE(rig.move("e7e5"));
    ASSERT_EQ(peer.userTimes.size(), 1u);
    // The user's 10 s are handed to the peer together with the move.
    EXPECT_NEAR(seconds(peer.userTimes[0]), 10, 1e-6);
    session.peerMoveArrived(moveFromText("g1f3", 1));
    session.opponentTurn();
    // Sixty-five minutes is past any twenty minute limit, so the check has to count whole hours as
    // well as minutes.
    rig.time.advance(65 * 60);  // a machine that slept: the minute part alone reads 15
    clocks.tick(Clocks::User);
    EXPECT_EQ(session.result, ResultLost);
}

TEST_F(SessionClocks, OpponentClockStopsItselfOnceTheGameOverRecordWasSent) {
    ScriptedOpponent peer;
    session.setPeer(&peer);
    session.networkGame = true;
    session.NetRole = 2;
    session.newGame(ModeOnlineTournament);
    ASSERT_TRUE(clocks.running(Clocks::Opponent));
    rig.time.advance(1);
    clocks.tick(Clocks::Opponent);
    EXPECT_TRUE(clocks.running(Clocks::Opponent));
    session.gameOverSent = true;
    rig.time.advance(1);
    // Once gameOverSent is set, the next opponent tick stops that clock on its own.
    clocks.tick(Clocks::Opponent);
    EXPECT_FALSE(clocks.running(Clocks::Opponent));
}
