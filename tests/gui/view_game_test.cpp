// The board view and the main window on the offscreen platform: the mapping of points to squares,
// the drawing order of a dragged piece, the material panel, and a short game played with the mouse
// through the real window (an illegal drop, a promotion, a mate that ends in the result dialog).
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include "game/soundqueue.h"
#include "gui/artstore.h"
#include "gui/boardrenderer.h"
#include "gui/mainwindow.h"
#include "gui/materialpanel.h"
#include "gui/menuscreen.h"
#include "gui/splashscreen.h"
#include "res/chessres.h"
#include "store/wordtables.h"

using namespace chess;

namespace {

std::vector<std::string> position(std::vector<std::string> rows, int moveNumber = 30) {
    rows.push_back("2");
    rows.push_back(std::to_string(moveNumber));
    for (const char* line : {"01.01.2025", "12:00", "You/Computer", " "}) rows.push_back(line);
    return rows;
}

// The user's a-pawn one step from promotion, the opponent's king on h6.
const std::vector<std::string> kPromotion = {"00000000", "A0000000", "00000006", "00000000",
                                             "00000000", "00000000", "00000000", "0000F000"};
// Back-rank mate in one: the rook from a1 to a8.
const std::vector<std::string> kBackRank = {"00000060", "00000111", "00000000", "00000000",
                                            "00000000", "00000000", "00000000", "D000F000"};

}  // namespace

class ViewGameTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir program_;
    std::unique_ptr<TForm1> window_;
    std::vector<int> questions_;
    int questionAnswer_ = 1;
    std::vector<QString> messages_;
    int promotions_ = 0;

    BoardView* board() { return window_->gameScreen()->board(); }
    QPoint squareCentre(int row, int column) {
        const BoardRenderer& r = board()->renderer();
        const QPoint p = r.squareToScreen(row, column);
        return r.perspective() ? p : p + QPoint(20, 20);
    }
    void drag(Square from, Square to) {
        const QPoint a = squareCentre(from.row, from.col), b = squareCentre(to.row, to.col);
        QTest::mousePress(board(), Qt::LeftButton, {}, a);
        QTest::mouseMove(board(), (a + b) / 2);
        QTest::mouseMove(board(), b);
        QTest::mouseRelease(board(), Qt::LeftButton, {}, b);
    }
    QString writeGame(const std::vector<std::string>& lines) {
        const QString path = QDir(program_.path()).filePath(QStringLiteral("test.chs"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const std::string& l : lines) f.write((l + "\r\n").c_str());
        return path;
    }
    void waitForUsersTurn() {
        QTRY_VERIFY_WITH_TIMEOUT(window_->session().sideToMove == 2 && !window_->session().thinking,
                                 60000);
    }

  private slots:
    void initTestCase() {
        initCompiledResources();
        for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
            QVERIFY(QFile::copy(QDir(CHESS_BIN_DIR).filePath(name),
                                QDir(program_.path()).filePath(name)));
        for (const char* pack : {ArtStore::BoardsPack, ArtStore::PiecesPack, ArtStore::SpeechPack})
            QVERIFY(ArtStore::registerPack(CHESS_BIN_DIR, QString::fromLatin1(pack)));
    }

    void init() {
        questions_.clear();
        messages_.clear();
        promotions_ = 0;
        questionAnswer_ = 1;
        TForm1::Options options;
        options.programFolder = program_.path();
        options.audio = false;
        options.searchSeed = 7;
        window_ = std::make_unique<TForm1>(options);
        window_->questionHook = [this](int kind) {
            questions_.push_back(kind);
            return questionAnswer_;
        };
        window_->messageHook = [this](const QString& l1, const QString&, const QString&) {
            messages_.push_back(l1);
        };
        window_->promotionHook = [this] {
            ++promotions_;
            return 3;  // a rook
        };
        window_->show();
        QVERIFY(window_->firstPaint());
        QVERIFY(messages_.empty());
        window_->session().levelOption = 3;
    }

    void cleanup() {
        window_->questionHook = [](int) { return 1; };
        window_.reset();
    }

    // A point up to one square left of or above a flat board still maps to row or column 3;
    // farther out it lies outside the board.
    void flatMapping_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("first square") << 5 << 5 << 3 << 3;
        QTest::newRow("39 left") << -39 << 5 << 3 << 3;
        QTest::newRow("39 above") << 5 << -39 << 3 << 3;
        QTest::newRow("41 left") << -41 << 5 << 3 << 2;
        QTest::newRow("last square") << 319 << 319 << 10 << 10;
        QTest::newRow("past the right edge") << 321 << 5 << 3 << 11;
    }
    void flatMapping() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, row);
        QFETCH(int, column);
        const BoardRenderer& r = board()->renderer();
        QVERIFY(!r.perspective());
        const int x0 = r.geometry()[0], y0 = r.geometry()[1];
        QCOMPARE(r.screenToSquare(x0 + dx, y0 + dy), (BoardSquare{row, column}));
    }

    // Every perspective square's centre maps back to that square, and a dragged piece over a row
    // is drawn after that row's pieces and before the nearer rows'.
    void perspectiveMappingAndDepth() {
        for (int style : {8, 16, 20}) {
            window_->applyBoardAndPieces(style, 11);
            const BoardRenderer& r = board()->renderer();
            QVERIFY(r.perspective());
            for (int row = 3; row <= 10; ++row)
                for (int column = 3; column <= 10; ++column) {
                    const QPoint c = r.squareToScreen(row, column);
                    QCOMPARE(r.screenToSquare(c.x(), c.y()), (BoardSquare{row, column}));
                    // The piece dropped with the grab point at the centre stands in its row.
                    const QPoint top = r.floatingOrigin(c, QPoint(0, 0));
                    QCOMPARE(r.floatingSlot(top.y()), row);
                }
            const QPoint far = r.squareToScreen(3, 5);
            QCOMPARE(r.floatingSlot(r.floatingOrigin(far - QPoint(0, 60), {}).y()), 2);
        }
    }

    // For the user playing black the file letters and rank digits of a flat board run the other
    // way: each cell shows what the mirrored cell shows for the user playing white.
    void coordinatesForBlack() {
        for (int style : {0, 3, 5}) {
            window_->applyBoardAndPieces(style, 1);
            BoardRenderer& r = board()->renderer();
            const BoardGeometryRow& g = r.geometry();
            const ArtStore& art = window_->art();
            r.prepare(2);
            const QImage white = r.emptyBoard();
            r.prepare(1);
            const QImage black = r.emptyBoard();
            QVERIFY(white != black);
            const int gh = art.companionG().height(), vw = art.companionV().width();
            for (int i = 0; i < 8; ++i) {
                // The middle of a cell, where its letter or digit stands.
                const QRect file(g[0] + 40 * i + 14, g[26], 12, gh);
                const QRect mirroredFile(g[0] + 40 * (7 - i) + 14, g[26], 12, gh);
                QCOMPARE(black.copy(file), white.copy(mirroredFile));
                const QRect rank(g[27], g[1] + 40 * i + 14, vw, 12);
                const QRect mirroredRank(g[27], g[1] + 40 * (7 - i) + 14, vw, 12);
                QCOMPARE(black.copy(rank), white.copy(mirroredRank));
            }
        }
    }

    // The title's letters: the start column by length, wide letters pushing the rest right.
    void splashTitle_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<int>>("xs");
        QTest::addColumn<int>("top");
        QTest::newRow("CHESS") << QStringLiteral("CHESS") << QList<int>{360, 398, 436, 474, 512}
                               << 225;
        QTest::newRow("wide letters")
            << QStringLiteral("ШАХМАТЫ") << QList<int>{313, 359, 397, 435, 481, 519, 557} << 225;
        QTest::newRow("an I") << QStringLiteral("MINI") << QList<int>{385, 431, 461, 499} << 225;
        QTest::newRow("long word")
            << QStringLiteral("ABCDEFGHJK")
            << QList<int>{305, 335, 365, 395, 425, 455, 485, 515, 545, 575} << 230;
    }
    void splashTitle() {
        QFETCH(QString, word);
        QFETCH(QList<int>, xs);
        QFETCH(int, top);
        const SplashScreen::TitleLayout layout = SplashScreen::layoutTitle(word);
        QList<int> got;
        for (const auto& l : layout.letters) got << l.x;
        QCOMPARE(got, xs);
        QCOMPARE(layout.top, top);
        // The sprites go round the rectangle and come back to its corner.
        QCOMPARE(SplashScreen::pathPoint(0), QPoint(172, 115));
        QCOMPARE(SplashScreen::pathPoint(483), QPoint(655, 115));
        QCOMPARE(SplashScreen::pathPoint(483 + 296), QPoint(655, 411));
        QCOMPARE(SplashScreen::pathPoint(2 * (483 + 296)), QPoint(172, 115));
    }

    // Queen first, two of a kind at most, pawns from slot 7; the opponent's row is independent.
    void materialSlots() {
        Board b = Board::initial(2);
        b.at(5, 5) = BottomRook;  // a third rook, as after a promotion
        b.at(3, 6) = Empty;       // the opponent's queen is gone
        const auto user = MaterialPanel::slotsFor(b, BottomSide);
        const auto opponent = MaterialPanel::slotsFor(b, TopSide);
        QCOMPARE(int(user.size()), 1 + 2 + 2 + 2 + 8);
        QCOMPARE(user.front().slot, 0);
        QCOMPARE(user.front().kind, 5);
        int rooks = 0;
        for (const auto& s : user) rooks += s.kind == 4;
        QCOMPARE(rooks, 2);
        QCOMPARE(int(opponent.size()), 14);
        for (const auto& s : opponent) QVERIFY(s.slot != 0);
        QCOMPARE(user.back().slot, 14);
    }

    void shortGameWithTheMouse() {
        TForm1& w = *window_;
        GameSession& s = w.session();
        // The menus wait for the splash; a click on it opens the menu screen.
        for (QAction* menu : w.menuBar()->actions()) QVERIFY(!menu->isEnabled());
        QVERIFY(w.splash()->isVisible());
        QTest::mouseClick(w.splash(), Qt::LeftButton, {}, QPoint(450, 300));
        QVERIFY(!w.splash()->isVisible());
        QVERIFY(w.menuScreen()->isVisible());
        for (QAction* menu : w.menuBar()->actions()) QVERIFY(menu->isEnabled());
        QVERIFY(w.action("MGamePC1")->isEnabled());
        QVERIFY(!w.action("MWon")->isEnabled());
        s.singleGameWithPc();
        QVERIFY(w.gameScreen()->isVisible());
        QVERIFY(!w.menuScreen()->isVisible());
        QVERIFY(!w.action("MGamePC1")->isEnabled());
        QVERIFY(w.action("MWon")->isEnabled());
        QVERIFY(w.action("MLoad")->isEnabled());
        QVERIFY(!w.action("MScore")->isEnabled());
        QCOMPARE(w.gameScreen()->moveList()->count(), 4);
        const Board start = s.game().pos.board;

        // An illegal drop and a drop on its own square put the pawn back; the user stays to move.
        drag({9, 7}, {6, 7});
        drag({9, 7}, {9, 7});
        QCOMPARE(s.game().pos.board, start);
        QCOMPARE(board()->shownBoard(), start);
        QCOMPARE(int(s.sideToMove), 2);

        // The hand over a piece that can move, the arrow elsewhere, the drag cursor while dragging.
        QTest::mouseMove(board(), squareCentre(9, 7));
        QCOMPARE(board()->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(board(), squareCentre(6, 7));
        QCOMPARE(board()->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(board(), squareCentre(10, 7));  // the king cannot move yet
        QCOMPARE(board()->cursor().shape(), Qt::ArrowCursor);

        // A drag step repaints only the piece's old and new places.
        const QPoint a = squareCentre(9, 7);
        QTest::mousePress(board(), Qt::LeftButton, {}, a);
        QCOMPARE(board()->cursor().shape(), Qt::BitmapCursor);
        // With voice on, picking the pawn up names its square.
        QVERIFY(w.sounds().lastPlayed().endsWith("/WEngM1E2.wav"));
        QTest::mouseMove(board(), a + QPoint(0, -30));
        QVERIFY(board()->dragging());
        QVERIFY(board()->lastDragUpdate().width() <= 40 &&
                board()->lastDragUpdate().height() <= 80);
        const int squaresBefore = board()->counters().squares;
        const QPoint e4 = squareCentre(7, 7);
        QTest::mouseMove(board(), e4);
        QTest::mouseRelease(board(), Qt::LeftButton, {}, e4);
        QCOMPARE(int(s.game().pos.board.at(7, 7)), int(BottomPawn));
        QCOMPARE(int(s.game().pos.board.at(9, 7)), int(Empty));
        QCOMPARE(board()->counters().squares - squaresBefore, 2);
        QCOMPARE(board()->cursor().shape(), Qt::ArrowCursor);
        // While the opponent is to move the board takes no piece.
        const Board afterMove = s.game().pos.board;
        drag({9, 6}, {7, 6});
        QCOMPARE(s.game().pos.board.at(7, 6), afterMove.at(7, 6));
        QVERIFY(!board()->dragging());
        waitForUsersTurn();
        QCOMPARE(board()->shownBoard(), s.game().pos.board);
        QVERIFY(w.gameScreen()->moveList()->item(4)->text().startsWith("01. E2:E4"));

        // The same game in a perspective style: the drag goes through the perspective mapping.
        w.applyBoardAndPieces(8, 11);
        QCOMPARE(board()->shownBoard(), s.game().pos.board);
        // The short column leaves the chat out of a game against the computer: the move list
        // shows its heading and the moves, not a single line.
        QVERIFY(!w.gameScreen()->chatList()->isVisible());
        QVERIFY(!w.gameScreen()->chatInput()->isVisible());
        QVERIFY(w.gameScreen()->moveList()->height() >=
                6 * w.gameScreen()->moveList()->sizeHintForRow(0));
        // An illegal drop leaves no trace of the dragged piece in the picture.
        drag({9, 6}, {6, 6});
        BoardRenderer fresh(w.art());
        fresh.prepare(2);
        fresh.drawBoard(s.game().pos.board, 2);
        QCOMPARE(board()->renderer().image(), fresh.image());
        drag({9, 6}, {7, 6});
        QCOMPARE(int(s.game().pos.board.at(7, 6)), int(BottomPawn));
        waitForUsersTurn();
        w.applyBoardAndPieces(0, 1);

        // A promotion asks which piece; the computer's search then moves the progress bar.
        int progress = 0;
        connect(w.gameScreen()->progressBar(), &QProgressBar::valueChanged, this,
                [&](int v) { progress = std::max(progress, v); });
        QVERIFY(w.loadGameFrom(writeGame(position(kPromotion))).isEmpty());
        drag({4, 3}, {3, 3});
        QCOMPARE(promotions_, 1);
        QCOMPARE(int(s.game().pos.board.at(3, 3)), int(BottomRook));
        QVERIFY(s.thinking || s.sideToMove == 1);
        waitForUsersTurn();
        QVERIFY(progress > 0);
        QVERIFY(!w.gameScreen()->progressBar()->isVisible());

        // A mate ends the game with "You have won!"; "To menu" goes back to the menu screen.
        QVERIFY(w.loadGameFrom(writeGame(position(kBackRank))).isEmpty());
        questionAnswer_ = 2;
        drag({10, 3}, {3, 3});
        QTRY_VERIFY_WITH_TIMEOUT(!questions_.empty(), 10000);
        QCOMPARE(questions_, std::vector<int>{1});
        QTRY_VERIFY(w.menuScreen()->isVisible());
        QCOMPARE(int(s.mode), 0);
        QVERIFY(!w.gameScreen()->isVisible());
        QVERIFY(w.action("MGamePC1")->isEnabled());
    }

    // A drop onto the far row is drawn before the promotion window opens; a dragged piece stops
    // at the edge of the playing squares, where the cursor turns back to the arrow.
    void promotionAndTheBoardsEdge() {
        TForm1& w = *window_;
        GameSession& s = w.session();
        w.endSplash();
        s.singleGameWithPc();
        QVERIFY(w.loadGameFrom(writeGame(position(kPromotion))).isEmpty());
        int shownAtAsking = -1;
        w.promotionHook = [&] {
            shownAtAsking = board()->shownBoard().at(3, 3);
            return 4;
        };
        const QPoint a7 = squareCentre(4, 3);
        QTest::mousePress(board(), Qt::LeftButton, {}, a7);
        QVERIFY(board()->dragging());
        QCOMPARE(board()->cursor().shape(), Qt::BitmapCursor);
        const QRect before = board()->lastDragUpdate();
        // Past the far corner of the board picture no square is under the mouse.
        const QPoint outside(board()->width() - 2, board()->height() - 2);
        QVERIFY(
            !BoardRenderer::onBoard(board()->renderer().screenToSquare(outside.x(), outside.y())));
        QTest::mouseMove(board(), outside);
        QVERIFY(board()->dragging());
        QCOMPARE(board()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(board()->lastDragUpdate(), before);
        // Back over the squares the piece follows again with the drag cursor.
        const QPoint a8 = squareCentre(3, 3);
        QTest::mouseMove(board(), a8);
        QCOMPARE(board()->cursor().shape(), Qt::BitmapCursor);
        QVERIFY(board()->lastDragUpdate() != before);
        QTest::mouseRelease(board(), Qt::LeftButton, {}, a8);
        QCOMPARE(shownAtAsking, int(BottomPawn));
        QCOMPARE(int(board()->shownBoard().at(3, 3)), int(BottomQueen));
        QCOMPARE(int(board()->shownBoard().at(4, 3)), int(Empty));
    }

    // Voice on, through the real window, with an output that plays each sound for a while: the
    // game timer's turn waits for the announcement, and the user's turn starts with the user's
    // clock running and the commands enabled.
    void waitingSoundsThroughTheWindow() {
        struct SlowSink : SoundSink {
            std::vector<QString> started;
            bool startSound(const QString& url) override {
                started.push_back(url);
                const size_t which = started.size();
                QTimer::singleShot(150, [this, which] {
                    if (which == started.size() && ended) ended();
                });
                return true;
            }
        } sink;
        TForm1& w = *window_;
        GameSession& s = w.session();
        w.sounds().setSinkForTests(&sink);
        w.settings().voice = true;
        w.endSplash();
        s.singleGameWithPc();
        drag({9, 7}, {7, 7});
        QCOMPARE(int(s.sideToMove), 1);
        QVERIFY(s.soundsPlaying());
        QVERIFY(!s.opponentTurnDue());
        QVERIFY(!w.action("MWon")->isEnabled());
        QVERIFY(!s.mayClose());
        waitForUsersTurn();
        QTRY_VERIFY_WITH_TIMEOUT(!s.soundsPlaying() && s.canUserMove(), 10000);
        QVERIFY(s.clocks().running(Clocks::User));
        QVERIFY(!s.clocks().running(Clocks::Opponent));
        QVERIFY(w.action("MWon")->isEnabled());
        QVERIFY(w.action("MSave")->isEnabled());
        QVERIFY(w.gameScreen()->button(6)->isEnabled());
        // The pawn's two squares, then the first square of the reply, waited for in turn.
        QVERIFY(sink.started.size() >= 3);
        QVERIFY(sink.started[0].endsWith("/WEngM1E2.wav"));
        QVERIFY(sink.started[1].endsWith("/WEngM2E4.wav"));
        QVERIFY(sink.started[2].contains("/WEngM1"));
        w.sounds().setSinkForTests(nullptr);
    }

    // The Help menu's two items and the room's chest open the About and Dedication windows; the
    // About window's first paint plays "WAbout".
    void aboutAndDedication() {
        TForm1& w = *window_;
        w.endSplash();
        std::vector<int> opened;
        w.aboutHook = [&](int kind) { opened.push_back(kind); };
        QVERIFY(w.action("MAbout")->isEnabled());
        QVERIFY(w.action("MPapa")->isEnabled());
        w.action("MAbout")->trigger();
        w.action("MPapa")->trigger();
        QWidget* chest = w.menuScreen()->control(MenuScreen::About);
        QTest::mouseClick(chest, Qt::LeftButton, {}, chest->rect().center());
        QCOMPARE(opened, (std::vector<int>{0, 1, 0}));

        w.aboutHook = nullptr;
        QString title;
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            title = modal->windowTitle();
            QVERIFY(QTest::qWaitForWindowExposed(modal));
            modal->repaint();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        w.action("MAbout")->trigger();
        QCOMPARE(title, text(Word::About));
        QVERIFY(w.sounds().lastPlayed().endsWith("/WAbout.wav"));
    }

    // The game buttons act only with the pointer over them; closing a single game asks kind 5.
    void buttonsAndClosing() {
        TForm1& w = *window_;
        // A fixed window around a 900 x 600 client area.
        QCOMPARE(w.clientArea()->size(), QSize(900, 600));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        w.endSplash();
        w.session().singleGameWithPc();
        questionAnswer_ = 2;
        ColorButton* resign = w.gameScreen()->button(2);
        QTest::mouseClick(resign, Qt::LeftButton);
        QVERIFY(questions_.empty());
        QTest::mouseMove(resign, resign->rect().center());
        QTest::mouseClick(resign, Qt::LeftButton, {}, resign->rect().center());
        QCOMPARE(questions_, std::vector<int>{12});
        QVERIFY(!w.close());
        QCOMPARE(questions_, (std::vector<int>{12, 5}));
        QVERIFY(w.isVisible());
    }

    // Entering an animated button plays it up to its raised frame; leaving plays it on to rest.
    void hoverAnimation() {
        window_->endSplash();
        AnimatedButton* exit = window_->menuScreen()->button(MenuScreen::Exit);
        QVERIFY(exit);
        QCOMPARE(exit->currentFrame(), exit->restFrame());
        exit->pointerEntered();
        QCOMPARE(exit->hoverState(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!exit->isRunning(), 5000);
        QCOMPARE(exit->currentFrame(), exit->raisedFrame());
        exit->pointerLeft();
        QCOMPARE(exit->hoverState(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(exit->hoverState(), 0, 5000);
        QCOMPARE(exit->currentFrame(), exit->restFrame());
        QVERIFY(!exit->isRunning());
    }

    // The rain plays on the menu screen when its option is on and stops when a game starts.
    void rainOnTheMenuScreen() {
        window_->settings().rain = true;
        window_->endSplash();
        QVERIFY(window_->sounds().rainPlaying());
        window_->session().singleGameWithPc();
        QVERIFY(!window_->sounds().rainPlaying());
    }

    // A missing or damaged record file ends the start with its name.
    void missingRecordFile() {
        QTemporaryDir folder;
        for (const char* name : {"Chess.clb", "Chess.uci"})
            QVERIFY(QFile::copy(QDir(CHESS_BIN_DIR).filePath(name),
                                QDir(folder.path()).filePath(name)));
        TForm1::Options options;
        options.programFolder = folder.path();
        options.audio = false;
        TForm1 w(options);
        std::vector<QString> shown;
        w.messageHook = [&](const QString& l1, const QString&, const QString&) {
            shown.push_back(l1);
        };
        QVERIFY(!w.firstPaint());
        QCOMPARE(shown, std::vector<QString>{text(Word::FileIncorrectOrAbsent) + "Chess.net"});
        QVERIFY(!w.started());
    }

    // A saved game loads back the same; a bad file is refused and changes nothing.
    void saveAndLoad() {
        TForm1& w = *window_;
        w.endSplash();
        w.session().singleGameWithPc();
        drag({9, 4}, {7, 4});
        waitForUsersTurn();
        const Game before = w.session().game();
        const QString path = QDir(program_.path()).filePath("round.chs");
        QVERIFY(w.saveGameTo(path).isEmpty());
        drag({9, 5}, {8, 5});
        waitForUsersTurn();
        QVERIFY(w.loadGameFrom(path).isEmpty());
        QCOMPARE(w.session().game().pos.board, before.pos.board);
        QCOMPARE(board()->shownBoard(), before.pos.board);
        QCOMPARE(w.session().game().moveList, before.moveList);

        const QString bad = writeGame({"nonsense"});
        const QString failure = w.loadGameFrom(bad);
        QVERIFY(failure.startsWith(text(Word::FileIncorrectOrAbsent)));
        QCOMPARE(w.session().game().pos.board, before.pos.board);
        QCOMPARE(int(w.session().result), 0);
    }
};

QTEST_MAIN(ViewGameTest)
#include "view_game_test.moc"
