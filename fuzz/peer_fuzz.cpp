// Fuzz target for what a network peer can send. The first byte cuts the input into reads (TCP
// keeps no boundaries); every read goes through the same steps as in the program: the hello and
// reply readers, the chat split, and the record framer. The promises: a move record never names a
// square off the board, a move is played only when the legal-move list holds it, and the board's
// border is never written.
#include <cstddef>
#include <cstdint>

#include "net/peercodec.h"
#include "rules/game.h"
#include "rules/legalmoves.h"
#include "rules/rules.h"

using namespace chess;

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

bool onBoard(int v) {
    return v >= 3 && v <= 10;
}

bool borderIntact(const Board& b) {
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 12; ++c)
            if (!(onBoard(r) && onBoard(c)) && b.at(r, c) != 9) return false;
    return true;
}

struct Receiver {
    Game game;
    peer::RecordFramer framer;
    int side = TopSide;  // the peer plays the top side and moves first here

    Receiver() { game.newGame(1); }

    void text(const QByteArray& t) {
        if (t.isEmpty()) return;
        if (t.startsWith('s')) {
            QByteArray records;
            const QByteArray line = peer::splitTrailingRecords(t, 1 + peer::kChatLength, &records);
            require(line.size() + records.size() == t.size());
            if (!records.isEmpty()) text(records);
            return;
        }
        (void)peer::readHello(t, t.size() % 2 == 0);
        QByteArray records;
        (void)peer::readReply(peer::splitTrailingRecords(t, peer::kReplyLength, &records));
        if (t.startsWith('h')) feed(t);
    }

    void feed(const QByteArray& t) {
        QByteArray rest;
        for (const peer::Record& r : framer.feed(t, &rest)) apply(r);
        if (!rest.isEmpty()) {
            require(!rest.startsWith('h'));
            text(rest);
        }
    }

    void apply(const peer::Record& r) {
        if (r.kind == peer::Record::Time) require(r.time >= 0 && r.time < 5);
        if (r.kind != peer::Record::Move) return;
        const HalfMove& m = r.move;
        require(onBoard(m.fromRow) && onBoard(m.fromCol) && onBoard(m.toRow) && onBoard(m.toCol));
        LegalMoves legal;
        generateLegalMoves(game.pos, side, legal);
        for (const LegalMove& l : legal) {
            if (l.move.fromRow != m.fromRow || l.move.fromCol != m.fromCol ||
                l.move.toRow != m.toRow || l.move.toCol != m.toCol)
                continue;
            if (game.moveNumber >= 190) return;  // the history holds 200 full moves
            applyMove(game, side, m);
            PromoteToQueens(game.pos.board);
            require(borderIntact(game.pos.board));
            side = 3 - side;
            return;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t cut = data[0] % 32 + 1;
    const QByteArray input(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    Receiver receiver;
    require(borderIntact(receiver.game.pos.board));
    for (qsizetype pos = 0; pos < input.size(); pos += static_cast<qsizetype>(cut)) {
        const QByteArray read = input.mid(pos, static_cast<qsizetype>(cut));
        if (receiver.framer.hasTail())
            receiver.feed(read);
        else
            receiver.text(read);
    }
    return 0;
}
