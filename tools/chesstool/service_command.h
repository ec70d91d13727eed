#pragma once

#include <string>
#include <vector>

namespace chess {

// "chesstool service --address URL [--raw] OPERATION [ARGS]": runs one operation of the online
// service against the service whose root is URL and prints the parsed result (with --raw, the
// reply first). Exit status 0 when the operation succeeded, 1 when it failed, 2 on a usage
// error.
int serviceCommand(int argc, char** argv, const std::vector<std::string>& args);

}  // namespace chess
