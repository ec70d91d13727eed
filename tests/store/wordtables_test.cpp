/*
 * Tests the word tables, which give every one of the WordCount rows a text in each language. It
 * also tests the lookup that follows the current language, and the helpers that turn a stored
 * index, level, board or piece-set number into a language, a hint text or a row. Expected texts
 * are written exactly as the program shows them, spelling included, so any change to a table entry
 * shows up here.
 */
#include "store/wordtables.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

using namespace chess;

namespace {

// Keeps the process-wide language from leaking from one test into the next.
class WordTables : public ::testing::Test {
  protected:
    void TearDown() override { setCurrentLanguage(Language::English); }
};

TEST_F(WordTables, EveryRowHasFourTexts) {
    // The row count is pinned, so adding or removing a row must be matched here, and no row may be
    // empty in any language.
    EXPECT_EQ(WordCount, 408);
    for (int row = 0; row < WordCount; ++row)
        for (int lang = 0; lang < LanguageCount; ++lang)
            EXPECT_FALSE(text(static_cast<Word>(row), static_cast<Language>(lang)).isEmpty())
                << "row " << row << " language " << lang;
}

TEST_F(WordTables, TextsAsTheProgramShowsThem) {
    struct Case {
        Word row;
        Language lang;
        const char* expected;
    };
    const Case cases[] = {
        {Word::CantFind, Language::English, "Can`t find "},
        {Word::CantFind, Language::Russian, "Не могу найти "},
        {Word::OpponentTimeExpired, Language::English, "Your opponentёs time has expired!"},
        {Word::Check, Language::French, "À vous le schah!"},
        {Word::GotInTop10, Language::French, "Vous vous êtes trouves à Top10!"},
        {Word::FileIncorrectOrAbsent, Language::German, "Ist falsch oder es fehlt die Datei "},
        {Word::Depth, Language::French, "La profondeur: "},
        {Word::LeaveToMenu, Language::German, "Zurück ins Menue"},
        {Word::Dedication, Language::French, "Dévouement"},
        {Word::ClubVelmoraGames, Language::English, "CLUB \"VELMORA GAMES\""},
        // Rows that share an English text keep their own translations.
        {Word::MenuSave, Language::French, "Garder"},
        {Word::AccountSave, Language::French, "Enregistrer"},
        {Word::Place, Language::German, "Die Platz"},
        {Word::AccountPlace, Language::German, "Der Platz"},
        {Word::Board2DGreenMarble, Language::English, "2D The Green marble"},
        {Word::Board2DGreenMarble2, Language::English, "2D The Green marble"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.row, c.lang), QString::fromUtf8(c.expected)) << c.expected;
}

TEST_F(WordTables, DedicationIsThreeLines) {
    for (int lang = 0; lang < LanguageCount; ++lang) {
        const QString dedication = text(Word::DedicationText, static_cast<Language>(lang));
        // Two CR LF pairs and exactly two LF in total mean there is no lone LF, so the dedication
        // shows as three lines.
        EXPECT_EQ(dedication.count(QStringLiteral("\r\n")), 2);
        EXPECT_EQ(dedication.count(QLatin1Char('\n')), 2);
    }
}

TEST_F(WordTables, LookupFollowsTheCurrentLanguage) {
    EXPECT_EQ(text(Word::Yes), QStringLiteral("Yes"));
    // Index 1 is Russian and index 3 is French.
    setCurrentLanguage(languageFromIndex(1));
    EXPECT_EQ(text(Word::Yes), QStringLiteral("Да"));
    setCurrentLanguage(languageFromIndex(3));
    EXPECT_EQ(text(Word::Yes), QStringLiteral("Oui"));
    // A stored index that names no language falls back to English.
    setCurrentLanguage(languageFromIndex(4));
    EXPECT_EQ(text(Word::Yes), QStringLiteral("Yes"));
    EXPECT_EQ(languageFromIndex(-1), Language::English);
}

TEST_F(WordTables, RussianFontsAloneGetTheRussianCharset) {
    // Only Russian gets its own charset value; the other three languages share one.
    EXPECT_EQ(charsetFor(Language::Russian), 204);
    for (Language lang : {Language::English, Language::German, Language::French})
        EXPECT_EQ(charsetFor(lang), 238);
}

TEST_F(WordTables, LevelHintShowsHalfTheDepthInTheLocale) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // The hint shows (level - 1) / 2: level 7 gives 3 and level 6 gives 2.5. The decimal separator
    // comes from the locale and the label from the current language, so an English label can carry
    // a German comma.
    EXPECT_EQ(levelHint(3, english), QStringLiteral("Depth: 1"));
    EXPECT_EQ(levelHint(5, english), QStringLiteral("Depth: 2"));
    EXPECT_EQ(levelHint(7, english), QStringLiteral("Depth: 3"));
    EXPECT_EQ(levelHint(6, english), QStringLiteral("Depth: 2.5"));
    EXPECT_EQ(levelHint(6, german), QStringLiteral("Depth: 2,5"));
    setCurrentLanguage(Language::German);
    EXPECT_EQ(levelHint(6, german), QStringLiteral("Die Tiefe: 2,5"));
}

TEST_F(WordTables, BoardAndPieceSetNames) {
    struct Case {
        Word row;
        const char* english;
    };
    const Case cases[] = {
        {boardName(0), "2D The Green marble"},
        {boardName(7), "2D Sansshit"},
        {boardName(8), "3D The Dark blue marble"},
        {boardName(24), "3D Africa"},
        {pieceSetName(1), "Classical"},
        {pieceSetName(5), "Magnetic"},
        {pieceSetName(11), "Classical"},
        {pieceSetName(12), "The alphabet"},
        {pieceSetName(13), "African"},
        {pieceSetName(31), "Whitney metal"},
    };
    // Boards 0 to 7 are 2D and boards from 8 are 3D. Piece sets 1 and 11 both show as Classical.
    for (const Case& c : cases)
        EXPECT_EQ(text(c.row, Language::English), QString::fromUtf8(c.english));
    // Numbers without a name give Word::Count: boards -1 and 25, and sets 0, 6, 10 and 32.
    for (int outside : {-1, 25}) EXPECT_EQ(boardName(outside), Word::Count);
    for (int outside : {0, 6, 10, 32}) EXPECT_EQ(pieceSetName(outside), Word::Count);
}

}  // namespace
