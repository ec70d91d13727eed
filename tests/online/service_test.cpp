// The client against the real reference service on 127.0.0.1.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QBuffer>
#include <QImage>
#include <QProcess>

#include "online/replyreaders.h"
#include "servicehost.h"

using namespace chess;
using chess::testing::call;
using chess::testing::ServiceHost;

namespace {

// Builds a complete account record with the given nick, password and city. The e-mail always ends
// in "@mail.no", so every reply record holds a "no" that the readers must not take as a refusal.
TZarUser newUser(const QString& nick, const QString& pw, const QString& city) {
    TZarUser u;
    u.Nick = nick;
    u.Pw = pw;
    u.City = city;
    u.Country1 = "Italy";
    u.Country2 = "1-021";
    u.Sex = QLatin1Char('W');
    u.EMail = nick + "@mail.no";
    u.DateR = "13.12.2026";
    u.R01 = u.R02 = u.R03 = "xxx";
    return u;
}

// Each test gets its own ServiceHost on a fresh data folder, so accounts, balances and counters
// from one test never reach another.
class ServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Checked first, so a PostgreSQL run without a database skips, or fails under CI, before
        // anything waits on the host.
        CHESS_REQUIRE_TEST_STORE();
        // The service's stderr is printed when it did not come up, since that is the only trace of
        // why.
        ASSERT_TRUE(host.running()) << host.log().constData();
        // All service addresses are derived from the base URL that the started process printed.
        addr = host.addresses();
    }
    ServiceReply account(const ServiceRequest& r) { return call(client, addr.account, r); }
    ServiceReply stat(const ServiceRequest& r) { return call(client, addr.statistics, r); }
    int create(const TZarUser& u) {
        const ServiceReply r = account(ops::createUser(u));
        // A transport failure counts as 2, the same as a reply that is neither an "ok" nor an
        // "is".
        return r.ok ? ops::readCreateUser(r.text) : 2;
    }
    std::optional<int> zars(const QString& nick) {
        return ops::readReadZars(account(ops::readZars(nick)).text);
    }
    // A payment arriving: the operator's command on the same data folder.
    bool credit(const QString& nick, int amount) {
        // Runs the service program a second time with --credit on this host's store arguments
        // while the host keeps running; exit code 0 means the credit was written.
        return QProcess::execute(
                   QStringLiteral(CHESS_SERVICE_PATH),
                   host.storeArguments() + QStringList{"--credit", nick, QString::number(amount)}) ==
               0;
    }
    // Puts a fault into the store behind the service's back: sqlite for the SQLite file, pg for
    // the PostgreSQL schema.
    bool stageFault(const char* sqlite, const QString& pg) {
        // With PostgreSQL, psql runs the statement in this host's schema. ON_ERROR_STOP makes a
        // failing statement end with a nonzero exit code.
        if (host.postgres())
            return QProcess::execute("psql", {qEnvironmentVariable("CHESS_TEST_PG"), "-q", "-v",
                                              "ON_ERROR_STOP=1", "-c",
                                              "SET search_path TO " + host.schema() + ";" + pg}) ==
                   0;
        sqlite3* db = nullptr;
        if (sqlite3_open((host.dataDir() + "/service.sqlite").toUtf8().constData(), &db) !=
            SQLITE_OK)
            return false;
        // The running service may hold a lock on the file, so the statement waits up to 5 s
        // instead of failing at once with SQLITE_BUSY.
        sqlite3_busy_timeout(db, 5000);
        const bool done = sqlite3_exec(db, sqlite, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return done;
    }

    ServiceHost host;
    ServiceClient client;
    ServiceAddresses addr;
};

