/*
 * Turns the form bodies of the account, statistics and board requests into Storage calls, and
 * answers in blank-separated records that open with "$" and end with "*", "$" or "#". Each entry
 * point caps the body size, parses the form, sets percentEncoded from the fields present, then
 * dispatches on the first matching field in a fixed order. Password-guarded operations go through
 * authorised, which checks the failure counts in the store before Passwords::verify and records
 * each mismatch. Text bound for a record passes recordText or freeText, and text replies are
 * converted by reply; avatars are checked by a JPEG header scan.
 */
#include "server/servicecore.h"

#include <QLocale>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "online/servicedirectory.h"
#include "online/servicerecords.h"
#include "store/settings.h"
#include "store/textcipher.h"

namespace chess::service {

namespace {

// Refused answers a failed password or key check; Fail answers bad input or a store that did not
// take the change.
const std::string Ok = "$ ok#";
const std::string Fail = "$ fail#";
const std::string Refused = "no";

// Failed password attempts allowed within the window, per nick and per caller address.
constexpr int NickFailuresAllowed = 10;
constexpr int AddressFailuresAllowed = 50;
// Window in seconds, passed to the store with both the count query and each added failure.
constexpr int FailureWindowSeconds = 60;

std::string utf8(const QString& s) {
    return s.toStdString();
}
QString fromUtf8(const std::string& s) {
    return QString::fromStdString(s);
}

// The character check of the account window: Latin and Cyrillic letters, digits and
// ! ( ) , - . ? @ _ only.
bool usableText(const QString& s, int minSize, int maxSize) {
    // Sizes count UTF-16 units; every accepted character is a single unit, so the count equals the
    // number of characters.
    if (s.size() < minSize || s.size() > maxSize) return false;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool latin = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        const bool digit = u >= '0' && u <= '9';
        // The run covers the basic Cyrillic capitals and small letters; the two single values are
        // the letters that lie outside it.
        const bool cyrillic = (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
        const bool mark = QStringView(u"!(),-.?@_").contains(c);
        if (!latin && !digit && !cyrillic && !mark) return false;
    }
    return true;
}

// A text field of a blank-separated record: never empty, never a blank or a record mark.
QString recordText(QString s, int maxSize = 64) {
    s = s.left(maxSize);
    s.replace(QLatin1Char(' '), QChar(0x00A0));
    for (QChar mark : {QLatin1Char('$'), QLatin1Char('*'), QLatin1Char('#'), QLatin1Char('~')})
        s.replace(mark, QLatin1Char('_'));
    return s.isEmpty() ? QStringLiteral("#") : s;
}

// A free text kept by the service: bounded, without the marks that would cut a record.
QString freeText(QString s, int maxSize) {
    // Unlike recordText, blanks are kept and the marks become blanks, so this suits fields joined
    // by "~" rather than by blanks.
    s = s.left(maxSize);
    for (QChar mark :
         {QChar(u'$'), QChar(u'~'), QChar(0x1F), QChar(u'*'), QChar(u'\r'), QChar(u'\n')})
        s.replace(mark, QLatin1Char(' '));
    return s;
}

std::string number(double v) {
    // Shortest text that reads back to the same value, independent of the locale: 1512.25 gives
    // "1512.25".
    return QString::number(v, 'g', QLocale::FloatingPointShortest).toStdString();
}

std::string reply(const QString& text) {
    // Every text reply goes out in Windows-1251 through toCp1251.
    return toCp1251(text);
}

}  // namespace

// Walks the marker segments after the start marker and returns (width, height) of the first frame
// header. It returns nothing when it meets end-of-image or start-of-scan first, a byte that is not
// a marker, a length below 2, or runs out of data.
std::optional<std::pair<int, int>> jpegSize(std::string_view b) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return std::nullopt;
    size_t i = 2;
    // Each step reads the marker and the two length bytes, so four bytes must remain.
    while (i + 4 <= b.size()) {
        if (byte(i) != 0xFF) return std::nullopt;
        const unsigned char marker = byte(i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the scan
        // The big-endian length counts its own two bytes: bytes 00 11 give 17, and the next marker
        // is at i + 2 + 17.
        const size_t length = size_t(byte(i + 2)) << 8 | byte(i + 3);
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the length come one precision byte, then height and width, each big-endian; a
            // 200x250 picture has height bytes 00 FA and width bytes 00 C8.
            if (i + 9 > b.size() || length < 7) return std::nullopt;
            const int height = int(byte(i + 5)) << 8 | byte(i + 6);
            const int width = int(byte(i + 7)) << 8 | byte(i + 8);
            return std::make_pair(width, height);
        }
        i += 2 + length;
    }
    return std::nullopt;
}

