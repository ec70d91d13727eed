// The reply readers and request builders on plain strings.
#include <gtest/gtest.h>

#include "online/replyreaders.h"
#include "online/servicedirectory.h"
#include "online/serviceoperations.h"
#include "store/settings.h"
#include "store/textcipher.h"

using namespace chess;

namespace {

// Wraps a UTF-8 literal in a QString, so the case tables below can hold plain C strings, Cyrillic
// included.
QString S(const char* s) {
    return QString::fromUtf8(s);
}

TEST(ReplyReaders, CreateUserFindsOkAndIsAnywhere) {
    // Result codes as the cases show them: 0 when the reply holds "$ ok#", 1 when it holds "is"
    // anywhere (even after an "ok"), and 2 for an empty reply, a bare "OK" or an HTML error page.
    const struct {
        const char* reply;
        int result;
    } cases[] = {
        {"$ ok#", 0}, {"this nick is taken", 1}, {"ok, but is", 1}, {"", 2},
        {"OK", 2},    {"<html>error</html>", 2},
    };
    // The reply is streamed after the check, so a failure names its case; otherwise every case
    // would report the same loop.
    for (const auto& c : cases) EXPECT_EQ(ops::readCreateUser(S(c.reply)), c.result) << c.reply;
}

TEST(ReplyReaders, RefusalOnlyBeforeTheRecord) {
    // A city or e-mail holding "no" is not a refusal; "no" before the record or without one is.
    const auto genova = ops::readReadUser(
        S("$Genova Italy 1-021 M snow@mail.no 01.02.2025 xxx xxx xxx 15 0 0$"), "a", "pw");
    // ASSERT rather than EXPECT, because the lines after it dereference the optional.
    ASSERT_TRUE(genova);
    EXPECT_EQ(genova->City, "Genova");
    EXPECT_EQ(genova->EMail, "snow@mail.no");
    // The 15 is the tenth space-separated field, after the three "xxx" fields.
    EXPECT_EQ(genova->R04, 15);
    EXPECT_FALSE(ops::readReadUser(S("no"), "a", "pw"));
    // A full record still counts as refused when "no" comes before it.
    EXPECT_FALSE(ops::readReadUser(S("no$Paris France 1-002 M a@b.c 1 x x x 0 0 0$"), "a", "b"));
    EXPECT_FALSE(ops::readReadUser(S("Unknown user"), "a", "pw"));
    EXPECT_TRUE(ops::readReadInfo(S("$Nora~~~~~~~~~~~~~$")));
    EXPECT_FALSE(ops::readReadInfo(S("no")));
    // The balance is the number between the dollars; text with no record reads as nothing.
    EXPECT_EQ(ops::readReadZars(S("$120$")), 120);
    EXPECT_FALSE(ops::readReadZars(S("no such nick")));
}

TEST(ReplyReaders, ShortRecordKeepsDefaultsAndBadNumbersFail) {
    const auto u = ops::readReadUser(S("$Moscow Russia$"), "nick", "pw");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->City, "Moscow");
    EXPECT_EQ(u->Country1, "Russia");
    // Only City and Country1 were sent, so the remaining fields keep their "#" and zero-date
    // defaults.
    EXPECT_EQ(u->Country2, "#");
    EXPECT_EQ(u->Sex, QLatin1Char('#'));
    EXPECT_EQ(u->DateR, "00.00.0000");
    // Nick comes from the reader's argument, not from the reply.
    EXPECT_EQ(u->Nick, "nick");
    // "lots" stands in the tenth field, where a number belongs; one unreadable number fails the
    // whole record.
    EXPECT_FALSE(ops::readReadUser(S("$a b c M e d x x x lots 0 0$"), "n", "p"));

