// Writes the three record files the program ships with (an empty club, empty histories) into a
// folder, signed by the program's own code, and checks them afterwards.
//   records_gen FOLDER          write and check
//   records_gen --check FOLDER  check only
#include <QDir>
#include <cstdio>
#include <cstring>

#include "store/clubtable.h"
#include "store/historytable.h"
#include "store/recordfile.h"

using namespace chess;

namespace {

int checkAll(const QDir& folder) {
    int failures = 0;
    for (RecordKind kind : {RecordKind::Club, RecordKind::Network, RecordKind::Engine}) {
        const QString path = folder.filePath(RecordFile::fileName(kind));
        const int code = static_cast<int>(RecordFile::check(path, kind));
        std::printf("%s %d\n", qPrintable(RecordFile::fileName(kind)), code);
        if (code != 0) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool checkOnly = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !checkOnly) {
        std::fprintf(stderr, "usage: records_gen [--check] FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[argc - 1]));
    if (!checkOnly) {
        if (!QDir().mkpath(folder.path())) {
            std::fprintf(stderr, "records_gen: cannot create %s\n", argv[argc - 1]);
            return 1;
        }
        const bool written =
            ClubTable().write(folder.filePath(RecordFile::fileName(RecordKind::Club))) &&
            HistoryTable(RecordKind::Network)
                .write(folder.filePath(RecordFile::fileName(RecordKind::Network))) &&
            HistoryTable(RecordKind::Engine)
                .write(folder.filePath(RecordFile::fileName(RecordKind::Engine)));
        if (!written) {
            std::fprintf(stderr, "records_gen: cannot write the record files\n");
            return 1;
        }
    }
    return checkAll(folder);
}
