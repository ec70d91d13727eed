// The engine over a real process: the console's lines and its stop, the probe of the engine
// window, and whole engine games through the session against Debian's stockfish and against
// small scripted engines that misbehave on purpose.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "engine/consoleio.h"
#include "engine/engineprobe.h"
#include "engine/uciengine.h"
#include "game/folderrecordstore.h"
#include "rules/legalmoves.h"
#include "rules/notation.h"
#include "store/wordtables.h"
#include "tests/game/sessionfakes.h"

namespace chess {
namespace {

using testing::ensureApplication;

constexpr const char* kStockfish = "/usr/games/stockfish";

QString fixture(const char* name) {
    return QStringLiteral(TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Is any live (not zombie) process left in the group that a started program leads?
bool groupAlive(qint64 group) {
    if (group <= 0) return false;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        entry.toLongLong(&number);
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        // pid (comm) state ppid pgrp ...: the fields after the last ')'.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toLongLong() == group && fields[0] != "Z") return true;
    }
    return false;
}

// --- The console ---

TEST(ConsoleIO, LinesOfBothEndingsAndTheUnterminatedLastLine) {
    ensureApplication();
    TConsoleIO io;
    io.SplitMode = TSplitMode::smSplitchar;
    QStringList lines;
    bool ended = false;
    QObject::connect(&io, &TConsoleIO::ReceiveOutput,
                     [&](QObject*, const QString& line) { lines << line; });
    QObject::connect(&io, &TConsoleIO::ProcessStatusChange, [&](QObject*, bool running) {
        if (!running) ended = true;
    });
    QString err;
    QObject::connect(&io, &TConsoleIO::ReceiveError,
                     [&](QObject*, const QByteArray& data) { err += QString::fromUtf8(data); });
    io.RunProcess(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("read x; printf 'one\\r\\ntwo\\n'; echo oops >&2; "
                                              "printf \"got $x\\nlast\"")},
        QDir::tempPath());
    ASSERT_TRUE(waitUntil([&] { return io.IsRunning(); }, 5000));
    EXPECT_TRUE(io.SendInput(QStringLiteral("hello")));
    ASSERT_TRUE(waitUntil([&] { return ended; }, 5000));
    EXPECT_EQ(lines, (QStringList{"one", "two", "got hello", "last"}));
    EXPECT_EQ(err, QStringLiteral("oops\n"));
    EXPECT_FALSE(io.IsRunning());
    EXPECT_FALSE(io.SendInput(QStringLiteral("late")));
}

TEST(ConsoleIO, AProgramThatIgnoresQuitIsKilledWithItsChildren) {
    ensureApplication();
    qint64 group = 0;
    {
        TConsoleIO io;
        io.SplitMode = TSplitMode::smSplitchar;
        io.EnableKill = true;
        io.WaitTimeout = 300;
        io.RunProcess(fixture("stubborn.sh"), {}, QDir::tempPath());
        ASSERT_TRUE(waitUntil([&] { return io.processId() > 0; }, 5000));
        group = io.processId();
        io.StopProcess();
        EXPECT_FALSE(io.IsRunning());
        EXPECT_TRUE(groupAlive(group)) << "killed before its wait was over";
        EXPECT_TRUE(waitUntil([&] { return !groupAlive(group); }, 3000));
    }
    // Without the kill, the console's end still leaves nothing behind.
    {
        auto io = std::make_unique<TConsoleIO>();
        io->WaitTimeout = 200;
        io->RunProcess(fixture("stubborn.sh"), {}, QDir::tempPath());
        ASSERT_TRUE(waitUntil([&] { return io->processId() > 0; }, 5000));
        group = io->processId();
        io.reset();
        // The kill is sent when the console goes; the processes end a moment later.
        EXPECT_TRUE(waitUntil([&] { return !groupAlive(group); }, 2000));
    }
}

// --- The probe ---

TEST(EngineProbe, ReadsStockfishsNameAndAuthorAndStopsIt) {
    ensureApplication();
    EngineProbe probe;
    QString name, author;
    bool finished = false, failed = false;
    QObject::connect(&probe, &EngineProbe::identified, [&](const QString& n, const QString& a) {
        name = n;
        author = a;
    });
    QObject::connect(&probe, &EngineProbe::finished, [&] { finished = true; });
    QObject::connect(&probe, &EngineProbe::failed, [&] { failed = true; });
    probe.start(QString::fromLatin1(kStockfish), 200);
    ASSERT_TRUE(waitUntil([&] { return probe.processId() > 0; }, 5000));
    const qint64 group = probe.processId();
    ASSERT_TRUE(waitUntil([&] { return finished || failed; }, 10000));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Stockfish"))) << name.toStdString();
    EXPECT_EQ(author, QStringLiteral("the Stockfish developers (see AUTHORS file)"));
    EXPECT_EQ(probe.interval(), EngineProbe::kUciTickMs);
    EXPECT_TRUE(waitUntil([&] { return !groupAlive(group); }, 3000));
}

TEST(EngineProbe, APathWithBlanksIsOneProgram) {
    ensureApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("my engines")));
    const QString exe = dir.filePath(QStringLiteral("my engines/the promoter.sh"));
    ASSERT_TRUE(QFile::copy(fixture("promote.sh"), exe));
    QFile(exe).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EngineProbe probe;
    QString name, author;
    QObject::connect(&probe, &EngineProbe::identified, [&](const QString& n, const QString& a) {
        name = n;
        author = a;
    });
    probe.start(exe, 50);
    ASSERT_TRUE(waitUntil([&] { return !name.isEmpty() || !probe.running(); }, 5000));
    EXPECT_EQ(name, QStringLiteral("Promoter"));
    EXPECT_EQ(author, QStringLiteral("Test Suite"));
    probe.stop();
}

