// chesstool peer --listen PORT | --connect HOST:PORT [--name N] [--level D]
//                [--tour URL --key KEY [--ip ADDRESS]]
//
// Speaks the network-game protocol as the program does and plays the built-in computer's moves,
// so that a person or a test can play the program against it. It prints every move of the game
// (e2e4), and at the end one line "result 1-0|0-1|1/2-1/2 REASON", then exits. A draw offer is
// declined. With --listen 0 the chosen port is printed first ("listening PORT").
//
// With --tour the tool is a player of the online tournament on the service at URL, registered
// under --name with the key KEY. Listening, it opens its table there (advertising ADDRESS,
// 127.0.0.1 by default; "table open" is printed) and plays the guest that sits down; connecting,
// it sits down at the listed table at HOST:PORT. At the end it sends its new rating ("rating N"
// is printed) before it exits.
#include "peer_command.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#ifdef CHESSTOOL_SERVICE
#include <QDate>

#include "game/bookkeeping.h"
#include "online/serviceclient.h"
#include "online/servicedirectory.h"
#include "online/serviceoperations.h"
#endif
#include "net/peercodec.h"
#include "net/peersocket.h"
#include "rules/game.h"
#include "rules/legalmoves.h"
#include "rules/rules.h"
#include "rules/search.h"

using namespace chess;

namespace {

// The tool keeps the board as the program on the other end sees it: the program's player at the
// bottom, the tool at the top. The program's records then need no turning, and the tool's own
// moves are turned before they are sent, as every sender writes its own coordinates.
HalfMove turned(const HalfMove& m) {
    return {peer::rotate(m.fromRow), peer::rotate(m.fromCol), peer::rotate(m.toRow),
            peer::rotate(m.toCol), 0};
}

class PeerTool : public QObject {
  public:
    PeerTool(bool server, QString name, int level)
        : server_(server), name_(std::move(name)), level_(level) {
        // The server plays White: the top side moves first.
        tsc_ = server_ ? 1 : 2;
        game_.newGame(tsc_);
        socket_.connected = [this] {
            if (!server_)
                socket_.send(peer::hello(
                    name_, tournament_ ? std::optional<double>(rating_) : std::nullopt));
        };
        socket_.received = [this](const QByteArray& text) { onReceived(text); };
        socket_.disconnected = [this] {
            if (!over_) finish(toolWins(), "disconnect");
        };
        socket_.failed = [this](const QString& error) {
            std::fprintf(stderr, "chesstool peer: %s\n", error.toLocal8Bit().constData());
            over_ = true;
            QCoreApplication::exit(1);
        };
    }

    bool listen(quint16 port) {
        if (!socket_.listen(port)) return false;
        std::printf("listening %u\n", socket_.listeningPort());
        std::fflush(stdout);
        return true;
    }
    void connectTo(const QString& host, quint16 port) { socket_.connectTo(host, port); }
    quint16 port() const { return socket_.listeningPort(); }

  private:
    const char* toolWins() const { return server_ ? "1-0" : "0-1"; }
    const char* programWins() const { return server_ ? "0-1" : "1-0"; }

    void onReceived(const QByteArray& text) {
        if (over_) return;
        if (framer_.hasTail()) {
            readRecords(text);
            return;
        }
        dispatch(text);
    }

    void dispatch(const QByteArray& text) {
        if (text.startsWith('s')) {
            QByteArray records;
            const QByteArray line =
                peer::splitTrailingRecords(text, 1 + peer::kChatLength, &records);
            std::fprintf(stderr, "chat: %s\n", line.mid(1).constData());
            if (!records.isEmpty()) dispatch(records);
            return;
        }
        if (!server_ && text.startsWith("abort")) {
            finish(toolWins(), "disconnect");
            return;
        }
        if (!ready_) {
            QByteArray records;
            if (server_) {
                const std::optional<peer::Hello> hello = peer::readHello(text, tournament_);
                if (!hello) return;
                opponentRating_ = hello->rating.value_or(rating_);
                socket_.send(peer::reply(name_));
                closeTable();
            } else if (!peer::readReply(
                           peer::splitTrailingRecords(text, peer::kReplyLength, &records))) {
                return;
            }
            ready_ = true;
            toolToMove_ = server_;
            if (server_) QTimer::singleShot(0, this, [this] { toolMove(); });
            if (!records.isEmpty()) readRecords(records);
            return;
        }
        if (text.startsWith('h')) readRecords(text);
    }

