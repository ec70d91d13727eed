/*
 * Tests TZarLabel, a caption widget that draws its text with light and dark edge copies. It can
 * rotate the text by any angle, align it, show a pressed look and apply a colour gradient over the
 * text pixels. render returns the drawn image, so the tests inspect pixels, and coveredArea finds
 * the box of pixels with alpha above 128. The widget sizes itself around rotated text from
 * textWidth and textHeight plus 4. CountingLabel counts paintEvent calls to show that setters
 * given an unchanged value do not repaint.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "gui/zarlabel.h"

using chess::TZarLabel;

namespace {

// The bounding box of the pixels a label image actually covers.
QRect coveredArea(const QImage& image) {
    // The area starts as a null rectangle and grows by union, so an image with no covered pixel
    // returns an empty one.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) area |= QRect(x, y, 1, 1);
    return area;
}

class CountingLabel : public TZarLabel {
  public:
    using TZarLabel::TZarLabel;
    int paints = 0;

  protected:
    // The override counts and then hands on to the base class, so the label is still drawn.
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        TZarLabel::paintEvent(event);
    }
};

}  // namespace

TEST(ZarLabel, DefaultsAreTheDesignedOnes) {
    TZarLabel label;
    EXPECT_EQ(label.size(), QSize(150, 50));
    EXPECT_EQ(label.caption(), "Zar Label");
    EXPECT_EQ(label.fontColor(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(label.colorTo(), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(label.angle(), 0);
    EXPECT_EQ(label.align(), 0);
    EXPECT_FALSE(label.down());
    EXPECT_FALSE(label.grad());
    // 30 points at 96 dpi is 30 × 96 / 72 = 40 pixels.
    EXPECT_EQ(label.font().pixelSize(), 40);  // 30 points at 96 dpi
}

TEST(ZarLabel, EdgeColoursHalveAndLighten) {
    struct Case {
        int channel, dark, light;
    };
    // Halves round to even: 127.5 gives 128, 0.5 gives 0, 1.5 gives 2.
    const Case cases[] = {{0, 0, 204}, {1, 0, 204}, {3, 2, 205}, {128, 64, 230}, {255, 128, 255}};
    // The light values match moving each channel four fifths of the way to 255. For example, 128 +
    // 0.8 × 127 = 229.6, shown as 230.
    for (const Case& c : cases) {
        const QColor colour(c.channel, c.channel, c.channel);
        EXPECT_EQ(TZarLabel::darkEdge(colour).red(), c.dark) << c.channel;
        EXPECT_EQ(TZarLabel::lightEdge(colour).green(), c.light) << c.channel;
    }
    // Channels are treated apart.
    EXPECT_EQ(TZarLabel::darkEdge(QColor(200, 0, 100)), QColor(100, 0, 50));
}

TEST(ZarLabel, SettingTheSameValueDoesNotRepaint) {
    QWidget parent;
    parent.resize(400, 200);
    auto* label = new CountingLabel(&parent);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // processEvents flushes the paints from the first showing before the counter is reset.
    QCoreApplication::processEvents();

    label->paints = 0;
    // Each setter is given the value it already holds.
    label->setCaption(label->caption());
    label->setAngle(0);
    label->setDown(false);
    label->setFontColor(label->fontColor());
    QCoreApplication::processEvents();
    EXPECT_EQ(label->paints, 0);

    label->setCaption(QStringLiteral("Check"));
    QCoreApplication::processEvents();
    EXPECT_GT(label->paints, 0);
}

TEST(ZarLabel, RotatedLabelsAreSizedAroundTheirText) {
    TZarLabel label;
    label.setCaption(QStringLiteral("Rotated jig"));
    // The unrotated box is the text size plus 4 pixels of padding.
    const int w = label.textWidth() + 4;
    const int h = label.textHeight() + 4;

    label.setAngle(90);
    // A turn of plus or minus 90 swaps width and height, while 180 keeps them.
    EXPECT_EQ(label.size(), QSize(h, w));
    label.setAngle(-90);
    EXPECT_EQ(label.size(), QSize(h, w));
    label.setAngle(180);
    EXPECT_EQ(label.size(), QSize(w, h));
    label.setAngle(30);
    // At 30 degrees the label takes the bounding box of the rotated w by h box, rounded to the
    // nearest pixel.
    const double a = 30 * M_PI / 180;
    EXPECT_EQ(label.width(), std::lround(std::cos(a) * w + std::sin(a) * h));
    EXPECT_EQ(label.height(), std::lround(std::sin(a) * w + std::cos(a) * h));
}

TEST(ZarLabel, TextStaysInsideItsBoxAtEveryAngle) {
    TZarLabel label;
    label.setCaption(QStringLiteral("Jumping fox"));
    label.setFontColor(Qt::black);
    for (int angle : {0, 30, 90, 135, 180, -30, -90, -135, -180}) {
        label.setAngle(angle);
        const QImage image = label.render();
        const QRect covered = coveredArea(image);
        ASSERT_FALSE(covered.isEmpty()) << angle;
        // A text drawn from the wrong origin leaves most of its box empty.
        EXPECT_GE(covered.width(), image.width() / 2) << angle;
        EXPECT_GE(covered.height(), image.height() / 2) << angle;
    }
}

TEST(ZarLabel, AlignmentPlacesUnrotatedText) {
    TZarLabel label;
    label.setCaption(QStringLiteral("Mid"));
    label.resize(300, label.textHeight() + 4);
    // The free space is 300 minus the text width minus 4. Align 0 puts the text at the left, 1 at
    // half the free space and 2 at all of it. The 5-pixel tolerance allows for the empty margins
    // around glyphs.
    const int free = 300 - label.textWidth() - 4;
    const int expectedLeft[3] = {0, free / 2, free};
    for (int align = 0; align < 3; ++align) {
        label.setAlign(align);
        const QRect covered = coveredArea(label.render());
        EXPECT_NEAR(covered.left(), expectedLeft[align], 5) << align;
    }
}

TEST(ZarLabel, PressedLookSwapsTheEdges) {
    TZarLabel label;
    label.setCaption(QStringLiteral("HHH"));
    label.setFontColor(QColor(0, 0, 200));
    const QColor light = TZarLabel::lightEdge(label.fontColor());
    const QColor dark = TZarLabel::darkEdge(label.fontColor());
    // The topmost covered pixel of the first stem belongs to the copy drawn one pixel up.
    auto topColour = [](const QImage& image) {
        const QRect covered = coveredArea(image);
        for (int x = covered.left(); x <= covered.right(); ++x)
            if (qAlpha(image.pixel(x, covered.top())) > 128)
                return QColor(image.pixel(x, covered.top()));
        return QColor();
    };
    auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    const QColor up = topColour(label.render());
    // Unpressed, the top copy is nearer the light edge colour; pressed, it is nearer the dark one.
    EXPECT_LT(distance(up, light), distance(up, dark));
    label.setDown(true);
    const QColor down = topColour(label.render());
    EXPECT_LT(distance(down, dark), distance(down, light));
}

TEST(ZarLabel, GradientBlendsEachRowTowardsTheEndColour) {
    QImage image(3, 4, QImage::Format_ARGB32);
    image.fill(QColor(200, 100, 0));
    image.setPixel(1, 2, qRgba(0, 0, 0, 0));  // not part of the text: untouched
    // At angle 0, row y moves y / 4 of the way to the end colour, so red runs 200, 150, 100, 50
    // and never fully reaches 0. A fully transparent pixel is left untouched.
    TZarLabel::applyGradient(image, QColor(0, 0, 0), 0);
    const int reds[4] = {200, 150, 100, 50};
    const int greens[4] = {100, 75, 50, 25};
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(qRed(image.pixel(0, y)), reds[y]) << y;
        EXPECT_EQ(qGreen(image.pixel(2, y)), greens[y]) << y;
    }
    EXPECT_EQ(qAlpha(image.pixel(1, 2)), 0);

    // Left to right: columns change, rows within a column do not.
    QImage across(8, 3, QImage::Format_ARGB32);
    across.fill(QColor(255, 255, 255));
    // Angle 90 runs the blend along the columns, so the pixels in a column match and the last
    // column is nearly black.
    TZarLabel::applyGradient(across, QColor(0, 0, 0), 90);
    EXPECT_EQ(qRed(across.pixel(0, 1)), 255);
    for (int x = 1; x < 8; ++x) {
        EXPECT_LT(qRed(across.pixel(x, 0)), qRed(across.pixel(x - 1, 0))) << x;
        EXPECT_EQ(across.pixel(x, 0), across.pixel(x, 2)) << x;
    }
    EXPECT_LT(qRed(across.pixel(7, 0)), 5);
}

TEST(ZarLabel, AutoSizeFitsTheCaptionAndClicksAreReported) {
    QWidget parent;
    auto* label = new TZarLabel(&parent);
    label->setAutoSize(true);
    label->setCaption(QStringLiteral("Score"));
    // With auto size, setting the caption resizes the label to the text plus 4.
    EXPECT_EQ(label->size(), QSize(label->textWidth() + 4, label->textHeight() + 4));

    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy clicks(label, &TZarLabel::clicked);
    // A left click inside the label emits clicked once.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ZarLabel, CharsetFollowsTheLanguage) {
    TZarLabel label;
    // Charset 204 selects DejaVu Sans, while 238 makes Comic Sans MS the first family.
    label.setCharset(204);
    EXPECT_EQ(label.charset(), 204);
    EXPECT_TRUE(label.font().families().contains("DejaVu Sans"));
    label.setCharset(238);
    EXPECT_EQ(label.charset(), 238);
    EXPECT_EQ(label.font().families().value(0), "Comic Sans MS");
}
