// chesstool engine: a whole engine game without a window. The built-in computer sits in the
// user's seat and the engine plays the top side through the same engine opponent and session as
// in the program. Each move is printed in long algebraic form, one a line, and the last line is
// "result 1-0|0-1|1/2-1/2 REASON". The tool exits when the game ends, whatever the engine does,
// and leaves no engine process behind.
#include "engine_command.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "engine/uciengine.h"
#include "game/bookkeeping.h"
#include "game/gamesession.h"
#include "game/systemtimesource.h"
#include "rules/search.h"
#include "store/clubtable.h"
#include "store/historytable.h"
#include "store/settings.h"

using namespace chess;

namespace {

const char* kEngineUsage =
    "usage: chesstool engine --engine PATH [--depth N] [--level D] [--white|--black] "
    "[--move-time S]\n"
    "  --depth N      the engine's depth in moves, 1..10 (asked as 2N plies; default 1)\n"
    "  --level D      the built-in computer's depth, 1..9 (default 3)\n"
    "  --white        the built-in computer plays White (the default); --black: Black\n"
    "  --move-time S  give up on an engine that thinks longer than S seconds (default 60)\n";

// The screen of a game nobody watches: questions get their first answer (stay on the board),
// the promotion of the computer's pawn is a queen, messages are kept as the failure's text.
class ConsoleView : public SessionView {
  public:
    QString message;
    void playSound(const QString&) override {}
    int askQuestion(int) override { return 1; }
    void showNotice(const BookkeepingNotice&) override {}
    bool askRepeat(RetryQuestion) override { return false; }
    void openSeriesSubmission(int) override {}
    void showGameScreen() override {}
    void showMenuScreen() override {}
    void setPieceColours(int) override {}
    void drawBoard(const Board&) override {}
    void drawSquares(const Board&, const std::vector<Square>&) override {}
    void drawMaterialPanel(const Board&) override {}
    void showTurnHand(bool, int) override {}
    void animateResult(int) override {}
    void showProgress(bool, int) override {}
    void showMessage(const QString& line1, const QString&, const QString&) override {
        message = line1;
    }
    void setLabel(SessionLabel, const QString&) override {}
    void showLabel(SessionLabel, bool) override {}
    void enableCommand(SessionCommand, bool) override {}
    void setDrawCaption(const QString&) override {}
    void clearMoveList() override {}
    void setMoveListLine(int, const QString&) override {}
    int askPromotion() override { return 4; }
    void playEffect(const QString&, bool) override {}
    void speakSquare(const Square&, int, bool) override {}
    // Nothing is heard here, so what follows the sounds runs at once.
    void afterSounds(std::function<void()> next) override { next(); }
    void announceMove(const Position&, int, const HalfMove&, int) override {}
    void addChatLine(const QString&) override {}
    std::optional<ClubChoice> runClubWindow() override { return std::nullopt; }
    std::optional<NetworkChoice> runWelcomeDialog(int) override {
        return NetworkChoice{0, QStringLiteral("Computer"), {}};
    }
    void showRecords(int) override {}
    QString accountNick() const override { return {}; }
    void onlineGameLeft() override {}
};

// Nothing is written: the tool keeps no records.
struct NoStore : RecordStore {
    bool writeClub(const ClubTable&) override { return true; }
    bool writeHistory(const HistoryTable&) override { return true; }
};

struct NoOnline : OnlineReport {
    void sendTournamentRating(int) override {}
    void sendGameCounters(const std::array<int, 12>&) override {}
    bool uploadAccountRecord(const ClubRecord&) override { return true; }
    void endRatedGame() override {}
    std::optional<int> postWorldTopTen(int) override { return std::nullopt; }
    bool creditZars(int) override { return true; }
    void refreshZarsBalance() override {}
};

// The session never asks the built-in computer in an engine game.
struct NoComputer : Opponent {
    void requestMove(const Game&, int, Progress, Reply) override {}
    void cancel() override {}
    bool busy() const override { return false; }
};

// The game seen from the other chair: the board turned round, the sides' pieces swapped, so the
// search (which always plays the top side) can choose the user's move.
Game turnedRound(const Game& g) {
    auto turn = [](int x) { return x == 0 ? 0 : 13 - x; };
    Game m = g;
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 12; ++c) {
            const uint8_t v = g.pos.board.at(r, c);
            m.pos.board.at(13 - r, 13 - c) = isTopPiece(v)      ? static_cast<uint8_t>(v + 10)
                                             : isBottomPiece(v) ? static_cast<uint8_t>(v - 10)
                                                                : v;
        }
    m.pos.topSideColour = static_cast<uint8_t>(3 - g.pos.topSideColour);
    const EnPassantTargets& ep = g.pos.enPassant;
    m.pos.enPassant = {turn(ep.topRow), turn(ep.topCol), turn(ep.bottomRow), turn(ep.bottomCol)};
    m.pos.kingMoved = {g.pos.kingMoved[1], g.pos.kingMoved[0]};
    m.pos.rookMoved = {g.pos.rookMoved[3], g.pos.rookMoved[2], g.pos.rookMoved[1],
                       g.pos.rookMoved[0]};
    for (HalfMove& h : m.history.played)
        if (!h.isNone())
            h = {turn(h.fromRow), turn(h.fromCol), turn(h.toRow), turn(h.toCol), h.spare};
    return m;
}

