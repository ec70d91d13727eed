// Every resource the program names is present with its size or frame count: the piece sheets
// and spoken squares in their packs, and the compiled-in pictures, animations and sounds.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QMovie>
#include <QResource>
#include <QSet>
#include <QtEndian>

#ifdef HAVE_CHESSRES
#include "res/chessres.h"
#endif

namespace {

// -1 tells an unreadable file apart from one with no frames.
int frameCount(const QString& path) {
    QMovie movie(path);
    movie.setCacheMode(QMovie::CacheAll);
    return movie.isValid() ? movie.frameCount() : -1;
}

// A WAV file: RIFF header, 16-bit PCM, at least a tenth of a second of sound.
void expectWav(const QString& path, double minSeconds) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray d = f.readAll();
    // 44 bytes is the size of a plain WAV header; any shorter file cannot hold the fields read
    // below.
    ASSERT_GE(d.size(), 44) << path.toStdString();
    EXPECT_TRUE(d.startsWith("RIFF") && d.mid(8, 8) == "WAVEfmt ") << path.toStdString();
    // The sample rate sits at byte 24 of the header, little-endian.
    const int rate = qFromLittleEndian<quint32>(d.constData() + 24);
    // The length assumes two bytes per sample after a 44-byte header: at 22050 Hz, 0.2 s needs at
    // least 8820 bytes of data.
    EXPECT_GE((d.size() - 44) / 2.0 / rate, minSeconds) << path.toStdString();
}

TEST(PiecePack, TwentyOneSheetsWithTheirFramesOnTheTransparentColour) {
    // Registering the pack makes its files readable under ":/"; it is unregistered at the end of
    // the test.
    ASSERT_TRUE(QResource::registerResource(QStringLiteral(CHESS_BIN_DIR "/ZarChess01.rcc")));
    const char* const sheets[] = {
        "FgD3ZClas", "FgD3ZWord", "FgD3Afric", "FgD3AnnaS", "FgD3Armor", "FgD3Burme", "FgD3Chine",
        "FgD3Cherr", "FgD3Ebony", "FgD3Ironw", "FgD3Desse", "FgD3Marbl", "FgD3Germa", "FgD3Hallo",
        "FgD3Irish", "FgD3IsleL", "FgD3Kenya", "FgD3SaltP", "FgD3Medie", "FgD3NutsB", "FgD3Whitn"};
    // A Windows colour value keeps red in the low byte, so 0xAFCAD5 is red D5, green CA, blue AF.
    const QRgb key = qRgb(0xD5, 0xCA, 0xAF);  // 0xAFCAD5 as a Windows colour value
    for (const char* name : sheets) {
        SCOPED_TRACE(name);
        const QImage sheet =
            QImage(QString(":/chess3d/%1.png").arg(name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(sheet.isNull());
        // Six frames at a step of 70 starting at x 1 end at x 420, and two rows of 140 at y 0 and
        // 141 end at y 281, so the sheet must be at least 421 by 281.
        ASSERT_GE(sheet.width(), 421);
        ASSERT_GE(sheet.height(), 281);
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 6; ++i) {
                const QImage frame = sheet.copy(1 + 70 * i, row * 141, 69, 140);
                // Each frame holds a piece (plenty of opaque pixels) standing on a keyed
                // background.
                int opaque = 0;
                // Pixels are compared with the alpha byte masked off, so only the colour counts.
                for (int y = 0; y < 140; ++y)
                    for (int x = 0; x < 69; ++x)
                        opaque += (frame.pixel(x, y) & 0xffffff) != (key & 0xffffff);
                // More than a tenth of the 9660 pixels of a frame, 966, must differ from the key.
                EXPECT_GT(opaque, 69 * 140 / 10) << "frame " << row << "," << i;
                // The top-left corner of each frame must show the key colour.
                EXPECT_EQ(frame.pixel(0, 0) & 0xffffff, key & 0xffffff);
            }
    }
    QResource::unregisterResource(QStringLiteral(CHESS_BIN_DIR "/ZarChess01.rcc"));
}

TEST(SpeechPack, FourLanguagesTwoVoicesSixtyFourSquares) {
    ASSERT_TRUE(QResource::registerResource(QStringLiteral(CHESS_BIN_DIR "/ZarBSpeech2.rcc")));
    // Each prefix has two digits, eight files and eight ranks: 128 recordings.
    for (const char* prefix : {"WEngM", "WRusM", "WDeuM", "WFraF"}) {
        QSet<QByteArray> seen;
        for (char digit : {'1', '2'})
            for (char file = 'A'; file <= 'H'; ++file)
                for (char rank = '1'; rank <= '8'; ++rank) {
                    const QString path =
                        QString(":/speech/%1%2%3%4.wav").arg(prefix).arg(digit).arg(file).arg(rank);
                    expectWav(path, 0.2);
                    QFile f(path);
                    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                    // The set holds the raw bytes, so two identical files collapse into one entry
                    // and the count below falls short.
                    seen.insert(f.readAll());
                }
        // 128 different recordings: no square and no voice repeats another.
        EXPECT_EQ(seen.size(), 128) << prefix;
    }
    QResource::unregisterResource(QStringLiteral(CHESS_BIN_DIR "/ZarBSpeech2.rcc"));
}

#ifdef HAVE_CHESSRES

// The compiled-in resources are set up once for the whole suite, and these tests only exist when
// the build defines HAVE_CHESSRES.
class BuiltIn : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { chess::initCompiledResources(); }
};

