#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bookkeeping.h"
#include "clocks.h"
#include "opponent.h"
#include "rules/game.h"
#include "rules/gamefile.h"
#include "rules/pgn.h"
#include "sessionview.h"
#include "store/clubtable.h"
#include "store/settings.h"
#include "timesource.h"

namespace chess {

// The kinds of game.
enum GameMode : uint8_t {
    ModeNone = 0,  // the menu screen
    ModeClub1 = 1,
    ModeClub2 = 2,
    ModeClub3 = 3,
    ModeClub4 = 4,
    ModeClub5 = 5,
    ModeNetTournament = 6,  // also the club's scratch slot
    ModeSingle = 7,
    ModeUci = 8,
    ModeOnlineTournament = 9,
    ModeOnlineRated = 10,
};

enum GameResult : uint8_t {
    ResultRunning = 0,
    ResultLost = 1,
    ResultWon = 2,
    ResultDrawn = 3,
    ResultRepetition = 4,  // drawn by threefold repetition; counted as 3 once announced
    ResultNoGame = 5,
};

// The phases the turn hand follows.
enum GamePhase : uint8_t {
    PhaseStarted = 1,
    PhasePlaying = 2,  // after the opponent's first half-move
    PhaseOver = 3,
    PhaseLoaded = 4,  // a game read from a file, the user to move
    PhaseLoadedOver = 5,
};

// The one game in progress and its turn cycle: who is to move, the opponent's turn, the end tests
// after every half-move, the clocks, and the end of the game with its bookkeeping. It draws and
// asks through the view and gets the top side's moves from an opponent; it opens no window.
class GameSession {
  public:
    // The record texts a network game sends when it ends on this side.
    static constexpr const char* kResignRecord = "hxwon #### #### ####";
    static constexpr const char* kDrawOfferRecord = "hxni1 #### #### ####";
    static constexpr const char* kTimeOutRecord = "hxtim #### #### ####";
    static constexpr const char* kDrawAcceptRecord = "hxni2 #### #### ####";
    static constexpr const char* kDrawDeclineRecord = "hxni3 #### #### ####";
    // From this move number on a game against the computer may be agreed drawn.
    static constexpr int kDrawFromMove = 73;

    GameSession(SessionView& view, Bookkeeping& books, ClubTable& club, const Settings& settings,
                const TimeSource& time, Opponent& computer);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The engine of engine games and the peer of network games, when there are.
    void setEngine(Opponent* engine);
    void setPeer(Opponent* peer);

    // The session's fields.
    uint8_t mode = ModeNone;
    bool networkGame = false;
    uint8_t NetRole = 0;        // 0 none, 1 the server (plays white), 2 the client (plays black)
    uint8_t TopSideColour = 2;  // 1: the opponent plays white; 2: the user does
    uint8_t sideToMove = 2;     // 1 the opponent, 2 the user
    uint8_t result = ResultNoGame;
    int level = 7;
    int levelOption = 7;
    uint8_t colourOption = 2;
    QString OpponentName;
    QString userName;
    bool thinking = false;
    bool gameScreenShown = false;
    bool menuScreenShown = true;
    bool PeerMovePending = false;
    HalfMove peerMove;
    char peerPromotion = 0;
    bool DrawOfferPending = false;
    bool gameOverSent = false;
    int lastScore = 0;
    uint8_t gameCode = 27;
    uint8_t gamePhase = PhaseStarted;
    // Set by the windows that start such games.
    QString engineName;           // the engine of an engine game (at most 20 characters)
    bool engineStarting = false;  // an engine game whose engine is not ready yet
    double tournamentRating = 0;  // online tournament game: the two players' ratings
    double opponentTournamentRating = 0;
    // The last search: when it started and ended (time of day) and how long it took.
    double thinkStart = 0;
    double thinkEnd = 0;

    const Game& game() const { return game_; }
    Clocks& clocks() { return clocks_; }
    const Clocks& clocks() const { return clocks_; }

    // The commands that start a game from the menu screen.
    void singleGameWithPc();
    void tournamentWithPc();
    void singleNetworkGame();
    void networkTournament();
    // Starts a network game (mode 6, 7 or 9) once the welcome dialog or another window has made
    // the connection and the two programs have exchanged their names.
    void beginNetworkGame(int gameMode, const NetworkChoice& choice);
    // The engine window's "Play": an engine game against the engine set up in the engine
    // opponent, after the welcome dialog has asked the user's name. The engine starts with the
    // game; the user's moves wait until it has answered. False when nothing started.
    bool uciGame(const QString& name);

    void newGame(int gameMode);
    // Does the session take a move of the user now?
    bool canUserMove() const;
    // The user's half-move, after the board accepted the drop. False when it is refused (not the
    // user's turn, or not a legal move); nothing changes then.
    bool userMove(const Square& from, const Square& to);
    // Is the opponent's turn due on this tick of the game timer?
    bool opponentTurnDue() const;
    // One tick of the game timer: starts the opponent's half-move when it is due.
    void opponentTurn();
    // The peer's move record has arrived; the next tick plays it. A pawn that reaches the last
    // row becomes a queen unless the record names another piece ('n', 'b', 'r').
    void peerMoveArrived(const HalfMove& move, char promotionLetter = 0);
    void resign();
    void draw();
    void timeOut();
    // The engine or the peer cannot go on: the message is shown and a running game ends as the
    // opponent's loss.
    void opponentFailed(OpponentFailure failure, const QString& message);
    void endGame();

