/*
 * These tests check how Bookkeeping records a finished or abandoned game in the club table and the
 * network and engine history tables. It writes the tables through a RecordStore, reports to an
 * online service through OnlineReport, and speaks to the user through BookkeepingView. The fakes
 * record every call and play back scripted answers from queues, so the tests can count writes,
 * uploads, retries and sounds. Each test first puts the tables in a state, then calls recordResult
 * or recordAbandonedGame and inspects the returned outcome. Where the announcement matters, it
 * then calls announceResult. The rating rule and the real folder store are tested on their own.
 */
#include "game/bookkeeping.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <deque>
#include <vector>

#include "game/folderrecordstore.h"
#include "store/memberpassword.h"

using namespace chess;

namespace {

// Keeps a copy of each table that was written. When the fail flags are set, the write reports
// failure and nothing is stored, so a test can watch how a failed file write is reported.
struct FakeStore : RecordStore {
    bool clubFails = false;
    bool historyFails = false;
    std::vector<ClubTable> clubWrites;
    std::vector<HistoryTable> historyWrites;

    bool writeClub(const ClubTable& club) override {
        if (clubFails) return false;
        clubWrites.push_back(club);
        return true;
    }
    bool writeHistory(const HistoryTable& history) override {
        if (historyFails) return false;
        historyWrites.push_back(history);
        return true;
    }
};

// uploadFailures makes the first n uploads fail. With 2, the first two attempts return false and
// the third succeeds.
struct FakeOnline : OnlineReport {
    std::vector<int> tournamentRatings;
    std::vector<std::array<int, 12>> counters;
    std::vector<ClubRecord> uploads;
    int uploadFailures = 0;  // the first n uploads fail
    int ratedGamesEnded = 0;
    // Each post takes the next reply. An empty queue answers std::nullopt, so an unscripted post
    // gets no place.
    std::deque<std::optional<int>> postReplies;  // replies to world top-ten posts, in order
    std::vector<int> posts;
    bool creditWorks = true;
    std::vector<int> credits;
    int balanceReads = 0;

    void sendTournamentRating(int rating) override { tournamentRatings.push_back(rating); }
    void sendGameCounters(const std::array<int, 12>& c) override { counters.push_back(c); }
    // The record is kept before the result is decided, so uploads counts every attempt, failed
    // ones included.
    bool uploadAccountRecord(const ClubRecord& record) override {
        uploads.push_back(record);
        return int(uploads.size()) > uploadFailures;
    }
    void endRatedGame() override { ++ratedGamesEnded; }
    std::optional<int> postWorldTopTen(int score) override {
        posts.push_back(score);
        if (postReplies.empty()) return std::nullopt;
        const std::optional<int> reply = postReplies.front();
        postReplies.pop_front();
        return reply;
    }
    bool creditZars(int amount) override {
        credits.push_back(amount);
        return creditWorks;
    }
    void refreshZarsBalance() override { ++balanceReads; }
};

// askQuestion answers 1 to every kind, and askRepeat answers from the queue. The tests look at
// which questions, sounds, notices and submissions were asked for.
struct FakeView : BookkeepingView {
    std::vector<QString> sounds;
    std::vector<int> questions;
    std::vector<BookkeepingNotice> notices;
    std::vector<RetryQuestion> repeats;
    std::deque<bool> repeatAnswers;  // answers to "Repeat?"; "No" once they run out
    std::vector<int> submissions;

