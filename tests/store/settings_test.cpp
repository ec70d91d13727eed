/*
 * Tests how the program reads and writes its 22-line settings file, which is stored in the
 * windows-1251 code page with CR LF line ends. The SettingsFile fixture gives each test its own
 * temporary folder. fileBytes and linesOf turn a list of lines into file bytes and back, so a test
 * can start from sampleLines, change one line, and read the result with load or
 * Settings::fromBytes. The SettingsLine cases cover how each value line is checked on reading. The
 * other tests cover the load result, the bytes save writes, the values save must clamp, and that a
 * failed save leaves the earlier file as it was.
 */
#include "store/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

#include "store/textcipher.h"
#include "tests/support/filesizelimit.h"

using namespace chess;

namespace {

// A file as this program writes it, with values away from the defaults. Line 22 holds the
// built-in address B, which is what the program writes back after loading.
QStringList sampleLines() {
    // Bracketed headers sit at indexes 0, 2, 4, 6, 8, 10, 12 and 15, each followed by its values,
    // and seven value lines follow the last header. Line A "105л1#L" reads as first move 1, level
    // 05, diagonal off, theme 1, start mark '#' and liked mark 'L'.
    return {
        "<First Course, Level of complexity, Diagonal, Theme, X1, X2>",
        "105л1#L",
        "<Sound, Voice, Time, Rain>",
        "лилии",
        "<Board, Chess, Language>",
        "12171",
        "<IP-address>",
        "192.168.0.7",
        "<Port>",
        "4400",
        "<Player>",
        "Дмитрий",
        "<UCI>",
        "/usr/games/stockfish",
        "12",
        "<World Top Ten>",
        Settings::defaultAddressA(),
        "Ферзь",
        "2-017",
        "Казань",
        "W",
        Settings::defaultAddressB(),
    };
}

// Appends lineEnd after every line, the last one included, as save does. It then encodes in
// windows-1251, where each Cyrillic letter takes one byte.
QByteArray fileBytes(const QStringList& lines, const char* lineEnd = "\r\n") {
    QString text;
    for (const QString& line : lines) text += line + QLatin1String(lineEnd);
    return QStringEncoder("windows-1251").encode(text);
}

QStringList linesOf(const QByteArray& bytes) {
    const QString text = QStringDecoder("windows-1251").decode(bytes);
    // Text that ends with CR LF splits into a list with an empty last element. takeLast drops it,
    // and the check fails when the last line had no CR LF.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString()) << "the last line ends with CR LF";
    return lines;
}

class SettingsFile : public ::testing::Test {
  protected:
    // Made for each test and deleted with the fixture, so every test starts with no settings file.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QLatin1String(SettingsFileName)); }

