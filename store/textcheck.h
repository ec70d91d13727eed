// The text check shared by the passport, the chat, the statistics like and the tournament
// registration: whether a typed text may be sent to the service or shown to other players.
#pragma once

#include <QString>

namespace chess {

// What a text is for; the length limits differ.
enum class TextKind {
    Character = 0,  // a single typed character (key presses in checked edits)
    Nick = 1,       // at most 12 characters
    City = 2,       // city or password: at most 15 characters
    Mail = 3,       // e-mail: at most 30 characters, with an "@" inside
};

enum TextVerdict {
    TextBad = 1,       // empty, too long, one character, or a character outside the set
    TextCyrillic = 2,  // usable, but holds Cyrillic letters
    TextGood = 3,
};

// The check: empty is bad; too long for its kind is bad; one character is bad for every kind
// but Character; a character that is neither a Latin or Cyrillic letter, a digit nor one of
// ! ( ) , - . ? @ _ is bad; Cyrillic letters make a text usable rather than good; an e-mail
// needs an "@" after its first character and before its last.
int CheckText(const QString& text, TextKind kind);
int CheckText(const QString& text, int kind);

// Whether a key press in a checked edit passes: backspace always does, otherwise the typed
// character must not be bad on its own.
bool keyPassesCheck(const QString& typed);

}  // namespace chess
