// The account rules that need no network: the check of the texts typed into the account
// window, the account record that follows the club record after a rated game, and the local
// user file that keeps a saved login.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

#include "online/servicerecords.h"
#include "store/clubrecord.h"

namespace chess {

enum class TextKind { AnyCharacter = 0, Nick = 1, City = 2, Password = 3, EMail = 4 };

// 1 bad, 2 usable but holds Cyrillic letters, 3 good.
int checkAccountText(const QString& text, TextKind kind);
// A single typed character passes when it is one of the characters the texts may hold.
bool typedCharacterAllowed(QChar c);

// The account record after a counted online rated game, from the club record of its mode.
TZarGame accountRecordFrom(TZarGame current, const ClubRecord& club);

// The record saved before an online rated game may start: the coming game already counted as
// lost, the rating on the provisional scale (nearest integer to 1000 x Sco / Kon + Kon), the
// series fields cleared once the series reaches ten games.
TZarGame provisionalRecord(TZarGame current);
// The club record that mode 10 plays with, loaded from the account record.
ClubRecord clubRecordFromAccount(const TZarGame& game, const QString& nick);

// The local user file "ZarUser.zar" in the folder above the program's folder: "Zar User File",
// the nick, the enciphered password.
inline constexpr char LocalUserFileName[] = "ZarUser.zar";
inline constexpr char LocalUserFileHeader[] = "Zar User File";
inline constexpr uint16_t LocalPasswordKey = 0x2D71;

QString localUserFilePath(const QString& programFolder);
QString encipherPassword(const QString& password);
// The deciphered password with every blank, "#" and "$" turned into "-"; empty when it does not
// decipher.
QString decipherPassword(const QString& enciphered);

struct LocalUser {
    QString nick;
    QString pwc;  // enciphered password
};
// Nothing when the file is missing, unreadable or its first line differs.
std::optional<LocalUser> readLocalUser(const QString& path);
// Written through a temporary file; false when it could not be written.
bool writeLocalUser(const QString& path, const LocalUser& user);

}  // namespace chess
