// Ties the online half into the main window: the start-up steps (service directory, news, launch
// report, saved login), the menu room's online picture buttons (account, statistics, app
// download, store link, help) and the account picture's lamp. Everything runs from callbacks;
// the start-up never waits for the service.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "online/gamesboard.h"
#include "gui/tftour.h"
#include "online/onlinesession.h"
#include "online/servicereport.h"
#include "online/tournamentclient.h"

namespace chess {

class TForm1;
class PeerLink;

class OnlineWiring : public QObject {
    Q_OBJECT

  public:
    // The addresses come from Chess.svc in the program folder, or the built-in local service.
    explicit OnlineWiring(TForm1& window);
    ~OnlineWiring() override;

    OnlineSession& session() { return session_; }
    GamesBoard& board() { return board_; }

    // The start-up's online steps; the window calls this at the end of its first paint.
    void startUp();
    // Opens the account window; allowRated: opened from the club window's fifth row, where
    // "Play global rating" may be ticked. Modal.
    void openAccountWindow(bool allowRated);
    void openStatistics();
    // Row 5 of the club window while logged in: the account window opens with "Play global
    // rating" allowed; when the user ticked it, the provisional record is saved and the club
    // record that mode 10 plays with comes back. Nothing when no rated game may start (a
    // failure shows "Could not connect to server!" and logs out).
    void prepareRatedGame(std::function<void(std::optional<ClubRecord>)> done);
    // Row 5 of the club window while logged in: prepares the rated game and, once the service
    // has stored the provisional result, puts the account's record into the club's online slot.
    // A small modal window waits for the service meanwhile. True when the game may start.
    bool startRatedGame(QWidget* parent);

    // The chat and world top-ten windows (modal), each only while the directory keeps it open,
    // else the message that it is unavailable; the series submission after a completed series.
    void openChat();
    void openWorldTopTen();
    void openSeriesSubmission(int seriesScore);
    // The passport window over parent; the settings are saved when it closes.
    void openPassport(QWidget* parent);
    // The online tournament: the registration and record of this computer's player, and the
    // tournament window, opened without waiting; when it closes with a game agreed the
    // tournament game starts.
    TournamentClient& tournament() { return tour_; }
    void openTournament();
    TFTour* tournamentWindow() const { return tourWindow_; }

    // The news window: shown when the directory has news (tests replace the opener).
    std::function<void(const QString&, const QString&, const QString&)> showNews;
    // Opens a web address in the default browser (tests replace it).
    std::function<void(const QString&)> openUrl;

    // Picks where the app package goes (proposed path, extension); empty when cancelled.
    std::function<QString(const QString&, const QString&)> chooseSaveFile;

  private:
    void onMenuCommand(int command);
    void downloadApp(const QString& link);
    void tournamentWindowClosed(TFTour& window);

    TForm1& window_;
    OnlineSession session_;
    ServiceReport report_{session_};
    GamesBoard board_{session_};
    TournamentClient tour_;
    std::unique_ptr<PeerLink> tourLink_;
    QPointer<TFTour> tourWindow_;
    bool startedUp_ = false;
};

}  // namespace chess