TEST_F(ServiceTest, AccountLifeFromCreationToGameRecord) {
    // A city and e-mail holding "no" must not read as a refusal.
    EXPECT_EQ(create(newUser("Snow", "pass12", "Genova")), 0);
    EXPECT_EQ(create(newUser("Snow", "other1", "Paris")), 1);
    EXPECT_EQ(create(newUser("x", "pass12", "Paris")), 2);  // a one-letter nick is refused

    const auto user =
        ops::readReadUser(account(ops::readUser("Snow", "pass12")).text, "Snow", "pass12");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->City, "Genova");
    EXPECT_EQ(user->EMail, "Snow@mail.no");
    EXPECT_EQ(user->Sex, QLatin1Char('W'));
    // A new account starts with R04 at 0.
    EXPECT_EQ(user->R04, 0);
    // A wrong password and an unknown nick both read as no record.
    EXPECT_FALSE(ops::readReadUser(account(ops::readUser("Snow", "wrong1")).text, "Snow", "x"));
    EXPECT_FALSE(ops::readReadUser(account(ops::readUser("Nobody", "pass12")).text, "N", "x"));

    const auto fresh = ops::readReadNewGame(account(ops::readNewGame("Snow", "pass12")).text);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Kon, 0);

    TZarGame g;
    g.Rating = 0.65;
    g.Kon = 50;
    g.Sco = 30;
    g.Best = 12;
    g.Win = 20;
    g.KonL = 9;
    g.ScoL = 4;
    // The stored game is only accepted with the owner's password and reads back field by field
    // unchanged.
    EXPECT_TRUE(ops::readStored(account(ops::saveGame("Snow", "pass12", g)).text));
    EXPECT_FALSE(ops::readStored(account(ops::saveGame("Snow", "wrong1", g)).text));
    const auto back = ops::readReadGame(account(ops::readGame("Snow", "pass12")).text);
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->Rating, 0.65);
    EXPECT_EQ(back->Kon, 50);
    EXPECT_EQ(back->Best, 12);
    EXPECT_EQ(back->KonL, 9);
    EXPECT_EQ(back->ScoL, 4);

    EXPECT_EQ(create(newUser("Ёжик", "pass12", "Москва")), 0);  // Cyrillic in a raw body
    const auto count = ops::readLastNumber(account(ops::readUserCount()).text);
    // Two accounts exist: "Snow" and the Cyrillic one. The duplicate "Snow" and the one-letter
    // nick were refused.
    EXPECT_EQ(count, 2);
    // A rating of 0.65 ties Snow for place 1, while 0.1 ranks behind Snow at place 2.
    EXPECT_EQ(ops::readLastNumber(account(ops::readRatingPlace(0.65)).text), 1);
    EXPECT_EQ(ops::readLastNumber(account(ops::readRatingPlace(0.1)).text), 2);
    const auto top = ops::readReadTopTen(account(ops::readTopTen()).text);
    ASSERT_TRUE(top);
    // Snow leads on its 0.65 rating, and the account that never saved a game comes second.
    EXPECT_EQ((*top)[0].nick, "Snow");
    EXPECT_EQ((*top)[0].country, "1-021");
    EXPECT_EQ((*top)[1].nick, QString::fromUtf8("Ёжик"));  // sent percent-encoded, read back
    EXPECT_EQ((*top)[1].city, QString::fromUtf8("Москва"));
    // Nothing a list returns holds a password or its hash.
    EXPECT_FALSE(account(ops::readTopTen()).text.contains("pass12"));
    EXPECT_FALSE(account(ops::readTopTen()).text.contains("argon"));
}

TEST_F(ServiceTest, GuessingPasswordsLocksTheNickForAWhile) {
    ASSERT_EQ(create(newUser("Target", "right1", "Oslo")), 0);
    ASSERT_EQ(create(newUser("Other", "pass12", "Oslo")), 0);
    // Ten wrong passwords in a row for one nick trip the lock.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(ops::readReadUser(
            account(ops::readUser("Target", QString("guess%1").arg(i))).text, "Target", "x"));
    // Even the right password is refused now; other members are not affected.
    EXPECT_FALSE(ops::readReadUser(account(ops::readUser("Target", "right1")).text, "Target", "x"));
    EXPECT_TRUE(ops::readReadUser(account(ops::readUser("Other", "pass12")).text, "Other", "x"));
}

TEST_F(ServiceTest, ProfileNeedsTheOwnersPassword) {
    ASSERT_EQ(create(newUser("Nora", "pass12", "Oslo")), 0);
    TInfo14 info;
    info.Name1 = "Nora";
    info.About = QString::fromUtf8("plays $fast~ chess, привет");
    info.WebSite = "web.no";
    info.Skype = "sky";
    EXPECT_TRUE(ops::readStored(account(ops::saveInfo("Nora", "pass12", info)).text));
    // Saving a profile fails with a wrong password and with an empty one.
    EXPECT_FALSE(ops::readStored(account(ops::saveInfo("Nora", "guess1", {})).text));
    EXPECT_FALSE(ops::readStored(account(ops::saveInfo("Nora", "", {})).text));
    const auto back = ops::readReadInfo(account(ops::readInfo("Nora")).text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name1, "Nora");
    // The "$" and "~" of the saved text come back as spaces, giving the two double spaces; the
    // Cyrillic survives.
    EXPECT_EQ(back->About, QString::fromUtf8("plays  fast  chess, привет"));
    EXPECT_EQ(back->WebSite, "web.no");
    EXPECT_EQ(back->Skype, "sky");
    EXPECT_FALSE(ops::readReadInfo(account(ops::readInfo("Ghost")).text));
}

