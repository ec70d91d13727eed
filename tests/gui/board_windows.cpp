// The chat, the world top-ten viewer and the series submission offscreen against the real
// reference service, the room's two picture buttons, and pictures of the three windows in the
// four languages (board-shots/), each checked for blank pictures and cut-off texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "gui/artstore.h"
#include "gui/colorbutton.h"
#include "gui/formchat.h"
#include "gui/formserverinfo.h"
#include "gui/formserverread.h"
#include "gui/formserverwrite.h"
#include "gui/mainwindow.h"
#include "gui/onlinewiring.h"
#include "gui/shotcheck.h"
#include "online/onlinesession.h"
#include "res/chessres.h"
#include "servicehost.h"
#include "store/settings.h"
#include "store/wordtables.h"

using namespace chess;
using chess::testing::ServiceHost;
using chess::testing::waitFor;

namespace {

// Each test gets its own running reference service, a session and games board over it, and
// settings whose nick, city, country and sex the windows accept; SetUp stops the test at once with
// the host's log if the service did not start.
class BoardWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(host.running()) << host.log().constData();
        settings.nick = "Anna";
        settings.city = "Turin";
        settings.country = "1-021";
        settings.sex = QLatin1Char('W');
        // The viewer's chosen list and the submission's shown-once flag are statics that hold for
        // the whole run, so they are put back here because tests change them.
        TFormServerRead::selectedList = 1;
        TFormServerWrite::shownBefore = false;
    }
    // BoardShots switches the program-wide language; going back to English keeps later tests'
    // expected texts in English.
    void TearDown() override { setCurrentLanguage(Language::English); }
    // Posts a score straight to the board service through the session's client, with no window
    // involved, and returns the last number in the reply, or nothing when the call fails; the
    // tests expect 1 for a 9 on an empty list, then 2 for a 5 or a 7 posted after it.
    std::optional<int> post(int channel, const QString& nick, const QString& city, int score,
                            QChar sex = QLatin1Char('M'), const QString& country = "1-044") {
        const ServiceReply r = chess::testing::call(
            session.client(), host.addresses().board,
            ops::messagePost(channel, nick, city, country, score, QString(sex), "#", "#"));
        return r.ok ? ops::readLastNumber(r.text) : std::nullopt;
    }

    // Members are built in declaration order, so the host runs before the session takes its
    // addresses and the session exists before the board is built on it.
    ServiceHost host;
    OnlineSession session{host.addresses()};
    GamesBoard board{session};
    Settings settings;
};

using ChatWindow = BoardWindows;