    void playSound(const QString& name) override { sounds.push_back(name); }
    int askQuestion(int kind) override {
        questions.push_back(kind);
        return 1;
    }
    void showNotice(const BookkeepingNotice& notice) override { notices.push_back(notice); }
    bool askRepeat(RetryQuestion question) override {
        repeats.push_back(question);
        if (repeatAnswers.empty()) return false;
        const bool answer = repeatAnswers.front();
        repeatAnswers.pop_front();
        return answer;
    }
    void openSeriesSubmission(int seriesScore) override { submissions.push_back(seriesScore); }
};

// A club member with the given score. It has 1300 against a computer rating of 1200, and
// seriesGames is games % 10. With 19 games it has 9 series games, so the next game is the tenth of
// the series.
ClubRecord member(const QString& name, int score, int games = 4) {
    ClubRecord r = ClubTable::newMember(name, QStringLiteral("pw"));
    r.games = games;
    r.seriesGames = games % 10;
    r.score = score;
    r.memberRating = 1300;
    r.computerRating = 1200;
    return r;
}

// The slot number goes into mode, so in club games this one field picks the playing member. Result
// codes seen in these tests: 2 win, 1 loss, 3 draw, 4 repetition draw, 0 and 5 not counted.
GameFacts clubGame(int slot, int result) {
    GameFacts f;
    f.mode = slot;
    f.result = result;
    f.userName = QStringLiteral("Player");
    f.opponentName = QStringLiteral("Computer");
    f.moveListDate = QStringLiteral("01.02.2024");
    return f;
}

// A network game with role 1. One test turns it into role 2 to see that the counters it sends are
// all zero.
GameFacts networkGame(int mode, int result, const QString& user, const QString& opponent) {
    GameFacts f;
    f.mode = mode;
    f.networkGame = true;
    f.netRole = 1;
    f.result = result;
    f.userName = user;
    f.opponentName = opponent;
    f.moveListDate = QStringLiteral("05.06.2024");
    return f;
}

GameFacts engineGame(int result, const QString& engine, int depth) {
    GameFacts f;
    f.mode = mode::kUci;
    f.result = result;
    f.userName = QStringLiteral("Player");
    f.opponentName = engine;
    f.engineDepth = depth;
    f.moveListDate = QStringLiteral("09.09.2024");
    return f;
}

// books is declared last and takes the other members by reference. A test that assigns a new
// ClubTable to club is therefore seen by books as well.
class BookkeepingTest : public ::testing::Test {
  protected:
    ClubTable club;
    HistoryTable network{RecordKind::Network};
    HistoryTable engine{RecordKind::Engine};
    FakeStore store;
    FakeOnline online;
    FakeView view;
    Bookkeeping books{club, network, engine, store, online, view};
};

}  // namespace

// s is the own score: 1 for a win, 0 for a loss, 0.5 for a draw. The cases pin the K bands on both
// sides of 1500 and 2400 and the rounding of halves to even.
TEST(EloUpdate, FollowsTheRatingRule) {
    struct Case {
        int own, other;
        double s;
        int expected;
    };
    for (const Case& c : {
             Case{1200, 1200, 1, 1215},  // K 30
             Case{1200, 1200, 0, 1185}, Case{1200, 1200, 0.5, 1200},
             Case{1200, 1400, 1, 1223},  // 1200 + 30 x 0.7597
             Case{1499, 1499, 1, 1514},  // still K 30
             Case{1500, 1500, 1, 1508},  // K 15: 1507.5 rounds to the even 1508
             Case{1500, 1500, 0, 1492},  // 1492.5 rounds to the even 1492
             Case{2399, 2399, 1, 2406},  // K 15: 2406.5 rounds to the even 2406
             Case{2400, 2400, 1, 2405},  // K 10
             Case{2400, 2400, 0, 2395},
             Case{1300, 1200, 0.5, 1296},  // a draw pulls the stronger one down ...
             Case{1200, 1300, 0.5, 1204},  // ... and the weaker one up
         }) {
        EXPECT_EQ(eloUpdate(c.own, c.other, c.s), c.expected)
            << c.own << " vs " << c.other << " s=" << c.s;
    }
}