TEST_F(ServiceTest, AvatarUploadChecksPictureAndOwner) {
    ASSERT_EQ(create(newUser("Ava", "pass12", "Rome")), 0);
    // Encodes a single-colour picture of the given size as JPEG, in memory.
    auto jpeg = [](int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG");
        return bytes;
    };
    // Uploads as "Ava" with the given password and blocks on a local event loop until the client's
    // callback delivers the reply.
    auto upload = [&](const QString& pw, const QByteArray& data) {
        ServiceReply out;
        QEventLoop loop;
        client.upload(addr.avatarUpload, {{"nick", "Ava"}, {"pw", pw}}, "Ava.jpg", data, 5000,
                      nullptr, [&](const ServiceReply& r) {
                          out = r;
                          loop.quit();
                      });
        loop.exec();
        return ops::readAvatarUploaded(out.text);
    };
    const QByteArray good = jpeg(200, 250);
    ASSERT_FALSE(good.isEmpty());
    // The same picture at 250 wide by 200 high is refused, as are bytes that are not a picture and
    // a wrong password.
    EXPECT_FALSE(upload("pass12", jpeg(250, 200)));
    EXPECT_FALSE(upload("pass12", "not a picture"));
    EXPECT_FALSE(upload("wrong1", good));
    EXPECT_TRUE(upload("pass12", good));

    ServiceReply got;
    QEventLoop loop;
    client.get(ops::avatarAddress(addr.avatarFolder, "Ava"), 5000, nullptr,
               [&](const ServiceReply& r) {
                   got = r;
                   loop.quit();
               });
    loop.exec();
    ASSERT_TRUE(got.ok);
    // The picture served back holds exactly the uploaded bytes and keeps the 200 by 250 size.
    EXPECT_EQ(got.bytes, good);
    EXPECT_EQ(QImage::fromData(got.bytes, "JPG").size(), QSize(200, 250));
}

TEST_F(ServiceTest, ZarsMoveOnlyByTransferAndNeverAppear) {
    ASSERT_EQ(create(newUser("Alice", "pass12", "Rome")), 0);
    ASSERT_EQ(create(newUser("Bob", "pass34", "Oslo")), 0);
    // Balances start at zero; the only way in is the operator's credit command.
    ASSERT_TRUE(credit("Alice", 100));
    EXPECT_EQ(zars("Alice"), 100);

    // Nobody mints Zars, and nobody moves someone else's.
    EXPECT_FALSE(ops::readStored(account(ops::saveZars("Bob", 50, "Bob", "pass34")).text));
    EXPECT_FALSE(ops::readStored(account(ops::saveZars("Bob", 50, "Alice", "pass34")).text));
    EXPECT_FALSE(ops::readStored(account(ops::saveZars("Alice", -50, "Alice", "")).text));
    // More than the balance, or to nobody.
    EXPECT_FALSE(ops::readStored(account(ops::saveZars("Bob", 101, "Alice", "pass12")).text));
    // An unknown receiver gets an explicit refusal, not just a missing "ok".
    EXPECT_TRUE(reply::refused(account(ops::saveZars("Ghost", 10, "Alice", "pass12")).text));
    EXPECT_EQ(zars("Alice"), 100);
    EXPECT_EQ(zars("Bob"), 0);

    EXPECT_TRUE(ops::readStored(account(ops::saveZars("Bob", 30, "Alice", "pass12")).text));
    EXPECT_EQ(zars("Alice"), 70);
    EXPECT_EQ(zars("Bob"), 30);
    // A negative amount sent to oneself lowers one's own balance: 30 − 5 = 25.
    EXPECT_TRUE(ops::readStored(account(ops::saveZars("Bob", -5, "Bob", "pass34")).text));
    EXPECT_EQ(zars("Bob"), 25);

    // The store fails between the credit and the debit: neither balance changes.
    ASSERT_TRUE(stageFault("CREATE TRIGGER fail_debit BEFORE UPDATE OF zars ON accounts "
                           "WHEN NEW.zars < OLD.zars BEGIN SELECT RAISE(ABORT, 'disk'); END",
                           "CREATE FUNCTION fail_debit() RETURNS trigger LANGUAGE plpgsql AS $$ "
                           "BEGIN IF NEW.zars < OLD.zars THEN RAISE EXCEPTION 'disk'; END IF; "
                           "RETURN NEW; END $$; CREATE TRIGGER fail_debit BEFORE UPDATE OF zars "
                           "ON accounts FOR EACH ROW EXECUTE FUNCTION fail_debit();"));
    EXPECT_FALSE(ops::readStored(account(ops::saveZars("Bob", 20, "Alice", "pass12")).text));
    EXPECT_EQ(zars("Alice"), 70);
    EXPECT_EQ(zars("Bob"), 25);
}

