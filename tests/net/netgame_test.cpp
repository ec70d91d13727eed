// Two sessions in one process play each other over real TCP on 127.0.0.1; a raw socket stands in
// for a peer that cuts, glues or fakes records.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

#include "game/sessionfakes.h"
#include "net/peercodec.h"
#include "net/peeropponent.h"
#include "store/wordtables.h"

namespace chess::testing {
namespace {

// Runs the Qt event loop in slices of up to 10 ms until done() holds or ms have passed, then asks
// done() once more so a condition met during the last slice still counts. The sockets only move
// bytes while events are processed, so every wait in these tests goes through here.
bool pumpUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Processes events for the whole time with no exit condition. It is used where a test must show
// that something did not happen, such as no reply within 200 ms, or must let a second record
// follow the first.
void pumpFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// True when x occurs anywhere in v; used on the kinds of questions a scripted view was asked.
bool contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// One copy of the program: a session with its scripted window and the peer.
struct Side {
    QString name;
    // Declared before rig on purpose: members are built in declaration order, so computer exists
    // when rig{computer} runs.
    ScriptedOpponent computer;
    SessionRig rig{computer};
    // Attached to the rig's session in the constructor, so the records it receives reach that
    // session.
    PeerOpponent peer;

    explicit Side(const QString& n) : name(n) { peer.attach(rig.session.get()); }
    GameSession& session() { return *rig.session; }
    // The name is passed as a callback that reads name through this, so it is read when the peer
    // calls it.
    void prepare(int mode, std::optional<double> rating = {}) {
        peer.prepare(
            mode, [this] { return name; }, rating);
    }
    // Reads the peer's role and opponentName, so it is only meaningful after the handshake has
    // made the peer ready.
    void begin(int mode) {
        session().beginNetworkGame(mode, {peer.role(), name, peer.opponentName()});
    }
};

// A peer that is only a socket: what it sends and when is the test's.
struct RawPeer {
    QTcpSocket socket;
    // Every byte read so far, in arrival order; tests compare the whole buffer and clear it to
    // watch only what comes next.
    QByteArray received;

    RawPeer() {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
    }
    // True only if the socket reaches ConnectedState within pumpUntil's default 5000 ms.
    bool connectTo(quint16 port) {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        return pumpUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; });
    }
    // flush hands the bytes to the socket at once instead of on the next event-loop pass; two
    // sends may still arrive at the peer in one read.
    void send(const QByteArray& text) {
        socket.write(text);
        socket.flush();
    }
    // True once the socket becomes unconnected within ms; the tests use it to see the other side
    // drop the connection.
    bool closedByPeer(int ms = 3000) {
        return pumpUntil([this] { return socket.state() == QAbstractSocket::UnconnectedState; },
                         ms);
    }
};

// The record a client sends for a move given in the server's board coordinates.
QByteArray clientRecord(const std::string& move) {
    // The client's board is turned half a turn, so each coordinate r becomes 13 - r. For example
    // row 3 becomes 10 and column 4 becomes 9, which keeps the 3..10 range checked in
    // expectSameGame.
    const HalfMove m = moveFromText(move, 2);
    return peer::moveRecord({13 - m.fromRow, 13 - m.fromCol, 13 - m.toRow, 13 - m.toCol, 0});
}

class NetGame : public ::testing::Test {
  protected:
    Side server{QStringLiteral("Anna")};
    Side client{QStringLiteral("Boris")};

    // Connects the two and exchanges the names; both boards are set up.
    void connectBoth(int mode = 7, bool begin = true) {
        server.prepare(mode);
        // Only mode 9 makes the client send a rating, 1500, which
        // LossOnTimeInAnOnlineTournamentGame reads back on the server.
        client.prepare(mode, mode == 9 ? std::optional<double>(1500) : std::nullopt);
        // Port 0 lets the system choose a free port, read back through listeningPort.
        ASSERT_TRUE(server.peer.listen(0));
        client.peer.connectTo(QStringLiteral("127.0.0.1"), server.peer.listeningPort());
        // Both peers are ready only after the hello and the reply with the name have been
        // exchanged, so the name checks below are safe to make.
        ASSERT_TRUE(pumpUntil([this] { return server.peer.ready() && client.peer.ready(); }));
        EXPECT_EQ(server.peer.opponentName(), QStringLiteral("Boris"));
        EXPECT_EQ(client.peer.opponentName(), QStringLiteral("Anna"));
        // With begin false the boards stay unstarted, so a test can start them at different
        // moments.
        if (!begin) return;
        server.begin(mode);
        client.begin(mode);
        // Each board shows the other player's colour on top: 2 for the server, 1 for the client.
        ASSERT_EQ(server.session().TopSideColour, 2);
        ASSERT_EQ(client.session().TopSideColour, 1);
    }