// Both ratings move from their values before the game. A draw gives 1300 + 30 × (0.5 − 0.64) =
// 1295.8, which rounds to 1296, and the computer gets 1200 + 30 × 0.14 = 1204.2, which rounds to
// 1204.
TEST_F(BookkeepingTest, ClubGameCountsResultAndRatingsFromTheOldValues) {
    struct Case {
        int result;
        int wins, losses, draws, score, memberRating, computerRating;
    };
    // 1300 against 1200 expects 0.64: a win gives 1300 + 30 x 0.36, a loss 1300 - 30 x 0.64.
    for (const Case& c : {Case{2, 1, 0, 0, 1, 1311, 1189}, Case{1, 0, 1, 0, -1, 1281, 1219},
                          Case{3, 0, 0, 1, 0, 1296, 1204}}) {
        // The table is reset for each case, so each case starts again at 4 games, score 0 and
        // ratings 1300/1200.
        club = ClubTable();
        club.slot(1) = member("Solo", 0);
        const BookkeepingOutcome& out = books.recordResult(clubGame(1, c.result));
        EXPECT_EQ(out.lastScore, c.score);
        EXPECT_EQ(out.mode, mode::kNetTournament) << "the member was moved through slot 6";
        const ClubRecord& r = club.slot(1);
        EXPECT_EQ(r.memberName, "Solo");
        EXPECT_EQ(r.games, 5);
        EXPECT_EQ(r.wins, c.wins);
        EXPECT_EQ(r.losses, c.losses);
        EXPECT_EQ(r.draws, c.draws);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.seriesGames, 5);
        // Only one of the series counters is raised, the one matching the result.
        EXPECT_EQ(r.seriesWins + r.seriesLosses + r.seriesDraws, 1);
        EXPECT_EQ(r.seriesScore, c.score);
        EXPECT_EQ(r.memberRating, c.memberRating);
        EXPECT_EQ(r.computerRating, c.computerRating);
        ASSERT_FALSE(store.clubWrites.empty());
        // The last written table equals the one in memory, so the write happens after every field
        // has been updated.
        EXPECT_EQ(store.clubWrites.back(), club);
        EXPECT_EQ(out.topTen, BookkeepingOutcome::TopTen::None);
    }
}

// The counters sent follow a pattern. A win sets entries 0, 1 and 4, a loss sets 0, 2 and 5, and a
// draw or repetition sets 0 and 3. A role 1 network game sets only entry 6, role 2 sends all
// zeros, and engine games send nothing.
TEST_F(BookkeepingTest, GameCountersGoToTheServiceExceptForEngineGames) {
    using Counters = std::array<int, 12>;
    struct Case {
        GameFacts facts;
        std::optional<Counters> sent;
    };
    GameFacts client = networkGame(mode::kSingle, 2, "A", "B");
    client.netRole = 2;
    const std::vector<Case> cases = {
        {clubGame(mode::kSingle, 2), Counters{1, 1, 0, 0, 1, 0, 0}},
        {clubGame(mode::kSingle, 1), Counters{1, 0, 1, 0, 0, 1, 0}},
        {clubGame(mode::kSingle, 3), Counters{1, 0, 0, 1, 0, 0, 0}},
        {clubGame(mode::kSingle, 4), Counters{1, 0, 0, 1, 0, 0, 0}},  // repetition is a draw
        {networkGame(mode::kSingle, 2, "A", "B"), Counters{0, 0, 0, 0, 0, 0, 1}},
        {client, Counters{}},
        {engineGame(2, "Engine", 5), std::nullopt},
    };
    for (const Case& c : cases) {
        // Cleared per case, so each case must send exactly once.
        online.counters.clear();
        books.recordResult(c.facts);
        if (c.sent) {
            ASSERT_EQ(online.counters.size(), 1u);
            EXPECT_EQ(online.counters[0], *c.sent);
        } else {
            EXPECT_TRUE(online.counters.empty());
        }
    }
    // A single game against the computer touches no file.
    store.historyWrites.clear();
    store.clubWrites.clear();
    books.recordResult(clubGame(mode::kSingle, 2));
    EXPECT_TRUE(store.clubWrites.empty());
    EXPECT_TRUE(store.historyWrites.empty());
}

