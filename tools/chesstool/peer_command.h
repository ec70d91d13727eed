#pragma once

#include <string>
#include <vector>

// chesstool peer: a headless copy of the program's network side that plays the built-in
// computer's moves.
int peerCommand(const std::vector<std::string>& args);
