// The program against a separate `chesstool peer` process over TCP on 127.0.0.1, in both roles:
// the main window starts the network game as the welcome dialog would, the user's moves are
// dragged on the board, chat goes out through the chat line, a draw offer is declined by the
// peer, and the game ends by resignation or on the board. The peer's printed moves and result
// must agree with the window's game.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/artstore.h"
#include "gui/boardrenderer.h"
#include "gui/mainwindow.h"
#include "res/chessres.h"
#include "rules/legalmoves.h"
#include "rules/rules.h"

using namespace chess;

// Drives a TForm1 window through a whole network game against a `chesstool peer` child process and
// checks that both sides agree on it. Each test slot starts the game from a NetworkRequest and
// launches the tool with startTool. It then calls play, which waits for the game screen, sends one
// chat line, drags the chosen moves and, if the game is still running, ends it with a draw offer
// and a resignation. The tool's stdout lines gather in toolLines_ and its stderr in toolErrors_,
// and compareMoves and toolResult read them only after play has seen the process exit. init builds
// a fresh window with recording hooks, and cleanup kills the tool and disconnects its signals
// before the next slot.
class NetPeerTest : public QObject {
    Q_OBJECT

  private:
    // Holds the program folder that initTestCase fills with the three Chess.* files; every window
    // built in init points its programFolder here.
    QTemporaryDir program_;
    std::unique_ptr<TForm1> window_;
    // Kinds passed to questionHook since init, in order; play counts the entries equal to 17 after
    // the draw offer.
    std::vector<int> questions_;
    // First lines of every messageHook call; play requires this to stay empty for the whole game.
    std::vector<QString> messages_;
    QProcess tool_;
    // Trimmed stdout lines of the tool in arrival order, filled only by the
    // readyReadStandardOutput handler and cleared by startTool.
    QStringList toolLines_;
    // Raw stderr of the tool, where the peer's chat shows up as "chat: ..." text.
    QByteArray toolErrors_;

