// An online rated game's end through the bookkeeping, with the service report, against the real
// service: the account record follows the club record, a failed store asks "Repeat?", and the
// next rated game needs the box ticked again.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <deque>

#include "game/bookkeeping.h"
#include "online/servicereport.h"
#include "servicehost.h"
#include "store/clubtable.h"
#include "store/historytable.h"

using namespace chess;
using chess::testing::ServiceHost;
using chess::testing::waitFor;

namespace {

struct NoStore : RecordStore {
    bool writeClub(const ClubTable&) override { return true; }
    bool writeHistory(const HistoryTable&) override { return true; }
};

struct View : BookkeepingView {
    std::vector<RetryQuestion> repeats;
    std::deque<bool> answers;
    void playSound(const QString&) override {}
    int askQuestion(int) override { return 1; }
    void showNotice(const BookkeepingNotice&) override {}
    bool askRepeat(RetryQuestion q) override {
        repeats.push_back(q);
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void openSeriesSubmission(int) override {}
};

template <typename T, typename Start>
T wait(Start start) {
    T out{};
    bool done = false;
    start([&](T v) {
        out = v;
        done = true;
    });
    waitFor([&] { return done; });
    return out;
}

class RatedGame : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(host.running());
        TZarUser u;
        u.Nick = "Rated";
        u.Pw = "pass12";
        u.City = "Riga";
        u.Country1 = "Latvia";
        u.Country2 = "1-025";
        u.Sex = QLatin1Char('M');
        u.EMail = "r@r.lv";
        ASSERT_EQ(wait<int>([&](auto cb) { session.createAccount(u, cb); }), 0);
    }
    // Row 5: tick the box, save the provisional record, load the club record of mode 10.
    bool startRatedGame() {
        session.setPlayingRated(true);
        const auto club =
            wait<std::optional<ClubRecord>>([&](auto cb) { session.prepareRatedGame(cb); });
        if (!club) return false;
        clubTable.slot(ClubTable::kOnlineSlot) = *club;
        return true;
    }
    TZarGame onService() {
        OnlineSession reader(host.addresses());
        reader.user = session.user;
        wait<bool>([&](auto cb) { reader.refreshResults(cb); });
        return reader.game;
    }
    GameFacts ratedResult(int result) {
        GameFacts f;
        f.mode = mode::kOnlineRated;
        f.result = result;
        f.userName = "Rated";
        f.opponentName = "Computer";
        f.moveListDate = "13.12.2026";
        return f;
    }

    ServiceHost host;
    OnlineSession session{host.addresses()};
    ServiceReport report{session};
    ClubTable clubTable;
    HistoryTable network{RecordKind::Network}, engine{RecordKind::Engine};
    NoStore store;
    View view;
    Bookkeeping books{clubTable, network, engine, store, report, view};
};

TEST_F(RatedGame, WonGameReachesTheAccountAndTheBoxMustBeTickedAgain) {
    ASSERT_TRUE(startRatedGame());
    EXPECT_EQ(onService().Won, 1);  // the provisional loss
    books.recordResult(ratedResult(2));
    books.announceResult();
    ASSERT_TRUE(waitFor([&] { return session.loginState() == OnlineSession::LoggedIn; }));
    // The series score went to the world list on the games board.
    // The series score went to the rated world list on the games board, with the account's
    // identity: city, country name and sex. The post may still be on its way.
    ServiceClient client;
    std::optional<QList<MessageEntry>> entries;
    ASSERT_TRUE(waitFor([&] {
        bool answered = false;
        client.send(host.addresses().board, ops::messageList(RatedListChannel), nullptr,
                    [&](const ServiceReply& r) {
                        entries = ops::readMessageList(r.text);
                        answered = true;
                    });
        waitFor([&] { return answered; });
        return entries && !entries->empty();
    }));
    ASSERT_EQ(entries->size(), 1);
    const MessageEntry& e = entries->front();
    EXPECT_EQ(QStringList(e.texts.begin(), e.texts.begin() + 5),
              (QStringList{"Rated", "Riga", "Latvia", "M", "4.0"}));
    const TZarGame g = onService();
    EXPECT_EQ(g.Kon, 1);
    EXPECT_EQ(g.Win, 1);
    EXPECT_EQ(g.Won, 0);
    EXPECT_EQ(g.KonL, 1);
    EXPECT_DOUBLE_EQ(g.Rating, 1.001);
    EXPECT_TRUE(view.repeats.empty());
    EXPECT_EQ(session.game.Kon, 1);  // the local copy follows
    EXPECT_FALSE(wait<std::optional<ClubRecord>>([&](auto cb) { session.prepareRatedGame(cb); }));
}

TEST_F(RatedGame, FailedStoreAsksRepeatAndKeepsTheOldRecord) {
    ASSERT_TRUE(startRatedGame());
    view.answers = {true};  // repeat once, then give up
    EXPECT_EQ(host.stop(), 0);
    books.recordResult(ratedResult(2));
    ASSERT_TRUE(waitFor([&] { return session.loginState() == OnlineSession::LoggedIn; }));
    EXPECT_EQ(view.repeats.size(), 2u);
    EXPECT_EQ(view.repeats[0], RetryQuestion::CouldNotConnect);
    EXPECT_EQ(session.game.Kon, 0);  // the record read before the game stays
}

}  // namespace
