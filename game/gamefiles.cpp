/*
 * Loads a saved game from disk and writes saved games and move lists. Every failure becomes a
 * word-table message followed by the file's bare name, and an empty text means success.
 */
#include "gamefiles.h"

#include <QFile>
#include <QFileInfo>

#include "rules/gamefile.h"
#include "store/recordfile.h"
#include "store/wordtables.h"

namespace chess {

namespace {

// Far larger than any saved game; a bigger file is not one of ours.
constexpr qint64 kLargestGameFile = 1 << 20;

QString incorrect(const QString& path) {
    return text(Word::FileIncorrectOrAbsent) + QFileInfo(path).fileName();
}

QStringList toQt(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines) out << QString::fromStdString(line);
    return out;
}

QString write(const QString& path, const std::vector<std::string>& lines) {
    if (RecordFile::writeLines(path, toQt(lines))) return {};
    // Only the bare file name follows the message, not its folder.
    return text(Word::CantFind) + QFileInfo(path).fileName();
}

}  // namespace

QString loadSavedGame(const QString& path, Game& game) {
    QFile file(path);
    // A file that cannot be opened, is over the size limit, fails to read or contains a NUL byte
    // gets the same incorrect-or-absent message.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestGameFile) return incorrect(path);
    const QByteArray bytes = file.read(kLargestGameFile + 1);
    if (file.error() != QFileDevice::NoError || bytes.contains('\0')) return incorrect(path);
    std::vector<std::string> lines;
    for (const QString& line : RecordFile::parse(bytes)) lines.push_back(line.toStdString());
    // Any error readSavedGame reports maps to that same message, so the caller never sees which
    // check failed.
    if (readSavedGame(lines, game) != SavedGameError::None) return incorrect(path);
    return {};
}

QString saveGame(const QString& path, const Game& game) {
    return write(path, savedGameLines(game));
}

QString exportHistory(const QString& path, const Game& game) {
    return write(path, game.moveList);
}

}  // namespace chess
