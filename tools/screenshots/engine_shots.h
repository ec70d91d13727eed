#pragma once

#include <QString>

// Writes the engine window's pictures into <out>/<language>/ for the four languages; returns
// the number of pictures that failed.
int shootEngineWindows(const QString& out);
