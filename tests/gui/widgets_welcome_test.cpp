// The welcome dialog's rules and handlers, the club window's rows and the recolour table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "game/peerlink.h"
#include "gui/colorbutton.h"
#include "gui/formpw.h"
#include "gui/formtable.h"
#include "gui/recolour.h"
#include "store/clubtable.h"
#include "store/memberpassword.h"
#include "store/settings.h"
#include "store/wordtables.h"

using namespace chess;

namespace {

TEST(WelcomeRules, HostAddress) {
    const std::pair<const char*, bool> cases[] = {
        {"192.168.0.1", true}, {"1.2.3.4", true}, {"999.999.999.999", true}, {"1.2.3.4.5", false},
        {"1.2..4", false},     {".1.2.3", false}, {"1.2.3.", false},         {"1.2.3", false},
        {"1234.1.1.1", false}, {"", false},       {"127.0.0.1", true},       {"1.2.3.4.", false},
    };
    for (const auto& [address, ok] : cases)
        EXPECT_EQ(TFormPw::isHostAddress(QString::fromLatin1(address)), ok) << address;
    EXPECT_TRUE(TFormPw::isAddressText(QStringLiteral("10.0.")));
    EXPECT_FALSE(TFormPw::isAddressText(QStringLiteral("10.a")));
    EXPECT_FALSE(TFormPw::isAddressText(QStringLiteral("10 0")));
}

TEST(WelcomeRules, Port) {
    quint16 port = 0;
    EXPECT_TRUE(TFormPw::isPort(QStringLiteral("5000"), &port));
    EXPECT_EQ(port, 5000);
    for (const char* bad : {"", "0", "65536", "12a", "-1", "999999999"})
        EXPECT_FALSE(TFormPw::isPort(QString::fromLatin1(bad))) << bad;
}

TEST(WelcomeRules, OwnAddresses) {
    using A = std::array<QString, 6>;
    EXPECT_EQ(TFormPw::ownAddresses({"10.0.0.2"}, QString()),
              (A{"10.0.0.2", "127.0.0.1", "", "", "", ""}));
    EXPECT_EQ(TFormPw::ownAddresses({"10.0.0.2"}, "8.8.4.4"),
              (A{"10.0.0.2", "8.8.4.4", "127.0.0.1", "", "", ""}));
    // With five interface addresses the public address goes into the sixth edit and is then
    // replaced by the loopback address.
    EXPECT_EQ(
        TFormPw::ownAddresses({"1.1.1.1", "2.2.2.2", "3.3.3.3", "4.4.4.4", "5.5.5.5"}, "8.8.4.4"),
        (A{"1.1.1.1", "2.2.2.2", "3.3.3.3", "4.4.4.4", "5.5.5.5", "127.0.0.1"}));
}

// A peer link that records what the dialog asks of it.
struct FakeLink : PeerLink {
    bool listenResult = true;
    bool failed = false;
    int listened = -1;
    QString address;
    int connectedPort = -1;
    int closes = 0;
    bool listen(quint16 port) override {
        listened = port;
        return listenResult;
    }
    void connectTo(const QString& a, quint16 port) override {
        address = a;
        connectedPort = port;
    }
    bool connectionFailed() const override { return failed; }
    void close() override { ++closes; }
};

struct Welcome : testing::Test {
    ClubTable club;
    Settings settings;
    TFormPw dialog{club, settings};
    void SetUp() override {
        club.slot(2) = ClubTable::newMember(QStringLiteral("Boris"), QStringLiteral("abc"));
        club.slot(3) = ClubTable::newMember(QStringLiteral("Vera"), QStringLiteral("12345"));
        settings.playerName = QStringLiteral("Saved");
        settings.netAddress = QStringLiteral("10.1.1.7");
        settings.netPort = QStringLiteral("5000");
    }
    void TearDown() override { dialog.hide(); }
    // Shows the dialog without its own event loop, types and presses "Ok".
    void ok(const QString& name, const QString& edit2, const QString& edit3) {
        dialog.show();
        if (dialog.edit1()->isEnabled()) dialog.edit1()->setText(name);
        dialog.edit2()->setText(edit2);
        dialog.edit3()->setText(edit3);
        dialog.CButton1Click();
    }
};

// The club password rules: a member's password is padded to five characters, a new member types
// it twice; every refusal names the fault and puts the focus on the field to mend.
TEST_F(Welcome, ClubPasswordRules) {
    struct Case {
        int mode;
        const char* name;
        const char* password;
        const char* repeat;
        Word message;  // Word::Count: confirmed
        int focus;     // 1 name, 2 password
    };
    const Case cases[] = {
        {2, "", "abc", "", Word::Count, 0},  // the member's name is filled in and locked
        {2, "", "abc  ", "", Word::Count, 0},
        {2, "", "abd", "", Word::IncorrectPassword, 2},
        {2, "", "", "", Word::IncorrectPassword, 2},
        {3, "", "12345", "", Word::Count, 0},
        {3, "", "1234", "", Word::IncorrectPassword, 2},
        {6, "Nina", "xy", "xy", Word::Count, 0},
        {6, "Nina", "xy", "xz", Word::PasswordsDoNotCoincide, 2},
        {6, "", "xy", "xy", Word::IncorrectName, 1},
        {8, "Gleb", "", "", Word::Count, 0},
        {8, "", "", "", Word::IncorrectName, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " password " << c.password);
        club.slot(6) = ClubRecord{};
        dialog.setEngineName(QStringLiteral("Stockfish"));
        dialog.setup(c.mode, false);
        EXPECT_EQ(dialog.edit1()->isEnabled(), c.mode == 6 || c.mode == 8);
        EXPECT_EQ(dialog.edit2()->isEnabled(), c.mode != 8);
        EXPECT_EQ(dialog.edit3()->isEnabled(), c.mode == 6);
        EXPECT_EQ(dialog.edit2()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.edit2()->maxLength(), 5);
        EXPECT_FALSE(dialog.radioGroup1()->isVisibleTo(&dialog));
        if (c.mode == 2) {
            EXPECT_EQ(dialog.edit1()->text(), QStringLiteral("Boris"));
        }
        ok(QString::fromUtf8(c.name), QString::fromUtf8(c.password), QString::fromUtf8(c.repeat));
        if (c.message == Word::Count) {
            EXPECT_TRUE(dialog.confirmed());
            EXPECT_TRUE(dialog.label4()->text().isEmpty());
            EXPECT_EQ(dialog.opponentName(),
                      c.mode == 8 ? QStringLiteral("Stockfish") : text(Word::Computer));
        } else {
            EXPECT_FALSE(dialog.confirmed());
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.label4()->text(), text(c.message));
            EXPECT_EQ(dialog.focusWidget(), c.focus == 1 ? dialog.edit1() : dialog.edit2());
        }
        // Only a confirmed new member fills the scratch slot.
        const bool newMember = c.mode == 6 && c.message == Word::Count;
        EXPECT_EQ(!club.slot(6).isFree(), newMember);
        if (newMember) {
            EXPECT_EQ(club.slot(6).memberName, QStringLiteral("Nina"));
            EXPECT_TRUE(MemberPassword::matches(club.slot(6).memberPassword, u"xy   "));
            EXPECT_EQ(club.slot(6).memberRating, ClubTable::kStartRating);
        }
    }
    // The name is kept to ten characters.
    dialog.setup(6, false);
    ok(QStringLiteral("Konstantinopolsky"), "a", "a");
    EXPECT_EQ(dialog.playerName(), QStringLiteral("Konstantin"));
}

