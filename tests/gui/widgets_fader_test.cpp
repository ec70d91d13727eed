/*
 * Drives TTextFader by hand through step, and through its own timer. Activation places it before
 * the first line with progress at 100. Each step then either raises fadeProgress by the fade step
 * or, once a line is fully in, moves on to the next line and keeps the previous one as oldText for
 * blending. The timer interval switches between the fade delay while fading and the line delay
 * while a line stands. complete is emitted each time a line finishes fading in. A repeat count
 * stops the fader after the last line has faded in that many times; without one it wraps back to
 * the first line.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "gui/textfader.h"

using chess::TTextFader;

namespace {

// Steps until the current line has faded in completely; returns the number of steps.
int fadeIn(TTextFader& fader) {
    int steps = 0;
    // A do-while always takes at least one step. That matters when progress already sits at 100,
    // because that first step is what starts the next line.
    do {
        fader.step();
        ++steps;
    } while (fader.active() && fader.fadeProgress() < 100 && steps < 1000);
    return steps;
}

}  // namespace

TEST(TextFader, ActivationStartsBeforeTheFirstLine) {
    TTextFader fader;
    EXPECT_EQ(fader.size(), QSize(200, 16));
    fader.setLines({"one", "two"});
    fader.setActive(true);
    EXPECT_EQ(fader.lineIndex(), -1);
    EXPECT_EQ(fader.fadeProgress(), 100);
    EXPECT_TRUE(fader.currentText().isEmpty());
    EXPECT_TRUE(fader.timerRunning());
    // Before any step the timer runs at its own 5 ms interval, not at the fade delay.
    EXPECT_EQ(fader.timerInterval(), 5);
}

TEST(TextFader, LinesFadeInStepByStepThenWait) {
    TTextFader fader;
    fader.setLines({"one", "two"});
    fader.setFadeStep(4);
    fader.setFadeDelay(30);
    fader.setLineDelay(2000);
    QSignalSpy complete(&fader, &TTextFader::complete);
    fader.setActive(true);

    fader.step();
    EXPECT_EQ(fader.currentText(), "one");
    // The first step both selects "one" and adds one fade step, giving 4.
    EXPECT_EQ(fader.fadeProgress(), 4);
    EXPECT_EQ(fader.timerInterval(), 30);
    EXPECT_EQ(complete.count(), 0);

    // From 4, another 24 steps of 4 reach 100, so 100 arrives on the 25th step overall.
    EXPECT_EQ(fadeIn(fader), 24);  // 4 per step, 100 reached on the 25th
    EXPECT_EQ(complete.count(), 1);
    // Once the line has faded in fully, the timer waits for the line delay before starting the
    // next line.
    EXPECT_EQ(fader.timerInterval(), 2000);

    fader.step();
    EXPECT_EQ(fader.oldText(), "one");
    EXPECT_EQ(fader.currentText(), "two");
    EXPECT_EQ(fader.lineIndex(), 1);
}

TEST(TextFader, RepeatCountStopsAfterTheLastLineHasFadedInOnce) {
    TTextFader fader;
    fader.setLines({"one", "two"});
    fader.setRepeatCount(1);
    QSignalSpy complete(&fader, &TTextFader::complete);
    fader.setActive(true);
    fadeIn(fader);
    fadeIn(fader);
    EXPECT_EQ(fader.currentText(), "two");
    EXPECT_TRUE(fader.active());
    EXPECT_EQ(complete.count(), 2);

    // With a repeat count of 1, the step after the last line has faded in deactivates the fader
    // and stops its timer. It leaves "two" on show and records one repeat.
    fader.step();
    EXPECT_FALSE(fader.active());
    EXPECT_FALSE(fader.timerRunning());
    EXPECT_EQ(fader.currentText(), "two");
    EXPECT_EQ(fader.repeatedCount(), 1);
}

TEST(TextFader, WithoutARepeatCountItStartsAgain) {
    TTextFader fader;
    fader.setLines({"one", "two"});
    fader.setActive(true);
    fadeIn(fader);
    fadeIn(fader);
    fadeIn(fader);
    EXPECT_TRUE(fader.active());
    EXPECT_EQ(fader.currentText(), "one");
    EXPECT_EQ(fader.lineIndex(), 0);
    EXPECT_EQ(fader.repeatedCount(), 1);
}

TEST(TextFader, EmptyListShowsNothingAndKeepsRunning) {
    TTextFader fader;
    fader.setActive(true);
    // With no lines, steps leave the index at -1 and the fader stays active.
    fader.step();
    fader.step();
    EXPECT_TRUE(fader.active());
    EXPECT_EQ(fader.lineIndex(), -1);
    EXPECT_TRUE(fader.currentText().isEmpty());
}

TEST(TextFader, BlendWeighsOldAndNewByProgress) {
    QImage older(2, 1, QImage::Format_RGB32);
    QImage newer(2, 1, QImage::Format_RGB32);
    older.fill(QColor(200, 0, 0));
    newer.fill(QColor(0, 100, 255));
    // Each channel is old × (100 − p) / 100 + new × p / 100 in integers. At p = 30, red is 200 ×
    // 70 / 100 = 140 and green is 100 × 30 / 100 = 30.
    const QImage mixed = TTextFader::blend(older, newer, 30);
    // Integer division: 255 * 30 / 100 is 76.
    EXPECT_EQ(QColor(mixed.pixel(1, 0)), QColor(140, 30, 76));
    // At 0 the older image comes back unchanged, and at 100 the newer one does.
    EXPECT_EQ(QColor(TTextFader::blend(older, newer, 0).pixel(0, 0)), QColor(200, 0, 0));
    EXPECT_EQ(QColor(TTextFader::blend(older, newer, 100).pixel(0, 0)), QColor(0, 100, 255));
}

TEST(TextFader, RunsOnItsTimerUntilDone) {
    TTextFader fader;
    fader.resize(200, 30);
    fader.setLines({"first", "second", "third"});
    fader.setFadeDelay(1);
    fader.setLineDelay(1);
    fader.setFadeStep(25);
    fader.setRepeatCount(1);
    QSignalSpy complete(&fader, &TTextFader::complete);
    fader.setActive(true);
    // With 1 ms delays and 25 per step, each line needs only a few timer ticks, so 5 seconds
    // leaves ample margin.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fader.active(); }, 5000));
    EXPECT_EQ(complete.count(), 3);
    EXPECT_EQ(fader.currentText(), "third");

    // The picture of a finished fader is the last line on the background.
    fader.setTextColour(Qt::black);
    const QImage image = fader.render();
    ASSERT_EQ(image.size(), QSize(200, 30));
    bool dark = false;
    for (int x = 0; x < image.width() && !dark; ++x)
        for (int y = 0; y < image.height() && !dark; ++y) dark = qGray(image.pixel(x, y)) < 64;
    EXPECT_TRUE(dark);
}