    // Replaces the settings file with exactly these bytes. The ASSERTs record a fatal failure when
    // the file cannot be opened or not every byte is written.
    void write(const QByteArray& bytes) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray read() const {
        QFile file(path());
        // An absent or unreadable file gives an empty array, so a comparison against expected
        // bytes fails instead of reading stale data.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(SettingsFile, MissingFileGivesTheDefaults) {
    Settings s;
    // Values away from the defaults show that a missing file resets every field rather than
    // leaving the object as it was.
    s.level = 3;
    s.nick = QStringLiteral("Somebody");
    EXPECT_EQ(s.load(path()), SettingsLoad::Missing);
    EXPECT_EQ(s, Settings());
    EXPECT_EQ(s.firstMove, 2);
    EXPECT_EQ(s.level, 7);
    EXPECT_EQ(s.pieceSet, 1);
    EXPECT_EQ(s.engineDepth, 3);
    EXPECT_TRUE(s.showTime2);
    EXPECT_FALSE(s.rain);
    EXPECT_EQ(s.nick, QStringLiteral("Incognito"));
    EXPECT_EQ(s.country, QStringLiteral("1-001"));
    EXPECT_EQ(s.city, QStringLiteral("Moscow"));
    EXPECT_EQ(s.sex, QLatin1Char('M'));
    // When the enciphered fields hold their defaults, the accessors return the built-in plain
    // addresses.
    EXPECT_EQ(s.gamesBoardAddress(), QLatin1String(DefaultGamesBoardAddress));
    EXPECT_EQ(s.statisticsAddress(), QLatin1String(DefaultStatisticsAddress));
}

TEST_F(SettingsFile, DefaultsAreWrittenAsTheFileLaysThemOut) {
    ASSERT_TRUE(Settings().save(path()));
    const QStringList lines = linesOf(read());
    ASSERT_EQ(lines.size(), 22);
    // Line A of the defaults is first move 2, level 07, 'и' for diagonal on, theme 0, start mark
    // 'R' and liked mark 'L'. The flag line "иииил" sets the first four flags on and rain off.
    EXPECT_EQ(lines[1], QStringLiteral("207и0RL"));
    EXPECT_EQ(lines[3], QStringLiteral("иииил"));
    // Board 00, piece set 01, language 0: board and piece set take two digits each, language takes
    // one.
    EXPECT_EQ(lines[5], QStringLiteral("00010"));
    EXPECT_EQ(lines[14], QStringLiteral("3"));
    EXPECT_EQ(lines.mid(17, 4), QStringList({"Incognito", "1-001", "Moscow", "M"}));
    // The flag letters are single bytes of the Cyrillic code page.
    EXPECT_EQ(read().mid(read().indexOf("\r\n") + 2, 7), QByteArray("207\xE8"
                                                                    "0RL"));
    // The games-board address is stored enciphered with its own key, so the file line equals the
    // cipher of the default address.
    EXPECT_EQ(encipherText(DefaultGamesBoardAddress, GamesBoardAddressKey),
              lines[16].toStdString());
}

TEST_F(SettingsFile, FileRoundTripsByteForByte) {
    const QByteArray original = fileBytes(sampleLines());
    write(original);
    Settings s;
    // Complete means every line was read without the reading stopping early.
    ASSERT_EQ(s.load(path()), SettingsLoad::Complete);
    EXPECT_EQ(s.firstMove, 1);
    EXPECT_EQ(s.level, 5);
    EXPECT_FALSE(s.diagonal);
    EXPECT_EQ(s.theme, 1);
    EXPECT_FALSE(s.startReported);
    EXPECT_TRUE(s.liked);
    EXPECT_FALSE(s.sound);
    EXPECT_TRUE(s.voice);
    EXPECT_FALSE(s.showTime);
    EXPECT_TRUE(s.showTime2);
    EXPECT_TRUE(s.rain);
    EXPECT_EQ(s.board, 12);
    EXPECT_EQ(s.pieceSet, 17);
    EXPECT_EQ(s.language, 1);
    EXPECT_EQ(s.playerName, QStringLiteral("Дмитрий"));
    EXPECT_EQ(s.enginePath, QStringLiteral("/usr/games/stockfish"));
    EXPECT_EQ(s.engineDepth, 12);
    EXPECT_EQ(s.nick, QStringLiteral("Ферзь"));
    EXPECT_EQ(s.country, QStringLiteral("2-017"));
    EXPECT_EQ(s.city, QStringLiteral("Казань"));
    EXPECT_EQ(s.sex, QLatin1Char('W'));

    // Saving must give back the original bytes. This holds because every sample value is already
    // in the form save writes, the built-in address B on the last line included.
    ASSERT_TRUE(s.save(path()));
    EXPECT_EQ(read(), original);
    // A second load of the saved file gives equal settings, so reading and writing agree.
    Settings again;
    again.load(path());
    EXPECT_EQ(again, s);
}

TEST_F(SettingsFile, LineTwentyTwoIsNeverReadBack) {
    QStringList lines = sampleLines();
    // A valid cipher under the statistics key, so only the rule of never reading the last line,
    // not a failed decipher, can bring back the default.
    const QString otherB =
        QString::fromLatin1(encipherText("http://10.0.0.9/stat", StatisticsAddressKey));
    lines[21] = otherB;
    write(fileBytes(lines));
    Settings s;
    // Set in memory as well, so the check shows that load resets addressB instead of leaving it
    // alone.
    s.addressB = otherB;
    s.load(path());
    EXPECT_EQ(s.addressB, Settings::defaultAddressB());

    // What is in memory is what gets written.
    s.addressB = otherB;
    ASSERT_TRUE(s.save(path()));
    EXPECT_EQ(linesOf(read())[21], otherB);
}

TEST_F(SettingsFile, LinesEndedByLineFeedAloneReadTheSame) {
    write(fileBytes(sampleLines(), "\n"));
    Settings lf;
    // Lines ended by LF alone are all read, and the result matches the CR LF file field for field.
    EXPECT_EQ(lf.load(path()), SettingsLoad::Complete);
    write(fileBytes(sampleLines()));
    Settings crlf;
    crlf.load(path());
    EXPECT_EQ(lf, crlf);
}

// One line of the sample file replaced, and what the loaded settings must show.
struct LineCase {
    const char* name;
    int line;  // 1-based, as in the file
    const char* content;
    // Runs on the settings read from the changed file; an EXPECT failing here is reported under
    // the case name.
    std::function<void(const Settings&)> check;
};

// Lets gtest print a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SettingsLine, Reads) {
    const LineCase& c = GetParam();
    QStringList lines = sampleLines();
    // content is UTF-8 in the source, becomes a QString here, and is then encoded to the file's
    // code page by fileBytes.
    lines[c.line - 1] = QString::fromUtf8(c.content);
    c.check(Settings::fromBytes(fileBytes(lines)));
}

// Level is the two digits after the first-move character. "00" reads as 7, an offered value such
// as 3 is kept, and "04" or non-digits keep the default 7.
const LineCase lineCases[] = {
    {"LevelZeroIsSeven", 2, "100и0RL", [](const Settings& s) { EXPECT_EQ(s.level, 7); }},
    {"LevelThree", 2, "103и0RL", [](const Settings& s) { EXPECT_EQ(s.level, 3); }},
    {"LevelNotOfferedKeepsDefault", 2, "104и0RL", [](const Settings& s) { EXPECT_EQ(s.level, 7); }},
    {"LevelNotDigitsKeepsDefault", 2, "1x6и0RL", [](const Settings& s) { EXPECT_EQ(s.level, 7); }},
    {"FirstMoveOtherCharacterIsUser", 2, "305и0RL",
     [](const Settings& s) {
         // A first-move character such as '3' gives 2, and the level after it is still read.
         EXPECT_EQ(s.firstMove, 2);
         EXPECT_EQ(s.level, 5);
     }},
    {"LineAFlagsAndMarks", 2, "207X1R#",
     [](const Settings& s) {
         // 'X' in the diagonal place reads false. '#' in the liked place reads false, while 'R'
         // keeps the start reported.
         EXPECT_FALSE(s.diagonal);
         EXPECT_EQ(s.theme, 1);
         EXPECT_TRUE(s.startReported);
         EXPECT_FALSE(s.liked);
     }},
    {"UnknownThemeAndMarksKeepDefaults", 2, "207и7?!",
     [](const Settings& s) {
         // An unknown theme digit and unknown mark characters leave those fields at their
         // defaults.
         EXPECT_EQ(s.theme, 0);
         EXPECT_TRUE(s.startReported);
         EXPECT_TRUE(s.liked);
     }},
    {"ShortLineAKeepsTheRest", 2, "1",
     [](const Settings& s) {
         // A line A holding only the first-move character sets that field and leaves level,
         // diagonal and marks at their defaults.
         EXPECT_EQ(s.firstMove, 1);
         EXPECT_EQ(s.level, 7);
         EXPECT_TRUE(s.diagonal);
         EXPECT_TRUE(s.startReported);
     }},
    {"FlagXIsFalse", 4, "Xииии",
     [](const Settings& s) {
         // Only the exact Cyrillic letter reads true, so 'X' clears just the first flag.
         EXPECT_FALSE(s.sound);
         EXPECT_TRUE(s.voice && s.showTime && s.showTime2 && s.rain);
     }},
    {"LatinLookalikeIsFalse", 4, "uuuuu",
     [](const Settings& s) {
         // The Latin lookalike 'u' is a different character and reads false in every place.
         EXPECT_FALSE(s.sound || s.voice || s.showTime || s.showTime2 || s.rain);
     }},
    {"BoardOutOfRange", 6, "25031",
     [](const Settings& s) {
         // Board 25 is out of range and falls to 0, while set 03 and language 1 on the same line
         // are still read.
         EXPECT_EQ(s.board, 0);
         EXPECT_EQ(s.pieceSet, 3);
         EXPECT_EQ(s.language, 1);
     }},
    {"LanguageOutOfRange", 6, "00014", [](const Settings& s) { EXPECT_EQ(s.language, 0); }},
    {"PieceSetOutOfRange", 6, "00060", [](const Settings& s) { EXPECT_EQ(s.pieceSet, 1); }},
    {"FlatSetOnPerspectiveBoard", 6, "09030",
     [](const Settings& s) {
         // Board 9 takes sets from 11 up, so flat set 3 becomes 11. Below, set 31 on flat board 7
         // becomes 1.
         EXPECT_EQ(s.board, 9);
         EXPECT_EQ(s.pieceSet, 11);
     }},
    {"PerspectiveSetOnFlatBoard", 6, "07310",
     [](const Settings& s) {
         EXPECT_EQ(s.board, 7);
         // In the cases that follow, the player name is cut to 10 characters. Depth 255 is kept,
         // while 256, -1 or an empty line give 3. An address A that does not decipher keeps its
         // default, and the nick is cut to 12.
         EXPECT_EQ(s.pieceSet, 1);
     }},
    {"PlayerNameCutToTen", 12, "ABCDEFGHIJKLMN",
     [](const Settings& s) { EXPECT_EQ(s.playerName, QStringLiteral("ABCDEFGHIJ")); }},
    {"DepthLargest", 15, "255", [](const Settings& s) { EXPECT_EQ(s.engineDepth, 255); }},
    {"DepthTooLarge", 15, "256", [](const Settings& s) { EXPECT_EQ(s.engineDepth, 3); }},
    {"DepthNegative", 15, "-1", [](const Settings& s) { EXPECT_EQ(s.engineDepth, 3); }},
    {"DepthEmpty", 15, "", [](const Settings& s) { EXPECT_EQ(s.engineDepth, 3); }},
    {"AddressAThatDoesNotDecipher", 17, "not an address!",
     [](const Settings& s) { EXPECT_EQ(s.addressA, Settings::defaultAddressA()); }},
    {"NickCutToTwelve", 18, "ABCDEFGHIJKLMN",
     [](const Settings& s) { EXPECT_EQ(s.nick, QStringLiteral("ABCDEFGHIJKL")); }},
    {"CountryLastOfAfrica", 19, "6-054",
     [](const Settings& s) { EXPECT_EQ(s.country, QStringLiteral("6-054")); }},
    {"CountryContinentSeven", 19, "7-001",
     [](const Settings& s) {
         // Continent 7, number 49 under continent 1, a missing dash and non-digits all give 1-001,
         // while 6-054 is kept. After the country, the city is cut to 10 characters, and a sex of
         // 'F' or empty reads as 'M'.
         EXPECT_EQ(s.country, QStringLiteral("1-001"));
         EXPECT_EQ(s.city, QStringLiteral("Казань"));  // a bad code does not stop the reading
     }},
    {"CountryEuropeFortyNine", 19, "1-049",
     [](const Settings& s) { EXPECT_EQ(s.country, QStringLiteral("1-001")); }},
    {"CountryWithoutDash", 19, "1_001",
     [](const Settings& s) { EXPECT_EQ(s.country, QStringLiteral("1-001")); }},
    {"CountryNumberNotDigits", 19, "1-+12",
     [](const Settings& s) { EXPECT_EQ(s.country, QStringLiteral("1-001")); }},
    {"CityCutToTen", 20, "Петропавловск",
     [](const Settings& s) { EXPECT_EQ(s.city, QStringLiteral("Петропавло")); }},
    {"SexFIsMale", 21, "F", [](const Settings& s) { EXPECT_EQ(s.sex, QLatin1Char('M')); }},
    {"SexEmptyIsMale", 21, "", [](const Settings& s) { EXPECT_EQ(s.sex, QLatin1Char('M')); }},
};

// Each instance is named after its case, so names must stay unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsLine, ::testing::ValuesIn(lineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsCountry, ShortCountryLineStopsReading) {
    // Country lines not five characters long, whether shorter or longer, stop the reading at that
    // line.
    for (const char* country : {"1-01", "", "1-0010"}) {
        QStringList lines = sampleLines();
        lines[18] = QLatin1String(country);
        // Starts at Complete, so the check proves that fromBytes wrote the result.
        SettingsLoad result = SettingsLoad::Complete;
        const Settings s = Settings::fromBytes(fileBytes(lines), &result);
        EXPECT_EQ(result, SettingsLoad::Stopped) << country;
        EXPECT_EQ(s.country, QStringLiteral("1-001")) << country;
        EXPECT_EQ(s.city, QStringLiteral("Moscow")) << country;
        EXPECT_EQ(s.sex, QLatin1Char('M')) << country;
        EXPECT_EQ(s.nick, QStringLiteral("Ферзь")) << "the lines before it are read";
    }
}

