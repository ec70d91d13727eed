#include "store/textcipher.h"

#include <gtest/gtest.h>

#include <string>

using chess::decipherText;
using chess::encipherText;

namespace {

// Worked by hand from the scrambling rule: each output byte is the input XOR the key's high
// byte, and the key moves on with the output byte.
TEST(TextCipher, KnownTexts) {
    struct Case {
        std::string plain;
        uint16_t key;
        std::string packed;
    };
    const Case cases[] = {
        {"", 0x1234, ""},
        {"A", 0x0100, "AB"},           // 0x41 ^ 0x01 = 0x40: one byte, two characters
        {"Chess", 0x1234, "R5nwsXH"},  // a full group of four, then three characters
        {"aaaa", 0x0000, "hxOniC"},    // equal bytes do not give equal output
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encipherText(c.plain, c.key), c.packed) << c.plain;
        EXPECT_EQ(decipherText(c.packed, c.key), c.plain) << c.packed;
    }
}

TEST(TextCipher, EveryByteAndLengthRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    for (uint16_t key : {uint16_t{0}, uint16_t{0x8000}, uint16_t{0xFFFF}}) {
        for (size_t length = 0; length <= all.size(); ++length) {
            const std::string plain = all.substr(all.size() - length);
            const std::string packed = encipherText(plain, key);
            // Three bytes make four characters; one or two left over make two or three.
            EXPECT_EQ(packed.size(), length / 3 * 4 + (length % 3 ? length % 3 + 1 : 0));
            ASSERT_EQ(decipherText(packed, key), plain) << "key " << key << " length " << length;
        }
    }
}

TEST(TextCipher, WrongKeyGivesOtherText) {
    const std::string packed = encipherText("http://127.0.0.1:8080/board", 0x6C2B);
    const auto wrong = decipherText(packed, 0x6C2C);
    ASSERT_TRUE(wrong.has_value());
    EXPECT_NE(*wrong, "http://127.0.0.1:8080/board");
}

TEST(TextCipher, RejectsTextNoEncipheringMakes) {
    for (const char* packed : {"A", "ABCDE", "AB=C", "AB C", "AB\xC3\xA9", "R5nw\nsXH"})
        EXPECT_FALSE(decipherText(packed, 0x1234).has_value()) << packed;
}

}  // namespace
