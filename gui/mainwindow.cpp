/*
 * TForm1 is the main window. It holds three screens (splash, menu, game) in one fixed 900 x 600
 * client area, the menu bar, and the objects a game runs on. It also serves as the session's
 * outlet for drawing, labels, sounds, enabled commands and network set-up. Start-up runs once,
 * after the first show, through firstPaint. A splash click leads to the menu screen, and a
 * one-second timer then drives the opponent's turns. Menu actions are looked up by object name in
 * actions_, so every name used must first have been added by buildMenu or buildRecordItems.
 * Closing waits for announcements and the session's consent, then saves the settings.
 */
#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

#include "formopt.h"
#include "formuci.h"
#include "game/gamefiles.h"
#include "recolour.h"
#include "store/recordstartup.h"
#include "store/wordtables.h"
#include "theme.h"

namespace chess {

// The members are built in dependency order. books_ needs the club, the histories, the store and
// the window. session_ needs books_ and computer_. peer_ attaches to an existing session, and the
// engine is handed to the session last.
TForm1::TForm1(Options options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)), store_(options_.programFolder) {
    // Splash phase first: the screens exist but only the splash shows.
    client_ = new QWidget(this);
    client_->setFixedSize(900, 600);
    setCentralWidget(client_);
    splash_ = new SplashScreen(client_);
    menu_ = new MenuScreen(client_);
    // The game screen keeps a reference to art_, which stays empty until loadArt fills it during
    // firstPaint.
    game_ = new GameScreen(art_, client_);
    menu_->hide();
    game_->hide();
    // The six game buttons start light red until a theme colours them.
    for (int i = 1; i <= 6; ++i)
        game_->button(i)->setColours(winColor(8421631), Qt::black, winColor(8421631), Qt::black,
                                     Qt::white, Qt::darkGray);
    sounds_ = new SoundPlayer(options_.audio, this);
    // The window's own hints replace the standard tooltips.
    hint_ = new TFWHint(this);
    hint_->setEnabled(true);

    books_ = std::make_unique<Bookkeeping>(club_, networkHistory_, engineHistory_, store_, online_,
                                           *this);
    computer_ = std::make_unique<ComputerOpponent>(memo_);
    // The search takes its seed from the start-up options.
    computer_->setSeed(options_.searchSeed);
    session_ = std::make_unique<GameSession>(*this, *books_, club_, settings_, time_, *computer_);
    session_->gameCode = 27;
    peer_ = std::make_unique<PeerOpponent>();
    peer_->attach(session_.get());
    engine_ = std::make_unique<UciEngine>();
    session_->setEngine(engine_.get());

    // buildMenu must run first: connectCommands fetches actions through actions_[], which yields a
    // null action for a name not yet added.
    buildMenu();
    connectCommands();
    setWindowTitle(text(Word::MenuGame));
    // Fixed size: the menu bar above a 900 x 600 client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

    // The timer is only started by a successful firstPaint, so onTimer1 never runs before start-up
    // has completed.
    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, &TForm1::onTimer1);
}

TForm1::~TForm1() {
    // The timer stops and the sound queue is cleared first, so no tick or queued continuation
    // reaches the session during teardown.
    timer1_.stop();
    sounds_->queue().clear();
    if (session_) session_->shutdown();
    if (peer_) peer_->close();
    // The peer goes before the session: the session must not reach it any more.
    if (session_) session_->setPeer(nullptr);
    // The screens draw with the art and call the session: they go before either.
    delete client_;
    client_ = nullptr;
}

// The action's object name is also its key in actions_. Adding the same name again replaces the
// map entry, while the earlier action stays in the menu.
QAction* TForm1::addItem(QMenu* menu, const QString& name) {
    QAction* a = menu->addAction(name);
    a->setObjectName(name);
    actions_[name] = a;
    return a;
}

QAction* TForm1::action(const QString& name) const {
    // value() returns null for an unknown name without inserting it, unlike the actions_[] lookups
    // used elsewhere.
    return actions_.value(name);
}

void TForm1::buildMenu() {
    // Menu titles start empty; applyLanguage sets them at the end of buildMenu.
    mGame_ = menuBar()->addMenu(QString());
    mGame_->setObjectName(QStringLiteral("MGame"));
    for (const char* name : {"MGamePC1", "MGamePCT", "MGameNet1", "MGameNetT"})
        addItem(mGame_, QString::fromLatin1(name));
    mGame_->addSeparator();
    for (const char* name : {"MWon", "MNih"}) addItem(mGame_, QString::fromLatin1(name));
    mGame_->addSeparator();
    for (const char* name : {"MSave", "MLoad", "MSaveH"})
        addItem(mGame_, QString::fromLatin1(name));
    mGame_->addSeparator();
    addItem(mGame_, QStringLiteral("MOptions"));
    mGame_->addSeparator();
    addItem(mGame_, QStringLiteral("MExitM"));
    addItem(mGame_, QStringLiteral("MExit"));
    mClub_ = menuBar()->addMenu(QString());
    mClub_->setObjectName(QStringLiteral("MClub"));
    for (const char* name : {"MChamp", "MNet", "MScore"})
        addItem(mClub_, QString::fromLatin1(name));
    mHelp_ = menuBar()->addMenu(QString());
    mHelp_->setObjectName(QStringLiteral("MHelp"));
    for (const char* name : {"MAbout", "MPapa"}) addItem(mHelp_, QString::fromLatin1(name));
    // The record items must exist before applyLanguage, which sets their captions through
    // actions_.
    buildRecordItems();
    applyLanguage();
}

