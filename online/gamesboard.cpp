/*
 * Prepares the texts the games board carries and sends the board's requests through the online
 * session's client. Typed chat text first passes chatText, which keeps only letters of Latin or
 * Cyrillic script, ASCII digits and a few marks. It then passes boardSpelling, which respells what
 * the Windows-1251 code page cannot carry. GamesBoard builds each request with ops, sends it to
 * the board address with the caller's context, and turns a failed or unreadable reply into an
 * empty answer. Sending a chat message takes two requests in turn: the message list, then the
 * post.
 */
#include "online/gamesboard.h"

#include "online/onlinesession.h"
#include "online/servicedirectory.h"
#include "online/serviceoperations.h"
#include "store/textcheck.h"

namespace chess {

namespace {

bool isPlainMark(char16_t u) {
    switch (u) {
        case u'!':
        case u'(':
        case u')':
        case u',':
        case u'-':
        case u'.':
        case u'?':
        case u'@':
        case u'_':
            return true;
        default:
            return false;
    }
}

// Digits count only in ASCII; a letter is kept by its script, so accented Latin letters pass here
// and are respelled later by boardSpelling.
bool keptByRule(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return true;
    if (isPlainMark(u)) return true;
    if (!c.isLetter()) return false;
    const QChar::Script script = c.script();
    return script == QChar::Script_Latin || script == QChar::Script_Cyrillic;
}

// A character is carried when its round trip through the Windows-1251 bytes and back gives it
// unchanged; one the code page lacks comes back different.
bool carried(QChar c) {
    return decodeReply(toCp1251(QString(c))) == QString(c);
}

QString postText(const QString& text) {
    return boardSpelling(chatText(text));
}

}  // namespace

QString chatText(const QString& typed) {
    QString out;
    out.reserve(typed.size());
    // One character in, one out, so the text keeps its length; a blank becomes "_".
    for (QChar c : typed) out += keptByRule(c) ? c : QLatin1Char('_');
    return out;
}

QString boardSpelling(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // From here on the output may grow: "ä" becomes two characters.
        if (carried(c)) {
            out += c;
            continue;
        }
        switch (c.unicode()) {
            case u'ä':
                out += QStringLiteral("ae");
                continue;
            case u'ö':
                out += QStringLiteral("oe");
                continue;
            case u'ü':
                out += QStringLiteral("ue");
                continue;
            case u'Ä':
                out += QStringLiteral("Ae");
                continue;
            case u'Ö':
                out += QStringLiteral("Oe");
                continue;
            case u'Ü':
                out += QStringLiteral("Ue");
                continue;
            case u'ß':
                out += QStringLiteral("ss");
                continue;
            default:
                break;
        }
        // An accented letter without its accents ("é" is "e"), when that is a letter the code
        // page has.
        QString base;
        // Compatibility decomposition splits a letter into its base and combining marks; the marks
        // are not letters and are dropped. Example: "é" gives "e" plus an acute accent, and only
        // "e" is kept. A letter with no carried part, and anything that is not a letter, becomes
        // "_".
        if (c.isLetter())
            for (QChar d : QString(c).normalized(QString::NormalizationForm_KD))
                if (d.isLetter() && carried(d)) base += d;
        out += base.isEmpty() ? QStringLiteral("_") : base;
    }
    return out;
}

QString chatStamp(const QDateTime& now) {
    // The stamp does not go through chatText, so its ":" characters stay; chatText leaves "Chess"
    // as it is.
    return now.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char('_') +
           now.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('_') +
           chatText(QStringLiteral("Chess"));
}

QString shownBoardText(const QString& text) {
    QString out = text;
    // Every "_" turns back into a blank, including one the user typed as "_".
    out.replace(QLatin1Char('_'), QLatin1Char(' '));
    return out;
}

bool passportUsable(const BoardIdentity& who) {
    // Both checks use CheckText's grades, so a usable passport may still hold a nick that is not
    // good enough to send a series score.
    return CheckText(who.nick, 1) != TextBad && CheckText(who.city, 2) != TextBad;
}

