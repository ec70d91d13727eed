// A whole tournament game through a table on the real service: a `chesstool peer --tour` process
// opens its table, the main window (offscreen, in this process) opens the tournament window,
// sits down at the table, plays a few moves in mode 9 and resigns. Both players' new ratings,
// game counts and dates must then be on the service, and the table gone from its list.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/artstore.h"
#include "gui/boardrenderer.h"
#include "gui/mainwindow.h"
#include "gui/onlinewiring.h"
#include "gui/tfaccreate.h"
#include "gui/tftour.h"
#include "online/tournamentclient.h"
#include "res/chessres.h"
#include "rules/legalmoves.h"
#include "servicehost.h"

using namespace chess;

// Runs whole tournament games between the offscreen main window and a chesstool peer process. Both
// sides use a service host started inside each test.
class TourGameTest : public QObject {
    Q_OBJECT

  private:
    // Serves as the program folder: record files are copied in, and each test writes the service
    // address and registration file into it.
    QTemporaryDir program_;
    // One chesstool process, restarted by each test. Its trimmed stdout lines and collected stderr
    // go into the failure messages.
    QProcess tool_;
    QStringList toolLines_;
    QByteArray toolErrors_;

    // Registers a player on the service; with a file, as this computer's player.
    TZarTour enrol(OnlineSession& session, const QString& nick, const QString& path, bool file,
                   double rating = 1000) {
        // Registers a player on the service the same way the registration window does. A rating
        // other than 1000 gives a stronger or weaker opponent.
        TournamentClient c(session, path);
        c.player = tournamentDefaults();
        c.player.Rating = rating;
        c.player.Nick = nick;
        c.player.City = QStringLiteral("Pskov");
        c.player.Email = nick + QStringLiteral("@pskov.ru");
        c.player.Key = TFAcCreate::makeKey();
        c.player.Date1 = tournamentDate();
        // QVERIFY returns from the function it is in, which a function returning TZarTour cannot
        // do. Inside a lambda, only the lambda returns, and the failure is still recorded.
        if (file) [&] { QVERIFY(c.SaveTournamentPlayer()); }();
        bool ok = false, done = false;
        c.registerPlayer([&](bool r) {
            ok = r;
            done = true;
        });
        // QTRY keeps processing events for up to 10 seconds until the callback has run.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 10000); }();
        [&] { QVERIFY(ok); }();
        return c.player;
    }
    // Writes the given nick and key into a probe file, then loads that file through the service.
    // The checks below compare the player that comes back after the load.
    TZarTour read(OnlineSession& session, const TZarTour& who) {
        TournamentClient c(session, QDir(program_.path()).filePath(QStringLiteral("probe.wot")));
        c.player = who;
        [&] { QVERIFY(c.SaveTournamentPlayer()); }();
        // -1 until the callback reports, because valid results are 0 or more.
        int found = -1;
        c.LoadTournamentPlayer([&](int r) { found = r; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(found >= 0, 10000); }();
        [&] { QCOMPARE(found, int(TourRegistered)); }();
        return c.player;
    }

    // The service's address in the program folder, and no registration file yet.
    void programFolderFor(const chess::testing::ServiceHost& host) {
        // Both tests share the folder. Removing the file lets enrol write this test's player
        // afresh.
        QFile::remove(QDir(program_.path()).filePath(TournamentFileName));
        QFile svc(QDir(program_.path()).filePath(QString::fromLatin1(ServiceConfigFileName)));
        QVERIFY(svc.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The main window's online code reads this file, so it talks to this test's service.
        svc.write(host.base().toUtf8() + "\n");
    }
    void startTool(const QStringList& args) {
        toolLines_.clear();
        toolErrors_.clear();
        // Drops the handlers connected by an earlier test, so each output line is stored only
        // once.
        tool_.disconnect(this);
        connect(&tool_, &QProcess::readyReadStandardOutput, this, [this] {
            // Only whole lines are taken; a partial line waits in the buffer for the next signal.
            while (tool_.canReadLine())
                toolLines_ << QString::fromLatin1(tool_.readLine()).trimmed();
        });
        connect(&tool_, &QProcess::readyReadStandardError, this,
                [this] { toolErrors_ += tool_.readAllStandardError(); });
        tool_.start(QStringLiteral(CHESSTOOL), QStringList{"peer"} + args);
        QVERIFY(tool_.waitForStarted(10000));
    }
    // The user's moves: the first legal move each time, then resignation.
    void playAndResign(TForm1& window, int moves) {
        GameSession& s = window.session();
        BoardView* board = window.gameScreen()->board();
        // Maps a square to a point on the board. The flat view's point is shifted by (20,20), and
        // the perspective point is used as given.
        auto centre = [&](int row, int column) {
            const BoardRenderer& r = board->renderer();
            const QPoint p = r.squareToScreen(row, column);
            return r.perspective() ? p : p + QPoint(20, 20);
        };
        for (int i = 0; i < moves; ++i) {
            // Waits until it is the user's turn, or until the game has ended. The next line
            // requires the game to be still running.
            QTRY_VERIFY_WITH_TIMEOUT(s.result != ResultRunning || s.canUserMove(), 20000);
            QCOMPARE(int(s.result), int(ResultRunning));
            LegalMoves legal;
            generateLegalMoves(s.game().pos, BottomSide, legal);
            QVERIFY(legal.count > 0);
            const HalfMove m = legal.moves[0].move;
            const QPoint a = centre(m.fromRow, m.fromCol), b = centre(m.toRow, m.toCol);
            // Press, a midpoint move and release act as a drag that the board accepts as a move.
            QTest::mousePress(board, Qt::LeftButton, {}, a);
            QTest::mouseMove(board, (a + b) / 2);
            QTest::mouseMove(board, b);
            QTest::mouseRelease(board, Qt::LeftButton, {}, b);
            // After an accepted drop the turn passes to side 1, unless the move ended the game.
            QVERIFY2(s.sideToMove == 1 || s.result != ResultRunning, "the drop was refused");
        }
        QTRY_VERIFY_WITH_TIMEOUT(s.canUserMove(), 20000);
        // Button 2 of the game screen resigns. The result is set at once, without waiting for the
        // peer.
        window.gameScreen()->button(2)->click();  // resign
        QCOMPARE(int(s.result), int(ResultLost));
    }

  private slots:
    void initTestCase() {
        initCompiledResources();
        for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
            QVERIFY(QFile::copy(QDir(CHESS_BIN_DIR).filePath(name),
                                QDir(program_.path()).filePath(name)));
        // With the packs registered, the window draws its chosen art instead of falling back to
        // the built-in art.
        for (const char* pack : {ArtStore::BoardsPack, ArtStore::PiecesPack, ArtStore::SpeechPack})
            QVERIFY(ArtStore::registerPack(CHESS_BIN_DIR, QString::fromLatin1(pack)));
    }

    void guestPlaysAtATableAndBothRatingsReachTheService() {
        chess::testing::ServiceHost host;
        QVERIFY(host.running());
        programFolderFor(host);
        OnlineSession session(host.addresses());
        // Alice has the file and plays in this window. Bob exists only on the service, and his key
        // goes to the tool.
        const TZarTour alice = enrol(session, QStringLiteral("Alice"),
                                     QDir(program_.path()).filePath(TournamentFileName), true);
        const TZarTour bob =
            enrol(session, QStringLiteral("Bob"),
                  QDir(program_.path()).filePath(QStringLiteral("bob.wot")), false);

        // Bob's program opens its table.
        startTool({"--listen", "0", "--name", "Bob", "--level", "2", "--tour", host.base(), "--key",
                   bob.Key});
        QTRY_VERIFY_WITH_TIMEOUT(toolLines_.contains(QStringLiteral("table open")), 15000);

        TForm1::Options options;
        options.programFolder = program_.path();
        options.audio = false;
        TForm1 window(options);
        QStringList messages;
        window.messageHook = [&](const QString& a, const QString&, const QString&) {
            messages << a;
        };
        window.questionHook = [](int) { return 1; };
        window.promotionHook = [] { return 4; };
        auto* wiring = new OnlineWiring(window);
        window.show();
        QVERIFY(window.firstPaint());
        // The splash has to end before the menu accepts commands.
        window.endSplash();

        // The room's tournament picture opens the window; Bob's table is listed.
        QVERIFY(window.menuScreen()->commandEnabled(MenuScreen::WorldTournament));
        // Emitting the command acts like clicking the room's tournament picture.
        emit window.menuScreen()->command(MenuScreen::WorldTournament);
        // A QPointer goes null once the window is destroyed, which the later check relies on.
        QPointer<TFTour> tour = wiring->tournamentWindow();
        QVERIFY(tour);
        QTRY_VERIFY_WITH_TIMEOUT(!tour->busy() && tour->ButtonT[0]->text().startsWith("Bob"),
                                 10000);
        QCOMPARE(tour->ButtonT[0]->text(), QStringLiteral("Bob : 1000"));
        QVERIFY(wiring->tournament().registered);
        // Table numbers count from 1, so this joins ButtonT[0], Bob's table.
        tour->ButtonTableClick(1);

        // The programs greet each other, the window closes and the game starts in mode 9.
        GameSession& s = window.session();
        QTRY_VERIFY_WITH_TIMEOUT(s.gameScreenShown, 15000);
        QVERIFY(!wiring->tournamentWindow());
        QCOMPARE(int(s.mode), int(ModeOnlineTournament));
        QVERIFY(s.networkGame);
        // Role 2 is the guest that joined a table; the host test expects 1.
        QCOMPARE(int(s.NetRole), 2);
        QCOMPARE(s.OpponentName, QStringLiteral("Bob"));
        QCOMPARE(s.userName, QStringLiteral("Alice"));
        QCOMPARE(s.tournamentRating, 1000.0);
        QCOMPARE(s.opponentTournamentRating, 1000.0);

        // Bob (the host, White) moves first; Alice answers twice, then resigns.
        playAndResign(window, 2);

        // Both sides report: the tool prints its new rating once the service took it.
        QTRY_VERIFY_WITH_TIMEOUT(tool_.state() == QProcess::NotRunning, 20000);
        QCOMPARE(tool_.exitCode(), 0);
        QVERIFY2(toolLines_.contains(QStringLiteral("result 1-0 resignation")),
                 qPrintable(toolLines_.join('|')));
        // Bob beat an equal 1000, so 1000 becomes 1015.
        QVERIFY2(toolLines_.contains(QStringLiteral("rating 1015")),
                 qPrintable(toolLines_.join('|') + QString::fromLatin1(toolErrors_)));
        // Alice's own report leaves from this process; it must be sent before the record is read.
        QTRY_VERIFY_WITH_TIMEOUT(wiring->tournament().updatesPending() == 0, 10000);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));

        const TZarTour a = read(session, alice);
        // The mirror of Bob's gain: 1000 - 15 = 985.
        QCOMPARE(a.Rating, 985.0);
        QCOMPARE(a.Sessions, 1);
        QCOMPARE(a.Date2, tournamentDate());
        const TZarTour b = read(session, bob);
        QCOMPARE(b.Rating, 1015.0);
        QCOMPARE(b.Sessions, 1);
        QCOMPARE(b.Date2, tournamentDate());
        // The table went when the game began.
        ServiceClient client;
        const ServiceReply tables =
            chess::testing::call(client, host.addresses().statistics, ops::tableList());
        const auto list = ops::readTableList(tables.text);
        QVERIFY(list.has_value());
        for (const TZarTable& t : *list) QVERIFY(t.Nick != QStringLiteral("Bob"));
        window.questionHook = [](int) { return 1; };
    }