    // The side to move plays; the other side's game loop takes the move when it has arrived.
    void play(Side& mover, Side& other, const std::string& move) {
        // A move rejected by the mover's board fails here, and the move text is printed. Otherwise
        // the test waits until the other session reports the move as due and then lets its game
        // loop take it.
        ASSERT_TRUE(mover.rig.move(move)) << move;
        ASSERT_TRUE(pumpUntil([&] { return other.session().opponentTurnDue(); })) << move;
        other.session().opponentTurn();
    }

    // The two boards are one position seen from the two chairs.
    void expectSameGame() {
        const Board& a = server.session().game().pos.board;
        const Board& b = client.session().game().pos.board;
        for (int r = 3; r <= 10; ++r)
            for (int c = 3; c <= 10; ++c) {
                // Square (r, c) on the server is square (13 - r, 13 - c) on the client, so server
                // row 3, column 3 is compared with client row 10, column 10.
                const uint8_t p = a.at(r, c), q = b.at(13 - r, 13 - c);
                // Colours swap between the chairs. A code above 10 loses 10 and any other
                // non-empty code gains 10, so 12 is expected as 2 and 2 as 12.
                const uint8_t mirrored = p == Empty ? Empty : p > 10 ? p - 10 : p + 10;
                ASSERT_EQ(mirrored, q) << "row " << r << " column " << c;
            }
    }
};

TEST_F(NetGame, WholeGameToMateWithClocks) {
    connectBoth();
    play(server, client, "e2e4");
    play(client, server, "e7e5");
    // The server's fake clock moves 65 s before its move, so the time record sent with that move
    // carries the elapsed time.
    server.rig.time.advance(65);
    play(server, client, "f1c4");
    // The server's time record set the client's picture of its clock.
    EXPECT_NEAR(client.session().clocks().opponentClock * 86400, 65, 0.5);
    play(client, server, "b8c6");
    play(server, client, "d1h5");
    play(client, server, "g8f6");
    expectSameGame();
    play(server, client, "h5f7");
    expectSameGame();
    EXPECT_EQ(server.session().result, ResultWon);
    EXPECT_EQ(client.session().result, ResultLost);
    // Both scripted views were asked a question at the end, kind 1 on the winner and kind 2 on the
    // loser, and neither was shown an error message.
    EXPECT_TRUE(contains(server.rig.view.questions(), 1));
    EXPECT_TRUE(contains(client.rig.view.questions(), 2));
    EXPECT_TRUE(server.rig.view.messages.empty());
    EXPECT_TRUE(client.rig.view.messages.empty());
}

TEST_F(NetGame, MovesBeforeTheOtherBoardIsReadyWaitForIt) {
    connectBoth(7, false);
    server.begin(7);
    // The move leaves while the client's board has not begun, and the 200 ms pump lets it arrive
    // there.
    ASSERT_TRUE(server.rig.move("d2d4"));
    pumpFor(200);
    client.begin(7);
    // The move is due as soon as the client begins, without any further pumping, so the peer held
    // it until the board was ready.
    EXPECT_TRUE(client.session().opponentTurnDue());
    client.session().opponentTurn();
    expectSameGame();
}

TEST_F(NetGame, ChatBothWays) {
    connectBoth();
    client.session().sendChat(QStringLiteral("hello"));
    ASSERT_TRUE(pumpUntil([this] { return !server.rig.view.chatLines.empty(); }));
    EXPECT_EQ(server.rig.view.chatLines.back(), QStringLiteral("Boris: hello"));
    EXPECT_EQ(client.rig.view.chatLines.back(), QStringLiteral("Boris: hello"));
    // The receiving side also plays the message effect.
    EXPECT_EQ(server.rig.view.effects().back(), QStringLiteral("SMessage"));
    // A text that looks like a record is still chat.
    // A text that looks like a record is still chat, also when the move sent right after it
    // arrives in the same read.
    server.session().sendChat(QStringLiteral("hxwon #### #### ####"));
    // The move goes out right after the chat text, so both can reach the client in a single read.
    play(server, client, "e2e4");
    // Exactly two chat lines and a running game mean the record-like text was shown as chat and
    // not taken as a result.
    ASSERT_EQ(client.rig.view.chatLines.size(), 2u);
    EXPECT_EQ(client.rig.view.chatLines.back(), QStringLiteral("Anna: hxwon #### #### ####"));
    EXPECT_EQ(client.session().result, ResultRunning);
    expectSameGame();
}

