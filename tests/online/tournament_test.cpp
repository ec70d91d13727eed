// The tournament registration file and the tournament client against the real service.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include "online/onlinesession.h"
#include "online/tournamentclient.h"
#include "servicehost.h"
#include "store/textcipher.h"

using namespace chess;
using chess::testing::ServiceHost;

namespace {

// The optional tells a callback that ran apart from one that never came.
template <typename T>
T wait(std::function<void(std::function<void(T)>)> start) {
    std::optional<T> out;
    QEventLoop loop;
    start([&](T v) {
        out = v;
        loop.quit();
    });
    // The loop only runs when the callback has not already fired, and the 15 s timer stops it if
    // the callback never comes.
    if (!out) {
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // A callback that never came fails the test here, and T{} is returned so the caller can carry
    // on.
    EXPECT_TRUE(out.has_value());
    return out.value_or(T{});
}

int load(TournamentClient& c) {
    return wait<int>([&](auto done) { c.LoadTournamentPlayer(done); });
}

TEST(TournamentFile, ChecksumRotatesEachByteByItsPosition) {
    EXPECT_EQ(tournamentChecksum(""), 0);
    // Each byte is shifted left by its position and the results are XORed: 0x41 at position 0 and
    // 0x42 at position 1.
    EXPECT_EQ(tournamentChecksum("AB"), 0x41 ^ (0x42 << 1));
    // A byte at position 31 wraps round, and the sum is a signed number.
    QByteArray b(32, '\0');
    // 0xFF rotated left by 31 puts its low bit in bit 31 and its other seven bits back in bits 0
    // to 6, giving 0x8000007F, a negative int32.
    b[31] = char(0xFF);
    EXPECT_EQ(tournamentChecksum(b), int32_t(0x8000007Fu));
    // Position 32 rotates like position 0.
    QByteArray c(33, '\0');
    // 32 mod 32 is 0, so 'A' at position 32 counts as 0x41 unshifted.
    c[32] = 'A';
    EXPECT_EQ(tournamentChecksum(c), 0x41);
}

TEST(TournamentFile, RoundTripAndWhatMakesItUnreadable) {
    TZarTour p = tournamentDefaults();
    p.Nick = QStringLiteral("Ирина");
    p.Country = QStringLiteral("2-014");
    p.City = QStringLiteral("Omsk");
    p.Email = QStringLiteral("ira@mail.ru");
    p.Sex = QLatin1Char('W');
    p.Key = QStringLiteral("abcDEF1234567890abcDEF12345678");
    const QByteArray bytes = tournamentFileBytes(p);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 11);  // ten lines and the empty rest after the last line break
    // The eighth line is "###" in the clear, and every line ends in "\r\n".
    EXPECT_EQ(lines[7], "###\r");
    EXPECT_FALSE(bytes.contains("Omsk"));  // the lines are enciphered

    const auto back = readTournamentFile(bytes, tournamentDefaults());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Nick, p.Nick);
    EXPECT_EQ(back->Country, p.Country);
    EXPECT_EQ(back->City, p.City);
    EXPECT_EQ(back->Email, p.Email);
    EXPECT_EQ(back->Sex, p.Sex);
    EXPECT_EQ(back->Key, p.Key);
    // The rating was never set on p, yet it comes back as 1000.
    EXPECT_EQ(back->Rating, 1000.0);

    QByteArray edited = bytes;
    // Changing one '#' of the eighth line is enough to refuse the file, as are half of its bytes
    // or none.
    edited.replace("###\r\n###", "##x\r\n###");
    EXPECT_FALSE(readTournamentFile(edited, tournamentDefaults()));
    EXPECT_FALSE(readTournamentFile(bytes.left(bytes.size() / 2), tournamentDefaults()));
    EXPECT_FALSE(readTournamentFile(QByteArray(), tournamentDefaults()));
}

class TournamentService : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(host.running()); }
    // Each test gets its own temporary folder, so no file from another test is found.
    QString path() const { return QDir(folder.path()).filePath(TournamentFileName); }
    TZarTour someone(const QString& nick) const {
        TZarTour p = tournamentDefaults();
        p.Nick = nick;
        p.City = QStringLiteral("Tula");
        p.Email = nick + QStringLiteral("@mail.ru");
        // The key is cut to 30 characters, the same length as the key in the round-trip test.
        p.Key = QStringLiteral("K") + nick + QStringLiteral("9xYz8wVu7tSr6qPo5nMl4kJi3hGf");
        p.Key = p.Key.left(30);
        p.Date1 = tournamentDate();
        return p;
    }
    // host comes before session so the session is built with a running host's addresses.
    ServiceHost host;
    OnlineSession session{host.addresses()};
    QTemporaryDir folder;
};

