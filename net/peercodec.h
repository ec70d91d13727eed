// The texts two copies of the program exchange in a network game, as pure functions: the hello
// and its reply, chat, and the fixed-width game records with their framing. Moves travel in the
// sender's own board coordinates and are turned by 180 degrees on arrival.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "rules/board.h"

namespace chess {

namespace peer {

constexpr int kRecordLength = 20;
constexpr int kGameCode = 27;
constexpr int kVariantCode = 15;
constexpr int kNameLength = 10;
constexpr int kReplyLength = 18;  // "connect2" and the name
constexpr int kChatLength = 20;   // the typed text, without its "s"

inline constexpr char kResignRecord[] = "hxwon #### #### ####";
inline constexpr char kTimeOverRecord[] = "hxtim #### #### ####";
inline constexpr char kDrawOfferRecord[] = "hxni1 #### #### ####";
inline constexpr char kDrawAcceptRecord[] = "hxni2 #### #### ####";
inline constexpr char kDrawDeclineRecord[] = "hxni3 #### #### ####";

// A board row or column (3..10) seen from the other chair.
constexpr int rotate(int v) {
    return 13 - v;
}

// The move record of a move in the sender's board coordinates (rows and columns 3..10). A pawn
// promoted to a knight, bishop or rook carries its letter in the first padding character, where
// an older reader sees padding and takes a queen.
QByteArray moveRecord(const HalfMove& move, char promotionLetter = 0);
// The time record of an accumulated thinking time (fraction of a day). The last field holds
// hundredths, so the record is always 20 characters; hours past 99 are written as 99.
QByteArray timeRecord(double span);

// Names and chat travel as 8-bit text in the Windows-1251 code page. A text that code page cannot
// hold (German or French letters) goes as UTF-8 instead of losing its letters; the reader takes
// text with bytes above 127 as UTF-8 when it is valid UTF-8.
QByteArray toWire(const QString& text);
QString fromWire(const QByteArray& bytes);

// The client's hello: in tournament games the rating follows a "$".
QByteArray hello(const QString& name, std::optional<double> rating, int variant = kVariantCode);
// The server's reply: "connect2" and the name, at most 18 characters in all.
QByteArray reply(const QString& name);
// A chat line: "s" and at most 20 characters.
QByteArray chat(const QString& text);

struct Hello {
    QString name;  // right-trimmed, at most 10 characters
    std::optional<double> rating;
};
// The hello read by the server; nothing when its prefix, codes or keyword are wrong. The variant
// code is not compared in tournament games.
std::optional<Hello> readHello(const QByteArray& text, bool tournament);
// The name of the server's reply, right-trimmed and cut to 10 characters.
std::optional<QString> readReply(const QByteArray& text);

// A chat line or a reply is one text of its own, but TCP may deliver the game records sent right
// after it in the same read. A text longer than such a message can be is cut where the records
// behind it begin (the latest place, at most `maxHead` characters in, from which the rest is
// whole game records); the head is returned and the records are put in `records`.
QByteArray splitTrailingRecords(const QByteArray& text, int maxHead, QByteArray* records);

// One game record as read.
struct Record {
    enum Kind {
        Move,      // `move` holds the peer's move, already rotated to the receiver's board
        Time,      // `time` holds the peer's accumulated time
        Resign,    // the peer resigns
        TimeOver,  // the peer's time is over
        DrawOffer,
        DrawAccept,
        DrawDecline,
        BadMove,  // a move record whose digits are not 1..8
        Unknown,  // a key the program does not know: skipped
    };
    Kind kind = Unknown;
    HalfMove move;
    char promotion = 0;  // 'n', 'b' or 'r' for an under-promotion, else 0 (a queen)
    double time = 0;
};

// Reads one record from the start of `text` (at least 20 characters). `length` tells how many
// characters it took: 20, or 21 for the time record of an older sender that wrote three digits
// of milliseconds.
Record readRecord(const QByteArray& text, int* length = nullptr);

// Cuts received text into game records. TCP keeps no message boundaries, so a read may hold the
// end of one record and the start of the next: the unfinished tail waits for the rest.
class RecordFramer {
  public:
    // Takes received text (starting with a game record, or continuing a tail) and returns every
    // complete record in order. Text behind the records that is not a game record (a chat line
    // that arrived glued to them) is put aside in `rest`.
    std::vector<Record> feed(const QByteArray& text, QByteArray* rest = nullptr);
    // Does part of a record wait for its remaining characters?
    bool hasTail() const { return !tail_.isEmpty(); }
    void clear() { tail_.clear(); }

  private:
    QByteArray tail_;
};

}  // namespace peer

}  // namespace chess
