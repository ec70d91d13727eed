// Pictures of a network game: two main windows play each other over TCP on 127.0.0.1, exchange a
// few moves and chat lines, and each window is saved (the host, White, and the guest, Black).
#include "netgame_shots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "gui/mainwindow.h"
#include "gui/shotcheck.h"
#include "shotwindow.h"

namespace {

// Pumps events in slices of up to 10 ms, by default for up to 30 seconds; done is checked once
// more after the time runs out.
bool pumpUntil(const std::function<bool()>& done, int ms = 30000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

}  // namespace

int shootNetworkGame(const QString& bin, const QString& out, int language) {
    int failures = 0;
    // Both windows share one failure counter; the unique pointers destroy them on every return.
    std::unique_ptr<ShotWindow> shots[2];
    for (int i = 0; i < 2; ++i) {
        shots[i] = std::make_unique<ShotWindow>(bin, failures);
        chess::TForm1& w = *shots[i]->window;
        w.settings().language = language;
        if (!shots[i]->start()) return failures;
        w.settings().language = language;
        w.applyLanguage();
        w.endSplash();
    }
    chess::TForm1& host = *shots[0]->window;
    chess::TForm1& guest = *shots[1]->window;
    // One request serves both windows: the host uses it with only the name set, then netRole,
    // address and port are filled in for the guest.
    chess::TForm1::NetworkRequest request;
    request.userName = QStringLiteral("Anna");
    if (!host.startNetworkGame(request)) {
        std::fprintf(stderr, "the host did not listen\n");
        return failures + 1;
    }
    request.netRole = 2;
    request.address = QStringLiteral("127.0.0.1");
    // The guest connects to whatever port the host is listening on, so the host must start first.
    request.port = host.peer().listeningPort();
    request.userName = language == 1 ? QStringLiteral("Борис") : QStringLiteral("Boris");
    // The guest's own result is not checked; success is judged by both game screens appearing.
    guest.startNetworkGame(request);
    if (!pumpUntil(
            [&] { return host.session().gameScreenShown && guest.session().gameScreenShown; })) {
        std::fprintf(stderr, "the network game did not start\n");
        return failures + 1;
    }

    const char* moves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "d2d3"};
    for (int i = 0; i < 7; ++i) {
        // Even moves are played by the host and odd ones by the guest, so the seven moves
        // alternate starting with the host.
        chess::TForm1& mover = i % 2 == 0 ? host : guest;
        chess::TForm1& other = i % 2 == 0 ? guest : host;
        const chess::HalfMove m =
            chess::moveFromText(moves[i], mover.session().game().pos.topSideColour);
        if (!mover.session().userMove({m.fromRow, m.fromCol}, {m.toRow, m.toCol})) {
            std::fprintf(stderr, "network move %s was refused\n", moves[i]);
            ++failures;
        }
        // A move that is refused or does not arrive counts one failure and the loop goes on;
        // opponentTurn lets the receiving window take the move.
        if (!pumpUntil([&] { return other.session().opponentTurnDue(); })) {
            std::fprintf(stderr, "network move %s did not arrive\n", moves[i]);
            ++failures;
        }
        other.session().opponentTurn();
    }
    // Rows follow the language index, so language must be 0 to 3.
    const QString greetings[4][2] = {
        {QStringLiteral("Hello! Good luck"), QStringLiteral("Thanks, you too!")},
        {QStringLiteral("Привет! Удачи"), QStringLiteral("Спасибо, и тебе!")},
        {QStringLiteral("Hallo! Viel Glück"), QStringLiteral("Danke, dir auch!")},
        {QStringLiteral("Salut! Bonne chance"), QStringLiteral("Merci, à toi aussi")},
    };
    host.session().sendChat(greetings[language][0]);
    if (!pumpUntil([&] { return guest.gameScreen()->chatList()->count() == 1; })) {
        std::fprintf(stderr, "the chat line did not arrive\n");
        ++failures;
    }
    guest.session().sendChat(greetings[language][1]);
    // The host's list counts both lines, its own and the guest's reply; a timeout counts one
    // failure without a message.
    if (!pumpUntil([&] { return host.gameScreen()->chatList()->count() == 2; })) ++failures;
    // The guest's input is filled but not sent, so its picture shows text waiting in the box.
    guest.gameScreen()->chatInput()->setText(QStringLiteral("e4 e5!"));
    QApplication::processEvents();

    for (int i = 0; i < 2; ++i) {
        const QString path = out + (i == 0 ? "/network-game-host.png" : "/network-game-guest.png");
        const QImage image = shots[i]->window->grab().toImage();
        for (const QString& fault :
             chess::checkShot(QFileInfo(path).fileName(), shots[i]->window.get(), image)) {
            std::fprintf(stderr, "%s\n", qPrintable(fault));
            ++failures;
        }
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ++failures;
        }
    }
    // Both sessions shut down before the windows are destroyed at return.
    for (auto& s : shots) s->window->session().shutdown();
    return failures;
}