std::string callerAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::vector<std::string>& trustedProxies) {
    auto trusted = [&](const std::string& a) {
        return std::find(trustedProxies.begin(), trustedProxies.end(), a) != trustedProxies.end();
    };
    if (!trusted(peer)) return peer;
    // "client, proxy1, proxy2": the entries left of a trusted hop were written by whoever
    // called it, so the walk stops at the first address that is not one of ours.
    size_t end = forwardedFor.size();
    while (end > 0) {
        // Walks the header from its right end. For "C, P2" arriving from a trusted peer with P2
        // trusted, "P2" is skipped and "C" returned.
        const size_t comma = forwardedFor.rfind(',', end - 1);
        const size_t begin = comma == std::string::npos ? 0 : comma + 1;
        std::string entry = forwardedFor.substr(begin, end - begin);
        const auto first = entry.find_first_not_of(" \t");
        const auto last = entry.find_last_not_of(" \t");
        // Entries are trimmed of blanks and tabs; an empty entry, as between two commas, is
        // skipped.
        entry = first == std::string::npos ? std::string() : entry.substr(first, last - first + 1);
        if (!entry.empty() && !trusted(entry)) {
            if (entry.size() > 64) return peer;  // not an address
            return entry;
        }
        if (comma == std::string::npos) break;
        end = comma;
    }
    // An empty header, or one whose entries are all trusted, leaves the peer as the caller.
    return peer;
}

ServiceCore::ServiceCore(Storage& storage, Passwords& passwords, ServiceConfig config)
    : storage_(storage), passwords_(passwords), config_(std::move(config)) {}

// Checks run in this order: size bounds, account lookup, failure counts, password. An unknown nick
// returns nothing without recording a failure, and an empty remote skips the per-address limit.
// The row is returned so callers read its fields without a second lookup.
std::optional<AccountRow> ServiceCore::authorised(const std::string& nick,
                                                  const std::string& password,
                                                  const std::string& remote) {
    if (nick.empty() || password.empty() || nick.size() > 64 || password.size() > 64)
        return std::nullopt;
    auto row = storage_.account(nick);
    if (!row) return std::nullopt;
    // After ten failures for a nick (fifty from one address) within a minute, every attempt
    // fails, the right password too, until the minute is over.
    const Storage::Failures failed = storage_.recentFailures(nick, remote, FailureWindowSeconds);
    // The counts are read before verify, so a locked-out attempt never spends a hash.
    if (failed.nick >= NickFailuresAllowed ||
        (!remote.empty() && failed.address >= AddressFailuresAllowed))
        return std::nullopt;
    if (!passwords_.verify(nick, password, row->passwordHash)) {
        storage_.addFailure(nick, remote, FailureWindowSeconds);
        return std::nullopt;
    }
    return row;
}

