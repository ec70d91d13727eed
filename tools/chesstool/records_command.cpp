/*
 * Checks or signs one record file and prints its validity code as a number. kindOf takes the kind
 * from the file name, else by trying each kind's signature line. recordsCommand then signs the
 * file when asked, and always checks it afterwards. As a result, the printed code is the state of
 * the file on disk after any rewrite. A file that cannot be opened prints the CannotOpen code. A
 * file that opens but whose kind is unknown is a usage error.
 */
#include "records_command.h"

#include <cstdio>
#include <optional>

#include "store/recordfile.h"

namespace chess {

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: chesstool records check FILE\n"
                 "       chesstool records sign FILE\n");
    return 2;
}

// Kinds are tried in the order Club, Network, Engine, and the first match wins. Each kind is
// looked for on the line lineCount(kind) - 2 of that kind; with a line count of 10 that is index
// 8. Returns nullopt when the file cannot be read or no kind matches.
std::optional<RecordKind> kindOf(const QString& path) {
    if (auto kind = RecordFile::kindFromFileName(path)) return kind;
    const std::optional<QStringList> lines = RecordFile::readLines(path);
    if (!lines) return std::nullopt;
    for (RecordKind kind : {RecordKind::Club, RecordKind::Network, RecordKind::Engine}) {
        const int signatureLine = RecordFile::lineCount(kind) - 2;
        // The size check keeps at() inside the list when a short file is tried against a longer
        // kind.
        if (lines->size() > signatureLine &&
            RecordFile::kindFromSignature(lines->at(signatureLine)) == kind) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace

int recordsCommand(const std::vector<std::string>& args) {
    if (args.size() != 2 || (args[0] != "check" && args[0] != "sign")) return usage();
    const QString path = QString::fromLocal8Bit(args[1].c_str());
    const std::optional<RecordKind> kind = kindOf(path);
    if (!kind) {
        // The file is read again here only to tell an unreadable file (exit 1) from one of unknown
        // kind (exit 2).
        if (!RecordFile::readLines(path)) {
            // A file that cannot be opened is code 1 whatever its kind.
            std::printf("%d\n", static_cast<int>(RecordValidity::CannotOpen));
            return 1;
        }
        std::fprintf(stderr,
                     "chesstool records: cannot tell the kind of %s: name it .clb, .net or .uci\n",
                     args[1].c_str());
        return 2;
    }
    // A failed signing prints sign's own code and skips the check. A successful one goes on to the
    // check below.
    if (args[0] == "sign") {
        const RecordValidity signedResult = RecordFile::sign(path, *kind);
        if (signedResult != RecordValidity::Valid) {
            std::fprintf(stderr, "chesstool records: %s was not signed\n", args[1].c_str());
            std::printf("%d\n", static_cast<int>(signedResult));
            return 1;
        }
    }
    const RecordValidity validity = RecordFile::check(path, *kind);
    std::printf("%d\n", static_cast<int>(validity));
    return validity == RecordValidity::Valid ? 0 : 1;
}

}  // namespace chess
