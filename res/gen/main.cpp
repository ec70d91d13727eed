// The asset generator: draws every picture, synthesises every sound and records the spoken
// squares. Each command writes its files and a .qrc listing into the output folder, so the
// build can run the commands side by side and pack their listings with rcc.
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <functional>
#include <map>

#include "boardpainter.h"
#include "boardstyles.h"
#include "output.h"

namespace {

void boards(const QString& out, const QString& list, bool inPack, int from, int to) {
    Output o(out, list, "boards");
    for (const BoardStyle& s : BoardStyles::all()) {
        if (s.inPack != inPack || s.index < from || s.index > to) continue;
        const BoardPainter::Images im = BoardPainter::paint(s);
        o.png(s.mainName, im.main);
        o.png(s.vName, im.v);
        o.png(s.gName, im.g);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: resgen COMMAND OUTPUT-FOLDER\n");
        return 2;
    }
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const std::map<QString, std::function<void()>> commands = {
        {"boards-flat", [&] { boards(out, "boards-flat", true, 1, 7); }},
        {"boards-3d-a", [&] { boards(out, "boards-3d-a", true, 8, 15); }},
        {"boards-3d-b", [&] { boards(out, "boards-3d-b", true, 16, 24); }},
        {"boards-builtin", [&] { boards(out, "boards-builtin", false, 0, 24); }},
    };
    const auto it = commands.find(command);
    if (it == commands.end()) {
        std::fprintf(stderr, "unknown command %s\n", argv[1]);
        return 2;
    }
    it->second();
    return 0;
}