TEST(SettingsShortFile, MissingLinesKeepTheirDefaults) {
    // Keeps the headers and values up to and including the board line.
    const QStringList lines = sampleLines().mid(0, 6);
    SettingsLoad result = SettingsLoad::Complete;
    const Settings s = Settings::fromBytes(fileBytes(lines), &result);
    EXPECT_EQ(result, SettingsLoad::Stopped);
    EXPECT_EQ(s.board, 12);
    EXPECT_EQ(s.language, 1);
    // Copies onto the defaults exactly the fields those six lines can set, so equality proves that
    // no other field moved.
    Settings expected;
    expected.firstMove = s.firstMove, expected.level = s.level, expected.diagonal = s.diagonal;
    expected.theme = s.theme, expected.startReported = s.startReported, expected.liked = s.liked;
    expected.sound = s.sound, expected.voice = s.voice, expected.showTime = s.showTime;
    expected.showTime2 = s.showTime2, expected.rain = s.rain;
    expected.board = s.board, expected.pieceSet = s.pieceSet, expected.language = s.language;
    EXPECT_EQ(s, expected);
    // Not even a line break at the end of the last line.
    EXPECT_EQ(Settings::fromBytes("x\r\n105").level, 5);
}

TEST_F(SettingsFile, FlagXIsWrittenBackAsFalse) {
    QStringList lines = sampleLines();
    lines[3] = QStringLiteral("Xииии");
    write(fileBytes(lines));
    Settings s;
    s.load(path());
    ASSERT_TRUE(s.save(path()));
    // The 'X' read as false is written back as the false letter, not as 'X'.
    EXPECT_EQ(linesOf(read())[3], QStringLiteral("лииии"));
}

