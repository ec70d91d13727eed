/*
 * Plays the same short scene in each of the four languages, each in a fresh main window, and
 * shoots it on a flat and a perspective board. The user types e4, the computer answers, the focus
 * square is set to g1 and keys pick the knight up; the lifted square is checked, the picture is
 * checked for faults and saved as keys-flat or keys-perspective. Each window's failures are
 * returned and summed over the languages.
 */
#include "keyboard_shots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <cstdio>

#include "gui/mainwindow.h"
#include "gui/shotcheck.h"
#include "shotwindow.h"

namespace {

// Only a key press is sent, with no release; sendEvent delivers it before returning.
void press(QWidget* target, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
}

int shootLanguage(const QString& bin, const QString& out, int language) {
    int failures = 0;
    // 3 is passed as the search seed.
    ShotWindow shot(bin, failures, 3);
    chess::TForm1& window = *shot.window;
    if (!shot.start()) return failures;
    window.activateWindow();
    window.settings().language = language;
    window.settings().voice = false;
    window.applyLanguage();
    window.endSplash();
    window.timer1().stop();
    chess::GameSession& session = window.session();
    session.levelOption = 1;
    for (int style : {0, 8}) {
        window.applyBoardAndPieces(style, style == 0 ? 1 : 11);
        session.singleGameWithPc();
        // 1.e4 typed, the computer's answer, then the king's knight picked up by key.
        // The game's opening sounds may still be playing on a busy machine: the move is taken
        // once they are over.
        QElapsedTimer clock;
        clock.start();
        bool typed = false;
        // playTypedMove is retried after event slices of up to 50 ms, for up to 20 seconds.
        while (!(typed = window.playTypedMove(QStringLiteral("e4"))) && clock.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!typed) {
            std::fprintf(stderr, "the typed move e4 was not taken\n");
            ++failures;
        }
        session.opponentTurn();
        clock.restart();
        // Waits up to 20 seconds for the search to end and sideToMove to read 2; a timeout here
        // counts no failure.
        while ((session.thinking || session.sideToMove != 2) && clock.elapsed() < 20000)
            QApplication::processEvents();
        chess::GameScreen* screen = window.gameScreen();
        chess::BoardView* board = screen->board();
        // The flat board's box holds a typed move; the perspective board's shows its hint.
        screen->moveBox()->setText(style == 0 ? QStringLiteral("Nf3") : QString());
        board->setFocus(Qt::OtherFocusReason);
        board->setFocusSquare({10, 9});  // g1
        press(board, Qt::Key_Space);
        for (int key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Left}) press(board, key);
        // After Space lifts the piece at g1 and the arrows move the focus, the lifted square must
        // still be g1.
        if (board->keyLifted() != chess::BoardSquare{10, 9}) {
            std::fprintf(stderr, "the knight was not picked up by key\n");
            ++failures;
        }
        QApplication::processEvents();
        const QString name =
            style == 0 ? QStringLiteral("keys-flat") : QStringLiteral("keys-perspective");
        const QImage image = window.grab().toImage();
        for (const QString& fault : chess::checkShot(name, &window, image)) {
            std::fprintf(stderr, "%s\n", qPrintable(fault));
            ++failures;
        }
        // The picture is written even when checkShot found faults; each fault and a failed write
        // count one.
        if (!image.save(out + "/" + name + ".png")) ++failures;
        session.leaveToMenu();
    }
    // Style 0 with piece set 1 is put back before the session shuts down.
    window.applyBoardAndPieces(0, 1);
    session.shutdown();
    return failures;
}

}  // namespace

int shootKeyboardPlay(const QString& bin, const QString& out) {
    int failures = 0;
    const char* languages[4] = {"en", "ru", "de", "fr"};
    for (int language = 0; language < 4; ++language) {
        const QString folder = out + "/" + languages[language];
        QDir().mkpath(folder);
        failures += shootLanguage(bin, folder, language);
    }
    return failures;
}
