// Measures how long the user-interface thread goes without handling its events while the computer
// searches: a 5 ms timer runs during computer moves at level 7 from several middle-game positions,
// and the longest gap between two of its ticks is reported. The window must stay under 50 ms.
// uiprobe [positions]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "computeropponent.h"
#include "game.h"
#include "positionmemo.h"

namespace {

// Games played into their middle by the first moves of a few openings, the computer to move.
const std::vector<std::vector<const char*>> kOpenings = {
    {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "c2c3", "g8f6", "d2d3"},
    {"d2d4", "d7d5", "c2c4", "e7e6", "b1c3", "g8f6", "c1g5", "f8e7", "e2e3"},
    {"e2e4", "c7c5", "g1f3", "d7d6", "d2d4", "c5d4", "f3d4", "g8f6", "b1c3"},
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : int(kOpenings.size());
    chess::PositionMemo memo;
    chess::ComputerOpponent computer(memo);
    computer.setSeed(1);
    qint64 worst = 0;
    // The same ticking with nothing to do: the stalls the machine itself causes.
    {
        QElapsedTimer gap;
        qint64 longest = 0;
        QTimer ticker, end;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { longest = std::max(longest, gap.restart()); });
        end.setSingleShot(true);
        bool done = false;
        QObject::connect(&end, &QTimer::timeout, [&] { done = true; });
        gap.start();
        ticker.start();
        end.start(3000);
        while (!done) app.processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("idle, no search: longest stall %lld ms\n", static_cast<long long>(longest));
    }
    for (int i = 0; i < count; ++i) {
        // The user plays white, the computer black and moves next.
        chess::Game game;
        game.newGame(2);
        int side = chess::BottomSide;
        for (const char* text : kOpenings[i % kOpenings.size()]) {
            const chess::HalfMove m = chess::moveFromText(text, game.pos.topSideColour);
            chess::applyMove(game, side, m);
            side = side == chess::BottomSide ? chess::TopSide : chess::BottomSide;
        }
        game.movableMap = chess::BuildMovableMap(chess::TopSide, game.pos.board, 0, 0);
        QElapsedTimer clock, gap;
        qint64 longest = 0, longestAt = 0;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 g = gap.restart();
            if (g > longest) {
                longest = g;
                longestAt = clock.elapsed();
            }
        });
        bool done = false;
        clock.start();
        gap.start();
        ticker.start();
        computer.requestMove(
            game, 7, [](int) {}, [&](const chess::OpponentMove&) { done = true; });
        while (!done) app.processEvents(QEventLoop::WaitForMoreEvents);
        ticker.stop();
        std::printf("position %d: search %lld ms, longest stall %lld ms (ending %lld ms in)\n",
                    i + 1, static_cast<long long>(clock.elapsed()), static_cast<long long>(longest),
                    static_cast<long long>(longestAt));
        worst = std::max(worst, longest);
    }
    std::printf("longest stall of the event loop: %lld ms (limit 50 ms)\n",
                static_cast<long long>(worst));
    return worst < 50 ? 0 : 1;
}
