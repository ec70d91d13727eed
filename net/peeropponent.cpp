#include "peeropponent.h"

#include "game/gamesession.h"
#include "rules/legalmoves.h"
#include "store/wordtables.h"

namespace chess {

namespace {

// Is the peer's move, already turned to this board, one of the top side's legal moves?
bool legalForPeer(const Position& pos, const HalfMove& m) {
    LegalMoves moves;
    generateLegalMoves(pos, TopSide, moves);
    for (const LegalMove& legal : moves) {
        const HalfMove& l = legal.move;
        if (l.fromRow == m.fromRow && l.fromCol == m.fromCol && l.toRow == m.toRow &&
            l.toCol == m.toCol)
            return true;
    }
    return false;
}

}  // namespace

PeerOpponent::PeerOpponent(QObject* parent) : QObject(parent) {
    socket_.connected = [this] { onConnected(); };
    socket_.received = [this](const QByteArray& text) { onReceived(text); };
    socket_.disconnected = [this] { onDisconnected(); };
    socket_.failed = [this](const QString&) { failed_ = true; };
}

PeerOpponent::~PeerOpponent() = default;

void PeerOpponent::attach(GameSession* session) {
    session_ = session;
    if (session_) session_->setPeer(this);
}

void PeerOpponent::prepare(int mode, std::function<QString()> localName,
                           std::optional<double> rating) {
    mode_ = mode;
    localName_ = std::move(localName);
    rating_ = rating;
}

bool PeerOpponent::listen(quint16 port) {
    close();
    role_ = 1;
    return socket_.listen(port);
}

void PeerOpponent::connectTo(const QString& address, quint16 port) {
    close();
    role_ = 2;
    socket_.connectTo(address, port);
}

void PeerOpponent::close() {
    socket_.close();
    framer_.clear();
    early_.clear();
    phase_ = 1;
    failed_ = false;
    opponentName_.clear();
    opponentRating_.reset();
}

void PeerOpponent::leave() {
    close();
}

void PeerOpponent::onConnected() {
    // The client greets the server as soon as its connection stands.
    if (role_ == 2 && phase_ == 1) {
        const QString name = localName_ ? localName_() : QString();
        socket_.send(peer::hello(name, tournament() ? rating_ : std::nullopt));
    }
}

void PeerOpponent::onReceived(const QByteArray& text) {
    // The rest of a record that was cut in two comes first, whatever it starts with.
    if (framer_.hasTail()) {
        readRecords(text);
        return;
    }
    dispatch(text);
}

void PeerOpponent::dispatch(const QByteArray& received) {
    if (received.isEmpty()) return;
    if (received.startsWith('s')) {
        QByteArray records;
        const QByteArray line =
            peer::splitTrailingRecords(received, 1 + peer::kChatLength, &records);
        if (phase_ == 2 && session_)
            session_->peerChat(peer::fromWire(line.mid(1)).left(peer::kChatLength));
        if (!records.isEmpty()) dispatch(records);
        return;
    }
    if (role_ == 1) {
        if (received == "abort") return;
        if (phase_ == 1) {
            // A hello that fails a test is not answered; the server keeps waiting.
            const std::optional<peer::Hello> h = peer::readHello(received, tournament());
            if (!h) return;
            phase_ = 2;
            opponentName_ = h->name;
            opponentRating_ = h->rating;
            socket_.send(peer::reply(localName_ ? localName_() : QString()));
            if (onReady) onReady();
            return;
        }
    } else {
        if (received.startsWith("abort")) {
            const bool running = inGame() && session_->result == ResultRunning;
            socket_.close();
            // Before the names were exchanged the dialog's timer reports the failure.
            if (phase_ != 2) failed_ = true;
            if (running)
                reportFailure(OpponentFailure::Disconnected, text(Word::ServerInterruptedGame));
            return;
        }
        if (phase_ == 1) {
            QByteArray records;
            const std::optional<QString> name =
                peer::readReply(peer::splitTrailingRecords(received, peer::kReplyLength, &records));
            if (!name) return;
            phase_ = 2;
            opponentName_ = *name;
            if (onReady) onReady();
            if (!records.isEmpty()) readRecords(records);
            return;
        }
    }
    // Game records only once the names have been exchanged.
    if (phase_ == 2 && received.startsWith('h')) readRecords(received);
}

void PeerOpponent::readRecords(const QByteArray& text) {
    QByteArray rest;
    const std::vector<peer::Record> records = framer_.feed(text, &rest);
    for (const peer::Record& record : records) {
        if (!inGame()) {
            // The board is not set up yet: the record waits for the game to start.
            early_.push_back(record);
            continue;
        }
        if (!apply(record)) return;
    }
    // A text that arrived glued behind the records (a chat line) is read on its own.
    if (!rest.isEmpty()) dispatch(rest);
}

bool PeerOpponent::inGame() const {
    return session_ && session_->networkGame && session_->gameScreenShown;
}

void PeerOpponent::gameStarted() {
    std::vector<peer::Record> early;
    early.swap(early_);
    for (const peer::Record& record : early)
        if (!apply(record)) return;
}

bool PeerOpponent::apply(const peer::Record& record) {
    GameSession& s = *session_;
    // After the result is set nothing the peer sends changes the game.
    if (s.result != ResultRunning) return true;
    switch (record.kind) {
        case peer::Record::Move:
            if (!s.peerMoveExpected() || !legalForPeer(s.game().pos, record.move)) {
                refuse();
                return false;
            }
            s.peerMoveArrived(record.move, record.promotion);
            return true;
        case peer::Record::BadMove:
            refuse();
            return false;
        case peer::Record::Time:
            s.peerTimeArrived(record.time);
            return true;
        case peer::Record::Resign:
            s.peerResigned();
            return true;
        case peer::Record::TimeOver:
            s.peerTimeOver();
            return true;
        case peer::Record::DrawOffer:
            s.peerOffersDraw();
            return true;
        case peer::Record::DrawAccept:
            s.peerAnswersDraw(true);
            return true;
        case peer::Record::DrawDecline:
            s.peerAnswersDraw(false);
            return true;
        case peer::Record::Unknown:
            return true;  // skipped
    }
    return true;
}

void PeerOpponent::refuse() {
    // A move that cannot be read or is not legal here: the connection is closed first, so
    // nothing more of the peer is read, and the game ends as the peer's loss.
    socket_.close();
    framer_.clear();
    early_.clear();
    reportFailure(OpponentFailure::IllegalMove, text(Word::OpponentSentInvalidMove));
}

void PeerOpponent::onDisconnected() {
    framer_.clear();
    if (phase_ != 2) {
        // The other side went away before the names were exchanged: the dialog's timer shows
        // the failure.
        failed_ = true;
        return;
    }
    if (!inGame() || session_->result != ResultRunning) return;
    // A move that arrived before the connection dropped is still played: it may end the game
    // (a mate, a stalemate), and only a game still running is the leaver's loss.
    if (session_->opponentTurnDue()) session_->opponentTurn();
    if (!inGame() || session_->result != ResultRunning) return;
    reportFailure(OpponentFailure::Disconnected,
                  text(role_ == 1 ? Word::ClientInterruptedGame : Word::ServerInterruptedGame));
}

void PeerOpponent::userMoved(const Game&, const HalfMove& move, char promotionLetter) {
    socket_.send(peer::moveRecord(move, promotionLetter));
}

void PeerOpponent::sendRecord(const QString& record) {
    socket_.send(peer::toWire(record));
}

void PeerOpponent::sendUserTime(double userClock) {
    socket_.send(peer::timeRecord(userClock));
}

void PeerOpponent::sendText(const QByteArray& text) {
    socket_.send(text);
}

}  // namespace chess
