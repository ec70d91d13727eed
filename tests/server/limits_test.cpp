// What the service enforces whatever a client sends: the chat's flood limit and text length,
// the caller address behind a trusted proxy only, and the tournament key as the only
// credential for a player's record and table.
#include <gtest/gtest.h>

#include <thread>

#include "online/serviceoperations.h"
#include "server/servicecore.h"
#include "servicecalls.h"
#include "servicehost.h"

using namespace chess;
using chess::testing::HttpCaller;
using chess::testing::ServiceHost;

namespace {

// Builds a chat post to ChatChannel in which only the nick and the text vary, so the cases below
// differ only in nick, text and the caller address handed to post.
ServiceRequest chatPost(const QString& nick, const QString& text) {
    return ops::messagePost(ChatChannel, nick, "Genova", "1-021", 1, "M", text,
                            "12:00:00_13.12.2026_Chess");
}

// A post counts as taken only when a reply came back and a trailing number can be read from it; no
// reply, or a reply without that number, counts as refused.
bool posted(const std::optional<QString>& reply) {
    return reply && ops::readLastNumber(*reply).has_value();
}

class ServiceLimits : public ::testing::Test {
  protected:
    void SetUp() override { CHESS_REQUIRE_TEST_STORE(); }
};

// With a sixty-second chat interval no turn can come round again during the test, so every refusal
// in the table comes from a turn already used or from the length rule.
TEST_F(ServiceLimits, ChatTakesOneMessagePerNickAndPerAddressAndRefusesLongTexts) {
    // The proxy on 127.0.0.1 forwards each caller's address.
    ServiceHost host({"--chat-interval", "60", "--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(host.running()) << host.log().constData();
    HttpCaller http(host.base());
    // These two texts bracket the length limit: one of exactly MaxChatText characters and one a
    // character longer, in different letters so the kept one is recognisable in the list.
    const QString longest(service::MaxChatText, QLatin1Char('a'));
    const QString tooLong(service::MaxChatText + 1, QLatin1Char('b'));
    struct Case {
        const char* what;
        QString nick;
        std::string from;
        QString text;
        bool accepted;
    } cases[] = {
        {"first message", "Ann", "10.0.0.1", "hello", true},
        {"same nick, other address", "Ann", "10.0.0.2", "again", false},
        {"same address, other nick", "Bob", "10.0.0.1", "hi", false},
        {"a forged entry left of the proxy's own is not the caller", "Bob", "10.0.0.3, 10.0.0.1",
         "hi", false},
        {"the longest text", "Bob", "10.0.0.4", longest, true},
        {"a longer text is refused, not cut", "Cid", "10.0.0.5", tooLong, false},
        {"the refused post took no turn", "Cid", "10.0.0.5", "short", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(posted(http.post("/board", chatPost(c.nick, c.text), c.from)), c.accepted)
            << c.what;

    // The world lists are not chat: the same nick posts scores back to back.
    for (int score : {5, 7})
        EXPECT_TRUE(posted(http.post(
            "/board",
            ops::messagePost(SeriesListChannel, "Ann", "Genova", "1-021", score, "M", "#", "#"),
            "10.0.0.1")));

    // The list comes back newest first and holds only the three chat posts taken (short, longest,
    // hello); the score posts went to another channel. texts[0] is the nick and texts[5] the
    // message text.
    const auto list = ops::readMessageList(*http.post("/board", ops::messageList(ChatChannel)));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3);
    EXPECT_EQ((*list)[0].texts[0], "Cid");
    EXPECT_EQ((*list)[1].texts[5], longest);  // kept whole
    EXPECT_EQ((*list)[2].texts[5], "hello");

    // The public address behind the proxy is the forwarded one.
    EXPECT_EQ(http.get("/ip", "10.0.0.9"), "10.0.0.9");
}

TEST_F(ServiceLimits, ForwardedAddressIsIgnoredWithoutATrustedProxy) {
    // Without a proxy option the forwarded header is ignored and every call comes from the local
    // peer, so Eve's turn blocks Fay and /ip answers 127.0.0.1.
    ServiceHost host({"--chat-interval", "60"});
    ASSERT_TRUE(host.running()) << host.log().constData();
    HttpCaller http(host.base());
    EXPECT_TRUE(posted(http.post("/board", chatPost("Eve", "one"), "10.0.0.1")));
    // Another nick from the same peer, whatever the header claims.
    EXPECT_FALSE(posted(http.post("/board", chatPost("Fay", "two"), "10.0.0.2")));
    EXPECT_EQ(http.get("/ip", "10.0.0.9"), "127.0.0.1");
}

// Two service processes on one store. An interval of one second lets the test wait out a turn with
// a 1.2-second sleep instead of a minute.
TEST_F(ServiceLimits, TwoCopiesShareChatTurnsPasswordGuessesAndAvatars) {
    ServiceHost first({"--chat-interval", "1"});
    ASSERT_TRUE(first.running()) << first.log().constData();
    // A second copy of the service on the same store; on PostgreSQL with a data folder of its
    // own, as on another machine.
    const QStringList store =
        first.postgres() ? QStringList{"--store", qEnvironmentVariable("CHESS_TEST_PG"),
                                       "--store-schema", first.schema()}
                         : first.storeArguments();
    ServiceHost second(store + QStringList{"--chat-interval", "1"});
    ASSERT_TRUE(second.running()) << second.log().constData();
    HttpCaller a(first.base()), b(second.base());

    // Gil's post through the first copy uses the turn on both copies; after the sleep the second
    // copy takes Gil's next post, which again blocks the first.
    EXPECT_TRUE(posted(a.post("/board", chatPost("Gil", "one"))));
    EXPECT_FALSE(posted(b.post("/board", chatPost("Gil", "two"))));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_TRUE(posted(b.post("/board", chatPost("Gil", "three"))));
    EXPECT_FALSE(posted(a.post("/board", chatPost("Gil", "four"))));

    // Both copies list what either took.
    const auto list = ops::readMessageList(*a.post("/board", ops::messageList(ChatChannel)));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ((*list)[0].texts[5], "three");

    // Guesses spread over both copies lock the nick on both.
    TZarUser u;
    u.Nick = "Hal";
    u.Pw = "right1";
    u.City = u.Country1 = "Oslo";
    u.Country2 = "1-047";
    u.Sex = QLatin1Char('M');
    u.EMail = "h@h.no";
    u.DateR = "13.12.2026";
    u.R01 = u.R02 = u.R03 = "xxx";
    // The account must exist with the password right1 before the upload and the guesses below can
    // mean anything; readCreateUser gives 0 when the account is made.
    ASSERT_EQ(ops::readCreateUser(*a.post("/acc", ops::createUser(u))), 0);

    // A picture uploaded through one copy is served by the other. Only the frame header of a
    // JPEG is looked at: 250 rows of 200 columns.
    std::string jpeg("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\xFA\x00\xC8\x03", 12);
    jpeg += std::string(64, '\0') + std::string("\xFF\xD9", 2);
    // The upload goes through httplib as a multipart form carrying the file, the nick and the
    // password, and the service answers with the body "Ok" when it takes it.
    httplib::Client up(first.base().toStdString());
    const auto uploaded =
        up.Post("/upload", httplib::MultipartFormDataItems{{"file", jpeg, "Hal.jpg", "image/jpeg"},
                                                           {"nick", "Hal", "", ""},
                                                           {"pw", "right1", "", ""}});
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->body, "Ok");
    EXPECT_EQ(b.get("/ava/Hal.jpg"), jpeg);
    // Wrong passwords alternate between the copies (even i to the second, odd i to the first), so
    // neither copy sees all ten itself; the right password is then refused on both, so the failed
    // guesses count across both copies.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(ops::readReadUser(
            *(i % 2 ? a : b).post("/acc", ops::readUser("Hal", QString("guess%1").arg(i))), "Hal",
            "x"));
    EXPECT_FALSE(ops::readReadUser(*a.post("/acc", ops::readUser("Hal", "right1")), "Hal", "x"));
    EXPECT_FALSE(ops::readReadUser(*b.post("/acc", ops::readUser("Hal", "right1")), "Hal", "x"));
}

// Two registered players give every case a real nick to aim at and a real key that belongs to
// someone else.
TEST_F(ServiceLimits, TournamentRecordAndTablesNeedThePlayersOwnKey) {
    ServiceHost host;
    ASSERT_TRUE(host.running()) << host.log().constData();
    HttpCaller http(host.base());
    auto player = [](const QString& nick, const QString& key) {
        TZarTour t;
        t.Nick = nick;
        t.Country = "1-001";
        t.City = "Moscow";
        t.Email = "t@x.ru";
        t.Key = key;
        t.Date1 = t.Date2 = "01.12.2026";
        t.Rating = 1500;
        return t;
    };
    auto table = [](const QString& nick, const QString& key) {
        TZarTable t;
        t.Nick = nick;
        t.Rating = 1500;
        t.Ip = "127.0.0.1";
        t.Port = 4400;
        t.Key = key;
        return t;
    };
    // True only when /stat replied and the reply reads as an acknowledgement; a missing reply
    // counts as refused.
    auto acknowledged = [&](const ServiceRequest& r) {
        const auto reply = http.post("/stat", r);
        return reply && ops::readAcknowledged(*reply);
    };
    ASSERT_TRUE(acknowledged(ops::tourRegister(player("Tara", "secretTara"))));
    ASSERT_TRUE(acknowledged(ops::tourRegister(player("Uma", "secretUma"))));

    struct Case {
        const char* what;
        ServiceRequest request;
        bool accepted;
    } cases[] = {
        {"taking over a registered nick", ops::tourRegister(player("Tara", "guess")), false},
        {"update with a wrong key", ops::tourUpdate("Tara", "guess", 3000, 9, "x"), false},
        {"update with another player's key", ops::tourUpdate("Tara", "secretUma", 3000, 9, "x"),
         false},
        {"update of an unregistered nick", ops::tourUpdate("Vic", "any", 3000, 9, "x"), false},
        {"update with the own key", ops::tourUpdate("Tara", "secretTara", 1510, 1, "02.12.2026"),
         true},
        {"table with a wrong key", ops::tableOpen(table("Tara", "guess")), false},
        {"table with another player's key", ops::tableOpen(table("Tara", "secretUma")), false},
        {"table of an unregistered nick", ops::tableOpen(table("Vic", "any")), false},
        {"table with the own key", ops::tableOpen(table("Tara", "secretTara")), true},
        {"closing with a wrong key", ops::tableClose("Tara", "guess"), false},
        {"closing with another player's key", ops::tableClose("Tara", "secretUma"), false},
        {"closing a table that is not there", ops::tableClose("Uma", "secretUma"), false},
    };
    // Only two cases are meant to succeed: Tara's update and table with her own key. Uma never
    // opened a table, so closing hers fails even with her own key.
    for (const Case& c : cases) EXPECT_EQ(acknowledged(c.request), c.accepted) << c.what;

    // Lists never carry a key; the refused update changed nothing.
    for (const ServiceRequest& r : {ops::tableList(), ops::tourList()}) {
        const auto reply = http.post("/stat", r);
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->contains("secret")) << reply->toStdString();
    }
    const auto tables = ops::readTableList(*http.post("/stat", ops::tableList()));
    ASSERT_TRUE(tables);
    // One table, Tara's, and two players; Tara's rating of 1510 comes from the update with her own
    // key, not from the 3000 in the refused ones.
    ASSERT_EQ(tables->size(), 1);
    const auto players = ops::readTourList(*http.post("/stat", ops::tourList()));
    ASSERT_TRUE(players);
    ASSERT_EQ(players->size(), 2);
    EXPECT_EQ((*players)[0].Nick, "Tara");
    EXPECT_DOUBLE_EQ((*players)[0].Rating, 1510);

    // Closing with the right key works once; the second close finds no table and is refused.
    EXPECT_TRUE(acknowledged(ops::tableClose("Tara", "secretTara")));
    EXPECT_FALSE(acknowledged(ops::tableClose("Tara", "secretTara")));  // gone
}

}  // namespace
