// The account rules on values, and the session's flows against the real service.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include "online/accountrules.h"
#include "online/onlinesession.h"
#include "servicehost.h"

using namespace chess;
using chess::testing::ServiceHost;

namespace {

// Each row gives a text, the kind it is checked as and the code checkAccountText must return. The
// lengths sit at the edges: a nick of one, two and thirteen letters, and a password of three, four
// and thirteen. The two Cyrillic texts are the only rows that expect 2.
TEST(AccountRules, TextCheck) {
    const struct {
        const char* text;
        TextKind kind;
        int answer;
    } cases[] = {
        {"", TextKind::Nick, 1},
        {"a", TextKind::Nick, 1},
        {"ab", TextKind::Nick, 3},
        {"Ёж", TextKind::Nick, 2},
        {"abcdefghijklm", TextKind::Nick, 1},
        {"a b", TextKind::Nick, 1},
        {"abc", TextKind::Password, 1},
        {"abcd", TextKind::Password, 3},
        {"abcdefghijklm", TextKind::Password, 1},
        {"a@b", TextKind::EMail, 3},
        {"@ab", TextKind::EMail, 1},
        {"ab@", TextKind::EMail, 1},
        {"Москва", TextKind::City, 2},
        {"Saint-Petersburg", TextKind::City, 1},  // 16 characters
        {"$", TextKind::AnyCharacter, 1},
        {"_", TextKind::AnyCharacter, 3},
    };
    // Streaming c.text into the expectation names the failing row in the message.
    for (const auto& c : cases)
        EXPECT_EQ(checkAccountText(QString::fromUtf8(c.text), c.kind), c.answer) << c.text;
}

TEST(AccountRules, AccountRecordFollowsTheClubRecord) {
    ClubRecord club;
    club.games = 10;
    club.wins = 6;
    club.losses = 2;
    club.draws = 2;
    club.score = 12;
    club.seriesGames = 10;
    club.seriesScore = 12;
    club.seriesWins = 6;
    // Best and KonL start at 9 so the checks show accountRecordFrom overwrites them rather than
    // keeping the old record's values.
    TZarGame g;
    g.Best = 9;
    g.KonL = 9;
    // With seriesGames at 10, the series counters KonL, WinL and ScoL come back as 0, Best takes
    // the series score of 12, Kon copies the 10 games and Won copies the 2 losses.
    g = accountRecordFrom(g, club);
    EXPECT_EQ(g.Best, 12);
    EXPECT_EQ(g.KonL, 0);
    EXPECT_EQ(g.WinL, 0);
    EXPECT_EQ(g.ScoL, 0);
    EXPECT_EQ(g.Kon, 10);
    EXPECT_EQ(g.Won, 2);

    // A series of 9 games is expected to be carried over as it stands (KonL 9, ScoL 5, NihL 1),
    // and Best stays 0 on a blank record.
    club.seriesGames = 9;
    club.seriesScore = 5;
    club.seriesDraws = 1;
    g = accountRecordFrom(TZarGame{}, club);
    EXPECT_EQ(g.KonL, 9);
    EXPECT_EQ(g.ScoL, 5);
    EXPECT_EQ(g.NihL, 1);
    EXPECT_EQ(g.Best, 0);  // an unfinished series sets no best

    // Both checks fit score / games + games / 1000: 1/1 + 0.001 = 1.001, and 30/50 + 0.05 = 0.65.
    club.games = 1;
    club.score = 1;
    EXPECT_DOUBLE_EQ(accountRecordFrom({}, club).Rating, 1.001);
    club.games = 50;
    club.score = 30;
    EXPECT_DOUBLE_EQ(accountRecordFrom({}, club).Rating, 0.65);
}

TEST(AccountRules, ProvisionalRecordCountsTheGameAsLost) {
    TZarGame g;
    g.Kon = 4;
    g.Sco = 2;
    // The game is booked as a loss before it is played: from 4 games and a score of 2 the record
    // becomes 5 games, a score of 1 and one more loss.
    const TZarGame p = provisionalRecord(g);
    EXPECT_EQ(p.Kon, 5);
    EXPECT_EQ(p.Sco, 1);
    EXPECT_EQ(p.Won, 1);
    EXPECT_DOUBLE_EQ(p.Rating, 205);
    g.KonL = 9;
    g.WinL = 4;
    // A series record of 9 games with 4 wins comes back with all its series counters cleared.
    const TZarGame q = provisionalRecord(g);
    EXPECT_EQ(q.KonL, 0);
    EXPECT_EQ(q.WinL, 0);
    EXPECT_EQ(q.WonL, 0);
}

TEST(AccountRules, LocalUserFile) {
    QTemporaryDir dir;
    // The path is built from "bin" inside the temporary folder, and the check expects the file to
    // sit in that folder, not inside "bin".
    const QString path = localUserFilePath(dir.filePath("bin"));
    EXPECT_EQ(QFileInfo(path).dir().absolutePath(), QDir(dir.path()).absolutePath());
    // No file yet, so reading yields an empty optional.
    EXPECT_FALSE(readLocalUser(path));
    ASSERT_TRUE(writeLocalUser(path, {"Snow", encipherPassword("pa s#$w")}));
    const auto back = readLocalUser(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nick, "Snow");
    // The space, '#' and '$' of the password each come back as '-' after enciphering, writing,
    // reading and deciphering.
    EXPECT_EQ(decipherPassword(back->pwc), "pa-s--w");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file whose first line is some other text must be refused even though a nick and a password
    // follow.
    f.write("Other File\r\nSnow\r\nxx\r\n");
    f.close();
    EXPECT_FALSE(readLocalUser(path));
}

// Runs one flow of the session to its callback.
template <typename T, typename Start>
T wait(Start start) {
    // done records a callback that ran before start returned, so the loop is not entered when
    // there is nothing to wait for.
    T out{};
    QEventLoop loop;
    bool done = false;
    start([&](T v) {
        out = v;
        done = true;
        loop.quit();
    });
    // quit() before exec() does not stop a later exec(), so running the loop after a synchronous
    // callback would block forever.
    if (!done) loop.exec();
    return out;
}

class SessionTest : public ::testing::Test {
  protected:
    // The service log is printed if the host failed to start, since every test here needs it.
    void SetUp() override { ASSERT_TRUE(host.running()) << host.log().constData(); }
    TZarUser account(const QString& nick) {
        TZarUser u;
        u.Nick = nick;
        u.Pw = "pass12";
        u.City = "Genova";
        u.Country1 = "Italy";
        u.Country2 = "1-021";
        u.Sex = QLatin1Char('M');
        u.EMail = "snow@mail.no";
        u.DateR = "13.12.2026";
        u.R01 = u.R02 = u.R03 = "xxx";
        return u;
    }