void TForm1::applyLanguage() {
    // The language is set first, because text() and charsetFor read the current language.
    setCurrentLanguage(languageFromIndex(settings_.language));
    // The character set of the window's hint and message label follows the language; the options
    // dialog, while open, re-labels itself first.
    const int charset = charsetFor(currentLanguage());
    hint_->setCharset(charset);
    game_->messageLabel()->setCharset(charset);
    if (optionsDialog_) optionsDialog_->applyLanguage();
    mGame_->setTitle(text(Word::MenuGame));
    mClub_->setTitle(text(Word::Club));
    mHelp_->setTitle(text(Word::Help));
    const std::pair<const char*, Word> captions[] = {{"MGamePC1", Word::SingleGameWithPc},
                                                     {"MGamePCT", Word::TournamentWithPc},
                                                     {"MGameNet1", Word::SingleNetworkGame},
                                                     {"MGameNetT", Word::NetworkTournament},
                                                     {"MWon", Word::ToSurrender},
                                                     {"MSave", Word::MenuSave},
                                                     {"MLoad", Word::Load},
                                                     {"MSaveH", Word::SaveHistory},
                                                     {"MOptions", Word::Setup},
                                                     {"MExitM", Word::ExitToMenu},
                                                     {"MExit", Word::Exit},
                                                     {"MChamp", Word::Champions},
                                                     {"MNet", Word::HistoryOfNetworkGames},
                                                     {"MScore", Word::Score},
                                                     {"MAbout", Word::About},
                                                     {"MPapa", Word::Dedication}};
    for (const auto& [name, row] : captions)
        actions_[QString::fromLatin1(name)]->setText(text(row));
    const std::pair<const char*, Word> recordCaptions[] = {{"MTakeBack", Word::TakeBack},
                                                           {"MSavePgn", Word::SaveAsPgn},
                                                           {"MLoadPgn", Word::LoadPgn},
                                                           {"MCopyFen", Word::CopyFen},
                                                           {"MFenStart", Word::StartFromFen}};
    for (const auto& [name, row] : recordCaptions)
        actions_[QString::fromLatin1(name)]->setText(text(row));
    // Only a network game on the game screen offers a draw; otherwise the item agrees to one.
    // Before the session exists this is false.
    const bool network = session_ && session_->gameScreenShown && session_->networkGame;
    actions_[QStringLiteral("MNih")]->setText(
        text(network ? Word::OfferDrawnGame : Word::AgreeDrawnGame));
    setWindowTitle(text(Word::Chess));
    menu_->applyLanguage();
    game_->applyLanguage();
    applyKeyboardLanguage();
    // The opening's name follows the language.
    if (session_ && session_->openingName() >= 0)
        setLabel(SessionLabel::Opening, text(static_cast<Word>(static_cast<int>(Word::SpanishGame) +
                                                               session_->openingName())));
    // The menu title is refreshed only while the menu screen shows; the game title is always
    // refreshed, ready for the next game.
    if (session_ && session_->menuScreenShown) menu_->setTitle(titleImage(true));
    game_->setTitle(titleImage(false));
}

