#include "store/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace chess {

namespace {

bool isInstalled(const QString& programFolder) {
    return QFileInfo::exists(
        QDir(programFolder).filePath(QString::fromLatin1(InstalledMarkerFileName)));
}

// Copies one seed file under a temporary name first, so an interrupted copy never leaves a
// half-written record file under its real name. The copy belongs to the user: the installed
// file may be read-only, the user's copy must take the program's writes.
bool copySeed(const QString& from, const QString& to) {
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(from, part)) return false;
    QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!QFile::rename(part, to)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

}  // namespace

QStringList seedFiles(const QString& programFolder) {
    QStringList names;
    const QDir dir(programFolder);
    QFile marker(dir.filePath(QString::fromLatin1(InstalledMarkerFileName)));
    if (marker.open(QIODevice::ReadOnly)) {
        while (!marker.atEnd()) {
            const QString name = QString::fromUtf8(marker.readLine()).trimmed();
            // Plain names only: the list never reaches outside the program folder.
            if (name.isEmpty() || name.startsWith(u'#') || name.contains(u'/') ||
                name == QStringLiteral("..") || name == QStringLiteral("."))
                continue;
            names << name;
        }
        return names;
    }
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
        if (info.isExecutable() ||
            info.suffix().compare(QStringLiteral("rcc"), Qt::CaseInsensitive) == 0)
            continue;
        names << info.fileName();
    }
    return names;
}

QString dataFolder(const QString& programFolder, const QString& userFolder) {
    if (!isInstalled(programFolder) && QFileInfo(programFolder).isWritable()) return programFolder;
    if (userFolder.isEmpty() || !QDir().mkpath(userFolder)) return programFolder;
    const QDir from(programFolder), to(userFolder);
    for (const QString& name : seedFiles(programFolder)) {
        const QString target = to.filePath(name);
        if (QFileInfo::exists(target) || !QFileInfo::exists(from.filePath(name))) continue;
        copySeed(from.filePath(name), target);
    }
    return userFolder;
}

QString dataFolder(const QString& programFolder) {
    return dataFolder(programFolder,
                      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

}  // namespace chess
