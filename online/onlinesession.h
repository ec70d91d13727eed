// The online half as the program holds it for the whole run: the service addresses, the login
// state, the current account, its game record and profile, and the flows that several requests
// make (log in, create an account, transfer Zars, update the account after a rated game). Every
// flow is asynchronous: it starts its first request and reports once, from a callback, when the
// last one is done. Windows show they are busy meanwhile and change nothing in a game.
#pragma once

#include <QList>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

#include "online/serviceclient.h"
#include "online/servicedirectory.h"
#include "online/servicerecords.h"
#include "store/clubrecord.h"

namespace chess {

class OnlineSession : public QObject {
    Q_OBJECT

  public:
    enum LoginState { LoggedOut = 1, LoggedIn = 2, PlayingRated = 3 };
    enum class TransferOutcome { Done, NoSuchMember, NoConnect, NotEnough };

    explicit OnlineSession(ServiceAddresses addresses, QObject* parent = nullptr);

    ServiceClient& client() { return client_; }
    const ServiceAddresses& addresses() const { return addresses_; }

    int loginState() const { return state_; }
    // "Play global rating": 2 becomes 3 when ticked, 3 becomes 2 when unticked.
    void setPlayingRated(bool rated);

    TZarUser user;
    TZarGame game;
    bool gameLoaded = false;
    int memberCount = -1;
    int place = 0;
    QList<TopListEntry> topTen;

    // Start-up: the directory (its addresses replace the built-in ones), the saved login and
    // the launch report.
    void fetchDirectory(std::function<void(std::optional<QString> document)> done);
    void loginSaved(const QString& localUserPath, std::function<void(bool)> done);
    void reportLaunch(bool reportedBefore, std::function<void(bool acknowledged)> done);

    // The account window.
    void createAccount(const TZarUser& account, std::function<void(int result)> done);
    void logIn(const QString& nick, const QString& password, std::function<void(bool)> done);
    void logOut();
    void refreshResults(std::function<void(bool)> done);
    void refreshTopTen(std::function<void(bool)> done);
    void readProfile(const QString& nick, std::function<void(std::optional<TInfo14>)> done);
    void saveProfile(const TInfo14& info, std::function<void(bool)> done);
    void uploadAvatar(const QByteArray& jpeg, std::function<void(bool)> done);
    void loadAvatar(const QString& nick, std::function<void(QByteArray jpeg)> done);
    void readBalance(std::function<void(bool)> done);
    void transferZars(const QString& to, int amount, std::function<void(TransferOutcome)> done);

    // Row 5 of the club window, after the account window closed in state 3: reads the game
    // record, saves the provisional one (the coming game counted as lost) and hands back the club
    // record mode 10 plays with; nothing when a request failed, and the user is then logged out.
    // A game abandoned afterwards leaves the provisional loss on the service.
    void prepareRatedGame(std::function<void(std::optional<ClubRecord>)> done);

    // The end of an online rated game: one attempt to store the account record that follows
    // the club record; on failure the old record stays. endRatedGame then drops back to 2.
    void uploadAccountRecord(const ClubRecord& club, std::function<void(bool)> done);
    void endRatedGame();
    void postWorldTopTen(int score, std::function<void(std::optional<int> place)> done);

    // Statistics.
    void sendGameCounters(const std::array<int, 12>& counters);
    void readStat(std::function<void(std::optional<TZarStat>)> done);
    void sendLike(const QString& nick, std::function<void(bool)> done);

  signals:
    void loginStateChanged(int state);

  private:
    void setState(int state);
    void send(const QString& address, const ServiceRequest& request,
              std::function<void(const ServiceReply&)> done);

    ServiceClient client_;
    ServiceAddresses addresses_;
    int state_ = LoggedOut;
};

}  // namespace chess
