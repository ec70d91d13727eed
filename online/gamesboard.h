// The games board as the chat and the world top-ten windows use it: the chat's text rule and
// stamp, the chat send (the newest number first, then the post with the next one), the three
// world lists with their counts and the user's own entries, and the series score's post. The
// directory may close the chat or the world top ten for a while; the flags say so.
#pragma once

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "online/servicerecords.h"

namespace chess {

class OnlineSession;

// The public identity every chat message and world-list entry carries: the passport.
struct BoardIdentity {
    QString nick;
    QString city;
    QString country;  // "d-nnn"
    QChar sex = QLatin1Char('M');
};

// The chat's text rule: every character that is not a Cyrillic or Latin letter (accented Latin
// letters such as umlauts included), an ASCII digit or one of ! ( ) , - . ? @ _ becomes "_", so
// blanks travel as "_".
QString chatText(const QString& typed);
// The board's records travel in the Windows-1251 code page. A letter it lacks is spelled with
// letters it has (umlauts and "ß" the German way, other accents dropped) instead of arriving as
// "?"; anything else it lacks becomes "_".
QString boardSpelling(const QString& text);
// The stamp of a chat message: the local time, "_", the local date, "_", the game's name.
QString chatStamp(const QDateTime& now);
// A board text as the windows show it: every "_" a blank again.
QString shownBoardText(const QString& text);
// Whether the passport may speak in the chat (nick and city at least usable), and whether a
// series score may be sent under it (a good nick, a usable city).
bool passportUsable(const BoardIdentity& who);
bool passportSendable(const BoardIdentity& who);
// The request fields of one chat message after the rule: text, stamp; empty text when nothing
// is to be sent.
struct ChatMessage {
    QString text;
    QString stamp;
};
std::optional<ChatMessage> chatMessage(const QString& typed, const QDateTime& now);

class GamesBoard {
  public:
    explicit GamesBoard(OnlineSession& session) : session_(session) {}

    // The window flags of the service directory: the chat is paused by "CTGamesPause", the world
    // top ten by "WTGamesPause"; without a directory both keep what they were.
    bool chatOpen = true;
    bool worldTopTenOpen = true;
    void applyDirectory(const std::optional<QString>& document);

    // Each answer runs later, unless context is gone by then.
    using ListAnswer = std::function<void(std::optional<QList<MessageEntry>>)>;
    void list(int channel, QObject* context, ListAnswer done);
    void listBy(int channel, const QString& nick, const QString& city, QObject* context,
                ListAnswer done);
    void count(int channel, QObject* context, std::function<void(std::optional<int>)> done);

    // Sends one chat message: the list first for the newest number, then the post with that
    // number plus one. False, with no request made, when the text is empty.
    bool sendChat(const BoardIdentity& who, const QString& typed, const QDateTime& now,
                  QObject* context, std::function<void(bool sent)> done);
    // The score of a completed ten-game series to the first world list; the answer is the place.
    void postSeriesScore(const BoardIdentity& who, int score, QObject* context,
                         std::function<void(std::optional<int> place)> done);

  private:
    OnlineSession& session_;
};

// The channel of world list 1, 2 or 3.
int worldListChannel(int list);

}  // namespace chess