TEST_F(TournamentService, LoadTellsRegisteredUnknownSilentAndUnreadableApart) {
    TournamentClient c(session, path());
    EXPECT_EQ(load(c), TourNoFile);  // no file yet

    c.player = someone(QStringLiteral("Olga"));
    // The file is written but never sent to the service, so loading tells the two apart.
    ASSERT_TRUE(c.SaveTournamentPlayer());
    EXPECT_EQ(load(c), TourUnknownToService);  // written, never registered
    EXPECT_FALSE(c.registered);

    c.player = someone(QStringLiteral("Olga"));
    ASSERT_TRUE(wait<bool>([&](auto done) { c.registerPlayer(done); }));
    // A new client on the same path shows what was written to the file and to the service, not
    // what c holds.
    TournamentClient fresh(session, path());
    EXPECT_EQ(load(fresh), TourRegistered);
    EXPECT_TRUE(fresh.registered);
    EXPECT_EQ(fresh.player.Nick, QStringLiteral("Olga"));
    EXPECT_EQ(fresh.player.Date1, tournamentDate());
    EXPECT_EQ(fresh.player.Rating, 1000.0);

    // Another game's file and an edited line 8 both read as no file.
    const QByteArray good = [&] {
        QFile f(path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    auto rewrite = [&](const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    QByteArray edited = good;
    // The first "###" is the start of the eighth line, and its second character is changed.
    const qsizetype line8 = edited.indexOf("###");
    edited[line8 + 1] = 'X';
    rewrite(edited);
    EXPECT_EQ(load(fresh), TourNoFile);
    EXPECT_FALSE(fresh.registered);
    // A refused file leaves the player at its defaults, with none of the file's fields.
    EXPECT_EQ(fresh.player.Nick, QString());  // defaults, nothing of the file

    TZarTour other = someone(QStringLiteral("Olga"));
    QByteArray foreign = tournamentFileBytes(other);
    // Line 1 of another game, the checksum made to match.
    const QByteArray line1 = QByteArray::fromStdString(encipherText("28", TournamentFileKey));
    QList<QByteArray> lines = foreign.split('\n');
    lines[0] = line1 + "\r";
    QByteArray joined;
    for (int i = 0; i < 9; ++i) joined += lines[i].chopped(1);
    lines[9] = QByteArray::number(tournamentChecksum(joined)) + "\r";
    rewrite(lines.join('\n'));
    EXPECT_EQ(load(fresh), TourNoFile);

    // The right file and a service that does not answer.
    rewrite(good);
    // Listening and then closing gives a local port that nothing answers on, so loading can tell a
    // silent service from an unknown player.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    OnlineSession gone(
        ServiceAddresses::forService(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    TournamentClient silent(gone, path());
    EXPECT_EQ(load(silent), TourServiceSilent);
    EXPECT_FALSE(silent.registered);
}

TEST_F(TournamentService, TablesAndTheGameRecord) {
    TournamentClient a(session, path());
    a.player = someone(QStringLiteral("Anton"));
    ASSERT_TRUE(wait<bool>([&](auto done) { a.registerPlayer(done); }));
    // Boris keeps his own file so the two registrations do not overwrite each other.
    TournamentClient b(session, QDir(folder.path()).filePath(QStringLiteral("b.wot")));
    b.player = someone(QStringLiteral("Boris"));
    ASSERT_TRUE(wait<bool>([&](auto done) { b.registerPlayer(done); }));

    ASSERT_TRUE(
        wait<bool>([&](auto done) { a.openTable(QStringLiteral("10.1.2.3"), 5001, done); }));
    auto tables = wait<std::optional<QList<TZarTable>>>([&](auto done) { b.listTables(done); });
    ASSERT_TRUE(tables.has_value());
    ASSERT_FALSE(tables->isEmpty());
    EXPECT_EQ(tables->at(0).Nick, QStringLiteral("Anton"));
    EXPECT_EQ(tables->at(0).Ip, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(tables->at(0).Port, 5001);
    EXPECT_EQ(tables->at(0).Key, QStringLiteral("#"));  // nobody sees another player's key

    // Another player's key cannot close the table.
    TournamentClient thief(session, path());
    // The thief copies Anton's record but carries Boris's key.
    thief.player = a.player;
    thief.player.Key = b.player.Key;
    EXPECT_FALSE(wait<bool>([&](auto done) { thief.closeTable(done); }));
    ASSERT_TRUE(wait<bool>([&](auto done) { a.closeTable(done); }));
    tables = wait<std::optional<QList<TZarTable>>>([&](auto done) { b.listTables(done); });
    ASSERT_TRUE(tables.has_value());
    for (const TZarTable& t : *tables) EXPECT_NE(t.Nick, QStringLiteral("Anton"));

    // A game: the rating, one more game and today's date reach the service.
    ASSERT_TRUE(wait<bool>([&](auto done) { b.recordGame(1015, done); }));
    EXPECT_EQ(b.updatesPending(), 0);
    TournamentClient reread(session, b.filePath);
    reread.player = b.player;
    // Saving writes Boris's record to the file that reread then loads and checks with the service.
    ASSERT_TRUE(b.SaveTournamentPlayer());
    ASSERT_EQ(load(reread), TourRegistered);
    EXPECT_EQ(reread.player.Rating, 1015.0);
    EXPECT_EQ(reread.player.Sessions, 1);
    EXPECT_EQ(reread.player.Date2, tournamentDate());
    const auto place = wait<std::optional<int>>([&](auto done) { b.readPlace(done); });
    // 1015 for Boris against Anton's untouched rating puts Boris first among the two registered
    // players.
    EXPECT_EQ(place, 1);
    const auto count = wait<std::optional<int>>([&](auto done) { b.readCount(done); });
    EXPECT_EQ(count, 2);
    const auto top = wait<std::optional<QList<TZarTour>>>([&](auto done) { b.readTopTen(done); });
    ASSERT_TRUE(top.has_value());
    ASSERT_GE(top->size(), 2);
    EXPECT_EQ(top->at(0).Nick, QStringLiteral("Boris"));
    // The public address is the address the service sees.
    EXPECT_EQ(wait<QString>([&](auto done) { a.readPublicAddress(done); }),
              QStringLiteral("127.0.0.1"));
}

}  // namespace
