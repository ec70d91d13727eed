#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

#include "game/gamefiles.h"
#include "store/recordstartup.h"
#include "store/wordtables.h"
#include "theme.h"

namespace chess {

TForm1::TForm1(Options options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)), store_(options_.programFolder) {
    // Splash phase first: the screens exist but only the splash shows.
    client_ = new QWidget(this);
    client_->setFixedSize(900, 600);
    setCentralWidget(client_);
    splash_ = new SplashScreen(client_);
    menu_ = new MenuScreen(client_);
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
    computer_->setSeed(options_.searchSeed);
    session_ = std::make_unique<GameSession>(*this, *books_, club_, settings_, time_, *computer_);
    session_->gameCode = 27;

    buildMenu();
    connectCommands();
    setWindowTitle(text(Word::MenuGame));
    // Fixed size: the menu bar above a 900 x 600 client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, &TForm1::onTimer1);
}

TForm1::~TForm1() {
    timer1_.stop();
    if (session_) session_->shutdown();
    // The screens draw with the art and call the session: they go before either.
    delete client_;
    client_ = nullptr;
}

QAction* TForm1::addItem(QMenu* menu, const QString& name) {
    QAction* a = menu->addAction(name);
    a->setObjectName(name);
    actions_[name] = a;
    return a;
}

QAction* TForm1::action(const QString& name) const {
    return actions_.value(name);
}

void TForm1::buildMenu() {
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
    applyLanguage();
    // Windows of later work: the options, the club, the network games, the about and dedication
    // windows. Their items stay disabled until those windows exist.
    for (const char* name : {"MGamePCT", "MGameNet1", "MGameNetT", "MOptions", "MAbout", "MPapa"})
        actions_[QString::fromLatin1(name)]->setEnabled(false);
}

void TForm1::applyLanguage() {
    setCurrentLanguage(languageFromIndex(settings_.language));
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
    const bool network = session_ && session_->gameScreenShown && session_->networkGame;
    actions_[QStringLiteral("MNih")]->setText(
        text(network ? Word::OfferDrawnGame : Word::AgreeDrawnGame));
    setWindowTitle(text(Word::Chess));
    menu_->applyLanguage();
    game_->applyLanguage();
    if (session_ && session_->menuScreenShown) menu_->setTitle(titleImage(true));
    game_->setTitle(titleImage(false));
}

void TForm1::connectCommands() {
    auto on = [this](const char* name, auto slot) {
        connect(actions_[QString::fromLatin1(name)], &QAction::triggered, this, slot);
    };
    on("MGamePC1", [this] { session_->singleGameWithPc(); });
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
    connect(menu_, &MenuScreen::command, this, &TForm1::onMenuCommand);
    connect(splash_, &SplashScreen::clicked, this, &TForm1::endSplash);
    // CButton1 .. CButton6: score, resign, draw, save, setup, to menu.
    connect(game_->button(1), &QPushButton::clicked, this, [this] { session_->showScore(); });
    connect(game_->button(2), &QPushButton::clicked, this, [this] { session_->resign(); });
    connect(game_->button(3), &QPushButton::clicked, this, [this] { session_->draw(); });
    connect(game_->button(4), &QPushButton::clicked, this, [this] { saveGame(); });
    connect(game_->button(6), &QPushButton::clicked, this, [this] { session_->leaveToMenu(); });
    game_->button(5)->setEnabled(false);  // the options window is not there yet

    BoardView* board = game_->board();
    board->setGame(&session_->game());
    board->inputAllowed = [this] { return session_->canUserMove(); };
    board->onPickUp = [this](int row, int column) { speakSquare(Square{row, column}, 1, false); };
    board->onUserMove = [this](const HalfMove& m) {
        return session_->userMove(Square{m.fromRow, m.fromCol}, Square{m.toRow, m.toCol});
    };
}

void TForm1::onMenuCommand(MenuScreen::Command command) {
    switch (command) {
        case MenuScreen::SingleGameWithPc:
            session_->singleGameWithPc();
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
        default:
            break;  // the other controls are disabled until their windows exist
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (firstPaintDone_) return;
    firstPaintDone_ = true;
    // Centred on the desktop.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The start-up runs once the window is on screen, as on its first paint.
    QTimer::singleShot(0, this, [this] {
        if (!firstPaint()) close();
    });
}

QImage TForm1::titleImage(bool menuScreen) const {
    const char colour = settings_.theme == 1 && menuScreen ? 'Y' : 'G';
    QImage title = ArtStore::title(settings_.language, colour);
    if (menuScreen || title.isNull()) return title;
    // During a game the green title takes the theme's colours: theme 0 copies green into blue,
    // theme 1 swaps red and green.
    title = title.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < title.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(title.scanLine(y));
        for (int x = 0; x < title.width(); ++x) {
            const QRgb c = line[x];
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            line[x] = settings_.theme == 1 ? qRgba(g, r, b, qAlpha(c)) : qRgba(r, g, g, qAlpha(c));
        }
    }
    return title;
}

