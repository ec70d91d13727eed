// The program's one top-level window, TForm1: the splash, the menu screen and the game screen,
// the main menu with its enabling rules, the game timer, the start-up sequence and the closing
// questions. It shows what the game session asks for (it is the session's view) and routes every
// command to the session or to the window that serves it.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <memory>

#include "artstore.h"
#include "engine/uciengine.h"
#include "fwhint.h"
#include "game/bookkeeping.h"
#include "game/computeropponent.h"
#include "game/folderrecordstore.h"
#include "game/gamesession.h"
#include "game/sessionview.h"
#include "game/systemtimesource.h"
#include "gamescreen.h"
#include "menuscreen.h"
#include "net/peeropponent.h"
#include "offlinereport.h"
#include "rules/legalmoves.h"
#include "rules/positionmemo.h"
#include "soundplayer.h"
#include "splashscreen.h"
#include "store/clubtable.h"
#include "store/historytable.h"
#include "store/settings.h"

namespace chess {

class TFormUCI;
class PeerLink;
class TFormOpt;
class TFormTable;

class TForm1 : public QMainWindow, public SessionView {
    Q_OBJECT

  public:
    struct Options {
        QString programFolder;  // where the packs, the settings and the record files are
        bool audio = true;      // false: no sound device is opened (tests)
        // A fixed seed for the computer's choice among equal moves (tests).
        std::optional<uint32_t> searchSeed;
    };

    explicit TForm1(Options options, QWidget* parent = nullptr);
    ~TForm1() override;

    // The start-up steps of the first paint, in order. False when the program must end (a record
    // file is missing or damaged); the window then closes itself.
    bool firstPaint();
    bool started() const { return started_; }
    // The splash ends (a click on the window).
    void endSplash();

    GameSession& session() { return *session_; }
    // The engine of engine games and its window (created on first use).
    UciEngine& engine() { return *engine_; }
    TFormUCI* engineWindow();
    // The room's engine picture: the engine window, modal.
    void openEngineWindow();
    Settings& settings() { return settings_; }
    ArtStore& art() { return art_; }
    SoundPlayer& sounds() { return *sounds_; }
    SplashScreen* splash() const { return splash_; }
    TFWHint* hintWindow() const { return hint_; }
    MenuScreen* menuScreen() const { return menu_; }
    GameScreen* gameScreen() const { return game_; }
    QTimer& timer1() { return timer1_; }
    QAction* action(const QString& name) const;
    const ClubTable& club() const { return club_; }
    ClubTable& club() { return club_; }
    // What the end of a game hands to the online service.
    OfflineReport& onlineReport() { return online_; }
    // The folder of the executable, its packs and its data files.
    const QString& programFolder() const { return options_.programFolder; }
    // The client area (the three screens) without the menu bar.
    QWidget* clientArea() const { return client_; }

    // Changes the board style and the piece set as the options dialog does; during a game the
    // position is redrawn in the new style.
    void applyBoardAndPieces(int board, int pieceSet);
    // Colours the windows in theme 0 or 1: backgrounds, labels, buttons, hints, figures, title.
    void applyTheme(int theme);
    // Re-labels the window from the word tables for the current language, and the options
    // dialog while it is open.
    void applyLanguage();

    // The options dialog, modal; it registers itself while it exists so that a language switch
    // re-labels it with the window.
    void openOptions();
    void setOptionsDialog(TFormOpt* dialog) { optionsDialog_ = dialog; }
    TFormOpt* optionsDialog() const { return optionsDialog_; }
    // A network side that stands in for the window's own peer in the welcome dialog of a
    // network game (nullptr: the window's own).
    void setPeerLink(PeerLink* link);
    PeerLink* peerLink() const { return peerLink_; }
    // The welcome dialog for a club member (mode 1-5) or a new member (6): the member's name
    // when the password was confirmed.
    std::optional<QString> confirmClubMember(int mode);
    // The welcome dialog of an engine game (mode 8): the user's name when confirmed.
    std::optional<QString> confirmEngineGame(const QString& engineName);
    // The welcome dialog of a network game over the given link; the choice it confirmed.
    std::optional<NetworkChoice> askNetworkWelcome(int mode, PeerLink& link);
    // The online part sets up row 5 of the club window here (login state, rated online game).
    std::function<void(TFormTable&)> clubWindowSetup;
    // The online part: a game was left, a rated game no longer runs.
    std::function<void()> onlineGameLeftHook;

