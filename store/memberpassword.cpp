#include "memberpassword.h"

#include <array>

#include "recordfile.h"

namespace chess {

namespace {

// Each byte of the password (in the file's code page) is mixed with a key byte and its position
// and written as two letters, high half first. Both alphabets hold 16 distinct letters.
constexpr std::array<unsigned char, MemberPassword::kLength> kKey{0x5A, 0xC3, 0x17, 0x9E, 0x61};
constexpr char16_t kHigh[] = u"KQWERTYUPLMNBVCX";
constexpr char16_t kLow[] = u"gjdhzmsqwfkrnbtv";
constexpr int kStep = 37;

int indexIn(const char16_t* alphabet, QChar c) {
    for (int i = 0; i < 16; ++i) {
        if (alphabet[i] == c.unicode()) return i;
    }
    return 0;
}

}  // namespace

QString MemberPassword::padded(QStringView typed) {
    return RecordFile::toFileText(typed.left(kLength)).leftJustified(kLength, u' ');
}

QString MemberPassword::scramble(QStringView typed) {
    const QByteArray bytes = RecordFile::encode(padded(typed));
    QString out;
    for (int i = 0; i < kLength; ++i) {
        const int v = ((static_cast<unsigned char>(bytes.at(i)) ^ kKey[i]) + kStep * i) & 0xFF;
        out.append(QChar(kHigh[v >> 4]));
        out.append(QChar(kLow[v & 0x0F]));
    }
    return out;
}

QString MemberPassword::unscramble(QStringView scrambled) {
    QByteArray bytes;
    for (int i = 0; i < kLength; ++i) {
        const int hi = 2 * i < scrambled.size() ? indexIn(kHigh, scrambled[2 * i]) : 0;
        const int lo = 2 * i + 1 < scrambled.size() ? indexIn(kLow, scrambled[2 * i + 1]) : 0;
        const int v = (hi << 4) | lo;
        bytes.append(char(((v - kStep * i) & 0xFF) ^ kKey[i]));
    }
    return RecordFile::decode(bytes);
}

bool MemberPassword::matches(QStringView scrambled, QStringView typed) {
    return unscramble(scrambled) == padded(typed);
}

}  // namespace chess