void TForm1::loadArt() {
    // Boards 0 and 7 are built in; every other board needs the boards pack.
    if (settings_.board != 0 && settings_.board != 7 &&
        !ArtStore::registerPack(options_.programFolder,
                                QString::fromLatin1(ArtStore::BoardsPack))) {
        showMessage(text(Word::CantFind) + QString::fromLatin1(ArtStore::BoardsPack));
        settings_.board = 0;
    }
    if (!art_.loadBoardArt(settings_.board)) {
        settings_.board = 0;
        art_.loadBoardArt(0);
    }
    const bool upright = settings_.pieceSet > 10;
    if (upright && !ArtStore::registerPack(options_.programFolder,
                                           QString::fromLatin1(ArtStore::PiecesPack))) {
        showMessage(text(Word::CantFind) + QString::fromLatin1(ArtStore::PiecesPack));
        settings_.board = 0;
        settings_.pieceSet = 1;
        art_.loadBoardArt(0);
    }
    // A flat board takes a flat set and a perspective board an upright one.
    if (isPerspectiveStyle(settings_.board) != (settings_.pieceSet > 10))
        settings_.pieceSet = isPerspectiveStyle(settings_.board) ? 11 : 1;
    if (!art_.loadPieceArt(settings_.pieceSet)) {
        settings_.board = 0;
        settings_.pieceSet = 1;
        art_.loadBoardArt(0);
        art_.loadPieceArt(1);
    }
}

bool TForm1::firstPaint() {
    if (firstPaintRan_) return started_;
    firstPaintRan_ = true;
    const QString folder = options_.programFolder;
    // 1. The settings; the level goes to the search.
    settings_.load(QDir(folder).filePath(QString::fromLatin1(SettingsFileName)));
    session_->levelOption = settings_.level == 0 ? 7 : settings_.level;
    session_->colourOption = settings_.firstMove == 1 ? 1 : 2;
    // 2. Language and theme, the menus off, the splash on.
    applyLanguage();
    applyTheme(settings_.theme);
    hint_->setCharset(charsetFor(currentLanguage()));
    mGame_->setEnabled(false);
    mClub_->setEnabled(false);
    mHelp_->setEnabled(false);
    splash_->show();
    splash_->begin();
    // 3. Board and piece art.
    loadArt();
    game_->layoutForStyle();
    // 4. The spoken squares.
    const bool speech = ArtStore::registerPack(folder, QString::fromLatin1(ArtStore::SpeechPack));
    sounds_->setSpeechAvailable(speech);
    if (!speech) {
        showMessage(text(Word::CantFind) + QString::fromLatin1(ArtStore::SpeechPack));
        settings_.voice = false;
    }
    // 5. The record files, in order; the first bad one ends the program.
    const RecordStartup::Result records =
        RecordStartup::load(folder, club_, networkHistory_, engineHistory_);
    if (!records.ok) {
        showMessage(text(Word::FileIncorrectOrAbsent) + records.failedFile);
        return false;
    }
    // 6-7. News, the launch report and the saved login belong to the online service.
    if (loginHook) loginHook();
    started_ = true;
    timer1_.start();
    return true;
}

void TForm1::applyTheme(int theme) {
    settings_.theme = theme == 1 ? 1 : 0;
    setCurrentTheme(settings_.theme);
    hint_->applyTheme(settings_.theme);
    game_->setTheme(settings_.theme);
    game_->setFigureScheme(settings_.theme);
    game_->setTitle(titleImage(false));
    if (session_->menuScreenShown && !splashPhase_) menu_->setTitle(titleImage(true));
    if (session_->gameScreenShown) drawMaterialPanel(session_->game().pos.board);
}

void TForm1::endSplash() {
    if (!splashPhase_) return;
    splashPhase_ = false;
    splash_->end();
    splash_->hide();
    session_->menuScreenShown = true;
    showMenuScreen();
}

void TForm1::enableMenuScreenItems() {
    mGame_->setEnabled(true);
    mClub_->setEnabled(true);
    mHelp_->setEnabled(true);
    actions_[QStringLiteral("MGamePC1")]->setEnabled(true);
    for (const char* name : {"MWon", "MNih", "MSave", "MLoad", "MSaveH", "MExitM", "MScore"})
        actions_[QString::fromLatin1(name)]->setEnabled(false);
    actions_[QStringLiteral("MExit")]->setEnabled(true);
    actions_[QStringLiteral("MChamp")]->setEnabled(true);
    actions_[QStringLiteral("MNet")]->setEnabled(true);
    menu_->setCommandEnabled(MenuScreen::SingleGameWithPc, true);
    menu_->setCommandEnabled(MenuScreen::Champions, true);
    menu_->setCommandEnabled(MenuScreen::NetworkHistory, true);
    menu_->setCommandEnabled(MenuScreen::Exit, true);
}