    void readRecords(const QByteArray& text) {
        QByteArray rest;
        for (const peer::Record& r : framer_.feed(text, &rest)) {
            if (over_) return;
            apply(r);
        }
        if (!over_ && !rest.isEmpty()) dispatch(rest);
    }

    void apply(const peer::Record& r) {
        switch (r.kind) {
            case peer::Record::Move:
                programMove(turned(r.move), r.promotion);
                break;
            case peer::Record::BadMove:
                finish(toolWins(), "invalid");
                break;
            case peer::Record::Resign:
                finish(toolWins(), "resignation");
                break;
            case peer::Record::TimeOver:
                finish(toolWins(), "time");
                break;
            case peer::Record::DrawOffer:
                std::fprintf(stderr, "draw offered: declined\n");
                socket_.send(peer::kDrawDeclineRecord);
                break;
            default:
                break;  // times and answers to offers the tool never makes
        }
    }

    void programMove(const HalfMove& m, char promotion) {
        if (toolToMove_) {  // a move out of turn
            finish(toolWins(), "invalid");
            return;
        }
        LegalMoves legal;
        generateLegalMoves(game_.pos, BottomSide, legal);
        bool ok = false;
        for (const LegalMove& l : legal) ok |= l.move == m;
        if (!ok) {
            finish(toolWins(), "invalid");
            return;
        }
        const bool promotes = kindOf(game_.pos.board.at(m.fromRow, m.fromCol)) == 1 && m.toRow == 3;
        applyMove(game_, BottomSide, m);
        const int piece = promotion == 'n' ? 1 : promotion == 'b' ? 2 : promotion == 'r' ? 3 : 4;
        PromoteByChoice(game_.pos.board, 0, [piece] { return piece; });
        print(m, promotes ? " nbrq"[piece] : 0);
        toolToMove_ = true;
        if (gameEnded(TopSide)) return;
        QTimer::singleShot(0, this, [this] { toolMove(); });
    }

    void toolMove() {
        if (over_ || !toolToMove_) return;
        QElapsedTimer thinking;
        thinking.start();
        SearchOptions options;
        options.depth = level_;
        const ComputerMove found = findComputerMove(game_, memo_, options);
        if (found.move.isNone()) {
            gameEnded(TopSide);
            return;
        }
        const bool promotes =
            kindOf(game_.pos.board.at(found.move.fromRow, found.move.fromCol)) == 1 &&
            found.move.toRow == 10;
        applyMove(game_, TopSide, found.move);
        PromoteToQueens(game_.pos.board);
        print(found.move, promotes ? 'q' : 0);
        const bool firstWhiteMove = server_ && game_.moveNumber == 1;
        socket_.send(peer::moveRecord(turned(found.move)));
        clock_ += thinking.elapsed();
        if (!firstWhiteMove) socket_.send(peer::timeRecord(clock_ / 86400000.0));
        toolToMove_ = false;
        gameEnded(BottomSide);
    }

    // After a half-move: has `side`, now to move, no move left, or was the position repeated?
    bool gameEnded(int side) {
        LegalMoves legal;
        generateLegalMoves(game_.pos, side, legal);
        if (legal.count == 0) {
            const bool mate = IsInCheck(game_.pos.board, side);
            if (!mate) {
                finish("1/2-1/2", "stalemate");
            } else {
                finish(side == TopSide ? programWins() : toolWins(), "mate");
            }
            return true;
        }
        // Black has just moved when White is to move.
        const bool whiteToMove = (side == TopSide) == (tsc_ == 1);
        if (whiteToMove && IsRepetition(game_)) {
            finish("1/2-1/2", "repetition");
            return true;
        }
        return false;
    }