TEST_F(ChatWindow, SendsWithUnderscoresAndWaitsForTheTimer) {
    TFormChat chat(board, settings);
    QStringList messages;
    chat.message = [&](const QString& m) { messages << m; };
    // A fixed clock makes the timestamp written into the entry predictable.
    chat.now = [] { return QDateTime(QDate(2026, 12, 13), QTime(4, 1, 2)); };
    int passports = 0;
    chat.openPassport = [&] { ++passports; };
    chat.show();
    // Showing the window starts a read of the board; every check waits until no request is
    // pending.
    ASSERT_TRUE(waitFor([&] { return chat.pending() == 0; }));
    EXPECT_FALSE(chat.noConnect());
    EXPECT_TRUE(chat.entries().isEmpty());
    EXPECT_EQ(chat.edit1()->maxLength(), 80);
    // After a send the edit stays shut until this 15-second timer fires.
    EXPECT_EQ(chat.timer1().interval(), 15000);
    ASSERT_TRUE(chat.edit1()->isEnabled());

    // An empty edit sends nothing.
    chat.Button3Click();
    EXPECT_EQ(chat.pending(), 0);

    chat.edit1()->setText("good morning all");
    // Enter in the edit sends.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // The key event goes straight to the edit, so this exercises the edit's own Enter handling
    // rather than the send button.
    QApplication::sendEvent(chat.edit1(), &enter);
    ASSERT_TRUE(waitFor([&] { return chat.pending() == 0 && !chat.entries().isEmpty(); }));
    ASSERT_EQ(chat.entries().size(), 1);
    // Spaces are sent as underscores; texts[6] joins time, date and program name with underscores.
    EXPECT_EQ(chat.entries()[0].texts[5], "good_morning_all");
    EXPECT_EQ(chat.entries()[0].texts[6], "04:01:02_13.12.2026_Chess");
    // second is the entry's running number, 1 for the first message on an empty board.
    EXPECT_EQ(chat.entries()[0].second, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(chat.isVisible());

    // The edit is cleared and stays shut: neither the send button, Enter, nor a trip through
    // the passport window lets a second message out before the timer fires.
    EXPECT_TRUE(chat.edit1()->text().isEmpty());
    EXPECT_FALSE(chat.edit1()->isEnabled());
    EXPECT_TRUE(chat.button3()->isHidden());
    EXPECT_TRUE(chat.timer1().isActive());
    chat.edit1()->setText("again");
    chat.Button3Click();
    QApplication::sendEvent(chat.edit1(), &enter);
    EXPECT_EQ(chat.pending(), 0);
    // The passport button still calls openPassport, but coming back from it does not reopen the
    // edit while the timer runs.
    chat.Button2Click();
    EXPECT_EQ(passports, 1);
    EXPECT_FALSE(chat.edit1()->isEnabled());

    // Calling the timer's slot directly reopens the edit and shows the send button without the
    // 15-second wait.
    chat.Timer1Timer();
    EXPECT_TRUE(chat.edit1()->isEnabled());
    EXPECT_FALSE(chat.button3()->isHidden());

    // Another nick speaks: the newest message is listed first with the next number.
    settings.nick = "Boris";
    settings.sex = QLatin1Char('M');
    // The expected text shows Cyrillic letters kept, "ç" turned into "c", and both the colon and
    // the following space turned into underscores, so ": " becomes "__".
    chat.edit1()->setText(QString::fromUtf8("Привет, Anna: ça va?"));
    chat.Button3Click();
    ASSERT_TRUE(waitFor([&] { return chat.pending() == 0 && chat.entries().size() == 2; }));
    // Entries are listed newest first: the new message sits at index 0 with running number 2, the
    // earlier one moves to index 1.
    EXPECT_EQ(chat.entries()[0].texts[0], "Boris");
    EXPECT_EQ(chat.entries()[0].second, 2);
    EXPECT_EQ(chat.entries()[0].texts[5], QString::fromUtf8("Привет,_Anna__ca_va?"));
    EXPECT_EQ(chat.entries()[1].texts[0], "Anna");
    chat.accept();
}

TEST_F(BoardWindows, ChatNeedsAUsablePassportAndSaysWhenTheServiceIsGone) {
    settings.nick = "A";  // one character: bad
    // Nothing answers at this address, so every request through this board fails.
    OnlineSession gone(ServiceAddresses::forService("http://127.0.0.1:1"));
    GamesBoard deadBoard(gone);
    TFormChat chat(deadBoard, settings);
    QStringList messages;
    chat.message = [&](const QString& m) { messages << m; };
    // Mending the passport here means setting a usable nick; Button2Click then reopens the edit at
    // once.
    chat.openPassport = [&] { settings.nick = "Anna"; };
    chat.show();
    ASSERT_TRUE(waitFor([&] { return chat.pending() == 0; }));
    // noConnect reports the failed first read.
    EXPECT_TRUE(chat.noConnect());
    EXPECT_FALSE(chat.edit1()->isEnabled());
    chat.Button2Click();  // the passport is mended
    ASSERT_TRUE(chat.edit1()->isEnabled());
    chat.edit1()->setText("hello");
    chat.Button3Click();
    ASSERT_TRUE(waitFor([&] { return chat.pending() == 0; }));
    // The failed send is reported once through the message callback with the translated text.
    EXPECT_EQ(messages, QStringList{text(Word::UnableToSendMessage)});
    // A failed send keeps the text and the edit open.
    EXPECT_EQ(chat.edit1()->text(), "hello");
    EXPECT_TRUE(chat.edit1()->isEnabled());
    chat.accept();
}

TEST_F(BoardWindows, ViewerShowsTheThreeListsWithTheUsersOwnEntries) {
    // Three series entries and two rated ones; the two series entries with the same nick differ
    // only by city and score.
    ASSERT_EQ(post(SeriesListChannel, "Bob", "Leeds", 9), 1);
    ASSERT_EQ(post(SeriesListChannel, "Anna", "Turin", 5, QLatin1Char('W')), 2);
    ASSERT_EQ(post(SeriesListChannel, "Anna", "Paris", 7, QLatin1Char('W')), 2);
    ASSERT_EQ(post(RatedListChannel, "Anna", "Turin", 3, QLatin1Char('W')), 1);
    ASSERT_EQ(post(RatedListChannel, "Carl", "Bonn", 1), 2);

    TFormServerRead read(board, settings);
    int passports = 0;
    read.openPassport = [&] { ++passports; };
    read.show();
    ASSERT_TRUE(waitFor([&] { return read.pending() == 0; }));
    // List 1 is shown first because SetUp selects it; it holds the three series entries, and
    // gameCount counts them.
    ASSERT_EQ(read.entries().size(), 3);
    EXPECT_EQ(read.entries()[0].texts[0], "Bob");
    EXPECT_EQ(read.entries()[2].second, 5);
    EXPECT_EQ(read.gameCount(), 3);
    // Own entries must match both nick and city from the settings, so only the Turin entry with
    // score 5 counts.
    ASSERT_EQ(read.ownEntries().size(), 1);  // Anna of Turin, not Anna of Paris
    EXPECT_EQ(read.ownEntries()[0].second, 5);

    // The selectors: list 3, list 2, and a click beside them does nothing.
    EXPECT_EQ(TFormServerRead::selectorAt({213, 388}), 1);
    EXPECT_EQ(TFormServerRead::selectorAt({261, 436}), 1);
    EXPECT_EQ(TFormServerRead::selectorAt({262, 400}), 0);
    EXPECT_EQ(TFormServerRead::selectorAt({300, 387}), 0);
    // A click at this point switches to list 3 and reloads it, showing the two entries posted to
    // the rated channel.
    read.Image1Click({400, 410});
    ASSERT_TRUE(waitFor([&] { return read.pending() == 0; }));
    EXPECT_EQ(TFormServerRead::selectedList, 3);
    ASSERT_EQ(read.entries().size(), 2);
    EXPECT_EQ(read.entries()[0].texts[0], "Anna");
    EXPECT_EQ(read.gameCount(), 2);
    EXPECT_EQ(read.ownEntries().size(), 1);
    // This point switches to list 2, where nothing was posted: no entries, a game count of 0, and
    // still a connection.
    read.Image1Click({300, 410});
    ASSERT_TRUE(waitFor([&] { return read.pending() == 0; }));
    EXPECT_EQ(TFormServerRead::selectedList, 2);
    EXPECT_TRUE(read.entries().isEmpty());
    EXPECT_EQ(read.gameCount(), 0);
    EXPECT_FALSE(read.noConnect());
    read.accept();

    // The choice holds for the run; the passport window leads to the new nick's entries.
    TFormServerRead again(board, settings);
    again.openPassport = [&] {
        ++passports;
        settings.nick = "Carl";
        settings.city = "Bonn";
    };
    // selectedList is static, so setting it before show makes the new window open on list 3
    // directly.
    TFormServerRead::selectedList = 3;
    again.show();
    ASSERT_TRUE(waitFor([&] { return again.pending() == 0; }));
    // value(0) yields a default entry instead of failing when the list is empty.
    EXPECT_EQ(again.ownEntries().value(0).texts[0], "Anna");
    // Button2Click runs openPassport, which here changes nick and city, and then reloads, so the
    // own entries follow the new passport.
    again.Button2Click();
    ASSERT_TRUE(waitFor([&] { return again.pending() == 0; }));
    EXPECT_EQ(passports, 1);
    ASSERT_EQ(again.ownEntries().size(), 1);
    EXPECT_EQ(again.ownEntries()[0].texts[0], "Carl");
    again.accept();
}

TEST_F(BoardWindows, ViewerSaysNoConnect) {
    // Nothing answers at this address, so the viewer reports no connection and no game count.
    OnlineSession gone(ServiceAddresses::forService("http://127.0.0.1:1"));
    GamesBoard deadBoard(gone);
    TFormServerRead read(deadBoard, settings);
    read.show();
    ASSERT_TRUE(waitFor([&] { return read.pending() == 0; }));
    EXPECT_TRUE(read.noConnect());
    EXPECT_FALSE(read.gameCount());
    read.accept();
}

TEST_F(BoardWindows, SeriesSubmissionSendsOnceAndDrawsThePlace) {
    ASSERT_EQ(post(SeriesListChannel, "Bob", "Leeds", 9), 1);
    ASSERT_EQ(post(SeriesListChannel, "Carl", "Bonn", 4), 2);

    // The third argument is the score submitted; a 6 between the posted 9 and 4 lands in place 2,
    // which the label shows.
    TFormServerWrite write(board, settings, 6);
    write.show();
    ASSERT_TRUE(write.button1()->isEnabled());
    write.Button1Click();
    ASSERT_TRUE(waitFor([&] { return write.pending() == 0; }));
    EXPECT_EQ(write.place(), 2);
    EXPECT_EQ(write.placeLabel()->text(), "2");
    // After a successful send the button is disabled, and a further click starts no request.
    EXPECT_FALSE(write.button1()->isEnabled());
    write.Button1Click();  // once per opening
    EXPECT_EQ(write.pending(), 0);
    write.accept();
    bool done = false;
    std::optional<int> games;
    // count asks the service how many entries the channel holds: the two posts plus this
    // submission make 3.
    board.count(SeriesListChannel, nullptr, [&](std::optional<int> n) {
        games = n;
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(games, 3);

    // "Send" needs a good nick (no Cyrillic) and a usable city.
    struct Case {
        const char* nick;
        const char* city;
        bool enabled;
    } cases[] = {{"Вася", "Turin", false}, {"Anna", "Москва", true}, {"Anna", "T", false}};
    for (const Case& c : cases) {
        settings.nick = QString::fromUtf8(c.nick);
        settings.city = QString::fromUtf8(c.city);
        TFormServerWrite w(board, settings, 1);
        w.show();
        EXPECT_EQ(w.button1()->isEnabled(), c.enabled) << c.nick << " / " << c.city;
        w.accept();
    }
}

TEST_F(BoardWindows, SeriesSubmissionOpensThePassportFirstOnlyOnce) {
    settings.nick = "Incognito";
    int passports = 0;
    // Each run builds a fresh window; the zero-delay timer accepts it as soon as run's event loop
    // starts, so run returns.
    auto runOnce = [&] {
        TFormServerWrite write(board, settings, 3);
        write.openPassport = [&] { ++passports; };
        QTimer::singleShot(0, &write, [&write] { write.accept(); });
        write.run();
    };
    runOnce();
    // shownBefore is static, so openPassport is called only for the first window of the run.
    EXPECT_EQ(passports, 1);
    runOnce();
    EXPECT_EQ(passports, 1) << "only the first showing in a run";

    // A failed post says so and leaves "Send" for another try.
    settings.nick = "Anna";
    OnlineSession gone(ServiceAddresses::forService("http://127.0.0.1:1"));
    GamesBoard deadBoard(gone);
    TFormServerWrite write(deadBoard, settings, 3);
    QStringList messages;
    write.message = [&](const QString& m) { messages << m; };
    write.show();
    write.Button1Click();
    ASSERT_TRUE(waitFor([&] { return write.pending() == 0; }));
    // The failure is reported once through the message callback; place stays empty and Send stays
    // enabled for another try.
    EXPECT_EQ(messages, QStringList{text(Word::UnableToWriteResult)});
    EXPECT_FALSE(write.place());
    EXPECT_TRUE(write.button1()->isEnabled());
    write.accept();
}

// The room's two pictures through the real main window: closed by the directory they say so;
// open, they show their windows. A completed series opens the submission with its score.
TEST_F(BoardWindows, RoomButtonsFollowTheDirectory) {
    // A temporary program folder whose service configuration file names the test host, so the main
    // window talks to it.
    QTemporaryDir folder;
    const QString bin = folder.filePath("bin");
    QDir().mkpath(bin);
    {
        QFile svc(QDir(bin).filePath(ServiceConfigFileName));
        ASSERT_TRUE(svc.open(QIODevice::WriteOnly));
        svc.write(host.base().toUtf8() + "\n");
    }
    // The window's data files are copied from the build's binary folder into the temporary one.
    for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
        ASSERT_TRUE(QFile::copy(QDir(CHESS_BIN_DIR).filePath(name), QDir(bin).filePath(name)));
    TForm1::Options options;
    options.programFolder = bin;
    options.audio = false;
    TForm1 window(options);
    QStringList messages;
    // Only the first argument of each message is kept; it holds the shown text.
    window.messageHook = [&](const QString& a, const QString&, const QString&) { messages << a; };
    auto* wiring = new OnlineWiring(window);
    window.show();
    ASSERT_TRUE(window.firstPaint());
    // The start-up reads the directory (which keeps both open) before the test closes them.
    ASSERT_TRUE(waitFor([&] { return wiring->session().client().pending() == 0; }));
    EXPECT_TRUE(wiring->board().chatOpen);
    EXPECT_TRUE(wiring->board().worldTopTenOpen);
    EXPECT_TRUE(window.menuScreen()->commandEnabled(MenuScreen::Chat));
    EXPECT_TRUE(window.menuScreen()->commandEnabled(MenuScreen::WorldTopTen));

    // With both pause entries in the directory the two commands show messages instead of windows.
    wiring->board().applyDirectory(QStringLiteral("CTGamesPause#WTGamesPause#"));
    emit window.menuScreen()->command(MenuScreen::Chat);
    ASSERT_EQ(messages.value(0), "Chat is temporarily unavailable!");
    emit window.menuScreen()->command(MenuScreen::WorldTopTen);
    ASSERT_EQ(messages.value(1), "World Top Ten Tournament is temporarily unavailable!");

    // Open again: each picture shows its window (closed here as soon as it is up).
    wiring->board().applyDirectory(QStringLiteral("WTGamesPatt=x#"));
    QStringList seen;
    QTimer closer;
    // Each emitted command opens a modal window and returns only when it closes; this timer fires
    // every 20 ms inside that modal loop, closes whatever modal window is up once its requests are
    // done, and records what it saw.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* chat = qobject_cast<TFormChat*>(modal); chat && chat->pending() == 0) {
            seen << "chat";
            chat->accept();
        } else if (auto* read = qobject_cast<TFormServerRead*>(modal);
                   read && read->pending() == 0) {
            seen << "read";
            read->accept();
        } else if (auto* info = qobject_cast<TFormServerInfo*>(modal)) {
            // The first submission of the run with the nick "Incognito" asks for a passport.
            seen << "passport";
            // Its first button ends the passport step, after which the submission window comes up
            // with the score.
            info->Button1Click();
        } else if (auto* write = qobject_cast<TFormServerWrite*>(modal)) {
            seen << QString::number(write->seriesScore());
            write->accept();
        }
    });
    closer.start(20);
    emit window.menuScreen()->command(MenuScreen::Chat);
    emit window.menuScreen()->command(MenuScreen::WorldTopTen);
    // The completed series' score is handed to the submission window and read back there as "14".
    window.openSeriesSubmission(14);
    closer.stop();
    EXPECT_EQ(seen, (QStringList{"chat", "read", "passport", "14"}));
    // The reopened commands added no messages to the two from the paused ones.
    EXPECT_EQ(messages.size(), 2);
}