// 19 games gives 9 series games and series score 4. The win makes the tenth series game and raises
// the series score to 5. That score enters an empty top ten at place 1, and the series counters
// then start again while the totals keep counting.
TEST_F(BookkeepingTest, TheTenthGameCompletesTheSeriesAndTheEleventhStartsANewOne) {
    club.slot(1) = member("Ninth", 20, 19);
    club.slot(1).seriesScore = 4;
    club.slot(1).seriesWins = 5;
    club.slot(1).seriesLosses = 1;
    club.slot(1).seriesDraws = 3;

    const BookkeepingOutcome out = books.recordResult(clubGame(1, 2));
    EXPECT_TRUE(out.seriesCompleted);
    EXPECT_EQ(out.seriesScore, 5);
    EXPECT_EQ(out.topTen, BookkeepingOutcome::TopTen::Entered);
    EXPECT_EQ(out.topTenPlace, 1);
    EXPECT_EQ(club.topTen()[0], (TopTenEntry{"Ninth", 5, false}));
    const ClubRecord& r = club.slot(1);
    EXPECT_EQ(r.games, 20);
    EXPECT_EQ(r.wins, 1);  // the totals stay
    EXPECT_EQ(r.score, 21);
    EXPECT_EQ(r.seriesGames, 0);
    EXPECT_EQ(r.seriesWins, 0);
    EXPECT_EQ(r.seriesLosses, 0);
    EXPECT_EQ(r.seriesDraws, 0);
    EXPECT_EQ(r.seriesScore, 0);
    // The written line carries the reset series counters.
    ASSERT_FALSE(store.clubWrites.empty());
    // The club file line has fixed widths. The ten characters from offset 51 hold the series
    // counters, and reading the line back gives seriesGames 0.
    EXPECT_EQ(store.clubWrites.back().lines()[0].mid(51, 10), " 0 0 0   0");
    EXPECT_EQ(ClubTable::memberFromLine(store.clubWrites.back().lines()[0]).seriesGames, 0);

    // After a completed series, the announcement plays the "entered" sound, asks question 3 and
    // opens the submission with the series score.
    books.announceResult();
    EXPECT_EQ(view.sounds, std::vector<QString>{"STop10Y"});
    EXPECT_EQ(view.questions, std::vector<int>{3});
    EXPECT_EQ(view.submissions, std::vector<int>{5});

    // The eleventh game opens a new series: one game, and the loss gives a score of −1.
    const BookkeepingOutcome next = books.recordResult(clubGame(1, 1));
    EXPECT_FALSE(next.seriesCompleted);
    EXPECT_EQ(next.topTen, BookkeepingOutcome::TopTen::None);
    EXPECT_EQ(club.slot(1).seriesGames, 1);
    EXPECT_EQ(club.slot(1).seriesScore, -1);
}

// The top ten holds scores 9 down to 0. The member's series ends at −5 − 1 = −6, below the lowest
// entry, so the list stays as it was.
TEST_F(BookkeepingTest, ASeriesBelowTheTopTenIsAnnouncedAsNotEntered) {
    for (int i = 0; i < 10; ++i) club.topTen()[i] = {QString("T%1").arg(i), 9 - i, false};
    club.slot(1) = member("Weak", -5, 9);
    club.slot(1).seriesScore = -5;
    const ClubTable before = club;

    const BookkeepingOutcome out = books.recordResult(clubGame(1, 1));
    EXPECT_EQ(out.topTen, BookkeepingOutcome::TopTen::NotEntered);
    EXPECT_EQ(club.topTen(), before.topTen());
    books.announceResult();
    EXPECT_EQ(view.sounds, std::vector<QString>{"STop10N"});
    // Question 4 follows a missed entry, and the submission is still opened with −6.
    EXPECT_EQ(view.questions, std::vector<int>{4});
    EXPECT_EQ(view.submissions, std::vector<int>{-6});
}