TEST_F(SettingsFile, ValuesThatCannotStandInTheFileAreWrittenSafely) {
    Settings s;
    s.playerName = QStringLiteral("two\r\nlines");
    s.netAddress = QStringLiteral("a\nb");
    s.level = 123;  // three digits would shift every flag after it
    s.board = -4;
    s.pieceSet = 17;
    s.language = 9;
    s.engineDepth = 1000;
    s.nick = QStringLiteral("a nick much longer than twelve");
    s.country = QStringLiteral("1-01");  // would stop the next reading before city and sex
    s.city = QStringLiteral("Novgorod");
    s.sex = QLatin1Char('x');
    ASSERT_TRUE(s.save(path()));
    const QStringList lines = linesOf(read());
    ASSERT_EQ(lines.size(), 22);
    // Each out-of-range number is written as its default, so line A and the board line match the
    // default file.
    EXPECT_EQ(lines[1], QStringLiteral("207и0RL"));
    EXPECT_EQ(lines[5], QStringLiteral("00010"));

    Settings back;
    EXPECT_EQ(back.load(path()), SettingsLoad::Complete);
    // Each CR and each LF inside a text value becomes one space, so no value can add a line to the
    // file.
    EXPECT_EQ(back.netAddress, QStringLiteral("a b"));
    EXPECT_EQ(back.playerName, QStringLiteral("two  lines"));
    EXPECT_EQ(back.level, 7);
    EXPECT_EQ(back.board, 0);
    EXPECT_EQ(back.pieceSet, 1);
    EXPECT_EQ(back.language, 0);
    EXPECT_EQ(back.engineDepth, 3);
    // The nick comes back as its first 12 characters, the trailing space included.
    EXPECT_EQ(back.nick, QStringLiteral("a nick much "));
    // The short country was written as the default, so this load reads on to city and sex.
    EXPECT_EQ(back.country, QStringLiteral("1-001"));
    EXPECT_EQ(back.city, QStringLiteral("Novgorod"));
    EXPECT_EQ(back.sex, QLatin1Char('M'));
}