using BoardShots = BoardWindows;

// Pictures of the three windows with entries in them, in every language.
TEST_F(BoardShots, EveryWindowInFourLanguages) {
    // Four posters whose cities and texts mix Cyrillic and accented Latin letters, so each
    // language's pictures show such text.
    const struct {
        const char* nick;
        const char* city;
        const char* country;
        char sex;
        const char* text;
    } people[] = {
        {"Anna", "Turin", "1-021", 'W', "Who wants a game tonight?"},
        {"Ivan", "Москва", "1-001", 'M', "Привет всем!"},
        {"Joerg", "Bonn", "1-006", 'M', "Grüße aus Bonn"},
        {"Marie", "Lyon", "1-007", 'W', "Ça va? Une partie?"},
    };
    // Each message gets the next minute, so the four timestamps differ.
    int minute = 0;
    for (const auto& p : people) {
        BoardIdentity who{QString::fromUtf8(p.nick), QString::fromUtf8(p.city), p.country,
                          QLatin1Char(p.sex)};
        bool done = false, sent = false;
        board.sendChat(who, QString::fromUtf8(p.text),
                       QDateTime(QDate(2026, 12, 13), QTime(3, 10 + minute++, 0)), nullptr,
                       [&](bool ok) {
                           sent = ok;
                           done = true;
                       });
        // Each send must finish and succeed before the next one starts.
        ASSERT_TRUE(waitFor([&] { return done; }));
        ASSERT_TRUE(sent);
    }
    // Series scores in falling order; a later submission of 11 falls between the 14 and the 9.
    const int scores[] = {14, 9, 6, 2};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(post(SeriesListChannel, QString::fromUtf8(people[i].nick),
                         QString::fromUtf8(people[i].city), scores[i],
                         QLatin1Char(people[i].sex), people[i].country));

    const QString dir = QStringLiteral(CHESS_SHOTS_DIR);
    QDir().mkpath(dir);
    QStringList faults;
    const char* tags[] = {"en", "ru", "de", "fr"};
    for (int lang = 0; lang < 4; ++lang) {
        // The loop index is cast to Language and the matching tag names the files.
        setCurrentLanguage(static_cast<Language>(lang));
        // Grabs the widget, saves the picture in the shots folder, and collects whatever checkShot
        // finds wrong with it.
        auto shoot = [&](QWidget& w, const QString& name) {
            const QImage img = w.grab().toImage();
            img.save(dir + "/" + name + ".png");
            faults << checkShot(name, &w, img);
        };
        TFormChat chat(board, settings);
        chat.show();
        ASSERT_TRUE(waitFor([&] { return chat.pending() == 0; }));
        // All four chat messages must be listed before the picture is taken.
        ASSERT_EQ(chat.entries().size(), 4);
        shoot(chat, QStringLiteral("chat-%1").arg(tags[lang]));
        chat.accept();

        TFormServerRead read(board, settings);
        read.show();
        ASSERT_TRUE(waitFor([&] { return read.pending() == 0; }));
        // At least four, because each earlier language's submission adds another entry to the
        // list.
        ASSERT_GE(read.entries().size(), 4);
        shoot(read, QStringLiteral("worldtopten-%1").arg(tags[lang]));
        read.accept();

        TFormServerWrite write(board, settings, 11);
        write.show();
        write.Button1Click();
        ASSERT_TRUE(waitFor([&] { return write.pending() == 0; }));
        // A submitted 11 ranks below the posted 14 and above the 9, so place 2 is expected in
        // every language.
        ASSERT_EQ(write.place(), 2);
        shoot(write, QStringLiteral("seriessubmission-%1").arg(tags[lang]));
        write.accept();
    }
    // Faults from all twelve pictures, three windows in four languages, are reported together.
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a platform is already set, so the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Compiled resources and the board, piece and speech packs from the build's binary folder are
    // registered before any window is made.
    initCompiledResources();
    for (const char* pack : {ArtStore::BoardsPack, ArtStore::PiecesPack, ArtStore::SpeechPack})
        ArtStore::registerPack(QStringLiteral(CHESS_BIN_DIR), QString::fromLatin1(pack));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
