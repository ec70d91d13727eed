/*
 * Keeps the interface language in one atomic and turns word rows into text in it. The other
 * functions map settings numbers to word rows and a language to a charset number.
 */
#include "wordtables.h"

#include <atomic>

namespace chess {

namespace {

// Read from every window and, for opening names, from the search thread.
std::atomic<Language> current{Language::English};

}  // namespace

Language currentLanguage() {
    return current.load(std::memory_order_relaxed);
}

void setCurrentLanguage(Language language) {
    // Going through languageFromIndex stores a Language outside 0..LanguageCount-1 as English.
    current.store(languageFromIndex(static_cast<int>(language)), std::memory_order_relaxed);
}

Language languageFromIndex(int index) {
    return index >= 0 && index < LanguageCount ? static_cast<Language>(index) : Language::English;
}

QString text(Word row) {
    return text(row, currentLanguage());
}

QString text(Word row, Language language) {
    return QString::fromUtf8(utf8Text(row, language));
}

int charsetFor(Language language) {
    return language == Language::Russian ? 204 : 238;
}

QString levelHint(int level, const QLocale& locale) {
    // Level 7 shows 3, level 6 shows 2.5, formatted by the given locale.
    return text(Word::Depth) + locale.toString((level - 1) / 2.0);
}

Word boardName(int board) {
    if (board < 0 || board > 24) return Word::Count;
    // Boards 0..24 follow Board2DGreenMarble in order; any other number gives Word::Count.
    return static_cast<Word>(static_cast<int>(Word::Board2DGreenMarble) + board);
}

Word pieceSetName(int pieceSet) {
    if (pieceSet >= 1 && pieceSet <= 5)
        return static_cast<Word>(static_cast<int>(Word::Classical) + pieceSet - 1);
    // The three-dimensional sets begin with the two flat names they share.
    if (pieceSet == 11) return Word::Classical;
    if (pieceSet == 12) return Word::Alphabet;
    if (pieceSet >= 13 && pieceSet <= 31)
        return static_cast<Word>(static_cast<int>(Word::African) + pieceSet - 13);
    return Word::Count;
}

}  // namespace chess