    // host is declared before session so it is built first and its addresses exist when session is
    // constructed.
    ServiceHost host;
    OnlineSession session{host.addresses()};
};

TEST_F(SessionTest, CreateLogInAndSavedLogin) {
    // Creating an account also logs the session in; the same nick a second time returns 1 instead
    // of 0.
    EXPECT_EQ(wait<int>([&](auto cb) { session.createAccount(account("Snow"), cb); }), 0);
    EXPECT_EQ(session.loginState(), OnlineSession::LoggedIn);
    EXPECT_EQ(session.memberCount, 1);
    EXPECT_TRUE(session.gameLoaded);
    EXPECT_EQ(session.place, 1);
    EXPECT_EQ(session.user.City, "Genova");
    EXPECT_EQ(wait<int>([&](auto cb) { session.createAccount(account("Snow"), cb); }), 1);

    QTemporaryDir dir;
    const QString file = dir.filePath(LocalUserFileName);
    // The saved file holds the nick and the enciphered password PwC, which loginSaved on another
    // session must accept.
    ASSERT_TRUE(writeLocalUser(file, {session.user.Nick, session.user.PwC}));

    OnlineSession other(host.addresses());
    // A wrong password leaves the second session logged out.
    EXPECT_FALSE(wait<bool>([&](auto cb) { other.logIn("Snow", "wrong1", cb); }));
    EXPECT_EQ(other.loginState(), OnlineSession::LoggedOut);
    EXPECT_TRUE(wait<bool>([&](auto cb) { other.loginSaved(file, cb); }));
    EXPECT_EQ(other.loginState(), OnlineSession::LoggedIn);
    EXPECT_EQ(other.user.EMail, "snow@mail.no");
    other.logOut();
    // After logOut the same session can log in again with the plain password.
    EXPECT_TRUE(wait<bool>([&](auto cb) { other.logIn("Snow", "pass12", cb); }));
    EXPECT_EQ(other.memberCount, 1);
}

TEST_F(SessionTest, TransferOutcomes) {
    // Each createAccount logs the session in, so after these two calls the transfers below are
    // made from Alice.
    ASSERT_EQ(wait<int>([&](auto cb) { session.createAccount(account("Bob"), cb); }), 0);
    ASSERT_EQ(wait<int>([&](auto cb) { session.createAccount(account("Alice"), cb); }), 0);
    // The service program run on the same data folder credits Alice with 40 directly, outside the
    // session.
    ASSERT_EQ(QProcess::execute(QStringLiteral(CHESS_SERVICE_PATH),
                                {"--data", host.dataDir(), "--credit", "Alice", "40"}),
              0);
    using T = OnlineSession::TransferOutcome;
    // 41 is one more than the credit, 40 the exact amount, and a nick with no account gives its
    // own outcome.
    EXPECT_EQ(wait<T>([&](auto cb) { session.transferZars("Bob", 41, cb); }), T::NotEnough);
    EXPECT_EQ(wait<T>([&](auto cb) { session.transferZars("Ghost", 5, cb); }), T::NoSuchMember);
    EXPECT_EQ(wait<T>([&](auto cb) { session.transferZars("Bob", 40, cb); }), T::Done);
    EXPECT_EQ(session.user.R04, 0);
}

TEST_F(SessionTest, RatedGameSavesProvisionalLossThenTheResult) {
    ASSERT_EQ(wait<int>([&](auto cb) { session.createAccount(account("Rita"), cb); }), 0);
    // A second session with a copy of the user reads the results back, so the checks see what the
    // service stored, not what this session holds locally.
    auto serviceRecord = [&] {
        OnlineSession reader(host.addresses());
        reader.user = session.user;
        wait<bool>([&](auto cb) { reader.refreshResults(cb); });
        return reader.game;
    };

    // The box is not ticked: no rated game.
    EXPECT_FALSE(wait<std::optional<ClubRecord>>([&](auto cb) { session.prepareRatedGame(cb); }));
    // Ticking the box is what lets prepareRatedGame return a club record.
    session.setPlayingRated(true);
    const auto club =
        wait<std::optional<ClubRecord>>([&](auto cb) { session.prepareRatedGame(cb); });
    ASSERT_TRUE(club);
    EXPECT_EQ(club->games, 0);
    // Preparing the game already stored a provisional loss: one game, one loss and a score of -1,
    // as provisionalRecord gives for a blank record.
    TZarGame provisional = serviceRecord();
    EXPECT_EQ(provisional.Kon, 1);
    EXPECT_EQ(provisional.Won, 1);
    EXPECT_EQ(provisional.Sco, -1);

    // The game is won: the end of the game stores the real record.
    ClubRecord played = *club;
    played.games = 1;
    played.wins = 1;
    played.score = 1;
    played.seriesGames = 1;
    played.seriesWins = 1;
    played.seriesScore = 1;
    EXPECT_TRUE(wait<bool>([&](auto cb) { session.uploadAccountRecord(played, cb); }));
    session.endRatedGame();
    EXPECT_EQ(session.loginState(), OnlineSession::LoggedIn);
    TZarGame after = serviceRecord();
    EXPECT_EQ(after.Kon, 1);
    EXPECT_EQ(after.Win, 1);
    EXPECT_EQ(after.Won, 0);
    // The same rating as one game with a score of 1 in the account rule test.
    EXPECT_DOUBLE_EQ(after.Rating, 1.001);

    // The next rated game needs the box ticked again; abandoned, it leaves the provisional loss.
    EXPECT_FALSE(wait<std::optional<ClubRecord>>([&](auto cb) { session.prepareRatedGame(cb); }));
    session.setPlayingRated(true);
    ASSERT_TRUE(wait<std::optional<ClubRecord>>([&](auto cb) { session.prepareRatedGame(cb); }));
    // The record goes from one win with a score of 1 to two games, one loss and a score of 0: the
    // provisional loss of the abandoned game.
    after = serviceRecord();
    EXPECT_EQ(after.Kon, 2);
    EXPECT_EQ(after.Won, 1);
    EXPECT_EQ(after.Sco, 0);
}

TEST_F(SessionTest, StatisticsAndLaunchReport) {
    EXPECT_TRUE(wait<bool>([&](auto cb) { session.reportLaunch(false, cb); }));
    EXPECT_TRUE(wait<bool>([&](auto cb) { session.sendLike("Snow", cb); }));
    const auto stat = wait<std::optional<TZarStat>>([&](auto cb) { session.readStat(cb); });
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->Stat2, 1);
    EXPECT_EQ(stat->Stat4, "Snow");
    EXPECT_TRUE(wait<std::optional<QString>>([&](auto cb) { session.fetchDirectory(cb); }));

    // Nothing is expected to answer on port 1, so every call must report failure through its
    // callback instead of hanging.
    OnlineSession nowhere(ServiceAddresses::forService("http://127.0.0.1:1"));
    EXPECT_FALSE(wait<bool>([&](auto cb) { nowhere.reportLaunch(false, cb); }));
    EXPECT_FALSE(wait<std::optional<TZarStat>>([&](auto cb) { nowhere.readStat(cb); }));
}

}  // namespace