TEST(EngineProbe, GivesUpOnASilentProgramAndOnOneThatDoesNotStart) {
    ensureApplication();
    EngineProbe probe;
    int failures = 0;
    bool identified = false;
    QObject::connect(&probe, &EngineProbe::failed, [&] { ++failures; });
    QObject::connect(&probe, &EngineProbe::identified, [&] { identified = true; });
    probe.start(fixture("silent.sh"), 50);
    ASSERT_TRUE(waitUntil([&] { return probe.processId() > 0; }, 5000));
    const qint64 group = probe.processId();
    ASSERT_TRUE(waitUntil([&] { return failures > 0; }, 5000));
    EXPECT_EQ(probe.ticks(), EngineProbe::kMaxTicks + 1);
    EXPECT_FALSE(identified);
    EXPECT_TRUE(waitUntil([&] { return !groupAlive(group); }, 3000));

    probe.start(QStringLiteral("/nonexistent/engine"), 50);
    EXPECT_TRUE(waitUntil([&] { return failures == 2; }, 3000));
    EXPECT_FALSE(probe.running());
}

TEST(EnginePicture, TheFirstPictureOfTheFolderByName) {
    QTemporaryDir dir;
    EXPECT_EQ(enginePicture(dir.path()), QString());
    for (const char* name : {"engine", "readme.txt", "logo.JPG", "b.gif.txt", "a.bmp"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(enginePicture(dir.path()), dir.filePath(QStringLiteral("a.bmp")));
}

// --- Engine games through the session ---

// A session with an engine opponent, writing its record files into a scratch folder.
struct EngineRig {
    testing::FakeView view;
    testing::FakeTime time;
    Settings settings;
    ClubTable club;
    HistoryTable network{RecordKind::Network};
    HistoryTable engineHistory{RecordKind::Engine};
    QTemporaryDir folder;
    FolderRecordStore store{folder.path()};
    testing::FakeOnline online;
    Bookkeeping books{club, network, engineHistory, store, online, view};
    testing::ScriptedOpponent computer;
    UciEngine engine;
    std::unique_ptr<GameSession> session;

    EngineRig(const QString& exe, int depth, int firstMove) {
        ensureApplication();
        settings.voice = false;
        settings.firstMove = firstMove;
        settings.engineDepth = depth;
        view.networkChoice = NetworkChoice{0, QStringLiteral("Tester"), {}};
        session = std::make_unique<GameSession>(view, books, club, settings, time, computer);
        session->setEngine(&engine);
        engine.setEngine(exe, depth);
    }

    bool start(const QString& name) {
        if (!session->uciGame(name)) return false;
        return waitUntil([&] { return !session->engineStarting; }, 10000);
    }

    // One tick of the game timer: the engine's turn when it is due.
    void tick() {
        if (session->opponentTurnDue()) session->opponentTurn();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Waits until the user is to move (or the game is over).
    bool waitForUser(int ms = 10000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            if (session->result != ResultRunning || session->canUserMove()) return true;
            tick();
        }
        return false;
    }

    bool move(const std::string& text) {
        const HalfMove m = moveFromText(text, session->game().pos.topSideColour);
        return session->userMove({m.fromRow, m.fromCol}, {m.toRow, m.toCol});
    }

    QStringList wire(const QString& log) const {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// The user's move in a whole game: the first legal move that takes the most valuable piece, else
// the first legal move; always the same in the same position.
HalfMove pickUserMove(const Position& pos) {
    LegalMoves legal;
    generateLegalMoves(pos, BottomSide, legal);
    const LegalMove* best = nullptr;
    int bestValue = -1;
    for (const LegalMove& m : legal) {
        const int value = kindOf(pos.board.at(m.move.toRow, m.move.toCol));
        if (value > bestValue) best = &m, bestValue = value;
    }
    return best ? best->move : HalfMove{};
}

TEST(EngineGame, WholeGameAgainstStockfishAtDepthOneLandsInTheEngineHistory) {
    const QTemporaryDir logDir;
    const QString log = logDir.filePath(QStringLiteral("wire.log"));
    qputenv("ENGINE_LOG", log.toLocal8Bit());
    EngineRig rig(fixture("stockfish_tee.sh"), 1, 2);
    // Until the engine has answered its handshake the board takes no move.
    ASSERT_TRUE(rig.session->uciGame(QStringLiteral("Stockfish 15.1")));
    EXPECT_TRUE(rig.session->engineStarting);
    EXPECT_FALSE(rig.move("e2e4"));
    ASSERT_TRUE(waitUntil([&] { return !rig.session->engineStarting; }, 10000));
    const qint64 group = rig.engine.processId();
    ASSERT_GT(group, 0);

    // The exchange of an engine game's first two moves, line by line on the wire.
    ASSERT_TRUE(rig.move("e2e4"));
    ASSERT_TRUE(rig.waitForUser());
    const std::string reply =
        rig.engine.uci().Moves.substr(std::string("position startpos moves e2e4 ").size());
    ASSERT_EQ(reply.size(), 5u) << rig.engine.uci().Moves;
    const HalfMove next = pickUserMove(rig.session->game().pos);
    const std::string nextText = moveToText(next, 2);
    ASSERT_TRUE(rig.move(nextText));
    ASSERT_TRUE(rig.waitForUser());
    const QStringList wire = rig.wire(log);
    ASSERT_GE(wire.size(), 5);
    EXPECT_EQ(wire[0], QStringLiteral("uci"));
    EXPECT_EQ(wire[1], QStringLiteral("position startpos moves e2e4 "));
    EXPECT_EQ(wire[2], QStringLiteral("go depth 2 "));
    EXPECT_EQ(wire[3], QStringLiteral("position startpos moves e2e4 ") +
                           QString::fromStdString(reply + nextText) + QLatin1Char(' '));
    EXPECT_EQ(wire[4], QStringLiteral("go depth 2 "));

    // On to the end, with a cap on the half-moves.
    int userMoves = 2;
    while (rig.session->result == ResultRunning && userMoves < 300) {
        ASSERT_TRUE(rig.waitForUser()) << "the engine did not answer";
        if (rig.session->result != ResultRunning) break;
        ASSERT_TRUE(rig.move(moveToText(pickUserMove(rig.session->game().pos), 2)));
        ++userMoves;
    }
    ASSERT_NE(rig.session->result, ResultRunning) << "no result after " << userMoves << " moves";

    EXPECT_TRUE(rig.view.messages.empty()) << rig.view.messages.front().toStdString();

    // The game is in the engine history, on disk, and the engine has been told to quit.
    HistoryTable onDisk{RecordKind::Engine};
    ASSERT_EQ(onDisk.read(rig.store.pathOf(RecordKind::Engine)), RecordValidity::Valid);
    const HistoryEntry& top = onDisk.entries()[0];
    EXPECT_FALSE(top.free);
    EXPECT_EQ(top.userName, QStringLiteral("Tester"));
    EXPECT_EQ(top.opponentName, QStringLiteral("Stockfish 15.1"));
    EXPECT_EQ(top.games, 1);
    EXPECT_EQ(top.depth, 1);
    EXPECT_TRUE(waitUntil([&] { return !groupAlive(group); }, 3000));
    EXPECT_EQ(rig.wire(log).back(), QStringLiteral("quit"));
    qunsetenv("ENGINE_LOG");
}

// The position command an engine game has sent for the session's moves so far.
std::string positionFor(const GameSession& session) {
    std::string line = "position startpos moves ";
    for (const LegalMove& m : session.pgnGame().moves)
        line += moveToLongAlgebraic(m, session.game().pos.topSideColour) + ' ';
    return line;
}

// A legal move of the user other than `not`.
HalfMove otherUserMove(const Position& pos, const HalfMove& not_) {
    LegalMoves legal;
    generateLegalMoves(pos, BottomSide, legal);
    for (const LegalMove& m : legal)
        if (!(m.move == not_) && m.promotion == 0) return m.move;
    return {};
}

TEST(EngineGame, TakeBackShortensThePositionCommandAndDropsTheCancelledAnswer) {
    const QTemporaryDir logDir;
    const QString log = logDir.filePath(QStringLiteral("wire.log"));
    qputenv("ENGINE_LOG", log.toLocal8Bit());
    EngineRig rig(fixture("stockfish_tee.sh"), 1, 2);
    ASSERT_TRUE(rig.start(QStringLiteral("Stockfish")));
    GameSession& s = *rig.session;
    ASSERT_TRUE(rig.move("e2e4"));
    ASSERT_TRUE(rig.waitForUser());
    const std::string kept = rig.engine.uci().Moves;
    const HalfMove first = pickUserMove(s.game().pos);
    ASSERT_TRUE(rig.move(moveToText(first, 2)));
    ASSERT_TRUE(rig.waitForUser());
    ASSERT_EQ(s.result, ResultRunning);

    // A whole move back: the engine's reply and the user's move leave the move string.
    ASSERT_TRUE(s.takeBack());
    EXPECT_EQ(rig.engine.uci().Moves, kept);
    EXPECT_EQ(positionFor(s), kept);
    const HalfMove second = otherUserMove(s.game().pos, first);
    ASSERT_FALSE(second.isNone());
    ASSERT_TRUE(rig.move(moveToText(second, 2)));
    ASSERT_TRUE(rig.waitForUser());
    QStringList wire = rig.wire(log);
    ASSERT_GE(wire.size(), 2);
    EXPECT_EQ(wire[wire.size() - 2],
              QString::fromStdString(kept + moveToText(second, 2) + ' '));
    EXPECT_EQ(rig.engine.uci().Moves, positionFor(s));

    // Back again while the engine thinks deeply: it is told to stop, its answer is dropped, and
    // the next move is asked for once that answer is in.
    const std::string beforeThird = rig.engine.uci().Moves;
    rig.engine.uci().Depth = 10;
    const HalfMove third = pickUserMove(s.game().pos);
    ASSERT_TRUE(rig.move(moveToText(third, 2)));
    for (int i = 0; i < 5 && !s.thinking; ++i) rig.tick();
    ASSERT_TRUE(s.thinking);
    ASSERT_TRUE(s.takeBack());
    EXPECT_EQ(rig.engine.uci().Moves, beforeThird);
    rig.engine.uci().Depth = 1;
    const HalfMove fourth = otherUserMove(s.game().pos, third);
    ASSERT_TRUE(rig.move(moveToText(fourth, 2)));
    ASSERT_TRUE(rig.waitForUser());
    ASSERT_EQ(s.result, ResultRunning);
    wire = rig.wire(log);
    EXPECT_TRUE(wire.contains(QStringLiteral("stop")));
    EXPECT_EQ(wire[wire.size() - 2],
              QString::fromStdString(beforeThird + moveToText(fourth, 2) + ' '));
    EXPECT_EQ(wire.back(), QStringLiteral("go depth 2 "));
    // The engine's move string and the game agree move for move.
    EXPECT_EQ(rig.engine.uci().Moves, positionFor(s));
    EXPECT_EQ(s.pgnGame().moves.size(), 6u);  // e4, two replies, two moves kept, one reply
    EXPECT_TRUE(rig.view.messages.empty());
    EXPECT_TRUE(s.leaveToMenu());
    qunsetenv("ENGINE_LOG");
}

TEST(EngineGame, StockfishPlayingWhiteStartsWithTheBarePositionCommand) {
    const QTemporaryDir logDir;
    const QString log = logDir.filePath(QStringLiteral("wire.log"));
    qputenv("ENGINE_LOG", log.toLocal8Bit());
    EngineRig rig(fixture("stockfish_tee.sh"), 10, 1);  // depth 10: "go depth 20"
    ASSERT_TRUE(rig.start(QStringLiteral("Stockfish")));
    EXPECT_EQ(rig.engine.uci().Moves, "position startpos ");
    // Only the first request is looked at: the engine is stopped right after it.
    rig.tick();
    ASSERT_TRUE(waitUntil([&] { return rig.wire(log).size() >= 3; }, 5000));
    const QStringList wire = rig.wire(log);
    EXPECT_EQ(wire[1], QStringLiteral("position startpos "));
    EXPECT_EQ(wire[2], QStringLiteral("go depth 20 "));
    EXPECT_TRUE(rig.session->leaveToMenu());
    qunsetenv("ENGINE_LOG");
}

TEST(EngineGame, StockfishPlayingWhiteGetsMovesAfterItsFirstMove) {
    EngineRig rig(QString::fromLatin1(kStockfish), 1, 1);
    ASSERT_TRUE(rig.start(QStringLiteral("Stockfish")));
    ASSERT_TRUE(rig.waitForUser());
    const std::string& moves = rig.engine.uci().Moves;
    ASSERT_EQ(moves.rfind("position startpos moves ", 0), 0u) << moves;
    EXPECT_EQ(moves.size(), std::string("position startpos moves e2e4 ").size()) << moves;
    const qint64 group = rig.engine.processId();
    EXPECT_TRUE(rig.session->leaveToMenu());
    EXPECT_TRUE(waitUntil([&] { return !groupAlive(group); }, 3000));
}

TEST(EngineGame, MisbehavingEnginesLoseWithAMessageAndLeaveNoProcess) {
    for (const auto& [script, word, userFirst] :
         {std::tuple{"crash.sh", Word::EngineStopped, true},
          std::tuple{"illegal.sh", Word::EngineIllegalMove, true},
          std::tuple{"silent.sh", Word::EngineNoAnswer, false},
          std::tuple{"missing.sh", Word::EngineNotStarted, false}}) {
        SCOPED_TRACE(script);
        EngineRig rig(fixture(script), 1, 2);
        rig.view.answerByKind[1] = 1;  // "You have won!": stay on the board
        if (word == Word::EngineNoAnswer) {
            // A silent program: the handshake's deadline (shortened here) passes.
            rig.engine.setHandshakeTimeout(500);
            ASSERT_TRUE(rig.session->uciGame(QStringLiteral("Mute")));
            const qint64 group = rig.engine.processId();
            ASSERT_TRUE(waitUntil([&] { return rig.session->result != ResultRunning; }, 5000));
            EXPECT_TRUE(waitUntil([&] { return !groupAlive(group); }, 3000));
        } else if (!userFirst || word == Word::EngineNotStarted) {
            ASSERT_TRUE(rig.session->uciGame(QStringLiteral("Ghost")));
            ASSERT_TRUE(waitUntil([&] { return rig.session->result != ResultRunning; }, 5000));
        } else {
            ASSERT_TRUE(rig.start(QStringLiteral("Bad")));
            const qint64 group = rig.engine.processId();
            ASSERT_TRUE(rig.move("e2e4"));
            ASSERT_TRUE(rig.waitForUser());
            EXPECT_TRUE(waitUntil([&] { return !groupAlive(group); }, 3000));
        }
        // The engine's loss, with a message that names it, recorded in the engine history.
        EXPECT_EQ(rig.session->result, ResultWon);
        ASSERT_EQ(rig.view.messages.size(), 1u);
        EXPECT_TRUE(rig.view.messages[0].startsWith(text(word)))
            << rig.view.messages[0].toStdString();
        EXPECT_GT(rig.view.messages[0].size(), text(word).size());
        EXPECT_EQ(rig.engineHistory.entries()[0].userWins, 1);
        EXPECT_FALSE(rig.engine.uci().Open);
        EXPECT_FALSE(rig.session->engineStarting);
    }
}

TEST(EngineGame, EnginePromotesByLetterWithAPonderTailAndCrLf) {
    const QTemporaryDir logDir;
    const QString log = logDir.filePath(QStringLiteral("wire.log"));
    qputenv("ENGINE_LOG", log.toLocal8Bit());
    EngineRig rig(fixture("promote.sh"), 3, 2);
    ASSERT_TRUE(rig.start(QStringLiteral("Promoter")));
    for (const char* user : {"b2b3", "e2e3", "e3e4", "d2d3", "d3d4"}) {
        ASSERT_TRUE(rig.move(user)) << user;
        ASSERT_TRUE(rig.waitForUser()) << user;
        ASSERT_EQ(rig.session->result, ResultRunning) << user;
    }
    // a2xb1 with the letter q: a queen of the engine's stands on b1.
    EXPECT_EQ(
        rig.session->game().pos.board.at(squareFromText("b1", 2).row, squareFromText("b1", 2).col),
        TopQueen);
    EXPECT_EQ(rig.engine.uci().Moves,
              "position startpos moves b2b3 a7a5 e2e3 a5a4 e3e4 a4b3 d2d3 b3a2 d3d4 a2b1q ");
    EXPECT_TRUE(rig.view.messages.empty());
    EXPECT_TRUE(rig.session->leaveToMenu());
    // The engine read the position with the promotion letter in it.
    ASSERT_TRUE(
        waitUntil([&] { return rig.wire(log).value(rig.wire(log).size() - 1) == "quit"; }, 3000));
    const QStringList wire = rig.wire(log);
    ASSERT_GE(wire.size(), 3);
    EXPECT_EQ(wire[wire.size() - 3],  // the script's shell drops the trailing blank
              QStringLiteral("position startpos moves b2b3 a7a5 e2e3 a5a4 e3e4 a4b3 d2d3 b3a2 "
                             "d3d4"));
    EXPECT_EQ(wire[wire.size() - 2], QStringLiteral("go depth 6"));
    qunsetenv("ENGINE_LOG");
}

TEST(EngineGame, NoMoveLeftGoesToTheEndTests) {
    // After its five moves the scripted engine answers "bestmove (none)"; its king is not in
    // check, so the game ends drawn.
    EngineRig rig(fixture("promote.sh"), 3, 2);
    ASSERT_TRUE(rig.start(QStringLiteral("Promoter")));
    for (const char* user : {"b2b3", "e2e3", "e3e4", "d2d3", "d3d4", "a1b1"}) {
        ASSERT_TRUE(rig.move(user)) << user;
        ASSERT_TRUE(rig.waitForUser()) << user;
    }
    EXPECT_EQ(rig.session->result, ResultDrawn);
    EXPECT_TRUE(rig.view.messages.empty());
    EXPECT_FALSE(rig.engine.uci().Open);
}

TEST(EngineGame, LeavingARunningGameQuitsAStubbornEngineAndCountsAsALoss) {
    EngineRig rig(fixture("stubborn.sh"), 1, 1);  // the engine plays White, not asked yet
    ASSERT_TRUE(rig.start(QStringLiteral("Stubborn")));
    const qint64 group = rig.engine.processId();
    rig.view.answerByKind[9] = 1;  // "The party will be considered lost!"
    EXPECT_TRUE(rig.session->leaveToMenu());
    EXPECT_FALSE(rig.engine.uci().Open);
    EXPECT_TRUE(waitUntil([&] { return !groupAlive(group); }, 3000));
    EXPECT_EQ(rig.engineHistory.entries()[0].opponentWins, 1);
    EXPECT_TRUE(rig.view.messages.empty());
}

}  // namespace
}  // namespace chess
