#pragma once

#include <string>
#include <vector>

// chesstool engine --engine PATH [--depth N] [--level D] [--white|--black] [--move-time S]:
// a whole game between the built-in computer in the user's seat and an engine.
int engineCommand(const std::vector<std::string>& args);