    void print(const HalfMove& m, char promotion) {
        std::string text = moveToText(m, tsc_);
        if (promotion) text += promotion;
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }

    void finish(const char* score, const char* reason) {
        if (over_) return;
        over_ = true;
        std::printf("result %s %s\n", score, reason);
        std::fflush(stdout);
        const std::string s = score;
        const double points = s == "1/2-1/2" ? 0.5 : s == toolWins() ? 1.0 : 0.0;
        // The last record may still be on its way to the program: leave a moment later, and
        // not before a tournament player's rating has reached the service.
        auto* left = new int(tournament_ ? 2 : 1);
        auto leave = [this, left] {
            if (--*left > 0) return;
            delete left;
            socket_.close();
            QCoreApplication::exit(0);
        };
        QTimer::singleShot(1500, this, leave);
        if (tournament_) sendRating(points, leave);
    }

  public:
    // Tournament play: the service's address, the key, and the address and port of the table:
    // the host's own, which it opens, or the one a guest sits down at.
    bool joinTournament(const QString& url, const QString& key, const QString& ip, quint16 port) {
#ifdef CHESSTOOL_SERVICE
        tournament_ = true;
        tourAddress_ = ServiceAddresses::forService(url).statistics;
        key_ = key;
        const ServiceReply read = call(ops::tourRead(name_, key_));
        TZarTour me;
        me.Nick = name_;
        me.Key = key_;
        if (!read.ok || ops::readTourRead(read.text, me) != 0) {
            std::fprintf(stderr, "chesstool peer: %s is not a tournament player\n",
                         name_.toUtf8().constData());
            return false;
        }
        rating_ = me.Rating;
        sessions_ = me.Sessions;
        if (!server_) {
            // The guest takes the host's rating from the table it sits down at.
            const ServiceReply listed = call(ops::tableList());
            const auto tables = listed.ok ? ops::readTableList(listed.text) : std::nullopt;
            for (const TZarTable& t : tables.value_or(QList<TZarTable>{}))
                if (t.Ip == ip && t.Port == port && t.Nick != QLatin1StringView("#")) {
                    opponentRating_ = t.Rating;
                    return true;
                }
            std::fprintf(stderr, "chesstool peer: there is no table at %s:%u\n",
                         ip.toUtf8().constData(), port);
            return false;
        }
        TZarTable table;
        table.Nick = name_;
        table.Key = key_;
        table.Rating = rating_;
        table.Ip = ip;
        table.Port = port;
        const ServiceReply opened = call(ops::tableOpen(table));
        if (!opened.ok || !ops::readAcknowledged(opened.text)) {
            std::fprintf(stderr, "chesstool peer: the table was not opened\n");
            return false;
        }
        tableOpen_ = true;
        std::printf("table open\n");
        std::fflush(stdout);
        return true;
#else
        (void)url, (void)key, (void)ip, (void)port;
        std::fprintf(stderr, "chesstool peer: built without the online client\n");
        return false;
#endif
    }

  private:
#ifdef CHESSTOOL_SERVICE
    // The tool is a command-line program: it may wait for the service.
    ServiceReply call(const ServiceRequest& request) {
        ServiceReply out;
        QEventLoop loop;
        client_.send(tourAddress_, request, nullptr, [&](const ServiceReply& r) {
            out = r;
            loop.quit();
        });
        loop.exec();
        return out;
    }
#endif
    void closeTable() {
#ifdef CHESSTOOL_SERVICE
        if (!tableOpen_) return;
        tableOpen_ = false;
        client_.send(tourAddress_, ops::tableClose(name_, key_), this, [](const ServiceReply&){});
#endif
    }
    void sendRating(double points, std::function<void()> done) {
#ifdef CHESSTOOL_SERVICE
        const int rating = eloUpdate(static_cast<int>(std::nearbyint(rating_)),
                                     static_cast<int>(std::nearbyint(opponentRating_)), points);
        const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        client_.send(tourAddress_, ops::tourUpdate(name_, key_, rating, sessions_ + 1, date), this,
                     [rating, done](const ServiceReply& r) {
                         if (r.ok && ops::readAcknowledged(r.text))
                             std::printf("rating %d\n", rating);
                         else
                             std::fprintf(stderr, "chesstool peer: the rating was refused\n");
                         std::fflush(stdout);
                         done();
                     });
#else
        (void)points;
        done();
#endif
    }

