// The peer of a network game: the other copy of the program on the far end of a TCP connection.
// It is the session's opponent (the peer's moves, its clock, resignation, loss on time and the
// draw offer) and the welcome dialog's link (listen or connect, then the hello and its reply).
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "game/opponent.h"
#include "game/peerlink.h"
#include "peercodec.h"
#include "peersocket.h"

namespace chess {

class GameSession;

class PeerOpponent : public QObject, public Opponent, public PeerLink {
    Q_OBJECT

  public:
    explicit PeerOpponent(QObject* parent = nullptr);
    ~PeerOpponent() override;

    // The session whose game the peer plays; it is made the session's peer.
    void attach(GameSession* session);

    // Before a connection is made: the kind of game (6, 7 or 9), where the local player's name
    // comes from when the hello or the reply is sent, and the local rating of a tournament game.
    void prepare(int mode, std::function<QString()> localName, std::optional<double> rating = {});

    // PeerLink
    bool listen(quint16 port) override;
    void connectTo(const QString& address, quint16 port) override;
    bool connectionFailed() const override { return failed_; }
    void close() override;

    // 1 the server, 2 the client, 0 before a connection was asked for.
    int role() const { return role_; }
    // 1 waiting for the peer's hello or reply, 2 the names have been exchanged.
    int handshakePhase() const { return phase_; }
    bool ready() const { return phase_ == 2; }
    QString opponentName() const { return opponentName_; }
    std::optional<double> opponentRating() const { return opponentRating_; }
    quint16 listeningPort() const { return socket_.listeningPort(); }
    bool connected() const { return socket_.isConnected(); }

    // Opponent. The peer's moves arrive by themselves; the session takes them from its game
    // loop, so a request asks for nothing.
    void requestMove(const Game&, int, Progress, Reply) override {}
    void cancel() override {}
    bool busy() const override { return false; }
    void userMoved(const Game& game, const HalfMove& move, char promotionLetter) override;
    void sendRecord(const QString& record) override;
    void sendUserTime(double userClock) override;
    void leave() override;
    void gameStarted() override;

    // Sends raw text (tests that play a misbehaving peer use it too).
    void sendText(const QByteArray& text);

  private:
    void onConnected();
    void onReceived(const QByteArray& text);
    void onDisconnected();
    void dispatch(const QByteArray& text);
    void readRecords(const QByteArray& text);
    // False when the record ended the game and the rest must not be read.
    bool apply(const peer::Record& record);
    void refuse();
    bool inGame() const;
    bool tournament() const { return mode_ == 9; }

    PeerSocket socket_;
    peer::RecordFramer framer_;
    GameSession* session_ = nullptr;
    int mode_ = 7;
    std::function<QString()> localName_;
    std::optional<double> rating_;
    int role_ = 0;
    int phase_ = 1;
    bool failed_ = false;
    QString opponentName_;
    std::optional<double> opponentRating_;
    // Records that came before the session's board was set up.
    std::vector<peer::Record> early_;
};

}  // namespace chess
