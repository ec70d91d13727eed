/*
 * Encipher XORs each byte with the high byte of a 16-bit key that advances after every output
 * byte. It then packs the scrambled bytes little-endian, six bits per alphabet character. Decipher
 * unpacks through a table built at compile time and replays the same key stream. Since both sides
 * advance on the scrambled byte, their keys stay in step.
 */
#include "textcipher.h"

#include <algorithm>
#include <array>

namespace chess {

namespace {

// The key moves on with every enciphered byte, so equal plain bytes do not give equal output.
// The sum times the multiplier can pass 2^31, hence the unsigned arithmetic; only the low
// 16 bits are kept.
constexpr uint16_t nextKey(uint8_t enciphered, uint16_t key) {
    // Both sides feed in the scrambled byte rather than the plain one, which lets decipherText
    // rebuild the key before it knows the plain byte.
    return static_cast<uint16_t>((uint32_t{enciphered} + key) * 33213u + 91367u);
}

constexpr std::array<int8_t, 256> makeSixBitValues() {
    std::array<int8_t, 256> values{};
    // Every byte outside the alphabet keeps -1, which decipherText rejects.
    values.fill(-1);
    for (size_t i = 0; i < TextCipherAlphabet.size(); ++i)
        values[static_cast<uint8_t>(TextCipherAlphabet[i])] = static_cast<int8_t>(i);
    return values;
}

constexpr std::array<int8_t, 256> SixBitValues = makeSixBitValues();

}  // namespace

std::string encipherText(std::string_view plain, uint16_t key) {
    std::string scrambled;
    scrambled.reserve(plain.size());
    for (char c : plain) {
        const auto out = static_cast<uint8_t>(static_cast<uint8_t>(c) ^ (key >> 8));
        scrambled.push_back(static_cast<char>(out));
        key = nextKey(out, key);
    }

    std::string packed;
    packed.reserve((scrambled.size() * 4 + 2) / 3);
    // Five bytes make a group of three (four characters) and a group of two (three characters),
    // seven in all, matching the reserve of (5*4+2)/3 = 7.
    for (size_t i = 0; i < scrambled.size(); i += 3) {
        const size_t count = std::min<size_t>(3, scrambled.size() - i);
        uint32_t group = 0;
        for (size_t b = 0; b < count; ++b)
            group |= uint32_t{static_cast<uint8_t>(scrambled[i + b])} << (8 * b);
        // One byte needs two characters, two bytes three, three bytes four.
        for (size_t ch = 0; ch < count + 1; ++ch)
            packed.push_back(TextCipherAlphabet[(group >> (6 * ch)) & 63]);
    }
    return packed;
}

std::optional<std::string> decipherText(std::string_view packed, uint16_t key) {
    // A lone last character carries six bits, too few for a byte; a remainder of two or three
    // characters gives one or two bytes.
    if (packed.size() % 4 == 1) return std::nullopt;

    std::string scrambled;
    scrambled.reserve(packed.size() * 3 / 4);
    for (size_t i = 0; i < packed.size(); i += 4) {
        const size_t count = std::min<size_t>(4, packed.size() - i);
        uint32_t group = 0;
        for (size_t ch = 0; ch < count; ++ch) {
            const int8_t value = SixBitValues[static_cast<uint8_t>(packed[i + ch])];
            if (value < 0) return std::nullopt;
            group |= uint32_t(value) << (6 * ch);
        }
        for (size_t b = 0; b < count - 1; ++b)
            scrambled.push_back(static_cast<char>((group >> (8 * b)) & 0xFF));
    }

    std::string plain;
    plain.reserve(scrambled.size());
    for (char c : scrambled) {
        const auto in = static_cast<uint8_t>(c);
        plain.push_back(static_cast<char>(in ^ (key >> 8)));
        key = nextKey(in, key);
    }
    return plain;
}

}  // namespace chess
