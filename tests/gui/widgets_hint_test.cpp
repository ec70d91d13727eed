/*
 * Checks TFWHint, a hint controller that shows its own window instead of the standard Qt tooltip.
 * The fixture places two buttons with tooltips in a shown window and enables the hint. The enter
 * and leave helpers send synthetic events, so the hint reacts without the real pointer moving.
 * pause(0) is the delay before a hint shows and pause(1) is how long it stays up; once a hint is
 * showing, moving straight to another control brings up the next hint quickly. Defaults, theme
 * colours, charset font and text wrapping are checked as well.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "gui/fwhint.h"
#include "gui/theme.h"

using chess::TFWHint;

namespace {

void enter(QWidget* widget) {
    const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
    // The same point serves as both the local and the window position; the global one is mapped
    // from the widget.
    QEnterEvent event(local, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

struct HintFixture : testing::Test {
    QWidget window;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    TFWHint hint;

    void SetUp() override {
        window.resize(400, 300);
        first = new QPushButton(QStringLiteral("A"), &window);
        first->setGeometry(10, 10, 80, 30);
        first->setToolTip(QStringLiteral("Single game with PC"));
        second = new QPushButton(QStringLiteral("B"), &window);
        second->setGeometry(10, 60, 80, 30);
        second->setToolTip(QStringLiteral("Tournament with PC"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The hint is enabled only after the window is exposed, so the first enter event goes to
        // visible buttons.
        hint.setEnabled(true);
    }
};

}  // namespace

TEST(FWHint, DefaultsAreTheDesignedOnes) {
    TFWHint hint;
    // The defaults are a 500 ms show pause and a 5000 ms hide pause. A transparentValue of 200
    // gives a window opacity of 200 / 255, about 0.78.
    EXPECT_EQ(hint.pause(0), 500);
    EXPECT_EQ(hint.pause(1), 5000);
    EXPECT_EQ(hint.color(0), QColor(0, 0, 0));
    EXPECT_EQ(hint.color(1), chess::winColor(0x53D2FF));
    EXPECT_EQ(hint.color(2), QColor(255, 255, 255));
    EXPECT_EQ(hint.color(3), QColor(0, 0, 0));
    EXPECT_EQ(hint.transparentValue(), 200);
    EXPECT_EQ(hint.maxSize(), 120);
    EXPECT_NEAR(hint.window()->windowOpacity(), 200 / 255.0, 0.01);
}

TEST_F(HintFixture, ShowsItsOwnWindowAfterThePauseAndNeverTheStandardTooltip) {
    hint.setPause(0, 40);
    enter(first);
    // Right after entering, nothing shows until the 40 ms pause has passed.
    EXPECT_FALSE(hint.window()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hint.window()->isVisible(); }, 2000));
    EXPECT_EQ(hint.window()->hint(), first->toolTip());

    // A ToolTip help event is what would make Qt show its own tooltip. While the hint is enabled,
    // that tooltip must stay hidden.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), first->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(first, &help);
    EXPECT_FALSE(QToolTip::isVisible());

    leave(first);
    // Leaving hides the hint at once, without waiting for the hide pause.
    EXPECT_FALSE(hint.window()->isVisible());
}

TEST_F(HintFixture, StaysUpForTheHidePauseAndHandsOverQuickly) {
    // A show pause far longer than the short one, so that a loaded machine cannot blur them.
    hint.setPause(0, 1500);
    hint.setPause(1, 2500);
    enter(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint.window()->isVisible(); }, 5000));
    // Straight to the next control: its hint follows after the short pause, not the long one.
    leave(first);
    // Leaving one control and entering another straight away, while a hint is up, counts as a
    // hand-over.
    enter(second);
    QElapsedTimer handOver;
    handOver.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return hint.window()->isVisible() && hint.window()->hint() == second->toolTip(); },
        5000));
    // Finishing in under 1500 ms, the full show pause, proves the shorter path was taken.
    EXPECT_LT(handOver.elapsed(), 1500);
    // Then it goes away by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hint.window()->isVisible(); }, 5000));
}

TEST_F(HintFixture, APressCancelsAPendingHint) {
    hint.setPause(0, 60);
    enter(first);
    // Pressing during the pending pause must stop the hint from appearing.
    QTest::mousePress(first, Qt::LeftButton);
    // A timer of the same pause started after the press fires after the hint's own would have.
    bool pauseOver = false;
    QTimer::singleShot(hint.pause(0), [&] { pauseOver = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return pauseOver; }, 5000));
    // processEvents lets any timer due at the same moment run before visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(hint.window()->isVisible());
    // The release leaves the button unpressed for later tests.
    QTest::mouseRelease(first, Qt::LeftButton);
}

TEST(FWHint, ThemeAndLanguageSetItsColoursAndCharset) {
    TFWHint hint;
    hint.applyTheme(1);
    // Arrow, arrow background, background and border of the red-yellow theme.
    const QColor expected[4] = {QColor(0x80, 0x00, 0x00), QColor(0xFF, 0x7D, 0x7D),
                                QColor(0xFF, 0xFF, 0xE1), QColor(0x80, 0x00, 0x00)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hint.color(i), expected[i]) << i;
    EXPECT_EQ(hint.fontColor(), QColor(0x80, 0x00, 0x00));
    // Charset 204 switches the hint window to a DejaVu Sans font.
    hint.setCharset(204);
    EXPECT_EQ(hint.charset(), 204);
    EXPECT_TRUE(hint.window()->font().families().contains("DejaVu Sans"));
}

TEST(FWHint, LongHintsWrapWithinTheMaximumWidth) {
    TFWHint hint;
    hint.showHint(QStringLiteral("History of network games and a few more words"), QPoint(50, 50));
    auto* window = hint.window();
    EXPECT_TRUE(window->isVisible());
    // The text area is capped at maxSize, 120 pixels. A height above one font line shows that the
    // text wrapped, and the whole text area must lie inside the window.
    EXPECT_LE(window->textRect().width(), hint.maxSize());
    EXPECT_GT(window->textRect().height(), QFontMetrics(window->font()).height());
    EXPECT_TRUE(window->rect().contains(window->textRect()));
    hint.hideHint();
}
