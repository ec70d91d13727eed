// The online tournament as this program takes part in it: the registration file "Chess.wot",
// the user's tournament record, and the tournament and table requests the tournament windows
// and the end of a tournament game make. Every request is asynchronous; its answer comes back
// through a callback on the user-interface thread.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "online/servicerecords.h"
#include "online/tournamentfile.h"

namespace chess {

class OnlineSession;

class TournamentClient : public QObject {
    Q_OBJECT

  public:
    // filePath: where "Chess.wot" lives (the program folder's file).
    TournamentClient(OnlineSession& online, QString filePath, QObject* parent = nullptr);

    TZarTour player = tournamentDefaults();
    bool registered = false;
    QString filePath;

    // Reads the file and asks the service about the player; done gets a TournamentLoad value.
    void LoadTournamentPlayer(std::function<void(int)> done);
    // Writes the file from the current record, whole or not at all; false when it cannot.
    bool SaveTournamentPlayer() const;

    // The service side of the registration: TourRegister with the current record.
    void registerPlayer(std::function<void(bool)> done);
    void readPlace(std::function<void(std::optional<int>)> done);
    void readTopTen(std::function<void(std::optional<QList<TZarTour>>)> done);
    void readCount(std::function<void(std::optional<int>)> done);

    // The user's own table: opened with the advertised address and port, closed with the key.
    void openTable(const QString& ip, int port, std::function<void(bool)> done);
    void closeTable(std::function<void(bool)> done);
    void listTables(std::function<void(std::optional<QList<TZarTable>>)> done);

    // The address the service sees this computer at; empty when it cannot be read.
    void readPublicAddress(std::function<void(QString)> done);

    // A tournament game is over (or counted as lost): the new rating is stored, one more game
    // counted with today's date, and the record sent to the service.
    void recordGame(int newRating, std::function<void(bool)> done = {});
    // Tournament updates that are still out.
    int updatesPending() const { return updatesPending_; }

  private:
    OnlineSession& online_;
    int updatesPending_ = 0;
};

}  // namespace chess
