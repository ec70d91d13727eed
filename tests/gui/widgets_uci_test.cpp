// The engine window and an engine game through the main window: the probe of the saved engine
// on first show, the give-up on a silent program, the closing rule, and a game against stockfish
// started with "Play" whose engine is gone once the window closes.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "gui/artstore.h"
#include "gui/colorbutton.h"
#include "gui/formpw.h"
#include "gui/formuci.h"
#include "gui/mainwindow.h"
#include "rules/legalmoves.h"
#include "store/settings.h"
#include "store/wordtables.h"

namespace chess {
namespace {

bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

bool processAlive(qint64 pid) {
    if (pid <= 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

// Moves the pointer over a button so that its click acts.
void hoverAndClick(ColorButton* button) {
    QTest::mouseMove(button, button->rect().center());
    QMouseEvent move(QEvent::MouseMove, QPointF(button->rect().center()),
                     QPointF(button->mapToGlobal(button->rect().center())), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &move);
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(FormUCI, FirstShowProbesTheSavedEngineAndPlayWaitsForIt) {
    Settings settings;
    settings.enginePath = QStringLiteral("/usr/games/stockfish");
    settings.engineDepth = 4;
    TFormUCI form(settings);
    QString played;
    form.playHook = [&](const QString& name) {
        played = name;
        return true;
    };
    form.show();
    EXPECT_EQ(form.spinEdit()->value(), 4);
    EXPECT_TRUE(form.probing());
    EXPECT_FALSE(form.button(1)->isEnabled());
    EXPECT_FALSE(form.button(2)->isEnabled());
    EXPECT_FALSE(form.button(4)->isEnabled());
    // Closing is refused while the probe runs.
    form.close();
    EXPECT_TRUE(form.isVisible());

    ASSERT_TRUE(waitUntil([&] { return !form.probing(); }, 10000));
    EXPECT_TRUE(form.panel(1)->text().startsWith(QStringLiteral("Stockfish")));
    EXPECT_EQ(form.panel(2)->text(), QStringLiteral("the Stockfish developers (see AUTHORS file)"));
    EXPECT_EQ(form.panel(3)->text(), text(Word::Icon));  // no picture in /usr/games
    EXPECT_TRUE(form.memo()->toPlainText().contains(QStringLiteral("uciok")));
    EXPECT_TRUE(form.button(2)->isEnabled());

    form.spinEdit()->setValue(10);
    EXPECT_EQ(settings.engineDepth, 10);
    // A click that the pointer did not lead to does nothing; a real one plays.
    QTest::mouseClick(form.button(2), Qt::LeftButton);
    EXPECT_TRUE(played.isEmpty());
    hoverAndClick(form.button(2));
    EXPECT_EQ(played, form.engineName());
    EXPECT_FALSE(form.isVisible());
}

TEST(FormUCI, ASilentProgramIsRefusedAndItsPathCleared) {
    Settings settings;
    TFormUCI form(settings);
    QStringList messages;
    form.messageHook = [&](const QString& m) { messages << m; };
    form.chooseHook = [](const QString& folder) {
        EXPECT_EQ(folder, QStringLiteral("/usr/games"));  // no engine chosen before
        return QStringLiteral(TEST_ENGINE_DATA "/silent.sh");
    };
    form.show();
    EXPECT_FALSE(form.probing());
    EXPECT_TRUE(form.button(1)->isEnabled());
    EXPECT_FALSE(form.button(2)->isEnabled());  // no engine yet
    form.CButton1Click();
    EXPECT_TRUE(form.probing());
    // Ticks of a second: more than nine of them pass before it gives up.
    ASSERT_TRUE(waitUntil([&] { return !form.probing(); }, 15000));
    EXPECT_EQ(messages, QStringList{text(Word::NotAnUciEngine)});
    EXPECT_EQ(settings.enginePath, QStringLiteral(" "));
    EXPECT_EQ(form.panel(1)->text(), text(Word::CursorNotLoaded));
    EXPECT_EQ(form.panel(2)->text(), text(Word::Author));
    EXPECT_FALSE(form.hasPicture());
    EXPECT_TRUE(form.button(1)->isEnabled());
    EXPECT_TRUE(form.button(4)->isEnabled());
    EXPECT_FALSE(form.button(2)->isEnabled());
    hoverAndClick(form.button(4));
    EXPECT_FALSE(form.isVisible());
}

TEST(FormUCI, ThePictureComesFromTheEnginesFolder) {
    QTemporaryDir folder;
    const QString engine = folder.filePath(QStringLiteral("engine"));
    QFile script(engine);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec /usr/games/stockfish\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("logo.bmp"))));

    Settings settings;
    settings.enginePath = engine;
    TFormUCI form(settings);
    form.show();
    ASSERT_TRUE(waitUntil([&] { return !form.probing(); }, 10000));
    EXPECT_TRUE(form.hasPicture());
    ASSERT_FALSE(form.panel(3)->pixmap().isNull());
    EXPECT_EQ(form.panel(3)->pixmap().size(), QSize(64, 48));
    form.CButton4Click();
}

TEST(EngineWindow, PlayStartsAGameAgainstStockfishAndClosingLeavesNoEngine) {
    QTemporaryDir program;
    for (const char* name : {"Chess.clb", "Chess.net", "Chess.uci"})
        ASSERT_TRUE(
            QFile::copy(QDir(CHESS_BIN_DIR).filePath(name), QDir(program.path()).filePath(name)));
    for (const char* pack : {ArtStore::BoardsPack, ArtStore::PiecesPack, ArtStore::SpeechPack})
        ArtStore::registerPack(CHESS_BIN_DIR, QString::fromLatin1(pack));
    TForm1::Options options;
    options.programFolder = program.path();
    options.audio = false;
    auto window = std::make_unique<TForm1>(options);
    QStringList messages;
    window->messageHook = [&](const QString& l1, const QString&, const QString&) {
        messages << l1;
    };
    window->questionHook = [](int) { return 1; };
    window->show();
    ASSERT_TRUE(window->firstPaint());
    window->endSplash();
    window->settings().enginePath = QStringLiteral("/usr/games/stockfish");
    window->settings().engineDepth = 1;
    window->settings().firstMove = 2;
    window->settings().playerName = QStringLiteral("Marina");

    TFormUCI* form = window->engineWindow();
    form->show();
    ASSERT_TRUE(waitUntil([&] { return !form->probing(); }, 10000));
    // The welcome dialog asks the user's name; "Ok" takes the saved one.
    QString welcomeName;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* pw = qobject_cast<TFormPw*>(QApplication::activeModalWidget());
        if (!pw) return;
        answer.stop();
        welcomeName = pw->edit1()->text();
        pw->CButton1Click();
    });
    answer.start(20);
    hoverAndClick(form->button(2));
    answer.stop();
    EXPECT_EQ(welcomeName, QStringLiteral("Marina"));
    GameSession& session = window->session();
    ASSERT_TRUE(session.gameScreenShown);
    EXPECT_EQ(session.mode, ModeUci);
    EXPECT_EQ(session.userName, QStringLiteral("Marina"));
    EXPECT_TRUE(session.engineName.startsWith(QStringLiteral("Stockfish")));
    ASSERT_TRUE(waitUntil([&] { return !session.engineStarting; }, 10000));
    const qint64 pid = window->engine().processId();
    EXPECT_TRUE(processAlive(pid));

    // Two moves of the user; the game timer asks the engine between them.
    for (const char* move : {"e2e4", "d2d4"}) {
        const HalfMove m = moveFromText(move, 2);
        if (!session.userMove({m.fromRow, m.fromCol}, {m.toRow, m.toCol})) {
            // The engine's reply may have made the move impossible: take any legal one.
            LegalMoves legal;
            generateLegalMoves(session.game().pos, BottomSide, legal);
            ASSERT_GT(legal.count, 0);
            const HalfMove& any = legal.moves[0].move;
            ASSERT_TRUE(session.userMove({any.fromRow, any.fromCol}, {any.toRow, any.toCol}));
        }
        ASSERT_TRUE(waitUntil([&] { return session.canUserMove(); }, 15000));
    }
    EXPECT_EQ(window->engine().uci().Moves.rfind("position startpos moves e2e4 ", 0), 0u);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();

    // Closing the window on the game screen quits the engine.
    window->close();
    window.reset();
    EXPECT_TRUE(waitUntil([&] { return !processAlive(pid); }, 3000));
}

}  // namespace
}  // namespace chess