    BoardView* board() { return window_->gameScreen()->board(); }
    // Point to aim the mouse at for a board square; without perspective, squareToScreen's point is
    // shifted 20 pixels right and down, and with perspective it is used unchanged.
    QPoint squareCentre(int row, int column) {
        const BoardRenderer& r = board()->renderer();
        const QPoint p = r.squareToScreen(row, column);
        return r.perspective() ? p : p + QPoint(20, 20);
    }
    // Moves a piece as a mouse drag: press on the source, a move to the midpoint, a move to the
    // target, release; the midpoint gives the board a motion event between press and release.
    void drag(const HalfMove& m) {
        const QPoint a = squareCentre(m.fromRow, m.fromCol), b = squareCentre(m.toRow, m.toCol);
        QTest::mousePress(board(), Qt::LeftButton, {}, a);
        QTest::mouseMove(board(), (a + b) / 2);
        QTest::mouseMove(board(), b);
        QTest::mouseRelease(board(), Qt::LeftButton, {}, b);
    }
    // The user's move: a capture when there is one, else the first legal move.
    HalfMove chooseMove() {
        // Moves are generated for BottomSide, so this only makes sense when the user's side is
        // drawn at the bottom.
        const Game& g = window_->session().game();
        LegalMoves legal;
        generateLegalMoves(g.pos, BottomSide, legal);
        for (const LegalMove& l : legal)
            if (g.pos.board.at(l.move.toRow, l.move.toCol) != Empty) return l.move;
        // With no legal move this returns a default HalfMove, which play still drags; the loop
        // normally ends first because the result is no longer ResultRunning.
        return legal.count > 0 ? legal.moves[0].move : HalfMove{};
    }
    void startTool(const QStringList& args) {
        toolLines_.clear();
        toolErrors_.clear();
        // Connected anew on each call, so cleanup's disconnect is what keeps a second test from
        // getting two handlers that each read lines; a partial line waits in the buffer until
        // canReadLine sees its newline.
        connect(&tool_, &QProcess::readyReadStandardOutput, this, [this] {
            while (tool_.canReadLine())
                toolLines_ << QString::fromLatin1(tool_.readLine()).trimmed();
        });
        connect(&tool_, &QProcess::readyReadStandardError, this,
                [this] { toolErrors_ += tool_.readAllStandardError(); });
        // CHESSTOOL is a build-time path to the tool; "peer" is always the first argument,
        // followed by the role options.
        tool_.start(QStringLiteral(CHESSTOOL), QStringList{QStringLiteral("peer")} + args);
        QVERIFY(tool_.waitForStarted(10000));
    }
    // Returns the first stdout line starting with "result ", or an empty string if the peer
    // printed none.
    QString toolResult() const {
        for (const QString& l : toolLines_)
            if (l.startsWith(QStringLiteral("result "))) return l;
        return {};
    }
    // Plays the user's side until the game ends or `moves` moves are made; then offers a draw,
    // which the peer declines, and resigns.
    void play(int moves) {
        GameSession& s = window_->session();
        // startNetworkGame may return before the screen appears, so this polls for up to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(s.gameScreenShown, 10000);
        QCOMPARE(s.networkGame, true);
        window_->gameScreen()->chatInput()->setText(QStringLiteral("good luck"));
        QTest::keyClick(window_->gameScreen()->chatInput(), Qt::Key_Return);
        // The chat list must hold exactly one entry right after Return, so the window adds the own
        // line at once rather than waiting for an echo.
        QCOMPARE(window_->gameScreen()->chatList()->count(), 1);
        for (int i = 0; i < moves && s.result == ResultRunning; ++i) {
            // Waits until it is the user's turn or the game has ended, whichever comes first, for
            // up to 20 s.
            QTRY_VERIFY_WITH_TIMEOUT(s.result != ResultRunning || s.canUserMove(), 20000);
            if (s.result != ResultRunning) break;
            drag(chooseMove());
            // After an accepted drop sideToMove is 1; if it is not and the game is still running,
            // the drag did not produce a move.
            QVERIFY2(s.sideToMove == 1 || s.result != ResultRunning, "the drop was refused");
        }
        if (s.result == ResultRunning) {
            // Waits for the peer's reply to the last move, so the draw offer below is made on the
            // user's own turn.
            QTRY_VERIFY_WITH_TIMEOUT(s.result != ResultRunning || s.canUserMove(), 20000);
        }
        if (s.result == ResultRunning) {
            window_->gameScreen()->button(3)->click();  // offer a draw
            // Exactly one question of kind 17 must arrive; questionHook answers 1 to it.
            QTRY_VERIFY_WITH_TIMEOUT(std::count(questions_.begin(), questions_.end(), 17) == 1,
                                     10000);
            // After the declined offer the game must go on, still on the user's turn.
            QVERIFY(s.canUserMove());
            QCOMPARE(s.result, uint8_t(ResultRunning));
            window_->gameScreen()->button(2)->click();  // resign
            QCOMPARE(s.result, uint8_t(ResultLost));
        }
        // The window's event loop must run meanwhile: it sends the last record.
        QTRY_VERIFY_WITH_TIMEOUT(tool_.state() == QProcess::NotRunning, 15000);
        QCOMPARE(tool_.exitCode(), 0);
        QVERIFY(toolErrors_.contains("chat: good luck"));
        QVERIFY(messages_.empty());
    }
    // The result line the peer printed, from the window's result and the peer's colour.
    QString expectedResult(bool programWhite) {
        const int r = window_->session().result;
        if (r == ResultDrawn) return QStringLiteral("1/2-1/2");
        // Example: program white and the window lost gives (false)==true, false, so "0-1"; program
        // black and lost gives false==false, true, so "1-0".
        const bool whiteWon = (r == ResultWon) == programWhite;
        return whiteWon ? QStringLiteral("1-0") : QStringLiteral("0-1");
    }
    // Every half-move the peer printed is in the window's game, in order.
    void compareMoves() {
        const Game& g = window_->session().game();
        QStringList played;
        // History is scanned as move numbers 1 to 200, each with half-moves 1 and 2, and empty
        // slots are skipped; moves past number 200 are not compared.
        for (int n = 1; n <= 200; ++n)
            for (int h = 1; h <= 2; ++h) {
                const HalfMove& m = g.history.at(n, h);
                if (m.isNone()) continue;
                // Moves are written as text relative to the colour of the top side.
                played << QString::fromStdString(moveToText(m, g.pos.topSideColour));
            }
        QStringList printed;
        for (const QString& l : toolLines_)
            if (!l.startsWith(QStringLiteral("result")) &&
                !l.startsWith(QStringLiteral("listening")))
                printed << l.left(4);
        QCOMPARE(printed, played);
    }

