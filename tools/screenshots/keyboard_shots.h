#pragma once

#include <QString>

// Writes <out>/<language>/keys-flat.png and keys-perspective.png for the four languages: the game
// screen with a move typed in the move box (its hint on the perspective board), the last move in
// words, and the board's focus square with
// a piece picked up by key. Returns the number of pictures that failed.
int shootKeyboardPlay(const QString& bin, const QString& out);