TEST_F(SettingsFile, FailedSaveLeavesTheOldFileIntact) {
    // A folder that does not exist makes save return false.
    EXPECT_FALSE(Settings().save(dir.filePath(QStringLiteral("no/such/folder/Chess.cfg"))));

    // A name so long that no temporary file can be made beside it: the write fails before
    // the old file is touched.
    const QString longPath = dir.filePath(QString(255, QLatin1Char('c')));
    const QByteArray old = fileBytes(sampleLines());
    {
        QFile file(longPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // The old bytes must still be there after the failed save.
    EXPECT_FALSE(Settings().save(longPath));
    QFile file(longPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
}

TEST_F(SettingsFile, AFullDiskLeavesTheOldFileIntact) {
    // The disk takes a few bytes only, for every user including the superuser: the save
    // fails on the file's own path and the old file keeps every byte.
    const QByteArray old = fileBytes(sampleLines());
    write(old);
    bool saved = true;
    {
        chess::testsupport::FileSizeLimit limit(16);
        // If the limit cannot be set, the test stops here instead of passing without testing
        // anything.
        ASSERT_TRUE(limit.active());
        // Saved inside the scope, so the limit is lifted before the file is read back.
        saved = Settings().save(path());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(read(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{SettingsFileName})
        << "no temporary file is left behind";
}

TEST_F(SettingsFile, ReadOnlyFolderLeavesTheOldFileIntact) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    const QByteArray old = fileBytes(sampleLines());
    write(old);
    // The owner may read and enter the folder but cannot create or rename files in it.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool saved = Settings().save(path());
    // Write permission is given back before the checks, so the temporary folder and its file can
    // still be removed afterwards.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_EQ(read(), old);
}

}  // namespace
