#pragma once

#include <QString>

// Writes into <out>/<language>/ for the four languages: the game screen with the take back
// button after a few moves (a flat and a perspective board), the open Game menu with the take
// back, PGN and FEN items, and the message windows of a bad PGN file and a bad FEN. Returns the
// number of pictures that failed.
int shootTakeBackAndRecords(const QString& bin, const QString& out);
