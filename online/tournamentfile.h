// The tournament registration file "Chess.wot" of this computer's player: ten lines, the first
// seven enciphered, two fixed lines and a check sum over the nine lines before it. Pure
// functions over bytes, so the reader can be fuzzed.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "online/servicerecords.h"

namespace chess {

// The registration file's name and the cipher key of its lines. Only this program reads the
// file, so the key is ours to choose.
inline constexpr char TournamentFileName[] = "Chess.wot";
inline constexpr uint16_t TournamentFileKey = 0x3A5C;

// What LoadTournamentPlayer found.
enum TournamentLoad {
    TourRegistered = 0,  // the file was read and the service knows the player
    TourServiceSilent = 1,
    TourUnknownToService = 2,
    TourNoFile = 3,  // missing, unreadable, a failed checksum or another game's file
};

// The sum of the registration file's check line over the bytes of lines 1 to 9 as stored:
// every byte rotated left by its position (mod 32) and combined by exclusive or.
int32_t tournamentChecksum(const QByteArray& joinedLines);

// The ten lines of the registration file for a player.
QByteArray tournamentFileBytes(const TZarTour& player);
// The player the file names (nick, country, city, e-mail, sex and key over `defaults`); nothing
// when the file is short, fails its checksum or belongs to another game.
std::optional<TZarTour> readTournamentFile(const QByteArray& bytes, const TZarTour& defaults);

// The user's tournament record before anything was read.
TZarTour tournamentDefaults();

// Today as the tournament records write dates.
QString tournamentDate();

}  // namespace chess
