// Scripted stand-ins for the window, the opponent, the clock and the record files, shared by the
// session and clock tests.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "game/bookkeeping.h"
#include "game/gamesession.h"
#include "game/soundqueue.h"

namespace chess::testing {

// Creates a single QCoreApplication for the whole test process, since QTimer and the event-loop
// waits need one. The statics keep argc and argv alive as long as the application, which refers to
// them. Any later call finds the instance and does nothing.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "game_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// A clock that moves only when a test calls advance. Clock checks, such as the user's clock being
// near seven seconds, then depend on the seconds advanced and not on how long the test really ran.
class FakeTime : public TimeSource {
  public:
    QDateTime time{QDate(2024, 3, 7), QTime(14, 5, 9)};
    QDateTime now() const override { return time; }
    // addSecs returns a new value, so the assignment is what moves the time; negative seconds move
    // it back.
    void advance(int seconds) { time = time.addSecs(seconds); }
};

// One record for each thing the fake view was asked to do. value holds the question kind, the
// spoken square's code, or, for a promotion, the board-draw count. name holds the sound's name.
struct ViewEvent {
    enum Kind { Question, Effect, Sound, Speak, Promotion, MenuScreen, GameScreen } kind;
    int value = 0;
    QString name;
};

class FakeView : public SessionView {
  public:
    std::deque<int> answers;          // answers to questions in order; 1 once they run out
    std::map<int, int> answerByKind;  // fixed answers to some kinds, before the list
    std::deque<int> promotionAnswers;
    // The ordered log read by questions, effects and valuesOf; tests compare positions in it to
    // tell what happened before what.
    std::vector<ViewEvent> events;
    std::map<SessionCommand, bool> enabled;
    std::map<SessionLabel, QString> labels;
    std::map<SessionLabel, bool> labelShown;
    QString drawCaption;
    std::vector<QString> moveList;
    // Counts both whole-board and partial redraws, so a test can tell whether a move was drawn
    // before a window opened.
    int boardDraws = 0;
    bool handShown = false;
    int handSide = 0;
    int animation = -1;
    int pieceColours = 0;
    std::vector<int> records;
    std::optional<ClubChoice> clubChoice;
    std::optional<NetworkChoice> networkChoice;
    int onlineLeft = 0;
    std::vector<int> submissions;
    std::vector<QString> messages;
    std::vector<QString> chatLines;

    std::vector<int> questions() const { return valuesOf(ViewEvent::Question); }
    // Merges Effect and Sound events in their logged order, so names from playEffect and playSound
    // come back as one list.
    std::vector<QString> effects() const {
        std::vector<QString> out;
        for (const ViewEvent& e : events)
            if (e.kind == ViewEvent::Effect || e.kind == ViewEvent::Sound) out.push_back(e.name);
        return out;
    }
    std::vector<int> valuesOf(ViewEvent::Kind kind) const {
        std::vector<int> out;
        for (const ViewEvent& e : events)
            if (e.kind == kind) out.push_back(e.value);
        return out;
    }

