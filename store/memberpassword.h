#pragma once

#include <QString>
#include <QStringView>

namespace chess {

// Club passwords are five characters, blank-padded. In the club file they are kept in a
// scrambled form of ten letters, two per character, so that a glance at the file does not give
// them away. This is no protection against a determined reader, only against a casual one.
class MemberPassword {
  public:
    static constexpr int kLength = 5;
    static constexpr int kScrambledLength = 10;

    // The typed password as stored: cut or blank-padded to five characters.
    static QString padded(QStringView typed);
    static QString scramble(QStringView typed);
    // The padded password back; letters that are not part of the scrambled alphabet read as 0.
    static QString unscramble(QStringView scrambled);
    // Whether a typed password matches a stored scrambled one ("abc" matches "abc  ").
    static bool matches(QStringView scrambled, QStringView typed);
};

}  // namespace chess
