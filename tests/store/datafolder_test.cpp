/*
 * Checks how dataFolder(program, user) chooses where the record files live. ProgramFolder builds
 * an installed-looking layout under a temporary root, with or without the marker file. Without the
 * marker, dataFolder returns the program folder and creates nothing. With the marker, it returns
 * the user's folder, seeded with writable copies of the files that seedFiles reads from the
 * marker. When the user's folder cannot be used, it falls back to the program folder.
 */
#include "store/datafolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace chess;

namespace {

// ASSERT_TRUE in a void helper only returns from the helper, so a failed open skips the write
// without stopping the test. Permissions are applied after writing, so a read-only file can still
// be created this way. By default the owner can read and write and others can read.
void writeFile(const QString& path, const QByteArray& bytes,
               QFileDevice::Permissions permissions = QFileDevice::ReadOwner |
                                                      QFileDevice::WriteOwner |
                                                      QFileDevice::ReadOther) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    file.close();
    QFile::setPermissions(path, permissions);
}

// An unreadable or absent file gives an empty array, so a comparison with the expected content
// fails instead of throwing.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// A program folder as installed: the executable, a pack, three record files and the marker.
struct ProgramFolder {
    // The root is declared first because members are initialised in declaration order, and the
    // program and user paths below are built from it.
    QTemporaryDir root;
    QString program = root.filePath(QStringLiteral("lib/chess"));
    // Only a path: the user's folder is not created here, so the tests can check whether
    // dataFolder makes it.
    QString user = root.filePath(QStringLiteral("home/.local/share/chess"));

    explicit ProgramFolder(bool installed) {
        QDir().mkpath(program);
        const QDir dir(program);
        // The executable stub holds only the first bytes of an ELF header and is executable by the
        // owner.
        writeFile(dir.filePath("chess"),
                  "\x7f"
                  "ELF",
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The ".rcc" pack is present so that the marker-less seed list can be shown to leave packs
        // out.
        writeFile(dir.filePath("ZarBoards02.rcc"), "qres");
        // Installed files are often read-only; the user's copies must not be.
        for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
            writeFile(dir.filePath(name), QByteArray("record ") + name,
                      QFileDevice::ReadOwner | QFileDevice::ReadOther);
        // The marker names the three record files, one per line.
        if (installed)
            writeFile(dir.filePath(InstalledMarkerFileName), "Chess.clb\nChess.net\nChess.uci\n");
    }
};

}  // namespace

TEST(DataFolder, PortableFolderKeepsItsDataBesideTheExecutable) {
    ProgramFolder folder(false);
    // With no marker the user's path is never made.
    EXPECT_EQ(dataFolder(folder.program, folder.user), folder.program);
    EXPECT_FALSE(QFileInfo::exists(folder.user));
}

TEST(DataFolder, InstalledCopyFillsTheUsersFolderOnceAndKeepsTheUsersFiles) {
    ProgramFolder folder(true);
    ASSERT_EQ(dataFolder(folder.program, folder.user), folder.user);
    const QDir user(folder.user);
    for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readBytes(user.filePath(name)), QByteArray("record ") + name);
        // The sources were written read-only, yet each copy must be writable by its owner.
        EXPECT_TRUE(QFileInfo(user.filePath(name)).permissions() & QFileDevice::WriteOwner);
    }
    // Only the listed files: no pack, no executable, no marker, no half-copied leftovers.
    EXPECT_EQ(user.entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"Chess.clb", "Chess.net", "Chess.uci"}));

    // The user's club has changed since; a later start keeps it and restores a lost file.
    writeFile(user.filePath("Chess.clb"), "the user's club");
    // A deleted seed file stands for one the user has lost; the second start below must bring it
    // back from the program folder.
    QFile::remove(user.filePath("Chess.uci"));
    ASSERT_EQ(dataFolder(folder.program, folder.user), folder.user);
    EXPECT_EQ(readBytes(user.filePath("Chess.clb")), "the user's club");
    EXPECT_EQ(readBytes(user.filePath("Chess.uci")), "record Chess.uci");
    // The installed folder itself is never written.
    EXPECT_EQ(readBytes(QDir(folder.program).filePath("Chess.clb")), "record Chess.clb");
}

TEST(DataFolder, MarkerNamesOutsideTheProgramFolderAreIgnored) {
    ProgramFolder folder(true);
    const QDir program(folder.program);
    // This file sits one level above the program folder, where "../secret" in the marker would
    // point.
    writeFile(folder.root.filePath("lib/secret"), "secret");
    writeFile(program.filePath(InstalledMarkerFileName),
              "# seeds\n../secret\n/etc/passwd\n..\n\nChess.net\nMissing.dat\n");
    // Comment lines, parent references, absolute paths, ".." and blank lines are dropped. A plain
    // name is kept even when no such file exists, as "Missing.dat" is. Only names that exist get
    // copied, which is why the user's folder ends up with Chess.net alone.
    EXPECT_EQ(seedFiles(folder.program), QStringList({"Chess.net", "Missing.dat"}));
    ASSERT_EQ(dataFolder(folder.program, folder.user), folder.user);
    EXPECT_EQ(QDir(folder.user).entryList(QDir::Files), QStringList({"Chess.net"}));
    // The escaping name would land beside the user's folder; nothing may appear there.
    EXPECT_FALSE(QFileInfo::exists(folder.root.filePath("home/.local/share/secret")));
}

TEST(DataFolder, WithoutMarkerTheSeedsAreThePlainFilesOtherThanPacksAndPrograms) {
    ProgramFolder folder(false);
    // Without a marker, the seeds are the plain files left after dropping the ".rcc" pack and the
    // executable, listed by name.
    EXPECT_EQ(seedFiles(folder.program), QStringList({"Chess.clb", "Chess.net", "Chess.uci"}));
}

TEST(DataFolder, UserFolderThatCannotBeMadeFallsBackToTheProgramFolder) {
    ProgramFolder folder(true);
    // A plain file stands where the user's folder should go.
    QDir().mkpath(folder.root.filePath("home"));
    writeFile(folder.root.filePath("home/blocked"), "file");
    // The path runs through a plain file, so the folder cannot be made, and dataFolder falls back
    // to the program folder.
    EXPECT_EQ(dataFolder(folder.program, folder.root.filePath("home/blocked/chess")),
              folder.program);
    // An empty user path gets the same fallback.
    EXPECT_EQ(dataFolder(folder.program, QString()), folder.program);
}
