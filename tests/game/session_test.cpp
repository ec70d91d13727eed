/*
 * Plays whole games through GameSession with a fake view and either the real ComputerOpponent or a
 * scripted opponent, and checks what each kind of game starts with, how it ends and what the
 * session records. Positions are given as eight row strings and loaded through rig.load with a
 * side and a move number; moves use coordinate text such as "e2e4". ComputerGame seeds the
 * computer so its play repeats; ScriptedGame answers with the opponent's listed moves. Outcomes
 * are read from the session's result and score, the view's labels, questions, effects and enabled
 * commands, and the rig's club, network and engine tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/computeropponent.h"
#include "game/endtests.h"
#include "game/threadcheck.h"
#include "rules/legalmoves.h"
#include "sessionfakes.h"

using namespace chess;
using namespace chess::testing;

namespace {

const std::vector<std::string> kEmptyRow(1, "00000000");

// The user (White) mates with the rook on the back rank: Ra1-a8.
const std::vector<std::string> kUserMatesInOne = {
    "00000006", "00000011", "00000000", "00000000", "00000000", "00000000", "00000AAA", "D00000F0",
};
// The computer (Black) mates with Rb8-b1 whatever the user does with the c-pawn.
const std::vector<std::string> kComputerMatesInOne = {
    "04000006", "00000011", "00000000", "00000000", "00000000", "00000000", "00A00AAA", "000000F0",
};
// Qe6-g6 leaves the computer's lone king on h8 without a move.
const std::vector<std::string> kUserStalemates = {
    "00000006", "00000F00", "0000E000", "00000000", "00000000", "00000000", "00000000", "00000000",
};

class ComputerGame : public ::testing::Test {
  protected:
    // A fixed seed makes the computer's choices the same on every run.
    ComputerGame() { computer.setSeed(12345); }
    PositionMemo memo;
    // Declaration order builds memo, then the computer that takes it, then the rig that takes the
    // computer.
    ComputerOpponent computer{memo};
    SessionRig rig{computer};
    GameSession& session = *rig.session;
    FakeView& view = rig.view;
};

class ScriptedGame : public ::testing::Test {
  protected:
    ScriptedOpponent opponent;
    SessionRig rig{opponent};
    GameSession& session = *rig.session;
    FakeView& view = rig.view;

    // User and opponent moves in turn, the opponent's from the script.
    void play(const std::vector<std::string>& userMoves) {
        // Each user move must be accepted; the opponent is asked to reply only while the game
        // still runs, so a move that ends the game is not answered.
        for (const std::string& m : userMoves) {
            ASSERT_TRUE(rig.move(m)) << m;
            if (session.result == ResultRunning) session.opponentTurn();
        }
    }
};

}  // namespace

TEST_F(ComputerGame, CompleteGameFromTheFirstMoveToTheResultDialog) {
    // Question kinds 1, 2 and 18 are the result questions in the tests below, so whichever result
    // the game reaches is answered with 2.
    view.answerByKind[1] = view.answerByKind[2] = view.answerByKind[18] = 2;  // "To menu"
    session.singleGameWithPc();
    ASSERT_TRUE(session.gameScreenShown);
    EXPECT_EQ(session.mode, ModeSingle);
    EXPECT_EQ(session.TopSideColour, 2);
    EXPECT_EQ(session.sideToMove, 2);
    EXPECT_EQ(view.labels[SessionLabel::Names], "You : Computer");
    // The heading is a date, a time, the two names and a blank line, all taken from the fakes.
    EXPECT_EQ(view.moveList, (std::vector<QString>{"07.03.2024", "14:05", "You/Computer", " "}));
    EXPECT_FALSE(view.enabled[SessionCommand::GameModes]);
    EXPECT_TRUE(view.enabled[SessionCommand::Load]);
    EXPECT_FALSE(view.enabled[SessionCommand::Score]) << "only club games have a score page";

    // The user plays random legal moves; the computer at depth 3 answers each.
    std::mt19937 rng(7);
    int halfMoves = 0;
    // The move cap ends the loop even if no result comes.
    while (session.result == ResultRunning && session.game().moveNumber < 150) {
        ASSERT_TRUE(session.canUserMove());
        LegalMoves moves;
        generateLegalMoves(session.game().pos, BottomSide, moves);
        ASSERT_GT(moves.count, 0) << "a user without moves must have ended the game";
        // The generator guarantees at least one move here, so the modulo picks a legal one.
        const LegalMove& pick = moves.moves[rng() % moves.count];
        const HalfMove& m = pick.move;
        ASSERT_TRUE(session.userMove({m.fromRow, m.fromCol}, {m.toRow, m.toCol}));
        ++halfMoves;
        // Stop if the user's move ended the game or the board was left through the result
        // question.
        if (session.result != ResultRunning || !session.gameScreenShown) break;
        EXPECT_EQ(session.sideToMove, 1);
        EXPECT_FALSE(view.enabled[SessionCommand::Resign]);
        ASSERT_TRUE(rig.opponentTurn());
        ++halfMoves;
    }
    // Only a game that reached the move cap is resigned here.
    if (session.gameScreenShown && session.result == ResultRunning) session.resign();

    const std::vector<int> q = view.questions();
    ASSERT_FALSE(q.empty());
    EXPECT_TRUE(q.back() == 1 || q.back() == 2 || q.back() == 18) << q.back();
    // A random mover does not hold out for long against the computer: the game ends on the
    // board, not by the resignation above.
    EXPECT_EQ(std::count(q.begin(), q.end(), 12), 0) << "after " << halfMoves << " half-moves";
    EXPECT_TRUE(view.labels[SessionLabel::Message] == "Mate!" ||
                view.labels[SessionLabel::Message] == "Stalemate!" ||
                std::count(q.begin(), q.end(), 11) == 1);
    EXPECT_FALSE(session.gameScreenShown) << "\"To menu\" leaves the board";
    EXPECT_TRUE(session.menuScreenShown);
    EXPECT_EQ(session.mode, ModeNone);
    EXPECT_EQ(view.events.back().kind, ViewEvent::MenuScreen);
    ASSERT_EQ(rig.online.counters.size(), 1u) << "the game was counted once";
    // Every half-move reached the move list: one line per full move below the heading.
    EXPECT_EQ(static_cast<int>(view.moveList.size()), 4 + (halfMoves + 1) / 2);
    EXPECT_EQ(view.moveList[4].left(4), "01. ");
}

TEST_F(ComputerGame, TheSearchNeverRunsOnTheUserInterfaceThread) {
    // Clears earlier counts so exactly the two searches below are seen.
    ThreadCheck::reset();
    rig.settings.level = 5;
    session.singleGameWithPc();
    ASSERT_TRUE(rig.move("a2a3"));  // out of the book: the computer searches
    ASSERT_TRUE(rig.opponentTurn());
    ASSERT_TRUE(rig.move("h2h3"));
    ASSERT_TRUE(rig.opponentTurn());
    EXPECT_EQ(ThreadCheck::started("search"), 2);
    EXPECT_EQ(ThreadCheck::onUserInterface(), QStringList());
}

TEST_F(ComputerGame, UserMatesTheComputer) {
    session.singleGameWithPc();
    // The side to move is 2 and the position is numbered as move 30.
    ASSERT_TRUE(rig.load(kUserMatesInOne, 2, 30));
    EXPECT_EQ(session.sideToMove, 2);
    EXPECT_EQ(session.gamePhase, PhaseLoaded);
    ASSERT_TRUE(rig.move("a1a8"));
    EXPECT_EQ(session.result, ResultRunning) << "the opponent's turn finds the mate";
    ASSERT_TRUE(rig.opponentTurn());
    EXPECT_EQ(session.result, ResultWon);
    EXPECT_EQ(view.labels[SessionLabel::Message], "Mate!");
    EXPECT_TRUE(view.labelShown[SessionLabel::Message]);
    EXPECT_EQ(view.questions(), std::vector<int>{1});
    EXPECT_EQ(view.effects().back(), "WWin");
    EXPECT_EQ(session.lastScore, 1);
    EXPECT_EQ(session.gamePhase, PhaseLoadedOver);
    EXPECT_FALSE(view.handShown);
    EXPECT_FALSE(view.enabled[SessionCommand::Resign]);
    EXPECT_FALSE(view.enabled[SessionCommand::Draw]);
    EXPECT_TRUE(session.gameScreenShown) << "\"Ok\" keeps the board";
    // A finished game is left without a question.
    EXPECT_TRUE(session.leaveToMenu());
    EXPECT_EQ(view.questions(), std::vector<int>{1});
    EXPECT_EQ(session.result, ResultNoGame);
}

TEST_F(ComputerGame, ComputerMatesTheUser) {
    session.singleGameWithPc();
    ASSERT_TRUE(rig.load(kComputerMatesInOne, 2, 30));
    ASSERT_TRUE(rig.move("c2c3"));
    ASSERT_TRUE(rig.opponentTurn());
    EXPECT_EQ(rig.at("b1"), TopRook);
    EXPECT_EQ(session.result, ResultLost);
    EXPECT_EQ(view.labels[SessionLabel::Message], "Mate!");
    EXPECT_EQ(view.questions(), std::vector<int>{2});
    EXPECT_EQ(view.effects().back(), "WBad");
    EXPECT_EQ(session.lastScore, -1);
    // The line numbered 30 holds the user's move and then the computer's reply.
    EXPECT_EQ(view.moveList.back(), "30. C2:C3   B8:B1");
}

TEST_F(ComputerGame, UserStalematesTheComputer) {
    session.singleGameWithPc();
    ASSERT_TRUE(rig.load(kUserStalemates, 2, 40));
    ASSERT_TRUE(rig.move("e6g6"));
    ASSERT_TRUE(rig.opponentTurn());
    EXPECT_EQ(session.result, ResultDrawn);
    EXPECT_EQ(view.labels[SessionLabel::Message], "Stalemate!");
    EXPECT_EQ(view.questions(), std::vector<int>{18});
    EXPECT_EQ(session.lastScore, 0);
    ASSERT_EQ(rig.online.counters.size(), 1u);
    EXPECT_EQ(rig.online.counters[0][3], 1) << "counted as a draw";
}

TEST_F(ComputerGame, CancelledSearchAppliesNothing) {
    // Level 7 makes the search last long enough to still be running when the game is left.
    rig.settings.level = 7;
    session.singleGameWithPc();
    ASSERT_TRUE(rig.move("a2a3"));
    const Game before = session.game();
    const std::vector<QString> listBefore = view.moveList;
    session.opponentTurn();
    ASSERT_TRUE(session.thinking);
    EXPECT_TRUE(computer.busy());
    // The turn is taken: no second search, no mouse move.
    EXPECT_FALSE(session.opponentTurnDue());
    EXPECT_FALSE(session.canUserMove());
    EXPECT_FALSE(rig.move("b2b3"));

    EXPECT_TRUE(session.leaveToMenu());
    // Kind 8 is asked on leaving during the search, and the cancel follows.
    EXPECT_EQ(view.questions(), std::vector<int>{8});
    EXPECT_FALSE(session.thinking);
    EXPECT_FALSE(computer.busy());
    // Once the worker has stopped, anything it could have handed over is in the event queue.
    QElapsedTimer t;
    t.start();
    // Waits up to ten seconds, handling events in 20 ms slices, for the worker to stop.
    while (computer.searching() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(computer.searching()) << "the cancelled search did not stop";
    // One more pass delivers anything the worker queued, so a late move would show in the checks
    // below.
    QCoreApplication::processEvents();
    EXPECT_EQ(session.game().pos, before.pos) << "the cancelled search's move was applied";
    EXPECT_EQ(session.game().moveList, before.moveList);
    EXPECT_EQ(view.moveList, listBefore);
    EXPECT_EQ(session.result, ResultNoGame);

    // The computer is ready for the next game: as White it answers from the book at once.
    rig.settings.firstMove = 1;
    session.singleGameWithPc();
    EXPECT_EQ(session.TopSideColour, 1);
    ASSERT_TRUE(rig.opponentTurn());
    EXPECT_EQ(session.sideToMove, 2);
    EXPECT_EQ(session.gamePhase, PhasePlaying);
    // Four heading lines plus the computer's first move.
    EXPECT_EQ(view.moveList.size(), 5u);
}

TEST_F(ComputerGame, LoadingIsRefusedOutsideASingleGameAndBadFilesChangeNothing) {
    session.singleGameWithPc();
    const Game before = session.game();
    SavedGameError error = SavedGameError::None;
    std::vector<std::string> lines = kUserMatesInOne;
    // The side line reads 2 and the move number line reads 0, which is rejected as BadNumber.
    lines.push_back("2");
    lines.push_back("0");  // no move number
    EXPECT_FALSE(session.loadGame(lines, &error));
    EXPECT_EQ(error, SavedGameError::BadNumber);
    EXPECT_EQ(session.game().pos, before.pos);
    EXPECT_EQ(session.gamePhase, PhaseStarted);

    // Loading is refused once the session is in a club mode, whatever the lines hold.
    session.mode = ModeClub1;
    EXPECT_FALSE(rig.load(kUserMatesInOne, 2, 30));
    EXPECT_EQ(session.game().pos, before.pos);
}

TEST_F(ScriptedGame, StalematedUserIsRecognisedByTheLegalMoves) {
    // After b3-b4 and the opponent's h4-h3 the user's king on h1 and both pawns are stuck.
    const std::vector<std::string> rows = {
        "00000000", "00000000", "00000000", "01000000",
        "00000001", "0A000000", "0000060A", "0000000F",
    };
    session.singleGameWithPc();
    ASSERT_TRUE(rig.load(rows, 2, 50));
    opponent.moves = {"h4h3"};
    // The stalemate is found from the user's legal moves after the opponent's h4-h3.
    play({"b3b4"});
    EXPECT_EQ(session.result, ResultDrawn);
    EXPECT_EQ(view.labels[SessionLabel::Message], "Stalemate!");
    EXPECT_EQ(view.questions(), std::vector<int>{18});
}

TEST(EndTests, ResultsAfterEitherSidesMove) {
    Game game;
    game.newGame(2);
    EXPECT_EQ(resultAfterTopMove(game, true), 0);
    EXPECT_EQ(resultAfterBottomMove(game), 0);
    // With the second argument false, the same start position gives 3.
    EXPECT_EQ(resultAfterTopMove(game, false), 3) << "no move and not in check";
}

TEST_F(ScriptedGame, RepetitionIsAnnouncedBeforeTheDrawAndScoredAsADraw) {
    session.singleGameWithPc();
    opponent.moves = {"g8f6", "f6g8", "g8f6", "f6g8"};
    play({"g1f3", "f3g1", "g1f3"});
    // After three full moves nothing is decided yet; the fourth closes the cycle.
    EXPECT_EQ(session.result, ResultRunning) << "three full moves are not yet a repetition";
    play({"f3g1"});
    EXPECT_EQ(session.result, ResultDrawn) << "turned into a plain draw after the message";
    // Kind 11 announces the repetition first, then kind 18 reports the draw.
    EXPECT_EQ(view.questions(), (std::vector<int>{11, 18}));
    EXPECT_EQ(session.lastScore, 0);
    ASSERT_EQ(rig.online.counters.size(), 1u);
    EXPECT_EQ(rig.online.counters[0][3], 1);
    EXPECT_EQ(view.animation, ResultDrawn);
    EXPECT_EQ(opponent.userMoves, (std::vector<std::string>{"g1f3", "f3g1", "g1f3", "f3g1"}));
}

TEST_F(ScriptedGame, ResignationAsksFirstAndLoses) {
    session.singleGameWithPc();
    // Only the first question gets "No"; the second resignation goes through.
    view.answers = {2};  // "No"
    session.resign();
    EXPECT_EQ(session.result, ResultRunning);
    EXPECT_FALSE(session.gameOverSent);
    session.resign();
    EXPECT_EQ(session.result, ResultLost);
    EXPECT_TRUE(session.gameOverSent);
    // Two resignation questions, then the lost result question.
    EXPECT_EQ(view.questions(), (std::vector<int>{12, 12, 2}));
    EXPECT_EQ(session.lastScore, -1);
    EXPECT_TRUE(opponent.records.empty()) << "the computer is sent nothing";
    EXPECT_FALSE(rig.move("e2e4")) << "no move after the end";
}

TEST_F(ScriptedGame, DrawAgainstTheComputerOnlyFromMove73) {
    session.singleGameWithPc();
    std::vector<std::string> rows = {
        "00006000", "11111111", "00000000", "00000000",
        "00000000", "00000000", "AAAAAAAA", "0000F000",
    };
    // Loaded at move 72, one full move short of the draw limit.
    ASSERT_TRUE(rig.load(rows, 2, 72));
    EXPECT_FALSE(view.enabled[SessionCommand::Draw]);
    EXPECT_EQ(view.drawCaption, "To agree on a drawn game");
    session.draw();
    // A refused draw asks nothing at all.
    EXPECT_TRUE(view.questions().empty()) << "refused before move 73";
    EXPECT_EQ(session.result, ResultRunning);

    opponent.moves = {"a7a6"};
    play({"a2a3"});
    // One full move brings the number to 73, and the draw command is enabled.
    EXPECT_EQ(session.game().moveNumber, 73);
    EXPECT_TRUE(view.enabled[SessionCommand::Draw]);
    view.answers = {2};
    session.draw();
    EXPECT_EQ(session.result, ResultRunning) << "\"No\" plays on";
    session.draw();
    EXPECT_EQ(session.result, ResultDrawn);
    // Two draw questions, the first refused, then the drawn result question.
    EXPECT_EQ(view.questions(), (std::vector<int>{14, 14, 18}));
}

TEST_F(ScriptedGame, PromotionIsChosenThroughTheView) {
    session.singleGameWithPc();
    const std::vector<std::string> rows = {
        "00000000", "A0000000", "00000000", "00000006",
        "00000000", "00000000", "00000000", "0000F000",
    };
    ASSERT_TRUE(rig.load(rows, 2, 40));
    // The answer 3 gives a rook, and the move sent to the opponent gains the letter r.
    view.promotionAnswers = {3};
    ASSERT_TRUE(rig.move("a7a8"));
    EXPECT_EQ(rig.at("a8"), BottomRook);
    EXPECT_EQ(view.valuesOf(ViewEvent::Promotion).size(), 1u);
    EXPECT_EQ(opponent.userMoves, std::vector<std::string>{"a7a8r"});

    // The computer's pawn becomes a queen without asking.
    opponent.moves = {"h5g4"};
    session.opponentTurn();
    const std::vector<std::string> rows2 = {
        "00000000", "00000000", "00000000", "00000006",
        "00000000", "00000000", "01000000", "0000F000",
    };
    // A second position puts a top pawn on b2 so the opponent can promote.
    ASSERT_TRUE(rig.load(rows2, 2, 41));
    ASSERT_TRUE(rig.move("e1e2"));
    opponent.moves = {"b2b1"};
    session.opponentTurn();
    EXPECT_EQ(rig.at("b1"), TopQueen);
    // Still one promotion question: the opponent's pawn did not ask the view.
    EXPECT_EQ(view.valuesOf(ViewEvent::Promotion).size(), 1u);
}

TEST_F(ScriptedGame, ClubGameReachesTheLadderAndTheTopTen) {
    ClubRecord alpha = ClubTable::newMember("Alpha", "pw");
    alpha.games = 4;
    alpha.seriesGames = 4;
    alpha.score = 3;
    ClubRecord beta = ClubTable::newMember("Beta", "pw");
    beta.games = 9;
    beta.seriesGames = 9;
    beta.score = 3;
    beta.seriesScore = 2;
    rig.club.slot(1) = alpha;
    rig.club.slot(2) = beta;
    view.clubChoice = ClubChoice{2, "Beta"};

    session.tournamentWithPc();
    ASSERT_EQ(session.mode, 2);
    // Beta has 9 games, an odd number.
    EXPECT_EQ(session.TopSideColour, 2) << "a member with an odd number of games plays white";
    EXPECT_EQ(view.labels[SessionLabel::Names], "Beta : Computer");
    EXPECT_TRUE(view.enabled[SessionCommand::Score]);
    EXPECT_FALSE(view.enabled[SessionCommand::Load]);

    opponent.moves = {"f7f6", "g7g5", ""};
    play({"e2e4", "d2d4", "d1h5"});
    EXPECT_EQ(opponent.lastLevel, 5) << "club games are played at level 5";
    EXPECT_EQ(session.result, ResultWon);
    EXPECT_EQ(session.lastScore, 1);
    EXPECT_EQ(session.mode, ModeNetTournament) << "the member went through the scratch slot";

    // Beta's score goes from 3 to 4 with the win, above Alpha's 3, so the two swap slots.
    EXPECT_EQ(rig.club.slot(1).memberName, "Beta") << "a score of 4 climbs above Alpha";
    EXPECT_EQ(rig.club.slot(1).games, 10);
    EXPECT_EQ(rig.club.slot(1).wins, 1);
    // Nine series games plus this one complete the series, and the count restarts at 0.
    EXPECT_EQ(rig.club.slot(1).seriesGames, 0) << "the completed series starts again";
    EXPECT_EQ(rig.club.slot(2).memberName, "Alpha");
    EXPECT_EQ(rig.club.topTen()[0].name, "Beta");
    EXPECT_EQ(rig.club.topTen()[0].score, 3);
    EXPECT_EQ(view.questions(), (std::vector<int>{1, 3}));
    EXPECT_EQ(view.effects().back(), "STop10Y");
    EXPECT_EQ(view.submissions, std::vector<int>{3});
    EXPECT_GE(rig.store.clubWrites, 1);

    EXPECT_TRUE(session.leaveToMenu());
    EXPECT_EQ(session.mode, ModeNone);
    EXPECT_EQ(rig.club.slot(1).memberName, "Beta") << "leaving a finished game removes nobody";
}

TEST_F(ScriptedGame, LeavingARunningClubGameRemovesTheMember) {
    ClubRecord alpha = ClubTable::newMember("Alpha", "pw");
    alpha.games = 4;
    ClubRecord beta = ClubTable::newMember("Beta", "pw");
    beta.games = 2;
    rig.club.slot(1) = alpha;
    rig.club.slot(2) = beta;
    view.clubChoice = ClubChoice{1, "Alpha"};
    session.tournamentWithPc();
    // Alpha has 4 games, an even number, so the opponent moves first and the user must wait.
    EXPECT_EQ(session.TopSideColour, 1) << "an even number of games plays black";
    EXPECT_EQ(session.sideToMove, 1);
    EXPECT_FALSE(session.canUserMove());

    view.answers = {2};
    // The first leave question is answered "No", so the game and the member stay.
    EXPECT_FALSE(session.leaveToMenu());
    EXPECT_TRUE(session.gameScreenShown);
    EXPECT_EQ(rig.club.slot(1).memberName, "Alpha");

    EXPECT_TRUE(session.leaveToMenu());
    EXPECT_EQ(view.questions(), (std::vector<int>{10, 10}));
    // Leaving removes Alpha, Beta moves up to slot 1 and slot 2 is freed, with one club write.
    EXPECT_EQ(rig.club.slot(1).memberName, "Beta");
    EXPECT_TRUE(rig.club.slot(2).isFree());
    EXPECT_EQ(rig.store.clubWrites, 1);
    EXPECT_EQ(session.result, ResultNoGame);
    EXPECT_EQ(session.mode, ModeNone);
    EXPECT_FALSE(session.gameScreenShown);
    EXPECT_TRUE(rig.online.counters.empty()) << "an abandoned game is not reported as played";
}

TEST_F(ScriptedGame, NetworkGameWaitsForThePeerAndOffersADraw) {
    ScriptedOpponent peer;
    session.setPeer(&peer);
    view.networkChoice = NetworkChoice{1, "Host", "Guest"};
    session.networkTournament();
    ASSERT_TRUE(session.networkGame);
    EXPECT_EQ(session.TopSideColour, 2) << "the server plays white";
    EXPECT_EQ(view.drawCaption, "To offer a drawn game");
    EXPECT_TRUE(view.enabled[SessionCommand::Draw]);
    ASSERT_TRUE(rig.move("e2e4"));
    EXPECT_EQ(peer.userMoves, std::vector<std::string>{"e2e4"});
    // Until the peer's move arrives the opponent's turn does nothing and White's move stays the
    // last one.
    EXPECT_FALSE(session.opponentTurnDue()) << "nothing to play before the peer's move arrives";
    session.opponentTurn();
    EXPECT_EQ(session.sideToMove, 1);

    session.peerMoveArrived(moveFromText("e7e5", 2));
    session.opponentTurn();
    EXPECT_EQ(rig.at("e5"), TopPawn);
    EXPECT_EQ(session.sideToMove, 2);
    EXPECT_EQ(peer.requests, 0) << "a peer's move is not asked for";
    EXPECT_EQ(opponent.requests, 0);

    session.draw();
    // The draw offer goes to the peer as a record line, and the user's clock stops while it waits.
    EXPECT_EQ(peer.records, std::vector<QString>{"hxni1 #### #### ####"});
    EXPECT_TRUE(session.DrawOfferPending);
    EXPECT_FALSE(rig.move("d2d4")) << "no move while the offer waits";
    EXPECT_TRUE(session.clocks().running(Clocks::Opponent));
    EXPECT_FALSE(session.clocks().running(Clocks::User));

    // Leaving counts the tournament game as lost and closes the connection.
    EXPECT_TRUE(session.leaveToMenu());
    // Kind 13 asks about leaving the tournament, kind 9 follows; the loss is written to the
    // history once.
    EXPECT_EQ(view.questions(), (std::vector<int>{13, 9}));
    EXPECT_EQ(peer.leaves, 1);
    EXPECT_EQ(rig.store.historyWrites, 1);
    EXPECT_EQ(rig.network.entries()[0].opponentWins, 1);
}

TEST_F(ScriptedGame, UserMateInANetworkGameIsFoundWithoutTheOpponent) {
    ScriptedOpponent peer;
    session.setPeer(&peer);
    view.networkChoice = NetworkChoice{1, "Host", "Guest"};
    session.singleNetworkGame();
    for (const auto& [mine, theirs] :
         std::vector<std::pair<std::string, std::string>>{{"e2e4", "f7f6"}, {"d2d4", "g7g5"}}) {
        ASSERT_TRUE(rig.move(mine));
        session.peerMoveArrived(moveFromText(theirs, 2));
        session.opponentTurn();
    }
    // The user's mate is found by the session itself, so the peer is not consulted.
    ASSERT_TRUE(rig.move("d1h5"));
    EXPECT_EQ(session.result, ResultWon);
    EXPECT_EQ(view.labels[SessionLabel::Message], "Mate!");
    EXPECT_EQ(view.questions(), std::vector<int>{1});
    EXPECT_TRUE(view.enabled[SessionCommand::Save]) << "a finished network game may be saved";
    EXPECT_TRUE(view.enabled[SessionCommand::ToMenu]);
}

TEST_F(ScriptedGame, EachKindOfGameStartsWithItsColoursLevelAndNames) {
    ClubRecord member = ClubTable::newMember("Member", "pw");
    member.games = 3;
    rig.club.slot(3) = member;
    rig.club.slot(ClubTable::kOnlineSlot) = member;
    rig.club.slot(ClubTable::kScratchSlot) = ClubTable::newMember("Newcomer", "pw");
    rig.settings.level = 6;
    rig.settings.firstMove = 1;
    // Each case gives a club choice mode, the name chosen, and the expected colour, level and
    // names label.
    struct Case {
        int mode;
        QString chosenName;
        int topSideColour, level;
        QString names;
    };
    for (const Case& c : {
             Case{6, "Newcomer", 1, 5, "Newcomer : Computer"},  // a new member starts with black
             Case{10, "ignored", 2, 5, "Nick : Computer"},      // the account's nick
             Case{3, "Member", 2, 5, "Member : Computer"},      // three games: white
         }) {
        view.clubChoice = ClubChoice{c.mode, c.chosenName};
        session.tournamentWithPc();
        EXPECT_EQ(session.mode, c.mode);
        EXPECT_EQ(session.TopSideColour, c.topSideColour) << c.mode;
        EXPECT_EQ(view.pieceColours, c.topSideColour);
        EXPECT_EQ(session.level, c.level) << c.mode;
        EXPECT_EQ(view.labels[SessionLabel::Names], c.names);
        // Only modes up to 6 have a score page.
        EXPECT_EQ(view.enabled[SessionCommand::Score], c.mode <= 6);
        EXPECT_EQ(session.sideToMove, c.topSideColour);
        EXPECT_EQ(view.handSide, c.topSideColour);
        ASSERT_TRUE(session.leaveToMenu());
    }
    // Each running game was left with one kind 10 question.
    EXPECT_EQ(view.questions(), (std::vector<int>{10, 10, 10}));
    // Leaving a running game removes the member from slot 3, while the online slot keeps its
    // record.
    EXPECT_TRUE(rig.club.slot(3).isFree()) << "the member who left a running game is gone";
    EXPECT_EQ(rig.club.slot(ClubTable::kOnlineSlot).memberName, "Member")
        << "the account's record stays";
    EXPECT_EQ(view.onlineLeft, 3);

    // A single game takes the options' colour and level.
    session.singleGameWithPc();
    EXPECT_EQ(session.TopSideColour, 1);
    EXPECT_EQ(session.level, 6);
    EXPECT_EQ(session.levelOption, 6);
    session.shutdown();
}

TEST_F(ScriptedGame, ClosingTheWindowDuringAClubGameAsksAndRemovesTheMember) {
    rig.club.slot(1) = ClubTable::newMember("Alpha", "pw");
    rig.club.slot(1).games = 4;
    view.clubChoice = ClubChoice{1, "Alpha"};
    session.tournamentWithPc();
    opponent.deferred = true;
    session.opponentTurn();
    ASSERT_TRUE(session.thinking);
    view.answers = {2};
    // The first close question is answered "No": closing is refused and the search goes on.
    EXPECT_FALSE(session.mayClose());
    EXPECT_TRUE(session.thinking) << "\"No\" keeps the game and its search";
    // The second question is accepted: the search is cancelled once and the member is removed.
    EXPECT_TRUE(session.mayClose());
    EXPECT_EQ(view.questions(), (std::vector<int>{7, 7}));
    EXPECT_FALSE(session.thinking);
    EXPECT_EQ(opponent.cancels, 1);
    EXPECT_TRUE(rig.club.slot(1).isFree());
    opponent.answer();  // a late answer changes nothing
    EXPECT_EQ(rig.at("e2"), TopPawn) << "the opponent plays white from the top";
}

TEST_F(ScriptedGame, AnOpponentThatCannotGoOnLosesTheGameWithAMessage) {
    ScriptedOpponent peer;
    peer.deferred = true;
    session.setPeer(&peer);
    view.networkChoice = NetworkChoice{1, "Host", "Guest"};
    session.networkTournament();
    ASSERT_TRUE(rig.move("e2e4"));
    session.draw();
    ASSERT_TRUE(session.DrawOfferPending);

    // The failure arrives while a draw offer is pending; the session ends the game as a win and
    // clears the offer.
    peer.fail(OpponentFailure::InvalidRecord, "The opponent sent an invalid move");
    EXPECT_EQ(view.messages, std::vector<QString>{"The opponent sent an invalid move"});
    EXPECT_EQ(session.result, ResultWon);
    EXPECT_FALSE(session.DrawOfferPending);
    EXPECT_FALSE(rig.move("d2d4")) << "the game is over";
    EXPECT_EQ(rig.network.entries()[0].userWins, 1) << "the win reaches the network history";

    // After the game a late failure only shows its message.
    peer.fail(OpponentFailure::Disconnected, "Connection lost");
    EXPECT_EQ(session.result, ResultWon);
    EXPECT_EQ(view.messages.size(), 2u);
}

TEST_F(ScriptedGame, AnEngineGameWaitsForTheEngineAndAFailureInThePromotionWindowEndsItOnce) {
    ScriptedOpponent engine;
    engine.deferred = true;
    session.setEngine(&engine);
    view.networkChoice = NetworkChoice{0, "Marina", ""};
    ASSERT_TRUE(session.uciGame(QStringLiteral("An engine with a very long name")));
    EXPECT_EQ(session.mode, ModeUci);
    // The engine's name is cut to its first 20 characters.
    EXPECT_EQ(session.engineName, QStringLiteral("An engine with a ver"));  // 20 characters
    EXPECT_EQ(session.userName, QStringLiteral("Marina"));
    EXPECT_FALSE(session.engineStarting) << "a scripted engine is ready at once";

    // A white pawn one step from promotion, the engine to fail while the window is open. Games
    // are only loaded into single games: the engine game takes the position over.
    session.mode = ModeSingle;
    ASSERT_TRUE(rig.load({"00000006", "A0000000", "00000000", "00000000", "00000000", "00000000",
                          "00000000", "0000F000"},
                         2, 30));
    session.mode = ModeUci;
    // The engine fails from inside the promotion window, after the piece is chosen.
    view.onPromotion = [&] { engine.fail(OpponentFailure::Crashed, "The engine has stopped"); };
    view.promotionAnswers = {1};  // a knight: the engine hears "a7a8n"
    ASSERT_TRUE(rig.move("a7a8"));
    EXPECT_EQ(engine.userMoves.back(), "a7a8n") << "the move is complete before the failure";
    EXPECT_EQ(session.result, ResultWon);
    EXPECT_EQ(view.messages, std::vector<QString>{"The engine has stopped"});
    const std::vector<int> asked = view.questions();
    // The failure and the move could each end the game, but the result question comes once.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 1), 1) << "one result, one question";
    EXPECT_EQ(rig.engine.entries()[0].userWins, 1);
    EXPECT_EQ(rig.engine.entries()[0].games, 1);
    EXPECT_GE(engine.leaves, 1) << "the engine is told to quit when its game ends";
}