    // The comma is read as a decimal point. The seven values fill the fields in order (Rating 1.5,
    // Best 12 … Sco 15), and fields past the seventh keep their defaults.
    const auto g1 = ops::readReadGame(S("$1,5 12 10 6 3 1 15$"));
    ASSERT_TRUE(g1);
    EXPECT_DOUBLE_EQ(g1->Rating, 1.5);
    EXPECT_EQ(g1->Best, 12);
    EXPECT_EQ(g1->Sco, 15);
    EXPECT_EQ(g1->KonL, 0);
    EXPECT_EQ(g1->R2, "#");
    // Sessions is the fourth value of a new-game record.
    const auto g2 = ops::readReadNewGame(S("$0 0 0 4 0 0 0 #$"));
    ASSERT_TRUE(g2);
    EXPECT_EQ(g2->Sessions, 4);
    // "x.5" is not a number, so the whole reply fails.
    EXPECT_FALSE(ops::readReadGame(S("$x.5 1$")));
    EXPECT_FALSE(ops::readReadGame(S("no record here")));
}

TEST(ReplyReaders, TopTenReadsTenOfTwelve) {
    QString reply;
    // Entry i reads "$x nick<i> City Name 2-0<10+i> W <i>.5*". Entry 0 gives country "2-010";
    // entry 3 gives rating 3.5.
    for (int i = 0; i < 12; ++i)
        reply += QStringLiteral("$x nick%1 City Name 2-0%2 W %1.5*").arg(i).arg(10 + i);
    const auto top = ops::readReadTopTen(reply);
    ASSERT_TRUE(top);
    // Twelve entries were sent but only the first ten are kept.
    ASSERT_EQ(top->size(), 10);
    EXPECT_EQ((*top)[9].nick, "nick9");
    EXPECT_EQ((*top)[0].country, "2-010");  // the code after the name wins
    EXPECT_EQ((*top)[0].sex, QLatin1Char('W'));
    EXPECT_DOUBLE_EQ((*top)[3].rating, 3.5);
    // A lone nick yields a list whose sex defaults to 'M'. Slots with no entry come back present
    // but empty.
    const auto one = ops::readReadTopTen(S("$x solo"));
    ASSERT_TRUE(one);
    EXPECT_EQ((*one)[0].nick, "solo");
    EXPECT_EQ((*one)[0].sex, QLatin1Char('M'));
    EXPECT_TRUE((*one)[1].nick.isEmpty());
}