TEST_F(ServiceTest, StatisticsLikeCountersAndBoard) {
    // Both launch kinds are acknowledged and both raise Stat1, which reaches 2.
    EXPECT_TRUE(ops::readAcknowledged(stat(ops::sendLaunch(true)).text));
    EXPECT_TRUE(ops::readAcknowledged(stat(ops::sendLaunch(false)).text));
    // The like's body carries stat3 and stat4, which is why Stat3 is 1 and Stat4 names "Snow".
    EXPECT_TRUE(ops::readAcknowledged(stat(ops::sendLike("Snow")).text));
    // Game counters add up slot by slot: {1,1,0,0,3,0,0} plus {1,0,1,0,0,2,1} gives StatX[0]=2,
    // [4]=3, [5]=2, [6]=1.
    EXPECT_TRUE(ops::readAcknowledged(stat(ops::sendGameCounters({1, 1, 0, 0, 3, 0, 0})).text));
    EXPECT_TRUE(ops::readAcknowledged(stat(ops::sendGameCounters({1, 0, 1, 0, 0, 2, 1})).text));
    const auto s = ops::readReadStat(stat(ops::readStat()).text);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Stat1, 2);
    EXPECT_EQ(s->Stat2, 1);
    EXPECT_EQ(s->Stat3, 1);
    EXPECT_EQ(s->Stat4, "Snow");
    EXPECT_EQ(s->StatX[0], 2);
    EXPECT_EQ(s->StatX[4], 3);
    EXPECT_EQ(s->StatX[5], 2);
    EXPECT_EQ(s->StatX[6], 1);

    // Posts a score to the series list and returns the place the board answers with.
    const auto post = [&](int score) {
        return ops::readLastNumber(
            call(client, addr.board,
                 ops::messagePost(SeriesListChannel, "Snow", "Genova", "1-021", score, "M", "#", "#"))
                .text);
    };
    // Score 5 is first. Score 9 then takes place 1 above it, and score 1 lands at place 3 behind
    // both.
    EXPECT_EQ(post(5), 1);
    EXPECT_EQ(post(9), 1);
    EXPECT_EQ(post(1), 3);
    EXPECT_EQ(ops::readLastNumber(call(client, addr.board, ops::messageCount(SeriesListChannel)).text), 3);
    // Other channels are lists of their own.
    EXPECT_EQ(ops::readLastNumber(call(client, addr.board, ops::messageCount(ChatChannel)).text), 0);
    // The list comes best first, so its first entry is the 9.
    const auto list = ops::readMessageList(call(client, addr.board, ops::messageList(SeriesListChannel)).text);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3);
    EXPECT_EQ((*list)[0].second, 9);
    EXPECT_EQ((*list)[0].texts[0], "Snow");
}

