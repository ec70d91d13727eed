/*
 * Tests the codec for messages between two peer programs. Moves, clock times and game-end signals
 * are each written as a fixed twenty-character record. Reading a move record turns it onto the
 * receiver's board. Separate tests cover the hello, reply and chat strings of the handshake. The
 * framer cuts a byte stream into records and keeps any unfinished part for the next read.
 */
#include <gtest/gtest.h>

#include "net/peercodec.h"

namespace chess::peer {
namespace {

// Turns hours, minutes, seconds and milliseconds into a fraction of a day; for example (0, 3, 7,
// 40) is 187040 ms over 86400000.
double hms(int h, int m, int s, int ms) {
    return (((h * 60.0 + m) * 60.0 + s) * 1000.0 + ms) / 86400000.0;
}

// Each coordinate is written less two, row before column, so (9, 7) -> (7, 7) becomes "7555". In
// these cases 'n' adds a letter and 'q' writes none.
TEST(PeerCodec, WritesEveryRecordAtTwentyCharacters) {
    struct Case {
        QByteArray written;
        QByteArray expected;
    } cases[] = {
        // The server's e2-e4: from (9, 7) to (7, 7) on its board.
        {moveRecord({9, 7, 7, 7, 0}), "hh7555#### #### ####"},
        {moveRecord({3, 3, 10, 10, 0}), "hh1188#### #### ####"},
        {moveRecord({4, 5, 3, 5, 0}, 'n'), "hh2313n### #### ####"},
        {moveRecord({4, 5, 3, 5, 0}, 'q'), "hh2313#### #### ####"},
        // Every field zero-padded to two digits; the last one holds hundredths.
        {timeRecord(hms(0, 3, 7, 40)), "ht00030704 #### ####"},
        {timeRecord(hms(1, 12, 59, 999)), "ht01125999 #### ####"},
        {timeRecord(hms(0, 0, 0, 0)), "ht00000000 #### ####"},
        {timeRecord(hms(120, 0, 0, 0)), "ht99595999 #### ####"},
        {kResignRecord, "hxwon #### #### ####"},
        {kTimeOverRecord, "hxtim #### #### ####"},
        {kDrawOfferRecord, "hxni1 #### #### ####"},
        {kDrawAcceptRecord, "hxni2 #### #### ####"},
        {kDrawDeclineRecord, "hxni3 #### #### ####"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.written, c.expected);
        // The length check also covers the signal records, which come as ready-made constants
        // rather than from a writer.
        EXPECT_EQ(c.written.size(), kRecordLength) << c.written.constData();
    }
}

// The expected times carry 40 ms read from hundredths "04", so the comparison below allows a small
// tolerance.
TEST(PeerCodec, ReadsRecordsTurnedToTheReceiversBoard) {
    struct Case {
        QByteArray text;
        Record::Kind kind;
        HalfMove move;
        char promotion;
        double time;
    } cases[] = {
        // e2-e4 sent by the server as 7555 is e2-e4 on the client's board: (9, 6) -> (7, 6)
        // rotated gives (4, 6) -> (6, 6).
        {"hh7555#### #### ####", Record::Move, {4, 6, 6, 6, 0}, 0, 0},
        {"hh1188#### #### ####", Record::Move, {10, 10, 3, 3, 0}, 0, 0},
        {"hh2313b### #### ####", Record::Move, {9, 8, 10, 8, 0}, 'b', 0},
        {"hh0555#### #### ####", Record::BadMove, {}, 0, 0},
        {"hh9555#### #### ####", Record::BadMove, {}, 0, 0},
        {"hh75a5#### #### ####", Record::BadMove, {}, 0, 0},
        {"ht00030704 #### ####", Record::Time, {}, 0, hms(0, 3, 7, 40)},
        // An older sender's three-digit milliseconds.
        {"ht000307123 #### ####", Record::Time, {}, 0, hms(0, 3, 7, 123)},
        {"ht0x030704 #### ####", Record::Unknown, {}, 0, 0},
        {"hxwon #### #### ####", Record::Resign, {}, 0, 0},
        {"hxtim #### #### ####", Record::TimeOver, {}, 0, 0},
        {"hxni1 #### #### ####", Record::DrawOffer, {}, 0, 0},
        {"hxni2 #### #### ####", Record::DrawAccept, {}, 0, 0},
        {"hxni3 #### #### ####", Record::DrawDecline, {}, 0, 0},
        {"hzzzz #### #### ####", Record::Unknown, {}, 0, 0},
    };
    // Only the fields that belong to a record's kind are compared; a BadMove or Unknown record is
    // checked by kind alone.
    for (const Case& c : cases) {
        const Record r = readRecord(c.text);
        EXPECT_EQ(r.kind, c.kind) << c.text.constData();
        if (c.kind == Record::Move) {
            EXPECT_EQ(r.move, c.move) << c.text.constData();
            EXPECT_EQ(r.promotion, c.promotion) << c.text.constData();
        }
        if (c.kind == Record::Time) {
            EXPECT_NEAR(r.time, c.time, 1e-9) << c.text.constData();
        }
    }
}

// The board spans 3 to 10 on both axes, and the turn maps (r, c) to (13 - r, 13 - c). For example,
// 3,4 -> 10,4 reads back as 10,9 -> 3,9.
TEST(PeerCodec, AMoveSurvivesTheTripToTheOtherChair) {
    // Every square pair read back on the other board is the same square seen from there.
    for (int r = 3; r <= 10; ++r)
        for (int c = 3; c <= 10; ++c) {
            // The destination row 13 - r stays inside 3..10, so every written move is a legal
            // pair.
            const Record back = readRecord(moveRecord({r, c, 13 - r, c, 0}));
            ASSERT_EQ(back.kind, Record::Move);
            EXPECT_EQ(back.move, (HalfMove{13 - r, 13 - c, r, 13 - c, 0}));
        }
}

TEST(PeerCodec, HelloAndReply) {
    // A rating, when given, follows the name after '$'. With no rating, no '$' is written.
    EXPECT_EQ(hello(QStringLiteral("Anna"), std::nullopt), "zar2715connect1Anna");
    EXPECT_EQ(hello(QStringLiteral("Anna"), 1234.5), "zar2715connect1Anna$1234.5");
    EXPECT_EQ(reply(QStringLiteral("Bernhardine")), "connect2Bernhardin");
    EXPECT_EQ(chat(QStringLiteral("hello there")), "shello there");
    // A chat text is cut to twenty characters after the leading 's', just as the reply above cuts
    // "Bernhardine" to ten.
    EXPECT_EQ(chat(QStringLiteral("12345678901234567890123")), "s12345678901234567890");

    struct Case {
        QByteArray text;
        bool tournament;
        bool accepted;
        QString name;
        std::optional<double> rating;
    } cases[] = {
        {"zar2715connect1Anna  ", false, true, "Anna", std::nullopt},
        {"zar2715connect1Anna$1310.25", true, true, "Anna", 1310.25},
        {"zar2716connect1Anna$1310", true, true, "Anna", 1310},  // variant not compared
        {"zar2716connect1Anna", false, false, {}, std::nullopt},
        {"zar2615connect1Anna", false, false, {}, std::nullopt},
        {"zbr2715connect1Anna", false, false, {}, std::nullopt},
        {"zar2715connect2Anna", false, false, {}, std::nullopt},
        {"zar2715conn", false, false, {}, std::nullopt},
        {"zar2715connect1AVeryLongPlayerName", false, true, "AVeryLongP", std::nullopt},
        {"zar2715connect1Anna$x", true, true, "Anna", std::nullopt},
    };
    for (const Case& c : cases) {
        // The tournament flag decides whether a differing variant digit is accepted. A '$' with an
        // unreadable rating still yields a name, with no rating.
        const std::optional<Hello> h = readHello(c.text, c.tournament);
        ASSERT_EQ(h.has_value(), c.accepted) << c.text.constData();
        if (!h) continue;
        EXPECT_EQ(h->name, c.name);
        EXPECT_EQ(h->rating, c.rating);
    }
    EXPECT_EQ(readReply("connect2Boris   "), QStringLiteral("Boris"));
    EXPECT_EQ(readReply("connect1Boris"), std::nullopt);
    // Cyrillic names travel in the 8-bit code page.
    const QString ivan = QStringLiteral("Иван");
    // Fifteen bytes of prefix plus one byte for each of the four Cyrillic letters.
    EXPECT_EQ(hello(ivan, std::nullopt).size(), 15 + 4);
    EXPECT_EQ(readHello(hello(ivan, std::nullopt), false)->name, ivan);
    EXPECT_EQ(readReply(reply(ivan)), ivan);
    // Pins the exact single-byte form of the name on the wire.
    EXPECT_EQ(reply(ivan), QByteArray("connect2\xc8\xe2\xe0\xed"));
    // Letters the code page does not have are not lost.
    for (const QString& name : {QStringLiteral("Jürgen"), QStringLiteral("Françoise")})
        EXPECT_EQ(readHello(hello(name, std::nullopt), false)->name, name.left(10));
    // The round trip keeps letters outside the Cyrillic code page as well.
    EXPECT_EQ(fromWire(chat(QStringLiteral("Viel Glück!")).mid(1)), QStringLiteral("Viel Glück!"));
    EXPECT_EQ(fromWire(chat(QStringLiteral("Удачи, à toi")).mid(1)),
              QStringLiteral("Удачи, à toi"));
}

// The framer keeps state between feeds, so the cases below run in order on one instance.
TEST(PeerCodec, FramerKeepsTheUnfinishedTail) {
    const QByteArray move = "hh7555#### #### ####";
    const QByteArray time = "ht00030704 #### ####";
    RecordFramer framer;
    // Two records in one read, in order.
    std::vector<Record> got = framer.feed(move + time);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, Record::Move);
    EXPECT_EQ(got[1].kind, Record::Time);
    EXPECT_FALSE(framer.hasTail());