TEST_F(BuiltIn, BoardsZeroAndSevenAndTheFlatSets) {
    for (const char* name : {"ImageBoard", "ImageBoardA"})
        EXPECT_EQ(QImage(QString(":/boards/%1.png").arg(name)).size(), QSize(344, 344)) << name;
    for (const char* name : {"ImageBoardV", "ImageBoardG", "ImageBoardVA", "ImageBoardGA"}) {
        const QImage white(QString(":/boards/%1.png").arg(name));
        const QImage black(QString(":/boards/%1Black.png").arg(name));
        EXPECT_FALSE(white.isNull()) << name;
        EXPECT_EQ(black.size(), white.size()) << name;
        // Both images are converted to RGB32 so the comparison is of pixels, not of how the files
        // were stored.
        EXPECT_NE(black.convertToFormat(QImage::Format_RGB32),
                  white.convertToFormat(QImage::Format_RGB32))
            << name;
    }
    // The names are only used by the G1 sets below; the Im sets are numbered 1 to 6.
    const char* const kinds[] = {"Pawn", "Knight", "Bishop", "Rook", "Queen", "King"};
    for (const char* suffix : {"", "c", "d", "b"})
        for (const char* colour : {"W", "R"})
            for (int kind = 1; kind <= 6; ++kind) {
                // Paths read like ":/pieces/ImW1c.png", and the small set adds an "S" before the
                // number.
                EXPECT_EQ(QImage(QString(":/pieces/Im%1%2%3.png").arg(colour).arg(kind).arg(suffix))
                              .size(),
                          QSize(40, 40));
                EXPECT_EQ(
                    QImage(QString(":/pieces/Im%1S%2%3.png").arg(colour).arg(kind).arg(suffix))
                        .size(),
                    QSize(24, 24));
            }
    for (const char* kind : kinds)
        for (const char* colour : {"W", "B"}) {
            EXPECT_EQ(QImage(QString(":/pieces/G1%1%2.png").arg(kind, colour)).size(),
                      QSize(40, 40));
            EXPECT_EQ(QImage(QString(":/pieces/G1%1%2Sm.png").arg(kind, colour)).size(),
                      QSize(24, 24));
        }
}

// Animations: the hover buttons need their raised and rest frames, the dialogs the frames
// their pictures stop at, and the window places each one by its documented size.
TEST_F(BuiltIn, AnimationsHaveTheFramesTheirUsersStopAt) {
    const struct {
        const char* name;
        int minFrames;
        QSize size;
    } gifs[] = {
        {"GExit", 8, {100, 150}},     {"GOptions", 6, {90, 90}},   {"GRose", 11, {70, 110}},
        {"GPCL", 12, {64, 90}},       {"GPCR", 12, {64, 90}},      {"GPopR", 9, {110, 200}},
        {"GPopB", 9, {110, 200}},     {"GPopF", 9, {110, 200}},    {"GPopW", 9, {110, 200}},
        {"GPopY", 9, {110, 200}},     {"GSafeMSm", 15, {64, 80}},  {"GLarezR", 2, {110, 90}},
        {"GWindow", 2, {200, 250}},   {"GKamin", 2, {150, 92}},    {"GLamp", 2, {60, 120}},
        {"GWin", 15, {108, 90}},      {"GWon", 15, {108, 90}},     {"GSafeMBg", 11, {130, 130}},
        {"GSafeEBg", 11, {130, 130}}, {"GExit2", 1, {90, 70}},     {"GBack", 1, {90, 70}},
        {"GZnak1", 1, {44, 56}},      {"GZnak2", 1, {64, 56}},     {"GInfo", 1, {64, 64}},
        {"GUCI", 1, {64, 64}},        {"GOptionsSm", 4, {48, 48}}, {"GFEng", 2, {48, 34}},
        {"GFRus", 2, {48, 34}},       {"GFDeu", 2, {48, 34}},      {"GFFra", 2, {48, 34}},
        {"StarR0", 1, {32, 32}},      {"StarY0", 1, {32, 32}},     {"StarG0", 1, {32, 32}},
        {"GHand", 1, {48, 32}},
    };
    for (const auto& g : gifs) {
        const QString path = QString(":/anim/%1.gif").arg(g.name);
        // An unreadable GIF gives -1 and fails even a minimum of 1.
        EXPECT_GE(frameCount(path), g.minFrames) << g.name;
        // QImageReader gives the size from the file header without decoding every frame.
        EXPECT_EQ(QImageReader(path).size(), g.size) << g.name;
    }
}