TEST_F(ServiceTest, TournamentAndTablesKeepTheirKeys) {
    TZarTour t;
    t.Nick = "Tara";
    t.Country = "1-001";
    t.City = "Moscow";
    t.Email = "t@x.ru";
    t.Key = "secret";
    t.Date1 = "01.12.2026";
    t.Rating = 1500;
    t.Date2 = "01.12.2026";
    // Registration stores the key, and every later change or read of Tara's own record must
    // present it.
    EXPECT_TRUE(ops::readAcknowledged(stat(ops::tourRegister(t)).text));
    TZarTour me = t;
    EXPECT_EQ(ops::readTourRead(stat(ops::tourRead("Tara", "secret")).text, me), 0);
    EXPECT_DOUBLE_EQ(me.Rating, 1500);
    TZarTour thief = t;
    // A wrong key reads as "not registered", code 2.
    EXPECT_EQ(ops::readTourRead(stat(ops::tourRead("Tara", "guess")).text, thief), 2);
    EXPECT_TRUE(ops::readAcknowledged(
        stat(ops::tourUpdate("Tara", "secret", 1512.5, 3, "02.12.2026")).text));
    // The update with the wrong key is refused, and the list below still shows 1512.5 rather than
    // 3000.
    EXPECT_FALSE(ops::readAcknowledged(stat(ops::tourUpdate("Tara", "guess", 3000, 3, "x")).text));
    EXPECT_EQ(ops::readTourPlace(stat(ops::tourPlace("Tara", "secret")).text), 1);
    EXPECT_EQ(ops::readLastNumber(stat(ops::tourCount()).text), 1);
    const auto players = ops::readTourList(stat(ops::tourList()).text);
    ASSERT_TRUE(players);
    ASSERT_EQ(players->size(), 1);
    EXPECT_DOUBLE_EQ((*players)[0].Rating, 1512.5);
    // The public list never carries the key.
    EXPECT_FALSE(stat(ops::tourList()).text.contains("secret"));

    TZarTable table;
    table.Nick = "Tara";
    table.Rating = 1512.5;
    table.Ip = "127.0.0.1";
    table.Port = 4400;
    table.Key = "secret";
    EXPECT_TRUE(ops::readAcknowledged(stat(ops::tableOpen(table)).text));
    table.Key = "guess";
    // Reopening the same nick with another key is refused.
    EXPECT_FALSE(ops::readAcknowledged(stat(ops::tableOpen(table)).text));
    const auto tables = ops::readTableList(stat(ops::tableList()).text);
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->size(), 1);
    EXPECT_EQ((*tables)[0].Port, 4400);
    EXPECT_FALSE(stat(ops::tableList()).text.contains("secret"));
    // Closing a table needs its key too.
    EXPECT_FALSE(ops::readAcknowledged(stat(ops::tableClose("Tara", "guess")).text));
    EXPECT_TRUE(ops::readAcknowledged(stat(ops::tableClose("Tara", "secret")).text));
}

TEST_F(ServiceTest, DirectoryNamesTheServiceAndItStopsCleanly) {
    ServiceReply doc;
    QEventLoop loop;
    client.get(addr.directory, 5000, nullptr, [&](const ServiceReply& r) {
        doc = r;
        loop.quit();
    });
    loop.exec();
    ASSERT_TRUE(doc.ok);
    // Addresses built for an unrelated base end up equal to the host's own. So the served
    // directory holds enciphered entries that name this service.
    ServiceAddresses fromDoc = ServiceAddresses::forService("http://elsewhere:1");
    fromDoc.applyDirectory(QString::fromUtf8(doc.bytes));
    EXPECT_EQ(fromDoc.account, addr.account);
    EXPECT_EQ(fromDoc.statistics, addr.statistics);
    EXPECT_EQ(fromDoc.board, addr.board);
    bool chat = false;
    // The directory has a games-board entry that gamesBoardAnswer recognises.
    EXPECT_NE(gamesBoardAnswer(QString::fromUtf8(doc.bytes), 2, chat), "old");

    // A request to a port where nobody listens fails instead of hanging.
    const ServiceReply none = call(client, "http://127.0.0.1:1/acc", ops::readUserCount());
    EXPECT_FALSE(none.ok);
    // A failed call's text holds no number to read.
    EXPECT_FALSE(ops::readLastNumber(none.text));

    // SIGTERM must end the process normally with code 0.
    EXPECT_EQ(host.stop(), 0);
    const QByteArray log = host.log();
    // log() reads the stderr gathered so far, which after stop includes the request lines and the
    // final "stopped".
    EXPECT_TRUE(log.contains("GET / 200")) << log.constData();
    EXPECT_TRUE(log.contains("stopped"));
}

TEST(ServiceTls, ClientTalksToTheServiceOverHttps) {
    QTemporaryDir certs;
    const QString cert = certs.filePath("cert.pem"), key = certs.filePath("key.pem");
    QProcess openssl;
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                              "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1"});
    // RSA key generation can take a while, hence the 30 s allowance.
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0);
    ServiceHost host({"--cert", cert, "--key", key});
    ASSERT_TRUE(host.running()) << host.log().constData();
    // With a certificate and key the service announces an https base.
    ASSERT_TRUE(host.base().startsWith("https://"));
    ServiceClient client;
    // Without trusting the throw-away certificate the request fails...
    EXPECT_FALSE(call(client, host.addresses().account, ops::readUserCount()).ok);
    // ...and with it the service answers.
    client.setIgnoreSslErrors(true);
    const ServiceReply r =
        call(client, host.addresses().account, ops::createUser(newUser("Tls", "pass12", "Rome")));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(ops::readCreateUser(r.text), 0);
    // The host's store is fresh, so the account just created is the only one.
    EXPECT_EQ(
        ops::readLastNumber(call(client, host.addresses().account, ops::readUserCount()).text), 1);
}

}  // namespace
