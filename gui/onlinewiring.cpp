/*
 * Connects the main window to the online service. The constructor builds the session from the
 * config file, the tournament client on top of it and the peer link on top of that. It then
 * installs hooks into the main window for login, nicks, the club table, result forwarding, the
 * public address and series submission, enables the menu's online commands and routes them to
 * onMenuCommand. startUp runs once and chains the directory, news, launch report and saved login,
 * each in the previous step's callback. A rated game first passes through the account window and
 * then the session's preparation. A tournament window closed with a confirmed game schedules a
 * network game.
 */
#include "gui/onlinewiring.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/formchat.h"
#include "gui/formserverinfo.h"
#include "gui/formserverread.h"
#include "gui/formserverwrite.h"
#include "game/peerlink.h"
#include "gui/formtable.h"
#include "gui/formtourtop10.h"
#include "gui/mainwindow.h"
#include "gui/tfacc1.h"
#include "gui/tfacc2.h"
#include "gui/tfaccreate.h"
#include "gui/tfstat.h"
#include "gui/tftour.h"
#include "online/accountrules.h"
#include "store/wordtables.h"

namespace chess {

namespace {
// A yes/no question in a small window of the program's own.
bool askYesNo(QWidget* parent, const QString& question) {
    // The dialog lives on the stack; its label, buttons and layouts become its children through
    // the layout and are deleted with it.
    QDialog d(parent);
    d.setWindowTitle(text(Word::Zars));
    auto* label = new QLabel(question);
    label->setWordWrap(true);
    auto* yes = new QPushButton(text(Word::Yes));
    auto* no = new QPushButton(text(Word::No));
    QObject::connect(yes, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(no, &QPushButton::clicked, &d, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* v = new QVBoxLayout(&d);
    v->addWidget(label);
    v->addLayout(buttons);
    // Blocks until a button is pressed or the window is closed; closing it counts as no.
    return d.exec() == QDialog::Accepted;
}
// The tournament window's way to the main window's peer: before it listens or connects the peer
// is readied for a tournament game under the player's nick and rating.
class TournamentPeerLink : public PeerLink {
  public:
    TournamentPeerLink(TForm1& window, TournamentClient& tour) : window_(window), tour_(tour) {}
    // The peer is readied before it listens or connects, so the game is set up under the current
    // nick and rating.
    bool listen(quint16 port) override {
        ready();
        return window_.peer().listen(port);
    }
    void connectTo(const QString& address, quint16 port) override {
        ready();
        window_.peer().connectTo(address, port);
    }
    bool connectionFailed() const override { return window_.peer().connectionFailed(); }
    void close() override { window_.peer().close(); }

  private:
    void ready() {
        window_.prepareTournamentPeer(tour_.player.Nick, tour_.player.Rating);
        // Each call replaces the peer's handler, so the link's own onReady runs whenever the main
        // window's peer reports ready.
        window_.peer().onReady = [this] {
            if (onReady) onReady();
        };
    }
    TForm1& window_;
    TournamentClient& tour_;
};
}  // namespace

// tour_ is built on session_, and tourLink_ on both the window and tour_.
OnlineWiring::OnlineWiring(TForm1& window)
    : QObject(&window),
      window_(window),
      session_(ServiceAddresses::fromConfigFile(
          QDir(window.programFolder()).filePath(QString::fromLatin1(ServiceConfigFileName)))),
      tour_(session_,
            QDir(window.programFolder()).filePath(QString::fromLatin1(TournamentFileName))),
      tourLink_(std::make_unique<TournamentPeerLink>(window, tour_)) {
    report_.tournament = &tour_;
    window.publicAddressHook = [this](std::function<void(QString)> done) {
        tour_.readPublicAddress(std::move(done));
    };
    showNews = [this](const QString& a, const QString& b, const QString& c) {
        window_.showMessage(a, b, c);
    };
    openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    chooseSaveFile = [this](const QString& proposed, const QString& ext) {
        return QFileDialog::getSaveFileName(&window_, text(Word::Download), proposed,
                                            ext + QStringLiteral(" (*.") + ext + QLatin1Char(')'));
    };
    window.loginHook = [this] { startUp(); };
    // Row 5 of the club window belongs to the logged-in account: its rated online game and its
    // results page.
    window.onlineGameLeftHook = [this] {
        if (session_.loginState() == OnlineSession::PlayingRated) session_.endRatedGame();
    };
    window.clubWindowSetup = [this](TFormTable& table) {
        table.loggedIn = [this] { return session_.loginState() != OnlineSession::LoggedOut; };
        table.accountNick = [this] { return session_.user.Nick; };
        table.onlineGame = [this, &table] { return startRatedGame(&table); };
        table.onlineResults = [this] { openAccountWindow(false); };
    };
    // From here on the main window's offline report passes everything to report_.
    window.onlineReport().forward = &report_;
    window.accountNickHook = [this] {
        // While logged out, the nick comes from the settings; otherwise it is the account's nick.
        return session_.loginState() == OnlineSession::LoggedOut ? window_.settings().nick
                                                                 : session_.user.Nick;
    };
    connect(window.menuScreen(), &MenuScreen::command, this,
            [this](MenuScreen::Command c) { onMenuCommand(c); });
    connect(&session_, &OnlineSession::loginStateChanged, this,
            [this](int state) { window_.menuScreen()->setAccountLamp(state); });
    // Only these eight online commands are enabled here; the room's other commands are left to the
    // main window.
    for (auto c : {MenuScreen::Account, MenuScreen::Statistics, MenuScreen::Android,
                   MenuScreen::GooglePlay, MenuScreen::HelpPage, MenuScreen::WorldTournament,
                   MenuScreen::Chat, MenuScreen::WorldTopTen})
        window.menuScreen()->setCommandEnabled(c, true);
    window.seriesSubmissionHook = [this](int score) { openSeriesSubmission(score); };
}

// The tournament window holds a reference to *tourLink_, so it must be deleted before the members
// are destroyed. The pointer is already null if the window has closed.
OnlineWiring::~OnlineWiring() {
    // The tournament window talks to the link: it goes first.
    delete tourWindow_.data();
}

void OnlineWiring::openTournament() {
    // Only one tournament window at a time, and none while a game screen is shown.
    if (tourWindow_ || window_.session().gameScreenShown) return;
    auto* w = new TFTour(tour_, *tourLink_, &window_);
    // Deleting on close clears tourWindow_, which lets a later call open a new window.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->message = [this](const QString& m) { window_.showMessage(m); };
    w->savedPort = window_.settings().netPort;
    w->portChanged = [this](const QString& port) { window_.settings().netPort = port; };
    w->openUrl = openUrl;
    w->helpAddress = session_.addresses().help[0];
    w->openAccount = [this, w] {
        TFAcCreate account(tour_, w);
        account.message = [this](const QString& m) { window_.showMessage(m); };
        account.exec();
    };
    w->openTop = [this, w] {
        TFormTourTop10 top(tour_, w);
        top.exec();
    };
    connect(w, &QDialog::finished, this, [this, w](int) { tournamentWindowClosed(*w); });
    tourWindow_ = w;
    // open does not block; the finished signal carries the outcome to tournamentWindowClosed.
    w->open();
}

void OnlineWiring::tournamentWindowClosed(TFTour& w) {
    if (!w.gameConfirmed()) return;
    PeerOpponent& peer = window_.peer();
    const double own = tour_.player.Rating;
    // The host learns the guest's rating from its hello; the guest took it from the table.
    const double other = w.netRole() == 2 ? w.tableRating() : peer.opponentRating().value_or(own);
    const QString nick = tour_.player.Nick;
    // The game starts once the socket's handler that closed the window has returned.
    QTimer::singleShot(0, this, [this, own, other, nick] {
        PeerOpponent& p = window_.peer();
        GameSession& session = window_.session();
        // The checks are repeated because the peer may drop, or a game may start, before the timer
        // fires.
        if (!p.ready() || session.gameScreenShown) return;
        session.tournamentRating = own;
        session.opponentTournamentRating = other;
        session.beginNetworkGame(ModeOnlineTournament, {p.role(), nick, p.opponentName()});
    });
}

void OnlineWiring::startUp() {
    // The guard makes every login after the first do nothing.
    if (startedUp_) return;
    startedUp_ = true;
    // The directory first: it may move the service. Then the news, the launch report and the
    // saved login, each when the one before has answered.
    session_.fetchDirectory([this](std::optional<QString> document) {
        board_.applyDirectory(document);
        if (document) {
            const DirectoryNews news = directoryNews(*document);
            if (news.show) showNews(news.lines[0], news.lines[1], news.lines[2]);
        }
        Settings& settings = window_.settings();
        // A distribution marked "oqx" does not report its starts.
        if (window_.club().distributionLabel() == QLatin1StringView("oqx")) {
            session_.loginSaved(localUserFilePath(window_.programFolder()), [this](bool) {
                window_.menuScreen()->setAccountLamp(session_.loginState());
            });
            return;
        }
        // The settings are saved whatever the answer, but the started flag is set only on an
        // acknowledgement; the saved login follows in both cases.
        session_.reportLaunch(settings.startReported, [this](bool acknowledged) {
            Settings& s = window_.settings();
            if (acknowledged) s.startReported = true;
            s.save(QDir(window_.programFolder()).filePath(QString::fromLatin1(SettingsFileName)));
            const QString userFile = localUserFilePath(window_.programFolder());
            session_.loginSaved(userFile, [this](bool) {
                window_.menuScreen()->setAccountLamp(session_.loginState());
            });
        });
    });
}

// Runs the account window modally. Its handlers capture acc by reference, so they are valid only
// while exec runs.
void OnlineWiring::openAccountWindow(bool allowRated) {
    TFAcc1 acc(session_, &window_);
    acc.programFolder = window_.programFolder();
    acc.ratedGameAllowed = allowRated;
    acc.message = [this](const QString& a, const QString& b) { window_.showMessage(a, b); };
    acc.ask = [&acc](const QString& q) { return askYesNo(&acc, q); };
    acc.openPage = openUrl;
    acc.openProfile = [this, &acc] {
        TFAcc2 profile(session_, &acc);
        profile.programFolder = acc.programFolder;
        profile.message = [this](const QString& m) { window_.showMessage(m); };
        profile.exec();
    };
    acc.FormCreate();
    acc.exec();
}

void OnlineWiring::prepareRatedGame(std::function<void(std::optional<ClubRecord>)> done) {
    openAccountWindow(true);
    // The session prepares a game only if the user left the account window in the rated-playing
    // state; otherwise done gets no record at once.
    if (session_.loginState() != OnlineSession::PlayingRated) return done(std::nullopt);
    session_.prepareRatedGame([this, done](std::optional<ClubRecord> club) {
        if (!club) window_.showMessage(text(Word::CouldNotConnect));
        done(club);
    });
}

namespace {
// Waits for the service's answer; the user cannot dismiss it, the request's time-out ends it.
class WaitWindow : public QDialog {
  public:
    explicit WaitWindow(QWidget* parent) : QDialog(parent) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowTitle(text(Word::Club));
        auto* label = new QLabel(text(Word::SavingProvisionalResult));
        auto* v = new QVBoxLayout(this);
        v->addWidget(label);
    }
    // An empty reject keeps Escape and the close button from dismissing the wait; only accept from
    // the reply ends it.
    void reject() override {}
};
}  // namespace

bool OnlineWiring::startRatedGame(QWidget* parent) {
    // The outer optional records that an answer came and the inner one holds the record, if any.
    // The shared pointer keeps it alive for a reply that arrives late.
    auto answer = std::make_shared<std::optional<std::optional<ClubRecord>>>();
    WaitWindow wait(parent);
    QPointer<QDialog> waiting(&wait);
    prepareRatedGame([answer, waiting](std::optional<ClubRecord> club) {
        *answer = std::move(club);
        if (waiting) waiting->accept();
    });
    // Nothing asked (the box was not ticked) answers at once; otherwise the reply ends the wait.
    if (!answer->has_value()) wait.exec();
    if (!answer->has_value() || !answer->value()) return false;
    // The record goes into the club table's online slot.
    window_.club().slot(ClubTable::kOnlineSlot) = *answer->value();
    return true;
}

void OnlineWiring::openStatistics() {
    TFStat stat(session_, &window_);
    Settings& s = window_.settings();
    // These handlers hold a reference to the main window's settings and write back the liked flag
    // and nick when a like is counted.
    stat.alreadyLiked = [&s] { return s.liked; };
    stat.topTenNick = [&s] { return s.nick; };
    stat.likeCounted = [this, &s](const QString& nick) {
        s.liked = true;
        s.nick = nick;
        s.save(QDir(window_.programFolder()).filePath(QString::fromLatin1(SettingsFileName)));
    };
    stat.exec();
}

void OnlineWiring::openPassport(QWidget* parent) {
    TFormServerInfo info(window_.settings(), parent);
    info.exec();
    // The settings are saved after the window closes, whether or not anything changed.
    window_.settings().save(
        QDir(window_.programFolder()).filePath(QString::fromLatin1(SettingsFileName)));
}

void OnlineWiring::openChat() {
    // Chat availability comes from the directory that startUp applied to board_.
    if (!board_.chatOpen) {
        window_.showMessage(text(Word::ChatUnavailable));
        return;
    }
    TFormChat chat(board_, window_.settings(), &window_);
    chat.openPassport = [this, &chat] { openPassport(&chat); };
    chat.message = [this](const QString& m) { window_.showMessage(m); };
    chat.exec();
}

void OnlineWiring::openWorldTopTen() {
    if (!board_.worldTopTenOpen) {
        window_.showMessage(text(Word::WorldTopTenUnavailable));
        return;
    }
    TFormServerRead read(board_, window_.settings(), &window_);
    read.openPassport = [this, &read] { openPassport(&read); };
    read.exec();
}

void OnlineWiring::openSeriesSubmission(int seriesScore) {
    TFormServerWrite write(board_, window_.settings(), seriesScore, &window_);
    write.openPassport = [this, &write] { openPassport(&write); };
    write.message = [this](const QString& m) { window_.showMessage(m); };
    write.run();
}

void OnlineWiring::downloadApp(const QString& link) {
    // The name is taken after the last slash and the extension after the last dot; for example,
    // "files/Chess.apk" gives "Chess.apk" and "apk". A name without a dot gives the whole name as
    // its extension.
    const QString name = link.mid(link.lastIndexOf(QLatin1Char('/')) + 1);
    const QString ext = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    const QString target = chooseSaveFile
                               ? chooseSaveFile(QDir(window_.programFolder()).filePath(name), ext)
                               : QString();
    // An empty path, from a cancelled dialog or no dialog handler, ends the download before it
    // starts.
    if (target.isEmpty()) return;
    // The download runs in the background and is written only once complete.
    session_.client().get(link, 120000, this, [this, target](const ServiceReply& r) {
        QSaveFile file(target);
        if (!r.ok || !file.open(QIODevice::WriteOnly) || file.write(r.bytes) != r.bytes.size() ||
            !file.commit())
            window_.showMessage(text(Word::CouldNotConnect), r.error);
    });
}

void OnlineWiring::onMenuCommand(int command) {
    const ServiceAddresses& a = session_.addresses();
    switch (command) {
        case MenuScreen::Account:
            openAccountWindow(false);
            break;
        case MenuScreen::Statistics:
            openStatistics();
            break;
        case MenuScreen::Chat:
            openChat();
            break;
        case MenuScreen::WorldTopTen:
            openWorldTopTen();
            break;
        case MenuScreen::Android:
            if (a.download.isEmpty())
                window_.showMessage(QStringLiteral("\"%1\" ").arg(text(Word::MenuGame)) +
                                    text(Word::ApkUnavailable));
            else
                downloadApp(a.download);
            break;
        case MenuScreen::GooglePlay:
            if (a.storeLink.isEmpty())
                window_.showMessage(QStringLiteral("\"%1\"").arg(text(Word::MenuGame)) +
                                    text(Word::On) + text(Word::GooglePlayUnavailable));
            else
                openUrl(a.storeLink);
            break;
        case MenuScreen::HelpPage:
            // Picks help address 0 or 1 at random.
            openUrl(a.help[QRandomGenerator::global()->bounded(2)]);
            break;
        case MenuScreen::WorldTournament:
            openTournament();
            break;
        // The room's other commands are handled elsewhere and ignored here.
        default:
            break;
    }
}

}  // namespace chess
