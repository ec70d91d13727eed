// The records the online service hands back and takes: the account, its profile, the user's
// record for this game, tournament players, open tables, world statistics, top-list and
// message entries. Every field starts at the value an operation sets before it sends.
#pragma once

#include <QString>
#include <array>

namespace chess {

// The game number that statistics, tournament, table and message requests carry.
inline constexpr int ServiceGameNumber = 27;
// The games board's channels: the chat every game of the service shares, and this game's three
// world lists (the club series, a list no build writes to, the rated online games).
inline constexpr int ChatChannel = 100;
inline constexpr int SeriesListChannel = ServiceGameNumber;
inline constexpr int SecondListChannel = ServiceGameNumber + 100;
inline constexpr int RatedListChannel = ServiceGameNumber + 300;
// The field prefix of this game's fields on the account service.
inline constexpr char AccountFieldPrefix[] = "rorez";

struct TInfo14 {
    QString Name1, Name2, About, Telephone, EMailO, Skype, WebSite, OK, VK, Telegram, FaceBook,
        Twitter, Instagramm, YouTube;

    bool operator==(const TInfo14&) const = default;
};

struct TZarUser {
    QString Nick;
    QString Pw;
    QString City;
    QString Country1;
    QString Country2 = QStringLiteral("1-001");
    QChar Sex = QLatin1Char('#');
    QString EMail;
    QString DateR = QStringLiteral("00.00.0000");
    QString R01, R02, R03;
    int R04 = 0;  // the balance of Zars
    int R05 = 0;
    int R06 = 0;
    QString PwC;
    TInfo14 Info;
};

struct TZarGame {
    int Kon = 0;
    int Score = 0;
    int Sessions = 0;
    double Rating = 0.0;
    QChar PlayNow = QLatin1Char('N');
    int R1 = 0;
    QString R2 = QStringLiteral("#");
    int Place = 0;
    int Best = 0;
    int Best5 = 0, Best6 = 0, Best7 = 0, Best8 = 0;
    int KonL = 0;
    QChar WindA, WindB;
    quint8 WhoL = 0, SkL = 0;
    int Bank = 0;
    quint8 DoBank = 0;
    int Win = 0, WinL = 0;
    int Won = 0, WonL = 0;
    int Nih = 0, NihL = 0;
    int Sco = 0, ScoL = 0;
};

struct TZarTour {
    int GID = 0;
    QString Nick, Country, City;
    QChar Sex = QLatin1Char('M');
    QString Email;
    QString Key;
    QString Date1;
    double Rating = 0.0;
    int Sessions = 0;
    QString Date2;
    int R13 = 0, R14 = 0;
    QString R15;
    int Place = 0;
};

struct TZarTable {
    int GID = 0;
    QString Nick = QStringLiteral("#");
    double Rating = 0.0;
    QString Ip = QStringLiteral("#");
    int Port = 0;
    QString Key = QStringLiteral("#");
    int R1 = 0, R2 = 0;
    QString R3 = QStringLiteral("#");
};

struct TZarStat {
    int GID = ServiceGameNumber;
    int Stat1 = 0, Stat2 = 0, Stat3 = 0;
    QString Stat4;
    std::array<int, 12> StatX{};
    int StatY = 0;
    QString StatZ;
};

// One line of the world top list.
struct TopListEntry {
    QString nick, city, country;
    QChar sex = QLatin1Char('M');
    double rating = 0.0;
};

// One message of the games board: two integers and seven texts.
struct MessageEntry {
    int first = 0;
    int second = 0;
    std::array<QString, 7> texts{"#", "#", "#", "#", "#", "#", "#*"};
};

}  // namespace chess
