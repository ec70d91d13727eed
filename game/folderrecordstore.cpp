/*
 * Maps each record kind to its file name inside folder_ and lets the club and history tables write
 * themselves there, returning whether that worked.
 */
#include "folderrecordstore.h"

#include <QDir>

namespace chess {

QString FolderRecordStore::pathOf(RecordKind kind) const {
    return QDir(folder_).filePath(RecordFile::fileName(kind));
}

bool FolderRecordStore::writeClub(const ClubTable& club) {
    return club.write(pathOf(RecordKind::Club));
}

bool FolderRecordStore::writeHistory(const HistoryTable& history) {
    return history.write(pathOf(history.kind()));
}

}  // namespace chess
