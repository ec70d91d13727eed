#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "bookkeepingview.h"
#include "rules/board.h"

namespace chess {

// The labels of the game screen the session writes.
enum class SessionLabel {
    Names,      // "user : opponent"
    Score,      // the two clocks
    ThinkTime,  // how long the computer thought about its last move
    Message,    // check, mate and stalemate
    Opening,    // the name of the opening the moves so far follow
};

// The commands whose menu items and buttons the session enables and disables.
enum class SessionCommand {
    GameModes,  // the four items that start a game
    Resign,
    Draw,
    Save,
    Load,
    SaveHistory,
    ToMenu,
    Score,
    // Taking back the last full move (single games against the computer or an engine).
    TakeBack,
};

// What the club window chose: a member's slot (1-5), the new member's scratch slot (6) or the
// rated online game (10), and the names to show.
struct ClubChoice {
    int mode = 0;
    QString userName;
};

// What the welcome dialog of a network game settled: the role (1 the server, 2 the client) and the
// user's name; the peer's address stays with the window.
struct NetworkChoice {
    int netRole = 0;
    QString userName;
    QString opponentName;
};

// Everything the session shows, plays or asks. The main window implements it; tests script it.
// The sound and voice settings are the view's to apply: the session names what is to be heard.
class SessionView : public BookkeepingView {
  public:
    // Screens. The game screen comes with the background of the material panel, the captions of
    // the six game buttons in the current language and an empty chat list.
    virtual void showGameScreen() = 0;
    // Hides the game screen and shows the menu screen, with the menu-screen items enabled.
    virtual void showMenuScreen() = 0;

    // The board. The piece pictures follow the colours: the user plays black when
    // `topSideColour` is 1.
    virtual void setPieceColours(int topSideColour) = 0;
    virtual void drawBoard(const Board& board) = 0;
    // Redraws the squares a move of the user changed (from, to, and the rook's squares or the
    // square of a pawn taken en passant).
    virtual void drawSquares(const Board& board, const std::vector<Square>& squares) = 0;
    virtual void drawMaterialPanel(const Board& board) = 0;
    // The hand points at the side to move (1 the opponent, 2 the user), or is hidden.
    virtual void showTurnHand(bool visible, int sideToMove) = 0;
    // The two player figures: 0 at rest (a new game), and at the end 1 the opponent's side cheers,
    // 2 the user's, 3 neither.
    virtual void animateResult(int result) = 0;
    // The search's progress bar.
    virtual void showProgress(bool visible, int percent) = 0;

    // The program's message window: up to two lines and a link.
    virtual void showMessage(const QString& line1, const QString& line2, const QString& link) = 0;

    virtual void setLabel(SessionLabel label, const QString& text) = 0;
    virtual void showLabel(SessionLabel label, bool visible) = 0;
    virtual void enableCommand(SessionCommand command, bool enabled) = 0;
    // "To agree on a drawn game" against the computer, "To offer a drawn game" in a network game.
    virtual void setDrawCaption(const QString& caption) = 0;

    // The move list: line `index` is replaced, or appended when it is the next line.
    virtual void clearMoveList() = 0;
    virtual void setMoveListLine(int index, const QString& line) = 0;

    // The promotion window: 1 knight, 2 bishop, 3 rook, 4 queen.
    virtual int askPromotion() = 0;

    // A sound effect ("WHod", "WRub", "WWin", "WBad"). A waiting one joins the queue of the
    // sounds the session continues after (afterSounds); the call itself never waits.
    virtual void playEffect(const QString& name, bool wait) = 0;
    // Speaks a square: voice digit 1 for a move's start, 2 for its destination; waiting or not
    // as playEffect.
    virtual void speakSquare(const Square& square, int voiceDigit, bool wait) = 0;

    // Other windows.
    virtual std::optional<ClubChoice> runClubWindow() = 0;
    virtual std::optional<NetworkChoice> runWelcomeDialog(int mode) = 0;
    // The records window: 1 champions, 2 history of network games, 3 the member, 4 engine games.
    virtual void showRecords(int kind) = 0;
    // The logged-in account's nick, the user's name in a rated online game.
    virtual QString accountNick() const = 0;
    // The online login state goes back from playing to logged in.
    virtual void onlineGameLeft() = 0;

    // Network games.
    // Appends a line to the chat list of the game screen.
    virtual void addChatLine(const QString& line) = 0;
    // --- Waiting sounds ---
    // Runs `next` once every waiting sound asked for so far has ended, at once when none is
    // queued or playing (sound off, no output). The view runs no event loop of its own for it.
    virtual void afterSounds(std::function<void()> next) = 0;

    // --- Screen readers ---
    // A half-move has been played: `before` is the position it was played on, `side` who played
    // it, and `promotionKind` the piece kind (2 knight .. 5 queen) a pawn became, else 0. The
    // view tells a screen reader the move in words.
    virtual void announceMove(const Position& before, int side, const HalfMove& move,
                              int promotionKind) = 0;
};

}  // namespace chess