    // A record split over reads waits for its end.
    EXPECT_TRUE(framer.feed(move.left(7)).empty());
    EXPECT_TRUE(framer.hasTail());
    got = framer.feed(move.mid(7) + time.left(3));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, Record::Move);
    got = framer.feed(time.mid(3));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, Record::Time);
    EXPECT_FALSE(framer.hasTail());

    // The 21-character time record of an older sender does not shift the record behind it,
    // also when its last character comes in the next read.
    const QByteArray oldTime = "ht000307123 #### ####";
    // Twenty characters of the old record are held back, because a twenty-first may still belong
    // to it.
    EXPECT_TRUE(framer.feed(oldTime.left(20)).empty());
    got = framer.feed(oldTime.mid(20) + move);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, Record::Time);
    EXPECT_EQ(got[1].kind, Record::Move);
    // The move behind the longer record still reads as the server's e2-e4 turned onto this board,
    // so the framer did not drop or take an extra byte.
    EXPECT_EQ(got[1].move, (HalfMove{4, 6, 6, 6, 0}));

    // A chat line or a reply with the records sent right behind it in the same read.
    const QByteArray records = move + time;
    // maxHead bounds how long the leading chat or reply part may be before the trailing
    // twenty-character records start.
    struct Split {
        QByteArray text;
        int maxHead;
        QByteArray head;
        QByteArray tail;
    } splits[] = {
        {"shello" + records, 21, "shello", records},
        {"shxwon #### #### ####" + move, 21, "shxwon #### #### ####", move},
        {"shxwon #### #### ####", 21, "shxwon #### #### ####", ""},
        {"s12345678901234567890", 21, "s12345678901234567890", ""},
        {"connect2Anna" + move, 18, "connect2Anna", move},
        {"shello there hh", 21, "shello there hh", ""},
    };
    // The trailing "hh" in the last case is not a whole record, so it stays in the head and the
    // tail is empty.
    for (const Split& c : splits) {
        QByteArray tail;
        EXPECT_EQ(splitTrailingRecords(c.text, c.maxHead, &tail), c.head) << c.text.constData();
        EXPECT_EQ(tail, c.tail) << c.text.constData();
    }

    // A chat line glued behind a record is handed back whole.
    QByteArray rest;
    // Bytes after the last whole record that do not start a record go to rest instead of the tail.
    got = framer.feed(move + "shi there", &rest);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(rest, "shi there");
    EXPECT_FALSE(framer.hasTail());
}

}  // namespace
}  // namespace chess::peer