TEST_F(NetGame, DrawDeclinedThenAccepted) {
    connectBoth();
    play(server, client, "e2e4");
    play(client, server, "e7e5");
    // The scripted views answer by question kind. In this first round the client's answer 2 to
    // kind 14 leaves the game running, and the server is then asked kind 17.
    server.rig.view.answerByKind[13] = 1;
    client.rig.view.answerByKind[14] = 2;
    server.session().draw();
    EXPECT_TRUE(server.session().DrawOfferPending);
    EXPECT_FALSE(server.rig.move("g1f3")) << "the board is locked while the offer waits";
    ASSERT_TRUE(pumpUntil([this] { return contains(server.rig.view.questions(), 17); }));
    EXPECT_TRUE(contains(client.rig.view.questions(), 14));
    // The reply clears the pending offer, which unlocks the board for the move below.
    EXPECT_FALSE(server.session().DrawOfferPending);
    EXPECT_EQ(client.session().result, ResultRunning);
    play(server, client, "g1f3");

    // In the second round the client offers and the server answers 1, which ends the game drawn on
    // both sides.
    client.rig.view.answerByKind[13] = 1;
    server.rig.view.answerByKind[14] = 1;
    client.session().draw();
    ASSERT_TRUE(pumpUntil([this] { return client.session().result == ResultDrawn; }));
    EXPECT_EQ(server.session().result, ResultDrawn);
    EXPECT_TRUE(contains(client.rig.view.questions(), 16));
    EXPECT_TRUE(contains(client.rig.view.questions(), 18));
    EXPECT_TRUE(contains(server.rig.view.questions(), 18));
}

TEST_F(NetGame, ResignationInANetworkTournamentIsCounted) {
    // Mode 6 enters the result in each side's network history, as the rows checked below show.
    connectBoth(6);
    play(server, client, "e2e4");
    server.rig.view.answerByKind[12] = 1;
    server.session().resign();
    EXPECT_EQ(server.session().result, ResultLost);
    ASSERT_TRUE(pumpUntil([this] { return client.session().result == ResultWon; }));
    EXPECT_TRUE(contains(client.rig.view.questions(), 15));
    // The client's first history row names the resigning server and counts one win for the user,
    // while the server's row counts one win for its opponent.
    const HistoryEntry& row = client.rig.network.entries()[0];
    EXPECT_EQ(row.opponentName, QStringLiteral("Anna"));
    EXPECT_EQ(row.userWins, 1);
    EXPECT_EQ(server.rig.network.entries()[0].opponentWins, 1);
}

TEST_F(NetGame, LossOnTimeInAnOnlineTournamentGame) {
    connectBoth(9);
    // The rating the client sent in connectBoth reached the server.
    EXPECT_EQ(server.peer.opponentRating(), std::optional<double>(1500));
    // The server (White) is timed from the start.
    EXPECT_TRUE(server.session().clocks().running(Clocks::User));
    // Twenty minutes pass on the fake clock, and tick makes the user's clock notice that its time
    // is used up.
    server.rig.time.advance(20 * 60);
    server.session().clocks().tick(Clocks::User);
    EXPECT_EQ(server.session().result, ResultLost);
    EXPECT_TRUE(contains(server.rig.view.questions(), 19));
    ASSERT_TRUE(pumpUntil([this] { return client.session().result == ResultWon; }));
    EXPECT_TRUE(contains(client.rig.view.questions(), 20));
    // After the win, the client no longer runs the clock of the side that lost on time.
    EXPECT_FALSE(client.session().clocks().running(Clocks::Opponent));
}

