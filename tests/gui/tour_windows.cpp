// The tournament windows against the real service, offscreen: registration, the tournament
// window with its tables and addresses, the table that vanished, closing while hosting, the top
// ten; pictures of the three windows in the four languages go to tour-shots/ and are checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "gui/formtourtop10.h"
#include "gui/shotcheck.h"
#include "gui/tfaccreate.h"
#include "gui/tftour.h"
#include "net/peeropponent.h"
#include "online/onlinesession.h"
#include "online/tournamentclient.h"
#include "servicehost.h"
#include "store/wordtables.h"

using namespace chess;
using chess::testing::ServiceHost;
using chess::testing::waitFor;

namespace {

// Turns a callback-style asynchronous call into a plain value. It starts the call with a setter,
// then lets waitFor process events until the setter has run. On a timeout it records a failure and
// returns a default T, such as false, 0 or an empty optional, so the later checks fail instead of
// the test hanging.
template <typename T>
T answer(std::function<void(std::function<void(T)>)> start) {
    // An empty optional means no answer yet, which keeps that case apart from a real answer of
    // false or 0.
    std::optional<T> out;
    start([&](T v) { out = v; });
    EXPECT_TRUE(waitFor([&] { return out.has_value(); }));
    return out.value_or(T{});
}

// A port nobody listens on right now.
quint16 freePort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// Makes sure the shots folder exists, saves the widget's grab there as <name>.png, and hands the
// same picture to checkShot. The tests treat an empty list as a passing picture.
QStringList shotFaults(QWidget* w, const QString& name) {
    QDir().mkpath(QStringLiteral(CHESS_SHOTS_DIR));
    const QImage picture = w->grab().toImage();
    picture.save(QStringLiteral(CHESS_SHOTS_DIR "/%1.png").arg(name));
    return checkShot(name, w, picture);
}

// Used only to name the pictures; index l here goes with languageFromIndex(l) in the loops below.
const char* const kLanguages[] = {"en", "ru", "de", "fr"};

// Each test gets its own service host, a session bound to that host's addresses, an empty folder
// for registration files and a list of the messages the windows showed. host is declared before
// session, so it already exists when session reads host.addresses().
class TourWindows : public ::testing::Test {
  protected:
    // Without a running service, none of the requests below could be answered, so the test stops
    // at once.
    void SetUp() override { ASSERT_TRUE(host.running()); }
    // The picture loops switch the language. Resetting it here also covers a test that stopped
    // inside such a loop.
    void TearDown() override { setCurrentLanguage(Language::English); }

    // The registration file that the windows take as this computer's player.
    QString wot() const { return QDir(folder.path()).filePath(TournamentFileName); }
    // A player registered on the service, with or without the file of this computer.
    TZarTour registerPlayer(TournamentClient& c, const QString& nick, bool file) {
        // Starts from the defaults so that only the fields below differ. Each call gets a new key
        // from makeKey.
        c.player = tournamentDefaults();
        c.player.Nick = nick;
        c.player.City = QStringLiteral("Tver");
        c.player.Email = nick + QStringLiteral("@tver.ru");
        c.player.Key = TFAcCreate::makeKey();
        c.player.Date1 = tournamentDate();
        // With a file, the player becomes this computer's player. Without one, the player exists
        // only on the service and serves as the opponent.
        if (file) EXPECT_TRUE(c.SaveTournamentPlayer());
        EXPECT_TRUE(answer<bool>([&](auto done) { c.registerPlayer(done); }));
        return c.player;
    }
    // The tournament window of this computer's player, shown and settled.
    std::unique_ptr<TFTour> openWindow(TournamentClient& c, PeerLink& link,
                                       QStringList interfaces = {}) {
        // The hooks are set before show, which starts the loading. Stubbed interfaces keep the
        // address edits predictable, and a free port as savedPort lets hosting listen. The wait
        // returns once the first load has finished.
        auto w = std::make_unique<TFTour>(c, link);
        w->message = [this](const QString& m) { messages << m; };
        w->interfaceAddresses = [interfaces] { return interfaces; };
        w->savedPort = QString::number(freePort());
        w->show();
        EXPECT_TRUE(waitFor([&] { return !w->busy(); }));
        return w;
    }