  private slots:
    void initTestCase() {
        initCompiledResources();
        // The window is given a program folder with copies of these files from the build's bin
        // directory; a failed copy stops the whole test case.
        for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
            QVERIFY(QFile::copy(QDir(CHESS_BIN_DIR).filePath(name),
                                QDir(program_.path()).filePath(name)));
        // Art packs are registered once for the process, before any window exists.
        for (const char* pack : {ArtStore::BoardsPack, ArtStore::PiecesPack, ArtStore::SpeechPack})
            QVERIFY(ArtStore::registerPack(CHESS_BIN_DIR, QString::fromLatin1(pack)));
    }

    void init() {
        questions_.clear();
        messages_.clear();
        TForm1::Options options;
        options.programFolder = program_.path();
        options.audio = false;
        window_ = std::make_unique<TForm1>(options);
        // Every question is recorded and answered with 1.
        window_->questionHook = [this](int kind) {
            questions_.push_back(kind);
            return 1;
        };
        window_->messageHook = [this](const QString& l1, const QString&, const QString&) {
            messages_.push_back(l1);
        };
        // Every promotion request is answered with 4.
        window_->promotionHook = [] { return 4; };
        window_->show();
        // The window must have painted once before endSplash and the test's clicks.
        QVERIFY(window_->firstPaint());
        window_->endSplash();
    }

    void cleanup() {
        if (tool_.state() != QProcess::NotRunning) {
            tool_.kill();
            tool_.waitForFinished(5000);
        }
        // Drops both lambdas from startTool; without this the next startTool would add a second
        // pair of handlers on the same process.
        tool_.disconnect(this);
        // During teardown questions are still answered with 1 but are no longer written into
        // questions_.
        window_->questionHook = [](int) { return 1; };
        window_.reset();
    }

    void programServes() {
        TForm1::NetworkRequest request;
        request.mode = ModeNetTournament;
        request.netRole = 1;
        // Port 0 leaves the choice to the window's listener; the port actually used is read back
        // from listeningPort below.
        request.port = 0;
        request.userName = QStringLiteral("Anna");
        QVERIFY(window_->startNetworkGame(request));
        const quint16 port = window_->peer().listeningPort();
        QVERIFY(port != 0);
        startTool({QStringLiteral("--connect"), QStringLiteral("127.0.0.1:%1").arg(port),
                   QStringLiteral("--name"), QStringLiteral("Tool"), QStringLiteral("--level"),
                   QStringLiteral("2")});
        // Serving side: the window plays white here, which is why true goes to expectedResult.
        play(8);
        QCOMPARE(window_->session().OpponentName, QStringLiteral("Tool"));
        compareMoves();
        QVERIFY2(toolResult().startsWith(QStringLiteral("result ") + expectedResult(true)),
                 qPrintable(toolResult()));
    }

    void programJoins() {
        startTool({QStringLiteral("--listen"), QStringLiteral("0"), QStringLiteral("--name"),
                   QStringLiteral("Tool")});
        // The tool announces itself with a first stdout line "listening <port>".
        QTRY_VERIFY_WITH_TIMEOUT(!toolLines_.isEmpty(), 10000);
        QVERIFY(toolLines_[0].startsWith(QStringLiteral("listening ")));
        TForm1::NetworkRequest request;
        request.mode = ModeSingle;
        request.netRole = 2;
        request.address = QStringLiteral("127.0.0.1");
        // mid(10) drops the ten characters of "listening "; for "listening 40123" this gives port
        // 40123.
        request.port = static_cast<quint16>(toolLines_[0].mid(10).toUInt());
        request.userName = QStringLiteral("Boris");
        QVERIFY(window_->startNetworkGame(request));
        play(8);
        // The joining window has colour 1 on top, and it is checked as the losing black side
        // through expectedResult(false).
        QCOMPARE(window_->session().TopSideColour, uint8_t(1));
        compareMoves();
        QVERIFY2(toolResult().startsWith(QStringLiteral("result ") + expectedResult(false)),
                 qPrintable(toolResult()));
    }
};

// Creates the Qt application and runs the slots; initTestCase runs once, and init and cleanup run
// around each test slot.
QTEST_MAIN(NetPeerTest)
#include "netpeer_test.moc"
