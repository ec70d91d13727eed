// The asset generator: draws every picture, synthesises every sound and records the spoken
// squares. Each command writes its files and a .qrc listing into the output folder, so the
// build can run the commands side by side and pack their listings with rcc.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "boardpainter.h"
#include "boardstyles.h"
#include "contactsheet.h"
#include "gifwriter.h"
#include "output.h"
#include "piecesets.h"
#include "soundsynth.h"
#include "speechbuilder.h"
#include "uiart.h"

namespace {

// Keeps only styles whose inPack flag matches and whose index lies in the inclusive range
// from..to. For example, "boards-3d-a" passes true, 8 and 15, so only pack styles 8 to 15 are
// painted. Each kept style gives five PNGs: the main image, the v and g images, and black variants
// of v and g named with a "Black" suffix.
void boards(const QString& out, const QString& list, bool inPack, int from, int to) {
    Output o(out, list, "boards");
    for (const BoardStyle& s : BoardStyles::all()) {
        if (s.inPack != inPack || s.index < from || s.index > to) continue;
        const BoardPainter::Images im = BoardPainter::paint(s);
        o.png(s.mainName, im.main);
        o.png(s.vName, im.v);
        o.png(s.gName, im.g);
        o.png(s.vName + "Black", im.vBlack);
        o.png(s.gName + "Black", im.gBlack);
    }
}

// Covers five sets, six kinds and both colours, each drawn at 40 and 24 pixels. Index 0 of suffix
// and kindName is never read because set and kind start at 1. Set 5 is named by kind word, for
// example "G1KnightW" and "G1KnightWSm". Sets 1 to 4 are named by number, with R for the dark side
// and an S before the kind on the small image. For example, set 3, kind 2, dark gives "ImR2d" and
// "ImRS2d".
void flatPieces(const QString& out) {
    Output o(out, "pieces-flat", "pieces");
    static const char* const suffix[] = {"", "", "c", "d", "b"};
    static const char* const kindName[] = {"", "Pawn", "Knight", "Bishop", "Rook", "Queen", "King"};
    for (int set = 1; set <= 5; ++set) {
        for (int kind = 1; kind <= 6; ++kind) {
            for (bool white : {true, false}) {
                const QImage big = PieceSets::flatPiece(set, kind, white, 40);
                const QImage small = PieceSets::flatPiece(set, kind, white, 24);
                if (set == 5) {
                    const QString name = QString("G1%1%2").arg(kindName[kind], white ? "W" : "B");
                    o.png(name, big);
                    o.png(name + "Sm", small);
                } else {
                    const QString c = white ? "W" : "R";
                    o.png(QString("Im%1%2%3").arg(c).arg(kind).arg(suffix[set]), big);
                    o.png(QString("Im%1S%2%3").arg(c).arg(kind).arg(suffix[set]), small);
                }
            }
        }
    }
}

// Both ends of the range are inclusive. "chess3d-a" and "chess3d-b" split the upright sets 11 to
// 31 between them, so both commands can run side by side.
void sheets(const QString& out, const QString& list, int from, int to) {
    Output o(out, list, "chess3d");
    for (const UprightSet& s : PieceSets::upright())
        if (s.number >= from && s.number <= to) o.png(s.sheetName, PieceSets::sheet(s));
}

// Each language gives 2 × 8 × 8 = 128 files. The name joins the language prefix, the digit, the
// file letter A to H and the rank. For example, digit 2, file 0, rank 5 gives "<prefix>2A5.wav".
void speech(const QString& out, const QString& list, int firstLanguage, int lastLanguage) {
    Output o(out, list, "speech");
    for (int language = firstLanguage; language <= lastLanguage; ++language)
        for (int digit = 1; digit <= 2; ++digit)
            for (int file = 0; file < 8; ++file)
                for (int rank = 1; rank <= 8; ++rank)
                    o.bytes(QString("%1%2%3%4.wav")
                                .arg(SpeechBuilder::prefix(language))
                                .arg(digit)
                                .arg(QChar('A' + file))
                                .arg(rank),
                            SpeechBuilder::record(language, digit, file, rank));
}

// The eight named effects come from SoundSynth::effect. The rain sound is made separately by
// SoundSynth::rain with the argument 6.0.
void sounds(const QString& out) {
    Output o(out, "sounds", "sounds");
    for (const char* name :
         {"WHod", "WRub", "WWin", "WBad", "STop10Y", "STop10N", "SMessage", "WAbout"})
        o.bytes(QString(name) + ".wav", SoundSynth::effect(name));
    o.bytes("SRain.wav", SoundSynth::rain(6.0));
}

// Each animation becomes one GIF, built from its own frames and delay.
void animations(const QString& out) {
    Output o(out, "anim", "anim");
    for (const Animation& a : UiArt::animations())
        o.bytes(a.name + ".gif", GifWriter::encode(a.frames, a.delay));
}

// The two inner blocks end the icons and art Output objects before the flags one is made. Art
// whose name starts with "Fon" is saved as JPEG at quality 88; everything else is saved as PNG.
void pictures(const QString& out, const QString& flagFolder, const QString& countries) {
    {
        Output o(out, "icons", "icons");
        for (const auto& [name, img] : UiArt::icons()) o.png(name, img);
    }
    {
        Output o(out, "art", "art");
        for (const auto& [name, img] : UiArt::pictures()) {
            if (name.startsWith("Fon"))
                o.jpeg(name, img, 88);
            else
                o.png(name, img);
        }
    }
    Output o(out, "flags", "flags");
    for (const auto& [name, img] : UiArt::flags(flagFolder)) o.png(name, img);
    // The countries file is optional; an empty path skips it. A path that cannot be opened stops
    // the program with status 1, and otherwise its bytes are added to the flags listing as
    // countries.tsv.
    if (!countries.isEmpty()) {
        QFile f(countries);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(countries));
            std::exit(1);
        }
        o.bytes("countries.tsv", f.readAll());
    }
}

