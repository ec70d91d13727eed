// The account, profile and statistics windows against the real service, offscreen; pictures of
// every tab in the four languages go to online-shots/ for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "gui/artstore.h"
#include "gui/formtable.h"
#include "gui/mainwindow.h"
#include "gui/onlinewiring.h"
#include "gui/tfacc1.h"
#include "gui/tfacc2.h"
#include "gui/tfstat.h"
#include "online/accountrules.h"
#include "online/onlinesession.h"
#include "res/chessres.h"
#include "servicehost.h"
#include "store/wordtables.h"

using namespace chess;
using chess::testing::ServiceHost;
using chess::testing::waitFor;

namespace {

// Exercises the account, profile and statistics windows and the main window's start-up and
// rated-game path against a ServiceHost running the service. The OnlineWindows fixture gives each
// test its own host, an OnlineSession bound to that host's addresses and a temporary folder with a
// bin subfolder. Requests are asynchronous, so every reply is awaited with waitFor, which polls a
// predicate while events run. Each window is also drawn in four languages through
// setCurrentLanguage and saved by shot as PNG files under CHESS_SHOTS_DIR, and the language is set
// back to index 0 before a test ends so that later text() expectations use the starting language.
void shot(QWidget* w, const QString& name) {
    // The folder is created on every call, so the first shot of a run does not depend on it
    // existing already.
    QDir().mkpath(QStringLiteral(CHESS_SHOTS_DIR));
    w->grab().toImage().save(QStringLiteral(CHESS_SHOTS_DIR "/%1.png").arg(name));
}

// Builds a JPEG of the given size: a blue field with a light ellipse. The tests use 200x250 as the
// accepted picture shape and 250x200 as the refused one.
QByteArray jpeg(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0x40, 0x80, 0xC0));
    QPainter p(&img);
    p.setBrush(QColor(0xF0, 0xD0, 0xA0));
    p.drawEllipse(QRect(40, 40, 120, 150));
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // Encoding goes through a QBuffer over the returned array, so no file is written.
    img.save(&buf, "JPG");
    return bytes;
}

class OnlineWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every test needs the service; without it the test stops here.
        ASSERT_TRUE(host.running());
        folder.setAutoRemove(true);
        QDir(folder.path()).mkpath("bin");
    }
    // Declared before session on purpose: members are built in declaration order, and session's
    // initializer reads host.addresses().
    ServiceHost host;
    OnlineSession session{host.addresses()};
    // Removed together with its contents when the fixture is destroyed; the tests use its bin
    // subfolder as the program folder.
    QTemporaryDir folder;
};