// All four texts must pass usableText with their own bounds, and sex must be exactly "M" or "W".
std::string ServiceCore::createUser(const Form& f) {
    const QString nick = f.text("nick"), pw = f.text("pw"), city = f.text("city"),
                  email = f.text("email");
    const QString sex = f.text("sex");
    if (!usableText(nick, 2, 12) || !usableText(pw, 4, 12) || !usableText(city, 2, 15) ||
        !usableText(email, 3, 30) || (sex != "M" && sex != "W"))
        return Fail;
    AccountRow row;
    row.nick = utf8(nick);
    // A taken nick is refused before the costly hash; a race for a free one is settled by the
    // store, which takes the first.
    if (storage_.account(row.nick)) return "$ is#";
    // hash returns empty on failure, which answers Fail before anything is stored.
    row.passwordHash = passwords_.hash(utf8(pw));
    if (row.passwordHash.empty()) return Fail;
    row.city = utf8(city);
    row.country1 = utf8(freeText(f.text("country1"), 40));
    // Only cut to five units; this field does not pass freeText.
    row.country2 = utf8(f.text("country2").left(5));
    row.sex = utf8(sex);
    row.email = utf8(email);
    row.dater = utf8(freeText(f.text("dater"), 10));
    row.r01 = utf8(freeText(f.text("R01"), 16));
    row.r02 = utf8(freeText(f.text("R02"), 16));
    row.r03 = utf8(freeText(f.text("R03"), 16));
    row.zars = 0;  // a new account starts empty whatever the request says
    return storage_.createAccount(row) ? Ok : "$ is#";
}

