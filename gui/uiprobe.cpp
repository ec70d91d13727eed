// Measures how long the user-interface thread goes without handling its events while the computer
// searches at level 7 in the real window: a 5 ms timer runs while the window (offscreen) plays the
// computer's replies in a few middle-game positions, with the clocks ticking and the progress
// bar moving, and the longest gap between two ticks is reported. It must stay under 50 ms.
// uiprobe [positions] [program folder]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "artstore.h"
#include "mainwindow.h"
#include "res/chessres.h"
#include "rules/gamefile.h"

namespace {

// The first moves of a few openings; the last one is the user's, then the computer answers.
const std::vector<std::vector<const char*>> kOpenings = {
    {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "c2c3", "g8f6", "d2d3"},
    {"d2d4", "d7d5", "c2c4", "e7e6", "b1c3", "g8f6", "c1g5", "f8e7", "e2e3"},
    {"e2e4", "c7c5", "g1f3", "d7d6", "d2d4", "c5d4", "f3d4", "g8f6", "b1c3"},
};

// Runs the event loop until `done`, ticking every 5 ms; the longest gap between ticks.
qint64 longestStall(QApplication& app, const std::function<bool()>& done) {
    QElapsedTimer gap;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longest = std::max(longest, gap.restart()); });
    gap.start();
    ticker.start();
    while (!done()) app.processEvents(QEventLoop::WaitForMoreEvents);
    return longest;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    chess::initCompiledResources();
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : int(kOpenings.size());
    const QString bin = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(CHESS_BIN_DIR);
    QTemporaryDir program;
    for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
        QFile::copy(QDir(bin).filePath(name), QDir(program.path()).filePath(name));
    for (const char* pack :
         {chess::ArtStore::BoardsPack, chess::ArtStore::PiecesPack, chess::ArtStore::SpeechPack})
        chess::ArtStore::registerPack(bin, QString::fromLatin1(pack));

    chess::TForm1::Options options;
    options.programFolder = program.path();
    options.audio = false;
    options.searchSeed = 1;
    chess::TForm1 window(options);
    window.questionHook = [](int) { return 1; };
    window.messageHook = [](const QString& line, const QString&, const QString&) {
        std::fprintf(stderr, "message: %s\n", qPrintable(line));
    };
    window.show();
    if (!window.firstPaint()) return 2;
    window.endSplash();
    chess::GameSession& session = window.session();
    session.levelOption = 7;
    session.singleGameWithPc();

    {
        QElapsedTimer idle;
        idle.start();
        const qint64 stall = longestStall(app, [&] { return idle.elapsed() > 3000; });
        std::printf("window idle, no search: longest stall %lld ms\n",
                    static_cast<long long>(stall));
    }
    qint64 worst = 0;
    for (int i = 0; i < count; ++i) {
        const auto& opening = kOpenings[i % kOpenings.size()];
        chess::Game game;
        game.newGame(2);
        int side = chess::BottomSide;
        for (size_t k = 0; k + 1 < opening.size(); ++k) {
            chess::applyMove(game, side, chess::moveFromText(opening[k], 2));
            side = side == chess::BottomSide ? chess::TopSide : chess::BottomSide;
        }
        if (!session.loadGame(chess::savedGameLines(game))) return 2;
        const chess::HalfMove last = chess::moveFromText(opening.back(), 2);
        QElapsedTimer clock;
        clock.start();
        if (!session.userMove({last.fromRow, last.fromCol}, {last.toRow, last.toCol})) return 2;
        const qint64 stall =
            longestStall(app, [&] { return session.sideToMove == 2 && !session.thinking; });
        std::printf("position %d: reply after %lld ms, longest stall %lld ms\n", i + 1,
                    static_cast<long long>(clock.elapsed()), static_cast<long long>(stall));
        worst = std::max(worst, stall);
    }
    session.shutdown();
    std::printf("longest stall of the event loop: %lld ms (limit 50 ms)\n",
                static_cast<long long>(worst));
    return worst < 50 ? 0 : 1;
}
