/*
 * Tests CheckText and keyPassesCheck. CheckText sorts a text of a given kind, from 0 to 3, into
 * TextBad, TextGood or TextCyrillic. keyPassesCheck decides whether one typed key is let through.
 * Each table row holds a UTF-8 text, its kind and the expected verdict, and a failing row prints
 * the text and kind.
 */
#include "store/textcheck.h"

#include <gtest/gtest.h>

using namespace chess;

namespace {

struct Case {
    const char* text;  // UTF-8
    int kind;
    int verdict;
};

TEST(CheckText, Table) {
    // Kind 1 takes up to 12 characters and kind 2 up to 15, and neither accepts a single
    // character. A Cyrillic letter gives TextCyrillic instead of TextGood. For kind 3 only the
    // first '@' is checked, so "a@b@" passes.
    const Case cases[] = {
        // Empty and one character.
        {"", 0, TextBad},
        {"", 1, TextBad},
        {"a", 0, TextGood},
        {"a", 1, TextBad},
        {"a", 2, TextBad},
        {"a", 3, TextBad},
        {"Я", 0, TextCyrillic},
        {"#", 0, TextBad},
        // Lengths by kind.
        {"Incognito123", 1, TextGood},
        {"Incognito1234", 1, TextBad},
        {"Novosibirsk1234", 2, TextGood},
        {"Novosibirsk12345", 2, TextBad},
        {"abcdefghijklmnopqrstuvwxyz0123456789", 0, TextGood},
        // The allowed signs, Cyrillic letters (Ё and ё too) and what falls outside.
        {"a!(),-.?@_z", 1, TextGood},
        {"Москва", 2, TextCyrillic},
        {"Ёлки", 2, TextCyrillic},
        {"ёж", 2, TextCyrillic},
        {"Mos kva", 2, TextBad},
        {"Мос#ква", 2, TextBad},
        {"Zürich", 2, TextBad},
        {"a/b", 1, TextBad},
        // E-mail: the first "@" after the first character and not last.
        {"ab@cd.ru", 3, TextGood},
        {"@bcd.ru", 3, TextBad},
        {"a@", 3, TextBad},
        {"abcd.ru", 3, TextBad},
        {"a@b", 3, TextGood},
        {"я@b.ru", 3, TextCyrillic},
        {"a@b@", 3, TextGood},
        {"x1234567890123456789012345@b.ru", 3, TextBad},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckText(QString::fromUtf8(c.text), c.kind), c.verdict)
            << c.text << " kind " << c.kind;
}

TEST(CheckText, KeyPresses) {
    EXPECT_TRUE(keyPassesCheck(QStringLiteral("\b")));
    EXPECT_TRUE(keyPassesCheck(QStringLiteral("q")));
    EXPECT_TRUE(keyPassesCheck(QStringLiteral("ж")));
    EXPECT_TRUE(keyPassesCheck(QStringLiteral("@")));
    // A space is refused even though backspace passes.
    EXPECT_FALSE(keyPassesCheck(QStringLiteral(" ")));
    EXPECT_FALSE(keyPassesCheck(QStringLiteral("%")));
}

}  // namespace