// The first matching field decides the operation, so the order of the tests below matters.
std::string ServiceCore::account(std::string_view body, const std::string& remote) {
    if (body.size() > MaxBodyBytes) return Fail;
    Form f = parseForm(body);
    // Field-list operations come percent-encoded.
    f.percentEncoded = f.has("label0") || f.has("labelinforead") || f.has("labelzarread") ||
                       (f.has("rorezkon") && !f.has("nick")) ||
                       (f.has("rorezbest") && !f.has("rorezrating"));
    const std::string nick = utf8(f.text("nick"));
    const std::string pw = utf8(f.text("pw"));

    // A body with "dater" or "country1" is always a registration, whatever label fields it also
    // carries.
    if (f.has("dater") || f.has("country1")) return createUser(f);

    if (f.has("label0")) {
        const auto a = authorised(nick, pw, remote);
        if (!a) return Refused;
        // Twelve fields; the three numbers need no recordText since they hold no blanks or marks.
        QStringList fields{recordText(fromUtf8(a->city)),     recordText(fromUtf8(a->country1)),
                           recordText(fromUtf8(a->country2)), recordText(fromUtf8(a->sex)),
                           recordText(fromUtf8(a->email)),    recordText(fromUtf8(a->dater)),
                           recordText(fromUtf8(a->r01)),      recordText(fromUtf8(a->r02)),
                           recordText(fromUtf8(a->r03)),      QString::number(a->zars),
                           QString::number(a->r05),           QString::number(a->r06)};
        return reply("$" + fields.join(' ') + "$");
    }
    // The count reply has no closing "$", unlike most replies here.
    if (f.has("label1")) return "$" + std::to_string(storage_.accountCount());
    // Reading the info needs only the nick; no password is checked.
    if (f.has("labelinforead")) {
        const auto a = storage_.account(nick);
        if (!a) return Refused;
        QStringList fields;
        // Fields are joined with "~", which freeText removes, so blanks inside a field survive.
        for (const std::string& s : a->info) fields << freeText(fromUtf8(s), 500);
        return reply("$" + fields.join('~') + "$");
    }
    if (f.has("labelinfosave")) {
        if (!authorised(nick, pw, remote)) return Refused;
        static const char* keys[] = {"namei",    "name2",   "about",      "telephone", "emailo",
                                     "website",  "skype",   "ok",         "vk",        "telegram",
                                     "facebook", "twitter", "instagramm", "youtube"};
        std::array<std::string, 14> info;
        // Field 2 ("about") may hold 500 units, every other field 100.
        for (int i = 0; i < 14; ++i) info[i] = utf8(freeText(f.text(keys[i]), i == 2 ? 500 : 100));
        return storage_.saveInfo(nick, info) ? Ok : Fail;
    }
    if (f.has("labelzarread")) {
        const auto a = storage_.account(nick);
        if (!a) return Refused;
        return "$" + std::to_string(a->zars) + "$";
    }
    if (f.has("labelzarsave")) {
        const int amount = f.number("R04", 0);
        // With an "owner" field the owner's password is checked and nick names the recipient;
        // otherwise both are nick.
        const std::string owner =
            f.has("owner") && !f.text("owner").isEmpty() ? utf8(f.text("owner")) : nick;
        if (!authorised(owner, pw, remote)) return Refused;
        // transferZars results other than Done and NoRecipient all answer Fail.
        if (owner != nick) {
            // A transfer from the owner: both balances move together or not at all.
            switch (storage_.transferZars(owner, nick, amount)) {
                case TransferResult::Done:
                    return Ok;
                case TransferResult::NoRecipient:
                    return Refused;
                default:
                    return Fail;
            }
        }
        // The owner may spend from the balance; only payments add to it.
        if (amount >= 0) return Fail;
        return storage_.spendZars(nick, -amount) ? Ok : Fail;
    }
    // With a nick, "rorezrating" saves a game; without one, the next test answers the place of
    // that rating instead.
    if (f.has("rorezrating") && f.has("nick")) {
        if (!authorised(nick, pw, remote)) return Refused;
        GameRow g;
        g.rating = f.decimal("rorezrating");
        g.best = f.number("rorezbest");
        g.kon = f.number("rorezkon");
        g.win = f.number("rorezwin");
        g.won = f.number("rorezwon");
        g.nih = f.number("roreznih");
        g.sco = f.number("rorezsco");
        g.konl = f.number("rorezkonl");
        g.winl = f.number("rorezwinl");
        g.wonl = f.number("rorezwonl");
        g.nihl = f.number("roreznihl");
        g.scol = f.number("rorezscol");
        g.r1 = f.number("rorezR1");
        g.r2 = utf8(recordText(f.text("rorezR2"), 16));
        return storage_.saveGame(nick, g) ? Ok : Fail;
    }
    if (f.has("rorezrating"))
        return "$" + std::to_string(storage_.ratingPlace(f.decimal("rorezrating")));
    if (f.has("rorezkon")) {
        QString out;
        // The top ten accounts, each as "$x nick city country1 country2 sex rating*".
        for (const AccountRow& a : storage_.topAccounts(10)) {
            out += "$x " + recordText(fromUtf8(a.nick)) + ' ' + recordText(fromUtf8(a.city)) + ' ' +
                   recordText(fromUtf8(a.country1)) + ' ' + recordText(fromUtf8(a.country2)) + ' ' +
                   recordText(fromUtf8(a.sex)) + ' ' +
                   QString::fromStdString(number(a.game.rating)) + '*';
        }
        return reply(out);
    }
    if (f.has("rorezbest")) {
        const auto a = authorised(nick, pw, remote);
        if (!a) return Refused;
        const GameRow& g = a->game;
        std::ostringstream s;
        // Layout "2" gives a shorter record that includes sessions; any other value gives the full
        // game record.
        if (f.text("layout") == "2")
            s << '$' << g.kon << ' ' << g.best << ' ' << number(g.rating) << ' ' << g.sessions
              << ' ' << g.konl << ' ' << g.sco << ' ' << g.r1 << ' '
              << utf8(recordText(fromUtf8(g.r2))) << '$';
        else
            s << '$' << number(g.rating) << ' ' << g.best << ' ' << g.kon << ' ' << g.win << ' '
              << g.won << ' ' << g.nih << ' ' << g.sco << ' ' << g.konl << ' ' << g.winl << ' '
              << g.wonl << ' ' << g.nihl << ' ' << g.scol << ' ' << g.r1 << ' '
              << utf8(recordText(fromUtf8(g.r2))) << '$';
        return reply(fromUtf8(s.str()));
    }
    return Fail;
}