TEST_F(NetGame, EitherSideLeavingMidGameEndsIt) {
    for (bool serverLeaves : {false, true}) {
        SCOPED_TRACE(serverLeaves ? "server leaves" : "client leaves");
        // Each pass builds a fresh pair on its own port, so a game ended by one leaver does not
        // carry into the next pass.
        Side s{QStringLiteral("Anna")}, c{QStringLiteral("Boris")};
        s.prepare(7);
        c.prepare(7);
        ASSERT_TRUE(s.peer.listen(0));
        c.peer.connectTo(QStringLiteral("127.0.0.1"), s.peer.listeningPort());
        ASSERT_TRUE(pumpUntil([&] { return s.peer.ready() && c.peer.ready(); }));
        s.begin(7);
        c.begin(7);
        ASSERT_TRUE(s.rig.move("e2e4"));
        Side& leaver = serverLeaves ? s : c;
        Side& stayer = serverLeaves ? c : s;
        leaver.peer.leave();
        ASSERT_TRUE(pumpUntil([&] { return stayer.session().result == ResultWon; }));
        // Exactly one message, and its text depends on which side left.
        ASSERT_EQ(stayer.rig.view.messages.size(), 1u);
        EXPECT_EQ(stayer.rig.view.messages[0],
                  text(serverLeaves ? Word::ServerInterruptedGame : Word::ClientInterruptedGame));
        EXPECT_TRUE(contains(stayer.rig.view.questions(), 1));
    }
}

// The server of a game against a raw peer that has said hello.
class RawClient : public ::testing::Test {
  protected:
    Side server{QStringLiteral("Anna")};
    RawPeer raw;

    void SetUp() override {
        server.prepare(7);
        ASSERT_TRUE(server.peer.listen(0));
        ASSERT_TRUE(raw.connectTo(server.peer.listeningPort()));
        // The raw peer says hello as a client named Raw.
        raw.send("zar2715connect1Raw");
        ASSERT_TRUE(pumpUntil([this] { return server.peer.ready(); }));
        // The server answers with its own name, and the buffer is cleared so later checks see only
        // the records that follow.
        ASSERT_TRUE(pumpUntil([this] { return raw.received == "connect2Anna"; }));
        raw.received.clear();
        server.begin(7);
        ASSERT_TRUE(server.rig.move("e2e4"));
        // The server's first move reaches the raw peer as one 20-byte record, whose exact bytes
        // pin down the record format.
        ASSERT_TRUE(pumpUntil([this] { return raw.received.size() == 20; }));
        EXPECT_EQ(raw.received, "hh7555#### #### ####");
    }
};

TEST_F(RawClient, TwoRecordsInOneReadAreBothTaken) {
    // A move record and a time record are glued into one write.
    raw.send(clientRecord("e7e5") + "ht00012050 #### ####");
    ASSERT_TRUE(pumpUntil([this] { return server.session().opponentTurnDue(); }));
    // The move is due once the first record is taken; the extra 100 ms lets the second record set
    // the opponent's clock.
    pumpFor(100);
    // The clock value is the one this time record's digits must yield, in days times 86400.
    EXPECT_NEAR(server.session().clocks().opponentClock * 86400, 80.5, 0.001);
    server.session().opponentTurn();
    // The client's e7e5, mirrored by clientRecord, puts a top pawn on row 6, column 7 of the
    // server's board.
    EXPECT_EQ(server.session().game().pos.board.at(6, 7), TopPawn);
}

TEST_F(RawClient, ARecordSplitOverTwoReadsIsJoined) {
    const QByteArray record = clientRecord("e7e5");
    // Only the first 9 bytes go out, so the server holds a partial record and must not report a
    // move yet.
    raw.send(record.left(9));
    pumpFor(150);
    EXPECT_FALSE(server.session().PeerMovePending);
    // The rest of the move record comes glued to the start of a time record, which completes the
    // move but not the time.
    raw.send(record.mid(9) + "ht000307");
    ASSERT_TRUE(pumpUntil([this] { return server.session().PeerMovePending; }));
    raw.send("123 #### ####");  // an older sender's 21-character time record
    // The clock changes only when the tail arrives and the 21-character time record is complete.
    ASSERT_TRUE(pumpUntil([this] { return server.session().clocks().opponentClock > 0; }));
    EXPECT_NEAR(server.session().clocks().opponentClock * 86400, 187.123, 0.001);
    server.session().opponentTurn();
    EXPECT_EQ(server.session().game().pos.board.at(6, 7), TopPawn);
    EXPECT_TRUE(server.rig.view.messages.empty());
}

