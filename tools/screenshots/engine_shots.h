#pragma once

#include <QString>

// Writes the engine window's pictures into <out>/<language>/ for the four languages; returns
// the number of pictures that failed.
int shootEngineWindows(const QString& out);
// Writes <out>/en/engine-game.png: an engine game against stockfish after two moves each.
int shootEngineGame(const QString& bin, const QString& out);
