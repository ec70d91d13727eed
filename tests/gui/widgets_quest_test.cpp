/*
 * Tests TFormQuest kind by kind: its buttons, picture, texts, layout, closing rules, fonts,
 * colours and position. Most tests reuse one dialog. setQuestionKind, and setScore where needed,
 * choose what to show; prepare then applies the kind, the current language and the theme, and is
 * called again after any of these change. ask shows the dialog modally and returns which button
 * was pressed, so its clicks are queued with whenShown before ask is called.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "gui/colorbutton.h"
#include "gui/formquest.h"
#include "gui/gifanimation.h"
#include "gui/theme.h"
#include "gui/zarlabel.h"
#include "store/wordtables.h"

using chess::TFormQuest;

namespace {

// Switches the language for one scope and restores English when the scope ends, so a later test
// starts in English whatever this one set.
struct LanguageGuard {
    explicit LanguageGuard(chess::Language language) { chess::setCurrentLanguage(language); }
    ~LanguageGuard() { chess::setCurrentLanguage(chess::Language::English); }
};

// Runs `step` once the dialog's modal loop is running.
void whenShown(TFormQuest& dialog, std::function<void()> step) {
    // A zero-delay timer fires once an event loop runs, here the modal loop that ask starts. With
    // the dialog as its context, the timer is dropped if the dialog is destroyed first. The step
    // is skipped if the dialog was never shown.
    QTimer::singleShot(0, &dialog, [&dialog, step] {
        if (dialog.isVisible()) step();
    });
}

// Moves the pointer onto the button and then clicks at the same point. The closing test shows that
// a click on a button the pointer has not crossed is ignored.
void clickWithPointer(QWidget* button) {
    QTest::mouseMove(button, QPoint(10, 10));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
}

}  // namespace

// Each kind's button texts, picture name and stop frame. A kind with no second button must also
// report hasTwoButtons false.
TEST(FormQuest, EveryKindHasItsButtonsAndPicture) {
    struct Case {
        int kind;
        const char* first;
        const char* second;  // nullptr: one button
        const char* picture;
        int stopFrame;
    };
    const Case cases[] = {
        {1, "Ok", "To menu", "GWin", 14},   {2, "Ok", "To menu", "GWon", 14},
        {18, "Ok", "To menu", "GWin", -1},  {3, "Ok", nullptr, "GSafeMBg", 10},
        {4, "Ok", nullptr, "GSafeEBg", 10}, {5, "Yes", "No", "GExit2", -1},
        {7, "Yes", "No", "GExit2", -1},     {8, "Yes", "No", "GBack", -1},
        {10, "Yes", "No", "GBack", -1},     {11, "Ok", nullptr, "GZnak1", -1},
        {12, "Yes", "No", "GZnak2", -1},    {14, "Yes", "No", "GZnak2", -1},
        {15, "Ok", nullptr, "GZnak1", -1},  {17, "Ok", nullptr, "GZnak1", -1},
        {19, "Ok", nullptr, "GZnak1", -1},  {20, "Ok", nullptr, "GZnak1", -1},
    };
    // One dialog serves every case, so prepare must also undo the previous kind, for example by
    // hiding the second button after a two-button kind.
    TFormQuest dialog;
    for (const Case& c : cases) {
        dialog.setQuestionKind(c.kind);
        dialog.prepare();
        EXPECT_EQ(dialog.windowTitle(), "The message") << c.kind;
        EXPECT_EQ(dialog.button1()->text(), c.first) << c.kind;
        EXPECT_EQ(dialog.button2()->isVisibleTo(&dialog), c.second != nullptr) << c.kind;
        if (c.second) {
            EXPECT_EQ(dialog.button2()->text(), c.second) << c.kind;
        }
        EXPECT_EQ(TFormQuest::hasTwoButtons(c.kind), c.second != nullptr) << c.kind;
        EXPECT_EQ(dialog.picture()->picture(), c.picture) << c.kind;
        EXPECT_GT(dialog.picture()->frameCount(), 0) << c.kind;
        EXPECT_EQ(dialog.picture()->stopFrame(), c.stopFrame) << c.kind;
        // Kind 18 is the only kind in the table whose picture is not running after prepare.
        EXPECT_EQ(dialog.picture()->isRunning(), c.kind != 18) << c.kind;
        // Nothing is clicked, so the answer stays 0.
        EXPECT_EQ(dialog.answer(), 0);
    }
}

TEST(FormQuest, TextsAreComposedFromTheWordTables) {
    // questionText joins a kind's lines with \n\r. Kinds 3 and 4 also take the score, and kind 3
    // takes the place. Kind 0 gives an empty text.
    EXPECT_EQ(TFormQuest::questionText(6), "To leave game?\n\rThe party will be considered lost!");
    EXPECT_EQ(TFormQuest::questionText(10), "To leave in the menu?\n\rThe score will be lost!");
    EXPECT_EQ(TFormQuest::questionText(3, 12, 3), "You have got in Top10!\n\rScore: 12; Place: 3");
    EXPECT_EQ(TFormQuest::questionText(4, -2),
              "You have not got in Top10!\n\rScore: -2; Our regrets...");
    EXPECT_EQ(TFormQuest::questionText(20), "Your opponentёs time has expired!");
    EXPECT_TRUE(TFormQuest::questionText(0).isEmpty());

    // Kinds 3 and 4 show their two lines in the two large labels.
    TFormQuest dialog;
    dialog.setQuestionKind(3);
    // setScore comes before prepare. prepare puts the two lines into the large labels and hides
    // the plain text label.
    dialog.setScore(12, 3);
    dialog.prepare();
    EXPECT_EQ(dialog.largeLabel1()->caption(), "You have got in Top10!");
    EXPECT_EQ(dialog.largeLabel2()->caption(), "Score: 12; Place: 3");
    EXPECT_FALSE(dialog.textLabel()->isVisibleTo(&dialog));

    // The leave questions show one line break, not a stray carriage return.
    dialog.setQuestionKind(9);
    // For kind 9 the label shows the text with \n\r turned into a single \n.
    dialog.prepare();
    EXPECT_EQ(dialog.textLabel()->text(),
              "To leave in the menu?\nThe party will be considered lost!");
}

TEST(FormQuest, LayoutFollowsTheKind) {
    struct Case {
        int kind;
        QSize client;
        QPoint picture;
        QRect first;
        QRect second;  // empty: hidden
        int textLeft;  // -1: no plain text
    };
    // Each kind's client size, picture position, button rectangles and text label left edge.
    const Case cases[] = {
        {1, {470, 130}, {5, 35}, {120, 80, 160, 36}, {290, 80, 160, 36}, -1},
        {4, {560, 150}, {10, 10}, {200, 100, 310, 36}, {}, -1},
        {11, {500, 110}, {20, 5}, {100, 60, 360, 36}, {}, 70},
        // Text width 395: each button round(197.5) - 10 = 188 wide, 10 apart.
        {13, {500, 110}, {20, 5}, {95, 60, 188, 36}, {293, 60, 188, 36}, 95},
        {8, {500, 110}, {10, 25}, {120, 60, 175, 36}, {305, 60, 175, 36}, 120},
    };
    TFormQuest dialog;
    for (const Case& c : cases) {
        dialog.setQuestionKind(c.kind);
        dialog.prepare();
        EXPECT_EQ(dialog.size(), c.client) << c.kind;
        EXPECT_EQ(dialog.picture()->pos(), c.picture) << c.kind;
        EXPECT_EQ(dialog.button1()->geometry(), c.first) << c.kind;
        // An empty rectangle in the table means the second button is hidden, so its geometry is
        // not compared.
        if (!c.second.isEmpty()) {
            EXPECT_EQ(dialog.button2()->geometry(), c.second) << c.kind;
        }
        if (c.textLeft >= 0) {
            EXPECT_EQ(dialog.textLabel()->x(), c.textLeft) << c.kind;
            // The text label runs from textLeft to 10 pixels short of a 500-wide client. Kind 11
            // at 70 gives 420, and kind 8 at 120 gives 370. Every kind here that has a textLeft is
            // 500 wide.
            EXPECT_EQ(dialog.textLabel()->width(), 500 - c.textLeft - 10) << c.kind;
        }
    }
}

// While ask runs, close() and Escape leave the dialog open, and a click with no prior pointer move
// is ignored. Only the second button, with the pointer over it, ends ask with 2.
TEST(FormQuest, OnlyAButtonWithThePointerOverItCloses) {
    TFormQuest dialog;
    int answer = -1;
    whenShown(dialog, [&] {
        dialog.close();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // A click that lands on a button the pointer never crossed does nothing.
        QTest::mouseClick(dialog.button2(), Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.answer(), 0);
        clickWithPointer(dialog.button2());
    });
    // ask blocks in its modal loop, and the step queued above runs inside that loop.
    answer = dialog.ask(5);
    EXPECT_EQ(answer, 2);
    EXPECT_FALSE(dialog.isVisible());
    // Closing cleared the picture.
    EXPECT_FALSE(dialog.picture()->hasPicture());

    whenShown(dialog, [&] { clickWithPointer(dialog.button1()); });
    // The same dialog is asked again, and the first button answers 1.
    EXPECT_EQ(dialog.ask(17), 1);
}

// Kinds outside the known range, here 0 and 21, return 0 at once without showing the dialog.
TEST(FormQuest, UnknownKindsShowNothing) {
    TFormQuest dialog;
    EXPECT_EQ(dialog.ask(0), 0);
    EXPECT_EQ(dialog.ask(21), 0);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(FormQuest, ResultPicturesStopThemselves) {
    TFormQuest dialog;
    dialog.setQuestionKind(1);
    dialog.prepare();
    // qWaitFor keeps processing events for up to 5000 ms, so the animation's timer can advance the
    // frames.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.picture()->currentFrame() == 14; }, 5000));
    // It stops there by itself rather than running on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.picture()->isRunning(); }, 5000));
    // Still frame 14 after stopping: kind 1 halts at its stop frame instead of running on.
    EXPECT_EQ(dialog.picture()->currentFrame(), 14);

    // The draw's picture is never started: it stays on its first frame.
    dialog.setQuestionKind(18);
    dialog.prepare();
    // Kind 18 is never started, so its picture stays on frame 0.
    EXPECT_FALSE(dialog.picture()->isRunning());
    EXPECT_EQ(dialog.picture()->currentFrame(), 0);
}

TEST(FormQuest, FontsAndColoursFollowLanguageAndTheme) {
    TFormQuest dialog;
    dialog.setQuestionKind(12);
    {
        // Russian with theme 1. Theme 0 is set inside the block, and the guard restores English
        // when the block ends.
        LanguageGuard russian(chess::Language::Russian);
        chess::setCurrentTheme(1);
        dialog.prepare();
        EXPECT_EQ(dialog.textLabel()->text(), "Вы хотите сдаться?");
        EXPECT_EQ(dialog.button1()->text(), "Да");
        EXPECT_EQ(dialog.button2()->text(), "Нет");
        EXPECT_EQ(dialog.windowTitle(), "Сообщение");
        // The charset is stored as a widget property, and Russian gives 204 here.
        EXPECT_EQ(dialog.button1()->property("charset").toInt(), 204);
        EXPECT_EQ(dialog.textLabel()->property("charset").toInt(), 204);
        EXPECT_EQ(dialog.button1()->faceColour(), QColor(0xFF, 0x80, 0x80));
        EXPECT_EQ(dialog.textLabel()->palette().color(QPalette::WindowText),
                  QColor(0x80, 0x00, 0x00));
        chess::setCurrentTheme(0);
    }
    // Back in English with theme 0, calling prepare again gives charset 238 and the blue colour
    // for the large label.
    dialog.prepare();
    EXPECT_EQ(dialog.button1()->property("charset").toInt(), 238);
    EXPECT_EQ(dialog.largeLabel1()->charset(), 238);
    EXPECT_EQ(dialog.largeLabel1()->fontColor(), QColor(0x00, 0x00, 0xC8));
    EXPECT_EQ(dialog.textLabel()->font().family(), "Comic Sans MS");
}

TEST(FormQuest, SitsInTheMiddleOfTheMainWindow) {
    // The main window is never shown; its geometry alone decides where the dialog goes.
    QWidget main;
    main.setGeometry(100, 80, 900, 600);
    TFormQuest dialog(&main);
    dialog.setQuestionKind(11);
    dialog.prepare();
    const QRect mainFrame = main.frameGeometry();
    const QRect frame = dialog.frameGeometry();
    // A tolerance of 1 pixel absorbs the rounding when an odd size difference is halved.
    EXPECT_NEAR(frame.center().x(), mainFrame.center().x(), 1);
    EXPECT_NEAR(frame.center().y(), mainFrame.center().y(), 1);
}
