/*
 * Builds and reads the texts of a network game. Names and chat go through a code-page-or-UTF-8
 * conversion, while moves and times become fixed 20-character records that begin with 'h' and end
 * in " #### ####"; the reading side turns those back into Record values. Record boundaries are
 * found from that shape alone. splitTrailingRecords uses it to cut game records off a chat line or
 * reply that arrived in the same read, and RecordFramer keeps an unfinished record between calls,
 * so its feed must receive text in arrival order.
 */
#include "peercodec.h"

#include <QStringDecoder>
#include <algorithm>
#include <cmath>

#include "store/recordfile.h"

namespace chess::peer {

namespace {

// "hh", four digits and these 14 characters make exactly kRecordLength, and the last ten are the "
// #### ####" that wholeRecords looks for.
constexpr char kPadding[] = "#### #### ####";

// Values of one digit get a leading zero (5 gives "05"); wider values are not cut.
QByteArray twoDigits(qint64 v) {
    return QByteArray::number(v).rightJustified(2, '0');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A field of decimal digits, or -1 when one of them is not a digit.
int number(const QByteArray& text, int from, int count) {
    // A field that runs past the end of the text also gives -1, so a short text reads as invalid
    // rather than as a number.
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        if (i >= text.size() || !isDigit(text[i])) return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

// A name as shown on the board: no control characters, no trailing blanks, at most 10 characters.
QString cleanName(QString name) {
    // Control characters become spaces before the trimming, so a trailing newline is trimmed away
    // while inner ones remain as blanks.
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
    int n = static_cast<int>(name.size());
    while (n > 0 && name.at(n - 1).isSpace()) --n;
    return name.left(n).left(kNameLength);
}

}  // namespace

QByteArray toWire(const QString& text) {
    // If decoding the encoded bytes does not give the text back, the code page lost a character,
    // and UTF-8 is sent instead.
    const QByteArray cp = RecordFile::encode(text);
    return RecordFile::decode(cp) == text ? cp : text.toUtf8();
}

QString fromWire(const QByteArray& bytes) {
    bool high = false;
    // Pure ASCII skips the UTF-8 attempt. Bytes that are not valid UTF-8 set hasError and fall
    // through to the code page.
    for (char c : bytes) high |= static_cast<unsigned char>(c) >= 0x80;
    if (high) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(bytes);
        if (!utf8.hasError()) return text;
    }
    return RecordFile::decode(bytes);
}

QByteArray moveRecord(const HalfMove& m, char promotionLetter) {
    QByteArray r("hh");
    // Rows and columns 3..10 become the digits 1..8, for example row 3 as '1' and column 10 as
    // '8'. The clamp keeps every field one character long, so the record stays 20 characters.
    for (int v : {m.fromRow, m.fromCol, m.toRow, m.toCol})
        r.append(static_cast<char>('0' + std::clamp(v - 2, 0, 9)));
    r.append(kPadding);
    if (promotionLetter == 'n' || promotionLetter == 'b' || promotionLetter == 'r')
        r[6] = promotionLetter;
    return r;
}

QByteArray timeRecord(double span) {
    // span is a fraction of a day: 1/24 gives 3,600,000 ms. Zero or negative spans are sent as
    // zero.
    qint64 ms = span > 0 ? std::llround(span * 86400000.0) : 0;
    qint64 hours = ms / 3600000;
    // The value is capped at 99:59:59.99, so the hours field stays two digits.
    if (hours > 99) {
        hours = 99;
        ms = 99 * 3600000 + 59 * 60000 + 59 * 1000 + 990;
    }
    // 3,723,456 ms gives 1 hour, 62 % 60 = 2 minutes, 3723 % 60 = 3 seconds and 456 / 10 = 45
    // hundredths, so the record is "ht01020345 #### ####".
    const qint64 minutes = ms / 60000 % 60;
    const qint64 seconds = ms / 1000 % 60;
    const qint64 hundredths = ms % 1000 / 10;
    return "ht" + twoDigits(hours) + twoDigits(minutes) + twoDigits(seconds) +
           twoDigits(hundredths) + " #### ####";
}

QByteArray hello(const QString& name, std::optional<double> rating, int variant) {
    // "zar", the game code, the variant and "connect1" take 3 + 2 + 2 + 8 = 15 characters, the
    // offsets readHello checks.
    QByteArray text = "zar" + twoDigits(kGameCode) + twoDigits(variant) + "connect1" +
                      toWire(name.left(kNameLength));
    // Up to 10 significant digits are written, so 1850.5 goes as "$1850.5".
    if (rating) text += "$" + QByteArray::number(*rating, 'g', 10);
    return text;
}

QByteArray reply(const QString& name) {
    // The keyword takes 8 of the 18 characters, leaving 10 for the name.
    return "connect2" + toWire(name.left(kReplyLength - 8));
}

QByteArray chat(const QString& text) {
    return "s" + toWire(text.left(kChatLength));
}

std::optional<Hello> readHello(const QByteArray& text, bool tournament) {
    // 15 is the header length, so a header with an empty name passes this test.
    if (text.size() < 15 || !text.startsWith("zar")) return std::nullopt;
    if (number(text, 3, 2) != kGameCode) return std::nullopt;
    if (!tournament && number(text, 5, 2) != kVariantCode) return std::nullopt;
    if (text.mid(7, 8) != "connect1") return std::nullopt;
    QString rest = fromWire(text.mid(15));
    Hello h;
    if (tournament) {
        // The first '$' splits the text; outside tournaments a '$' stays part of the name. The
        // text after it is dropped from the name even when it is not a number.
        const qsizetype dollar = rest.indexOf(QLatin1Char('$'));
        if (dollar >= 0) {
            bool ok = false;
            const double rating = rest.mid(dollar + 1).trimmed().toDouble(&ok);
            if (ok && std::isfinite(rating)) h.rating = rating;
            rest = rest.left(dollar);
        }
    }
    h.name = cleanName(rest);
    return h;
}

std::optional<QString> readReply(const QByteArray& text) {
    if (!text.startsWith("connect2")) return std::nullopt;
    return cleanName(fromWire(text.mid(8)));
}

Record readRecord(const QByteArray& text, int* length) {
    Record r;
    // length is set before any test, so a caller that advances by it steps over an unreadable
    // record whole.
    if (length) *length = kRecordLength;
    if (text.size() < kRecordLength) return r;
    // The key is characters 1..4, for example "xwon" in "hxwon #### #### ####".
    const QByteArray key = text.mid(1, 4);
    if (text[1] == 'h') {
        r.kind = Record::Move;
        int d[4];
        for (int i = 0; i < 4; ++i) {
            d[i] = number(text, 2 + i, 1);
            // A non-digit gives -1, so it fails here just as 0 or 9 does.
            if (d[i] < 1 || d[i] > 8) {
                r.kind = Record::BadMove;
                return r;
            }
        }
        // Each digit goes back to 3..10 and is then turned for this side: the digit 1 becomes 3
        // and then 10.
        r.move = {rotate(d[0] + 2), rotate(d[1] + 2), rotate(d[2] + 2), rotate(d[3] + 2), 0};
        if (text[6] == 'n' || text[6] == 'b' || text[6] == 'r') r.promotion = text[6];
    } else if (text[1] == 't') {
        // An older sender wrote milliseconds of 100 and more with three digits: the record is
        // then one character longer, and its last field holds milliseconds instead of hundredths.
        const bool wide = isDigit(text[10]);
        // In the two-digit form, position 10 is the blank before "####"; in "ht010203456 ####
        // ####" it holds the third millisecond digit.
        if (length && wide) *length = kRecordLength + 1;
        const int h = number(text, 2, 2), m = number(text, 4, 2), s = number(text, 6, 2);
        const int part = wide ? number(text, 8, 3) : number(text, 8, 2);
        // A time record with bad digits keeps the kind Unknown and is skipped.
        if (h < 0 || m < 0 || s < 0 || part < 0) return r;
        // "ht01020345" gives ((1 * 60 + 2) * 60 + 3) * 1000 + 450 = 3,723,450 ms.
        const double ms = ((h * 60.0 + m) * 60.0 + s) * 1000.0 + (wide ? part : part * 10.0);
        r.kind = Record::Time;
        r.time = ms / 86400000.0;
    } else if (key == "xwon") {
        r.kind = Record::Resign;
    } else if (key == "xtim") {
        r.kind = Record::TimeOver;
    } else if (key == "xni1") {
        r.kind = Record::DrawOffer;
    } else if (key == "xni2") {
        r.kind = Record::DrawAccept;
    } else if (key == "xni3") {
        r.kind = Record::DrawDecline;
    }
    return r;
}

namespace {

// Is the text from `pos` on nothing but whole game records?
bool wholeRecords(const QByteArray& text, qsizetype pos) {
    while (pos < text.size()) {
        const qsizetype left = text.size() - pos;
        // Every piece must start with 'h' and end with " #### ####" at its own length; any other
        // text rejects the whole remainder.
        if (text[pos] != 'h' || left < kRecordLength) return false;
        const bool wide = text[pos + 1] == 't' && isDigit(text[pos + 10]);
        const qsizetype length = wide ? kRecordLength + 1 : kRecordLength;
        if (left < length || text.mid(pos + length - 10, 10) != " #### ####") return false;
        pos += length;
    }
    return true;
}

}  // namespace

QByteArray splitTrailingRecords(const QByteArray& text, int maxHead, QByteArray* records) {
    if (records) records->clear();
    // A text that fits in one message is returned whole with no records.
    if (text.size() <= maxHead) return text;
    // Scanning down from maxHead finds the latest cut, and stopping at 1 keeps at least one
    // character as the head. For "shello" followed by a 20-character move record and maxHead 21,
    // position 7 fails because only 19 characters are left, and position 6 cuts off "shello".
    for (qsizetype i = std::min<qsizetype>(maxHead, text.size() - 1); i >= 1; --i) {
        if (text[i] == 'h' && wholeRecords(text, i)) {
            if (records) *records = text.mid(i);
            return text.left(i);
        }
    }
    return text;
}

std::vector<Record> RecordFramer::feed(const QByteArray& text, QByteArray* rest) {
    std::vector<Record> records;
    if (rest) rest->clear();
    // The tail kept from the last call is put in front, so a record split across two reads is read
    // whole.
    QByteArray buffer = tail_ + text;
    tail_.clear();
    qsizetype pos = 0;
    while (pos < buffer.size()) {
        // Only the start of a record boundary is tested; the rest goes to the caller and tail_
        // stays empty.
        if (buffer[pos] != 'h') {
            // Not a game record: whatever follows is a text of its own.
            if (rest) *rest = buffer.mid(pos);
            return records;
        }
        const qsizetype left = buffer.size() - pos;
        // The unfinished record is kept in tail_ below and completed by the next call.
        if (left < kRecordLength) break;
        // A time record may need one character more than is here yet.
        if (buffer[pos + 1] == 't' && isDigit(buffer[pos + 10]) && left < kRecordLength + 1) break;
        int length = kRecordLength;
        // Up to 21 characters are passed so that readRecord can recognise a wide time record, and
        // length tells how far to step.
        records.push_back(readRecord(buffer.mid(pos, kRecordLength + 1), &length));
        pos += length;
    }
    // The result is empty when the text ended exactly on a record boundary.
    tail_ = buffer.mid(pos);
    return records;
}

}  // namespace chess::peer