// A network game as host listens on the port; as guest it checks the address, connects, and
// reports a failed connection on the timer; the link's readiness closes the dialog confirmed.
TEST_F(Welcome, NetworkGame) {
    FakeLink link;
    dialog.setPeerLink(&link);
    dialog.setup(7, true);
    EXPECT_TRUE(dialog.radioGroup1()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.edit2()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(dialog.edit1()->text(), QStringLiteral("Saved"));
    EXPECT_EQ(dialog.edit3()->text(), QStringLiteral("5000"));
    // The server role empties and locks the address; the client role brings the saved one.
    EXPECT_TRUE(dialog.serverButton()->isChecked());
    EXPECT_FALSE(dialog.edit2()->isEnabled());
    dialog.clientButton()->setChecked(true);
    EXPECT_TRUE(dialog.edit2()->isEnabled());
    EXPECT_EQ(dialog.edit2()->text(), QStringLiteral("10.1.1.7"));
    // A letter typed into the address brings the saved address back.
    dialog.show();
    dialog.edit2()->clear();
    QTest::keyClicks(dialog.edit2(), QStringLiteral("192.1"));
    EXPECT_EQ(dialog.edit2()->text(), QStringLiteral("192.1"));
    QTest::keyClicks(dialog.edit2(), QStringLiteral("x"));
    EXPECT_EQ(dialog.edit2()->text(), QStringLiteral("10.1.1.7"));

    ok("Anna", "1.2.3", "5001");
    EXPECT_EQ(dialog.label4()->text(), text(Word::IncorrectIpAddress));
    EXPECT_EQ(dialog.focusWidget(), dialog.edit2());
    ok("Anna", "1.2.3.4", "");
    EXPECT_EQ(dialog.label4()->text(), text(Word::IncorrectPort));
    EXPECT_EQ(dialog.focusWidget(), dialog.edit3());
    EXPECT_EQ(link.connectedPort, -1);
    ok("Anna", "1.2.3.4", "5001");
    EXPECT_EQ(link.address, QStringLiteral("1.2.3.4"));
    EXPECT_EQ(link.connectedPort, 5001);
    EXPECT_EQ(dialog.label4()->text(), text(Word::WaitingForContender));
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_TRUE(dialog.timer1().isActive());
    EXPECT_EQ(settings.netAddress, QStringLiteral("1.2.3.4"));
    EXPECT_EQ(settings.netPort, QStringLiteral("5001"));
    EXPECT_EQ(settings.playerName, QStringLiteral("Anna"));
    // No failure yet: the timer keeps waiting; then the failure is shown and "Ok" comes back.
    dialog.Timer1Timer();
    EXPECT_TRUE(dialog.timer1().isActive());
    link.failed = true;
    dialog.Timer1Timer();
    EXPECT_FALSE(dialog.timer1().isActive());
    EXPECT_EQ(dialog.label4()->text(), text(Word::NoAccessibleGames));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_FALSE(dialog.confirmed());

    // The host: a port that cannot be opened is refused; one that can waits for the guest.
    dialog.setup(6, true);
    link.listenResult = false;
    ok("Anna", "", "5002");
    EXPECT_EQ(dialog.label4()->text(), text(Word::IncorrectPort));
    link.listenResult = true;
    ok("Anna", "", "5002");
    EXPECT_EQ(link.listened, 5002);
    EXPECT_EQ(dialog.netRole(), 1);
    EXPECT_EQ(dialog.opponentName(), QStringLiteral("Unknown"));
    // The peer link reports the two programs met: run() returns confirmed.
    QTimer::singleShot(0, [&] { link.onReady(); });
    dialog.hide();
    // run() starts its own loop; a link that is ready only after the user pressed "Ok".
    QTimer::singleShot(0, [&] { ok("Anna", "", "5003"); });
    QTimer::singleShot(10, [&] { link.onReady(); });
    QTimer::singleShot(5000, &dialog, &TFormPw::reject);  // never hang on a failure
    EXPECT_TRUE(dialog.run());
    EXPECT_EQ(link.listened, 5003);
    EXPECT_FALSE(link.onReady);
}

// Cancelling while waiting stops the link.
TEST_F(Welcome, CancelStopsTheLink) {
    FakeLink link;
    dialog.setPeerLink(&link);
    dialog.setup(7, true);
    ok("Anna", "", "5000");
    dialog.CButton2Click();
    EXPECT_EQ(link.closes, 1);
    EXPECT_FALSE(dialog.confirmed());
}

// Rows show the members' names or "Freey"; a free row and its "?" are disabled; a row opens the
// welcome dialog for its slot and the window closes confirmed only when that confirmed.
TEST(ClubWindow, Rows) {
    ClubTable club;
    club.slot(1) = ClubTable::newMember(QStringLiteral("Boris"), QStringLiteral("a"));
    club.slot(3) = ClubTable::newMember(QStringLiteral("Vera"), QStringLiteral("b"));
    TFormTable table(club);
    std::vector<int> asked, shown;
    bool confirm = false;
    table.confirmMember = [&](int mode) -> std::optional<QString> {
        asked.push_back(mode);
        if (!confirm) return std::nullopt;
        return QStringLiteral("Vera");
    };
    table.showResults = [&](int slot) { shown.push_back(slot); };
    table.FormShow();
    EXPECT_EQ(table.windowTitle(), text(Word::MembersOfClub));
    EXPECT_EQ(table.rowButton(1)->text(), QStringLiteral("Boris"));
    EXPECT_EQ(table.rowButton(2)->text(), text(Word::Freey));
    EXPECT_EQ(table.rowButton(5)->text(), text(Word::Freey));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(table.rowButton(k)->isEnabled(), k == 1 || k == 3) << k;
        EXPECT_EQ(table.infoButton(k)->isEnabled(), k == 1 || k == 3) << k;
    }
    table.rowClick(2);  // free: nothing
    table.infoClick(3);
    table.rowClick(3);
    EXPECT_FALSE(table.confirmed());
    confirm = true;
    table.CButtonXClick();
    EXPECT_TRUE(table.confirmed());
    EXPECT_EQ(table.chosenMode(), 6);
    EXPECT_EQ(asked, (std::vector<int>{3, 6}));
    EXPECT_EQ(shown, std::vector<int>{3});

    // Logged in to the account, row 5 shows its nick and starts the online game.
    TFormTable online(club);
    online.loggedIn = [] { return true; };
    online.accountNick = [] { return QStringLiteral("Ace"); };
    bool started = false;
    online.onlineGame = [&] { return started = true; };
    online.FormShow();
    EXPECT_EQ(online.rowButton(5)->text(), QStringLiteral("Ace"));
    EXPECT_TRUE(online.rowButton(5)->isEnabled());
    online.rowClick(5);
    EXPECT_TRUE(started);
    EXPECT_EQ(online.chosenMode(), 10);
}

