// Writes PNG pictures of the splash, the menu screen, the game screen in every board style with
// a middle-game position, every question kind, the message and records windows and the
// promotion window; the About and Dedication windows and the game screen naming an opening; the
// options, club, welcome and passport windows (club-options/); the take back button, the Game
// menu's PGN and FEN items and their messages; all in the four languages. A shot
// that comes out blank, or shows a text that does not fit its control, is named on the error
// output and fails the run.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cstdio>

#include "club_options_shots.h"
#include "engine_shots.h"
#include "gui/artstore.h"
#include "gui/dialogscreens.h"
#include "gui/formabout.h"
#include "gui/formdamka.h"
#include "gui/forminfo.h"
#include "gui/formlink.h"
#include "gui/formquest.h"
#include "gui/mainwindow.h"
#include "gui/shotcheck.h"
#include "gui/theme.h"
#include "keyboard_shots.h"
#include "netgame_shots.h"
#include "records_shots.h"
#include "res/chessres.h"
#include "shotwindow.h"
#include "store/wordtables.h"

namespace {

int failures = 0;

// Grabs a screen, checks it (not blank, every text inside its control) and writes it.
void save(QWidget& root, const QString& path) {
    const QImage image = root.grab().toImage();
    for (const QString& fault : chess::checkShot(QFileInfo(path).fileName(), &root, image)) {
        std::fprintf(stderr, "%s\n", qPrintable(fault));
        ++failures;
    }
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        ++failures;
    }
}

// A quiet opening after six moves each: both sides castled, bishops out.
std::vector<std::string> middleGame() {
    return {"40350460",
            "11100111",
            "00210200",
            "00301000",
            "00C0A000",
            "00AA0B00",
            "AA000AAA",
            "DBCE0DF0",
            "2",
            "7",
            "12.10.2025",
            "14:30",
            "You/Computer",
            " ",
            "01. E2:E4   E7:E5",
            "02. G1:F3   B8:C6",
            "03. F1:C4   F8:C5",
            "04. C2:C3   G8:F6",
            "05. D2:D3   D7:D6",
            "06. E1:G1   E8:G8"};
}

// A set that suits each board, so the pictures show many sets.
int pieceSetFor(int style) {
    return chess::isPerspectiveStyle(style) ? 11 + (style - 8) % 21 : 1 + style % 5;
}

void shootLanguage(const QString& bin, const QString& out, int language) {
    // The dialogs have pictures of their own.
    ShotWindow shot(bin, failures);
    chess::TForm1& window = *shot.window;
    window.settings().language = language;
    if (!shot.start()) return;
    window.settings().language = language;
    window.applyLanguage();
    for (int i = 0; i < 90; ++i) window.splash()->tick();
    save(window, out + "/splash.png");
    window.endSplash();
    QApplication::processEvents();
    save(window, out + "/menu.png");

    chess::GameSession& session = window.session();
    session.singleGameWithPc();
    for (int style = 0; style < chess::BoardStyleCount; ++style) {
        window.applyBoardAndPieces(style, pieceSetFor(style));
        if (!session.loadGame(middleGame())) {
            std::fprintf(stderr, "the middle game was not loaded\n");
            ++failures;
        }
        window.setLabel(chess::SessionLabel::Message, chess::text(chess::Word::Check));
        window.showLabel(chess::SessionLabel::Message, style == 0);
        QApplication::processEvents();
        save(window,
             out + QStringLiteral("/game-style-%1.png").arg(style, 2, 10, QLatin1Char('0')));
    }
    // The user playing black: the pictures change colours and the coordinates run the other way.
    for (int style : {3, 12}) {
        window.applyBoardAndPieces(style, pieceSetFor(style));
        std::vector<std::string> lines = middleGame();
        lines[8].assign(1, '1');  // the player has Black
        if (!session.loadGame(lines)) {
            std::fprintf(stderr, "the game with Black was not loaded\n");
            ++failures;
        }
        window.showLabel(chess::SessionLabel::Message, false);
        QApplication::processEvents();
        save(window,
             out + QStringLiteral("/game-black-style-%1.png").arg(style, 2, 10, QLatin1Char('0')));
    }
    // The red-yellow theme on the game screen, and on the menu screen with its own title.
    window.applyBoardAndPieces(2, 1);
    window.applyTheme(1);
    if (!session.loadGame(middleGame())) {
        std::fprintf(stderr, "the middle game was not loaded\n");
        ++failures;
    }
    QApplication::processEvents();
    save(window, out + "/game-theme-1.png");
    session.leaveToMenu();
    QApplication::processEvents();
    save(window, out + "/menu-theme-1.png");
    window.applyTheme(0);
    session.shutdown();

    for (int kind : chess::questionKinds())
        save(*chess::makeQuestForScreenshot(kind),
             out + QStringLiteral("/question-%1.png").arg(kind, 2, 10, QLatin1Char('0')));
    save(*chess::makeLinkForScreenshot(3), out + "/message.png");
    for (int kind = 1; kind <= 4; ++kind)
        save(*chess::makeInfoForScreenshot(kind),
             out + QStringLiteral("/records-%1.png").arg(kind));
    save(*chess::makeDamkaForScreenshot(1, 2), out + "/promotion-flat.png");
    save(*chess::makeDamkaForScreenshot(11, 1), out + "/promotion-upright.png");
}

