// The chat's text rule and stamp, and the games board against the real reference service:
// the chat's numbering and order, the world lists with their counts, places and own entries.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "online/gamesboard.h"
#include "online/onlinesession.h"
#include "servicehost.h"

using namespace chess;
using chess::testing::ServiceHost;

namespace {

// One typed chat text and the three forms it takes on its way to the board and back.
struct RuleCase {
    const char* typed;
    const char* rule;   // after the text rule
    const char* wire;   // as it travels in the board's code page
    const char* shown;  // as the chat shows it again
};

TEST(ChatRule, TextRuleSpellingAndShownText) {
    const RuleCase cases[] = {
        {"hello world", "hello_world", "hello_world", "hello world"},
        {"   ", "___", "___", "   "},
        {"Привет, мир!", "Привет,_мир!", "Привет,_мир!", "Привет, мир!"},
        {"Ёлка ёж", "Ёлка_ёж", "Ёлка_ёж", "Ёлка ёж"},
        // Umlauts are Latin letters: kept by the rule, spelled out for the code page.
        {"Grüße, Jörg!", "Grüße,_Jörg!", "Gruesse,_Joerg!", "Gruesse, Joerg!"},
        {"Ça va? très", "Ça_va?_très", "Ca_va?_tres", "Ca va? tres"},
        // Marks outside the set, and the board's own separators, become "_".
        {"a:b;c/d", "a_b_c_d", "a_b_c_d", "a b c d"},
        {"x*y$z#w~", "x_y_z_w_", "x_y_z_w_", "x y z w "},
        {"(ok) -1.5 @me_", "(ok)_-1.5_@me_", "(ok)_-1.5_@me_", "(ok) -1.5 @me "},
        // Greek letters and non-ASCII digits are neither Latin nor Cyrillic nor digits.
        {"αβ ٣", "____", "____", "    "},
    };
    for (const RuleCase& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(chatText(typed), QString::fromUtf8(c.rule)) << c.typed;
        // chatMessage returns an empty optional for empty input, so every non-empty case must
        // produce a message whose text is the wire form.
        const auto message = chatMessage(typed, QDateTime(QDate(2026, 12, 13), QTime(3, 5, 9)));
        ASSERT_TRUE(message) << c.typed;
        EXPECT_EQ(message->text, QString::fromUtf8(c.wire)) << c.typed;
        // shownBoardText turns each "_" back into a space; spelled-out letters such as "ue" stay
        // as they are.
        EXPECT_EQ(shownBoardText(message->text), QString::fromUtf8(c.shown)) << c.typed;
    }
    // An empty edit sends nothing.
    EXPECT_FALSE(chatMessage(QString(), QDateTime::currentDateTime()));
}

TEST(ChatRule, StampIsTimeDateAndGame) {
    const QDateTime at(QDate(2026, 2, 3), QTime(14, 5, 9));
    // Time, date and game name are joined with "_", which shownBoardText shows as spaces.
    EXPECT_EQ(chatStamp(at), "14:05:09_03.02.2026_Chess");
    EXPECT_EQ(shownBoardText(chatStamp(at)), "14:05:09 03.02.2026 Chess");
}

TEST(ChatRule, PassportVerdicts) {
    struct Case {
        const char* nick;
        const char* city;
        bool usable, sendable;
    } cases[] = {
        {"Incognito", "Moscow", true, true},
        {"Вася", "Moscow", true, false},  // a Cyrillic nick may chat, not send a score
        {"Anna", "Москва", true, true},
        {"A", "Moscow", false, false},
        {"Anna", "M", false, false},
        {"Anna Lee", "Moscow", false, false},
        {"Anna", "", false, false},
    };
    // Per the table: a one-letter nick or city, a space in the nick or an empty city makes the
    // identity unusable, and a Cyrillic nick is usable for chat but not for sending a score.
    for (const Case& c : cases) {
        BoardIdentity who{QString::fromUtf8(c.nick), QString::fromUtf8(c.city), "1-001",
                          QLatin1Char('W')};
        EXPECT_EQ(passportUsable(who), c.usable) << c.nick << " / " << c.city;
        EXPECT_EQ(passportSendable(who), c.sendable) << c.nick << " / " << c.city;
    }
}

TEST(ChatRule, DirectoryPausesTheWindows) {
    // Nothing listens at this address; applyDirectory needs no network.
    OnlineSession session(ServiceAddresses::forService("http://127.0.0.1:1"));
    GamesBoard board(session);
    board.applyDirectory(QStringLiteral("CTGamesPause#WTGamesPause#"));
    EXPECT_FALSE(board.chatOpen);
    EXPECT_FALSE(board.worldTopTenOpen);
    // No directory: both stay as they were.
    board.applyDirectory(std::nullopt);
    EXPECT_FALSE(board.chatOpen);
    EXPECT_FALSE(board.worldTopTenOpen);
    board.applyDirectory(QStringLiteral("WTGamesPatt=abc#"));
    EXPECT_TRUE(board.chatOpen);
    EXPECT_TRUE(board.worldTopTenOpen);
    // A directory without the board's address keeps the top ten's flag.
    board.applyDirectory(QStringLiteral("WTGamesPause#"));
    // The earlier "WTGamesPause#" closed the top ten, and a directory that lacks that address
    // leaves it closed while the chat reopens.
    board.applyDirectory(QStringLiteral("AccPath=x#"));
    EXPECT_TRUE(board.chatOpen);
    EXPECT_FALSE(board.worldTopTenOpen);
}

// Runs start with a callback that stores the value and quits the loop. If the callback already ran
// inside start, done is true and the loop is skipped, because a quit before exec would be lost.
// The 15 s timer bounds the wait, and a timeout returns T's default value after a failed
// expectation.
template <typename T>
T wait(std::function<void(std::function<void(T)>)> start) {
    T out{};
    bool done = false;
    QEventLoop loop;
    start([&](T v) {
        out = std::move(v);
        done = true;
        loop.quit();
    });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    if (!done) loop.exec();
    EXPECT_TRUE(done);
    return out;
}

class BoardTest : public ::testing::Test {
  protected:
    // The service's log is printed when it failed to start.
    void SetUp() override { ASSERT_TRUE(host.running()) << host.log().constData(); }
    std::optional<QList<MessageEntry>> list(int channel) {
        return wait<std::optional<QList<MessageEntry>>>(
            [&](auto done) { board.list(channel, nullptr, done); });
    }
    std::optional<QList<MessageEntry>> listBy(int channel, const QString& nick,
                                              const QString& city) {
        return wait<std::optional<QList<MessageEntry>>>(
            [&](auto done) { board.listBy(channel, nick, city, nullptr, done); });
    }
    std::optional<int> count(int channel) {
        return wait<std::optional<int>>([&](auto done) { board.count(channel, nullptr, done); });
    }
    bool chat(const BoardIdentity& who, const QString& text, const QDateTime& at) {
        return wait<bool>([&](auto done) {
            // When sendChat returns false it sends nothing and never calls back, so done(false) is
            // called here to end the wait at once.
            if (!board.sendChat(who, text, at, nullptr, done)) done(false);
        });
    }
    std::optional<int> series(const BoardIdentity& who, int score) {
        return wait<std::optional<int>>(
            [&](auto done) { board.postSeriesScore(who, score, nullptr, done); });
    }