void TForm1::connectCommands() {
    // Connects a menu action, found by object name, to a slot on this window.
    auto on = [this](const char* name, auto slot) {
        connect(actions_[QString::fromLatin1(name)], &QAction::triggered, this, slot);
    };
    on("MGamePC1", [this] { session_->singleGameWithPc(); });
    on("MGamePCT", [this] { session_->tournamentWithPc(); });
    on("MOptions", [this] { openOptions(); });
    on("MGameNet1", [this] { session_->singleNetworkGame(); });
    on("MGameNetT", [this] { session_->networkTournament(); });
    on("MWon", [this] { session_->resign(); });
    on("MNih", [this] { session_->draw(); });
    on("MSave", [this] { saveGame(); });
    on("MLoad", [this] { loadGame(); });
    on("MSaveH", [this] { exportHistory(); });
    on("MExitM", [this] { session_->leaveToMenu(); });
    on("MExit", [this] { close(); });
    on("MChamp", [this] { showRecords(1); });
    on("MNet", [this] { showRecords(2); });
    on("MScore", [this] { session_->showScore(); });
    on("MAbout", [this] { showAbout(0); });
    on("MPapa", [this] { showAbout(1); });
    connect(menu_, &MenuScreen::command, this, &TForm1::onMenuCommand);
    // Clicking the splash is the only way from the splash phase to the menu screen.
    connect(splash_, &SplashScreen::clicked, this, &TForm1::endSplash);
    // CButton1 .. CButton6: score, resign, draw, save, setup, to menu.
    connect(game_->button(1), &QPushButton::clicked, this, [this] { session_->showScore(); });
    connect(game_->button(2), &QPushButton::clicked, this, [this] { session_->resign(); });
    connect(game_->button(3), &QPushButton::clicked, this, [this] { session_->draw(); });
    connect(game_->button(4), &QPushButton::clicked, this, [this] { saveGame(); });
    connect(game_->button(6), &QPushButton::clicked, this, [this] { session_->leaveToMenu(); });
    // Edit1: Enter sends the chat line to the peer.
    connect(game_->chatInput(), &QLineEdit::returnPressed, this, [this] {
        const QString line = game_->chatInput()->text();
        // An empty line is neither sent nor cleared.
        if (line.isEmpty()) return;
        session_->sendChat(line);
        game_->chatInput()->clear();
    });
    connect(game_->button(5), &QPushButton::clicked, this, [this] { openOptions(); });
    connectRecordItems();

    BoardView* board = game_->board();
    // The board is given the session's game before its callbacks are set. Each callback reads the
    // session live, so the session must outlive the game screen.
    board->setGame(&session_->game());
    // The board accepts input only while the session says the user may move.
    board->inputAllowed = [this] { return session_->canUserMove(); };
    // Picking up a piece speaks its square with voice digit 1 and does not wait for the sound.
    board->onPickUp = [this](int row, int column) { speakSquare(Square{row, column}, 1, false); };
    // The session decides whether the move stands, and the board gets that verdict back.
    board->onUserMove = [this](const HalfMove& m) {
        return session_->userMove(Square{m.fromRow, m.fromCol}, Square{m.toRow, m.toCol});
    };
    connectKeyboard();
}