TEST_F(BookkeepingTest, AWinnerMovesUpBeforeAMemberWithTheSameScore) {
    club.slot(1) = member("Top", 5);
    club.slot(2) = member("Second", 4);
    club.slot(3) = member("Third", 1);
    // "Second" goes from 4 to 5, level with "Top", and the winner moves above a member with the
    // same score.
    books.recordResult(clubGame(2, 2));
    EXPECT_EQ(club.slot(1).memberName, "Second");
    EXPECT_EQ(club.slot(2).memberName, "Top");
    EXPECT_EQ(club.slot(3).memberName, "Third");

    books.recordResult(clubGame(1, 1));  // "Second" loses and drops back below "Top"
    EXPECT_EQ(club.slot(1).memberName, "Top");
    EXPECT_EQ(club.slot(2).memberName, "Second");
    // Swapping places leaves slot 4 free, so no member is duplicated.
    EXPECT_TRUE(club.slot(4).isFree());
}

// A member waiting in slot 6 joins the ladder after the first game, below "Old" because 1 is less
// than 2. The rating 1215 equals a won game between two 1200 ratings.
TEST_F(BookkeepingTest, ANewMembersFirstGameBringsHimIntoTheLadder) {
    club.slot(1) = member("Old", 2);
    club.slot(6) = ClubTable::newMember("Fresh", "12345");
    const BookkeepingOutcome& out = books.recordResult(clubGame(mode::kNetTournament, 2));
    EXPECT_EQ(out.mode, mode::kNetTournament);
    EXPECT_EQ(club.slot(1).memberName, "Old");
    EXPECT_EQ(club.slot(2).memberName, "Fresh");
    EXPECT_EQ(club.slot(2).games, 1);
    EXPECT_EQ(club.slot(2).memberRating, 1215);
    // The stored password is not compared as text; MemberPassword::matches checks it against the
    // plain password.
    EXPECT_TRUE(MemberPassword::matches(club.slot(2).memberPassword, u"12345"));
    ASSERT_EQ(store.clubWrites.size(), 1u);
    EXPECT_EQ(store.clubWrites[0].slot(2).memberName, "Fresh");
}

TEST_F(BookkeepingTest, AbandoningAClubGameDeletesTheMember) {
    club.slot(1) = member("A", 3);
    club.slot(2) = member("B", 2);
    club.slot(3) = member("C", 1);
    // Removing slot 2 moves "C" up and frees slot 3, and the table is written once without "B".
    EXPECT_EQ(books.removeMember(2), mode::kNetTournament);
    EXPECT_EQ(club.slot(2).memberName, "C");
    EXPECT_TRUE(club.slot(3).isFree());
    ASSERT_EQ(store.clubWrites.size(), 1u);
    for (int i = 1; i <= 5; ++i) EXPECT_NE(store.clubWrites[0].slot(i).memberName, "B");
}