    bool server_;
    QString name_;
    int level_;
    int tsc_ = 1;
    Game game_;
    PositionMemo memo_;
    PeerSocket socket_;
    peer::RecordFramer framer_;
    bool ready_ = false;
    bool over_ = false;
    bool toolToMove_ = false;
    qint64 clock_ = 0;  // the tool's thinking time in milliseconds
    bool tournament_ = false;
    bool tableOpen_ = false;
    double rating_ = 0;
    double opponentRating_ = 0;
    int sessions_ = 0;
    QString key_;
#ifdef CHESSTOOL_SERVICE
    QString tourAddress_;
    ServiceClient client_;
#endif
};

bool toPort(const std::string& s, quint16& port) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < 0 || v > 65535) return false;
    port = static_cast<quint16>(v);
    return true;
}

}  // namespace

int peerCommand(const std::vector<std::string>& args) {
    std::string listen, connect, name = "Peer", tour, keyText, ip = "127.0.0.1";
    int level = 3;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string& key = args[i];
        const std::string& value = args[i + 1];
        if (key == "--listen") {
            listen = value;
        } else if (key == "--connect") {
            connect = value;
        } else if (key == "--name") {
            name = value;
        } else if (key == "--level") {
            level = std::atoi(value.c_str());
        } else if (key == "--tour") {
            tour = value;
        } else if (key == "--key") {
            keyText = value;
        } else if (key == "--ip") {
            ip = value;
        } else {
            std::fprintf(stderr, "chesstool peer: unknown option %s\n", key.c_str());
            return 2;
        }
    }
    if (args.size() % 2 != 0 || listen.empty() == connect.empty() || level < 1 || level > 9 ||
        (!tour.empty() && keyText.empty())) {
        std::fprintf(stderr,
                     "usage: chesstool peer --listen PORT | --connect HOST:PORT [--name N] "
                     "[--level 1-9] [--tour URL --key KEY [--ip ADDRESS]]\n");
        return 2;
    }
    int argc = 1;
    char app[] = "chesstool";
    char* argv[] = {app, nullptr};
    QCoreApplication application(argc, argv);
    PeerTool tool(!listen.empty(), QString::fromStdString(name).left(peer::kNameLength), level);
    quint16 port = 0;
    if (!listen.empty()) {
        if (!toPort(listen, port) || !tool.listen(port)) {
            std::fprintf(stderr, "chesstool peer: cannot listen on port %s\n", listen.c_str());
            return 1;
        }
        if (!tour.empty() &&
            !tool.joinTournament(QString::fromStdString(tour), QString::fromStdString(keyText),
                                 QString::fromStdString(ip), tool.port()))
            return 1;
    } else {
        const size_t colon = connect.rfind(':');
        if (colon == std::string::npos || !toPort(connect.substr(colon + 1), port) || port == 0) {
            std::fprintf(stderr, "chesstool peer: --connect takes HOST:PORT\n");
            return 2;
        }
        const QString host = QString::fromStdString(connect.substr(0, colon));
        if (!tour.empty() && !tool.joinTournament(QString::fromStdString(tour),
                                                  QString::fromStdString(keyText), host, port))
            return 1;
        tool.connectTo(host, port);
    }
    return QCoreApplication::exec();
}
