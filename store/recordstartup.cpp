/*
 * Checks and then reads the club, network history and engine history files from one folder, in
 * that order. It stops at the first file that fails and names it in the result.
 */
#include "recordstartup.h"

#include <QDir>

namespace chess {

RecordStartup::Result RecordStartup::load(const QString& folder, ClubTable& club,
                                          HistoryTable& networkHistory,
                                          HistoryTable& engineHistory) {
    Result result;
    const QDir dir(folder);
    // Returns a copy of result carrying the failed file's name and its code; ok stays false.
    auto fail = [&result](RecordKind kind, RecordValidity validity) {
        result.failedFile = RecordFile::fileName(kind);
        result.validity = validity;
        return result;
    };
    // Generic, so one lambda serves the club table and both history tables; a failed check skips
    // the read.
    auto checkAndRead = [&dir](RecordKind kind, auto& table) {
        const QString path = dir.filePath(RecordFile::fileName(kind));
        const RecordValidity validity = RecordFile::check(path, kind);
        if (validity != RecordValidity::Valid) return validity;
        // The file may change between the check and the read; the read has its own guard.
        return table.read(path);
    };

    if (const RecordValidity v = checkAndRead(RecordKind::Club, club); v != RecordValidity::Valid) {
        return fail(RecordKind::Club, v);
    }
    // Taken before the history files are loaded, so a result that fails on a history file still
    // carries the club's label.
    result.distributionLabel = club.distributionLabel();
    if (const RecordValidity v = checkAndRead(RecordKind::Network, networkHistory);
        v != RecordValidity::Valid) {
        return fail(RecordKind::Network, v);
    }
    if (const RecordValidity v = checkAndRead(RecordKind::Engine, engineHistory);
        v != RecordValidity::Valid) {
        return fail(RecordKind::Engine, v);
    }
    result.ok = true;
    return result;
}

}  // namespace chess