    // The windows that answer questions, for tests and for screens without a person: each
    // replaces the real dialog when set.
    std::function<int(int kind)> questionHook;
    std::function<int()> promotionHook;
    std::function<void(const QString&, const QString&, const QString&)> messageHook;
    std::function<void(int kind)> recordsHook;
    // Replaces the About (0) and Dedication (1) windows.
    std::function<void(int kind)> aboutHook;
    // Runs at the end of the start-up: the online service logs the saved account in here.
    std::function<void()> loginHook;
    // The logged-in account's nick, given by the online service; the top-ten nick without it.
    std::function<QString()> accountNickHook;
    // The online part opens the world top-ten submission of a completed club series here.
    std::function<void(int seriesScore)> seriesSubmissionHook;

    // Network games. The welcome dialog asks for the role, the address, the port and the name
    // and starts the connection through the peer link; it answers once the two programs have
    // exchanged their names, or nothing when it was cancelled.
    std::function<std::optional<NetworkChoice>(int mode, PeerLink& link)> welcomeDialogHook;
    PeerOpponent& peer() { return *peer_; }
    // What a network game is started with when no one types into the welcome dialog (tests and
    // scripted screens): the role (1 listen, 2 connect), the address and port, the user's name.
    struct NetworkRequest {
        int mode = 7;
        int netRole = 1;
        QString address;
        quint16 port = 0;
        QString userName;
    };
    // Listens or connects as asked and starts the game once the names have been exchanged.
    // False when the port cannot be opened or a game is on.
    bool startNetworkGame(const NetworkRequest& request);

    // Online tournament: readies the window's peer for a tournament game under the player's nick
    // and rating, before the tournament window listens or connects.
    void prepareTournamentPeer(const QString& nick, double rating);
    // Reads the address the service sees this computer at (empty when unknown); the welcome
    // dialog adds it to "My IP-addresses".
    std::function<void(std::function<void(QString)>)> publicAddressHook;

    // A message window with up to three lines, the third a link.
    void showMessage(const QString& line1, const QString& line2 = {},
                     const QString& link = {}) override;

    // SessionView
    void showGameScreen() override;
    void showMenuScreen() override;
    void setPieceColours(int topSideColour) override;
    void drawBoard(const Board& board) override;
    void drawSquares(const Board& board, const std::vector<Square>& squares) override;
    void drawMaterialPanel(const Board& board) override;
    void showTurnHand(bool visible, int sideToMove) override;
    void animateResult(int result) override;
    void showProgress(bool visible, int percent) override;
    void setLabel(SessionLabel label, const QString& text) override;
    void showLabel(SessionLabel label, bool visible) override;
    void enableCommand(SessionCommand command, bool enabled) override;
    void setDrawCaption(const QString& caption) override;
    void clearMoveList() override;
    void setMoveListLine(int index, const QString& line) override;
    int askPromotion() override;
    void playEffect(const QString& name, bool wait) override;
    void speakSquare(const Square& square, int voiceDigit, bool wait) override;
    std::optional<ClubChoice> runClubWindow() override;
    std::optional<NetworkChoice> runWelcomeDialog(int mode) override;
    void showRecords(int kind) override;
    QString accountNick() const override;
    void onlineGameLeft() override;
    void addChatLine(const QString& line) override;
    void afterSounds(std::function<void()> next) override;
    void announceMove(const Position& before, int side, const HalfMove& move,
                      int promotionKind) override;
    // BookkeepingView
    void playSound(const QString& name) override;
    int askQuestion(int kind) override;
    void showNotice(const BookkeepingNotice& notice) override;
    bool askRepeat(RetryQuestion question) override;
    void openSeriesSubmission(int seriesScore) override;

