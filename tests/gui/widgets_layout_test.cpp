// Every dialog in every language: nothing sticks out of the window, no two controls overlap, and
// every text fits its control. These are the faults a person would see on the screenshots.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

#include "gui/dialogscreens.h"
#include "gui/formdamka.h"
#include "gui/forminfo.h"
#include "gui/formlink.h"
#include "gui/formquest.h"
#include "gui/gifanimation.h"
#include "gui/zarlabel.h"
#include "store/wordtables.h"

namespace {

// One dialog built for the current language. The dialog is owned here, so it is destroyed along
// with the vector of screens, and its name goes into every failure message.
struct Screen {
    QString name;
    std::unique_ptr<QWidget> widget;
};

// Builds a fresh set of dialogs on each call, so widgets made after a language switch carry that
// language's texts. The set is every question kind, the link window with one and three lines, info
// kinds 1 to 4 and damka sets 1, 5 and 11.
std::vector<Screen> allScreens() {
    std::vector<Screen> screens;
    for (int kind : chess::questionKinds())
        screens.push_back(
            {QStringLiteral("quest %1").arg(kind), chess::makeQuestForScreenshot(kind)});
    for (int lines : {1, 3})
        screens.push_back(
            {QStringLiteral("link %1").arg(lines), chess::makeLinkForScreenshot(lines)});
    for (int kind = 1; kind <= 4; ++kind)
        screens.push_back(
            {QStringLiteral("info %1").arg(kind), chess::makeInfoForScreenshot(kind)});
    for (int set : {1, 5, 11})
        screens.push_back(
            {QStringLiteral("damka %1").arg(set), chess::makeDamkaForScreenshot(set)});
    return screens;
}

// Picks the check by the control's class; any other class is not checked. A QLabel's text is
// measured in a box as wide as the label and 100000 pixels tall. With word wrap the text breaks at
// the label's width, so only its height can outgrow the label; without wrap its width can.
void checkTextFits(QWidget* child, const QString& where) {
    if (auto* label = qobject_cast<QLabel*>(child)) {
        const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed =
            QFontMetrics(label->font())
                .boundingRect(QRect(0, 0, label->width(), 100000), flags, label->text());
        EXPECT_LE(needed.height(), label->height()) << where.toStdString();
        EXPECT_LE(needed.width(), label->width()) << where.toStdString();
    } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
        const QFontMetrics metrics(button->font());
        // A button's text must leave 6 pixels of width and its line height 4 pixels of height. A
        // 120 by 36 button passes with text up to 114 wide and a line height up to 32.
        EXPECT_LE(metrics.horizontalAdvance(button->text()), button->width() - 6)
            << where.toStdString() << " " << button->text().toStdString();
        EXPECT_LE(metrics.height(), button->height() - 4) << where.toStdString();
    } else if (auto* label = qobject_cast<chess::TZarLabel*>(child)) {
        // TZarLabel reports its own text size, and 4 pixels must stay free in each direction.
        EXPECT_LE(label->textWidth() + 4, label->width())
            << where.toStdString() << " " << label->caption().toStdString();
        EXPECT_LE(label->textHeight() + 4, label->height()) << where.toStdString();
    } else if (auto* picture = qobject_cast<chess::GifAnimation*>(child)) {
        // For an animation, only a loaded picture is required.
        EXPECT_TRUE(picture->hasPicture()) << where.toStdString();
    }
}

}  // namespace

TEST(DialogLayout, EveryDialogFitsInEveryLanguage) {
    // Each language index from 0 to LanguageCount - 1. The dialogs are rebuilt inside this loop,
    // after the switch.
    for (int language = 0; language < chess::LanguageCount; ++language) {
        chess::setCurrentLanguage(chess::languageFromIndex(language));
        for (Screen& screen : allScreens()) {
            const QString where = QStringLiteral("%1, language %2").arg(screen.name).arg(language);
            QWidget* dialog = screen.widget.get();
            QList<QWidget*> children;
            // Only direct children that are visible within the dialog and are not windows of their
            // own are gathered. Hidden controls may overlap freely.
            for (QObject* object : dialog->children()) {
                auto* child = qobject_cast<QWidget*>(object);
                if (child && !child->isWindow() && child->isVisibleTo(dialog)) children << child;
            }
            // A dialog with no visible child would pass every check below without testing
            // anything, so this stops the test.
            ASSERT_FALSE(children.isEmpty()) << where.toStdString();
            for (QWidget* child : children) {
                const QString what = where + QStringLiteral(" ") +
                                     QString::fromLatin1(child->metaObject()->className());
                // A child's geometry is in the dialog's coordinates, the same system as rect(),
                // which starts at 0,0.
                EXPECT_TRUE(dialog->rect().contains(child->geometry())) << what.toStdString();
                checkTextFits(child, what);
            }
            // Compares each pair once, with j after i, so six children give fifteen comparisons.
            // QRect counts its right and bottom edges as pixels inside, so a control ending at x
            // 99 and one starting at x 100 do not intersect.
            for (int i = 0; i < children.size(); ++i)
                for (int j = i + 1; j < children.size(); ++j)
                    EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
                        << where.toStdString() << ": " << children[i]->metaObject()->className()
                        << " and " << children[j]->metaObject()->className();
        }
    }
    // Leaves the language at English for the tests that run after this one.
    chess::setCurrentLanguage(chess::Language::English);
}
