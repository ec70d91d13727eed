// The external engine as the top side's opponent in an engine game: it starts the engine
// program, runs the handshake, keeps the position command that grows by one move per half-move,
// asks for each move with "go depth" at the doubled depth, reads "bestmove" back and checks it
// against the legal moves before the session sees it.
//
// One failure path: an engine that cannot be started, does not answer the handshake, ends
// during the game or answers a move that cannot be read or is not legal is stopped (killed if it
// ignores "quit") and reported through reportFailure, with a message naming the engine; the
// session then ends the game as the engine's loss. There is no time limit on a move: the user can
// always leave the game, which quits the engine.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "consoleio.h"
#include "game/opponent.h"
#include "uciprotocol.h"

namespace chess {

// The engine of the program: its path, folder, depth, open flag, move string and name.
struct TypeUCI {
    QString Exe;    // full path of the engine program; a single space once reset after a failure
    QString Path;   // its folder, with a trailing separator: the working directory and the picture
    int Depth = 3;  // in moves, 1..10; the engine is asked for twice as many plies
    bool Open = false;  // a program has been started and not yet told to quit
    std::string Moves;  // the position command under construction
    QString Name;       // from the engine's "id name" line
};

// The folder of an engine program with a trailing separator.
QString engineFolder(const QString& exe);

class UciEngine : public QObject, public Opponent {
    Q_OBJECT

  public:
    // Engine states: a start was asked for, the handshake runs, ready, a "go" is outstanding.
    enum State { Idle = -2, StartRequested = -1, Starting = 0, Ready = 3, Thinking = 4 };

    // How long the handshake may take before the engine counts as not answering.
    static constexpr int kHandshakeTimeoutMs = 15000;
    void setHandshakeTimeout(int ms) { handshakeDeadline_.setInterval(ms); }
    // The engine lines kept between two requests (the oldest half goes when they are full).
    static constexpr std::size_t kMaxLines = 4096;

    explicit UciEngine(QObject* parent = nullptr);
    ~UciEngine() override;

    TypeUCI& uci() { return uci_; }
    const TypeUCI& uci() const { return uci_; }
    // The program, its depth and the name to show in messages (the file name when empty).
    void setEngine(const QString& exe, int depth, const QString& name = {});

    State state() const { return state_; }
    qint64 processId() const { return io_.processId(); }
    // The engine's lines since the last "go" (the output list the game loop reads).
    const std::vector<std::string>& lines() const { return lines_; }
    // Every line sent to the engine, for the record of a game.
    const QStringList& sent() const { return sent_; }
    // Each line the engine prints, as it arrives.
    std::function<void(const QString&)> onLine;

    // Opponent
    void startGame(const Game& game, std::function<void()> ready) override;
    void requestMove(const Game& game, int level, Progress progress, Reply reply) override;
    void cancel() override;
    bool busy() const override { return static_cast<bool>(reply_); }
    void userMoved(const Game& game, const HalfMove& move, char promotionLetter) override;
    void takeBack(const Game& game, int halfMoves) override;
    void leave() override { QuitEngine(); }

    // Tells a running engine to quit; it is killed when it has not ended a second later.
    void QuitEngine();

  private:
    void send(const QString& line);
    void receive(const QString& line);
    void bestMove(const std::string& line);
    void processStatus(bool running);
    void fail(OpponentFailure failure, const QString& message);
    QString displayName() const;

    TConsoleIO io_;
    TypeUCI uci_;
    State state_ = Idle;
    int topSideColour_ = 2;
    Position position_;  // the position the outstanding "go" was asked on
    std::vector<std::string> lines_;
    QStringList sent_;
    std::function<void()> ready_;
    Reply reply_;
    bool dropBestMove_ = false;  // the outstanding "go" was cancelled: its answer is dropped
    // A request made while a cancelled "go" still runs: it is sent once that one has answered.
    std::function<void()> nextRequest_;
    QTimer handshakeDeadline_;
};

}  // namespace chess