// Nine draws fill rows 0 to 8, with Peer8 on top. Row 9 is then replaced by a pairing where the
// user's name is the opponent, and the two moves leave it at row 1 under Peer8.
TEST_F(BookkeepingTest, NetworkPairingsKeepTheUserFirstAndTheLatestOnTop) {
    // Nine other pairings, then one with the roles the other way round at the bottom.
    for (int i = 0; i < 9; ++i) {
        books.recordResult(networkGame(mode::kNetTournament, 3, "Me", QString("Peer%1").arg(i)));
    }
    HistoryEntry& old = network.entries()[9];
    old = HistoryEntry{"01.01.2020", "Rival", "Me", 4, 1, 6, 0, false};
    network.moveToTop(9);  // now the newest row
    network.moveToTop(1);  // and back under Peer8
    ASSERT_EQ(network.entries()[1].userName, "Rival");

    store.historyWrites.clear();
    // The stored row is Rival 4 wins, Me 1 win, 6 games. The loss turns it around to Me first:
    // user wins 1, opponent wins 5, games 7, new date, and the row moves to the top.
    books.recordResult(networkGame(mode::kNetTournament, 1, "Me", "Rival"));
    const HistoryEntry& top = network.entries()[0];
    EXPECT_EQ(top, (HistoryEntry{"05.06.2024", "Me", "Rival", 1, 5, 7, 0, false}));
    EXPECT_EQ(network.entries()[1].opponentName, "Peer8");
    ASSERT_EQ(store.historyWrites.size(), 1u);
    EXPECT_EQ(store.historyWrites[0], network);

    // An eleventh opponent pushes the oldest row out.
    books.recordResult(networkGame(mode::kNetTournament, 2, "Me", "Newcomer"));
    EXPECT_EQ(network.entries()[0],
              (HistoryEntry{"05.06.2024", "Me", "Newcomer", 1, 0, 1, 0, false}));
    EXPECT_EQ(network.entries()[9].opponentName, "Peer1");

    // Single network games and online tournament games keep no pairing; nor is the club touched.
    store.historyWrites.clear();
    books.recordResult(networkGame(mode::kSingle, 2, "Me", "X"));
    books.recordResult(networkGame(mode::kOnlineTournament, 2, "Me", "Y"));
    EXPECT_TRUE(store.historyWrites.empty());
    EXPECT_TRUE(store.clubWrites.empty());
}

// Rows are kept apart by engine name and depth, and the name is cut to its first 20 characters.
// The win and the draw at depth 10 share a row, and the loss at depth 12 gets its own. Each game
// writes the engine file once.
TEST_F(BookkeepingTest, EnginePairingsAreKeptPerEngineAndDepth) {
    books.recordResult(engineGame(2, "Stockfish 16 very long name", 10));
    books.recordResult(engineGame(1, "Stockfish 16 very long name", 12));
    books.recordResult(engineGame(3, "Stockfish 16 very long name", 10));
    const auto& rows = engine.entries();
    EXPECT_EQ(rows[0],
              (HistoryEntry{"09.09.2024", "Player", "Stockfish 16 very lo", 1, 0, 2, 10, false}));
    EXPECT_EQ(rows[1],
              (HistoryEntry{"09.09.2024", "Player", "Stockfish 16 very lo", 0, 1, 1, 12, false}));
    EXPECT_TRUE(rows[2].free);
    ASSERT_EQ(store.historyWrites.size(), 3u);
    EXPECT_EQ(store.historyWrites.back().kind(), RecordKind::Engine);
    EXPECT_TRUE(store.clubWrites.empty());

    // Abandoning an engine game counts as a loss; abandoning a single network game leaves no trace.
    books.recordAbandonedGame(engineGame(0, "Stockfish 16 very long name", 12));
    EXPECT_EQ(rows[0].opponentWins, 2);
    EXPECT_EQ(rows[0].games, 2);
    const size_t writes = store.historyWrites.size();
    books.recordAbandonedGame(networkGame(mode::kSingle, 0, "Me", "Peer"));
    EXPECT_EQ(store.historyWrites.size(), writes);
    // A tournament network game that is abandoned counts as a loss for the user in a new top row.
    books.recordAbandonedGame(networkGame(mode::kNetTournament, 0, "Me", "Peer"));
    EXPECT_EQ(network.entries()[0].opponentWins, 1);
}

TEST_F(BookkeepingTest, AnOnlineTournamentGameHandsOverTheNewRating) {
    GameFacts f = networkGame(mode::kOnlineTournament, 3, "Me", "Peer");
    f.tournamentRating = 1299.6;  // ratings are rounded first
    f.opponentTournamentRating = 1200.2;
    const BookkeepingOutcome& out = books.recordResult(f);
    // 1300 against 1200 draws to 1296. The abandoned game is then a loss from 1300: 1300 − 30 ×
    // 0.64 = 1280.8, which rounds to 1281. Neither result is written to a file.
    EXPECT_EQ(online.tournamentRatings, std::vector<int>{1296});
    EXPECT_EQ(out.tournamentRating, 1296);
    EXPECT_TRUE(store.clubWrites.empty());
    EXPECT_TRUE(store.historyWrites.empty());

    // Leaving a running tournament game loses it, rating and all.
    f.result = 0;
    books.recordAbandonedGame(f);
    EXPECT_EQ(online.tournamentRatings, (std::vector<int>{1296, 1281}));
    EXPECT_TRUE(store.historyWrites.empty());
}

