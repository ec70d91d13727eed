/*
 * Tests the fixed-width record files: a 17-line club table and 12-line network and engine
 * histories, each ending with a signature line and a sum line. The helpers build populated tables
 * in memory. The tests write them, read them back, damage their lines and re-check them.
 * RecordFile supplies the checks, the signing that recomputes sums, field formatting and the
 * code-page encoding. ClubTable keeps the member ladder and the top ten. MemberPassword scrambles
 * passwords, and RecordStartup loads the three files in order and stops at the first one that
 * fails.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "store/clubtable.h"
#include "store/historytable.h"
#include "store/memberpassword.h"
#include "store/recordfile.h"
#include "store/recordstartup.h"
#include "tests/support/filesizelimit.h"

using namespace chess;

namespace {

// An absent file reads as empty, so byte comparisons fail rather than throw.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The totals are kept consistent: 12+9+2 wins, losses and draws make 23 games, and 1+1+1 series
// results make 3 series games.
ClubRecord member(const QString& name, int score) {
    ClubRecord r = ClubTable::newMember(name, QStringLiteral("pw"));
    r.games = 23;
    r.wins = 12;
    r.losses = 9;
    r.draws = 2;
    r.score = score;
    r.seriesGames = 3;
    r.seriesWins = 1;
    r.seriesLosses = 1;
    r.seriesDraws = 1;
    r.seriesScore = 0;
    r.memberRating = 1250;
    r.computerRating = 1180;
    return r;
}

// Slots 1 to 3 are filled in descending score order (9, 3, -4). A Cyrillic name exercises the code
// page. Two top-ten rows are set, and the remaining rows stay as a fresh table has them.
ClubTable populatedClub() {
    ClubTable club;
    club.slot(1) = member(QStringLiteral("Иван"), 9);
    club.slot(2) = member(QStringLiteral("Anna"), 3);
    club.slot(3) = member(QStringLiteral("Bob"), -4);
    club.topTen()[0] = {QStringLiteral("Anna"), 8, false};
    club.topTen()[1] = {QStringLiteral("Иван"), -2, false};
    return club;
}

// Only the first entry is filled. The engine kind gets an engine opponent and a depth of 12; the
// network kind gets depth 0, which its lines have no field for.
HistoryTable populatedHistory(RecordKind kind) {
    HistoryTable table(kind);
    HistoryEntry& e = table.entries()[0];
    e.free = false;
    e.date = QStringLiteral("07.03.2024");
    e.userName = QStringLiteral("Пётр");
    e.opponentName = kind == RecordKind::Engine ? QStringLiteral("Stockfish 16") : "Guest";
    e.userWins = 2;
    e.opponentWins = 5;
    e.games = 9;
    e.depth = kind == RecordKind::Engine ? 12 : 0;
    return table;
}

// Gives the in-memory lines, which are what checkLines and the damage lambdas below work on.
QStringList linesOf(RecordKind kind) {
    switch (kind) {
        case RecordKind::Club:
            return populatedClub().lines();
        default:
            return populatedHistory(kind).lines();
    }
}

}  // namespace

// The files the program ships with are written by the same code at build time.
TEST(RecordFiles, ShippedFilesAreValidAndRoundTripByteForByte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString club = dir.filePath("Chess.clb");
    const QString net = dir.filePath("Chess.net");
    const QString uci = dir.filePath("Chess.uci");
    // Default-constructed tables are written, standing for the shipped files.
    ASSERT_TRUE(ClubTable().write(club));
    ASSERT_TRUE(HistoryTable(RecordKind::Network).write(net));
    ASSERT_TRUE(HistoryTable(RecordKind::Engine).write(uci));

    const std::vector<std::pair<QString, RecordKind>> files = {
        {club, RecordKind::Club}, {net, RecordKind::Network}, {uci, RecordKind::Engine}};
    for (const auto& [path, kind] : files) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(RecordFile::check(path, kind), RecordValidity::Valid);
        const QByteArray before = readBytes(path);
        // Signing a file whose sums already match must rewrite the same bytes.
        EXPECT_EQ(RecordFile::sign(path, kind), RecordValidity::Valid);
        EXPECT_EQ(readBytes(path), before) << "signing a valid file changes nothing";
    }

    // Free entries are lines of "#" of the entry's full length.
    const QStringList clubLines = RecordFile::readLines(club).value();
    // A club file has 17 lines, the last two being the signature and the sums.
    ASSERT_EQ(clubLines.size(), 17);
    // A free member slot is 70 '#' characters, and the free entry at index 14 is 17 characters
    // long.
    EXPECT_EQ(clubLines[0], QString(70, u'#'));
    EXPECT_EQ(clubLines[14], QString(17, u'#'));
    // Free history entries are 51 characters for network and 63 for engine, matching the entry
    // layouts tested further down.
    EXPECT_EQ(RecordFile::readLines(net).value()[9], QString(51, u'#'));
    EXPECT_EQ(RecordFile::readLines(uci).value()[9], QString(63, u'#'));
    // Lines end in CR LF on disk.
    EXPECT_TRUE(readBytes(net).endsWith("\r\n"));

    // A member is put in slot 1 first, so the comparison shows that a successful read replaces the
    // whole table.
    ClubTable readClub;
    readClub.slot(1) = member("Someone", 1);
    ASSERT_EQ(readClub.read(club), RecordValidity::Valid);
    EXPECT_EQ(readClub, ClubTable());
}

TEST(RecordFiles, PopulatedTablesRoundTripThroughTheirFiles) {
    QTemporaryDir dir;
    const ClubTable club = populatedClub();
    const QString clubPath = dir.filePath("Chess.clb");
    ASSERT_TRUE(club.write(clubPath));
    EXPECT_EQ(RecordFile::check(clubPath, RecordKind::Club), RecordValidity::Valid);
    ClubTable clubBack;
    ASSERT_EQ(clubBack.read(clubPath), RecordValidity::Valid);
    EXPECT_EQ(clubBack, club);
    const QString clubCopy = dir.filePath("copy.clb");
    ASSERT_TRUE(clubBack.write(clubCopy));
    // Writing the read-back table reproduces the original bytes, so reading loses nothing that
    // writing puts out.
    EXPECT_EQ(readBytes(clubCopy), readBytes(clubPath));

    for (RecordKind kind : {RecordKind::Network, RecordKind::Engine}) {
        const HistoryTable table = populatedHistory(kind);
        const QString path = dir.filePath(RecordFile::fileName(kind));
        ASSERT_TRUE(table.write(path));
        EXPECT_EQ(RecordFile::check(path, kind), RecordValidity::Valid);
        HistoryTable back(kind);
        ASSERT_EQ(back.read(path), RecordValidity::Valid);
        EXPECT_EQ(back, table);
        const QString copy = dir.filePath("copy");
        ASSERT_TRUE(back.write(copy));
        EXPECT_EQ(readBytes(copy), readBytes(path));
    }
}

// Every way a file can be damaged, for each kind, with the code the check reports.
TEST(RecordFiles, CheckReportsEachKindOfDamage) {
    struct Case {
        const char* what;
        std::function<void(QStringList&)> damage;
        RecordValidity expected;
    };
    const std::vector<Case> cases = {
        {"untouched", [](QStringList&) {}, RecordValidity::Valid},
        {"a record character changed",
         [](QStringList& l) { l[0][12] = l[0][12] == u'7' ? u'8' : u'7'; },
         RecordValidity::SumDiffers},
        {"two characters of a record line swapped",
         [](QStringList& l) { std::swap(l[0][0], l[0][1]); }, RecordValidity::SumDiffers},
        {"a record line one character longer", [](QStringList& l) { l[1].append(u' '); },
         RecordValidity::SumDiffers},
        {"a sum digit changed",
         [](QStringList& l) {
             // Index 20 of the sum line falls within the digits, past the 10-character prefix that
             // the check ignores.
             QChar& c = l.last()[20];
             c = c == u'1' ? u'2' : u'1';
         },
         RecordValidity::SumDiffers},
        {"the sum-line prefix changed",
         [](QStringList& l) { l.last().replace(0, 10, "0123456789"); }, RecordValidity::Valid},
        {"text after the sums", [](QStringList& l) { l.last().append("tail"); },
         RecordValidity::Valid},
        {"signature mark changed", [](QStringList& l) { l[l.size() - 2][0] = u'~'; },
         RecordValidity::SignatureMismatch},
        {"signature kind changed", [](QStringList& l) { l[l.size() - 2].replace(2, 3, "xyz"); },
         RecordValidity::SignatureMismatch},
        {"a record line too short", [](QStringList& l) { l[0].chop(1); },
         RecordValidity::LineTooShort},
        {"the sum line too short", [](QStringList& l) { l.last().chop(1); },
         RecordValidity::LineTooShort},
        {"the signature line too short", [](QStringList& l) { l[l.size() - 2].truncate(16); },
         RecordValidity::LineTooShort},
        {"the sum line missing", [](QStringList& l) { l.removeLast(); },
         RecordValidity::LineTooShort},
    };
    QTemporaryDir dir;
    for (RecordKind kind : {RecordKind::Club, RecordKind::Network, RecordKind::Engine}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(RecordFile::kindTag(kind).toStdString() + ": " + c.what);
            QStringList lines = linesOf(kind);
            c.damage(lines);
            // The in-memory check and the on-disk check must agree on every case and kind.
            EXPECT_EQ(RecordFile::checkLines(kind, lines), c.expected);
            const QString path = dir.filePath("damaged");
            ASSERT_TRUE(RecordFile::writeLines(path, lines));
            EXPECT_EQ(RecordFile::check(path, kind), c.expected);
        }
    }
    EXPECT_EQ(RecordFile::check(dir.filePath("absent.clb"), RecordKind::Club),
              RecordValidity::CannotOpen);
    // A club file is not a network history, whatever its sums say.
    EXPECT_EQ(
        RecordFile::checkLines(RecordKind::Network, populatedHistory(RecordKind::Engine).lines()),
        RecordValidity::SignatureMismatch);
}

TEST(RecordFiles, SigningRepairsTheSumsOnlyAndKeepsThePrefix) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Chess.clb");
    QStringList lines = populatedClub().lines();
    // The first character of slot 3's line is changed, turning "Bob" into "Xob" and breaking the
    // sums.
    lines[2][0] = u'X';
    // The sum line's prefix is replaced; signing must keep this new prefix.
    lines[16].replace(0, 10, "abcdefgoqx");
    ASSERT_TRUE(RecordFile::writeLines(path, lines));
    ASSERT_EQ(RecordFile::check(path, RecordKind::Club), RecordValidity::SumDiffers);

    EXPECT_EQ(RecordFile::sign(path, RecordKind::Club), RecordValidity::Valid);
    EXPECT_EQ(RecordFile::check(path, RecordKind::Club), RecordValidity::Valid);
    ClubTable club;
    ASSERT_EQ(club.read(path), RecordValidity::Valid);
    EXPECT_EQ(club.sumLinePrefix(), "abcdefgoqx");
    // The distribution label is the last three characters of the sum-line prefix.
    EXPECT_EQ(club.distributionLabel(), "oqx");
    EXPECT_EQ(club.slot(3).memberName, "Xob");

    // A file with a line short of its length cannot be signed and is left alone.
    lines[0].chop(5);
    ASSERT_TRUE(RecordFile::writeLines(path, lines));
    const QByteArray before = readBytes(path);
    // Signing refuses a short file and writes nothing.
    EXPECT_EQ(RecordFile::sign(path, RecordKind::Club), RecordValidity::LineTooShort);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(RecordFile::sign(dir.filePath("absent"), RecordKind::Club),
              RecordValidity::CannotOpen);
}

TEST(RecordFiles, SumsCountDecodedCharacterCodesByPosition) {
    // Twelve lines make a network history, and index 11 is the sum line, which is left out of its
    // own sums.
    QStringList lines(12);
    lines[0] = QStringLiteral("abc");
    // The sum uses the decoded code 1080, not the byte 232 stored in the file.
    lines[1] = QStringLiteral("и");  // byte 0xE8 in the file, code 1080 in the text
    lines[11] = QStringLiteral("ignored, this is the sum line");
    // A: 97+98+99+1080; B (even positions): 98; C (positions divisible by 3): 99.
    EXPECT_EQ(RecordFile::sums(RecordKind::Network, lines), "001374000098000099");
    EXPECT_EQ(RecordFile::encode(u"и"), QByteArray("\xE8"));

    // Sums past six digits wrap rather than widen the sum line.
    lines[0] = QString(1000, QChar(0x0451));  // 1000 x 1105
    lines[1].clear();
    EXPECT_EQ(RecordFile::sums(RecordKind::Network, lines).left(6), "105000");
}

TEST(RecordFiles, ParsingAcceptsBothLineEnds) {
    // CR LF and LF both end a line, and a last line without an ending is kept.
    EXPECT_EQ(RecordFile::parse("a\r\nb\nc"), QStringList({"a", "b", "c"}));
    // A final line ending does not add an empty line, so "a\r\n\r\n" gives "a" and one empty line.
    EXPECT_EQ(RecordFile::parse("a\r\n\r\n"), QStringList({"a", ""}));
    EXPECT_EQ(RecordFile::parse(""), QStringList());
    // Serialising writes CR LF after every line, the last one included.
    EXPECT_EQ(RecordFile::serialize({"a", "b"}), QByteArray("a\r\nb\r\n"));
}

TEST(RecordFiles, MemberSlotFieldsSitAtTheirPositions) {
    ClubRecord r;
    r.memberName = QStringLiteral("Ivan");
    r.memberPassword = QStringLiteral("KgQjWdEhRz");
    r.games = 123;
    r.wins = 60;
    r.losses = 50;
    r.draws = 13;
    r.score = 10;
    r.seriesGames = 3;
    r.seriesWins = 1;
    r.seriesLosses = 2;
    r.seriesDraws = 0;
    r.seriesScore = -1;
    r.memberRating = 1234;
    r.computerRating = 987;
    const QString line = ClubTable::memberLine(r);
    // The widths are: name 10, password 10, games, wins, losses and draws 6 each, score 7, series
    // wins, losses and draws 2 each, series score 4, member rating 5 and computer rating 4, giving
    // 70. Series games has no field of its own; here it equals 1+2+0.
    EXPECT_EQ(line, "Ivan      KgQjWdEhRz   123    60    50    13     10 1 2 0  -1 1234 987");
    EXPECT_EQ(line.size(), 70);
    EXPECT_EQ(ClubTable::memberFromLine(line), r);

    r.seriesWins = 0;
    r.seriesLosses = 0;
    r.seriesScore = 0;
    // Indices 51 to 60 hold series wins, losses, draws and series score; zeros are written as "0",
    // not left blank.
    EXPECT_EQ(ClubTable::memberLine(r).mid(51, 10), " 0 0 0   0");

    // A default record is a free slot and is written as all '#'.
    const ClubRecord free;
    EXPECT_EQ(ClubTable::memberLine(free), QString(70, u'#'));
    EXPECT_TRUE(ClubTable::memberFromLine(QString(70, u'#')).isFree());
    // Only position 26 decides whether a slot is free.
    QString almostFree = line;
    // Index 25 is the last digit of the games field, yet a '#' there alone makes the whole slot
    // read as free.
    almostFree[25] = u'#';
    EXPECT_TRUE(ClubTable::memberFromLine(almostFree).isFree());
}

TEST(RecordFiles, HistoryEntryFieldsSitAtTheirPositions) {
    const HistoryTable net = populatedHistory(RecordKind::Network);
    const QString netLine = net.entryLine(net.entries()[0]);
    // The network layout is date 10, user 10, opponent 10, then user wins, opponent wins and games
    // at 7 each: 51 characters.
    EXPECT_EQ(netLine, "07.03.2024Пётр      Guest           2      5      9");
    EXPECT_EQ(netLine.size(), 51);
    EXPECT_EQ(net.entryFromLine(netLine), net.entries()[0]);

    const HistoryTable uci = populatedHistory(RecordKind::Engine);
    const QString uciLine = uci.entryLine(uci.entries()[0]);
    // The engine layout widens the opponent to 20 and appends a 2-character depth, so games "9"
    // runs straight into depth "12": 63 characters.
    EXPECT_EQ(uciLine, "07.03.2024Пётр      Stockfish 16              2      5      912");
    EXPECT_EQ(uciLine.size(), 63);
    EXPECT_EQ(uci.entryFromLine(uciLine), uci.entries()[0]);

    EXPECT_TRUE(net.entryFromLine(QString(51, u'#')).free);
    EXPECT_TRUE(uci.entryFromLine(QString(63, u'#')).free);
}

TEST(RecordFiles, FieldsNeverOutgrowTheirWidth) {
    struct Case {
        long long value;
        int width;
        const char* text;
    };
    for (const Case& c : {Case{5, 4, "   5"}, Case{-12, 7, "    -12"}, Case{9999, 4, "9999"},
                          Case{10000, 4, "9999"}, Case{-1000, 4, "-999"}, Case{123, 2, "99"},
                          Case{-5, 2, "-5"}, Case{-50, 2, "-9"}}) {
        // A number too large for its width clamps to all nines. A negative one keeps a character
        // for the sign, so width 4 bottoms out at -999 and width 2 at -9.
        EXPECT_EQ(RecordFile::numberField(c.value, c.width), c.text) << c.value;
    }
    // Text is cut to its width.
    EXPECT_EQ(RecordFile::textField(u"Maximilian-Alexander", 10), "Maximilian");
    // Newlines and tabs become spaces, and the result is padded on the right.
    EXPECT_EQ(RecordFile::textField(u"a\nb\tc", 10), "a b c     ");
    // A field that does not parse as a number reads as 0.
    EXPECT_EQ(RecordFile::number("  abc  ", 1, 7), 0);
    EXPECT_EQ(RecordFile::number("    -12", 1, 7), -12);
}

// A name typed with characters the code page lacks must not make the next start refuse the file:
// the sums have to be those of the text as it reads back.
TEST(RecordFiles, NamesOutsideTheCodePageStillGiveAValidFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Chess.clb");
    ClubTable club;
    club.slot(1) = member(QStringLiteral("Jürgen😀"), 1);
    club.topTen()[0] = {QStringLiteral("Ŝtefano"), 3, false};
    ASSERT_TRUE(club.write(path));
    EXPECT_EQ(RecordFile::check(path, RecordKind::Club), RecordValidity::Valid);
    ClubTable back;
    ASSERT_EQ(back.read(path), RecordValidity::Valid);
    // Characters the code page lacks read back as '?', one per character: the emoji, two UTF-16
    // units long, becomes a single '?'.
    EXPECT_EQ(back.slot(1).memberName, "J?rgen?");
    EXPECT_EQ(back.topTen()[0].name, "?tefano");
    // The replacement keeps the line at its 70-character width.
    EXPECT_EQ(RecordFile::readLines(path).value()[0].size(), 70);
}

TEST(RecordFiles, AFailedReadKeepsWhatWasLoaded) {
    QTemporaryDir dir;
    const ClubTable club = populatedClub();
    ClubTable kept = club;
    EXPECT_EQ(kept.read(dir.filePath("absent")), RecordValidity::CannotOpen);
    EXPECT_EQ(kept, club);

    const QString shortFile = dir.filePath("short");
    QStringList lines = ClubTable().lines();
    lines[3].chop(1);
    ASSERT_TRUE(RecordFile::writeLines(shortFile, lines));
    EXPECT_EQ(kept.read(shortFile), RecordValidity::LineTooShort);
    EXPECT_EQ(kept, club);

    HistoryTable history = populatedHistory(RecordKind::Network);
    // The same short file fails the history read too, and the populated history is kept intact.
    EXPECT_EQ(history.read(shortFile), RecordValidity::LineTooShort);
    EXPECT_EQ(history, populatedHistory(RecordKind::Network));
}

TEST(RecordFiles, AFailedWriteReportsFailure) {
    QTemporaryDir dir;
    // The target is a folder: nothing can be put there, and the folder is left as it was.
    const QString folder = dir.filePath("Chess.clb");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The target folder must survive the failed write still being a folder.
    EXPECT_FALSE(populatedClub().write(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A missing parent folder is not created; the write just fails.
    EXPECT_FALSE(HistoryTable().write(dir.filePath("no/such/folder/Chess.net")));

    // A full disk under the history file's own path: the write fails and the old file stays whole.
    const QString path = dir.filePath("Chess.net");
    ASSERT_TRUE(HistoryTable(RecordKind::Network).write(path));
    const QByteArray old = readBytes(path);
    bool written = true;
    {
        // The limit of 64 bytes holds only inside this scope and is lifted before the file is read
        // back.
        chess::testsupport::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        written = populatedHistory(RecordKind::Network).write(path);
    }
    EXPECT_FALSE(written);
    // The old bytes remain, so the failed write leaves no partial file at the path.
    EXPECT_EQ(readBytes(path), old);
}

TEST(RecordFiles, KindsComeFromExtensionOrSignature) {
    // The extension is matched without regard to case.
    EXPECT_EQ(RecordFile::kindFromFileName("/x/Chess.CLB"), RecordKind::Club);
    EXPECT_EQ(RecordFile::kindFromFileName("Chess.uci"), RecordKind::Engine);
    EXPECT_EQ(RecordFile::kindFromFileName("Chess.cfg"), std::nullopt);
    EXPECT_EQ(RecordFile::kindFromSignature(RecordFile::signatureLine(RecordKind::Network)),
              RecordKind::Network);
    // Without the leading character 127, the kind letters alone are not recognised.
    EXPECT_EQ(RecordFile::kindFromSignature("snet"), std::nullopt);
    EXPECT_GE(RecordFile::signatureLine(RecordKind::Club).size(), 17);
}

TEST(RecordFiles, TheSignatureLineIsPinnedByteForByte) {
    // Character 127, "s", then the kind; on disk the next-to-last line of every file.
    const struct {
        RecordKind kind;
        QByteArray mark;
    } cases[] = {
        {RecordKind::Club, QByteArray("\x7f" "sclb")},
        {RecordKind::Network, QByteArray("\x7f" "snet")},
        {RecordKind::Engine, QByteArray("\x7f" "suci")},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark.toStdString());
        const QString path = dir.filePath(RecordFile::fileName(c.kind));
        if (c.kind == RecordKind::Club)
            ASSERT_TRUE(populatedClub().write(path));
        else
            ASSERT_TRUE(populatedHistory(c.kind).write(path));
        // Splitting on LF leaves an empty last element after the final line ending, and each line
        // still ends in CR.
        QList<QByteArray> lines = readBytes(path).split('\n');
        ASSERT_EQ(lines.takeLast(), QByteArray());
        // 17 lines for a club file, 12 for a history.
        ASSERT_EQ(lines.size(), c.kind == RecordKind::Club ? 17 : 12);
        EXPECT_TRUE(lines[lines.size() - 2].startsWith(c.mark)) << lines[lines.size() - 2].toStdString();
        EXPECT_GE(lines[lines.size() - 2].size(), 17 + 1) << "17 characters and the CR";

        // A line made from the literal bytes is recognised; a near miss is not.
        const QString line = QString::fromLatin1(c.mark + " anything at all");
        EXPECT_EQ(RecordFile::kindFromSignature(line), c.kind);
        QByteArray wrongMark = c.mark;
        wrongMark[0] = '\x7e';
        EXPECT_EQ(RecordFile::kindFromSignature(QString::fromLatin1(wrongMark + " anything")),
                  std::nullopt);
        QByteArray wrongS = c.mark;
        // The "s" is matched case-sensitively.
        wrongS[1] = 'S';
        EXPECT_EQ(RecordFile::kindFromSignature(QString::fromLatin1(wrongS + " anything")),
                  std::nullopt);
    }
}

TEST(ClubLadder, RemovingAMemberMovesTheLaterOnesUp) {
    ClubTable club;
    for (int i = 1; i <= 5; ++i) club.slot(i) = member(QString("M%1").arg(i), 10 - i);
    // The removed member goes to slot 6, the scratch slot, members after it move up one, and slot
    // 5 becomes free.
    club.removeMember(2);
    EXPECT_EQ(club.slot(6).memberName, "M2");
    EXPECT_EQ(club.slot(2).memberName, "M3");
    EXPECT_EQ(club.slot(4).memberName, "M5");
    EXPECT_TRUE(club.slot(5).isFree());

    // Slot 6 is not a ladder slot either, so removing it leaves slots 1 to 5 as they were.
    club.removeMember(0);  // not a member slot: nothing happens
    club.removeMember(6);
    EXPECT_EQ(club.slot(1).memberName, "M1");
    EXPECT_EQ(club.slot(4).memberName, "M5");
}

// Re-insertion of the scratch slot into a ladder of members with these scores.
TEST(ClubLadder, ReinsertionKeepsTheLadderOrderedByScore) {
    struct Case {
        std::vector<int> ladder;  // scores of slots 1.. (the rest free)
        int moved;
        int expectedSlot;
        std::vector<int> after;  // scores of occupied slots afterwards
    };
    const std::vector<Case> cases = {
        {{}, 0, 1, {0}},
        {{5, 3}, 4, 2, {5, 4, 3}},
        {{5, 3}, 3, 2, {5, 3, 3}},  // an equal score goes before the member already there
        {{5, 3}, 5, 1, {5, 5, 3}},
        {{5, 3}, -2, 3, {5, 3, -2}},  // the first free slot
        {{9, 8, 7, 6}, 1, 5, {9, 8, 7, 6, 1}},
        {{9, 8, 7, 6, 5}, 7, 3, {9, 8, 7, 7, 6}},  // a full ladder loses its last member
        {{9, 8, 7, 6, 5}, 1, 5, {9, 8, 7, 6, 1}},  // slot 5 is the last one considered
    };
    for (const Case& c : cases) {
        ClubTable club;
        for (size_t i = 0; i < c.ladder.size(); ++i) {
            club.slot(int(i) + 1) = member(QString("L%1").arg(i), c.ladder[i]);
        }
        club.slot(6) = member("Moved", c.moved);
        // Slot 6 holds the member being moved. It goes before the first member with an equal or
        // lower score, or into the first free slot. Only slots 1 to 5 are considered, so a full
        // ladder drops its last member. The return value is the slot taken.
        EXPECT_EQ(club.reinsertMember(), c.expectedSlot) << "moved score " << c.moved;
        std::vector<int> after;
        for (int i = 1; i <= 5 && !club.slot(i).isFree(); ++i) after.push_back(club.slot(i).score);
        EXPECT_EQ(after, c.after) << "moved score " << c.moved;
        EXPECT_EQ(club.slot(c.expectedSlot).memberName, "Moved");
    }
}

TEST(ClubTopTen, ScoresEnterBeforeTheFirstRowTheyEqualOrExceed) {
    ClubTable club;
    for (int i = 0; i < 10; ++i) club.topTen()[i] = {QString("R%1").arg(i), 10 - i, false};
    // Rows score 10, 9, ..., 1.
    struct Case {
        int score;
        ClubTable::TopTenResult result;
        int place;
    };
    // Rows hold scores 10 down to 1. A score of 5 meets row index 5 first, whose score is 5, so it
    // takes place 6. A score of 0 exceeds no row of a full table and is refused, leaving place at
    // 0.
    for (const Case& c : {Case{11, ClubTable::TopTenResult::Entered, 1},
                          Case{10, ClubTable::TopTenResult::Entered, 1},
                          Case{5, ClubTable::TopTenResult::Entered, 6},
                          Case{1, ClubTable::TopTenResult::Entered, 10},
                          Case{0, ClubTable::TopTenResult::NotEntered, 0}}) {
        ClubTable t = club;
        int place = 0;
        EXPECT_EQ(t.enterTopTen("New", c.score, &place), c.result) << c.score;
        EXPECT_EQ(place, c.place) << c.score;
        if (c.result == ClubTable::TopTenResult::Entered) {
            EXPECT_EQ(t.topTen()[c.place - 1], (TopTenEntry{"New", c.score, false}));
            // The rows below moved down one; the old tenth row is gone.
            if (c.place < 10) {
                EXPECT_EQ(t.topTen()[c.place], club.topTen()[c.place - 1]);
            }
            // After an entry above place 10, the old ninth row, "R8" with score 2, becomes the
            // tenth.
            EXPECT_EQ(t.topTen()[9].name, c.place == 10 ? "New" : "R8");
        } else {
            EXPECT_EQ(t, club);
        }
    }

    ClubTable empty;
    int place = 0;
    // Rows of an empty table take any score, even -10, at place 1.
    EXPECT_EQ(empty.enterTopTen("First", -10, &place), ClubTable::TopTenResult::Entered);
    EXPECT_EQ(place, 1);
    EXPECT_EQ(empty.enterTopTen("Second", -10, &place), ClubTable::TopTenResult::Entered);
    EXPECT_EQ(place, 1);
    // An equal score goes in first, so "Second" pushes "First" down to row 2.
    EXPECT_EQ(empty.topTen()[1].name, "First");
}

TEST(MemberPasswords, ScrambleIsReversibleAndMatchesPaddedEntries) {
    for (const QString& typed :
         {QString("abc"), QString("12345"), QString("Пароль"), QString(""), QString("a b#")}) {
        const QString scrambled = MemberPassword::scramble(typed);
        EXPECT_EQ(scrambled.size(), 10);
        // Spaces and '#' never appear in the stored form, since '#' marks free slots and fields
        // are padded with spaces.
        EXPECT_FALSE(scrambled.contains(u' ') || scrambled.contains(u'#'))
            << scrambled.toStdString();
        // Unscrambling gives back the typed text in its padded form, not as typed.
        EXPECT_EQ(MemberPassword::unscramble(scrambled), MemberPassword::padded(typed));
        EXPECT_TRUE(MemberPassword::matches(scrambled, typed));
    }
    const QString stored = MemberPassword::scramble(u"abc  ");
    // Trailing padding makes "abc  " and "abc" the same password, while "ab" differs.
    EXPECT_TRUE(MemberPassword::matches(stored, u"abc"));
    EXPECT_FALSE(MemberPassword::matches(stored, u"abd"));
    EXPECT_FALSE(MemberPassword::matches(stored, u"ab"));
    EXPECT_NE(stored.left(6), QString("abc  ").left(6));
    // Password texts are scrambled, so the same letter at two places looks different.
    const QString same = MemberPassword::scramble(u"aaaaa");
    // Scrambling depends on position, so two-character groups from five equal letters differ.
    EXPECT_NE(same.mid(0, 2), same.mid(2, 2));
    // A stored form edited by hand reads as some password, never as a crash.
    EXPECT_EQ(MemberPassword::unscramble(QStringLiteral("!!")).size(), 5);

    ClubRecord r = ClubTable::newMember("Newbie", "xy");
    EXPECT_EQ(r.games, 0);
    EXPECT_EQ(r.memberRating, 1200);
    EXPECT_EQ(r.computerRating, 1200);
    // The scrambled password survives writing the record to a member line and reading it back.
    EXPECT_TRUE(MemberPassword::matches(
        ClubTable::memberFromLine(ClubTable::memberLine(r)).memberPassword, u"xy"));
}

// At start-up the first missing or damaged file stops the program; the files before it are read.
TEST(RecordStartup, ChecksAndReadsTheFilesInOrder) {
    struct Case {
        const char* damaged;  // file name to tamper with, or nullptr
        bool removeIt;
        const char* failedFile;
        RecordValidity validity;
    };
    // The files are loaded in the order club, network, engine. A damaged or removed file is
    // reported with its name and its check result.
    for (const Case& c : {Case{nullptr, false, "", RecordValidity::Valid},
                          Case{"Chess.clb", false, "Chess.clb", RecordValidity::SumDiffers},
                          Case{"Chess.net", true, "Chess.net", RecordValidity::CannotOpen},
                          Case{"Chess.uci", false, "Chess.uci", RecordValidity::SumDiffers}}) {
        SCOPED_TRACE(c.failedFile);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        ASSERT_TRUE(populatedClub().write(folder.filePath("Chess.clb")));
        ASSERT_TRUE(populatedHistory(RecordKind::Network).write(folder.filePath("Chess.net")));
        ASSERT_TRUE(populatedHistory(RecordKind::Engine).write(folder.filePath("Chess.uci")));
        if (c.damaged && c.removeIt) {
            ASSERT_TRUE(QFile::remove(folder.filePath(c.damaged)));
        } else if (c.damaged) {
            QStringList lines = RecordFile::readLines(folder.filePath(c.damaged)).value();
            // Changing index 3 of the first record line breaks the sums in any kind of file.
            lines[0][3] = u'Z';
            ASSERT_TRUE(RecordFile::writeLines(folder.filePath(c.damaged), lines));
        }

        ClubTable club;
        HistoryTable network(RecordKind::Network);
        HistoryTable engine(RecordKind::Engine);
        const RecordStartup::Result result = RecordStartup::load(dir.path(), club, network, engine);
        EXPECT_EQ(result.ok, c.damaged == nullptr);
        EXPECT_EQ(result.failedFile, c.failedFile);
        EXPECT_EQ(result.validity, c.validity);
        // The club is read unless it is the failed file itself.
        const bool clubRead = !c.damaged || QString(c.damaged) != "Chess.clb";
        EXPECT_EQ(club == populatedClub(), clubRead);
        // The label "lnx" is taken from the populated club's sum-line prefix as written, and stays
        // empty when the club is not read.
        EXPECT_EQ(result.distributionLabel, clubRead ? "lnx" : "");
        // The network file is read only when nothing failed or when the failure came later, at the
        // engine file.
        EXPECT_EQ(network == populatedHistory(RecordKind::Network),
                  !c.damaged || QString(c.damaged) == "Chess.uci");
    }
}