std::string ServiceCore::statistics(std::string_view body) {
    if (body.size() > MaxBodyBytes) return Fail;
    Form f = parseForm(body);
    // A lone "gid", or any "sid" or "uid", or "vid" without a nick, arrives percent-encoded.
    f.percentEncoded = (f.has("gid") && f.fields.size() == 1) || f.has("sid") || f.has("uid") ||
                       (f.has("vid") && !f.has("nick"));
    const std::string nick = utf8(f.text("nick"));
    const std::string key = utf8(f.text("keyx"));

    if (f.has("gid")) {
        // stat2 equal to 1 marks a unique launch.
        if (f.has("stat1")) return storage_.addLaunch(f.number("stat2") == 1) ? Ok : Fail;
        if (f.has("stat3")) {
            // Cut to twelve first, then checked, so an over-long name is shortened rather than
            // refused.
            const QString who = f.text("stat4").left(12);
            return usableText(who, 1, 12) && storage_.addLike(utf8(who)) ? Ok : Fail;
        }
        if (f.has("R1")) {
            std::array<int, 12> c{};
            for (int i = 0; i < 12; ++i) {
                // Each game adds at most a few points to a counter.
                c[i] = std::clamp(f.number("R" + std::to_string(i + 1)), 0, 1000);
            }
            return storage_.addCounters(c) ? Ok : Fail;
        }
        const StatRow s = storage_.stats();
        std::ostringstream o;
        o << '$' << s.starts << ' ' << s.uniqueStarts << ' ' << s.likes << ' '
          << utf8(recordText(fromUtf8(s.lastLike)));
        for (int v : s.counters) o << ' ' << v;
        // The record ends with a fixed " 0 #" before its closing "*".
        o << " 0 #*";
        return reply(fromUtf8(o.str()));
    }
    if (f.has("pid")) {
        // Every tournament call under "pid" needs a nick and a key of at most 64 bytes.
        if (nick.empty() || key.empty() || key.size() > 64) return Fail;
        const auto existing = storage_.tourPlayer(nick);
        if (f.has("country")) {
            // A nick already registered with another key is refused; the same key reaches
            // registerTour again.
            if (existing && existing->key != key) return Refused;
            if (!usableText(fromUtf8(nick), 2, 12)) return Fail;
            TourRow t;
            t.nick = nick;
            t.country = utf8(recordText(f.text("country"), 16));
            t.city = utf8(recordText(f.text("city"), 15));
            t.sex = utf8(recordText(f.text("sex"), 1));
            t.email = utf8(recordText(f.text("email"), 30));
            t.key = key;
            t.date1 = utf8(recordText(f.text("date1"), 10));
            t.rating = f.decimal("rating");
            t.sessions = f.number("sessions");
            t.date2 = utf8(recordText(f.text("date2"), 10));
            t.r13 = f.number("R13");
            t.r14 = f.number("R14");
            t.r15 = utf8(recordText(f.text("R15"), 16));
            return storage_.registerTour(t) ? Ok : Fail;
        }
        // Without "country" the call reads back the player's own record, and only with the
        // matching key.
        if (!existing || existing->key != key) return Refused;
        std::ostringstream o;
        o << '$' << existing->date1 << ' ' << number(existing->rating) << ' ' << existing->sessions
          << ' ' << existing->date2 << ' ' << existing->r13 << ' ' << existing->r14 << ' '
          << existing->r15 << '*';
        return reply(fromUtf8(o.str()));
    }
    if (f.has("qid")) {
        const auto existing = storage_.tourPlayer(nick);
        if (!existing || existing->key != key) return Refused;
        // An update needs the key of the registration.
        return storage_.updateTour(nick, f.decimal("rating"), f.number("sessions"),
                                   utf8(recordText(f.text("date2"), 10)))
                   ? Ok
                   : Fail;
    }
    if (f.has("sid")) {
        QString out;
        for (const TourRow& t : storage_.tourTop(10))
            out += '$' + QString::number(t.id) + ' ' + fromUtf8(t.nick) + ' ' +
                   fromUtf8(t.country) + ' ' + fromUtf8(t.city) + ' ' + fromUtf8(t.sex) + ' ' +
                   QString::fromStdString(number(t.rating)) + ' ' + QString::number(t.sessions) +
                   '*';
        return reply(out);
    }
    if (f.has("tid")) {
        const auto existing = storage_.tourPlayer(nick);
        if (!existing || existing->key != key) return Refused;
        return "$" + std::to_string(storage_.tourPlace(nick)) + "$";
    }
    if (f.has("uid")) return "$" + std::to_string(storage_.tourCount());
    // Without a nick, "vid" lists up to ten open tables as "$x nick rating ip port*".
    if (f.has("vid")) {
        if (!f.has("nick")) {
            QString out;
            for (const TableRow& t : storage_.tables(10))
                out += "$x " + fromUtf8(t.nick) + ' ' + QString::fromStdString(number(t.rating)) +
                       ' ' + fromUtf8(t.ip) + ' ' + QString::number(t.port) + '*';
            return reply(out);
        }
        if (!usableText(fromUtf8(nick), 2, 12) || key.empty() || key.size() > 64) return Fail;
        const auto player = storage_.tourPlayer(nick);
        const auto open = storage_.table(nick);
        // Only a registered player opens a table, and only with the key of the registration.
        if (!player || player->key != key || (open && open->key != key)) return Refused;
        TableRow t;
        t.nick = nick;
        t.rating = f.decimal("rating");
        t.ip = utf8(recordText(f.text("ip"), 64));
        // The port is forced into 0..65535.
        t.port = std::clamp(f.number("port"), 0, 65535);
        t.key = key;
        t.r1 = f.number("R1");
        t.r2 = f.number("R2");
        t.r3 = utf8(recordText(f.text("R3"), 16));
        return storage_.openTable(t) ? Ok : Fail;
    }
    if (f.has("wid")) {
        // Closing needs the key the table was opened with.
        const auto open = storage_.table(nick);
        if (!open || open->key != key) return Refused;
        return storage_.closeTable(nick) ? Ok : Fail;
    }
    return Fail;
}

