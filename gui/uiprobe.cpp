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

    // Everything runs from one 5 ms ticker under the application's own loop: each tick notes the
    // gap since the last one and, when the running phase is over, reports it and starts the next.
    // Phase 0 is the idle window; phase i + 1 is the computer's reply in opening i.
    QElapsedTimer gap, phaseClock;
    qint64 longest = 0, worst = 0;
    int phase = 0;
    int exitCode = 0;
    auto startPosition = [&](int i) {
        const auto& opening = kOpenings[i % kOpenings.size()];
        chess::Game game;
        game.newGame(2);
        int side = chess::BottomSide;
        for (size_t k = 0; k + 1 < opening.size(); ++k) {
            chess::applyMove(game, side, chess::moveFromText(opening[k], 2));
            side = side == chess::BottomSide ? chess::TopSide : chess::BottomSide;
        }
        if (!session.loadGame(chess::savedGameLines(game))) return false;
        const chess::HalfMove last = chess::moveFromText(opening.back(), 2);
        phaseClock.restart();
        return session.userMove({last.fromRow, last.fromCol}, {last.toRow, last.toCol});
    };
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, gap.restart());
        const bool over =
            phase == 0 ? phaseClock.elapsed() > 3000 : session.sideToMove == 2 && !session.thinking;
        if (!over) return;
        if (phase == 0) {
            std::printf("window idle, no search: longest stall %lld ms\n",
                        static_cast<long long>(longest));
        } else {
            std::printf("position %d: reply after %lld ms, longest stall %lld ms\n", phase,
                        static_cast<long long>(phaseClock.elapsed()),
                        static_cast<long long>(longest));
            worst = std::max(worst, longest);
        }
        if (phase == count) {
            ticker.stop();
            app.quit();
            return;
        }
        if (!startPosition(phase)) {
            exitCode = 2;
            ticker.stop();
            app.quit();
            return;
        }
        ++phase;
        longest = 0;
        gap.restart();
    });
    phaseClock.start();
    gap.start();
    ticker.start();
    app.exec();
    session.shutdown();
    if (exitCode) return exitCode;
    std::printf("longest stall of the event loop: %lld ms (limit 50 ms)\n",
                static_cast<long long>(worst));
    return worst < 50 ? 0 : 1;
}