void TForm1::onMenuCommand(MenuScreen::Command command) {
    switch (command) {
        case MenuScreen::SingleGameWithPc:
            session_->singleGameWithPc();
            break;
        case MenuScreen::TournamentWithPc:
            session_->tournamentWithPc();
            break;
        case MenuScreen::SingleNetworkGame:
            session_->singleNetworkGame();
            break;
        case MenuScreen::NetworkTournament:
            session_->networkTournament();
            break;
        case MenuScreen::Options:
            openOptions();
            break;
        case MenuScreen::Champions:
            showRecords(1);
            break;
        case MenuScreen::NetworkHistory:
            showRecords(2);
            break;
        case MenuScreen::Exit:
            close();
            break;
        case MenuScreen::About:
            showAbout(0);
            break;
        case MenuScreen::Engine:
            openEngineWindow();
            break;
        default:
            // Commands without a case here are ignored.
            break;  // the other controls are disabled until their windows exist
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent fires on every show. This flag limits centring and start-up to the first one.
    if (firstPaintDone_) return;
    firstPaintDone_ = true;
    // Centred on the desktop.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The start-up runs once the window is on screen, as on its first paint.
    QTimer::singleShot(0, this, [this] {
        // The single-shot defers start-up until the event loop runs after showing. If it fails,
        // started_ stays false, so closeEvent neither asks the session nor saves the settings.
        if (!firstPaint()) close();
    });
}

QImage TForm1::titleImage(bool menuScreen) const {
    // The yellow title is used only for theme 1 on the menu screen. Every other case loads the
    // green one.
    const char colour = settings_.theme == 1 && menuScreen ? 'Y' : 'G';
    QImage title = ArtStore::title(settings_.language, colour);
    // A missing title is returned null and not recoloured.
    if (menuScreen || title.isNull()) return title;
    // During a game the green title takes the theme's colours: theme 0 copies green into blue,
    // theme 1 swaps red and green.
    recolourImage(title, 2, settings_.theme == 1 ? 1 : 5);
    return title;
}

void TForm1::loadArt() {
    // Boards 0 and 7 are built in; every other board needs the boards pack.
    if (settings_.board != 0 && settings_.board != 7 &&
        !ArtStore::registerPack(options_.programFolder,
                                QString::fromLatin1(ArtStore::BoardsPack))) {
        // Without the boards pack, the built-in board 0 is used instead and the user is told.
        showMessage(text(Word::CantFind) + QString::fromLatin1(ArtStore::BoardsPack));
        settings_.board = 0;
    }
    // A board that fails to load also falls back to board 0.
    if (!art_.loadBoardArt(settings_.board)) {
        settings_.board = 0;
        art_.loadBoardArt(0);
    }
    // Piece sets above 10 are the upright ones, which live in the pieces pack.
    const bool upright = settings_.pieceSet > 10;
    if (upright && !ArtStore::registerPack(options_.programFolder,
                                           QString::fromLatin1(ArtStore::PiecesPack))) {
        showMessage(text(Word::CantFind) + QString::fromLatin1(ArtStore::PiecesPack));
        // A missing pieces pack resets both choices to the built-in board 0 and set 1, and reloads
        // the board art to match.
        settings_.board = 0;
        settings_.pieceSet = 1;
        art_.loadBoardArt(0);
    }
    // A flat board takes a flat set and a perspective board an upright one.
    if (isPerspectiveStyle(settings_.board) != (settings_.pieceSet > 10))
        settings_.pieceSet = isPerspectiveStyle(settings_.board) ? 11 : 1;
    // The last fallback loads board 0 and set 1 without checking them, as they are the built-in
    // art.
    if (!art_.loadPieceArt(settings_.pieceSet)) {
        settings_.board = 0;
        settings_.pieceSet = 1;
        art_.loadBoardArt(0);
        art_.loadPieceArt(1);
    }
}

bool TForm1::firstPaint() {
    // A second call does not repeat the work; it reports whether the first call succeeded.
    if (firstPaintRan_) return started_;
    firstPaintRan_ = true;
    const QString folder = options_.programFolder;
    // 1. The settings; the level goes to the search.
    settings_.load(QDir(folder).filePath(QString::fromLatin1(SettingsFileName)));
    // Level 0 is taken as 7, and any other level passes through: 3 stays 3. firstMove 1 gives
    // colour option 1, and any other value gives 2.
    session_->levelOption = settings_.level == 0 ? 7 : settings_.level;
    session_->colourOption = settings_.firstMove == 1 ? 1 : 2;
    // 2. Language and theme, the menus off, the splash on.
    applyLanguage();
    applyTheme(settings_.theme);
    // The menus stay disabled through the splash; enableMenuScreenItems turns them on when the
    // menu screen shows.
    mGame_->setEnabled(false);
    mClub_->setEnabled(false);
    mHelp_->setEnabled(false);
    splash_->show();
    splash_->begin();
    // 3. Board and piece art.
    loadArt();
    // The screen is laid out only after loadArt, since the layout follows the board style that
    // loadArt may have changed.
    game_->layoutForStyle();
    // 4. The spoken squares.
    const bool speech = ArtStore::registerPack(folder, QString::fromLatin1(ArtStore::SpeechPack));
    sounds_->setSpeechAvailable(speech);
    if (!speech) {
        showMessage(text(Word::CantFind) + QString::fromLatin1(ArtStore::SpeechPack));
        // Voice is turned off in the settings, and closeEvent saves that for later starts.
        settings_.voice = false;
    }
    // 5. The record files, in order; the first bad one ends the program.
    const RecordStartup::Result records =
        RecordStartup::load(folder, club_, networkHistory_, engineHistory_);
    if (!records.ok) {
        showMessage(text(Word::FileIncorrectOrAbsent) + records.failedFile);
        // The return comes before started_ is set and the timer starts; showEvent's deferred call
        // then closes the window.
        return false;
    }
    // 6-7. News, the launch report and the saved login belong to the online service.
    if (loginHook) loginHook();
    // started_ is set only after every step above has succeeded. closeEvent, onTimer1 and
    // openEngineWindow all check it.
    started_ = true;
    timer1_.start();
    return true;
}

void TForm1::applyTheme(int theme) {
    // Any theme other than 1 becomes 0, so a stored 2 gives theme 0.
    settings_.theme = theme == 1 ? 1 : 0;
    setCurrentTheme(settings_.theme);
    hint_->applyTheme(settings_.theme);
    game_->setTheme(settings_.theme);
    game_->setFigureScheme(settings_.theme);
    game_->setTitle(titleImage(false));
    // During the splash the menu title is left alone; showMenuScreen sets it when the menu
    // appears.
    if (session_->menuScreenShown && !splashPhase_) menu_->setTitle(titleImage(true));
    // The material panel paints over the window background, so it is redrawn with the new theme.
    if (session_->gameScreenShown) drawMaterialPanel(session_->game().pos.board);
    // The room's icons and check boxes are drawn again over the new background.
    menu_->update();
}

void TForm1::endSplash() {
    // Only the first click acts; later clicks find the splash phase over.
    if (!splashPhase_) return;
    splashPhase_ = false;
    splash_->end();
    splash_->hide();
    // menuScreenShown is set before showMenuScreen, because the titles and applyLanguage test it.
    session_->menuScreenShown = true;
    showMenuScreen();
}

void TForm1::enableMenuScreenItems() {
    mGame_->setEnabled(true);
    mClub_->setEnabled(true);
    mHelp_->setEnabled(true);
    // Starting a game, options and the records are allowed here. Commands that need a running game
    // are turned off.
    for (const char* name : {"MGamePC1", "MGamePCT", "MOptions", "MGameNet1", "MGameNetT"})
        actions_[QString::fromLatin1(name)]->setEnabled(true);
    for (const char* name : {"MWon", "MNih", "MSave", "MLoad", "MSaveH", "MExitM", "MScore"})
        actions_[QString::fromLatin1(name)]->setEnabled(false);
    // A game from PGN or FEN may start from the menu screen; nothing else of them acts here.
    for (const char* name : {"MTakeBack", "MSavePgn", "MCopyFen"})
        actions_[QString::fromLatin1(name)]->setEnabled(false);
    for (const char* name : {"MLoadPgn", "MFenStart"})
        actions_[QString::fromLatin1(name)]->setEnabled(true);
    actions_[QStringLiteral("MExit")]->setEnabled(true);
    actions_[QStringLiteral("MChamp")]->setEnabled(true);
    actions_[QStringLiteral("MNet")]->setEnabled(true);
    menu_->setCommandEnabled(MenuScreen::SingleGameWithPc, true);
    menu_->setCommandEnabled(MenuScreen::TournamentWithPc, true);
    menu_->setCommandEnabled(MenuScreen::SingleNetworkGame, true);
    menu_->setCommandEnabled(MenuScreen::NetworkTournament, true);
    menu_->setCommandEnabled(MenuScreen::Options, true);
    menu_->setCommandEnabled(MenuScreen::Champions, true);
    menu_->setCommandEnabled(MenuScreen::NetworkHistory, true);
    menu_->setCommandEnabled(MenuScreen::Exit, true);
    menu_->setCommandEnabled(MenuScreen::About, true);
    menu_->setCommandEnabled(MenuScreen::Engine, true);
}

void TForm1::showMenuScreen() {
    // The menu screen plays no network game: a connection left over is closed.
    peer_->close();
    game_->hide();
    menu_->setTitle(titleImage(true));
    menu_->enter(settings_.theme);
    enableMenuScreenItems();
    // Rain plays only on the menu screen; showGameScreen turns it off.
    sounds_->setRain(settings_.rain);
}

void TForm1::showGameScreen() {
    menu_->leave();
    sounds_->setRain(false);
    game_->setTitle(titleImage(false));
    game_->applyLanguage();
    // Each game starts with an empty chat. The chat controls are enabled only for network games.
    game_->chatList()->clear();
    // The chat belongs to network games.
    const bool network = session_->networkGame;
    game_->chatList()->setEnabled(network);
    game_->chatInput()->setEnabled(network);
    game_->chatInput()->clear();
    game_->layoutForStyle();
    game_->show();
}

void TForm1::applyBoardAndPieces(int board, int pieceSet) {
    // The old board is kept so the later test can tell whether a relayout is needed.
    const int oldBoard = settings_.board;
    settings_.board = board;
    settings_.pieceSet = pieceSet;
    loadArt();
    // A new style lays the screen out again; a new set only redraws the pieces.
    if (settings_.board != oldBoard || !session_->gameScreenShown)
        game_->layoutForStyle();
    else
        game_->board()->prepare();
    if (session_->gameScreenShown) drawMaterialPanel(session_->game().pos.board);
}

void TForm1::setPieceColours(int topSideColour) {
    game_->board()->setTopSideColour(topSideColour);
    game_->board()->prepare();
}

void TForm1::drawBoard(const Board& board) {
    game_->board()->drawBoard(board);
}

// The list of squares is ignored; the board finds the changed squares itself.
void TForm1::drawSquares(const Board& board, const std::vector<Square>&) {
    // Every square whose piece changed is redrawn: the session's list and any other.
    game_->board()->refreshChanged(board);
}

void TForm1::drawMaterialPanel(const Board& board) {
    MaterialPanel* panel = game_->materialPanel();
    // The panel's background is the window background behind it.
    panel->setBackground(game_->backgroundAt(panel->geometry()));
    // The panel is oriented by which colour sits at the top of the board.
    panel->drawMaterialPanel(board, game_->board()->topSideColour());
}

void TForm1::showTurnHand(bool visible, int sideToMove) {
    game_->showTurnHand(visible, sideToMove);
}

void TForm1::animateResult(int result) {
    game_->animateResult(result);
}

void TForm1::showProgress(bool visible, int percent) {
    // The value is set before visibility, so the bar never shows a stale percentage.
    game_->progressBar()->setValue(percent);
    game_->progressBar()->setVisible(visible);
}

void TForm1::setLabel(SessionLabel label, const QString& caption) {
    switch (label) {
        case SessionLabel::Names:
            game_->setCaption(game_->nameLabel(), caption);
            break;
        case SessionLabel::Score:
            game_->setCaption(game_->scoreLabel(), caption);
            break;
        case SessionLabel::ThinkTime:
            game_->setCaption(game_->timeLabel(), caption);
            break;
        case SessionLabel::Message:
            game_->setCaption(game_->messageLabel(), caption);
            break;
        case SessionLabel::Opening:
            game_->setCaption(game_->openingLabel(), caption);
            break;
    }
}

void TForm1::showLabel(SessionLabel label, bool visible) {
    // Any label not named here, Message included, maps to the message label.
    TZarLabel* l = label == SessionLabel::Names       ? game_->nameLabel()
                   : label == SessionLabel::Score     ? game_->scoreLabel()
                   : label == SessionLabel::ThinkTime ? game_->timeLabel()
                   : label == SessionLabel::Opening   ? game_->openingLabel()
                                                      : game_->messageLabel();
    l->setVisible(visible);
}

// Each session command switches its menu items and the matching game-screen button together.
void TForm1::enableCommand(SessionCommand command, bool enabled) {
    auto item = [this](const char* name, bool on) {
        actions_[QString::fromLatin1(name)]->setEnabled(on);
    };
    switch (command) {
        case SessionCommand::GameModes:
            item("MGamePC1", enabled);
            item("MGamePCT", enabled);
            item("MGameNet1", enabled);
            item("MGameNetT", enabled);
            menu_->setCommandEnabled(MenuScreen::SingleGameWithPc, enabled);
            menu_->setCommandEnabled(MenuScreen::TournamentWithPc, enabled);
            menu_->setCommandEnabled(MenuScreen::SingleNetworkGame, enabled);
            menu_->setCommandEnabled(MenuScreen::NetworkTournament, enabled);
            // GameModes also covers the engine command on the menu screen, which has no menu-bar
            // item.
            menu_->setCommandEnabled(MenuScreen::Engine, enabled);
            break;
        case SessionCommand::Resign:
            item("MWon", enabled);
            game_->button(2)->setEnabled(enabled);
            break;
        case SessionCommand::Draw:
            item("MNih", enabled);
            game_->button(3)->setEnabled(enabled);
            break;
        case SessionCommand::Save:
            item("MSave", enabled);
            game_->button(4)->setEnabled(enabled);
            break;
        case SessionCommand::Load:
            item("MLoad", enabled);
            // Loading also covers starting from PGN or from FEN.
            item("MLoadPgn", enabled);
            item("MFenStart", enabled);
            break;
        case SessionCommand::SaveHistory:
            item("MSaveH", enabled);
            // Saving history also covers PGN export and FEN copy.
            item("MSavePgn", enabled);
            item("MCopyFen", enabled);
            break;
        case SessionCommand::ToMenu:
            item("MExitM", enabled);
            game_->button(6)->setEnabled(enabled);
            break;
        case SessionCommand::Score:
            item("MScore", enabled);
            game_->button(1)->setEnabled(enabled);
            break;
        case SessionCommand::TakeBack:
            item("MTakeBack", enabled);
            game_->takeBackButton()->setEnabled(enabled);
            break;
    }
}

void TForm1::setDrawCaption(const QString& caption) {
    actions_[QStringLiteral("MNih")]->setText(caption);
}

void TForm1::clearMoveList() {
    game_->moveList()->clear();
    // The last announcement is forgotten with the list, so the next move is announced even if it
    // matches the old one.
    lastAnnounced_.reset();
    game_->announce(QString());
}

void TForm1::setMoveListLine(int index, const QString& line) {
    QListWidget* list = game_->moveList();
    // Existing rows are overwritten. A later index is padded with empty rows: with 2 rows and
    // index 4, rows 2 and 3 are added empty, then the line at row 4.
    if (index < list->count()) {
        list->item(index)->setText(line);
    } else {
        while (list->count() < index) list->addItem(QString());
        list->addItem(line);
    }
    list->scrollToBottom();
}

void TForm1::playEffect(const QString& name, bool wait) {
    sounds_->playEffect(name, wait, settings_.sound);
}

void TForm1::playSound(const QString& name) {
    // Same as playEffect, but it never waits for the sound to finish.
    sounds_->playEffect(name, false, settings_.sound);
}

void TForm1::afterSounds(std::function<void()> next) {
    // The next step runs only after the queued sounds have played.
    sounds_->queue().then(std::move(next));
}

void TForm1::speakSquare(const Square& square, int voiceDigit, bool wait) {
    // The name depends on which colour is at the top, so the spoken square follows the board's
    // orientation.
    sounds_->speak(SoundPlayer::squareName(square.row, square.col, voiceDigit, settings_.language,
                                           game_->board()->topSideColour()),
                   wait, settings_.voice);
}

void TForm1::preparePeer(int mode, std::function<QString()> localName) {
    // Any earlier connection and its ready callback are dropped before a new peer is prepared.
    peer_->close();
    peer_->onReady = nullptr;
    std::optional<double> rating;
    // Only an online tournament sends a rating to the peer.
    if (mode == ModeOnlineTournament) rating = session_->tournamentRating;
    peer_->prepare(mode, std::move(localName), rating);
}

std::optional<NetworkChoice> TForm1::runWelcomeDialog(int mode) {
    // An engine game only asks the user's name.
    if (mode == ModeUci) {
        const std::optional<QString> name = confirmEngineGame(session_->engineName);
        if (!name) return std::nullopt;
        return NetworkChoice{0, *name, session_->engineName};
    }
    // A link set from outside stands in for the window's own peer.
    if (peerLink_) return askNetworkWelcome(mode, *peerLink_);
    // The name typed in the dialog is kept in the settings before the connection starts.
    preparePeer(mode, [this] { return settings_.playerName.left(PlayerNameCapacity); });
    std::optional<NetworkChoice> choice;
    // A set hook replaces the standard welcome dialog but drives the same peer.
    choice = welcomeDialogHook ? welcomeDialogHook(mode, *peer_) : askNetworkWelcome(mode, *peer_);
    peer_->onReady = nullptr;  // the dialog is gone
    // A cancelled dialog, or a peer that never became ready, closes the connection and gives no
    // choice.
    if (!choice || !peer_->ready()) {
        peer_->close();
        return std::nullopt;
    }
    // Role and opponent name come from the peer, overriding the dialog's values. A missing
    // opponent rating counts as 0.
    choice->netRole = peer_->role();
    choice->opponentName = peer_->opponentName();
    session_->opponentTournamentRating = peer_->opponentRating().value_or(0);
    return choice;
}

bool TForm1::startNetworkGame(const NetworkRequest& request) {
    // No new network game starts while one is on the game screen.
    if (session_->gameScreenShown) return false;
    const QString name = request.userName.left(PlayerNameCapacity);
    preparePeer(request.mode, [name] { return name; });
    peer_->onReady = [this, request, name] {
        // The game starts once the socket's handler has returned.
        QTimer::singleShot(0, this, [this, request, name] {
            // Checked again, because a game may have started, or the peer dropped, before the
            // deferred call ran.
            if (!peer_->ready() || session_->gameScreenShown) return;
            session_->opponentTournamentRating = peer_->opponentRating().value_or(0);
            session_->beginNetworkGame(request.mode, {peer_->role(), name, peer_->opponentName()});
        });
    };
    // Role 1 listens, and the result of listen is returned. Any other role connects and reports
    // true at once; connection failures are not reported here.
    if (request.netRole == 1) return peer_->listen(request.port);
    peer_->connectTo(request.address, request.port);
    return true;
}

void TForm1::prepareTournamentPeer(const QString& nick, double rating) {
    // The rating is stored before preparePeer, which reads it for an online tournament.
    session_->tournamentRating = rating;
    const QString name = nick.left(PlayerNameCapacity);
    preparePeer(ModeOnlineTournament, [name] { return name; });
}

void TForm1::addChatLine(const QString& line) {
    game_->chatList()->addItem(line);
    game_->chatList()->scrollToBottom();
}

QString TForm1::accountNick() const {
    // The hook, when set, takes precedence over the nick in the settings.
    if (accountNickHook) return accountNickHook();
    return settings_.nick;
}

void TForm1::onlineGameLeft() {
    if (onlineGameLeftHook) onlineGameLeftHook();
}

void TForm1::showNotice(const BookkeepingNotice& notice) {
    switch (notice.kind) {
        case BookkeepingNotice::Kind::CannotWrite:
            showMessage(text(Word::CantFind) + notice.fileName);
            break;
        case BookkeepingNotice::Kind::ScoreAndPlace:
            showMessage(
                text(Word::YourScore) + QStringLiteral(": ") + QString::number(notice.score),
                text(Word::YourPlace) + QStringLiteral(": ") + QString::number(notice.place));
            break;
        case BookkeepingNotice::Kind::Bonus:
            // For example, an amount of 5 reads as "<You get> 5 Zars!!!".
            showMessage(text(Word::YouGet) + QStringLiteral(" ") + QString::number(notice.amount) +
                        QStringLiteral(" Zars!!!"));
            break;
    }
}

// The question is ignored and the answer is always no.
bool TForm1::askRepeat(RetryQuestion) {
    // Only the online service's hand-overs ask this, and no online game can start yet.
    return false;
}

void TForm1::openSeriesSubmission(int seriesScore) {
    if (seriesSubmissionHook) seriesSubmissionHook(seriesScore);
}

TFormUCI* TForm1::engineWindow() {
    // Created once and parented to the window; later calls return the same dialog with its hooks
    // intact.
    if (uciForm_) return uciForm_;
    uciForm_ = new TFormUCI(settings_, this);
    uciForm_->messageHook = [this](const QString& message) { showMessage(message); };
    uciForm_->historyHook = [this] { showRecords(4); };
    uciForm_->playHook = [this](const QString& name) {
        // No engine game starts while another game is on the game screen. The engine path is
        // trimmed before use.
        if (session_->gameScreenShown) return false;
        engine_->setEngine(settings_.enginePath.trimmed(), settings_.engineDepth, name);
        return session_->uciGame(name);
    };
    return uciForm_;
}

void TForm1::openEngineWindow() {
    // The engine window is modal and only opens after start-up, from outside a game.
    if (!started_ || session_->gameScreenShown) return;
    engineWindow()->exec();
}

void TForm1::onTimer1() {
    // Each one-second tick acts only while a game is on screen.
    if (!started_ || !session_->gameScreenShown) return;
    // The busy cursor while an engine starts or thinks; the window stays usable meanwhile.
    const bool engineBusy =
        session_->mode == ModeUci && (session_->engineStarting || session_->thinking);
    // The cursor is changed only when its busy state differs, so each tick does not reset it.
    if (engineBusy != (game_->cursor().shape() == Qt::BusyCursor))
        game_->setCursor(engineBusy ? Qt::BusyCursor : Qt::ArrowCursor);
    // The session decides when the opponent's turn is due; the timer only polls it.
    if (session_->opponentTurnDue()) session_->opponentTurn();
}

QString TForm1::saveGameTo(const QString& path) {
    return chess::saveGame(path, session_->game());
}

QString TForm1::exportHistoryTo(const QString& path) {
    return chess::exportHistory(path, session_->game());
}

QString TForm1::loadGameFrom(const QString& path) {
    // The file is read into a copy first, so a bad file leaves the running game as it was.
    Game copy = session_->game();
    const QString failure = loadSavedGame(path, copy);
    if (!failure.isEmpty()) return failure;
    SavedGameError error = SavedGameError::None;
    // The session loads from the lines written back from the copy, so a file the session rejects
    // leaves the running game unchanged too.
    if (!session_->loadGame(savedGameLines(copy), &error))
        return text(Word::FileIncorrectOrAbsent) + QFileInfo(path).fileName();
    return {};
}

void TForm1::saveGame() {
    const QString path = QFileDialog::getSaveFileName(
        this, text(Word::MenuSave),
        QDir(options_.programFolder).filePath(QStringLiteral("Game1.chs")),
        QStringLiteral("Chess Files (*.chs)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    const QString failure = saveGameTo(path);
    if (!failure.isEmpty()) showMessage(failure);
}

void TForm1::loadGame() {
    // The open dialog starts in the program folder, where saveGame suggests Game1.chs.
    const QString path = QFileDialog::getOpenFileName(
        this, text(Word::Load), options_.programFolder, QStringLiteral("Chess Files (*.chs)"));
    if (path.isEmpty()) return;
    const QString failure = loadGameFrom(path);
    if (!failure.isEmpty()) showMessage(failure);
}

void TForm1::exportHistory() {
    const QString path = QFileDialog::getSaveFileName(
        this, text(Word::SaveHistory),
        QDir(options_.programFolder).filePath(QStringLiteral("Game1.txt")),
        QStringLiteral("Text Files (*.txt)"));
    if (path.isEmpty()) return;
    const QString failure = exportHistoryTo(path);
    if (!failure.isEmpty()) showMessage(failure);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Set once the checks below have passed, so the deferred close below and later close calls go
    // straight through.
    if (closing_) {
        event->accept();
        return;
    }
    // The session is consulted only after start-up and outside the splash; closing during the
    // splash skips both checks.
    if (!splashPhase_ && started_ && session_->soundsPlaying()) {
        // A move is being announced; the closing questions follow once it has been.
        event->ignore();
        // Once the queue has played, close() runs again from the event loop rather than from
        // inside the queue's callback.
        sounds_->queue().then([this] { QTimer::singleShot(0, this, [this] { close(); }); });
        return;
    }
    // The session may refuse to close, for example while a game is running; the window then stays
    // open.
    if (!splashPhase_ && started_ && !session_->mayClose()) {
        event->ignore();
        return;
    }
    closing_ = true;
    // Every running animation, sound and timer is stopped before the settings are saved and the
    // session is shut down.
    timer1_.stop();
    splash_->end();
    menu_->leave();
    game_->animateResult(0);
    game_->showTurnHand(false, 2);
    sounds_->setRain(false);
    // Closing during the splash only ends it; later the options are kept for the next start.
    if (started_ && !splashPhase_)
        settings_.save(
            QDir(options_.programFolder).filePath(QString::fromLatin1(SettingsFileName)));
    session_->shutdown();
    event->accept();
}

}  // namespace chess