bool passportSendable(const BoardIdentity& who) {
    return CheckText(who.nick, 1) == TextGood && CheckText(who.city, 2) != TextBad;
}

std::optional<ChatMessage> chatMessage(const QString& typed, const QDateTime& now) {
    // Only the message text passes the chat rule; the stamp is only respelled.
    if (typed.isEmpty()) return std::nullopt;
    return ChatMessage{postText(typed), boardSpelling(chatStamp(now))};
}

// Lists 2 and 3 have their own channels; list 1 and any other number get the series list's
// channel.
int worldListChannel(int list) {
    switch (list) {
        case 2:
            return SecondListChannel;
        case 3:
            return RatedListChannel;
        default:
            return SeriesListChannel;
    }
}

void GamesBoard::applyDirectory(const std::optional<QString>& document) {
    bool chat = chatOpen;
    // gamesBoardAnswer is asked even without a document, with chat passed in and out, but neither
    // flag changes when there is no document.
    const QString answer = gamesBoardAnswer(document, 2, chat);
    if (!document) return;
    chatOpen = chat;
    // "pause" closes the world top ten, "old" keeps it as it was, and any other answer opens it.
    if (answer == QLatin1StringView("pause"))
        worldTopTenOpen = false;
    else if (answer != QLatin1StringView("old"))
        worldTopTenOpen = true;
}

void GamesBoard::list(int channel, QObject* context, ListAnswer done) {
    session_.client().send(session_.addresses().board, ops::messageList(channel), context,
                           [done](const ServiceReply& r) {
                               // A failed reply, or one readMessageList cannot read, gives no list
                               // rather than an empty one, so callers can tell an empty board from
                               // a lost request.
                               done(r.ok ? ops::readMessageList(r.text) : std::nullopt);
                           });
}

void GamesBoard::listBy(int channel, const QString& nick, const QString& city, QObject* context,
                        ListAnswer done) {
    session_.client().send(session_.addresses().board, ops::messageListBy(channel, nick, city),
                           context, [done](const ServiceReply& r) {
                               done(r.ok ? ops::readMessageList(r.text) : std::nullopt);
                           });
}

void GamesBoard::count(int channel, QObject* context,
                       std::function<void(std::optional<int>)> done) {
    session_.client().send(session_.addresses().board, ops::messageCount(channel), context,
                           [done](const ServiceReply& r) {
                               // The count is the last number the reply holds.
                               done(r.ok ? ops::readLastNumber(r.text) : std::nullopt);
                           });
}

bool GamesBoard::sendChat(const BoardIdentity& who, const QString& typed, const QDateTime& now,
                          QObject* context, std::function<void(bool)> done) {
    const auto message = chatMessage(typed, now);
    if (!message) return false;
    // The true return below comes before either answer arrives; done reports the outcome later,
    // and false when the list cannot be had.
    list(ChatChannel, context, [this, who, message, context, done](auto entries) {
        if (!entries) return done(false);
        // The newest message comes first; an empty chat starts at 1.
        const int newest = entries->isEmpty() ? 0 : entries->first().second;
        session_.client().send(
            session_.addresses().board,
            ops::messagePost(ChatChannel, who.nick, who.city, who.country, newest + 1,
                             QString(who.sex), message->text, message->stamp),
            context, [done](const ServiceReply& r) {
                // The post counts as sent only when the reply is ok and carries a number.
                done(r.ok && ops::readLastNumber(r.text).has_value());
            });
    });
    return true;
}

void GamesBoard::postSeriesScore(const BoardIdentity& who, int score, QObject* context,
                                 std::function<void(std::optional<int>)> done) {
    // A series score carries "#" in place of the text and the stamp; the last number of the reply
    // is taken as the place.
    session_.client().send(
        session_.addresses().board,
        ops::messagePost(SeriesListChannel, who.nick, who.city, who.country, score,
                         QString(who.sex), QStringLiteral("#"), QStringLiteral("#")),
        context, [done](const ServiceReply& r) {
            done(r.ok ? ops::readLastNumber(r.text) : std::nullopt);
        });
}

}  // namespace chess
