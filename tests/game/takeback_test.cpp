// Taking back the last full move in games against the computer, and the game's record as PGN and
// FEN: a game that took moves back must be indistinguishable from one that never made them.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "game/computeropponent.h"
#include "rules/fen.h"
#include "rules/notation.h"
#include "rules/pgn.h"
#include "sessionfakes.h"

using namespace chess;
using namespace chess::testing;

namespace {

// A scripted single game against the computer: the user's moves and the computer's replies in
// turn (a reply of "" leaves the computer's turn for later).
struct ScriptedRig {
    ScriptedOpponent opponent;
    SessionRig rig{opponent};
    GameSession& session = *rig.session;

    ScriptedRig() { session.singleGameWithPc(); }

    void play(const std::vector<std::pair<std::string, std::string>>& moves) {
        for (const auto& [user, reply] : moves) {
            ASSERT_TRUE(rig.move(user)) << user;
            if (reply.empty()) continue;
            opponent.moves.push_back(reply);
            session.opponentTurn();
            ASSERT_EQ(session.sideToMove, 2) << reply;
        }
    }
};

// Everything of the game the take back must restore.
void expectSameGame(ScriptedRig& a, ScriptedRig& b, const std::string& label) {
    const Game& ga = a.session.game();
    const Game& gb = b.session.game();
    EXPECT_EQ(ga.pos, gb.pos) << label << ": board, castling and en-passant flags";
    EXPECT_EQ(ga.history, gb.history) << label;
    EXPECT_EQ(ga.moveList, gb.moveList) << label;
    EXPECT_EQ(ga.moveNumber, gb.moveNumber) << label;
    EXPECT_EQ(ga.movableMap, gb.movableMap) << label;
    EXPECT_EQ(IsRepetition(ga), IsRepetition(gb)) << label;
    EXPECT_EQ(IsRepetitionPair(ga), IsRepetitionPair(gb)) << label;
    EXPECT_EQ(a.rig.view.moveList, b.rig.view.moveList) << label << ": the shown move list";
    EXPECT_EQ(a.session.openingName(), b.session.openingName()) << label;
    EXPECT_EQ(a.session.fen(), b.session.fen()) << label;
    EXPECT_EQ(writePgn(a.session.pgnGame()), writePgn(b.session.pgnGame())) << label;
    EXPECT_EQ(a.session.sideToMove, b.session.sideToMove) << label;
    EXPECT_EQ(a.session.gamePhase, b.session.gamePhase) << label;
}

struct TakeBackCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> before;  // played in both games
    std::pair<std::string, std::string> undone;               // played, then taken back
    std::vector<std::pair<std::string, std::string>> after;   // played on in both games
    int promotion = 4;                                        // the piece the undone move takes
};

}  // namespace

TEST(TakeBack, AGameThatTookAMoveBackEqualsOneThatNeverMadeIt) {
    const TakeBackCase cases[] = {
        {"capture",
         {{"e2e4", "d7d5"}},
         {"e4d5", "d8d5"},
         {{"g1f3", "d5e4"}, {"f3g5", "d8d2"}}},
        {"castling",
         {{"e2e4", "e7e5"}, {"g1f3", "b8c6"}, {"f1c4", "f8c5"}},
         {"e1g1", "g8f6"},
         // The king has not moved after all: castling the other way stays possible later, and
         // short castling right now.
         {{"d2d3", "d7d6"}, {"e1g1", "e8g8"}}},
        {"en passant",
         {{"e2e4", "a7a6"}, {"e4e5", "d7d5"}},
         {"e5d6", "c7d6"},
         // The right to take en passant exists exactly once more, on the move after the undo.
         {{"e5d6", "e7d6"}, {"d2d4", "b7b5"}}},
        {"repetition",
         {{"g1f3", "g8f6"}, {"f3g1", "f6g8"}},
         {"b1c3", "b8c6"},
         // The knights' dance repeats only if the undone move has really left the move list.
         {{"g1f3", "g8f6"}, {"f3g1", "f6g8"}}},
    };
    for (const TakeBackCase& c : cases) {
        ScriptedRig taken, never;
        taken.play(c.before);
        never.play(c.before);
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        taken.rig.view.promotionAnswers = {c.promotion};
        taken.play({c.undone});
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        ASSERT_TRUE(taken.session.canTakeBack()) << c.name;
        EXPECT_TRUE(taken.rig.view.enabled[SessionCommand::TakeBack]) << c.name;
        ASSERT_TRUE(taken.session.takeBack()) << c.name;
        expectSameGame(taken, never, std::string(c.name) + ", right after the take back");
        EXPECT_TRUE(taken.session.canUserMove()) << c.name;
        taken.play(c.after);
        never.play(c.after);
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        expectSameGame(taken, never, std::string(c.name) + ", after playing on");
        EXPECT_EQ(taken.session.result, never.session.result) << c.name;
    }
}

