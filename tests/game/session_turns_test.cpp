// The turn cycle around what the user hears and sees: waiting sounds that play while the game's
// timer keeps ticking, the opening names, loading a game over a running one, and the promotion
// window opening over a drawn drop.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "sessionfakes.h"
#include "store/wordtables.h"

using namespace chess;
using namespace chess::testing;

namespace {

// The opening position with the user playing White, as a saved game stores it.
const std::vector<std::string> kOpeningPosition = {
    "45362354", "11111111", "00000000", "00000000", "00000000", "00000000", "AAAAAAAA", "DBCEFCBD",
};

// The user's a-pawn one step from promotion.
const std::vector<std::string> kPromotion = {
    "00000000", "A0000000", "00000006", "00000000", "00000000", "00000000", "00000000", "0000F000",
};

void spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// An audio output whose every sound plays for a while before it reports its end; like the real
// one it reports the end of the sound it started last.
class SlowSink : public SoundSink {
  public:
    static constexpr int kPlayMs = 120;
    std::vector<QString> started;

    bool startSound(const QString& url) override {
        started.push_back(url);
        const size_t which = started.size();
        QTimer::singleShot(kPlayMs, [this, which] {
            if (which == started.size() && ended) ended();
        });
        return true;
    }
};

class ScriptedTurns : public ::testing::Test {
  protected:
    ScriptedOpponent opponent;
    SessionRig rig{opponent};
    GameSession& session = *rig.session;
    FakeView& view = rig.view;
};

}  // namespace