std::string ServiceCore::board(std::string_view body, const std::string& remote) {
    if (body.size() > MaxBodyBytes) return Fail;
    Form f = parseForm(body);
    f.percentEncoded = f.has("rgid") || (f.has("gid") && !f.has("nick"));
    // The channel comes as the value of "gid" (or "rgid" for the count).
    if (f.has("rgid")) return "$" + std::to_string(storage_.messageCount(f.number("rgid")));
    if (!f.has("gid")) return Fail;
    const int channel = f.number("gid");
    // A missing, zero or negative channel is refused.
    if (channel <= 0) return Fail;
    // "country" or "score" marks a post; otherwise the channel is listed.
    if (f.has("country") || f.has("score")) {
        const bool chat = channel == ChatChannel;
        // A longer chat text is refused rather than cut: the sender learns it did not go.
        if (chat && f.text("R9").size() > MaxChatText) return Fail;
        MessageRow m;
        m.channel = channel;
        m.nick = utf8(recordText(f.text("nick"), 12));
        m.city = utf8(recordText(f.text("city"), 15));
        m.country = utf8(recordText(f.text("country"), 16));
        m.score = f.number("score");
        m.r7 = utf8(recordText(f.text("R7"), 32));
        m.r8 = utf8(recordText(f.text("R8"), 32));
        m.r9 = utf8(recordText(f.text("R9"), chat ? MaxChatText : 32));
        m.r10 = utf8(recordText(f.text("R10"), 32));
        // The flood limit is kept in the store, so that every copy of the service sees it.
        if (chat && !storage_.takeChatTurn(m.nick, remote, config_.chatIntervalSeconds))
            return Fail;
        const int place = storage_.postMessage(m);
        // A negative place from postMessage means the store failed.
        return place < 0 ? Fail : "$" + std::to_string(place);
    }
    QString out;
    // Up to eleven messages of the channel, with the request's nick and city passed to the store.
    for (const MessageRow& m : storage_.messages(channel, 11, utf8(f.text("nick")), utf8(f.text("city"))))
        out += '$' + QString::number(m.id) + " x " + QString::number(m.score) + ' ' +
               fromUtf8(m.nick) + ' ' + fromUtf8(m.city) + ' ' + fromUtf8(m.country) + ' ' +
               fromUtf8(m.r7) + ' ' + fromUtf8(m.r8) + ' ' + fromUtf8(m.r9) + ' ' +
               fromUtf8(m.r10) + '*';
    return reply(out);
}