// A pawn one step from promotion: the user's pawn on a7, the computer's king on h6.
TEST(TakeBack, PromotionIsUndoneAndCanBeMadeAgainWithAnotherPiece) {
    const std::vector<std::string> rows = {
        "00000000", "A0000000", "00000006", "00000000",
        "00000000", "00000000", "00000000", "0000F000",
    };
    ScriptedRig taken, never;
    ASSERT_TRUE(taken.rig.load(rows, 2, 30));
    ASSERT_TRUE(never.rig.load(rows, 2, 30));
    EXPECT_FALSE(taken.session.canTakeBack()) << "nothing of the user's is on the board yet";

    taken.rig.view.promotionAnswers = {4};  // a queen
    taken.play({{"a7a8", "h6g5"}});
    EXPECT_EQ(taken.rig.at("a8"), BottomQueen);
    ASSERT_TRUE(taken.session.takeBack());
    EXPECT_EQ(taken.rig.at("a7"), BottomPawn);
    EXPECT_EQ(taken.rig.at("a8"), Empty);
    EXPECT_EQ(taken.rig.at("h6"), TopKing);
    EXPECT_FALSE(taken.session.canTakeBack()) << "the loaded position is as far back as it goes";
    expectSameGame(taken, never, "after the take back");

    taken.rig.view.promotionAnswers = {1};  // a knight this time
    never.rig.view.promotionAnswers = {1};
    taken.play({{"a7a8", "h6h5"}, {"e1e2", "h5g4"}});
    never.play({{"a7a8", "h6h5"}, {"e1e2", "h5g4"}});
    EXPECT_EQ(taken.rig.at("a8"), BottomKnight);
    expectSameGame(taken, never, "after playing on");
    EXPECT_NE(writePgn(taken.session.pgnGame()).find("a8=N"), std::string::npos);
}

// The user's move alone is taken back while the reply is still being worked out; an answer that
// comes late is dropped, and the next move gets a fresh request.
TEST(TakeBack, OnlyTheUsersMoveWhileTheReplyIsPending) {
    ScriptedRig taken;
    taken.opponent.deferred = true;
    GameSession& s = taken.session;
    ASSERT_TRUE(taken.rig.move("e2e4"));
    s.opponentTurn();
    ASSERT_TRUE(s.thinking);
    const Opponent::Reply late = taken.opponent.pendingReply;
    ASSERT_TRUE(late);
    EXPECT_TRUE(s.canTakeBack());
    EXPECT_FALSE(s.canUserMove());

    ASSERT_TRUE(s.takeBack());
    EXPECT_FALSE(s.thinking);
    EXPECT_EQ(taken.opponent.cancels, 1);
    EXPECT_EQ(taken.rig.at("e2"), BottomPawn);
    EXPECT_EQ(taken.rig.at("e4"), Empty);
    EXPECT_EQ(s.game().moveNumber, 1);
    EXPECT_TRUE(s.game().history.played[0].isNone());
    EXPECT_EQ(s.fen(), kStandardStartFen);
    EXPECT_TRUE(s.canUserMove());
    EXPECT_FALSE(s.canTakeBack());
    EXPECT_FALSE(taken.rig.view.enabled[SessionCommand::TakeBack]);

    // The cancelled search answers after all: nothing of it reaches the board.
    OpponentMove stale;
    stale.move = moveFromText("e7e5", 2);
    late(stale);
    EXPECT_EQ(taken.rig.at("e5"), Empty);
    EXPECT_EQ(taken.rig.at("e7"), TopPawn);
    EXPECT_TRUE(s.canUserMove());

    ASSERT_TRUE(taken.rig.move("d2d4"));
    s.opponentTurn();
    EXPECT_EQ(taken.opponent.requests, 2);
    taken.opponent.moves = {"d7d5"};
    taken.opponent.answer();
    EXPECT_EQ(taken.rig.at("d5"), TopPawn);
    EXPECT_EQ(taken.rig.at("e7"), TopPawn);
    EXPECT_EQ(writePgn(s.pgnGame()).substr(writePgn(s.pgnGame()).find("1. ")), "1. d4 d5 *\n");
}

