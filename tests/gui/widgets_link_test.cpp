/*
 * Tests the message window TFormLink: how its width follows the longest line, which of its three
 * lines are shown and how, and what its link and OK button do. Each test calls setLines and then
 * either prepare, which sizes and lays out the window, or exec, which runs it modally. The modal
 * tests schedule their clicks with a zero-delay timer, so the clicks happen inside exec's loop.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "gui/colorbutton.h"
#include "gui/formlink.h"

using chess::TFormLink;

TEST(FormLink, ShortMessagesAreFourHundredWideLongOnesGrow) {
    TFormLink window;
    window.setLines(QStringLiteral("Can`t find Chess.clb"), {}, {});
    window.prepare();
    EXPECT_EQ(window.width(), 400);
    EXPECT_GE(window.height(), 90);
    // The OK button spans the window less 10 pixels: 390 for the 400-wide window.
    EXPECT_EQ(window.okButton()->width(), 390);

    const QString longLine = QStringLiteral("The file is incorrect or is absent: ") +
                             QStringLiteral("a-rather-long-folder-name/Chess.clb");
    window.setLines(QStringLiteral("short"), longLine, {});
    window.prepare();
    const int widest = QFontMetrics(window.line(1)->font()).horizontalAdvance(longLine);
    // The long line only tests growth when the widest line plus TextLeft is at least 350. At
    // exactly 350 the formula below gives 400, the same as the short case.
    ASSERT_GE(widest + TFormLink::TextLeft, 350);
    EXPECT_EQ(window.width(), widest + TFormLink::TextLeft + 50);
    EXPECT_EQ(window.okButton()->width(), window.width() - 10);
    EXPECT_GE(window.line(1)->width(), widest);
}

TEST(FormLink, OnlyLinesWithTextAreShownAndTheLinkIsUnderlined) {
    TFormLink window;
    window.setLines(QStringLiteral("one"), {}, QStringLiteral("example.org/help"));
    window.prepare();
    // An empty second line is hidden. The first line is bold, and the third line, the link, is
    // underlined.
    EXPECT_TRUE(window.line(0)->isVisibleTo(&window));
    EXPECT_FALSE(window.line(1)->isVisibleTo(&window));
    EXPECT_TRUE(window.line(2)->isVisibleTo(&window));
    EXPECT_TRUE(window.line(2)->font().underline());
    EXPECT_TRUE(window.line(0)->font().bold());
    EXPECT_FALSE(window.line(0)->font().underline());
    // The lines sit above the button and do not overlap each other.
    EXPECT_LE(window.line(0)->geometry().bottom(), window.line(2)->geometry().top());
    EXPECT_LT(window.line(2)->geometry().bottom(), window.okButton()->geometry().top());
}

TEST(FormLink, ClickingTheLinkOpensIt) {
    QWidget main;
    main.resize(900, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TFormLink window(&main);
    QList<QUrl> opened;
    // The opener replaces the real one and records every URL it is handed.
    window.setLinkOpener([&](const QUrl& url) { opened << url; });
    window.setLines(QStringLiteral("Download"), {}, QStringLiteral("http://127.0.0.1:8080/app"));
    QTimer::singleShot(0, &window, [&] {
        // Clicking the first line opens nothing, so only the link's URL is recorded. Escape then
        // ends exec.
        QTest::mouseClick(window.line(0), Qt::LeftButton);
        QTest::mouseClick(window.line(2), Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    window.exec();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl("http://127.0.0.1:8080/app"));
    EXPECT_FALSE(window.isVisible());
    // A bare host gets the http scheme added.
    EXPECT_EQ(TFormLink::linkUrl("example.org"), QUrl("http://example.org"));
}

TEST(FormLink, TheOkButtonCloses) {
    TFormLink window;
    window.setLines(QStringLiteral("Game over."), {}, {});
    QTimer::singleShot(0, &window, [&] { QTest::mouseClick(window.okButton(), Qt::LeftButton); });
    // A click on OK makes exec return Accepted.
    EXPECT_EQ(window.exec(), QDialog::Accepted);
}