    // The peer's records in a network game.
    // Does the game wait for the peer's move now (a running network game, the peer to move and
    // no move of it waiting)?
    bool peerMoveExpected() const;
    // The peer resigned, or its time is over: the user wins.
    void peerResigned();
    void peerTimeOver();
    // The peer offers a draw; the user agrees or declines.
    void peerOffersDraw();
    // The peer's answer to the user's draw offer.
    void peerAnswersDraw(bool accepted);
    // The peer's accumulated thinking time after its move.
    void peerTimeArrived(double opponentTime);
    // A chat line: the user's is sent to the peer, the peer's is shown with the message sound.
    void sendChat(const QString& line);
    void peerChat(const QString& line);

    // Leaves the game for the menu screen, asking first while a game runs. False when the user
    // chose to stay.
    bool leaveToMenu();
    void showScore();
    // Continues a saved game with the user to move; only in a single game with the computer.
    // False, with the game unchanged, when it is refused or the lines are not a saved game.
    bool loadGame(const std::vector<std::string>& lines, SavedGameError* error = nullptr);
    // The window is asked to close: asks on the game screen whether to leave the game and, on
    // "Yes", settles a running game as leaving it does and shuts down. False keeps the window
    // (also while the waiting sounds of a move play; the window may ask again after them).
    bool mayClose();
    // Are the waiting sounds of a half-move playing? Until they end, the step that follows them
    // (the next clock, the commands, the end of the game) has not run and nothing else of the
    // game acts: drops, the opponent's turn, Load, resigning, leaving and closing are refused.
    bool soundsPlaying() const { return soundsPending_; }
    // The opening the moves follow, as the index of its name (0-17), or -1 while none is named.
    int openingName() const { return openingName_; }
    // The window closes: a running search is dropped and the clocks stop.
    void shutdown();

    // --- Take back ---
    // May the last full move be taken back now? Only in a running single game against the
    // computer or an engine game (never a networked, club, rated or tournament game, where it
    // would change a counted result), once the user has moved, and not while a move's sounds or
    // its promotion window are open.
    bool canTakeBack() const;
    // Takes back the user's last half-move together with the opponent's reply to it, or the
    // user's move alone while the reply has not come (the search or the engine's "go" is given
    // up and its late answer dropped). The board, the castling and en-passant flags, the history,
    // the move list, the move number, the opening's name and the engine's move string return to
    // what they were before the user's move; the clocks keep the time already charged and the
    // user's clock runs again as it did then. False, with nothing changed, when refused.
    bool takeBack();

    // --- Games and positions from other programs ---
    // The game as PGN: the players' names, the date, the result and every half-move since the
    // position the game started from (the opening position, a loaded game or a set-up position).
    PgnGame pgnGame() const;
    // The position to copy as FEN, with the side to move.
    std::string fen() const;
    // Why a game or position cannot be continued.
    enum class ContinueRefusal { None, NotNow, NoMoveLeft };
    // Continues a game read from PGN or set up from a FEN in a single game against the computer:
    // from the menu screen a new single game starts, a single game against the computer is
    // replaced (a running search is given up). The user takes the side to move at the end of the
    // record's moves, which must be the bottom side of the record's orientation. NotNow while
    // another kind of game runs or a move's sounds play, NoMoveLeft when the side to move has no
    // legal move; the running game is untouched then.
    ContinueRefusal continueGame(const PgnGame& record);

  private:
    Opponent* currentOpponent() const;
    void cancelSearch();
    bool playUserMove(const Square& from, const Square& to);
    void initialPosition();
    void showMoveList();
    // The four heading lines of the move list: the date, the time and "user/opponent".
    void writeMoveListHeadings();
    // Shows a changed line of the move list and any lines added after the view's last one.
    void showMoveListLine(int index);
    void showNames();
    void enableForPlay();
    void enableAfterOpponentMove();
    void showTurnHand();
    void finishSearch(uint64_t turn, const OpponentMove& answer);
    void applyOpponentMove(const OpponentMove& answer);
    void playOpponentMove(const OpponentMove& answer);
    // Continues with `next` once the waiting sounds end; a step given up meanwhile (the game
    // ended, left or replaced) drops it.
    void afterSounds(std::function<void()> next);
    void showOpeningName();
    void hideOpeningName();
    void showBoardMessage(bool userInCheck);
    GameFacts facts(int gameResult) const;
    bool voiceOn() const { return settings_.voice; }

    SessionView& view_;
    Bookkeeping& books_;
    ClubTable& club_;
    const Settings& settings_;
    const TimeSource& time_;
    Opponent& computer_;
    Opponent* engine_ = nullptr;
    Opponent* peer_ = nullptr;
    Game game_;
    Clocks clocks_;
    uint64_t turn_ = 0;       // the reply of an older turn is dropped
    int shownMoveLines_ = 0;  // lines of the move list the view holds
    uint64_t soundStep_ = 0;  // a continuation of an older step is dropped
    bool soundsPending_ = false;
    int openingName_ = -1;
    int userMoving_ = 0;      // inside userMove: an opponent's failure waits for its end
    std::optional<std::pair<OpponentFailure, QString>> heldFailure_;

    // Take back: the game as it stood before each of the user's half-moves.
    struct TakeBackPoint {
        Game game;
        size_t recordMoves = 0;  // half-moves in the record then
        int openingName = -1;
        uint8_t gamePhase = PhaseStarted;
        bool userClockRan = false;
    };
    bool takeBackMode() const;
    void showTakeBack();
    // The half-move just played into the record, with the piece a promotion left.
    void recordMove(const HalfMove& move, bool pawnMoved);
    // The record starts afresh from the game as it stands, `side` to move.
    void restartRecord(int side);
    std::vector<TakeBackPoint> takeBackPoints_;
    PgnGame record_;  // where the game started and every half-move since
};

}  // namespace chess