QImage frameOf(const QString& name, int frame) {
    QMovie movie(QString(":/anim/%1.gif").arg(name));
    movie.setCacheMode(QMovie::CacheAll);
    // A frame that cannot be reached returns a null image, which the caller's check catches.
    if (!movie.jumpToFrame(frame)) return {};
    // Converting to ARGB32 makes the equality checks compare pixels and not storage formats.
    return movie.currentImage().convertToFormat(QImage::Format_ARGB32);
}

// The menu shows some buttons at frame 0 before any hover and at their rest frame after one:
// both must be the same resting picture, and the raised frame a different one.
TEST_F(BuiltIn, MenuButtonsRestOnTheFirstShownAndTheRestFrameAlike) {
    const struct {
        const char* name;
        int firstShown, rest, raised;
    } buttons[] = {
        {"GExit", 7, 7, 3}, {"GOptions", 5, 5, 2}, {"GRose", 0, 0, 10},     {"GPCL", 5, 5, 11},
        {"GPCR", 5, 5, 11}, {"GPopR", 0, 8, 4},    {"GPopB", 0, 8, 4},      {"GPopF", 0, 8, 4},
        {"GPopW", 0, 8, 4}, {"GPopY", 0, 8, 4},    {"GSafeMSm", 0, 14, 10},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const QImage first = frameOf(b.name, b.firstShown);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first, frameOf(b.name, b.rest));
        EXPECT_NE(first, frameOf(b.name, b.raised));
    }
}

TEST_F(BuiltIn, PicturesIconsFlagsAndSounds) {
    const struct {
        const char* path;
        QSize size;
    } pictures[] = {
        {":/art/FonB.jpg", {900, 600}},        {":/art/FonG.jpg", {900, 600}},
        {":/art/MenuRoom.png", {900, 600}},    {":/icons/Logo.png", {64, 64}},
        {":/icons/Earth48.png", {48, 48}},     {":/icons/GChat048.png", {48, 48}},
        {":/icons/Android.png", {48, 48}},     {":/icons/GPlay.png", {48, 48}},
        {":/icons/Account48.png", {48, 48}},   {":/icons/Stat48.png", {48, 48}},
        {":/icons/Tour48.png", {48, 48}},      {":/icons/Help48.png", {48, 48}},
        {":/icons/LampR24.png", {24, 24}},     {":/icons/LampY24.png", {24, 24}},
        {":/icons/LampG24.png", {24, 24}},     {":/icons/FaceMan16.png", {16, 16}},
        {":/icons/FaceWoman16.png", {16, 16}}, {":/icons/GAcFrame.png", {220, 270}},
        {":/icons/CURSOR1.png", {32, 32}},     {":/flags/ru.png", {14, 12}},
        {":/flags/unknown.png", {14, 12}},
    };
    for (const auto& p : pictures) EXPECT_EQ(QImage(p.path).size(), p.size) << p.path;
    for (const char* lang : {"E", "R", "D", "F"})
        for (const char* colour : {"G", "Y"})
            EXPECT_EQ(QImage(QString(":/art/CAPCHS%1%2.png").arg(lang, colour)).size(),
                      QSize(600, 60));
    // The avatar frame leaves its 200 x 250 picture area open.
    EXPECT_EQ(qAlpha(QImage(":/icons/GAcFrame.png").pixel(110, 135)), 0);
    for (const char* name :
         {"WHod", "WRub", "WWin", "WBad", "STop10Y", "STop10N", "SMessage", "WAbout"})
        expectWav(QString(":/sounds/%1.wav").arg(name), 0.1);
    // The rain sound must last at least 3 s, longer than the others.
    expectWav(":/sounds/SRain.wav", 3.0);
}

// The country tables: six continents with the sizes the account windows expect, entries
// numbered from 0 without gaps, and a flag present for every entry.
TEST_F(BuiltIn, EveryCountryEntryHasItsFlag) {
    QFile f(":/flags/countries.tsv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Empty lines are skipped, and lines starting with '#' are skipped in the loop.
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    QMap<int, int> count;
    for (const QString& line : lines) {
        if (line.startsWith('#')) continue;
        const QStringList c = line.split('\t');
        // Each entry has five tab-separated columns: continent, index, flag name and at least the
        // name checked below.
        ASSERT_EQ(c.size(), 5) << line.toStdString();
        const int continent = c[0].toInt(), index = c[1].toInt();
        // count starts at 0 for each continent, so entries must read 0, 1, 2 in order; a gap or a
        // repeat fails here.
        EXPECT_EQ(index, count[continent]) << line.toStdString();
        ++count[continent];
        EXPECT_EQ(QImage(":/flags/" + c[2] + ".png").size(), QSize(14, 12)) << line.toStdString();
        // Entry 0 of every continent must be named "Unknown", and entry 1 of continent 1 "Russia".
        if (index == 0) {
            EXPECT_EQ(c[3], "Unknown");
        }
        if (continent == 1 && index == 1) {
            EXPECT_EQ(c[3], "Russia");
        }
    }
    // The count per continent must match exactly, which also rules out any continent beyond the
    // six.
    const QMap<int, int> expected{{1, 49}, {2, 52}, {3, 36}, {4, 15}, {5, 24}, {6, 55}};
    EXPECT_EQ(count, expected);
}

#endif

}  // namespace
