/*
 * Checks saving, loading and exporting games as files. A saved game loads back with the same
 * board, colours, move number and move list. A bad or absent file is reported by name and leaves
 * the target game as it was. A failed write keeps the earlier file byte for byte and leaves no
 * temporary file behind. Each test works inside its own QTemporaryDir, which is deleted with its
 * contents when the test ends.
 */
#include "game/gamefiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "rules/book.h"
#include "store/wordtables.h"
#include "tests/support/filesizelimit.h"

namespace chess {
namespace {

// The heading holds non-ASCII text, so the saved encoding can be checked.
Game sampleGame() {
    Game g;
    g.newGame(1);  // the player has Black
    g.moveList[0] = "Пётр - Computer";
    applyMove(g, TopSide, moveFromText("e2e4", 1));
    applyMove(g, BottomSide, moveFromText("e7e5", 1));
    return g;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, which no saved game equals.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(GameFiles, SaveLoadAndExport) {
    QTemporaryDir dir;
    const Game saved = sampleGame();
    const QString chs = dir.filePath("Game1.chs"), txt = dir.filePath("Game1.txt");
    ASSERT_EQ(saveGame(chs, saved), QString());
    ASSERT_EQ(exportHistory(txt, saved), QString());
    // The Cyrillic heading is stored in Windows-1251, the lines end in CR LF.
    const QByteArray bytes = readAll(chs);
    // Exact bytes of the heading as it must appear in the file.
    EXPECT_TRUE(bytes.contains("\xCF\xB8\xF2\xF0 - Computer\r\n"));
    EXPECT_TRUE(bytes.startsWith("42365324\r\n"));
    EXPECT_TRUE(readAll(txt).contains("01. E2:E4   E7:E5\r\n"));

    Game loaded;
    // The target starts with the other colour, so topSideColour 1 can only come from the file.
    loaded.newGame(2);
    ASSERT_EQ(loadSavedGame(chs, loaded), QString());
    EXPECT_EQ(loaded.pos.board, saved.pos.board);
    EXPECT_EQ(loaded.pos.topSideColour, 1);
    EXPECT_EQ(loaded.moveNumber, saved.moveNumber);
    EXPECT_EQ(loaded.moveList, saved.moveList);
}

TEST(GameFiles, BadFilesAreReportedAndChangeNothing) {
    QTemporaryDir dir;
    // Three cases: too few lines, binary bytes, and a word where a number belongs; the explicit
    // length 12 keeps the bytes after the leading zero.
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"short.chs", "42563324\r\n11111111\r\n"},
        {"garbage.chs", QByteArray("\x00\x01\x02\xFF binary", 12)},
        {"number.chs",
         "42563324\r\n11111111\r\n00000000\r\n00000000\r\n00000000\r\n00000000\r\n"
         "AAAAAAAA\r\nDBCFECBD\r\n1\r\nseven\r\n"},
    };
    const Game before = sampleGame();
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contents);
        f.close();
        Game g = before;
        // The message ends with the file's name, not its full path.
        EXPECT_EQ(loadSavedGame(path, g), text(Word::FileIncorrectOrAbsent) + c.name);
        EXPECT_EQ(g.pos, before.pos);
        EXPECT_EQ(g.moveList, before.moveList);
    }
    Game g = before;
    // For a missing file the test only requires some message.
    EXPECT_FALSE(loadSavedGame(dir.filePath("absent.chs"), g).isEmpty());
}

TEST(GameFiles, AFailedWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString chs = dir.filePath("Game1.chs");
    ASSERT_EQ(saveGame(chs, sampleGame()), QString());
    const QByteArray old = readAll(chs);
    ASSERT_FALSE(old.isEmpty());

    // The same path again, but the disk takes no more than a few bytes: the save fails, says
    // so, and the old game is still there byte for byte.
    Game longer = sampleGame();
    applyMove(longer, TopSide, moveFromText("g1f3", 1));
    applyMove(longer, BottomSide, moveFromText("b8c6", 1));
    QString saved, exported;
    {
        // Writes are capped at 8 bytes until the end of this block; active() is asserted so the
        // test cannot pass without the cap.
        testsupport::FileSizeLimit limit(8);
        ASSERT_TRUE(limit.active());
        saved = saveGame(chs, longer);
        // The export targets the same .chs path and must fail the same way.
        exported = exportHistory(chs, longer);
    }
    EXPECT_EQ(saved, text(Word::CantFind) + "Game1.chs");
    EXPECT_EQ(exported, text(Word::CantFind) + "Game1.chs");
    EXPECT_EQ(readAll(chs), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Game1.chs"})
        << "no temporary file is left behind";

    // A path under a plain file cannot be written at all.
    EXPECT_EQ(saveGame(chs + "/inside.chs", Game{}), text(Word::CantFind) + "inside.chs");
    EXPECT_EQ(readAll(chs), old);
}

}  // namespace
}  // namespace chess
