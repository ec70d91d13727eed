// The service directory document fetched at start-up, and the set of addresses the program
// talks to. Entries are "name", one separator character, the value, "#". Address values in the
// document are enciphered and deciphered only when used.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace chess {

// The cipher key under which the directory hands out the account service's address. The
// games board and statistics addresses use the keys the settings file keeps them under.
inline constexpr uint16_t AccountAddressKey = 0x51E7;

// The value that starts one character after name, up to the next "#"; nothing when the name is
// missing or its value has no end.
std::optional<QString> directoryValue(const QString& document, const QString& name);

// The games board address the directory gives for mode 1 ("WTGamesPath") or 2 ("WTGamesPatt"):
// "old" when there is no document or no such entry, "pause" when the board pauses, else the
// (enciphered) value. chatOpen is set unless the document pauses the chat.
QString gamesBoardAnswer(const std::optional<QString>& document, int mode, bool& chatOpen);

struct DirectoryNews {
    bool show = false;  // the flag value was "Y"
    QString lines[3];
    int number = 0;
};
// The news after "NewsChess3.8": a flag, three lines and a number, each ended by "#".
DirectoryNews directoryNews(const QString& document);

// Every address the online half uses, in plain text.
struct ServiceAddresses {
    QString account;
    QString statistics;
    QString board;
    QString avatarFolder;
    QString avatarUpload;
    QString payment;
    QString directory;
    QString publicAddress;
    QString download;   // the program's download page
    QString storeLink;  // the mobile version
    QString help[2];    // the help pages, one opened at random

    // The addresses of a reference service whose root is base ("http://host:port").
    static ServiceAddresses forService(const QString& base);

    // The addresses named by the plain configuration file (its first non-empty line is the
    // service root), or those of DefaultServiceBase when there is no such file.
    static ServiceAddresses fromConfigFile(const QString& path);

    // Takes what the fetched directory names: the account, statistics and games board
    // ("WTGamesPatt", unless the board is paused) addresses replace the built-in ones, the links ("DownLoad_Link_Chess", "Google_Play_Link_Chess",
    // "Help_Link_Chess_1", "Help_Link_Chess_2") replace the old ones. Enciphered values that do not
    // decipher are ignored.
    void applyDirectory(const QString& document);
};

// The root of the reference service the program uses out of the box.
inline constexpr char DefaultServiceBase[] = "http://127.0.0.1:8080";
// The plain configuration file beside the executable that names another service's root.
inline constexpr char ServiceConfigFileName[] = "Chess.svc";

}  // namespace chess