TEST(ReplyReaders, Acknowledgements) {
    const struct {
        const char* reply;
        bool ok;
    } cases[] = {
        {"$ ok#", true}, {"$ ok", true},        {"$xok#tail", true}, {"$ok#", false},
        {"ok", false},   {"$ ok#$ no#", false}, {"", false},         {"$ o", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ops::readAcknowledged(S(c.reply)), c.ok) << c.reply;
}

TEST(ReplyReaders, Numbers) {
    // The place is read from the digits after the "$", up to the first non-digit; "$n" has none.
    EXPECT_EQ(ops::readTourPlace(S("$12n")), 12);
    EXPECT_EQ(ops::readTourPlace(S("$7$")), 7);
    EXPECT_FALSE(ops::readTourPlace(S("$n")));
    // firstNumber reads a signed number that a "$" ends, so "$3a$" fails where readTourPlace would
    // accept "$3a".
    EXPECT_EQ(reply::firstNumber(S("$-3$9")), -3);
    EXPECT_FALSE(reply::firstNumber(S("$3a$")));
    // Only the text after the last "$" is read, and its leading digits are the result.
    EXPECT_EQ(ops::readLastNumber(S("$1 $2 $345abc")), 345);
    EXPECT_FALSE(ops::readLastNumber(S("$12 $x")));  // does not look further back
    // Without any "$" there is nothing to read.
    EXPECT_FALSE(ops::readLastNumber(S("12")));
}

TEST(ReplyReaders, DecimalReadersAndWriter) {
    // A comma or a point works as the decimal sign.
    EXPECT_EQ(reply::accountDecimal(S("1,25")), 1.25);
    EXPECT_EQ(reply::accountDecimal(S("-0.5")), -0.5);
    // An empty string yields the supplied default, 7.0.
    EXPECT_EQ(reply::accountDecimal(S(""), 7.0), 7.0);
    EXPECT_FALSE(reply::accountDecimal(S("1,2,3")));
    // Values this close to zero, negative ones included, are written as "0". Exact integers are
    // written without a point.
    EXPECT_EQ(reply::writeAccountNumber(0.000001), "0");
    EXPECT_EQ(reply::writeAccountNumber(-0.000009), "0");
    EXPECT_EQ(reply::writeAccountNumber(1.001), "1.001");
    EXPECT_EQ(reply::writeAccountNumber(0.65), "0.65");
    EXPECT_EQ(reply::writeAccountNumber(12), "12");
    // The rating-place request uses the same writer, so a tiny rating is sent as "0".
    EXPECT_EQ(ops::readRatingPlace(0.000001).body(), "rorezrating=0");
}

TEST(RequestBuilders, BodiesInOrderAndEncoding) {
    TZarGame g;
    g.Rating = 1.001;
    g.Best = 12;
    g.Kon = 1;
    // Fields are written in a fixed order: unset counters go out as 0 and R2 as "#".
    EXPECT_EQ(ops::saveGame("Snow", "pw12", g).body(),
              "nick=Snow&pw=pw12&rorezrating=1.001&rorezbest=12&rorezkon=1&rorezwin=0&"
              "rorezwon=0&roreznih=0&rorezsco=0&rorezkonl=0&rorezwinl=0&rorezwonl=0&"
              "roreznihl=0&rorezscol=0&rorezR1=0&rorezR2=#");
    // A raw body is Windows-1251 and not percent-encoded; a field list is percent-encoded.
    EXPECT_EQ(ops::sendLike(S("Ёж&")).body(), QByteArray("gid=27&stat3=1&stat4=\xa8\xe6&"));
    // A field list is percent-encoded as UTF-8 bytes; a space becomes %20, a plus becomes %2B, and
    // label0=0 is appended.
    EXPECT_EQ(ops::readUser(S("Ёж"), "a b+").body(), "nick=%D0%81%D0%B6&pw=a%20b%2B&label0=0");
    EXPECT_EQ(ops::tourRead("n", "k").body(), "pid=27&nick=n&keyx=k&");
    // Even a default table ends its body with "&*".
    EXPECT_TRUE(ops::tableOpen({}).body().endsWith("&*"));
    // Reading statistics uses the short timeout, and account reads use the default one.
    EXPECT_EQ(ops::readStat().timeoutMs, ShortRequestTimeoutMs);
    EXPECT_EQ(ops::readUser("a", "b").timeoutMs, DefaultRequestTimeoutMs);
    TInfo14 info;
    info.About = S("a~b$c");
    info.WebSite = "web";
    info.Skype = "sky";
    const QByteArray body = ops::saveInfo("n", "p", info).body();
    // A "~" or "$" in About is sent as a space.
    EXPECT_TRUE(body.contains("about=a b c&")) << body.constData();
    EXPECT_LT(body.indexOf("website=web"), body.indexOf("skype=sky"));
    EXPECT_TRUE(body.endsWith("&pw=p"));
}

TEST(ReplyReaders, ListsAndStatistics) {
    // Stat1 to Stat3 are the first three numbers and Stat4 the name. StatY is 9 here, with twelve
    // counter values between "Snow" and it.
    const auto stat = ops::readReadStat(S("$10 4 2 Snow 1 2 3 4 5 6 7 0 0 0 0 0 9 z*"));
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->Stat1, 10);
    EXPECT_EQ(stat->Stat4, "Snow");
    EXPECT_EQ(stat->StatX[6], 7);
    EXPECT_EQ(stat->StatY, 9);
    EXPECT_FALSE(ops::readReadStat(S("nothing")));

    TZarTour me;
    me.Nick = "me";
    me.Key = "k";
    EXPECT_EQ(ops::readTourRead(S("$ 1 $"), me), 2);  // no "*": not registered
    EXPECT_EQ(ops::readTourRead(S("$01.01.2026 1.5 3 02.01.2026 0 0 x*"), me), 0);
    // The reader fills Sessions and Rating from the reply but leaves Nick as it was.
    EXPECT_EQ(me.Sessions, 3);
    EXPECT_EQ(me.Nick, "me");
    EXPECT_DOUBLE_EQ(me.Rating, 1.5);

    // Each table record is "$x nick rating ip port*".
    const auto tables = ops::readTableList(S("$x ann 1.5 127.0.0.1 4400*$x bob 2 10.0.0.1 4401*"));
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->size(), 2);
    EXPECT_EQ((*tables)[1].Port, 4401);
    EXPECT_EQ((*tables)[0].Ip, "127.0.0.1");

    const auto msgs = ops::readMessageList(S("$5 x 7 a b$*"));
    ASSERT_TRUE(msgs);
    ASSERT_EQ(msgs->size(), 1);
    // The third field is read into second, and the texts start after it. A "$" inside a text is
    // kept.
    EXPECT_EQ((*msgs)[0].second, 7);
    EXPECT_EQ((*msgs)[0].texts[0], "a");
    EXPECT_EQ((*msgs)[0].texts[1], "b$");
    EXPECT_EQ((*msgs)[0].texts[6], "#*");
}