    // Two nicks speak within seconds: the service's flood limit is off (a service without that
    // option ignores it).
    ServiceHost host{{"--chat-interval", "0"}};
    // Declared after host, so host exists when its addresses are read.
    OnlineSession session{host.addresses()};
    GamesBoard board{session};
};

TEST_F(BoardTest, ChatNumbersMessagesAndListsNewestFirst) {
    const BoardIdentity anna{"Anna", "Turin", "1-021", QLatin1Char('W')};
    const BoardIdentity ivan{"Ivan", "Москва", "1-001", QLatin1Char('M')};
    const QDateTime at(QDate(2026, 12, 13), QTime(3, 40, 0));
    ASSERT_TRUE(chat(anna, "good morning", at));
    ASSERT_TRUE(chat(ivan, "Привет всем", at.addSecs(5)));

    const auto chatList = list(ChatChannel);
    ASSERT_TRUE(chatList);
    ASSERT_EQ(chatList->size(), 2);
    const MessageEntry& newest = chatList->at(0);
    // The second message carries number 2 and is listed first. texts[0], [1], [2] and [3] hold the
    // identity fields, [5] the wire text and [6] the stamp.
    EXPECT_EQ(newest.second, 2);
    EXPECT_EQ(newest.texts[0], "Ivan");
    EXPECT_EQ(newest.texts[1], "Москва");
    EXPECT_EQ(newest.texts[3], "M");
    EXPECT_EQ(newest.texts[5], "Привет_всем");
    EXPECT_EQ(newest.texts[6], "03:40:05_13.12.2026_Chess");
    const MessageEntry& older = chatList->at(1);
    EXPECT_EQ(older.second, 1);
    EXPECT_EQ(older.texts[0], "Anna");
    EXPECT_EQ(older.texts[2], "1-021");
    EXPECT_EQ(older.texts[5], "good_morning");
    EXPECT_EQ(shownBoardText(older.texts[5]), "good morning");

    // An empty text asks nothing of the service.
    EXPECT_FALSE(board.sendChat(anna, QString(), at, nullptr, [](bool) { FAIL(); }));
    EXPECT_EQ(session.client().pending(), 0);
    // The chat stays out of the world lists.
    EXPECT_EQ(count(SeriesListChannel), 0);
    EXPECT_EQ(count(ChatChannel), 2);
}

TEST_F(BoardTest, SeriesScoresGetPlacesAndOwnEntriesAreFound) {
    const BoardIdentity anna{"Anna", "Turin", "1-021", QLatin1Char('W')};
    const BoardIdentity bob{"Bob", "Leeds", "1-044", QLatin1Char('M')};
    // Each post answers with the new score's place: 5 alone is first, 9 then takes first, 7 comes
    // second behind 9, and -3 comes fourth behind 9, 7 and 5.
    EXPECT_EQ(series(anna, 5), 1);
    EXPECT_EQ(series(bob, 9), 1);
    EXPECT_EQ(series(anna, 7), 2);
    EXPECT_EQ(series(anna, -3), 4);

    const auto top = list(worldListChannel(1));
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), 4);
    const int scores[] = {9, 7, 5, -3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(top->at(i).second, scores[i]);
    EXPECT_EQ(top->at(0).texts[0], "Bob");

    // Entries are matched on nick and city together, so Anna's three scores come back and none
    // come for Anna from Paris.
    const auto own = listBy(worldListChannel(1), "Anna", "Turin");
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 3);
    for (const MessageEntry& e : *own) EXPECT_EQ(e.texts[0], "Anna");
    // Another city is another player.
    EXPECT_EQ(listBy(worldListChannel(1), "Anna", "Paris")->size(), 0);
    EXPECT_EQ(count(worldListChannel(1)), 4);
    EXPECT_EQ(count(worldListChannel(2)), 0);
    EXPECT_EQ(count(worldListChannel(3)), 0);
    EXPECT_EQ(worldListChannel(2), 127);
    EXPECT_EQ(worldListChannel(3), 327);
}

// With nothing listening, both operations call back with failure; sendChat still returns true
// because it did send a request.
TEST(BoardOffline, NoServiceAnswersFailure) {
    OnlineSession session(ServiceAddresses::forService("http://127.0.0.1:1"));
    GamesBoard board(session);
    const BoardIdentity anna{"Anna", "Turin", "1-021", QLatin1Char('W')};
    EXPECT_FALSE(wait<bool>([&](auto done) {
        EXPECT_TRUE(board.sendChat(anna, "hi", QDateTime::currentDateTime(), nullptr, done));
    }));
    EXPECT_FALSE(wait<std::optional<int>>(
        [&](auto done) { board.postSeriesScore(anna, 3, nullptr, done); }));
}

}  // namespace
