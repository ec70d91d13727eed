/*
 * Sorts a typed text into bad, usable with Cyrillic, or good. Emptiness, the kind's length limit
 * and the one-character rule are checked first. Each character is then classed as Cyrillic,
 * allowed plain or bad, and a mail text finally needs its first "@" inside it. The int overload
 * and keyPassesCheck both end in the TextKind check.
 */
#include "textcheck.h"

namespace chess {

namespace {

bool isCyrillicLetter(QChar c) {
    const char16_t u = c.unicode();
    // А through я is the block U+0410..U+044F; Ё and ё lie outside it and are named on their own.
    return (u >= u'А' && u <= u'я') || u == u'Ё' || u == u'ё';
}

bool isAllowedPlain(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
        return true;
    switch (u) {
        case u'!':
        case u'(':
        case u')':
        case u',':
        case u'-':
        case u'.':
        case u'?':
        case u'@':
        case u'_':
            return true;
        default:
            return false;
    }
}

int longest(TextKind kind) {
    switch (kind) {
        case TextKind::Nick:
            return 12;
        case TextKind::City:
            return 15;
        case TextKind::Mail:
            return 30;
        case TextKind::Character:
            break;
    }
    return -1;  // no limit
}

}  // namespace

int CheckText(const QString& text, TextKind kind) {
    if (text.isEmpty()) return TextBad;
    const int limit = longest(kind);
    if (limit >= 0 && text.size() > limit) return TextBad;
    if (kind != TextKind::Character && text.size() == 1) return TextBad;
    int verdict = TextGood;
    for (QChar c : text) {
        if (isCyrillicLetter(c)) {
            // A bad character outweighs Cyrillic, because the verdict only steps from TextGood to
            // TextCyrillic: "aя!" is TextCyrillic, but "я#" stays TextBad whatever follows.
            if (verdict == TextGood) verdict = TextCyrillic;
        } else if (!isAllowedPlain(c)) {
            verdict = TextBad;
        }
    }
    if (kind == TextKind::Mail && verdict == TextGood) {
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        // The first "@" needs a name before it and a domain after it.
        if (at < 1 || at == text.size() - 1) verdict = TextBad;
    }
    return verdict;
}

int CheckText(const QString& text, int kind) {
    if (kind < 0 || kind > 3) kind = 0;
    return CheckText(text, static_cast<TextKind>(kind));
}

bool keyPassesCheck(const QString& typed) {
    if (typed == QStringLiteral("\b")) return true;
    return CheckText(typed, TextKind::Character) != TextBad;
}

}  // namespace chess