std::filesystem::path ServiceCore::avatarPath(const std::string& nick) const {
    // The file name is the nick in hexadecimal: no nick can reach outside the folder.
    return config_.dataDir / "ava" /
           (QByteArray::fromStdString(nick).toHex().toStdString() + ".jpg");
}

std::string ServiceCore::uploadAvatar(const std::string& nick, const std::string& password,
                                      std::string_view jpeg, const std::string& remote) {
    // Size is checked before authorised, so an oversized upload spends no password hash.
    if (jpeg.size() > MaxAvatarBytes) return "Error: too large";
    if (!authorised(nick, password, remote)) return "Error: no";
    const auto size = jpegSize(jpeg);
    // Only a picture exactly 200 wide by 250 high is accepted.
    if (!size || size->first != 200 || size->second != 250) return "Error: not a 200x250 JPEG";
    // Kept in the store, so that every copy of the service serves it.
    if (!storage_.saveAvatar(nick, std::string(jpeg))) return "Error: not stored";
    return "Ok";
}

std::optional<std::string> ServiceCore::avatar(std::string_view nickFile) {
    const std::string nick(nickFile);
    if (nick.empty() || nick.size() > 64) return std::nullopt;
    // The store is read first; the data folder is read only when the store has nothing.
    if (auto stored = storage_.avatar(nick)) return stored;
    // Pictures uploaded before they were kept in the store are files in the data folder.
    std::ifstream in(avatarPath(nick), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ServiceCore::directory() const {
    // Each path is enciphered with its own key; the board path appears twice under two names with
    // the same key.
    auto enc = [](const std::string& plain, uint16_t key) { return encipherText(plain, key); };
    const std::string& b = config_.publicBase;
    std::string doc = "AccPath=" + enc(b + ServicePaths::Account, AccountAddressKey) + "#" +
                      "StatPath=" + enc(b + ServicePaths::Statistics, StatisticsAddressKey) + "#" +
                      "WTGamesPath=" + enc(b + ServicePaths::Board, GamesBoardAddressKey) + "#" +
                      "WTGamesPatt=" + enc(b + ServicePaths::Board, GamesBoardAddressKey) + "#";
    // News and links that the deployment configures: news.txt (three lines) and links.txt
    // (the download page, then the mobile version) in the data folder.
    auto lines = [&](const char* name) {
        std::vector<std::string> out;
        std::ifstream in(config_.dataDir / name);
        std::string line;
        // At most three lines from each file; a trailing CR is dropped and "#" removed, since "#"
        // ends each entry.
        while (in && std::getline(in, line) && out.size() < 3) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::erase(line, '#');
            out.push_back(line);
        }
        return out;
    };
    const auto news = lines("news.txt");
    if (!news.empty()) {
        doc += "NewsChess3.8=Y#";
        // Always three news entries, missing ones empty, followed by "0#".
        for (size_t i = 0; i < 3; ++i) doc += (i < news.size() ? news[i] : std::string()) + "#";
        doc += "0#";
    }
    const auto links = lines("links.txt");
    // The first line of links.txt is the download link and the second the mobile one; an empty
    // line adds no entry.
    if (links.size() > 0 && !links[0].empty()) doc += "DownLoad_Link_Chess=" + links[0] + "#";
    if (links.size() > 1 && !links[1].empty()) doc += "Google_Play_Link_Chess=" + links[1] + "#";
    return doc;
}

}  // namespace chess::service
