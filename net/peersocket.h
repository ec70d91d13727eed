// The connection of a network game over TCP: the host listens and keeps its first connection
// only, the guest connects. A thin adapter: it moves bytes and reports what happened, the
// protocol lives in PeerOpponent.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace chess {

class PeerSocket : public QObject {
    Q_OBJECT

  public:
    explicit PeerSocket(QObject* parent = nullptr);
    ~PeerSocket() override;

    // The host listens on the port (every address); false when the port cannot be opened.
    bool listen(quint16 port);
    // The port the host listens on (the chosen one when 0 was asked).
    quint16 listeningPort() const;
    // The guest connects; `connected` or `failed` follows.
    void connectTo(const QString& address, quint16 port);
    // Drops the connection and stops listening.
    void close();

    bool isConnected() const;
    void send(const QByteArray& text);

    // A peer connected (host) or the connection was made (guest).
    std::function<void()> connected;
    // Text arrived, as one read of the socket.
    std::function<void(const QByteArray&)> received;
    // The connection was lost after it was made.
    std::function<void()> disconnected;
    // The guest's connection attempt failed.
    std::function<void(const QString& error)> failed;

  private:
    void adopt(QTcpSocket* socket);
    void onReadyRead();
    void onDisconnected();

    QTcpServer* server_ = nullptr;
    QPointer<QTcpSocket> socket_;
    bool everConnected_ = false;
};

}  // namespace chess