// The account's record sits in slot 10 with 13 games and series score 2. The first two uploads
// fail: the first failure is followed by "Repeat?" answered yes, and the second by "Repeat?"
// answered no, so there are two attempts and two questions.
TEST_F(BookkeepingTest, AnOnlineRatedGameUploadsTheRecordUntilTheUserGivesUp) {
    club.slot(10) = member("Account", 7, 13);
    club.slot(10).seriesScore = 2;
    online.uploadFailures = 2;
    view.repeatAnswers = {true, false};
    GameFacts f = clubGame(mode::kOnlineRated, 2);

    const BookkeepingOutcome& out = books.recordResult(f);
    ASSERT_EQ(online.uploads.size(), 2u);  // one attempt, one repeat, then "No"
    EXPECT_EQ(view.repeats,
              (std::vector{RetryQuestion::CouldNotConnect, RetryQuestion::CouldNotConnect}));
    EXPECT_EQ(online.uploads[0].games, 14);
    EXPECT_EQ(online.uploads[0].score, 8);
    EXPECT_EQ(online.ratedGamesEnded, 1);
    EXPECT_EQ(club.slot(10).games, 14) << "the local record stays updated";
    // The win takes the series score from 2 to 3, and that is the score offered for the online top
    // ten.
    EXPECT_EQ(out.onlineTopTenScore, 3);
    EXPECT_TRUE(store.clubWrites.empty()) << "the account's record is not a club member";
    EXPECT_EQ(club.slot(1), ClubRecord{});
}

// Each case uses a new service and view. The shared club's slot 10 is set again, so the loss
// always posts series score 1 − 1 = 0. Place 1 earns 25 and place 10 earns 10. Place 11 shows its
// place with no sound or bonus. A missing reply followed by "yes" posts again, and one followed by
// "no" shows nothing.
TEST_F(BookkeepingTest, AnOnlineRatedScoreIsPostedAndRewarded) {
    struct Case {
        std::deque<std::optional<int>> replies;
        std::deque<bool> repeats;
        std::vector<QString> sounds;
        std::vector<int> credits;
        int posts;
        int shownPlace;  // 0: no score message
    };
    const std::vector<Case> cases = {
        {{1}, {}, {"STop10Y"}, {25}, 1, 1},
        {{10}, {}, {"STop10Y"}, {10}, 1, 10},
        {{11}, {}, {}, {}, 1, 11},
        {{std::nullopt, 4}, {true}, {"STop10Y"}, {10}, 2, 4},
        {{std::nullopt}, {false}, {}, {}, 1, 0},
    };
    for (const Case& c : cases) {
        FakeOnline service;
        FakeView screen;
        service.postReplies = c.replies;
        screen.repeatAnswers = c.repeats;
        Bookkeeping rated(club, network, engine, store, service, screen);
        club.slot(10) = member("Account", 0, 2);
        club.slot(10).seriesScore = 1;
        rated.recordResult(clubGame(mode::kOnlineRated, 1));
        rated.announceResult();
        EXPECT_EQ(service.posts, std::vector<int>(c.posts, 0));
        EXPECT_EQ(screen.sounds, c.sounds);
        EXPECT_EQ(service.credits, c.credits);
        // The balance is read once after a credit, and never when no credit was made.
        EXPECT_EQ(service.balanceReads, c.credits.empty() ? 0 : 1);
        std::vector<BookkeepingNotice> expected;
        if (c.shownPlace) {
            BookkeepingNotice n;
            n.kind = BookkeepingNotice::Kind::ScoreAndPlace;
            n.score = 0;
            n.place = c.shownPlace;
            expected.push_back(n);
        }
        // The ScoreAndPlace notice comes first, then one Bonus notice for each credit.
        for (int amount : c.credits) {
            BookkeepingNotice n;
            n.kind = BookkeepingNotice::Kind::Bonus;
            n.amount = amount;
            expected.push_back(n);
        }
        EXPECT_EQ(screen.notices, expected);
        EXPECT_TRUE(screen.submissions.empty());
        EXPECT_TRUE(screen.questions.empty());
    }
}

