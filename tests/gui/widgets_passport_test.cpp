// The passport window: filled from the settings, every change written back, lamps following the
// text check, and no closing with a bad nick or city.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "gui/countrytables.h"
#include "gui/formserverinfo.h"
#include "store/settings.h"
#include "store/wordtables.h"

using namespace chess;

namespace {

TEST(CountryTables, Codes) {
    EXPECT_EQ(CountryTables::continent(1).size(), 49);
    EXPECT_EQ(CountryTables::continent(4).size(), 15);
    EXPECT_TRUE(CountryTables::continent(7).isEmpty());
    ASSERT_TRUE(CountryTables::find(QStringLiteral("1-001")));
    EXPECT_EQ(CountryTables::find(QStringLiteral("1-001"))->english, QStringLiteral("Russia"));
    EXPECT_FALSE(CountryTables::find(QStringLiteral("1-049")));
    EXPECT_FALSE(CountryTables::find(QStringLiteral("1x001")));
    EXPECT_EQ(CountryTables::code(3, 7), QStringLiteral("3-007"));
    // Every entry has its flag picture.
    for (int c = 1; c <= CountryTables::Continents; ++c)
        for (const CountryEntry& e : CountryTables::continent(c))
            EXPECT_FALSE(e.flagImage().isNull()) << qPrintable(e.flag);
}

TEST(Passport, EditsAndClosing) {
    Settings settings;
    settings.nick = QStringLiteral("Ace");
    settings.city = QStringLiteral("Москва");
    settings.country = QStringLiteral("2-003");
    settings.sex = QLatin1Char('W');
    TFormServerInfo form(settings);
    form.show();
    EXPECT_EQ(form.windowTitle(), text(Word::Passport));
    EXPECT_EQ(form.edit1()->text(), QStringLiteral("Ace"));
    EXPECT_EQ(form.comboBox1()->currentIndex(), 1);
    EXPECT_EQ(form.comboBox2()->count(), CountryTables::continent(2).size());
    EXPECT_EQ(form.comboBox2()->currentIndex(), 3);
    EXPECT_EQ(form.comboBox3()->currentIndex(), 1);
    EXPECT_EQ(form.nickLamp(), QStringLiteral("LampG24"));
    EXPECT_EQ(form.cityLamp(), QStringLiteral("LampY24"));

    // Continent, country and sex go straight into the passport.
    form.ComboBox1Change(4);
    EXPECT_EQ(settings.country, QStringLiteral("5-000"));
    EXPECT_EQ(form.comboBox2()->count(), CountryTables::continent(5).size());
    form.ComboBox2Change(12);
    EXPECT_EQ(settings.country, QStringLiteral("5-012"));
    form.ComboBox3Change(0);
    EXPECT_EQ(settings.sex, QLatin1Char('M'));

    // A character outside the set cannot be typed; a nick is cut at 12.
    form.edit1()->clear();
    QTest::keyClicks(form.edit1(), QStringLiteral("a b#c"));
    EXPECT_EQ(form.edit1()->text(), QStringLiteral("abc"));
    EXPECT_EQ(settings.nick, QStringLiteral("abc"));
    QTest::keyClicks(form.edit1(), QStringLiteral("defghijklmnop"));
    EXPECT_EQ(settings.nick.size(), 12);

    // A one-character city keeps the window open with the focus on the city; then a bad nick
    // takes the focus first.
    form.edit2()->setText(QStringLiteral("K"));
    EXPECT_EQ(form.cityLamp(), QStringLiteral("LampR24"));
    EXPECT_FALSE(form.Button1Click());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), form.edit2());
    form.edit1()->clear();
    EXPECT_FALSE(form.close());
    EXPECT_EQ(form.focusWidget(), form.edit1());
    form.edit1()->setText(QStringLiteral("Ace"));
    form.edit2()->setText(QStringLiteral("Kiev"));
    EXPECT_TRUE(form.Button1Click());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(settings.city, QStringLiteral("Kiev"));
}

}  // namespace
