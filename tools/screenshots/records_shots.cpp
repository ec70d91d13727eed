/*
 * For each of the four languages, opens one main window, plays three White moves against the
 * computer and waits for each answer, then shoots the game screen with the take back button on a
 * flat and a perspective board, the open Game menu and two long message windows. Every problem,
 * including the window's own messages, counts in the file-wide shotFailures, which the entry point
 * returns.
 */
#include "records_shots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

#include "gui/formlink.h"
#include "gui/mainwindow.h"
#include "gui/shotcheck.h"
#include "rules/board.h"
#include "shotwindow.h"
#include "store/wordtables.h"

namespace {

// Shared by all languages and by the ShotWindow objects, which count into it too.
int shotFailures = 0;

void saveShot(QWidget& root, const QString& path) {
    const QImage image = root.grab().toImage();
    for (const QString& fault : chess::checkShot(QFileInfo(path).fileName(), &root, image)) {
        std::fprintf(stderr, "%s\n", qPrintable(fault));
        ++shotFailures;
    }
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        ++shotFailures;
    }
}

// Reads the move against the position's top side colour and returns whether the session accepted
// it.
bool play(chess::GameSession& session, const char* move) {
    const chess::HalfMove m = chess::moveFromText(move, session.game().pos.topSideColour);
    return session.userMove({m.fromRow, m.fromCol}, {m.toRow, m.toCol});
}

void shootLanguage(const QString& bin, const QString& folder, int language) {
    ShotWindow shot(bin, shotFailures, 3);
    chess::TForm1& window = *shot.window;
    if (!shot.start()) return;
    window.settings().language = language;
    window.settings().level = 2;
    window.applyLanguage();
    window.endSplash();
    chess::GameSession& session = window.session();
    session.singleGameWithPc();
    for (const char* move : {"e2e4", "g1f3", "f1c4"}) {
        if (!play(session, move)) {
            std::fprintf(stderr, "the move %s was refused\n", move);
            ++shotFailures;
        }
        // The computer's answer, however busy the machine is.
        QElapsedTimer clock;
        clock.start();
        // Up to 60 seconds per answer; opponentTurn is called whenever the computer's turn is due,
        // between event slices of up to 5 ms.
        while (!session.canUserMove() && clock.elapsed() < 60000) {
            if (session.opponentTurnDue()) session.opponentTurn();
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    for (int style : {0, 8}) {
        window.applyBoardAndPieces(style, style == 0 ? 1 : 11);
        QApplication::processEvents();
        saveShot(window, folder + QStringLiteral("/takeback-style-%1.png").arg(style));
    }
    window.applyBoardAndPieces(0, 1);

    // The Game menu, opened below its title.
    QMenu* menu = window.findChild<QMenu*>(QStringLiteral("MGame"));
    if (!menu) {
        std::fprintf(stderr, "the Game menu is missing\n");
        ++shotFailures;
        return;
    }
    // The popup's top-left corner is the window's, moved down by the menu bar's height.
    menu->popup(window.mapToGlobal(QPoint(0, window.menuBar()->height())));
    QApplication::processEvents();
    // The menu widget itself is grabbed, not the window below it.
    saveShot(*menu, folder + "/menu-game-items.png");
    menu->hide();

    // The longest messages: a move that is not legal, and a clipboard without a FEN.
    chess::TFormLink illegal(&window);
    illegal.setLines(chess::text(chess::Word::PgnAmbiguousMove) + "Kasparov-Topalov-1999.pgn",
                     chess::text(chess::Word::PgnMove) + "24... Rxd4", {});
    illegal.prepare();
    saveShot(illegal, folder + "/message-pgn-move.png");
    chess::TFormLink fen(&window);
    fen.setLines(chess::text(chess::Word::BadFen),
                 "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1", {});
    fen.prepare();
    saveShot(fen, folder + "/message-bad-fen.png");
    session.shutdown();
}

}  // namespace

int shootTakeBackAndRecords(const QString& bin, const QString& out) {
    const char* languages[4] = {"en", "ru", "de", "fr"};
    for (int language = 0; language < 4; ++language) {
        const QString folder = out + "/" + languages[language];
        QDir().mkpath(folder);
        shootLanguage(bin, folder, language);
    }
    return shotFailures;
}
