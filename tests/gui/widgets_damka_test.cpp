/*
 * Exercises the promotion chooser TFormDamka and the piece pictures it shows. The form is set up
 * with setPieceSet and setTopSideColour; prepare then sizes it, lays out four buttons and fetches
 * their icons through the picture source. choose shows the form modally and returns the picked
 * button's number, and promotedPiece turns that number into a piece code. The sheet helpers cut
 * upright pictures out of their sheets with a transparent background.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/formdamka.h"
#include "gui/piecepictures.h"

using chess::TFormDamka;

// The buttons sit on a fixed pitch of button width plus 5. With 70-pixel buttons the fourth starts
// at 5 + 3 × 75 = 230. With 80-pixel buttons it starts at 5 + 3 × 85 = 260.
TEST(FormDamka, SizeFollowsThePieceSet) {
    struct Case {
        int set;
        QSize client;
        QRect firstButton;
        QRect lastButton;
    };
    const Case cases[] = {
        {1, {305, 80}, {5, 5, 70, 70}, {230, 5, 70, 70}},
        {4, {305, 80}, {5, 5, 70, 70}, {230, 5, 70, 70}},
        {5, {304, 81}, {5, 5, 70, 70}, {230, 5, 70, 70}},
        {11, {345, 170}, {5, 5, 80, 160}, {260, 5, 80, 160}},
        {31, {345, 170}, {5, 5, 80, 160}, {260, 5, 80, 160}},
    };
    // One form serves every case, so each prepare must redo the size and the layout from the new
    // set.
    TFormDamka form;
    for (const Case& c : cases) {
        form.setPieceSet(c.set);
        form.prepare();
        EXPECT_EQ(form.size(), c.client) << c.set;
        EXPECT_EQ(form.button(0)->geometry(), c.firstButton) << c.set;
        EXPECT_EQ(form.button(3)->geometry(), c.lastButton) << c.set;
        // The pictures fit inside their buttons.
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(form.button(i)->icon().isNull()) << c.set << " " << i;
            // The icon must leave at least 8 pixels of the button's height free, so a 70-high
            // button allows at most 62.
            EXPECT_LE(form.button(i)->iconSize().height(), form.button(i)->height() - 8);
        }
    }
    EXPECT_TRUE(form.windowTitle().isEmpty());
}

TEST(FormDamka, ShowsKnightBishopRookQueenOfTheBottomSide) {
    TFormDamka form;
    QList<std::tuple<int, int, bool>> asked;
    // The source records each request before handing it to piecePicture, so the test sees exactly
    // which pictures prepare asks for, and in what order.
    form.setPictureSource([&](int set, int kind, bool white) {
        asked << std::tuple{set, kind, white};
        return chess::piecePicture(set, kind, white);
    });
    form.setPieceSet(2);
    form.setTopSideColour(2);
    form.prepare();
    form.setTopSideColour(1);
    form.prepare();
    // A top side colour of 2 makes prepare request white kinds 2 to 5, and a colour of 1 requests
    // black. Each prepare makes four requests in kind order.
    const QList<std::tuple<int, int, bool>> expected{{2, 2, true},  {2, 3, true},  {2, 4, true},
                                                     {2, 5, true},  {2, 2, false}, {2, 3, false},
                                                     {2, 4, false}, {2, 5, false}};
    EXPECT_EQ(asked, expected);
}

TEST(FormDamka, CannotBeClosedWithoutAChoice) {
    TFormDamka form;
    // choose runs a modal loop, so the clicks are queued on a zero timer and run inside that loop.
    QTimer::singleShot(0, &form, [&] {
        form.close();
        // Neither close nor Escape dismisses the form while nothing is chosen. processEvents lets
        // any pending close run before the form's visibility is checked.
        QTest::keyClick(&form, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.chosen());
        QTest::mouseClick(form.button(2), Qt::LeftButton);
    });
    // Button 2 gives 3, so the answer is the button index plus one. promotedPiece maps 3 to 14.
    EXPECT_EQ(form.choose(11, 2), 3);
    EXPECT_TRUE(form.chosen());
    EXPECT_EQ(TFormDamka::promotedPiece(form.answer()), 14);

    // Shown again, the old choice is gone until a new one is made.
    QTimer::singleShot(0, &form, [&] {
        // Each call to choose starts from answer 0.
        EXPECT_EQ(form.answer(), 0);
        EXPECT_FALSE(form.chosen());
        QTest::mouseClick(form.button(3), Qt::LeftButton);
    });
    EXPECT_EQ(form.choose(1, 1), 4);
    EXPECT_EQ(TFormDamka::promotedPiece(4), 15);
    // An answer of 0, meaning no choice, maps to piece 0.
    EXPECT_EQ(TFormDamka::promotedPiece(0), 0);
}

TEST(PiecePictures, UprightPiecesAreCutFromTheirSheetWithAClearBackground) {
    for (int set : {11, 20, 26, 31}) {
        for (bool white : {true, false}) {
            const QImage piece = chess::piecePicture(set, 5, white);
            ASSERT_EQ(piece.size(), QSize(69, 140)) << set;
            // The corners are background, the middle of the foot is piece.
            EXPECT_EQ(qAlpha(piece.pixel(0, 0)), 0) << set;
            EXPECT_EQ(qAlpha(piece.pixel(68, 0)), 0) << set;
            int opaque = 0;
            for (int y = 0; y < piece.height(); ++y)
                for (int x = 0; x < piece.width(); ++x) opaque += qAlpha(piece.pixel(x, y)) == 255;
            // More than a tenth of the 69 × 140 = 9660 pixels, that is over 966, must be fully
            // opaque.
            EXPECT_GT(opaque, 69 * 140 / 10) << set;
        }
    }
    // White and black pieces differ; kinds map to their own frames.
    EXPECT_NE(chess::piecePicture(11, 2, true), chess::piecePicture(11, 2, false));
    EXPECT_NE(chess::piecePicture(11, 2, true), chess::piecePicture(11, 4, true));
    EXPECT_EQ(chess::pieceSheetName(26), "FgD3IsleL");
    EXPECT_EQ(chess::pieceFootOffset(12), 133);
    // Set 7 yields no picture for kind 1, while sets 3 and 5 yield small 40 by 40 pictures.
    EXPECT_TRUE(chess::piecePicture(7, 1, true).isNull());
    EXPECT_EQ(chess::piecePicture(5, 6, false).size(), QSize(40, 40));
    EXPECT_EQ(chess::piecePicture(3, 1, true).size(), QSize(40, 40));
}