    // BookkeepingView
    void playSound(const QString& name) override { events.push_back({ViewEvent::Sound, 0, name}); }
    // A fixed answer in answerByKind wins and leaves the queued answers untouched. Otherwise the
    // next queued answer is used, or 1 once the queue is empty. Example: answers {3} and
    // answerByKind {2: 0}; asking kind 2 returns 0, then kind 5 returns 3, then kind 5 again
    // returns 1.
    int askQuestion(int kind) override {
        events.push_back({ViewEvent::Question, kind, {}});
        if (answerByKind.count(kind)) return answerByKind[kind];
        if (answers.empty()) return 1;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    void showNotice(const BookkeepingNotice&) override {}
    // Always declines, so a retry question is never repeated.
    bool askRepeat(RetryQuestion) override { return false; }
    void openSeriesSubmission(int seriesScore) override { submissions.push_back(seriesScore); }

    // SessionView
    void showGameScreen() override { events.push_back({ViewEvent::GameScreen, 0, {}}); }
    void showMenuScreen() override { events.push_back({ViewEvent::MenuScreen, 0, {}}); }
    void setPieceColours(int topSideColour) override { pieceColours = topSideColour; }
    void drawBoard(const Board&) override { ++boardDraws; }
    void drawSquares(const Board&, const std::vector<Square>&) override { ++boardDraws; }
    void drawMaterialPanel(const Board&) override {}
    // Keeps only the latest state of the hand, not a history.
    void showTurnHand(bool visible, int sideToMove) override {
        handShown = visible;
        handSide = sideToMove;
    }
    void animateResult(int result) override { animation = result; }
    void showProgress(bool, int) override {}
    void showMessage(const QString& line1, const QString&, const QString&) override {
        messages.push_back(line1);
    }
    void setLabel(SessionLabel label, const QString& text) override { labels[label] = text; }
    void showLabel(SessionLabel label, bool visible) override { labelShown[label] = visible; }
    void enableCommand(SessionCommand command, bool on) override { enabled[command] = on; }
    void setDrawCaption(const QString& caption) override { drawCaption = caption; }
    void clearMoveList() override { moveList.clear(); }
    // The gtest ASSERT macros return from this void function on failure, so a bad index records a
    // failure and leaves the list unchanged. With two lines, index 2 appends a third, index 1
    // rewrites the second, and index 3 fails.
    void setMoveListLine(int index, const QString& line) override {
        ASSERT_GE(index, 0);
        ASSERT_LE(index, static_cast<int>(moveList.size())) << "a line may only be appended";
        if (index == static_cast<int>(moveList.size()))
            moveList.push_back(line);
        else
            moveList[index] = line;
    }
    // Runs after the promotion event is logged and before the answer is taken.
    std::function<void()> onPromotion;  // runs while the promotion window is open
    // A promotion's value is the number of board drawings before the window opened.
    int askPromotion() override {
        // Logged before answering, so the value is the draw count at the moment the window opens;
        // the promotion test expects one more than before the move.
        events.push_back({ViewEvent::Promotion, boardDraws, {}});
        if (onPromotion) onPromotion();
        // With no queued answer the window returns 4.
        if (promotionAnswers.empty()) return 4;
        const int a = promotionAnswers.front();
        promotionAnswers.pop_front();
        return a;
    }
    // With a queue the sounds go to it (audio on); without one nothing is heard and the
    // session's continuations run at once.
    SoundQueue* queue = nullptr;
    // Every effect is logged even without a queue, so tests run without audio still see the names.
    void playEffect(const QString& name, bool wait) override {
        events.push_back({ViewEvent::Effect, 0, name});
        if (queue) queue->play(name, wait);
    }
    // The square is encoded as row*100 + col*10 + digit: row 3, column 4, digit 2 gives 342 and
    // the queue gets "speak342", the same text the tests build to compare what was heard.
    void speakSquare(const Square& square, int digit, bool wait) override {
        events.push_back({ViewEvent::Speak, square.row * 100 + square.col * 10 + digit, {}});
        if (queue)
            queue->play(QStringLiteral("speak%1").arg(square.row * 100 + square.col * 10 + digit),
                        wait);
    }
    // Without a queue the continuation runs inside this call, before afterSounds returns. With a
    // queue it is handed to the queue's then and runs when the queue calls it.
    void afterSounds(std::function<void()> next) override {
        if (queue)
            queue->then(std::move(next));
        else
            next();
    }
    std::optional<ClubChoice> runClubWindow() override { return clubChoice; }
    std::optional<NetworkChoice> runWelcomeDialog(int) override { return networkChoice; }
    void showRecords(int kind) override { records.push_back(kind); }
    QString accountNick() const override { return QStringLiteral("Nick"); }
    void onlineGameLeft() override { ++onlineLeft; }
    void addChatLine(const QString& line) override { chatLines.push_back(line); }
    // The half-moves announced: the position played on, the side, the move, the promotion kind.
    struct Announced {
        Position before;
        int side;
        HalfMove move;
        int promotionKind;
    };
    std::vector<Announced> announced;
    // The position is stored by value, so later moves do not change what a test reads from before.
    void announceMove(const Position& before, int side, const HalfMove& move,
                      int promotionKind) override {
        announced.push_back({before, side, move, promotionKind});
    }
};

// An opponent that plays moves from a list, in coordinate notation ("g8f6"; "" for no move).
class ScriptedOpponent : public Opponent {
  public:
    // Consumed front first, one per answer; when empty, the reply carries a default OpponentMove.
    std::deque<std::string> moves;
    bool deferred = false;  // keep the reply until answer() instead of replying at once
    // Holds the session's callback between requestMove and answer; busy reports whether one is
    // stored.
    Reply pendingReply;
    int requests = 0;
    int cancels = 0;
    int leaves = 0;
    int lastLevel = 0;
    std::vector<std::string> userMoves;  // with the promotion letter
    std::vector<QString> records;
    std::vector<double> userTimes;
    std::function<void()> onRequest;

