#pragma once

#include <QString>

// Saves network-game pictures of both windows into `out`; returns the number of failures.
int shootNetworkGame(const QString& bin, const QString& out, int language);