    ServiceHost host;
    OnlineSession session{host.addresses()};
    QTemporaryDir folder;
    QStringList messages;
};

TEST_F(TourWindows, RegistrationChecksTheTextsAndRefusesAnExistingFileBeforeAnyRequest) {
    TournamentClient tour(session, wot());
    TFAcCreate acc(tour);
    acc.message = [&](const QString& m) { messages << m; };
    acc.show();
    // The key is 30 characters long and read-only. It must differ from a new makeKey result, so
    // two calls do not give the same key.
    EXPECT_EQ(acc.Edit4->text().size(), 30);
    EXPECT_TRUE(acc.Edit4->isReadOnly());
    EXPECT_NE(acc.Edit4->text(), TFAcCreate::makeKey());
    const QString allowed =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890");
    // Streaming the code unit names the offending character if the check fails.
    for (QChar ch : acc.Edit4->text()) EXPECT_TRUE(allowed.contains(ch)) << int(ch.unicode());

    // The lamps and the button follow the texts: a Cyrillic city is usable, a bad e-mail is not.
    acc.Edit1->setText(QStringLiteral("Pavel"));
    acc.Edit2->setText(QStringLiteral("Тверь"));
    acc.Edit3->setText(QStringLiteral("pavel@tver"));
    // The three lamps are for nick, city and e-mail. The Cyrillic city gives 2 where the other
    // fields give 3, yet the button stays enabled.
    EXPECT_EQ(acc.lampAnswers(), (std::array<int, 3>{3, 2, 3}));
    EXPECT_TRUE(acc.Button2->isEnabled());
    // Without an '@' the e-mail is refused and Button2 turns off.
    acc.Edit3->setText(QStringLiteral("pavel"));
    EXPECT_FALSE(acc.Button2->isEnabled());
    // A valid e-mail again, so the clicks below depend only on the file.
    acc.Edit3->setText(QStringLiteral("pavel@tver"));

    // A registration file already on this computer: refused, nothing sent, nothing written.
    {
        // The block closes the file, so its contents are on disk before the click.
        QFile f(wot());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("someone else's\n");
    }
    acc.Button2Click();
    // No request is queued on the session's client: the refusal happens before anything is sent.
    EXPECT_EQ(session.client().pending(), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("File \"Chess.wot\" already exists!"));
    EXPECT_FALSE(acc.busy());
    // Asks the service directly with the key shown in the window. A nonzero result from
    // readTourRead is taken as the nick being unknown there.
    TZarTour probe = tournamentDefaults();
    probe.Nick = QStringLiteral("Pavel");
    probe.Key = acc.Edit4->text();
    ServiceClient client;
    const ServiceReply r = chess::testing::call(client, host.addresses().statistics,
                                                ops::tourRead("Pavel", probe.Key));
    EXPECT_NE(ops::readTourRead(r.text, probe), 0) << "the service must not know Pavel yet";

    // Without the file: written, registered, the controls locked.
    ASSERT_TRUE(QFile::remove(wot()));
    messages.clear();
    acc.Button2Click();
    // Registration is asynchronous; busy stays on until the service answers.
    ASSERT_TRUE(waitFor([&] { return !acc.busy(); }));
    ASSERT_EQ(messages.value(0), text(Word::AccountWasCreated));
    EXPECT_TRUE(tour.registered);
    EXPECT_FALSE(acc.Edit1->isEnabled());
    EXPECT_FALSE(acc.Button2->isEnabled());
    // A second client that reads the same file checks both the file and the service's record of
    // it.
    TournamentClient again(session, wot());
    EXPECT_EQ(answer<int>([&](auto done) { again.LoadTournamentPlayer(done); }), TourRegistered);
    EXPECT_EQ(again.player.City, QStringLiteral("Тверь"));
    EXPECT_EQ(again.player.Country, QStringLiteral("1-000"));

    // Opened again for the registered player: the record, every control disabled.
    TFAcCreate shown(again);
    shown.show();
    EXPECT_EQ(shown.Edit1->text(), QStringLiteral("Pavel"));
    EXPECT_EQ(shown.Edit4->text(), again.player.Key);
    EXPECT_FALSE(shown.ComboBox1->isEnabled());
    EXPECT_FALSE(shown.Button2->isEnabled());

    // A server that refuses: the file stays written and the message says so.
    TournamentClient taken(session, QDir(folder.path()).filePath(QStringLiteral("b/Chess.wot")));
    QDir(folder.path()).mkpath(QStringLiteral("b"));
    TFAcCreate second(taken);
    second.message = [&](const QString& m) { messages << m; };
    second.show();
    // The same nick with a new key, so the service refuses the registration.
    second.Edit1->setText(QStringLiteral("Pavel"));  // the nick is taken, under another key
    second.Edit2->setText(QStringLiteral("Orel"));
    second.Edit3->setText(QStringLiteral("p@orel.ru"));
    messages.clear();
    second.Button2Click();
    ASSERT_TRUE(waitFor([&] { return !second.busy(); }));
    EXPECT_EQ(messages.value(0), text(Word::AccountFailedOnServer));
    // The file written before the request stays on disk, yet the client is not marked registered.
    EXPECT_TRUE(QFile::exists(taken.filePath));
    EXPECT_FALSE(taken.registered);
}

TEST_F(TourWindows, WindowShowsStandingTablesAndAddressesAndRefusesAVanishedTable) {
    TournamentClient me(session, wot());
    // This player has the file and is the one the window shows. The other exists only on the
    // service and opens a table.
    registerPlayer(me, QStringLiteral("Mila"), true);
    TournamentClient other(session, QDir(folder.path()).filePath(QStringLiteral("o.wot")));
    registerPlayer(other, QStringLiteral("Oleg"), false);
    // The table's address is only listed here; nothing connects to it.
    ASSERT_TRUE(answer<bool>([&](auto done) { other.openTable("10.0.0.7", 4444, done); }));

    PeerOpponent peer;
    TournamentClient tour(session, wot());
    auto w = openWindow(tour, peer, {"192.168.1.5", "10.0.0.2"});
    // On failure the joined messages show what the window complained about.
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(w->ButtonAc->text(), text(Word::TourMyAccount));
    EXPECT_EQ(w->Grid->item(0, 0)->text(), QStringLiteral("Nick:"));
    EXPECT_EQ(w->Grid->item(0, 1)->text(), QStringLiteral("Mila"));
    EXPECT_EQ(w->Grid->item(1, 1)->text(), QStringLiteral("1000"));
    EXPECT_EQ(w->Grid->item(2, 1)->text(), QStringLiteral("1"));  // tied players share place 1
    EXPECT_EQ(w->Grid->item(4, 1)->text(), tournamentDate());
    // A table button reads "nick : rating". ButtonT[0] is table 1 in ButtonTableClick.
    EXPECT_EQ(w->ButtonT[0]->text(), QStringLiteral("Oleg : 1000"));
    EXPECT_TRUE(w->ButtonT[0]->isEnabled());
    EXPECT_EQ(w->ButtonT[1]->text(), QString());
    EXPECT_TRUE(w->ButtonNew->isEnabled());
    // Interfaces, then the address the service sees, then the loopback address.
    const QStringList edits = {w->EditIP[0]->text(), w->EditIP[1]->text(), w->EditIP[2]->text(),
                               w->EditIP[3]->text(), w->EditIP[4]->text()};
    // With two stubbed interfaces, the first two edits hold them. The next two hold the address
    // the service sees, which is loopback for a local service, and the loopback address. The fifth
    // edit stays empty.
    EXPECT_EQ(edits, (QStringList{"192.168.1.5", "10.0.0.2", "127.0.0.1", "127.0.0.1", ""}));
    // The first edit is chosen unless one is clicked.
    EXPECT_EQ(w->chosenAddress(), QStringLiteral("192.168.1.5"));
    // EditIPClick counts from 1, so 4 selects EditIP[3]. Only the chosen edit gets a white
    // background.
    w->EditIPClick(4);
    EXPECT_EQ(w->chosenAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(w->EditIP[3]->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_NE(w->EditIP[0]->palette().color(QPalette::Base), QColor(Qt::white));

    // FormShow reloads the window in each language before the picture is taken, named for example
    // tftour-ru.
    for (int l = 0; l < 4; ++l) {
        setCurrentLanguage(languageFromIndex(l));
        w->FormShow();
        ASSERT_TRUE(waitFor([&] { return !w->busy(); }));
        const QStringList faults =
            shotFaults(w.get(), QStringLiteral("tftour-%1").arg(kLanguages[l]));
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
    setCurrentLanguage(Language::English);

    // The table goes between the list and the click.
    ASSERT_TRUE(answer<bool>([&](auto done) { other.closeTable(done); }));
    // The table closed after the list was loaded. The click learns this from the service, shows
    // TableGone, clears the list and leaves the role at 0.
    w->ButtonTableClick(1);
    ASSERT_TRUE(waitFor([&] { return !w->busy(); }));
    EXPECT_EQ(messages.value(0), text(Word::TableGone));
    EXPECT_EQ(w->netRole(), 0);
    EXPECT_EQ(w->ButtonT[0]->text(), QString());
    EXPECT_TRUE(w->ButtonUp->isEnabled());

    // A table whose host has gone away: the connection fails and the controls come back.
    ASSERT_TRUE(answer<bool>([&](auto done) { other.openTable("127.0.0.1", freePort(), done); }));
    // The list is refreshed, so the new table fills ButtonT[0] before the click.
    w->ButtonUpClick();
    ASSERT_TRUE(waitFor([&] { return !w->busy(); }));
    messages.clear();
    w->ButtonTableClick(1);
    // Role 2 while connecting as a guest. The refresh button is locked and the waiting label shows
    // until the attempt ends.
    ASSERT_TRUE(waitFor([&] { return w->netRole() == 2; }));
    EXPECT_FALSE(w->ButtonUp->isEnabled());
    EXPECT_TRUE(w->waitingLabel()->isVisible());
    // The connection attempt may take a while to fail, hence the longer 15-second wait.
    ASSERT_TRUE(waitFor([&] { return !messages.isEmpty(); }, 15000));
    EXPECT_EQ(messages.value(0), text(Word::NoAccessibleGames));
    EXPECT_EQ(w->netRole(), 0);
    EXPECT_TRUE(w->ButtonUp->isEnabled());
    // Closing now counts nothing: no game is pending.
    w->close();
    // Nothing is queued and no game is counted on the player's record.
    EXPECT_EQ(tour.updatesPending(), 0);
    EXPECT_EQ(tour.player.Sessions, 0);
}

TEST_F(TourWindows, UnregisteredOrEditedFileShowsOnlyThePlaceAndLocksTheTables) {
    TournamentClient me(session, wot());
    registerPlayer(me, QStringLiteral("Nina"), true);
    // Line 8 of the file edited: not registered any more on this computer.
    QFile f(wot());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // A one-byte change inside the stored record. After it, the file no longer loads as
    // registered, as the checks below show.
    bytes.replace("###\r\n###", "#!#\r\n###");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();

    PeerOpponent peer;
    TournamentClient tour(session, wot());
    auto w = openWindow(
        tour, peer, {"192.168.1.5", "192.168.1.6", "192.168.1.7", "192.168.1.8", "192.168.1.9"});
    EXPECT_FALSE(tour.registered);
    EXPECT_EQ(w->ButtonAc->text(), text(Word::TourCreateAccount));
    EXPECT_FALSE(w->ButtonNew->isEnabled());
    // Unregistered, the window offers no table to join or create.
    for (QPushButton* b : w->ButtonT) EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(w->Grid->item(0, 1)->text(), QString());
    // The place cell shows NoConnect instead of a number.
    EXPECT_EQ(w->Grid->item(2, 1)->text(), text(Word::NoConnect));
    // Five interfaces: the sixth edit ends with the loopback address, the public one is not shown.
    EXPECT_EQ(w->EditIP[4]->text(), QStringLiteral("192.168.1.9"));
    EXPECT_EQ(w->EditIP[5]->text(), QStringLiteral("127.0.0.1"));
}

TEST_F(TourWindows, ASilentServiceClosesTheWindowWithAMessage) {
    TournamentClient me(session, wot());
    registerPlayer(me, QStringLiteral("Lena"), true);
    // A session pointed at a free port, so every request goes unanswered.
    OnlineSession gone(
        ServiceAddresses::forService(QStringLiteral("http://127.0.0.1:%1").arg(freePort())));
    TournamentClient tour(gone, wot());
    PeerOpponent peer;
    // openWindow is not used: it would wait for busy to clear, and its port is not needed here.
    TFTour w(tour, peer);
    w.message = [&](const QString& m) { messages << m; };
    w.interfaceAddresses = [] { return QStringList{}; };
    w.show();
    // On the failed load the window hides itself.
    ASSERT_TRUE(waitFor([&] { return !w.isVisible(); }));
    EXPECT_EQ(messages, QStringList{text(Word::ServerDoesNotRespond)});
    // The window closes as Rejected and queues no update.
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    EXPECT_EQ(tour.updatesPending(), 0);
}

TEST_F(TourWindows, ClosingWhileHostingClosesTheTableAndCountsALostGame) {
    TournamentClient me(session, wot());
    registerPlayer(me, QStringLiteral("Host"), true);
    PeerOpponent peer;
    // Mode 9 is the tournament mode. The name callback and the rating 1000 describe this player to
    // whoever connects.
    peer.prepare(
        9, [] { return QStringLiteral("Host"); }, 1000.0);
    TournamentClient tour(session, wot());
    auto w = openWindow(tour, peer);
    w->EditIPClick(2);  // 127.0.0.1
    // EditPort holds the savedPort that openWindow gave, so the peer should listen on it.
    const quint16 port = w->EditPort->text().toUShort();
    // Creating a table starts the peer listening and registers the table on the service.
    w->ButtonNewClick();
    ASSERT_TRUE(waitFor([&] { return !w->busy(); }));
    ASSERT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(w->ButtonNew->text(), text(Word::Cancel));
    EXPECT_TRUE(w->waitingLabel()->isVisible());
    EXPECT_FALSE(w->ButtonT[0]->isEnabled());
    EXPECT_EQ(peer.listeningPort(), port);
    // The list is read through another client, and the new table is expected first.
    auto tables = answer<std::optional<QList<TZarTable>>>([&](auto d) { me.listTables(d); });
    ASSERT_TRUE(tables && !tables->isEmpty());
    EXPECT_EQ(tables->at(0).Nick, QStringLiteral("Host"));
    EXPECT_EQ(tables->at(0).Ip, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(tables->at(0).Port, port);

    // Closing while hosting stops the listener at once, as the next line checks. Closing the table
    // and counting the lost game happen asynchronously, so the test waits for both queues to
    // empty.
    w->close();
    EXPECT_EQ(peer.listeningPort(), 0);
    ASSERT_TRUE(
        waitFor([&] { return tour.updatesPending() == 0 && session.client().pending() == 0; }));
    tables = answer<std::optional<QList<TZarTable>>>([&](auto d) { me.listTables(d); });
    ASSERT_TRUE(tables);
    for (const TZarTable& t : *tables) EXPECT_NE(t.Nick, QStringLiteral("Host"));
    TournamentClient reread(session, wot());
    ASSERT_EQ(answer<int>([&](auto d) { reread.LoadTournamentPlayer(d); }), TourRegistered);
    // Losing against an equal 1000 costs 15 points: 1000 becomes 985.
    EXPECT_EQ(reread.player.Rating, 985.0);  // lost against an equal
    EXPECT_EQ(reread.player.Sessions, 1);
    EXPECT_EQ(reread.player.Date2, tournamentDate());

    // Cancel instead of closing: the table goes, nothing is counted.
    PeerOpponent peer2;
    TournamentClient tour2(session, wot());
    auto w2 = openWindow(tour2, peer2);
    w2->ButtonNewClick();
    ASSERT_TRUE(waitFor([&] { return !w2->busy(); }));
    ASSERT_TRUE(w2->hosting());
    w2->ButtonNewClick();
    ASSERT_TRUE(waitFor([&] { return !w2->busy(); }));
    EXPECT_EQ(w2->ButtonNew->text(), text(Word::CreateTable));
    EXPECT_FALSE(w2->waitingLabel()->isVisible());
    w2->close();
    // Right after the close nothing is queued, so no game is counted.
    EXPECT_EQ(tour2.updatesPending(), 0);
    tables = answer<std::optional<QList<TZarTable>>>([&](auto d) { me.listTables(d); });
    ASSERT_TRUE(tables);
    for (const TZarTable& t : *tables) EXPECT_NE(t.Nick, QStringLiteral("Host"));
}

TEST_F(TourWindows, TopTenListsTheBestPlayersAndTheTotal) {
    const char* nicks[] = {"Ann", "Bob", "Cid"};
    for (int i = 0; i < 3; ++i) {
        // Each client's file is named by its index but is never written; these players exist only
        // on the service.
        TournamentClient c(session, QDir(folder.path()).filePath(QString::number(i)));
        registerPlayer(c, QString::fromLatin1(nicks[i]), false);
        // Recording a game for the second player raises the rating to 1015, which puts that player
        // at the top.
        if (i == 1) ASSERT_TRUE(answer<bool>([&](auto d) { c.recordGame(1015, d); }));
    }
    TournamentClient tour(session, wot());
    TFormTourTop10 top(tour);
    top.show();
    ASSERT_TRUE(waitFor([&] { return !top.busy(); }));
    // Row 0 holds the best player. Columns 1, 5, 2 and 3 hold nick, rating, country and city.
    EXPECT_EQ(top.grid()->item(0, 1)->text(), QStringLiteral("Bob"));
    EXPECT_EQ(top.grid()->item(0, 5)->text(), QStringLiteral("1015"));
    EXPECT_EQ(top.grid()->item(0, 2)->text(), QStringLiteral("Russia"));
    EXPECT_EQ(top.grid()->item(0, 3)->text(), QStringLiteral("Tver"));
    // Column 0 holds the place; the third row is place 3.
    EXPECT_EQ(top.grid()->item(2, 0)->text(), QStringLiteral("3"));
    // With three players, a fourth row has no item.
    EXPECT_EQ(top.grid()->item(3, 1), nullptr);
    EXPECT_EQ(top.totalLabel()->text(), text(Word::TotalPlayers) + QStringLiteral(": 3"));
    // Clicking the picture hides it and starts timer1.
    top.ImageClick();
    EXPECT_FALSE(top.image()->isVisible());
    EXPECT_TRUE(top.timer1().isActive());
    ASSERT_TRUE(waitFor([&] { return !top.busy(); }));
    // Restarting timer1 at 20 ms avoids waiting out its full interval.
    top.timer1().start(20);  // the picture comes back when the timer runs out
    ASSERT_TRUE(waitFor([&] { return top.image()->isVisible(); }));

    for (int l = 0; l < 4; ++l) {
        setCurrentLanguage(languageFromIndex(l));
        top.FormShow();
        ASSERT_TRUE(waitFor([&] { return !top.busy(); }));
        QStringList faults = shotFaults(&top, QStringLiteral("tourtop10-%1").arg(kLanguages[l]));
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        // The registration file of this test is never written, so the registration window is
        // editable and its picture shows filled-in fields in each language.
        TFAcCreate acc(tour);
        acc.show();
        acc.Edit1->setText(QStringLiteral("Pavel"));
        acc.Edit2->setText(QStringLiteral("Tver"));
        faults = shotFaults(&acc, QStringLiteral("tfaccreate-%1").arg(kLanguages[l]));
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
}

}  // namespace