// Voice on, against an output that reports "playing" for a while, with the game timer ticking
// every few milliseconds as the window's does. The sounds of a move never let the timer's
// opponent turn, Load or the commands run in the middle of the move, and once they end the user's
// turn has the user's clock running and the commands enabled.
TEST_F(ScriptedTurns, WaitingSoundsHoldTheGameWithoutReenteringIt) {
    SlowSink sink;
    SoundQueue queue(sink);
    view.queue = &queue;
    rig.settings.voice = true;
    opponent.moves = {"d7d5", "d8d5"};

    int dueWhileSounding = 0;
    QTimer timer1;
    timer1.setInterval(5);
    QObject::connect(&timer1, &QTimer::timeout, [&] {
        if (session.soundsPlaying() && session.opponentTurnDue()) ++dueWhileSounding;
        if (session.opponentTurnDue()) session.opponentTurn();
    });
    timer1.start();

    session.singleGameWithPc();
    ASSERT_TRUE(rig.move("e2e4"));
    // The move is complete; its square is being spoken.
    EXPECT_TRUE(session.soundsPlaying());
    EXPECT_EQ(rig.at("e4"), BottomPawn);
    EXPECT_EQ(session.sideToMove, 1);
    EXPECT_FALSE(view.enabled[SessionCommand::Resign]);
    // Nothing else of the game acts meanwhile.
    session.opponentTurn();
    EXPECT_EQ(opponent.requests, 0);
    EXPECT_FALSE(session.loadGame({}));
    session.resign();
    EXPECT_FALSE(session.leaveToMenu());
    EXPECT_FALSE(session.mayClose());
    EXPECT_TRUE(view.questions().empty());

    // The timer's turn comes after the sound: the opponent answers d5, spoken from and to.
    QElapsedTimer wait;
    wait.start();
    while ((opponent.requests < 1 || session.soundsPlaying()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(opponent.requests, 1);
    ASSERT_FALSE(session.soundsPlaying());
    EXPECT_EQ(rig.at("d5"), TopPawn);
    EXPECT_EQ(session.sideToMove, 2);
    EXPECT_TRUE(session.canUserMove());
    EXPECT_TRUE(session.clocks().running(Clocks::User));
    EXPECT_FALSE(session.clocks().running(Clocks::Opponent));
    EXPECT_TRUE(view.enabled[SessionCommand::Resign]);
    EXPECT_TRUE(view.enabled[SessionCommand::Save]);
    EXPECT_TRUE(view.enabled[SessionCommand::ToMenu]);

    // The capture: "WRub" before the square, both waited for, then the reply's two squares.
    rig.time.advance(7);
    ASSERT_TRUE(rig.move("e4d5"));
    EXPECT_NEAR(session.clocks().userClock, 7 * Clocks::kSecond, 0.5 * Clocks::kSecond)
        << "the user's clock ran exactly during the user's turn";
    wait.restart();
    while ((opponent.requests < 2 || session.soundsPlaying()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    spin(2 * SlowSink::kPlayMs);
    timer1.stop();
    EXPECT_EQ(opponent.requests, 2) << "one search per turn";
    EXPECT_EQ(dueWhileSounding, 0);
    EXPECT_EQ(rig.at("d5"), TopQueen);
    EXPECT_TRUE(session.canUserMove());
    EXPECT_TRUE(session.clocks().running(Clocks::User));
    EXPECT_TRUE(view.enabled[SessionCommand::Resign]);
    const auto speech = [](const std::string& square, int digit) {
        const Square s = squareFromText(square, 2);
        return QStringLiteral("speak%1").arg(s.row * 100 + s.col * 10 + digit);
    };
    const std::vector<QString> heard = {speech("e4", 2),        speech("d7", 1), speech("d5", 2),
                                        QStringLiteral("WRub"), speech("d5", 2), speech("d8", 1),
                                        QStringLiteral("WRub"), speech("d5", 2)};
    EXPECT_EQ(sink.started, heard);
}

// A move that ends the game ends it after its announcement: the result window follows the sound.
TEST_F(ScriptedTurns, TheEndOfTheGameFollowsTheLastAnnouncement) {
    SlowSink sink;
    SoundQueue queue(sink);
    view.queue = &queue;
    rig.settings.voice = true;
    session.singleGameWithPc();
    // The computer's rook takes the bishop on b1 with mate.
    const std::vector<std::string> rows = {"04000006", "00000011", "00000000", "00000000",
                                           "00000000", "00000000", "00A00AAA", "0C0000F0"};
    ASSERT_TRUE(rig.load(rows, 2, 30));
    ASSERT_TRUE(rig.move("c2c3"));
    QElapsedTimer wait;
    wait.start();
    while (session.soundsPlaying() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    opponent.moves = {"b8b1"};
    session.opponentTurn();
    EXPECT_EQ(session.result, ResultRunning) << "the move shows after its first square is spoken";
    EXPECT_EQ(rig.at("b1"), BottomBishop);
    while (!(sink.started.back() == "WRub") && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(session.result, ResultLost);
    EXPECT_EQ(rig.at("b1"), TopRook);
    EXPECT_TRUE(view.questions().empty()) << "the result window opened during the sound";
    while (session.soundsPlaying() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(view.questions(), std::vector<int>{2});
    EXPECT_EQ(session.gamePhase, PhaseLoadedOver);
    EXPECT_FALSE(view.enabled[SessionCommand::Resign]);
    EXPECT_TRUE(view.enabled[SessionCommand::ToMenu])
        << "the finished game's board is left by To menu";
}

// The opening's name shows after the half-move that completes it and stays until the next name
// or the end of the game.
TEST_F(ScriptedTurns, OpeningNamesFollowTheMoves) {
    opponent.moves = {"c7c5", "d7d6", "c5d4"};
    session.singleGameWithPc();
    EXPECT_FALSE(view.labelShown[SessionLabel::Opening]);
    ASSERT_TRUE(rig.move("e2e4"));
    session.opponentTurn();
    EXPECT_EQ(view.labels[SessionLabel::Opening], text(Word::SicilianDefence));
    EXPECT_EQ(view.labels[SessionLabel::Opening], "The Sicilian protection");
    EXPECT_TRUE(view.labelShown[SessionLabel::Opening]);
    EXPECT_EQ(session.openingName(), 11);
    ASSERT_TRUE(rig.move("g1f3"));
    session.opponentTurn();
    EXPECT_EQ(view.labels[SessionLabel::Opening], "The Sicilian protection");
    EXPECT_TRUE(view.labelShown[SessionLabel::Opening]);

    session.resign();
    EXPECT_FALSE(view.labelShown[SessionLabel::Opening]);
    EXPECT_EQ(session.openingName(), -1);
}

// A loaded game replaces the running one's records: its names and repetition tests see only its
// own moves.
TEST_F(ScriptedTurns, LoadingReplacesTheMoveHistory) {
    opponent.moves = {"c7c5", "d7d5"};
    session.singleGameWithPc();
    ASSERT_TRUE(rig.move("e2e4"));
    session.opponentTurn();
    ASSERT_EQ(session.openingName(), 11);

    ASSERT_TRUE(rig.load(kOpeningPosition, 2, 1));
    EXPECT_EQ(session.game().history, MoveHistory{});
    EXPECT_FALSE(view.labelShown[SessionLabel::Opening]);
    ASSERT_TRUE(rig.move("d2d4"));
    session.opponentTurn();
    ASSERT_TRUE(rig.move("c2c4"));
    EXPECT_EQ(view.labels[SessionLabel::Opening], text(Word::QueensGambit));
    EXPECT_TRUE(view.labelShown[SessionLabel::Opening]);
}

// Loaded at move 1 with the user playing White, the user's clock runs from the load until the
// drop, and the computer's thinking goes to the computer's clock.
TEST_F(ScriptedTurns, ALoadedFirstMoveChargesOnlyTheUsersOwnTime) {
    opponent.moves = {"e7e5"};
    opponent.deferred = true;
    session.singleGameWithPc();
    ASSERT_TRUE(rig.load(kOpeningPosition, 2, 1));
    ASSERT_TRUE(session.clocks().running(Clocks::User));
    rig.time.advance(5);
    ASSERT_TRUE(rig.move("e2e4"));
    EXPECT_FALSE(session.clocks().running(Clocks::User));
    session.opponentTurn();
    rig.time.advance(30);
    opponent.answer();
    EXPECT_EQ(rig.at("e5"), TopPawn);
    EXPECT_NEAR(session.clocks().userClock, 5 * Clocks::kSecond, 0.5 * Clocks::kSecond);
    EXPECT_NEAR(session.clocks().opponentClock, 30 * Clocks::kSecond, 0.5 * Clocks::kSecond);
}

// The drop is drawn before the promotion window opens, and the chosen piece after it closes.
TEST_F(ScriptedTurns, PromotionIsAskedOverTheDrawnDrop) {
    session.singleGameWithPc();
    ASSERT_TRUE(rig.load(kPromotion, 2, 40));
    const int drawsBefore = view.boardDraws;
    view.promotionAnswers = {2};
    ASSERT_TRUE(rig.move("a7a8"));
    const std::vector<int> asked = view.valuesOf(ViewEvent::Promotion);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], drawsBefore + 1) << "the pawn was not drawn on a8 before the window";
    EXPECT_EQ(view.boardDraws, drawsBefore + 2);
    EXPECT_EQ(rig.at("a8"), BottomBishop);
    EXPECT_EQ(opponent.userMoves.back(), "a7a8b");
}

// Each half-move is handed to the view to be said, with the position it was played on and the
// piece a pawn became: the user's chosen one, the computer's queen.
TEST_F(ScriptedTurns, EveryHalfMoveIsAnnouncedWithItsPromotion) {
    const std::vector<std::string> twoPawns = {"00000000", "A0000000", "00000006", "00000000",
                                               "00000000", "00000000", "00000001", "0000F000"};
    session.singleGameWithPc();
    ASSERT_TRUE(rig.load(twoPawns, 2, 40));
    view.announced.clear();
    view.promotionAnswers = {2};
    opponent.moves = {"h2h1"};
    ASSERT_TRUE(rig.move("a7a8"));
    ASSERT_TRUE(rig.opponentTurn());
    ASSERT_EQ(view.announced.size(), 2u);
    const FakeView::Announced& user = view.announced[0];
    EXPECT_EQ(user.side, BottomSide);
    EXPECT_EQ(moveToText(user.move, 2), "a7a8");
    EXPECT_EQ(user.promotionKind, 3);  // the bishop chosen
    EXPECT_EQ(user.before.board.at(4, 3), BottomPawn) << "not the position before the move";
    const FakeView::Announced& computer = view.announced[1];
    EXPECT_EQ(computer.side, TopSide);
    EXPECT_EQ(moveToText(computer.move, 2), "h2h1");
    EXPECT_EQ(computer.promotionKind, 5);
    EXPECT_EQ(computer.before.board.at(3, 3), BottomBishop);
}
