#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "gui/colorbutton.h"
#include "gui/theme.h"

using chess::ColorButton;

namespace {

struct ButtonFixture : testing::Test {
    QWidget window;
    ColorButton* button = nullptr;

    void SetUp() override {
        window.resize(300, 200);
        button = new ColorButton(QStringLiteral("Yes"), &window);
        button->setGeometry(50, 50, 120, 36);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

}  // namespace

TEST_F(ButtonFixture, WithThePointerRuleAClickNeedsThePointerOverTheButton) {
    button->setPointerRule(true);
    QSignalSpy clicks(button, &QPushButton::clicked);

    // A click that arrives with no pointer movement over the button does nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseMove(button, QPoint(10, 10));
    EXPECT_TRUE(button->pointerMark());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);

    // Moving away clears the mark again.
    QTest::mouseMove(&window, QPoint(5, 5));
    EXPECT_FALSE(button->pointerMark());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);

    // A key pressed on the button sets the mark: the keyboard still works.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(ButtonFixture, WithoutThePointerRuleEveryClickActs) {
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ColorButtonTheme, TakesThemeColoursSevenToTwelve) {
    ColorButton button;
    // Face, font, hot track and hot-track font of each theme, as red, green, blue.
    const struct {
        int theme;
        QColor face, font, hotTrack, hotTrackFont;
    } cases[] = {
        {0, QColor(0x00, 0x80, 0xFF), QColor(0x00, 0x00, 0x80), QColor(0x00, 0x00, 0xFF),
         QColor(0x00, 0xFF, 0x00)},
        {1, QColor(0xFF, 0x80, 0x80), QColor(0x80, 0x00, 0x00), QColor(0xFF, 0x00, 0x00),
         QColor(0xFF, 0xFF, 0x00)},
    };
    for (const auto& c : cases) {
        button.setThemeColours(c.theme);
        EXPECT_EQ(button.faceColour(), c.face) << c.theme;
        EXPECT_EQ(button.fontColour(), c.font) << c.theme;
        EXPECT_EQ(button.hotTrackColour(), c.hotTrack) << c.theme;
        EXPECT_EQ(button.hotTrackFontColour(), c.hotTrackFont) << c.theme;
    }
    // Stored colours are 0x00BBGGRR: theme 0's face 0xFF8000 is an orange-free sky blue.
    EXPECT_EQ(chess::themeColour(0, 7), QColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(chess::themeColour(1, 4), QColor(0xFF, 0x64, 0x64));
    // An unknown theme reads as theme 0: its gradient ends in green 0x00C800.
    EXPECT_EQ(chess::themeColour(5, 19), QColor(0x00, 0xC8, 0x00));
}
