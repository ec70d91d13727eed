#include "peersocket.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace chess {

namespace {
// A game record is 20 characters and a hello a few dozen: more than this in one read is not a
// peer of ours, and the rest of it is not kept.
constexpr qint64 kMaxRead = 4096;
}  // namespace

PeerSocket::PeerSocket(QObject* parent) : QObject(parent) {}

PeerSocket::~PeerSocket() {
    close();
}

bool PeerSocket::listen(quint16 port) {
    close();
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* incoming = server_->nextPendingConnection()) {
            // The game is played with the first connection; anyone else is turned away at
            // once, so no third party can put records into the game.
            if (socket_ || everConnected_) {
                incoming->abort();
                incoming->deleteLater();
                continue;
            }
            adopt(incoming);
            if (connected) connected();
        }
    });
    if (!server_->listen(QHostAddress::Any, port)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    return true;
}

quint16 PeerSocket::listeningPort() const {
    return server_ ? server_->serverPort() : 0;
}

void PeerSocket::connectTo(const QString& address, quint16 port) {
    close();
    auto* socket = new QTcpSocket(this);
    adopt(socket);
    connect(socket, &QTcpSocket::connected, this, [this] {
        if (connected) connected();
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
        if (socket != socket_) return;
        // Before the connection was made an error is a failed attempt; afterwards the
        // disconnect reports it.
        if (socket->state() != QAbstractSocket::ConnectedState && !everConnected_) {
            const QString error = socket->errorString();
            socket_ = nullptr;
            socket->deleteLater();
            if (failed) failed(error);
        }
    });
    socket->connectToHost(address, port);
}

void PeerSocket::adopt(QTcpSocket* socket) {
    socket_ = socket;
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &PeerSocket::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &PeerSocket::onDisconnected);
    connect(socket, &QTcpSocket::connected, this, [this] { everConnected_ = true; });
    if (socket->state() == QAbstractSocket::ConnectedState) everConnected_ = true;
}

void PeerSocket::onReadyRead() {
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket || socket != socket_) return;
    while (socket_ == socket && socket->bytesAvailable() > 0) {
        const QByteArray text = socket->read(kMaxRead);
        if (text.isEmpty()) break;
        if (received) received(text);
    }
}

void PeerSocket::onDisconnected() {
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket || socket != socket_) return;
    socket_ = nullptr;
    socket->deleteLater();
    if (disconnected) disconnected();
}

void PeerSocket::close() {
    if (QTcpSocket* socket = socket_) {
        socket_ = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    if (server_) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
    everConnected_ = false;
}

bool PeerSocket::isConnected() const {
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void PeerSocket::send(const QByteArray& text) {
    if (isConnected()) socket_->write(text);
}

}  // namespace chess