TEST_F(RawClient, InvalidMovesEndTheGameAsThePeersLoss) {
    // Each bad record is tried against a fresh server that has played e2e4, so no rejection
    // affects the next one.
    const QByteArray bad[] = {
        "hh0955#### #### ####",  // digits off the board
        clientRecord("d8h4"),    // the queen cannot pass its own pawn
        clientRecord("e2e3"),    // not the peer's piece
    };
    for (const QByteArray& record : bad) {
        SCOPED_TRACE(record.constData());
        Side s{QStringLiteral("Anna")};
        RawPeer r;
        s.prepare(7);
        ASSERT_TRUE(s.peer.listen(0));
        ASSERT_TRUE(r.connectTo(s.peer.listeningPort()));
        r.send("zar2715connect1Raw");
        ASSERT_TRUE(pumpUntil([&] { return s.peer.ready(); }));
        s.begin(7);
        ASSERT_TRUE(s.rig.move("e2e4"));
        // Copied before the bad record is sent, so the check below shows the rejected move changed
        // nothing.
        const Board before = s.session().game().pos.board;
        r.send(record);
        ASSERT_TRUE(pumpUntil([&] { return s.session().result == ResultWon; }));
        EXPECT_EQ(s.rig.view.messages, std::vector<QString>{text(Word::OpponentSentInvalidMove)});
        EXPECT_TRUE(s.session().game().pos.board == before);
        // Rejecting the record also closes the connection to the raw peer.
        EXPECT_TRUE(r.closedByPeer());
    }
}

TEST_F(RawClient, ASecondClientIsTurnedAway) {
    RawPeer intruder;
    intruder.socket.connectToHost(QStringLiteral("127.0.0.1"), server.peer.listeningPort());
    // The server drops a second connection while a peer is already connected.
    ASSERT_TRUE(intruder.closedByPeer());
    // Even if it got a word in, it reaches nothing.
    EXPECT_FALSE(server.session().PeerMovePending);
    // The opponent is still the first client.
    EXPECT_EQ(server.peer.opponentName(), QStringLiteral("Raw"));
    // The first client still plays.
    raw.send(clientRecord("e7e5"));
    ASSERT_TRUE(pumpUntil([this] { return server.session().opponentTurnDue(); }));
}

TEST(NetHandshake, AWrongHelloIsNotAnswered) {
    struct Case {
        int mode;
        QByteArray hello;
        bool answered;
    } cases[] = {
        {7, "zar2715connect1Raw", true},      {7, "zar2716connect1Raw", false},  // another variant
        {9, "zar2716connect1Raw$1400", true},  // tournament games take any variant
        {7, "zar2815connect1Raw", false},     {7, "zar2715connectXRaw", false}, {7, "abort", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hello.constData());
        Side s{QStringLiteral("Anna")};
        RawPeer r;
        s.prepare(c.mode);
        ASSERT_TRUE(s.peer.listen(0));
        ASSERT_TRUE(r.connectTo(s.peer.listeningPort()));
        r.send(c.hello);
        if (c.answered) {
            // A wrong hello gets no reply at all, which the 200 ms of silence in the else branch
            // checks.
            ASSERT_TRUE(pumpUntil([&] { return r.received == "connect2Anna"; }));
        } else {
            pumpFor(200);
            EXPECT_TRUE(r.received.isEmpty());
        }
        EXPECT_EQ(s.peer.ready(), c.answered);
    }
}

TEST(NetHandshake, TheClientLeavesOnAbortAndNoticesAFailedConnection) {
    ensureApplication();  // the listener below needs the event loop from its start
    {
        // A server that answers the hello with "abort".
        QTcpServer listener;
        // A plain listener plays the server by hand, so its reply can be "abort".
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
        Side c{QStringLiteral("Boris")};
        c.prepare(7);
        c.peer.connectTo(QStringLiteral("127.0.0.1"), listener.serverPort());
        ASSERT_TRUE(pumpUntil([&] { return listener.hasPendingConnections(); }));
        QTcpSocket* s = listener.nextPendingConnection();
        ASSERT_TRUE(pumpUntil([&] { return s->bytesAvailable() > 0; }));
        // The client's hello ends in its own name.
        EXPECT_EQ(s->readAll(), "zar2715connect1Boris");
        s->write("abort");
        // After "abort" the client reports a failed connection and is no longer connected.
        ASSERT_TRUE(pumpUntil([&] { return c.peer.connectionFailed(); }));
        EXPECT_FALSE(c.peer.connected());
    }

    // Nobody listens on a port that was just closed.
    quint16 port = 0;
    {
        // The probe goes out of scope at the closing brace, and with it the listener, so nothing
        // listens on port afterwards.
        PeerOpponent probe;
        ASSERT_TRUE(probe.listen(0));
        port = probe.listeningPort();
    }
    Side c{QStringLiteral("Boris")};
    c.prepare(7);
    c.peer.connectTo(QStringLiteral("127.0.0.1"), port);
    EXPECT_TRUE(pumpUntil([&] { return c.peer.connectionFailed(); }));
}

}  // namespace
}  // namespace chess::testing
