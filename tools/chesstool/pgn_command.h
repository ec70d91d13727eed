#pragma once

#include <string>
#include <vector>

namespace chess {

// "chesstool pgn FILE": reads the first game of a PGN file and prints its main line in long
// algebraic notation, one move a line, then "fen <FEN>" of the final position and
// "result <result>". A file the reader refuses prints its message; the exit status is then 1.
// "chesstool pgn --from-chs FILE.chs": writes a saved game as PGN to standard output.
// Usage errors give exit status 2.
int pgnCommand(const std::vector<std::string>& args);

}  // namespace chess