    // Stores the game's top-side colour, which answer needs to read the next text move under the
    // same orientation. onRequest runs before the reply is stored, and unless deferred the reply
    // is delivered inside this call.
    void requestMove(const Game& game, int level, Progress, Reply reply) override {
        ++requests;
        lastLevel = level;
        tsc_ = game.pos.topSideColour;
        if (onRequest) onRequest();
        pendingReply = std::move(reply);
        if (!deferred) answer();
    }
    // The reply is moved out and pendingReply cleared before calling it. busy is then false during
    // the callback, and a requestMove made from inside the reply keeps its own stored reply.
    void answer() {
        OpponentMove m;
        if (!moves.empty()) {
            m.move = moveFromText(moves.front(), tsc_);
            moves.pop_front();
        }
        Reply reply = std::move(pendingReply);
        pendingReply = nullptr;
        if (reply) reply(m);
    }
    // Drops the stored reply, so a later answer calls nothing back.
    void cancel() override {
        ++cancels;
        pendingReply = nullptr;
    }
    bool busy() const override { return static_cast<bool>(pendingReply); }
    // The promotion letter is appended: "a7a8" with 'b' gives "a7a8b", and a zero letter adds
    // nothing.
    void userMoved(const Game& game, const HalfMove& move, char letter) override {
        std::string text = moveToText(move, game.pos.topSideColour);
        if (letter) text += letter;
        userMoves.push_back(text);
    }
    void sendRecord(const QString& record) override { records.push_back(record); }
    void sendUserTime(double userClock) override { userTimes.push_back(userClock); }
    void leave() override { ++leaves; }
    // Gives up as an engine or a peer does when it cannot go on.
    void fail(OpponentFailure failure, const QString& message) { reportFailure(failure, message); }

  private:
    // Used by answer when no request has set the orientation yet.
    int tsc_ = 2;
};

// Counts writes; the prefix increment makes each result true, since the count is at least 1 after
// it.
struct FakeStore : RecordStore {
    int clubWrites = 0;
    int historyWrites = 0;
    bool writeClub(const ClubTable&) override { return ++clubWrites > 0; }
    bool writeHistory(const HistoryTable&) override { return ++historyWrites > 0; }
};

// Keeps only the game counters sent; the other calls report success or nothing.
struct FakeOnline : OnlineReport {
    std::vector<std::array<int, 12>> counters;
    void sendTournamentRating(int) override {}
    void sendGameCounters(const std::array<int, 12>& c) override { counters.push_back(c); }
    bool uploadAccountRecord(const ClubRecord&) override { return true; }
    void endRatedGame() override {}
    std::optional<int> postWorldTopTen(int) override { return std::nullopt; }
    bool creditZars(int) override { return true; }
    void refreshZarsBalance() override {}
};

// Everything a session needs, with the opponent of the caller's choice.
struct SessionRig {
    FakeView view;
    FakeTime time;
    Settings settings;
    ClubTable club;
    HistoryTable network{RecordKind::Network};
    HistoryTable engine{RecordKind::Engine};
    FakeStore store;
    FakeOnline online;
    // Declared after club, network, engine, store, online and view, so all of these are
    // constructed before books takes references to them.
    Bookkeeping books{club, network, engine, store, online, view};
    std::unique_ptr<GameSession> session;

    // The application exists before the session is built. The settings are fixed before
    // construction; with voice off and no queue, the session's continuations run at once.
    explicit SessionRig(Opponent& computer) {
        ensureApplication();
        settings.level = 3;
        settings.voice = false;
        settings.firstMove = 2;
        session = std::make_unique<GameSession>(view, books, club, settings, time, computer);
    }

    // A move of the user in coordinate notation, under the game's orientation.
    bool move(const std::string& text) {
        // The orientation comes from the current game, so after loading a game with other colours
        // the same text maps to other rows.
        const HalfMove m = moveFromText(text, session->game().pos.topSideColour);
        return session->userMove({m.fromRow, m.fromCol}, {m.toRow, m.toCol});
    }

    // Runs the event loop until the opponent's search has answered (or ten seconds passed).
    bool waitForOpponent() {
        // Polls the event loop every 20 ms and returns false if the search is still running after
        // the timeout.
        QElapsedTimer clock;
        clock.start();
        while (session->thinking && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !session->thinking;
    }

    // The opponent's turn, waited for.
    bool opponentTurn() {
        session->opponentTurn();
        return waitForOpponent();
    }

    // A saved game: eight rows from the far row, "0" empty, "1"-"6" the opponent's pieces,
    // "A"-"F" the user's; then the colours and the move number.
    bool load(const std::vector<std::string>& rows, int topSideColour, int moveNumber) {
        // Builds the saved-game lines: the eight rows, the colour, the move number, then four
        // fixed heading lines. kOpeningPosition with 2 and 1 gives fourteen lines.
        std::vector<std::string> lines = rows;
        lines.push_back(std::to_string(topSideColour));
        lines.push_back(std::to_string(moveNumber));
        for (const char* heading : {"01.02.2024", "10:00", "You/Computer", " "})
            lines.push_back(heading);
        return session->loadGame(lines);
    }

    // Converts the square under the current orientation and returns the raw board value there.
    uint8_t at(const std::string& square) const {
        const Square s = squareFromText(square, session->game().pos.topSideColour);
        return session->game().pos.board.at(s.row, s.col);
    }
};

}  // namespace chess::testing
