// Writing a whole file so that it is either replaced completely or left as it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace chess {

// Writes `bytes` to a temporary file beside `path` and renames it over `path` only when every
// byte reached the disk. False (and the old file untouched, no temporary left) when anything
// fails: no room, no permission, a folder in the way.
//
// QSaveFile::commit alone is not enough: when the buffered bytes fail to reach the disk at the
// flush inside commit (a full disk, a file-size limit), Qt 6.4 still renames the short
// temporary file over the old one and reports success. The explicit flush catches it.
bool saveFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace chess
