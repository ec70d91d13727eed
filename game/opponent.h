#pragma once

#include <QString>
#include <functional>

#include "rules/board.h"
#include "rules/game.h"

namespace chess {

// The top side's answer to one turn.
struct OpponentMove {
    // How a top pawn that reaches the last row is promoted: the computer and a peer always take a
    // queen; an engine names the piece with the letter of its move.
    enum class Promotion { Queens, Letter };

    HalfMove move;  // none: the opponent has no legal move
    Promotion promotion = Promotion::Queens;
    char promotionLetter = 0;
};

// Why an opponent cannot go on: the game then ends as the opponent's loss.
enum class OpponentFailure {
    NotStarted,     // the engine program did not start
    Crashed,        // the engine program ended during the game
    IllegalMove,    // a move that does not parse or is not legal on the board
    Disconnected,   // the peer's connection dropped
    InvalidRecord,  // the peer sent a record that cannot be read
};

// Whoever plays the top side: the built-in computer, an engine or a peer. The session asks for a
// move and gets the answer back on the user-interface thread, later or at once.
class Opponent {
  public:
    using Reply = std::function<void(const OpponentMove&)>;
    using Progress = std::function<void(int percent)>;
    // Called on the user-interface thread with the failure and a message for the user that names
    // the opponent.
    using Failed = std::function<void(OpponentFailure, const QString& message)>;

    virtual ~Opponent() = default;

    // A new game begins against this opponent. An engine starts its program and calls `ready`
    // once it answers (or reports a failure); the others are ready at once.
    virtual void startGame(const Game& game, std::function<void()> ready) {
        (void)game;
        ready();
    }

    // Works out the reply to the game's position at the given level. `reply` is called once on
    // the user-interface thread, unless the request is cancelled first; `progress` may be called
    // before it, also on that thread.
    virtual void requestMove(const Game& game, int level, Progress progress, Reply reply) = 0;
    // Drops the request that is running: no reply comes and nothing of it is applied.
    virtual void cancel() = 0;
    virtual bool busy() const = 0;

    // The user's half-move, with the letter of a promotion ('n', 'b', 'r' or 'q', else 0):
    // an engine appends it to its move string, a peer sends it.
    virtual void userMoved(const Game& game, const HalfMove& move, char promotionLetter) {
        (void)game, (void)move, (void)promotionLetter;
    }
    // The last `halfMoves` half-moves were taken back (the game is already back where it was): an
    // engine drops them from its move string.
    virtual void takeBack(const Game& game, int halfMoves) { (void)game, (void)halfMoves; }
    // A game record for the peer ("hxwon #### #### ####" and the like).
    virtual void sendRecord(const QString& record) { (void)record; }
    // The user's accumulated time (fraction of a day) for the peer.
    virtual void sendUserTime(double userClock) { (void)userClock; }
    // The game is left: an engine is told to quit, a connection is closed.
    virtual void leave() {}
    // A game against this opponent has been set up: a peer hands over the records that arrived
    // before the board was ready.
    virtual void gameStarted() {}

    void setFailureHandler(Failed failed) { failed_ = std::move(failed); }

  protected:
    void reportFailure(OpponentFailure failure, const QString& message) {
        if (failed_) failed_(failure, message);
    }

  private:
    Failed failed_;
};

}  // namespace chess
