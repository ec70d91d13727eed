// Pictures of the engine window in the four languages: empty (no engine chosen), after the probe
// of an engine whose folder holds a picture, and after a failed probe with its message.
#include "engine_shots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "gui/formlink.h"
#include "gui/formpw.h"
#include "gui/formuci.h"
#include "gui/mainwindow.h"
#include "gui/theme.h"
#include "rules/board.h"
#include "shotwindow.h"
#include "store/settings.h"
#include "store/wordtables.h"

namespace {

// Returns false after naming the path on the error output when the image is null or cannot be
// written; callers add the negation to their count, so each failed picture counts once.
bool save(const QImage& image, const QString& path) {
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Pumps events in slices of up to 20 ms until done holds or ms milliseconds pass, then asks done
// once more, so a condition met during the last slice still counts.
bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// An engine folder: stockfish behind a small script, and a picture beside it.
bool makeEngineFolder(const QString& folder, QString& exe) {
    // exe is set before any step can fail, so the caller gets the script's path even on a false
    // return; the script runs the installed stockfish, so the probed program sits in this folder
    // beside logo.bmp.
    exe = QDir(folder).filePath(QStringLiteral("stockfish"));
    QFile script(exe);
    if (!script.open(QIODevice::WriteOnly)) return false;
    script.write("#!/bin/sh\nexec /usr/games/stockfish\n");
    script.close();
    // Owner execute permission lets the window start the script as an engine.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The logo comes from the compiled resources; a missing resource or a failed save makes the
    // whole folder count as not prepared.
    const QImage logo(QStringLiteral(":/anim/GUCI.gif"));
    return !logo.isNull() && logo.save(QDir(folder).filePath(QStringLiteral("logo.bmp")));
}

}  // namespace

int shootEngineWindows(const QString& out) {
    int failures = 0;
    // QTemporaryDir removes the folder and its files when the function returns, after every probe
    // is over.
    QTemporaryDir engineFolder;
    QString exe;
    if (!makeEngineFolder(engineFolder.path(), exe)) {
        std::fprintf(stderr, "could not prepare the engine folder\n");
        // One failure and no pictures at all when the folder could not be made.
        return 1;
    }
    const char* languages[4] = {"en", "ru", "de", "fr"};
    for (int language = 0; language < 4; ++language) {
        // The index 0 to 3 picks both the language and, from languages, its folder name.
        chess::setCurrentLanguage(chess::languageFromIndex(language));
        chess::setCurrentTheme(0);
        const QString folder = out + "/" + languages[language];
        QDir().mkpath(folder);

        // No engine chosen yet.
        chess::Settings empty;
        // Default settings carry no engine path, which gives the empty window.
        chess::TFormUCI blank(empty);
        blank.show();
        QApplication::processEvents();
        failures += !save(blank.grab().toImage(), folder + "/engine-empty.png");
        blank.CButton4Click();

        // The probe of an engine with a picture in its folder.
        chess::Settings settings;
        settings.enginePath = exe;
        chess::TFormUCI probed(settings);
        probed.show();
        // A probe that times out or ends without a picture counts one failure, but the picture is
        // still taken.
        if (!waitUntil([&] { return !probed.probing(); }, 10000) || !probed.hasPicture()) {
            std::fprintf(stderr, "the engine probe did not identify stockfish\n");
            ++failures;
        }
        QApplication::processEvents();
        failures += !save(probed.grab().toImage(), folder + "/engine-probed.png");
        probed.CButton4Click();

        // A failed probe: the window back at its first words, under the message it shows.
        chess::Settings bad;
        chess::TFormUCI failed(bad);
        QImage message;
        // The failed probe's message line is drawn into a TFormLink of its own and kept as an
        // image, so it can be placed over the engine window below.
        failed.messageHook = [&](const QString& line) {
            chess::TFormLink link;
            link.setLines(line, {}, {});
            link.prepare();
            message = link.grab().toImage();
        };
        // The file chooser answers with a program that is no engine, so the probe started by
        // CButton1Click is expected to fail and send its message to the hook.
        failed.chooseHook = [](const QString&) { return QStringLiteral("/bin/true"); };
        failed.show();
        failed.CButton1Click();
        if (!waitUntil([&] { return !failed.probing(); }, 15000) || message.isNull()) {
            std::fprintf(stderr, "the failed probe gave no message\n");
            ++failures;
        }
        QApplication::processEvents();
        const QImage window = failed.grab().toImage();
        // The message window may be wider than the engine window: both on one canvas.
        QImage shot(qMax(window.width(), message.width()) + 20, window.height() + 20,
                    QImage::Format_RGB32);
        shot.fill(QColor(64, 64, 64));
        {
            // The painter lives in its own block so the drawing is finished before the canvas is
            // saved.
            QPainter painter(&shot);
            painter.drawImage((shot.width() - window.width()) / 2, 10, window);
            // Without a message only the window is drawn, on the grey border.
            if (!message.isNull())
                painter.drawImage((shot.width() - message.width()) / 2,
                                  (shot.height() - message.height()) / 2, message);
        }
        failures += !save(shot, folder + "/engine-failed.png");
        failed.CButton4Click();
    }
    // The language goes back to English for the groups that run after this one.
    chess::setCurrentLanguage(chess::Language::English);
    return failures;
}

int shootEngineGame(const QString& bin, const QString& out) {
    int failures = 0;
    ShotWindow shot(bin, failures);
    chess::TForm1& window = *shot.window;
    // start counts its own failure when the window is not painted.
    if (!shot.start()) return failures;
    window.endSplash();
    window.settings().enginePath = QStringLiteral("/usr/games/stockfish");
    window.settings().engineDepth = 2;
    window.settings().firstMove = 2;
    window.settings().playerName = QStringLiteral("Marina");
    window.settings().showTime = true;
    chess::TFormUCI* form = window.engineWindow();
    form->show();
    // failed gives the count plus one for an early return and leaves failures itself unchanged.
    const auto failed = [&](const char* what) {
        std::fprintf(stderr, "engine game: %s\n", what);
        return failures + 1;
    };
    if (!waitUntil([&] { return !form->probing(); }, 30000)) return failed("the probe did not end");
    // The welcome dialog asks the user's name; "Ok" takes the saved one.
    QTimer::singleShot(0, [] {
        if (auto* pw = qobject_cast<chess::TFormPw*>(QApplication::activeModalWidget()))
            pw->CButton1Click();
    });
    form->CButton2Click();
    chess::GameSession& session = window.session();
    if (!waitUntil([&] { return !session.engineStarting; }, 30000))
        return failed("the engine did not start");
    // 1. e4 and the engine's reply, 2. Nf3 and its reply.
    for (const char* text : {"e2e4", "g1f3"}) {
        const chess::HalfMove m = chess::moveFromText(text, 2);
        bool moved = false;
        if (!waitUntil(
                [&] {
                    // Once userMove has accepted the move, the short-circuit stops further calls,
                    // so the final check inside waitUntil cannot play it a second time.
                    return moved = moved || session.userMove({m.fromRow, m.fromCol},
                                                             {m.toRow, m.toCol});
                },
                30000))
            return failed(text);
        // The next move waits until the engine's reply has given the turn back.
        if (!waitUntil([&] { return session.canUserMove(); }, 30000))
            return failed("the engine did not answer");
    }
    QApplication::processEvents();
    // Only the English folder gets this picture.
    failures += !save(window.grab().toImage(), out + "/en/engine-game.png");
    session.leaveToMenu();
    return failures;
}