// Each failed write shows a CannotWrite notice naming its file, in the order the games were
// recorded. The tables in memory keep their updates.
TEST_F(BookkeepingTest, AFileThatCannotBeWrittenIsReportedAndMemoryStaysUpdated) {
    club.slot(1) = member("Kept", 0);
    store.clubFails = true;
    store.historyFails = true;
    books.recordResult(clubGame(1, 2));
    books.recordResult(engineGame(2, "Engine", 3));
    books.recordResult(networkGame(mode::kNetTournament, 2, "Me", "Peer"));
    EXPECT_EQ(club.slot(1).games, 5);
    EXPECT_EQ(engine.entries()[0].userWins, 1);
    ASSERT_EQ(view.notices.size(), 3u);
    EXPECT_EQ(view.notices[0],
              (BookkeepingNotice{BookkeepingNotice::Kind::CannotWrite, "Chess.clb"}));
    EXPECT_EQ(view.notices[1].fileName, "Chess.uci");
    EXPECT_EQ(view.notices[2].fileName, "Chess.net");
}

TEST_F(BookkeepingTest, NothingIsCountedForAGameThatDidNotFinish) {
    club.slot(1) = member("Idle", 0);
    const ClubTable before = club;
    // Results 0 and 5 change nothing. A game for a free slot has nobody to count, so the table and
    // the store stay untouched.
    for (int result : {0, 5}) books.recordResult(clubGame(1, result));
    books.recordResult(clubGame(2, 2));  // slot 2 is free: there is nobody to count
    EXPECT_EQ(club, before);
    EXPECT_TRUE(store.clubWrites.empty());
}

// The real store writes files that the start-up check accepts and that read back as written.
TEST(FolderRecordStore, WritesValidFilesIntoTheFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ClubTable club;
    HistoryTable network(RecordKind::Network);
    HistoryTable engine(RecordKind::Engine);
    FolderRecordStore store(dir.path());
    FakeOnline online;
    FakeView view;
    Bookkeeping books(club, network, engine, store, online, view);
    // The non-ASCII name and password test that the text survives the written file.
    club.slot(6) = ClubTable::newMember("Новичок", "пароль");
    books.recordResult(clubGame(mode::kNetTournament, 2));
    books.recordResult(engineGame(3, "Engine", 4));
    books.recordResult(networkGame(mode::kNetTournament, 1, "Я", "Peer"));
    EXPECT_TRUE(view.notices.empty());

    for (RecordKind kind : {RecordKind::Club, RecordKind::Network, RecordKind::Engine}) {
        // Each of the three files passes the start-up check.
        EXPECT_EQ(RecordFile::check(store.pathOf(kind), kind), RecordValidity::Valid);
    }
    ClubTable clubBack;
    ASSERT_EQ(clubBack.read(store.pathOf(RecordKind::Club)), RecordValidity::Valid);
    // The new member was moved from slot 6 to slot 1, and the copy read back matches the one in
    // memory.
    EXPECT_EQ(clubBack.slot(1), club.slot(1));
    EXPECT_EQ(clubBack.slot(1).memberName, "Новичок");
    HistoryTable networkBack(RecordKind::Network);
    ASSERT_EQ(networkBack.read(store.pathOf(RecordKind::Network)), RecordValidity::Valid);
    EXPECT_EQ(networkBack, network);
}
