// Take back, PGN and FEN through the real main window on the offscreen platform: moves dragged
// with the mouse, the commands from the menu, the shortcut and the game screen's button, files
// chosen through the window's file seam and positions through the clipboard.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/artstore.h"
#include "gui/boardrenderer.h"
#include "gui/mainwindow.h"
#include "res/chessres.h"
#include "rules/notation.h"
#include "rules/pgn.h"
#include "store/wordtables.h"

using namespace chess;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(PGN_FIXTURES "/") + QString::fromLatin1(name);
}

}  // namespace

class RecordsWindowTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir program_;
    std::unique_ptr<TForm1> window_;
    std::vector<std::pair<QString, QString>> messages_;
    QString chosenFile_;

    GameSession& session() { return window_->session(); }
    BoardView* board() { return window_->gameScreen()->board(); }
    QPoint squareCentre(int row, int column) {
        const BoardRenderer& r = board()->renderer();
        const QPoint p = r.squareToScreen(row, column);
        return r.perspective() ? p : p + QPoint(20, 20);
    }
    // Drags the user's piece as a person does, in the coordinates of the board's orientation.
    void drag(const std::string& move) {
        const HalfMove m = moveFromText(move, session().game().pos.topSideColour);
        const QPoint a = squareCentre(m.fromRow, m.fromCol), b = squareCentre(m.toRow, m.toCol);
        QTest::mousePress(board(), Qt::LeftButton, {}, a);
        QTest::mouseMove(board(), (a + b) / 2);
        QTest::mouseMove(board(), b);
        QTest::mouseRelease(board(), Qt::LeftButton, {}, b);
    }
    bool waitForUsersTurn() {
        return QTest::qWaitFor([&] { return session().canUserMove(); }, 60000);
    }
    QString path(const char* name) const { return QDir(program_.path()).filePath(name); }
    void writeFile(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QStringList moveListLines() {
        QStringList lines;
        QListWidget* list = window_->gameScreen()->moveList();
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }
    // A single game against the computer with a few moves on the board, the user to move.
    void startGameWithMoves() {
        window_->action(QStringLiteral("MGamePC1"))->trigger();
        QVERIFY(session().gameScreenShown);
        for (const char* move : {"e2e4", "g1f3"}) {
            drag(move);
            QVERIFY2(session().sideToMove == 1 || session().thinking, move);
            QVERIFY(waitForUsersTurn());
        }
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
        messages_.clear();
        TForm1::Options options;
        options.programFolder = program_.path();
        options.audio = false;
        options.searchSeed = 7;
        window_ = std::make_unique<TForm1>(options);
        window_->questionHook = [](int) { return 1; };
        window_->messageHook = [this](const QString& l1, const QString& l2, const QString&) {
            messages_.emplace_back(l1, l2);
        };
        window_->promotionHook = [] { return 4; };
        window_->fileDialogHook = [this](bool, const QString&, const QString&, const QString&) {
            return chosenFile_;
        };
        window_->show();
        QVERIFY(window_->firstPaint());
        window_->settings().level = 2;
        window_->endSplash();
    }

    void cleanup() { window_.reset(); }

    // The whole move and then the user's move alone come back, by the shortcut and by the
    // button; the board, the move list and the engine-free search state return with them.
    void takeBackByShortcutAndButton() {
        QAction* item = window_->action(QStringLiteral("MTakeBack"));
        QVERIFY(item);
        QCOMPARE(item->shortcut(), QKeySequence(QKeySequence::Undo));
        QVERIFY(!item->isEnabled());
        window_->action(QStringLiteral("MGamePC1"))->trigger();
        ColorButton* button = window_->gameScreen()->takeBackButton();
        QVERIFY(button->isVisible());
        QVERIFY(!button->isEnabled());
        const Game start = session().game();
        const QStringList startList = moveListLines();

        drag("e2e4");
        QVERIFY(waitForUsersTurn());
        const Game afterFirst = session().game();
        const QStringList listAfterFirst = moveListLines();
        QCOMPARE(listAfterFirst.size(), 5);
        QVERIFY(item->isEnabled());
        QVERIFY(button->isEnabled());

        drag("d2d4");
        QVERIFY(session().sideToMove == 1 || session().thinking);
        // Ctrl+Z before the computer has answered: only the user's move goes.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(session().canUserMove());
        QCOMPARE(session().game().pos, afterFirst.pos);
        QCOMPARE(session().game().history, afterFirst.history);
        QCOMPARE(moveListLines(), listAfterFirst);
        // No late answer of the dropped turn reaches the board.
        QTest::qWait(1500);
        QCOMPARE(session().game().pos, afterFirst.pos);
        QVERIFY(session().canUserMove());

        // The button takes back the whole first move.
        QTest::mouseMove(button, button->rect().center());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(session().game().pos, start.pos);
        QCOMPARE(session().game().moveNumber, 1);
        QCOMPARE(moveListLines(), startList);
        QVERIFY(!button->isEnabled());
        QVERIFY(!item->isEnabled());

        // And the game goes on from there.
        drag("c2c4");
        QVERIFY(waitForUsersTurn());
        QCOMPARE(session().pgnGame().moves.size(), size_t{2});
        QVERIFY(messages_.empty());
    }

    // The game saved as PGN reads back through the rules' reader to the same moves and position.
    void saveAsPgnAndReadBack() {
        startGameWithMoves();
        chosenFile_ = path("saved");  // no suffix: the window adds ".pgn"
        window_->action(QStringLiteral("MSavePgn"))->trigger();
        QVERIFY(messages_.empty());
        QFile f(path("saved.pgn"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        PgnReading back;
        PgnProblem problem;
        QVERIFY2(readPgn(bytes.toStdString(), back, problem), problem.message().c_str());
        QCOMPARE(back.game.white, std::string("You"));
        QCOMPARE(back.game.black, std::string("Computer"));
        QCOMPARE(back.game.date, QDate::currentDate().toString("yyyy.MM.dd").toStdString());
        QCOMPARE(back.result, std::string("*"));
        QCOMPARE(back.game.moves.size(), size_t{4});
        QCOMPARE(back.san[0], std::string("e4"));
        QCOMPARE(back.san[2], std::string("Nf3"));
        QCOMPARE(back.final.pos, session().game().pos);
        QVERIFY(bytes.startsWith("[Event \"?\"]\n[Site \"?\"]\n[Date \""));
        QVERIFY(!bytes.contains("[FEN"));
    }

    // A fixture game from the menu screen: a single game against the computer in which the user
    // takes the side to move and plays on; the computer answers.
    void loadPgnAndContinue() {
        QVERIFY(window_->action(QStringLiteral("MLoadPgn"))->isEnabled());
        chosenFile_ = fixture("annotated.pgn");
        window_->action(QStringLiteral("MLoadPgn"))->trigger();
        QVERIFY2(messages_.empty(), qPrintable(messages_.empty() ? "" : messages_[0].first));
        QVERIFY(session().gameScreenShown);
        QCOMPARE(int(session().mode), int(ModeSingle));
        // After 9. h3 Black is to move: the user plays Black, at the bottom.
        QCOMPARE(int(session().TopSideColour), 1);
        QCOMPARE(session().game().moveNumber, 9);
        QVERIFY(session().canUserMove());
        QCOMPARE(session().fen(),
                 std::string("r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9"));
        QVERIFY(moveListLines().size() > 12);
        drag("c8b7");
        QVERIFY(waitForUsersTurn());
        QCOMPARE(session().pgnGame().moves.size(), size_t{19});
        QCOMPARE(int(session().result), int(ResultRunning));
        QVERIFY(messages_.empty());
    }

    // Files that are not a game to continue: a message names the file (and the move), and the
    // running game stays exactly as it was.
    void badFilesLeaveTheGame() {
        startGameWithMoves();
        const Game before = session().game();
        const QStringList listBefore = moveListLines();
        writeFile(path("letter.pgn"), "Dear friend,\nthis is no chess game.\n");
        writeFile(path("illegal.pgn"), "[Event \"x\"]\n\n1. e4 e5 2. Ke3 *\n");
        writeFile(path("ambiguous.pgn"),
                  "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4K3/R6R w - - 0 1\"]\n\n1. Rd1 *\n");
        writeFile(path("mated.pgn"), "1. f3 e5 2. g4 Qh4# 0-1\n");
        // The knights go out and back for more full moves than a game holds.
        QByteArray dance;
        for (int n = 1; n <= 210; ++n)
            dance += QByteArray::number(n) + (n % 2 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
        writeFile(path("long.pgn"), dance + "*\n");
        const struct {
            const char* file;
            QString line1;
            QString line2;
        } cases[] = {
            {"letter.pgn", text(Word::PgnNotAGame) + "letter.pgn", {}},
            {"illegal.pgn", text(Word::PgnIllegalMove) + "illegal.pgn", text(Word::PgnMove) + "2. Ke3"},
            {"ambiguous.pgn", text(Word::PgnAmbiguousMove) + "ambiguous.pgn",
             text(Word::PgnMove) + "1. Rd1"},
            {"mated.pgn", text(Word::NoMoveLeft) + "mated.pgn", {}},
            {"long.pgn", text(Word::PgnTooLong) + "long.pgn", text(Word::PgnMove) + "201. Nf3"},
            {"missing.pgn", text(Word::FileIncorrectOrAbsent) + "missing.pgn", {}},
        };
        for (const auto& c : cases) {
            messages_.clear();
            chosenFile_ = path(c.file);
            window_->action(QStringLiteral("MLoadPgn"))->trigger();
            QVERIFY2(messages_.size() == 1, c.file);
            QCOMPARE(messages_[0].first, c.line1);
            QCOMPARE(messages_[0].second, c.line2);
            QCOMPARE(session().game().pos, before.pos);
            QCOMPARE(session().game().history, before.history);
            QCOMPARE(moveListLines(), listBefore);
            QVERIFY(session().canUserMove());
        }
    }

    // The position goes to the clipboard as FEN and a game starts from it again; a clipboard
    // without a FEN gets the message and changes nothing.
    void fenRoundTripAndBadFen() {
        startGameWithMoves();
        window_->action(QStringLiteral("MCopyFen"))->trigger();
        const QString fen = QGuiApplication::clipboard()->text();
        QCOMPARE(fen.toStdString(), session().fen());
        const Position position = session().game().pos;
        QVERIFY(window_->action(QStringLiteral("MFenStart"))->isEnabled());

        QVERIFY(session().leaveToMenu());
        window_->action(QStringLiteral("MFenStart"))->trigger();
        QVERIFY(messages_.empty());
        QVERIFY(session().gameScreenShown);
        QCOMPARE(session().game().pos, position);
        QCOMPARE(QString::fromStdString(session().fen()), fen);
        QVERIFY(session().canUserMove());

        // Black to move: the user takes Black.
        QGuiApplication::clipboard()->setText(
            "  rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2\n");
        window_->action(QStringLiteral("MFenStart"))->trigger();
        QVERIFY(messages_.empty());
        QCOMPARE(int(session().TopSideColour), 1);
        QCOMPARE(session().fen(),
                 std::string("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"));
        drag("b8c6");
        QVERIFY(waitForUsersTurn());
        const Game before = session().game();

        for (const char* bad : {"", "hello", "8/8/8/8/8/8/8/8 w - - 0 1",
                                "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1"}) {
            messages_.clear();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(bad));
            window_->action(QStringLiteral("MFenStart"))->trigger();
            QCOMPARE(messages_.size(), size_t{1});
            QCOMPARE(messages_[0].first, text(Word::BadFen));
            QCOMPARE(messages_[0].second, QString::fromLatin1(bad));
            QCOMPARE(session().game().pos, before.pos);
            QCOMPARE(session().game().history, before.history);
        }
    }

    // Where the commands are not offered.
    void notOfferedOutsideSingleGames() {
        QVERIFY(!window_->action(QStringLiteral("MSavePgn"))->isEnabled());
        QVERIFY(!window_->action(QStringLiteral("MCopyFen"))->isEnabled());
        // A new club member's game, as the club window starts it.
        session().userName = QStringLiteral("Newbie");
        session().newGame(ModeNetTournament);
        QVERIFY(session().gameScreenShown);
        QVERIFY(!window_->action(QStringLiteral("MLoadPgn"))->isEnabled());
        QVERIFY(!window_->action(QStringLiteral("MFenStart"))->isEnabled());
        QVERIFY(window_->action(QStringLiteral("MSavePgn"))->isEnabled());
        QVERIFY(!window_->gameScreen()->takeBackButton()->isEnabled());
        QVERIFY(!window_->action(QStringLiteral("MTakeBack"))->isEnabled());
    }
};

QTEST_MAIN(RecordsWindowTest)
#include "records_window_test.moc"