TEST(Recolour, Table) {
    struct Case {
        int family, kind;
        int in[3];
        int out[3];
    };
    const Case cases[] = {
        {1, 2, {200, 100, 50}, {200, 101, 35}},  // B' = 35, G' = round(0.4 * 165) + 35
        {1, 2, {100, 200, 50}, {100, 200, 50}},  // not reddish: unchanged
        {1, 3, {10, 20, 30}, {10, 10, 30}},     {1, 4, {10, 20, 30}, {20, 10, 30}},
        {1, 5, {10, 20, 30}, {30, 10, 10}},     {1, 6, {10, 20, 30}, {30, 20, 10}},
        {1, 7, {10, 20, 30}, {10, 20, 10}},     {2, 1, {10, 20, 30}, {20, 10, 30}},
        {2, 3, {10, 20, 30}, {20, 20, 30}},     {2, 5, {10, 20, 30}, {10, 20, 20}},
        {2, 6, {10, 20, 30}, {10, 30, 20}},     {2, 7, {10, 20, 30}, {20, 30, 20}},
        {3, 1, {10, 20, 30}, {30, 20, 10}},     {3, 3, {10, 20, 30}, {30, 30, 20}},
        {3, 4, {10, 20, 30}, {10, 30, 20}},     {3, 5, {10, 20, 30}, {10, 30, 30}},
        {3, 7, {10, 20, 30}, {30, 20, 30}},     {2, 2, {10, 20, 30}, {10, 20, 30}},  // no rule
        {1, 8, {255, 0, 0}, {76, 76, 76}},      {3, 8, {0, 255, 0}, {150, 150, 150}},
    };
    for (const Case& c : cases) {
        int r = c.in[0], g = c.in[1], b = c.in[2];
        recolourPixel(c.family, c.kind, r, g, b);
        EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{c.out[0], c.out[1], c.out[2]}))
            << c.family << "/" << c.kind;
    }
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 128));
    image.setPixel(1, 0, qRgba(255, 0, 0, 255));
    recolourImage(image, 2, 1);
    EXPECT_EQ(image.pixel(0, 0), qRgba(20, 10, 30, 128));
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 255, 0, 255));
}

}  // namespace

// "My IP-addresses" shows the interfaces at once and adds the public address the service gives
// when its answer comes, before the loopback address.
TEST_F(Welcome, MyIpAddressesAddsThePublicAddressWhenTheServiceAnswers) {
    std::function<void(QString)> answer;
    dialog.readPublicAddress = [&](std::function<void(QString)> done) { answer = done; };
    dialog.setup(7, true);
    dialog.show();
    dialog.CButton3Click();
    const QStringList interfaces = TFormPw::interfaceAddresses();
    const auto before = TFormPw::ownAddresses(interfaces, QString());
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(dialog.editIp(i)->text(), before[i - 1]) << i;
    ASSERT_TRUE(answer);
    answer(QStringLiteral("203.0.113.9"));
    const auto after = TFormPw::ownAddresses(interfaces, QStringLiteral("203.0.113.9"));
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(dialog.editIp(i)->text(), after[i - 1]) << i;
    if (interfaces.size() < 5)
        EXPECT_EQ(dialog.editIp(int(interfaces.size()) + 1)->text(), "203.0.113.9");
}
