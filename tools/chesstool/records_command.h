#pragma once

#include <string>
#include <vector>

namespace chess {

// "chesstool records check FILE": prints the validity code of a record file (0 valid, 1 cannot
// be opened, 2 a line too short, 3 a sum differs, 4 the signature does not match); the exit
// status is 0 for a valid file and 1 otherwise.
// "chesstool records sign FILE": recomputes the sum line and rewrites the file, then prints the
// file's validity code; the exit status is 0 when the file was signed.
// The kind of file comes from its extension (.clb, .net, .uci), else from its signature line.
// Usage errors give exit status 2.
int recordsCommand(const std::vector<std::string>& args);

}  // namespace chess