// The time spent before the take back stays on the clocks; the user's clock runs again.
TEST(TakeBack, TheClocksKeepTheTimeAlreadySpent) {
    ScriptedRig taken;
    taken.opponent.deferred = true;
    GameSession& s = taken.session;
    ASSERT_TRUE(taken.rig.move("e2e4"));  // White's first move: no clock ran before it
    s.opponentTurn();
    taken.rig.time.advance(30);
    taken.opponent.moves = {"e7e5"};
    taken.opponent.answer();
    EXPECT_NEAR(s.clocks().opponentClock * 86400, 30, 0.01);
    ASSERT_TRUE(s.clocks().running(Clocks::User));
    taken.rig.time.advance(20);
    ASSERT_TRUE(taken.rig.move("g1f3"));
    s.opponentTurn();
    taken.rig.time.advance(40);

    ASSERT_TRUE(s.takeBack());
    EXPECT_FALSE(s.clocks().running(Clocks::Opponent));
    EXPECT_TRUE(s.clocks().running(Clocks::User));
    EXPECT_NEAR(s.clocks().opponentClock * 86400, 70, 0.01);
    EXPECT_NEAR(s.clocks().userClock * 86400, 20, 0.01);
    taken.rig.time.advance(5);
    ASSERT_TRUE(taken.rig.move("b1c3"));
    EXPECT_NEAR(s.clocks().userClock * 86400, 25, 0.01);

    // Back to the very first position: as before White's first move, neither clock runs.
    s.opponentTurn();
    ASSERT_TRUE(s.takeBack());
    ASSERT_TRUE(s.takeBack());
    EXPECT_EQ(s.fen(), kStandardStartFen);
    EXPECT_FALSE(s.clocks().running(Clocks::User));
    EXPECT_FALSE(s.clocks().running(Clocks::Opponent));
    EXPECT_NEAR(s.clocks().userClock * 86400, 25, 0.01);
}

