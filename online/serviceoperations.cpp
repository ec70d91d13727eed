/*
 * Builds the request of each service operation and reads its reply into the program's records. A
 * request is a list of "key=value" lines with a body style and a time-out, and body() turns it
 * into bytes: joined raw and encoded in Windows-1251, or percent-encoded field by field. Each read
 * function pairs with one request. It cuts the reply with the reply readers and fills a record
 * through the set helpers. A missing field keeps the record's default, and a number that is
 * present but unreadable rejects the whole reply.
 */
#include "online/serviceoperations.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

#include "online/replyreaders.h"

namespace chess {

namespace {

QString num(int v) {
    return QString::number(v);
}

// Account game keys carry AccountFieldPrefix before their name, e.g. prefixed("best=").
QString prefixed(const char* key) {
    return QLatin1StringView(AccountFieldPrefix) + QLatin1StringView(key);
}

// raw lines are sent unescaped after encoding, form lines are percent-encoded; both take the
// default time-out unless given one.
ServiceRequest raw(QStringList lines, int timeout = DefaultRequestTimeoutMs) {
    return {BodyStyle::RawBody, std::move(lines), timeout};
}
ServiceRequest form(QStringList lines, int timeout = DefaultRequestTimeoutMs) {
    return {BodyStyle::FieldList, std::move(lines), timeout};
}

QString gid() {
    return QStringLiteral("gid=") + num(ServiceGameNumber);
}

// Reads piece n (1-based) of fields when it is there.
const QString* piece(const QStringList& fields, int n) {
    // Pieces are 1-based; an n out of range gives null, so a short record leaves the later targets
    // alone.
    return n >= 1 && n <= fields.size() ? &fields[n - 1] : nullptr;
}

// An absent piece is not a failure and leaves out as it was; a present piece that is not a whole
// number makes the caller reject the reply.
bool setInt(const QStringList& f, int n, int& out) {
    if (const QString* p = piece(f, n)) {
        const auto v = reply::integer(*p);
        if (!v) return false;
        out = *v;
    }
    return true;
}
void setText(const QStringList& f, int n, QString& out) {
    if (const QString* p = piece(f, n)) out = *p;
}
void setChar(const QStringList& f, int n, QChar& out) {
    // An empty piece leaves the character unchanged; otherwise only its first character is kept.
    if (const QString* p = piece(f, n); p && !p->isEmpty()) out = p->front();
}
bool setAccountDecimal(const QStringList& f, int n, double& out) {
    if (const QString* p = piece(f, n)) {
        // The current value is passed as fallback, so an empty field keeps what out already held.
        const auto v = reply::accountDecimal(*p, out);
        if (!v) return false;
        out = *v;
    }
    return true;
}
bool setTourDecimal(const QStringList& f, int n, double& out) {
    if (const QString* p = piece(f, n)) {
        const auto v = reply::tourDecimal(*p);
        if (!v) return false;
        out = *v;
    }
    return true;
}

}  // namespace

QByteArray toCp1251(const QString& text) {
    QStringEncoder enc("windows-1251");
    // Each character yields exactly one byte, so the reservation is exact.
    QByteArray out;
    out.reserve(text.size());
    // One character at a time so that a character the code page lacks becomes "?".
    for (QChar c : text) {
        const QByteArray b = enc.encode(QStringView(&c, 1));
        out += (enc.hasError() || b.size() != 1) ? QByteArray("?") : b;
        enc.resetState();
    }
    return out;
}

QString decodeReply(const QByteArray& bytes) {
    QStringDecoder dec("windows-1251");
    return dec.decode(bytes);
}

QByteArray ServiceRequest::body() const {
    if (style == BodyStyle::Get) return {};
    // RawBody lines are joined with "&" and not escaped: {"a=1", "b=x y"} gives "a=1&b=x y".
    if (style == BodyStyle::RawBody) return toCp1251(lines.join(QLatin1Char('&')));
    QByteArray out;
    for (const QString& line : lines) {
        if (!out.isEmpty()) out += '&';
        // Only the first "=" splits key from value, so "b=x=y" sends "b=x%3Dy"; a line without "="
        // sends its encoded key alone.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        out += QUrl::toPercentEncoding(key);
        if (eq >= 0) out += '=' + QUrl::toPercentEncoding(line.mid(eq + 1));
    }
    return out;
}

namespace ops {

std::optional<int> readLastNumber(const QString& reply) {
    return reply::lastNumber(reply);
}
bool readAcknowledged(const QString& reply) {
    return reply::acknowledged(reply);
}
// Any "ok" anywhere in the reply counts as stored.
bool readStored(const QString& reply) {
    return reply::foundAnywhere(reply, QLatin1StringView("ok"));
}

ServiceRequest createUser(const TZarUser& u) {
    return raw({"nick=" + u.Nick, "pw=" + u.Pw, "city=" + u.City, "country1=" + u.Country1,
                "country2=" + u.Country2, "sex=" + QString(u.Sex), "email=" + u.EMail,
                "dater=" + u.DateR, "R01=" + u.R01, "R02=" + u.R02, "R03=" + u.R03,
                "R04=" + num(u.R04), "R05=" + num(u.R05), "R06=" + num(u.R06)});
}

int readCreateUser(const QString& reply) {
    int result = 2;
    // "is" is tested last, so a reply holding both "ok" and "is" gives 1, and one holding neither
    // gives 2.
    if (reply::foundAnywhere(reply, QLatin1StringView("ok"))) result = 0;
    if (reply::foundAnywhere(reply, QLatin1StringView("is"))) result = 1;
    return result;
}

ServiceRequest readUser(const QString& nick, const QString& pw) {
    return form({"nick=" + nick, "pw=" + pw, QStringLiteral("label0=0")});
}

TZarUser readUserDefaults(const QString& nick, const QString& pw) {
    TZarUser u;
    u.Nick = nick;
    u.Pw = pw;
    // Fields the reply leaves out keep "#", the date keeps "00.00.0000" and the numbers 0.
    u.City = u.Country1 = u.Country2 = u.EMail = u.R01 = u.R02 = u.R03 = QStringLiteral("#");
    u.Sex = QLatin1Char('#');
    u.DateR = QStringLiteral("00.00.0000");
    u.R04 = u.R05 = u.R06 = 0;
    return u;
}

std::optional<TZarUser> readReadUser(const QString& reply, const QString& nick, const QString& pw) {
    // The refusal is tested before the record is cut, so "no" ahead of the "$" rejects the reply
    // even when a record follows.
    if (reply::refused(reply)) return std::nullopt;
    const auto f = reply::recordFields(reply, QLatin1Char(' '));
    if (!f) return std::nullopt;
    TZarUser u = readUserDefaults(nick, pw);
    setText(*f, 1, u.City);
    setText(*f, 2, u.Country1);
    setText(*f, 3, u.Country2);
    setChar(*f, 4, u.Sex);
    setText(*f, 5, u.EMail);
    setText(*f, 6, u.DateR);
    setText(*f, 7, u.R01);
    setText(*f, 8, u.R02);
    setText(*f, 9, u.R03);
    // R04 to R06 must be whole numbers when present; any bad one rejects the user.
    if (!setInt(*f, 10, u.R04) || !setInt(*f, 11, u.R05) || !setInt(*f, 12, u.R06))
        return std::nullopt;
    return u;
}

ServiceRequest readUserCount() {
    return raw({QStringLiteral("label1=0")});
}

ServiceRequest readRatingPlace(double rating) {
    return raw({prefixed("rating=") + reply::writeAccountNumber(rating)});
}

ServiceRequest readTopTen() {
    return form({prefixed("kon=0")});
}

std::optional<QList<TopListEntry>> readReadTopTen(const QString& reply) {
    // The list always holds ten entries, and slots past those the reply gives keep default values.
    // The first field of each entry is not read.
    QList<TopListEntry> out(10);
    const auto entries = reply::listEntries(reply, 10);
    for (int i = 0; i < entries.size(); ++i) {
        const QStringList& f = entries[i];
        TopListEntry& e = out[i];
        setText(f, 2, e.nick);
        setText(f, 3, e.city);
        setText(f, 4, e.country);
        setText(f, 5, e.country);  // the code stands after the name and wins
        setChar(f, 6, e.sex);
        // One unreadable rating rejects the whole list, not only its entry.
        if (!setAccountDecimal(f, 7, e.rating)) return std::nullopt;
    }
    return out;
}

ServiceRequest readGame(const QString& nick, const QString& pw) {
    return form({"nick=" + nick, "pw=" + pw, prefixed("best=0")});
}

ServiceRequest readNewGame(const QString& nick, const QString& pw) {
    ServiceRequest r = readGame(nick, pw);
    // layout=2 asks for the new game record, which readReadNewGame reads in its own field order.
    r.lines << QStringLiteral("layout=2");
    return r;
}

std::optional<TZarGame> readReadGame(const QString& reply) {
    const auto f = reply::recordFields(reply, QLatin1Char(' '));
    if (!f) return std::nullopt;
    TZarGame g;
    // Thirteen numbers come before the free text R2. Any number that is present but does not parse
    // rejects the record, and absent ones keep TZarGame's defaults.
    if (!setAccountDecimal(*f, 1, g.Rating) || !setInt(*f, 2, g.Best) || !setInt(*f, 3, g.Kon) ||
        !setInt(*f, 4, g.Win) || !setInt(*f, 5, g.Won) || !setInt(*f, 6, g.Nih) ||
        !setInt(*f, 7, g.Sco) || !setInt(*f, 8, g.KonL) || !setInt(*f, 9, g.WinL) ||
        !setInt(*f, 10, g.WonL) || !setInt(*f, 11, g.NihL) || !setInt(*f, 12, g.ScoL) ||
        !setInt(*f, 13, g.R1))
        return std::nullopt;
    setText(*f, 14, g.R2);
    return g;
}

std::optional<TZarGame> readReadNewGame(const QString& reply) {
    const auto f = reply::recordFields(reply, QLatin1Char(' '));
    if (!f) return std::nullopt;
    TZarGame g;
    if (!setInt(*f, 1, g.Kon) || !setInt(*f, 2, g.Best) || !setAccountDecimal(*f, 3, g.Rating) ||
        !setInt(*f, 4, g.Sessions) || !setInt(*f, 5, g.KonL) || !setInt(*f, 6, g.Score) ||
        !setInt(*f, 7, g.R1))
        return std::nullopt;
    setText(*f, 8, g.R2);
    return g;
}

ServiceRequest saveGame(const QString& nick, const QString& pw, const TZarGame& g) {
    // The rating goes through the account writer, so a near-zero rating is sent as "0".
    return raw(
        {"nick=" + nick, "pw=" + pw, prefixed("rating=") + reply::writeAccountNumber(g.Rating),
         prefixed("best=") + num(g.Best), prefixed("kon=") + num(g.Kon),
         prefixed("win=") + num(g.Win), prefixed("won=") + num(g.Won),
         prefixed("nih=") + num(g.Nih), prefixed("sco=") + num(g.Sco),
         prefixed("konl=") + num(g.KonL), prefixed("winl=") + num(g.WinL),
         prefixed("wonl=") + num(g.WonL), prefixed("nihl=") + num(g.NihL),
         prefixed("scol=") + num(g.ScoL), prefixed("R1=") + num(g.R1), prefixed("R2=") + g.R2});
}

ServiceRequest readInfo(const QString& nick) {
    return form({"nick=" + nick, QStringLiteral("labelinforead=0")});
}

std::optional<TInfo14> readReadInfo(const QString& reply) {
    if (reply::refused(reply)) return std::nullopt;
    // Profile fields are cut at "~" rather than at blanks, so a value may hold spaces.
    const auto f = reply::recordFields(reply, QLatin1Char('~'));
    if (!f) return std::nullopt;
    TInfo14 i;
    QString* order[] = {&i.Name1,    &i.Name2,   &i.About,      &i.Telephone, &i.EMailO,
                        &i.WebSite,  &i.Skype,   &i.OK,         &i.VK,        &i.Telegram,
                        &i.FaceBook, &i.Twitter, &i.Instagramm, &i.YouTube};
    // order maps field n + 1 to its member; fields past the fourteenth are ignored and missing
    // ones keep their default.
    for (int n = 0; n < 14; ++n) setText(*f, n + 1, *order[n]);
    return i;
}

TInfo14 cleanInfo(TInfo14 i) {
    for (QString* s :
         {&i.Name1, &i.Name2, &i.About, &i.Telephone, &i.EMailO, &i.Skype, &i.WebSite, &i.OK, &i.VK,
          &i.Telegram, &i.FaceBook, &i.Twitter, &i.Instagramm, &i.YouTube}) {
        // The reply marks the record with "$" and cuts fields at "~", so either character in a
        // saved value would shift the fields when the profile is read back.
        s->replace(QLatin1Char('$'), QLatin1Char(' '));
        s->replace(QLatin1Char('~'), QLatin1Char(' '));
    }
    return i;
}

ServiceRequest saveInfo(const QString& nick, const QString& pw, const TInfo14& info) {
    const TInfo14 i = cleanInfo(info);
    return raw({"nick=" + nick, QStringLiteral("labelinfosave=0"), "namei=" + i.Name1,
                "name2=" + i.Name2, "about=" + i.About, "telephone=" + i.Telephone,
                "emailo=" + i.EMailO, "website=" + i.WebSite, "skype=" + i.Skype, "ok=" + i.OK,
                "vk=" + i.VK, "telegram=" + i.Telegram, "facebook=" + i.FaceBook,
                "twitter=" + i.Twitter, "instagramm=" + i.Instagramm, "youtube=" + i.YouTube,
                "pw=" + pw});
}

ServiceRequest readZars(const QString& nick) {
    return form({"nick=" + nick, QStringLiteral("labelzarread=0")});
}

std::optional<int> readReadZars(const QString& reply) {
    // The balance is the number between the first "$" and the next one; a refusal or a non-number
    // gives nothing.
    if (reply::refused(reply)) return std::nullopt;
    return reply::firstNumber(reply);
}

ServiceRequest saveZars(const QString& nick, int amount, const QString& owner, const QString& pw) {
    return raw({"nick=" + nick, QStringLiteral("labelzarsave=0"), "R04=" + num(amount),
                "owner=" + owner, "pw=" + pw});
}

QString avatarAddress(const QString& folder, const QString& nick) {
    // The nick is percent-encoded, e.g. "A B" gives the folder followed by "A%20B.jpg".
    return folder + QString::fromLatin1(QUrl::toPercentEncoding(nick)) + QStringLiteral(".jpg");
}

bool readAvatarUploaded(const QString& reply) {
    // The match is case-sensitive: only "Ok" counts, not "ok".
    return reply.contains(QLatin1StringView("Ok"));
}

ServiceRequest sendLaunch(bool firstReport) {
    // stat2 is "1" only when this is the first launch report.
    return raw(
        {gid(), QStringLiteral("stat1=1"), QStringLiteral("stat2=") + (firstReport ? "1" : "0")});
}

ServiceRequest sendLike(const QString& nick) {
    return raw({gid(), QStringLiteral("stat3=1"), "stat4=" + nick});
}

ServiceRequest sendGameCounters(const std::array<int, 12>& c) {
    QStringList lines{gid()};
    // The counters go out as R1 to R12 in array order, e.g. c[0] = 5 gives "R1=5".
    for (int i = 0; i < 12; ++i) lines << QStringLiteral("R%1=%2").arg(i + 1).arg(c[i]);
    return raw(lines);
}

ServiceRequest readStat() {
    return form({gid()}, ShortRequestTimeoutMs);
}

std::optional<TZarStat> readReadStat(const QString& reply) {
    // This record ends at "*" instead of the next "$". Fields 5 to 16 fill StatX, and any bad
    // number rejects the record.
    const auto f = reply::recordFields(reply, QLatin1Char(' '), QLatin1Char('*'));
    if (!f) return std::nullopt;
    TZarStat s;
    if (!setInt(*f, 1, s.Stat1) || !setInt(*f, 2, s.Stat2) || !setInt(*f, 3, s.Stat3))
        return std::nullopt;
    setText(*f, 4, s.Stat4);
    for (int i = 0; i < 12; ++i)
        if (!setInt(*f, 5 + i, s.StatX[i])) return std::nullopt;
    if (!setInt(*f, 17, s.StatY)) return std::nullopt;
    setText(*f, 18, s.StatZ);
    return s;
}

ServiceRequest tourRegister(const TZarTour& t) {
    // The last line is a lone "*", so the body ends in "&*".
    return raw({"pid=" + num(ServiceGameNumber), "nick=" + t.Nick, "country=" + t.Country,
                "city=" + t.City, "sex=" + QString(t.Sex), "email=" + t.Email, "keyx=" + t.Key,
                "date1=" + t.Date1, "rating=" + reply::writeTourNumber(t.Rating),
                "sessions=" + num(t.Sessions), "date2=" + t.Date2, "R13=" + num(t.R13),
                "R14=" + num(t.R14), "R15=" + t.R15, QStringLiteral("*")});
}

ServiceRequest tourRead(const QString& nick, const QString& key) {
    // The body ends in a bare "&".
    return raw({"pid=" + num(ServiceGameNumber), "nick=" + nick, "keyx=" + key, QString()},
               ShortRequestTimeoutMs);
}

int readTourRead(const QString& reply, TZarTour& player) {
    // Both markers are checked here, which ensures recordFields finds a "$" and f holds a value
    // below.
    if (!reply.contains(QLatin1Char('$')) || !reply.contains(QLatin1Char('*'))) return 2;
    const auto f = reply::recordFields(reply, QLatin1Char(' '), QLatin1Char('*'));
    // The identity fields come from the player passed in and the rest from the reply. player is
    // overwritten only when every number parses, and 0 is returned then.
    TZarTour t;
    t.Nick = player.Nick;
    t.Country = player.Country;
    t.City = player.City;
    t.Sex = player.Sex;
    t.Email = player.Email;
    t.Key = player.Key;
    t.GID = ServiceGameNumber;
    setText(*f, 1, t.Date1);
    if (!setTourDecimal(*f, 2, t.Rating) || !setInt(*f, 3, t.Sessions)) return 2;
    setText(*f, 4, t.Date2);
    if (!setInt(*f, 5, t.R13) || !setInt(*f, 6, t.R14)) return 2;
    setText(*f, 7, t.R15);
    player = t;
    return 0;
}

ServiceRequest tourUpdate(const QString& nick, const QString& key, double rating, int sessions,
                          const QString& date2) {
    return raw({"qid=" + num(ServiceGameNumber), "nick=" + nick, "keyx=" + key,
                "rating=" + reply::writeTourNumber(rating), "sessions=" + num(sessions),
                "date2=" + date2});
}

ServiceRequest tourList() {
    return form({"sid=" + num(ServiceGameNumber)});
}

std::optional<QList<TZarTour>> readTourList(const QString& reply) {
    QList<TZarTour> out;
    for (const QStringList& f : reply::listEntries(reply, 10)) {
        TZarTour t;
        // Text fields start as "#", so an entry that is short of fields still has a value in each.
        t.Nick = t.Country = t.City = t.Email = t.Key = t.Date1 = t.Date2 = t.R15 =
            QStringLiteral("#");
        // The first field is the entry's game number and must be a whole number; a failure in any
        // entry rejects the whole list.
        if (!setInt(f, 1, t.GID)) return std::nullopt;
        setText(f, 2, t.Nick);
        setText(f, 3, t.Country);
        setText(f, 4, t.City);
        setChar(f, 5, t.Sex);
        if (!setTourDecimal(f, 6, t.Rating) || !setInt(f, 7, t.Sessions)) return std::nullopt;
        out.append(t);
    }
    return out;
}

ServiceRequest tourPlace(const QString& nick, const QString& key) {
    return raw({"tid=" + num(ServiceGameNumber), "nick=" + nick, "keyx=" + key},
               ShortRequestTimeoutMs);
}

std::optional<int> readTourPlace(const QString& reply) {
    // The place ends at the first non-digit, e.g. "$3n..." gives 3.
    return reply::firstNumber(reply, true);
}

ServiceRequest tourCount() {
    return form({"uid=" + num(ServiceGameNumber)});
}

ServiceRequest tableOpen(const TZarTable& t) {
    // Like tourRegister, the body ends in "&*".
    return raw({"vid=" + num(ServiceGameNumber), "nick=" + t.Nick,
                "rating=" + reply::writeTourNumber(t.Rating), "ip=" + t.Ip, "port=" + num(t.Port),
                "keyx=" + t.Key, "R1=" + num(t.R1), "R2=" + num(t.R2), "R3=" + t.R3,
                QStringLiteral("*")});
}

ServiceRequest tableList() {
    return form({"vid=" + num(ServiceGameNumber)}, ShortRequestTimeoutMs);
}

std::optional<QList<TZarTable>> readTableList(const QString& reply) {
    QList<TZarTable> out;
    for (const QStringList& f : reply::listEntries(reply, 10)) {
        TZarTable t;
        // The first field of a table entry is not read; the rating and port must parse or the
        // whole list is rejected.
        setText(f, 2, t.Nick);
        if (!setTourDecimal(f, 3, t.Rating)) return std::nullopt;
        setText(f, 4, t.Ip);
        if (!setInt(f, 5, t.Port)) return std::nullopt;
        out.append(t);
    }
    return out;
}

ServiceRequest tableClose(const QString& nick, const QString& key) {
    return raw({"wid=" + num(ServiceGameNumber), "nick=" + nick, "keyx=" + key});
}

ServiceRequest messageCount(int channel) {
    return form({"rgid=" + num(channel)});
}
ServiceRequest messageList(int channel) {
    return form({"gid=" + num(channel)}, ShortRequestTimeoutMs);
}
ServiceRequest messageListBy(int channel, const QString& nick, const QString& city) {
    return raw({"gid=" + num(channel), "nick=" + nick, "city=" + city}, ShortRequestTimeoutMs);
}

std::optional<QList<MessageEntry>> readMessageList(const QString& reply) {
    QList<MessageEntry> out;
    // Up to eleven messages are read; the second field is skipped and fields 4 to 10 give the
    // seven texts.
    for (const QStringList& f : reply::listEntries(reply, 11)) {
        MessageEntry m;
        if (!setInt(f, 1, m.first) || !setInt(f, 3, m.second)) return std::nullopt;
        for (int i = 0; i < 7; ++i) setText(f, 4 + i, m.texts[i]);
        out.append(m);
    }
    return out;
}

ServiceRequest messagePost(int channel, const QString& nick, const QString& city,
                           const QString& country, int score, const QString& r7, const QString& r9,
                           const QString& r10) {
    // R8 is always sent as "4.0", whatever the other arguments.
    return raw({"gid=" + num(channel), "nick=" + nick, "city=" + city, "country=" + country, "score=" + num(score),
                "R7=" + r7, QStringLiteral("R8=4.0"), "R9=" + r9, "R10=" + r10,
                QStringLiteral("*")});
}

}  // namespace ops
}  // namespace chess
