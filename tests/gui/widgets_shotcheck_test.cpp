/*
 * Tests the screenshot checks. isBlankPicture spots a picture of one colour; textFits is tried on
 * each kind of control the shots use. checkShot walks a widget's children and returns one message
 * per fault, each starting with the shot's file name. Controls are made as children of a local
 * panel, which deletes them when the test ends.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "gui/colorbutton.h"
#include "gui/shotcheck.h"
#include "gui/textfader.h"
#include "gui/zarlabel.h"

using namespace chess;

namespace {

// Long enough to overflow every control sized below.
const QString kLong = QStringLiteral("Das Spiel ist zu Ende. Wollen Sie noch einmal spielen?");

TEST(ShotCheck, BlankPicturesAreCaught) {
    // A null image counts as blank.
    EXPECT_TRUE(isBlankPicture(QImage()));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    EXPECT_TRUE(isBlankPicture(image));
    // A single pixel at the far corner, off by one in one channel, is enough to make the picture
    // not blank.
    image.setPixel(39, 29, qRgb(10, 20, 31));
    EXPECT_FALSE(isBlankPicture(image));
}

TEST(ShotCheck, EachKindOfControlSaysWhenItsTextDoesNotFit) {
    QWidget panel;
    panel.resize(400, 300);

    auto* zar = new TZarLabel(&panel);
    zar->setCaption(QStringLiteral("Score"));
    zar->setGeometry(0, 0, 300, 60);
    EXPECT_TRUE(textFits(zar));
    zar->setCaption(kLong);
    EXPECT_FALSE(textFits(zar));
    // The free textFits and TZarLabel's own textFits agree on the long caption.
    EXPECT_FALSE(zar->textFits());

    auto* button = new ColorButton(QStringLiteral("Yes"), &panel);
    button->setGeometry(0, 70, 120, 36);
    EXPECT_TRUE(textFits(button));
    button->setText(kLong);
    EXPECT_FALSE(textFits(button));

    auto* fader = new TTextFader(&panel);
    fader->setGeometry(0, 110, 260, 40);
    fader->setLines({QStringLiteral("Chess")});
    fader->setActive(true);
    // 1 + 100 / fadeStep steps bring the first line fully in; with a fadeStep of 10 that is 11
    // steps.
    for (int i = 0; i < 1 + 100 / fader->fadeStep(); ++i) fader->step();
    ASSERT_EQ(fader->currentText(), QStringLiteral("Chess"));
    EXPECT_TRUE(textFits(fader));
    fader->setLines({kLong + QLatin1Char(' ') + kLong});
    // 2 + 200 / fadeStep steps, 22 with a fadeStep of 10, move the fader on from the first line to
    // the long one.
    for (int i = 0; i < 2 + 200 / fader->fadeStep(); ++i) fader->step();
    ASSERT_NE(fader->currentText(), QStringLiteral("Chess"));
    EXPECT_FALSE(textFits(fader));

    auto* label = new QLabel(QStringLiteral("Short"), &panel);
    label->setGeometry(0, 160, 200, 30);
    EXPECT_TRUE(textFits(label));
    label->setText(kLong);
    EXPECT_FALSE(textFits(label));
    // Once wrapped, the long text fits if the label is tall enough.
    label->setWordWrap(true);
    label->resize(200, 200);
    EXPECT_TRUE(textFits(label));
    label->resize(200, 20);
    EXPECT_FALSE(textFits(label)) << "wrapped, it needs more lines than it has room for";

    auto* box = new QCheckBox(kLong, &panel);
    box->setGeometry(0, 200, 60, 20);
    // Stock Qt check boxes and push buttons are measured too.
    EXPECT_FALSE(textFits(box));
    auto* push = new QPushButton(QStringLiteral("Ok"), &panel);
    push->setGeometry(0, 230, 80, 30);
    EXPECT_TRUE(textFits(push));
}

// Of the four children, the short label fits, and the hidden label is skipped although its text
// would not fit. Only the cut TZarLabel and the auto-sized one that runs outside the panel are
// reported, in that order. The single black pixel keeps the picture from counting as blank.
TEST(ShotCheck, NamesTheShotAndTheControl) {
    QWidget panel;
    panel.resize(300, 100);
    auto* fits = new QLabel(QStringLiteral("Mate!"), &panel);
    fits->setGeometry(10, 10, 100, 30);
    auto* cut = new TZarLabel(&panel);
    cut->setObjectName(QStringLiteral("LabelScore"));
    cut->setCaption(kLong);
    cut->setGeometry(10, 50, 100, 40);
    auto* hidden = new QLabel(kLong, &panel);
    hidden->setGeometry(0, 0, 10, 10);
    hidden->hide();
    // Auto-sized, it fits itself but runs out of its parent.
    auto* outside = new TZarLabel(&panel);
    outside->setAutoSize(true);
    outside->setCaption(kLong);
    outside->move(150, 10);

    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(5, 5, qRgb(0, 0, 0));
    const QStringList faults = checkShot(QStringLiteral("quest-05-de.png"), &panel, picture);
    ASSERT_EQ(faults.size(), 2) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("quest-05-de.png: TZarLabel 'LabelScore'")))
        << faults[0].toStdString();
    EXPECT_TRUE(faults[0].contains(QStringLiteral("does not fit")));
    EXPECT_TRUE(faults[1].contains(QStringLiteral("reaches outside its parent")))
        << faults[1].toStdString();

    picture.fill(Qt::white);
    // Given an all-white picture, checkShot reports it as blank and names the shot.
    EXPECT_TRUE(checkShot(QStringLiteral("blank.png"), fits, picture)
                    .contains(QStringLiteral("blank.png: the picture is blank")));
}

}  // namespace