// The About and Dedication windows, and the game screen naming the opening after 1.e4 c5 with
// the user playing Black, in one language.
void shootAboutAndOpening(const QString& bin, const QString& out, int language) {
    ShotWindow shot(bin, failures, 3);
    chess::TForm1& window = *shot.window;
    if (!shot.start()) return;
    window.settings().language = language;
    window.applyLanguage();
    window.endSplash();
    save(*chess::makeAboutForScreenshot(0, &window), out + "/about.png");
    save(*chess::makeAboutForScreenshot(1, &window), out + "/dedication.png");

    window.timer1().stop();
    window.settings().firstMove = 1;  // the computer opens
    chess::GameSession& session = window.session();
    session.singleGameWithPc();
    session.opponentTurn();
    QElapsedTimer clock;
    clock.start();
    while (session.thinking && clock.elapsed() < 20000) QApplication::processEvents();
    const chess::Square e4 = chess::squareFromText("e4", 1);
    if (session.game().pos.board.at(e4.row, e4.col) != chess::TopPawn) {
        std::fprintf(stderr, "the computer did not open 1.e4\n");
        ++failures;
        return;
    }
    if (!session.userMove(chess::squareFromText("c7", 1), chess::squareFromText("c5", 1)) ||
        session.openingName() < 0) {
        std::fprintf(stderr, "1...c5 was not played or named\n");
        ++failures;
    }
    QApplication::processEvents();
    save(window, out + "/game-opening.png");
    for (int style : {8, 16, 20}) {
        window.applyBoardAndPieces(style, pieceSetFor(style));
        QApplication::processEvents();
        save(
            window,
            out + QStringLiteral("/game-opening-style-%1.png").arg(style, 2, 10, QLatin1Char('0')));
    }
    window.applyBoardAndPieces(0, 1);
    session.shutdown();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: screenshots <program folder> <output folder>\n");
        return 2;
    }
    chess::initCompiledResources();
    const QString bin = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    for (const char* pack :
         {chess::ArtStore::BoardsPack, chess::ArtStore::PiecesPack, chess::ArtStore::SpeechPack})
        if (!chess::ArtStore::registerPack(bin, QString::fromLatin1(pack))) ++failures;
    // "screenshots BIN OUT keys": only the keyboard-play pictures.
    if (argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("keys"))
        return shootKeyboardPlay(bin, out) ? 1 : 0;
    // Every language: German and French have the longest texts.
    const char* languages[4] = {"en", "ru", "de", "fr"};
    for (int language = 0; language < 4; ++language) {
        const QString folder = out + "/" + languages[language];
        QDir().mkpath(folder);
        shootLanguage(bin, folder, language);
        if (const int failed = shootNetworkGame(bin, folder, language)) {
            std::fprintf(stderr, "network game (%s): %d failed\n", languages[language], failed);
            failures += failed;
        }
        shootAboutAndOpening(bin, folder, language);
    }
    // Each group names itself when it failed.
    const auto group = [](const char* name, int failed) {
        if (failed) std::fprintf(stderr, "%s: %d failed\n", name, failed);
        failures += failed;
    };
    group("engine windows", shootEngineWindows(out));
    group("engine game", shootEngineGame(bin, out));
    group("club and options", chess::shootClubAndOptions(bin, out));
    group("take back and records", shootTakeBackAndRecords(bin, out));
    group("keyboard play", shootKeyboardPlay(bin, out));
    if (failures) std::fprintf(stderr, "%d pictures failed\n", failures);
    return failures ? 1 : 0;
}