TEST(ServiceDirectory, ValuesNewsAndBoardAnswer) {
    // The directory holds addresses enciphered with their own keys, so a value that fails to
    // decipher can be told apart from a real address.
    const QString acc = QString::fromLatin1(encipherText("http://x:1/acc", AccountAddressKey));
    const QString doc = "AccPath=" + acc +
                        "#WTGamesPath=P1#WTGamesPatt=P2#NewsChess3.8=Y#one#two#three#5#"
                        "DownLoad_Link_Chess=http://d#";
    bool chat = false;
    // Mode 2 answers with the WTGamesPatt value and sets chat; mode 1 answers with WTGamesPath.
    EXPECT_EQ(gamesBoardAnswer(doc, 2, chat), "P2");
    EXPECT_TRUE(chat);
    EXPECT_EQ(gamesBoardAnswer(doc, 1, chat), "P1");
    // With no directory, or one without a games entry, the answer is "old".
    EXPECT_EQ(gamesBoardAnswer(std::nullopt, 2, chat), "old");
    // A pause entry answers "pause" and clears chat.
    EXPECT_EQ(gamesBoardAnswer(S("CTGamesPause#WTGamesPause#"), 2, chat), "pause");
    EXPECT_FALSE(chat);
    EXPECT_EQ(gamesBoardAnswer(S("x#"), 2, chat), "old");

    const DirectoryNews news = directoryNews(doc);
    EXPECT_TRUE(news.show);
    EXPECT_EQ(news.lines[2], "three");
    // A NewsChess3.8=Y entry turns the news on. The entries after it give the three lines and then
    // the number.
    EXPECT_EQ(news.number, 5);
    EXPECT_FALSE(directoryNews(S("nothing")).show);

    ServiceAddresses a = ServiceAddresses::forService("http://h:2");
    a.applyDirectory(doc + "StatPath=garbage!#");
    // The account entry deciphers with AccountAddressKey and replaces the default. The download
    // link is taken as plain text.
    EXPECT_EQ(a.account, "http://x:1/acc");
    EXPECT_EQ(a.statistics, "http://h:2/stat");  // did not decipher: kept
    EXPECT_EQ(a.download, "http://d");
    EXPECT_EQ(a.board, "http://h:2/board");  // "P2" did not decipher: kept

    // The games board follows the directory, unless the directory pauses it.
    const QString board =
        QString::fromLatin1(encipherText("http://b:3/board", GamesBoardAddressKey));
    ServiceAddresses moved = ServiceAddresses::forService("http://h:2");
    moved.applyDirectory("WTGamesPatt=" + board + "#");
    // Once deciphered, the board address replaces the default built from the service base.
    EXPECT_EQ(moved.board, "http://b:3/board");
    ServiceAddresses paused = ServiceAddresses::forService("http://h:2");
    paused.applyDirectory("WTGamesPause#WTGamesPatt=" + board + "#");
    // A WTGamesPause entry keeps the default board even though a valid WTGamesPatt follows.
    EXPECT_EQ(paused.board, "http://h:2/board");
}

}  // namespace
