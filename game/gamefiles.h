// Saved games (*.chs) and exported move lists (*.txt) on disk: Windows-1251 text with CR LF line
// ends, written atomically. The move list lines are UTF-8 in memory.
#pragma once

#include <QString>

#include "rules/game.h"

namespace chess {

// Each returns an empty text on success, else the message for the message window (a word-table
// text followed by the file name). A failed load leaves the game exactly as it was; a failed
// write leaves the old file as it was.
QString loadSavedGame(const QString& path, Game& game);
QString saveGame(const QString& path, const Game& game);
QString exportHistory(const QString& path, const Game& game);

}  // namespace chess