    // The commands of the menu and the buttons.
    void saveGame();
    void loadGame();
    void exportHistory();
    // The About window (0) or the Dedication window (1), modally.
    void showAbout(int kind);
    // Save, load and export with the file already chosen; the message shown on failure, else
    // an empty text.
    QString saveGameTo(const QString& path);
    QString loadGameFrom(const QString& path);
    QString exportHistoryTo(const QString& path);

    // --- Take back, and games and positions in PGN and FEN ---
    // Chooses the file of a save (`save` true) or a load; a test answers here in place of the
    // file dialog. An empty text: nothing chosen.
    std::function<QString(bool save, const QString& title, const QString& suggested,
                           const QString& filter)>
        fileDialogHook;
    void takeBack();
    void savePgn();
    void loadPgn();
    void copyFen();
    void startFromClipboardFen();
    // The same with the file or the text already chosen: the lines of the message shown on
    // failure, else nothing. A failed load leaves the running game as it was.
    QStringList savePgnTo(const QString& path);
    QStringList loadPgnFrom(const QString& path);
    QStringList startFromFen(const QString& fen);
    // Keyboard play: the text of the move box played as the user's move, through the same path
    // as a drop. A text that names no legal move gets the program's message; false when nothing
    // was played (also when the user may not move now).
    bool playTypedMove(const QString& typed);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenu();
    void connectCommands();
    void loadArt();
    void enableMenuScreenItems();
    void onMenuCommand(MenuScreen::Command command);
    void onTimer1();
    int closingQuestion() const;
    QImage titleImage(bool menuScreen) const;
    QAction* addItem(QMenu* menu, const QString& name);
    // Readies the peer for a network game of this mode before it connects.
    void preparePeer(int mode, std::function<QString()> localName);
    // The menu items and the button of take back, PGN and FEN.
    void buildRecordItems();
    void connectRecordItems();
    QString chooseFile(bool save, const QString& title, const QString& suggested,
                       const QString& filter);
    // Keyboard play and screen readers: the move box, the board's letters, the last move said
    // again in a new language.
    void connectKeyboard();
    void applyKeyboardLanguage();

    Options options_;
    Settings settings_;
    ClubTable club_;
    HistoryTable networkHistory_{RecordKind::Network};
    HistoryTable engineHistory_{RecordKind::Engine};
    FolderRecordStore store_;
    OfflineReport online_;
    SystemTimeSource time_;
    PositionMemo memo_;
    std::unique_ptr<Bookkeeping> books_;
    std::unique_ptr<ComputerOpponent> computer_;
    std::unique_ptr<UciEngine> engine_;  // outlives the session that plays against it
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<PeerOpponent> peer_;
    ArtStore art_;
    SoundPlayer* sounds_;
    TFWHint* hint_;
    TFormUCI* uciForm_ = nullptr;

    QWidget* client_;
    SplashScreen* splash_;
    MenuScreen* menu_;
    GameScreen* game_;
    QTimer timer1_;
    QMenu* mGame_ = nullptr;
    QMenu* mClub_ = nullptr;
    QMenu* mHelp_ = nullptr;
    QMap<QString, QAction*> actions_;
    bool splashPhase_ = true;
    bool firstPaintDone_ = false;
    bool firstPaintRan_ = false;
    bool started_ = false;
    bool closing_ = false;
    TFormOpt* optionsDialog_ = nullptr;
    PeerLink* peerLink_ = nullptr;
    // The promotion piece a typed move named (the promotion window's answer), while it is played.
    std::optional<int> typedPromotion_;
    // The last half-move told to a screen reader, to say it again after a language switch.
    struct Announced {
        Position before;
        int side = 0;
        LegalMove move;
    };
    std::optional<Announced> lastAnnounced_;
};

}  // namespace chess
