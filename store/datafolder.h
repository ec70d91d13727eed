// Where the program keeps the files it writes: the settings and the record files.
//
// A portable program folder (a build folder, an unpacked copy) keeps them beside the executable.
// An installed copy keeps them in the user's own data folder instead, because its program folder
// belongs to the system: the folder is installed with the file InstalledMarkerFileName, which
// lists the files that seed a new user's folder (the shipped, signed record files), one name a
// line. A program folder that cannot be written is treated the same way, its seed files being
// every plain file in it other than executables, resource packs and the marker.
//
// The resource packs are always read from the program folder.
#pragma once

#include <QString>
#include <QStringList>

namespace chess {

// The marker file of an installed program folder.
inline constexpr char InstalledMarkerFileName[] = "Chess.seed";

// The data folder for the program folder `programFolder`: the program folder itself when it is
// portable, otherwise the per-user folder (QStandardPaths::AppDataLocation), created and filled
// with the seed files it lacks. Files already in the user's folder are never replaced. When the
// user's folder cannot be made, the program folder is returned, and the program's own checks
// report what is missing.
QString dataFolder(const QString& programFolder);

// The same with the per-user folder given.
QString dataFolder(const QString& programFolder, const QString& userFolder);

// The names of the files that seed a user's folder from the program folder.
QStringList seedFiles(const QString& programFolder);

}  // namespace chess