// The program's icon in the sizes of the desktop's icon theme: OUT/<n>x<n>/apps/chess.png.
void programIcons(const QString& out) {
    // Failing to make a folder or to save an icon stops the program at once with status 1, so any
    // icons after that size are not written.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2/apps").arg(out).arg(size);
        if (!QDir().mkpath(folder) ||
            !UiArt::programIcon(size).save(folder + "/chess.png", "PNG")) {
            std::fprintf(stderr, "cannot write the %d pixel icon into %s\n", size,
                         qPrintable(folder));
            std::exit(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set only when the user has not chosen one, and it must be set
    // before QGuiApplication is built so painting works without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: resgen COMMAND OUTPUT-FOLDER\n");
        return 2;
    }
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Each entry is a lambda that captures by reference and runs only when its name is chosen.
    // "pictures" takes an optional flag folder as the third argument (with a default) and a
    // countries file as the fourth. The contact-sheet commands take an optional third argument and
    // otherwise use the output folder again.
    const std::map<QString, std::function<void()>> commands = {
        {"boards-flat", [&] { boards(out, "boards-flat", true, 1, 7); }},
        {"boards-3d-a", [&] { boards(out, "boards-3d-a", true, 8, 15); }},
        {"boards-3d-b", [&] { boards(out, "boards-3d-b", true, 16, 24); }},
        {"boards-builtin", [&] { boards(out, "boards-builtin", false, 0, 24); }},
        {"pieces-flat", [&] { flatPieces(out); }},
        {"chess3d-a", [&] { sheets(out, "chess3d-a", 11, 21); }},
        {"chess3d-b", [&] { sheets(out, "chess3d-b", 22, 31); }},
        {"speech-a", [&] { speech(out, "speech-a", 0, 1); }},
        {"speech-b", [&] { speech(out, "speech-b", 2, 3); }},
        {"sounds", [&] { sounds(out); }},
        {"anim", [&] { animations(out); }},
        {"pictures",
         [&] {
             pictures(
                 out,
                 argc > 3 ? QString::fromLocal8Bit(argv[3]) : "/usr/share/flags/countries/16x11",
                 argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
         }},
        {"program-icons", [&] { programIcons(out); }},
        {"contact-boards",
         [&] { ContactSheet::boards(out, argc > 3 ? QString::fromLocal8Bit(argv[3]) : out); }},
        {"contact-pictures",
         [&] { ContactSheet::pictures(out, argc > 3 ? QString::fromLocal8Bit(argv[3]) : out); }},
    };
    // An unknown command returns 2, the same status as the usage error, and nothing is written.
    const auto it = commands.find(command);
    if (it == commands.end()) {
        std::fprintf(stderr, "unknown command %s\n", argv[1]);
        return 2;
    }
    it->second();
    return 0;
}