    // The user opens a table from the window; a guest process sits down at it.
    void hostOpensATableAndAGuestSitsDown() {
        chess::testing::ServiceHost host;
        QVERIFY(host.running());
        programFolderFor(host);
        OnlineSession session(host.addresses());
        const TZarTour dora = enrol(session, QStringLiteral("Dora"),
                                    QDir(program_.path()).filePath(TournamentFileName), true);
        const TZarTour carl =
            enrol(session, QStringLiteral("Carl"),
                  QDir(program_.path()).filePath(QStringLiteral("carl.wot")), false, 1200);

        TForm1::Options options;
        options.programFolder = program_.path();
        options.audio = false;
        TForm1 window(options);
        QStringList messages;
        window.messageHook = [&](const QString& a, const QString&, const QString&) {
            messages << a;
        };
        window.questionHook = [](int) { return 1; };
        window.promotionHook = [] { return 4; };
        auto* wiring = new OnlineWiring(window);
        window.show();
        QVERIFY(window.firstPaint());
        window.endSplash();

        wiring->openTournament();
        QPointer<TFTour> tour = wiring->tournamentWindow();
        QVERIFY(tour);
        QTRY_VERIFY_WITH_TIMEOUT(!tour->busy() && tour->ButtonNew->isEnabled(), 10000);
        // EditIPClick counts from 1, so the edit at index i-1 is clicked as i.
        for (int i = 1; i <= 6; ++i)
            if (tour->EditIP[i - 1]->text() == QStringLiteral("127.0.0.1")) {
                tour->EditIPClick(i);
                break;
            }
        QCOMPARE(tour->chosenAddress(), QStringLiteral("127.0.0.1"));
        // Listening, then closing, yields a loopback port that the window's listener can take.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        tour->EditPort->setText(QString::number(port));
        tour->ButtonNewClick();
        QTRY_VERIFY_WITH_TIMEOUT(!tour->busy(), 10000);
        QVERIFY(tour->hosting());

        // The tool joins the window's table as a guest, with its own key for the report.
        startTool({"--connect", QStringLiteral("127.0.0.1:%1").arg(port), "--name", "Carl",
                   "--level", "2", "--tour", host.base(), "--key", carl.Key});
        GameSession& s = window.session();
        QTRY_VERIFY_WITH_TIMEOUT(s.gameScreenShown, 15000);
        QVERIFY(!wiring->tournamentWindow());
        QCOMPARE(int(s.mode), int(ModeOnlineTournament));
        // Role 1: this window hosts the table.
        QCOMPARE(int(s.NetRole), 1);
        QCOMPARE(s.OpponentName, QStringLiteral("Carl"));
        QCOMPARE(s.opponentTournamentRating, 1200.0);  // from the guest's hello

        // The host is White: two moves, then the user resigns.
        playAndResign(window, 2);
        QTRY_VERIFY_WITH_TIMEOUT(tool_.state() == QProcess::NotRunning, 20000);
        QCOMPARE(tool_.exitCode(), 0);
        QVERIFY2(toolLines_.contains(QStringLiteral("result 0-1 resignation")),
                 qPrintable(toolLines_.join('|') + QString::fromLatin1(toolErrors_)));
        // Carl at 1200 beats Dora at 1000 and gains only 7: 1207. Dora loses 7: 993.
        QVERIFY2(toolLines_.contains(QStringLiteral("rating 1207")),
                 qPrintable(toolLines_.join('|') + QString::fromLatin1(toolErrors_)));
        // The host also waits for the session's client, so the rating and table requests have
        // finished before the records are read.
        QTRY_VERIFY_WITH_TIMEOUT(
            wiring->tournament().updatesPending() == 0 && wiring->session().client().pending() == 0,
            10000);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        const TZarTour d = read(session, dora);
        QCOMPARE(d.Rating, 993.0);
        QCOMPARE(d.Sessions, 1);
        const TZarTour c = read(session, carl);
        QCOMPARE(c.Rating, 1207.0);
        QCOMPARE(c.Sessions, 1);
        // The host's table went when the guest sat down.
        ServiceClient client;
        const auto list = ops::readTableList(
            chess::testing::call(client, host.addresses().statistics, ops::tableList()).text);
        QVERIFY(list.has_value());
        for (const TZarTable& t : *list) QVERIFY(t.Nick != QStringLiteral("Dora"));
    }

    // A test that failed partway may leave the tool running; it is killed so the run can end.
    void cleanupTestCase() {
        if (tool_.state() != QProcess::NotRunning) {
            tool_.kill();
            tool_.waitForFinished(5000);
        }
    }
};

QTEST_MAIN(TourGameTest)
#include "tourgame_test.moc"