bool toNumber(const std::string& s, int low, int high, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int engineCommand(const std::vector<std::string>& args) {
    std::string path;
    int depth = 1, level = 3, moveTime = 60;
    bool computerWhite = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--engine" && hasValue) {
            path = args[++i];
        } else if (a == "--depth" && hasValue) {
            if (!toNumber(args[++i], 1, 10, depth)) return std::fputs(kEngineUsage, stderr), 2;
        } else if (a == "--level" && hasValue) {
            if (!toNumber(args[++i], 1, 9, level)) return std::fputs(kEngineUsage, stderr), 2;
        } else if (a == "--move-time" && hasValue) {
            if (!toNumber(args[++i], 1, 86400, moveTime))
                return std::fputs(kEngineUsage, stderr), 2;
        } else if (a == "--white") {
            computerWhite = true;
        } else if (a == "--black") {
            computerWhite = false;
        } else {
            return std::fputs(kEngineUsage, stderr), 2;
        }
    }
    if (path.empty()) return std::fputs(kEngineUsage, stderr), 2;

    int argc = 1;
    char name[] = "chesstool";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    ConsoleView view;
    SystemTimeSource time;
    Settings settings;
    settings.voice = false;
    settings.firstMove = computerWhite ? 2 : 1;  // the user's seat: 2 plays White
    settings.engineDepth = depth;
    ClubTable club;
    HistoryTable network{RecordKind::Network}, engineHistory{RecordKind::Engine};
    NoStore store;
    NoOnline online;
    Bookkeeping books(club, network, engineHistory, store, online, view);
    NoComputer nobody;
    UciEngine engine;
    GameSession session(view, books, club, settings, time, nobody);
    session.setEngine(&engine);
    std::optional<OpponentFailure> failure;
    engine.setFailureHandler([&](OpponentFailure f, const QString& message) {
        failure = f;
        session.opponentFailed(f, message);
    });
    engine.setEngine(QString::fromLocal8Bit(path.c_str()), depth);

    PositionMemo memo;
    size_t printed = 0;  // words of the position command already printed
    QElapsedTimer engineClock;
    std::string timeOutReason;

    // The moves so far, from the engine's position command (both sides, promotions lettered).
    auto printMoves = [&] {
        const std::string& moves = engine.uci().Moves;
        std::vector<std::string> words;
        size_t at = 0;
        while (at < moves.size()) {
            const size_t end = moves.find(' ', at);
            const std::string w = moves.substr(at, end == std::string::npos ? end : end - at);
            if (!w.empty() && w != "position" && w != "startpos" && w != "moves")
                words.push_back(w);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        for (; printed < words.size(); ++printed) std::printf("%s\n", words[printed].c_str());
        std::fflush(stdout);
    };

    auto finish = [&](const char* score, const std::string& reason) {
        printMoves();
        std::printf("result %s %s\n", score, reason.c_str());
        if (!view.message.isEmpty())
            std::fprintf(stderr, "%s\n", view.message.toLocal8Bit().constData());
        std::fflush(stdout);
        engine.QuitEngine();
        app.exit(0);
    };

    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (session.result != ResultRunning) {
            tick.stop();
            const bool userWhite = session.TopSideColour == 2;
            const int r = session.result;
            std::string reason;
            if (failure) {
                reason = *failure == OpponentFailure::Crashed       ? "engine crashed"
                         : *failure == OpponentFailure::IllegalMove ? "engine made an illegal move"
                                                                    : "engine did not start";
            } else if (r == ResultDrawn || r == ResultRepetition) {
                reason = IsRepetition(session.game()) ? "repetition" : "stalemate";
            } else {
                reason = "checkmate";
            }
            const bool whiteWon = (r == ResultWon) == userWhite;
            finish(r == ResultDrawn || r == ResultRepetition ? "1/2-1/2"
                   : whiteWon                                ? "1-0"
                                                             : "0-1",
                   reason);
            return;
        }
        printMoves();
        if (session.opponentTurnDue()) {
            session.opponentTurn();
            engineClock.start();
            return;
        }
        if (session.thinking && engineClock.isValid() && engineClock.elapsed() > moveTime * 1000) {
            // No answer in time: the engine loses, as if it had stopped.
            tick.stop();
            session.leaveToMenu();
            finish(session.TopSideColour == 2 ? "1-0" : "0-1", "engine timed out");
            return;
        }
        if (!session.canUserMove()) return;
        if (session.game().moveNumber > 200) {
            tick.stop();
            session.leaveToMenu();
            finish("1/2-1/2", "move limit");
            return;
        }
        // The built-in computer chooses the user's move from the other chair.
        const Game turned = turnedRound(session.game());
        SearchOptions options;
        options.depth = level;
        options.seeded = true;
        options.seed = 1;
        const ComputerMove found = findComputerMove(turned, memo, options);
        if (found.move.isNone()) return;  // the end tests have already ended the game
        const HalfMove& m = found.move;
        session.userMove({13 - m.fromRow, 13 - m.fromCol}, {13 - m.toRow, 13 - m.toCol});
    });
    session.uciGame(QStringLiteral("Engine"));
    tick.start();
    return app.exec();
}
