/*
 * Tests TFormInfo, which draws one of four record pages from a club table and two history tables
 * handed in through setTables. The fixture fills two top-ten entries, one member slot with totals,
 * and the first entry of each history. show then sets the record kind and calls prepare, which
 * builds the caption, the picture, the text rows and the table image. Kinds 1 to 4 are champions,
 * network history, member information and engine history; kind 7 leaves the form hidden. rowColour
 * gives each row a shade that grows lighter down the table.
 */
#include <gtest/gtest.h>

#include "gui/forminfo.h"
#include "gui/gifanimation.h"
#include "store/clubtable.h"
#include "store/historytable.h"
#include "store/wordtables.h"

using chess::TFormInfo;

namespace {

struct InfoFixture : testing::Test {
    chess::ClubTable club;
    chess::HistoryTable network{chess::RecordKind::Network};
    chess::HistoryTable engine{chess::RecordKind::Engine};
    TFormInfo form;

    void SetUp() override {
        // The lower score is entered first, so the champions page must sort the entries itself.
        club.enterTopTen(QStringLiteral("Marina"), 8);
        club.enterTopTen(QStringLiteral("Ivan"), 11);
        // slot returns a reference, so assigning newMember and then editing fields changes the
        // table itself.
        chess::ClubRecord& member = club.slot(2);
        member = chess::ClubTable::newMember(QStringLiteral("Boris"), QStringLiteral("pw"));
        member.games = 13;
        member.wins = 7;
        member.losses = 4;
        member.draws = 2;
        member.score = 3;
        member.seriesGames = 3;
        member.seriesWins = 2;
        member.seriesLosses = 1;
        member.seriesScore = 1;

        // The third and fourth numbers show as "3 : 2", the fifth as "(6)". In the engine entry
        // below, the sixth number shows as "Depth: 8".
        chess::HistoryEntry& game = network.entries()[0];
        game = {"21.10.2023", "Marina", "Nikolai", 3, 2, 6, 0, false};
        chess::HistoryEntry& match = engine.entries()[0];
        match = {"20.10.2023", "Ivan", "Stockfish 16", 0, 3, 4, 8, false};
        // The tables are passed by pointer and are not copied by the fixture. They are declared
        // before form, so they are destroyed after it.
        form.setTables(&club, &network, &engine);
    }

    void show(int kind) {
        form.setRecordsKind(kind);
        form.prepare();
    }
};

}  // namespace

TEST_F(InfoFixture, EachPageHasItsCaptionAndPicture) {
    // The member slot is set before kind 3 is shown, because that page's caption and rows come
    // from this slot.
    form.setMemberSlot(2);
    const struct {
        int kind;
        QString caption;
        const char* picture;
    } cases[] = {{1, "Champions", "GSafeMBg"},
                 {2, "History of network games", "GRose"},
                 {3, "Information about the player Boris", "GInfo"},
                 {4, "History of UCI-games", "GUCI"}};
    for (const auto& c : cases) {
        show(c.kind);
        EXPECT_EQ(form.windowTitle(), c.caption) << c.kind;
        EXPECT_EQ(form.picture()->picture(), c.picture) << c.kind;
        EXPECT_GT(form.picture()->frameCount(), 0) << c.kind;
        // The table fits in the window beside the picture.
        EXPECT_TRUE(form.rect().contains(form.tableRect())) << c.kind;
        // The table starts at or to the right of the picture's right edge, so the two never
        // overlap.
        EXPECT_GE(form.tableRect().left(), form.picture()->geometry().right()) << c.kind;
        // The table image is Rows row pitches tall, plus 4 pixels.
        EXPECT_EQ(form.tableImage().height(), TFormInfo::Rows * TFormInfo::RowPitch + 4);
    }
}

TEST_F(InfoFixture, ChampionsListTenPlacesBestFirst) {
    show(1);
    const auto rows = form.rows();
    ASSERT_EQ(rows.size(), 10u);
    // There are always ten places, best score first. Unused places keep their number but leave the
    // name and score blank.
    EXPECT_EQ(rows[0], QStringList({"1.", "Ivan", "11"}));
    EXPECT_EQ(rows[1], QStringList({"2.", "Marina", "8"}));
    EXPECT_EQ(rows[9], QStringList({"10.", "", ""}));
}

TEST_F(InfoFixture, HistoriesListTheirPairingsAndSkipFreeRows) {
    show(2);
    auto rows = form.rows();
    EXPECT_EQ(rows[0], QStringList({"21.10.2023", "Marina", "Nikolai", "3 : 2", "(6)"}));
    // A free history entry produces an empty row rather than a row of blanks.
    EXPECT_TRUE(rows[1].isEmpty());
    show(4);
    rows = form.rows();
    EXPECT_EQ(rows[0],
              QStringList({"20.10.2023", "Ivan", "Stockfish 16", "0 : 3", "(4)", "Depth: 8"}));
}

TEST_F(InfoFixture, MemberPageShowsTheTotalsUnderTheirLabels) {
    form.setMemberSlot(2);
    show(3);
    const auto rows = form.rows();
    const QStringList labels{
        "In total rounds:",         "In total of prizes:",   "In total of penalties:",
        "In total of drawn games:", "General score:",        "Rounds in a cycle:",
        "Prizes in a cycle:",       "Penalties in a cycle:", "Drawn games in a cycle:",
        "Score in a cycle:"};
    // The values follow the record fields in order: totals, then series. Series draws were never
    // set, so they show "0".
    const QStringList values{"13", "7", "4", "2", "3", "3", "2", "1", "0", "1"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[i], QStringList({labels[i], values[i]})) << i;

    // A free slot shows its labels without numbers.
    form.setMemberSlot(4);
    show(3);
    // A free slot keeps its labels with empty values, and the caption ends with an empty name.
    EXPECT_EQ(form.rows()[0], QStringList({"In total rounds:", ""}));
    EXPECT_EQ(form.windowTitle(), "Information about the player ");
}

TEST_F(InfoFixture, RowColoursFadeFromRowToRow) {
    for (int theme : {0, 1}) {
        const QColor first = TFormInfo::rowColour(theme, 0);
        const QColor last = TFormInfo::rowColour(theme, 9);
        EXPECT_NE(first, last);
        // Down the table the shade grows lighter, row 9 being lighter than row 0.
        EXPECT_GT(last.lightness(), first.lightness());
        // Blue shades in the first theme, red in the second.
        if (theme == 0)
            EXPECT_GT(first.blue(), first.red());
        else
            EXPECT_GT(first.red(), first.blue());
    }
    // The drawn table uses them: the first row's text has pixels of the first row's colour.
    show(1);
    const QImage& image = form.tableImage();
    // The first row of theme 0 is pure blue at 170.
    const QRgb wanted = qRgb(0, 0, 170);
    ASSERT_EQ(TFormInfo::rowColour(0, 0).rgb(), wanted);
    bool found = false;
    // Only the first row band is searched. Pixels must be fully opaque, which rules out blended
    // edge pixels whose colour only approaches the wanted one.
    for (int y = 0; y < TFormInfo::RowPitch && !found; ++y)
        for (int x = 0; x < image.width() && !found; ++x)
            found = (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF) &&
                    qAlpha(image.pixel(x, y)) == 255;
    EXPECT_TRUE(found);
}

TEST(FormInfo, UnknownKindShowsNothing) {
    TFormInfo form;
    // An unknown kind shows nothing, so the form stays hidden.
    form.showRecords(7);
    EXPECT_FALSE(form.isVisible());
}