void TForm1::showMenuScreen() {
    game_->hide();
    menu_->setTitle(titleImage(true));
    menu_->enter(settings_.theme);
    enableMenuScreenItems();
    sounds_->setRain(settings_.rain);
}

void TForm1::showGameScreen() {
    menu_->leave();
    sounds_->setRain(false);
    game_->setTitle(titleImage(false));
    game_->applyLanguage();
    game_->chatList()->clear();
    game_->layoutForStyle();
    game_->show();
}

void TForm1::applyBoardAndPieces(int board, int pieceSet) {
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

void TForm1::drawSquares(const Board& board, const std::vector<Square>&) {
    // Every square whose piece changed is redrawn: the session's list and any other.
    game_->board()->refreshChanged(board);
}

void TForm1::drawMaterialPanel(const Board& board) {
    MaterialPanel* panel = game_->materialPanel();
    // The panel's background is the window background behind it.
    panel->setBackground(game_->backgroundAt(panel->geometry()));
    panel->drawMaterialPanel(board, game_->board()->topSideColour());
}

void TForm1::showTurnHand(bool visible, int sideToMove) {
    game_->showTurnHand(visible, sideToMove);
}

void TForm1::animateResult(int result) {
    game_->animateResult(result);
}

void TForm1::showProgress(bool visible, int percent) {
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
    }
}

void TForm1::showLabel(SessionLabel label, bool visible) {
    TZarLabel* l = label == SessionLabel::Names       ? game_->nameLabel()
                   : label == SessionLabel::Score     ? game_->scoreLabel()
                   : label == SessionLabel::ThinkTime ? game_->timeLabel()
                                                      : game_->messageLabel();
    l->setVisible(visible);
}

void TForm1::enableCommand(SessionCommand command, bool enabled) {
    auto item = [this](const char* name, bool on) {
        actions_[QString::fromLatin1(name)]->setEnabled(on);
    };
    switch (command) {
        case SessionCommand::GameModes:
            // Only the single game with the computer exists yet; the other three stay off.
            item("MGamePC1", enabled);
            menu_->setCommandEnabled(MenuScreen::SingleGameWithPc, enabled);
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
            break;
        case SessionCommand::SaveHistory:
            item("MSaveH", enabled);
            break;
        case SessionCommand::ToMenu:
            item("MExitM", enabled);
            game_->button(6)->setEnabled(enabled);
            break;
        case SessionCommand::Score:
            item("MScore", enabled);
            game_->button(1)->setEnabled(enabled);
            break;
    }
}

void TForm1::setDrawCaption(const QString& caption) {
    actions_[QStringLiteral("MNih")]->setText(caption);
}

void TForm1::clearMoveList() {
    game_->moveList()->clear();
}

void TForm1::setMoveListLine(int index, const QString& line) {
    QListWidget* list = game_->moveList();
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
    sounds_->playEffect(name, false, settings_.sound);
}

void TForm1::speakSquare(const Square& square, int voiceDigit, bool wait) {
    sounds_->speak(SoundPlayer::squareName(square.row, square.col, voiceDigit, settings_.language,
                                           game_->board()->topSideColour()),
                   wait, settings_.voice);
}

std::optional<ClubChoice> TForm1::runClubWindow() {
    return std::nullopt;  // the club window is not there yet; its commands are disabled
}

std::optional<NetworkChoice> TForm1::runWelcomeDialog(int) {
    return std::nullopt;  // network games are not there yet; their commands are disabled
}

QString TForm1::accountNick() const {
    if (accountNickHook) return accountNickHook();
    return settings_.nick;
}

void TForm1::onlineGameLeft() {}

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
            showMessage(text(Word::YouGet) + QStringLiteral(" ") + QString::number(notice.amount) +
                        QStringLiteral(" Zars!!!"));
            break;
    }
}

bool TForm1::askRepeat(RetryQuestion) {
    // Only the online service's hand-overs ask this, and no online game can start yet.
    return false;
}

void TForm1::openSeriesSubmission(int) {}

void TForm1::onTimer1() {
    if (!started_ || !session_->gameScreenShown) return;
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
    if (!session_->loadGame(savedGameLines(copy), &error))
        return text(Word::FileIncorrectOrAbsent) + QFileInfo(path).fileName();
    return {};
}

void TForm1::saveGame() {
    const QString path = QFileDialog::getSaveFileName(
        this, text(Word::MenuSave),
        QDir(options_.programFolder).filePath(QStringLiteral("Game1.chs")),
        QStringLiteral("Chess Files (*.chs)"));
    if (path.isEmpty()) return;
    const QString failure = saveGameTo(path);
    if (!failure.isEmpty()) showMessage(failure);
}

void TForm1::loadGame() {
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
    if (closing_) {
        event->accept();
        return;
    }
    if (!splashPhase_ && started_ && !session_->mayClose()) {
        event->ignore();
        return;
    }
    closing_ = true;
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