TEST_F(OnlineWindows, AccountWindowCreatesLogsInTransfersAndShowsEveryTab) {
    TFAcc1 acc(session);
    acc.programFolder = folder.filePath("bin");
    QStringList messages;
    acc.message = [&](const QString& a, const QString&) { messages << a; };
    acc.ask = [](const QString&) { return true; };
    acc.show();
    acc.FormCreate();
    // FormCreate sends requests of its own, which must finish before the edits below.
    ASSERT_TRUE(waitFor([&] { return !acc.busy(); }));

    // The lamps and the create button follow the texts.
    acc.Edit1->setText("x");
    // A one-letter nick already keeps the create button disabled.
    EXPECT_FALSE(acc.Button1->isEnabled());
    acc.Edit1->setText("Genova");
    acc.Edit2->setText("pass12");
    acc.Edit4->setText("Genova");
    acc.Edit5->setText("genova@mail.no");
    // All four lamps must report answer 3 before the create button becomes enabled.
    EXPECT_EQ(acc.lampAnswers(), (std::array<int, 4>{3, 3, 3, 3}));
    ASSERT_TRUE(acc.Button1->isEnabled());
    acc.Button1Click();
    // The reply comes back to this window: it does not close while the request is out.
    ASSERT_TRUE(acc.busy());
    // reject while a request is pending must leave the window open, so that the reply still has a
    // window to come back to.
    acc.reject();
    EXPECT_TRUE(acc.isVisible());
    ASSERT_TRUE(waitFor([&] { return !acc.busy(); }));
    ASSERT_EQ(messages.value(0), text(Word::AccountHasBeenCreated));
    EXPECT_EQ(session.loginState(), OnlineSession::LoggedIn);
    EXPECT_EQ(acc.Button2->text(), text(Word::SignOut));
    EXPECT_FALSE(acc.Button1->isEnabled());
    // CheckBox2 is enabled only when the window is opened from the club window, and this test
    // opens it directly.
    EXPECT_FALSE(acc.CheckBox2->isEnabled());  // not opened from the club window

    // Save the login; a new session logs in from the file.
    ASSERT_TRUE(acc.Button3->isEnabled());
    acc.Button3Click();
    EXPECT_TRUE(acc.Button4->isEnabled());
    // A second session with the same addresses proves the saved file alone is enough to log in.
    OnlineSession again(host.addresses());
    bool loggedIn = false, done = false;
    again.loginSaved(localUserFilePath(acc.programFolder), [&](bool ok) {
        loggedIn = ok;
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_TRUE(loggedIn);

    // A transfer of more than the balance is refused before any request.
    acc.EditZarsAddUs->setText("Nobody");
    acc.SpinZarsAddUs->setValue(5);
    acc.ButtonZarsAddUsClick();
    EXPECT_EQ(messages.last(), text(Word::NotEnoughZars));
    acc.SpinZarsAddUs->setValue(0);
    acc.ButtonZarsAddUsClick();
    EXPECT_EQ(messages.last(), text(Word::EmptyTransfer));
    const qsizetype before = messages.size();
    acc.SpinZarsAddUs->setValue(-3);
    acc.ButtonZarsAddUsClick();
    // A negative amount adds no message at all: the message count stays the same.
    EXPECT_EQ(messages.size(), before);

    // A profile and a picture, so that "About me" and "The chairman" show something.
    TInfo14 info;
    info.Name1 = "Giulia";
    info.Name2 = "Rossi";
    info.About = QString::fromUtf8("Plays the Sicilian, loves endgames");
    info.WebSite = "genova-chess.example";
    info.Telegram = "@genova";
    bool stored = false, uploaded = false;
    // The profile and the avatar are stored through the session directly, and FormCreate then
    // reloads the window so that its tabs show them.
    session.saveProfile(info, [&](bool ok) { stored = ok; });
    ASSERT_TRUE(waitFor([&] { return stored; }));
    session.uploadAvatar(jpeg(200, 250), [&](bool ok) { uploaded = ok; });
    ASSERT_TRUE(waitFor([&] { return uploaded; }));
    acc.FormCreate();
    ASSERT_TRUE(waitFor([&] { return !acc.busy(); }));

    // Every tab in every language.
    const char* lang[] = {"en", "ru", "de", "fr"};
    // Loads whatever ButtonRef3 asks for before the screenshots, so that its tab is filled too.
    acc.ButtonRef3Click();
    ASSERT_TRUE(waitFor([&] { return !acc.busy(); }));
    for (int l = 0; l < 4; ++l) {
        setCurrentLanguage(languageFromIndex(l));
        acc.refresh();
        for (int t = 0; t < acc.tabs()->count(); ++t) {
            acc.tabs()->setCurrentIndex(t);
            // File names look like "acc1-tab1-en"; tabs are counted from 1 here.
            shot(&acc, QStringLiteral("acc1-tab%1-%2").arg(t + 1).arg(lang[l]));
        }
    }
    setCurrentLanguage(languageFromIndex(0));

    // Sign out: the first tab opens up again.
    acc.Button2Click();
    EXPECT_EQ(session.loginState(), OnlineSession::LoggedOut);
    EXPECT_EQ(acc.Button2->text(), text(Word::LoginToAccount));
    acc.Edit2->setText("wrong1");
    // The password was "pass12" when the account was made, so logging in with "wrong1" must end
    // with LoginFailed.
    acc.Button2Click();
    ASSERT_TRUE(waitFor([&] { return !acc.busy(); }));
    EXPECT_EQ(messages.last(), text(Word::LoginFailed));
}

TEST_F(OnlineWindows, ProfileWindowChecksThePictureAndStoresIt) {
    TZarUser u;
    u.Nick = "Paola";
    u.Pw = "pass12";
    u.City = "Rome";
    u.Country1 = "Italy";
    u.Country2 = "1-021";
    u.Sex = QLatin1Char('W');
    u.EMail = "p@r.it";
    bool done = false;
    // The status code passed to the callback is ignored; only the end of the request is awaited.
    session.createAccount(u, [&](int) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));

    TFAcc2 profile(session);
    profile.programFolder = folder.filePath("bin");
    QStringList messages;
    profile.message = [&](const QString& m) { messages << m; };
    profile.show();
    const QString wrong = folder.filePath("wrong.jpg"), good = folder.filePath("good.jpg");
    {
        QFile f(wrong);
        f.open(QIODevice::WriteOnly);
        f.write(jpeg(250, 200));
        QFile g(good);
        g.open(QIODevice::WriteOnly);
        g.write(jpeg(200, 250));
    }
    // The 250x200 picture is refused with a PhotoFormat message and keeps the OK button disabled;
    // 200x250 is accepted.
    EXPECT_FALSE(profile.choosePicture(wrong));
    EXPECT_EQ(messages.value(0), text(Word::PhotoFormat));
    EXPECT_FALSE(profile.ButtonOKF->isEnabled());
    ASSERT_TRUE(profile.choosePicture(good));
    EXPECT_TRUE(profile.ButtonOKF->isEnabled());
    profile.ButtonOKFClick();
    QByteArray stored;
    done = false;
    // The window shows a busy cursor while the upload runs, and its end is detected when the
    // cursor changes.
    ASSERT_TRUE(waitFor([&] { return profile.cursor().shape() != Qt::BusyCursor; }));
    session.loadAvatar("Paola", [&](QByteArray b) {
        stored = b;
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    // The service returns the picture at its 200x250 size, and a copy is kept locally under
    // bin/Ava with the nick as file name.
    EXPECT_EQ(QImage::fromData(stored, "JPG").size(), QSize(200, 250));
    EXPECT_TRUE(QFile::exists(folder.filePath("bin/Ava/Paola.jpg")));

    profile.edit(0)->setText("Paola");
    // Before storing, each "$" and "~" in the text is replaced by a space: "likes $ and ~" becomes
    // "likes   and  ".
    profile.edit(2)->setText("likes $ and ~");
    profile.ButtonOkIClick();
    ASSERT_TRUE(waitFor([&] { return profile.cursor().shape() != Qt::BusyCursor; }));
    EXPECT_EQ(session.user.Info.About, "likes   and  ");

    const char* lang[] = {"en", "ru", "de", "fr"};
    for (int l = 0; l < 4; ++l) {
        setCurrentLanguage(languageFromIndex(l));
        profile.FormShow();
        // FormShow refills the texts in the current language before each picture is taken.
        shot(&profile, QStringLiteral("acc2-%1").arg(lang[l]));
    }
    setCurrentLanguage(languageFromIndex(0));
}

TEST_F(OnlineWindows, StatisticsWindowReadsAndLikesOnce) {
    bool done = false;
    // One launch is reported first, so the counters in the first two rows read "1".
    session.reportLaunch(false, [&](bool) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));

    TFStat stat(session);
    QString likedAs;
    stat.likeCounted = [&](const QString& nick) { likedAs = nick; };
    QStringList asked;
    // The first answer "x" must be refused and the nick asked again; the second answer "Lover" is
    // accepted, which makes two questions.
    stat.askNick = [&](const QString&) -> std::optional<QString> {
        asked << "?";
        return asked.size() == 1 ? QStringLiteral("x") : QStringLiteral("Lover");  // bad, then good
    };
    stat.show();
    ASSERT_TRUE(waitFor([&] { return !stat.grid()->item(0, 1)->text().isEmpty(); }));
    EXPECT_EQ(stat.grid()->item(0, 1)->text(), "1");
    EXPECT_EQ(stat.grid()->item(1, 1)->text(), "1");
    ASSERT_TRUE(stat.likeButton()->isEnabled());
    // Liking adds "1" in row 2 and the nick in row 3, and disables the like button, so a second
    // like cannot be sent from this window.
    stat.Button2Click();
    ASSERT_TRUE(waitFor([&] { return !likedAs.isEmpty(); }));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(likedAs, "Lover");
    EXPECT_EQ(stat.grid()->item(2, 1)->text(), "1");
    EXPECT_EQ(stat.grid()->item(3, 1)->text(), "Lover");
    EXPECT_FALSE(stat.likeButton()->isEnabled());

    const char* lang[] = {"en", "ru", "de", "fr"};
    for (int l = 0; l < 4; ++l) {
        setCurrentLanguage(languageFromIndex(l));
        stat.FormShow();
        // The wait's outcome is not checked: a picture is taken even if the grid stays empty.
        waitFor([&] { return !stat.grid()->item(0, 1)->text().isEmpty(); });
        shot(&stat, QStringLiteral("stat-%1").arg(lang[l]));
    }
    setCurrentLanguage(languageFromIndex(0));

    // Without a service the first value cell says so.
    OnlineSession nowhere(ServiceAddresses::forService("http://127.0.0.1:1"));
    TFStat offline(nowhere);
    offline.show();
    ASSERT_TRUE(waitFor([&] { return !offline.grid()->item(0, 1)->text().isEmpty(); }));
    EXPECT_EQ(offline.grid()->item(0, 1)->text(), text(Word::NoConnect));
}

TEST_F(OnlineWindows, StartUpShowsNewsReportsTheStartAndLogsInTheSavedAccount) {
    // An account saved on this computer, news on the service.
    TZarUser u;
    u.Nick = "Saved";
    u.Pw = "pass12";
    u.City = "Kyiv";
    u.Country1 = "Ukraine";
    u.Country2 = "1-045";
    u.Sex = QLatin1Char('M');
    u.EMail = "s@k.ua";
    bool done = false;
    // The account is made through the fixture's session; the window below gets its own session
    // through OnlineWiring and logs in from the file.
    session.createAccount(u, [&](int) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    const QString bin = folder.filePath("bin");
    // The saved login file holds the nick and the enciphered password in the bin folder the window
    // will use.
    ASSERT_TRUE(writeLocalUser(localUserFilePath(bin), {"Saved", encipherPassword("pass12")}));
    {
        QFile news(QDir(host.dataDir()).filePath("news.txt"));
        ASSERT_TRUE(news.open(QIODevice::WriteOnly));
        // The news file has three lines, and only the first is expected as the first message at
        // start-up.
        news.write("New boards are out\nTry them\nhttp://example.org/news\n");
        QFile svc(QDir(bin).filePath(ServiceConfigFileName));
        ASSERT_TRUE(svc.open(QIODevice::WriteOnly));
        // The service config file points the window at this test's host.
        svc.write(host.base().toUtf8() + "\n");
    }
    for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
        ASSERT_TRUE(QFile::copy(QDir(CHESS_BIN_DIR).filePath(name), QDir(bin).filePath(name)));

    TForm1::Options options;
    options.programFolder = bin;
    options.audio = false;
    TForm1 window(options);
    QStringList messages;
    window.messageHook = [&](const QString& a, const QString&, const QString&) { messages << a; };
    // OnlineWiring connects the window to a session of its own, read through wiring->session().
    auto* wiring = new OnlineWiring(window);
    window.show();
    ASSERT_TRUE(window.firstPaint());
    // Logging in from the saved file happens on its own after the first paint; the city below
    // comes from the service's copy of the account.
    ASSERT_TRUE(waitFor([&] { return wiring->session().loginState() == OnlineSession::LoggedIn; }));
    EXPECT_EQ(messages.value(0), "New boards are out");
    EXPECT_EQ(wiring->session().user.City, "Kyiv");
    EXPECT_EQ(window.accountNick(), "Saved");  // the rated game's player name
    std::optional<TZarStat> stat;
    done = false;
    session.readStat([&](std::optional<TZarStat> s) {
        stat = s;
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    ASSERT_TRUE(stat);
    // The host is new for this test, so a count of 1 means the window reported its start once.
    EXPECT_EQ(stat->Stat1, 1);
    EXPECT_TRUE(window.menuScreen()->commandEnabled(MenuScreen::Account));

    // The room's pictures: help opens one of the service's pages, and without links the
    // download and the store say they are unavailable.
    QStringList opened;
    // Opened links are captured instead of being handed on.
    wiring->openUrl = [&](const QString& url) { opened << url; };
    emit window.menuScreen()->command(MenuScreen::HelpPage);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], host.base() + "/help");
    emit window.menuScreen()->command(MenuScreen::GooglePlay);
    // Without a store link the message is the quoted MenuGame text, then the On text, then
    // GooglePlayUnavailable.
    EXPECT_EQ(messages.last(), "\"" + text(Word::MenuGame) + "\"" + text(Word::On) +
                                   text(Word::GooglePlayUnavailable));
    emit window.menuScreen()->command(MenuScreen::Android);
    EXPECT_TRUE(messages.last().endsWith(text(Word::ApkUnavailable)));
}

// Row 5 of the club window while logged in: the account window opens with "Play global rating"
// allowed, the provisional result reaches the service before the game starts in mode 10, and
// leaving the game ends the rated state.
TEST_F(OnlineWindows, ClubRowFiveStartsTheRatedGameAfterTheProvisionalResult) {
    TZarUser u;
    u.Nick = "Rated5";
    u.Pw = "pass12";
    u.City = "Riga";
    u.Country1 = "Latvia";
    u.Country2 = "1-025";
    u.Sex = QLatin1Char('M');
    u.EMail = "r@r.lv";
    bool done = false;
    session.createAccount(u, [&](int) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    const QString bin = folder.filePath("bin");
    {
        QFile svc(QDir(bin).filePath(ServiceConfigFileName));
        ASSERT_TRUE(svc.open(QIODevice::WriteOnly));
        svc.write(host.base().toUtf8() + "\n");
    }
    for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
        ASSERT_TRUE(QFile::copy(QDir(CHESS_BIN_DIR).filePath(name), QDir(bin).filePath(name)));
    ASSERT_TRUE(writeLocalUser(localUserFilePath(bin), {"Rated5", encipherPassword("pass12")}));

    TForm1::Options options;
    options.programFolder = bin;
    options.audio = false;
    TForm1 window(options);
    // Both hooks stay quiet: messages are dropped and every question is answered with 1.
    window.messageHook = [](const QString&, const QString&, const QString&) {};
    window.questionHook = [](int) { return 1; };
    auto* wiring = new OnlineWiring(window);
    window.show();
    ASSERT_TRUE(window.firstPaint());
    // The saved login logs in at start-up.
    ASSERT_TRUE(waitFor([&] { return wiring->session().loginState() == OnlineSession::LoggedIn; }));
    window.endSplash();

    // The club window: row 5 shows the nick; the account window: tick the box and close.
    QStringList seen;
    int ticks = 0;
    // tournamentWithPc opens modal windows and does not return until they close, so this timer,
    // firing every 20 ms, looks at the active modal window and answers it.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* table = qobject_cast<TFormTable*>(modal)) {
            // The club table is handled only once; later ticks that still see it do nothing.
            if (seen.contains("club")) return;
            seen << "club";
            seen << table->rowButton(5)->text();
            // The click opens the account window: it runs after this tick has returned.
            QTimer::singleShot(0, table, [table] { table->rowClick(5); });
        } else if (auto* acc = qobject_cast<TFAcc1*>(modal)) {
            // Once its own requests have answered, "Play global rating" may be ticked.
            if ((acc->busy() || !acc->CheckBox2->isEnabled()) && ++ticks < 300) return;
            if (!seen.contains("account")) seen << "account";
            acc->CheckBox2->setChecked(true);
            acc->accept();
        }
    });
    answer.start(20);
    // Blocks until the modal windows are closed and the game has started.
    window.session().tournamentWithPc();
    answer.stop();
    ASSERT_TRUE(seen.contains("account")) << seen.join(",").toStdString();
    EXPECT_TRUE(seen.contains("Rated5")) << seen.join(",").toStdString();
    EXPECT_EQ(window.session().mode, ModeOnlineRated);
    EXPECT_EQ(window.session().userName, "Rated5");
    // The club's online slot carries the account's nick.
    EXPECT_EQ(window.club().slot(ClubTable::kOnlineSlot).memberName.trimmed(), "Rated5")
        << "mode 10 plays with the account's record";
    EXPECT_EQ(wiring->session().loginState(), OnlineSession::PlayingRated);

    // The provisional loss is on the service before the first move.
    OnlineSession reader(host.addresses());
    // A separate session with the same user reads the results, so the check does not depend on the
    // window's session.
    reader.user = wiring->session().user;
    done = false;
    reader.refreshResults([&](bool) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(reader.game.Won, 1);

    // Leaving the game drops the rated state: the box must be ticked again next time.
    EXPECT_TRUE(window.session().leaveToMenu());
    EXPECT_EQ(wiring->session().loginState(), OnlineSession::LoggedIn);
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen is used unless the environment already chooses a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication is built before any widget, and before InitGoogleTest so that gtest sees
    // the arguments after Qt has taken its own.
    QApplication app(argc, argv);
    initCompiledResources();
    // The registration result is not checked here, unlike in the Qt test.
    for (const char* pack : {ArtStore::BoardsPack, ArtStore::PiecesPack, ArtStore::SpeechPack})
        ArtStore::registerPack(QStringLiteral(CHESS_BIN_DIR), QString::fromLatin1(pack));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
