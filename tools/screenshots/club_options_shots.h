#pragma once

#include <QString>

namespace chess {

// Renders the options, club, welcome and passport windows in the four languages; the number of
// pictures that failed.
int shootClubAndOptions(const QString& programFolder, const QString& outputFolder);

}  // namespace chess