// The built-in computer with its search really running on its worker thread.
TEST(TakeBack, TheComputersRunningSearchIsCancelledAndItsAnswerDropped) {
    PositionMemo memo;
    ComputerOpponent computer{memo};
    computer.setSeed(99);
    SessionRig rig{computer};
    rig.settings.level = 9;  // deep enough to be still searching when the take back comes
    GameSession& s = *rig.session;
    s.singleGameWithPc();
    ASSERT_TRUE(rig.move("e2e4"));
    s.opponentTurn();
    ASSERT_TRUE(s.thinking);
    ASSERT_TRUE(s.takeBack());
    EXPECT_FALSE(s.thinking);
    // Whatever the worker still finds is never played.
    QElapsedTimer t;
    t.start();
    while ((computer.searching() || t.elapsed() < 300) && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(computer.searching());
    EXPECT_EQ(s.fen(), kStandardStartFen);
    EXPECT_TRUE(s.canUserMove());

    // The next move is answered once, on the new position.
    s.level = 2;
    ASSERT_TRUE(rig.move("d2d4"));
    ASSERT_TRUE(rig.opponentTurn());
    EXPECT_EQ(s.sideToMove, 2);
    const PgnGame pgn = s.pgnGame();
    ASSERT_EQ(pgn.moves.size(), 2u);
    int side = 0, clock = 0;
    EXPECT_EQ(playPgnMoves(pgn, side, clock).pos, s.game().pos);
    EXPECT_EQ(side, BottomSide);
}

TEST(TakeBack, RefusedWhereItWouldChangeACountedResultOrInTheMiddleOfAMove) {
    // A club game.
    {
        ScriptedOpponent opponent;
        SessionRig rig{opponent};
        rig.view.clubChoice = ClubChoice{6, "Newbie"};
        rig.session->tournamentWithPc();
        ASSERT_TRUE(rig.session->gameScreenShown);
        // The club's new member plays black first: the computer opens.
        opponent.moves = {"e2e4", "d2d4"};
        rig.session->opponentTurn();
        ASSERT_TRUE(rig.move("e7e5"));
        rig.session->opponentTurn();
        EXPECT_FALSE(rig.session->canTakeBack());
        EXPECT_FALSE(rig.session->takeBack());
        EXPECT_FALSE(rig.view.enabled[SessionCommand::TakeBack]);
        EXPECT_EQ(rig.at("e5"), BottomPawn);
        EXPECT_EQ(rig.at("d4"), TopPawn);
        EXPECT_EQ(rig.session->game().moveNumber, 2);
    }
    // A network game.
    {
        ScriptedOpponent opponent, peer;
        SessionRig rig{opponent};
        rig.session->setPeer(&peer);
        rig.view.networkChoice = NetworkChoice{1, "Host", "Guest"};
        rig.session->singleNetworkGame();
        ASSERT_TRUE(rig.session->networkGame);
        ASSERT_TRUE(rig.move("e2e4"));
        EXPECT_FALSE(rig.session->takeBack());
        EXPECT_FALSE(rig.view.enabled[SessionCommand::TakeBack]);
        EXPECT_EQ(rig.at("e4"), BottomPawn);
    }
    // A game that is over, and the promotion window of a move.
    {
        ScriptedRig g;
        g.rig.view.answerByKind[2] = 1;  // stay on the game screen after the loss
        g.play({{"f2f3", "e7e5"}, {"g2g4", "d8h4"}});
        ASSERT_EQ(g.session.result, ResultLost);
        EXPECT_FALSE(g.session.takeBack());
        EXPECT_FALSE(g.rig.view.enabled[SessionCommand::TakeBack]);
    }
    {
        const std::vector<std::string> rows = {
            "00000000", "A0000000", "00000006", "00000000",
            "00000000", "00000000", "00000000", "0000F000",
        };
        ScriptedRig g;
        ASSERT_TRUE(g.rig.load(rows, 2, 30));
        g.play({{"e1e2", "h6h5"}});
        bool refusedInWindow = false;
        g.rig.view.onPromotion = [&] { refusedInWindow = !g.session.takeBack(); };
        ASSERT_TRUE(g.rig.move("a7a8"));
        EXPECT_TRUE(refusedInWindow);
        EXPECT_EQ(g.rig.at("a8"), BottomQueen);
        EXPECT_TRUE(g.session.canTakeBack());
    }
}

// While the sounds of a move play, nothing of the game acts, a take back included.
TEST(TakeBack, WaitsForTheSoundsOfAMove) {
    // Every sound plays for a moment before it reports its end.
    class SlowSink : public SoundSink {
      public:
        bool startSound(const QString&) override {
            QTimer::singleShot(60, [this] {
                if (ended) ended();
            });
            return true;
        }
    } sink;
    SoundQueue queue(sink);
    ScriptedRig g;
    g.rig.view.queue = &queue;
    g.rig.settings.voice = true;
    ASSERT_TRUE(g.rig.move("e2e4"));
    ASSERT_TRUE(g.session.soundsPlaying());
    EXPECT_FALSE(g.session.takeBack());
    EXPECT_FALSE(g.rig.view.enabled[SessionCommand::TakeBack]);
    QElapsedTimer t;
    t.start();
    while (g.session.soundsPlaying() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(g.session.soundsPlaying());
    EXPECT_TRUE(g.rig.view.enabled[SessionCommand::TakeBack]);
    EXPECT_TRUE(g.session.takeBack());
    EXPECT_EQ(g.rig.at("e2"), BottomPawn);
}

// --- The record as PGN and FEN, and games continued from them ---

TEST(GameRecord, PgnOfAPlayedGameNamesThePlayersDateAndResult) {
    ScriptedRig g;
    g.rig.view.answerByKind[2] = 1;
    g.play({{"f2f3", "e7e5"}, {"g2g4", "d8h4"}});
    const PgnGame pgn = g.session.pgnGame();
    EXPECT_EQ(pgn.white, "You");
    EXPECT_EQ(pgn.black, "Computer");
    EXPECT_EQ(pgn.date, "2024.03.07");
    EXPECT_EQ(pgn.result, "0-1");
    const std::string text = writePgn(pgn);
    EXPECT_NE(text.find("1. f3 e5 2. g4 Qh4# 0-1"), std::string::npos) << text;
    PgnReading back;
    PgnProblem problem;
    ASSERT_TRUE(readPgn(text, back, problem)) << problem.message();
    EXPECT_EQ(back.result, "0-1");
    EXPECT_EQ(back.san, (std::vector<std::string>{"f3", "e5", "g4", "Qh4#"}));
}

TEST(GameRecord, AGameReadFromPgnContinuesWithTheUserOnTheSideToMove) {
    // Black is to move at the end: the user takes Black.
    const char* text = "[Event \"x\"]\n\n1. e4 e5 2. Nf3 {a comment} Nc6 (2... d6) 3. Bb5 $1 *\n";
    PgnReading reading;
    PgnProblem problem;
    ASSERT_TRUE(readPgn(text, reading, problem, 1)) << problem.message();
    ASSERT_EQ(reading.finalSide, BottomSide);

    ScriptedOpponent opponent;
    SessionRig rig{opponent};
    EXPECT_EQ(rig.session->continueGame(reading.game), GameSession::ContinueRefusal::None);
    GameSession& s = *rig.session;
    ASSERT_TRUE(s.gameScreenShown);
    EXPECT_EQ(s.mode, ModeSingle);
    EXPECT_EQ(s.TopSideColour, 1);
    EXPECT_EQ(rig.view.pieceColours, 1);
    EXPECT_TRUE(s.canUserMove());
    EXPECT_EQ(s.game().moveNumber, 3);
    EXPECT_EQ(s.fen(), "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3");
    EXPECT_EQ(s.openingName(), 0) << "the moves follow the Spanish game";
    EXPECT_EQ(rig.view.moveList.size(), 7u);

    opponent.moves = {"e1g1"};
    ASSERT_TRUE(rig.move("a7a6"));
    s.opponentTurn();
    EXPECT_EQ(s.fen(), "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 1 4");
    // The whole game, the loaded moves included, is in the record; only the user's own move can
    // be taken back.
    EXPECT_NE(writePgn(s.pgnGame()).find("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. O-O *"),
              std::string::npos);
    ASSERT_TRUE(s.takeBack());
    EXPECT_FALSE(s.canTakeBack());
    EXPECT_EQ(s.fen(), "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3");
}

TEST(GameRecord, APositionFromFenAndItsRefusals) {
    ScriptedOpponent opponent;
    SessionRig rig{opponent};
    GameSession& s = *rig.session;
    // White to move with an en-passant capture available: FEN seats the side to move at the top,
    // the program turns the board so that the user sits at the bottom.
    const std::string fen = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 40";
    PgnGame record;
    std::string error;
    ASSERT_TRUE(parseFen(fen, record.start, error)) << error;
    setTopSideColour(record.start, 2);
    record.startSide = BottomSide;
    EXPECT_EQ(s.continueGame(record), GameSession::ContinueRefusal::None);
    EXPECT_EQ(s.fen(), fen);
    EXPECT_EQ(s.game().moveNumber, 40);
    opponent.moves = {"e8e7"};
    ASSERT_TRUE(rig.move("e5d6")) << "the en-passant capture of the position is allowed";
    s.opponentTurn();
    EXPECT_EQ(rig.at("d5"), Empty);
    EXPECT_EQ(writePgn(s.pgnGame()).find("[FEN \"" + fen + "\"]") != std::string::npos, true);

    // Mate on the board: there is nothing left to continue; the running game stays.
    PgnGame mated;
    ASSERT_TRUE(parseFen("7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", mated.start, error)) << error;
    setTopSideColour(mated.start, 1);
    mated.startSide = BottomSide;
    const Position running = s.game().pos;
    EXPECT_EQ(s.continueGame(mated), GameSession::ContinueRefusal::NoMoveLeft);
    EXPECT_EQ(s.game().pos, running);

    // Not into a club game.
    ScriptedOpponent clubOpponent;
    SessionRig club{clubOpponent};
    club.view.clubChoice = ClubChoice{6, "Newbie"};
    club.session->tournamentWithPc();
    const Position clubStart = club.session->game().pos;
    EXPECT_EQ(club.session->continueGame(record), GameSession::ContinueRefusal::NotNow);
    EXPECT_EQ(club.session->game().pos, clubStart);
    EXPECT_EQ(club.session->mode, ModeNetTournament);
}
