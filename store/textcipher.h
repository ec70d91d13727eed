// The reversible text form in which the program keeps its service addresses, the saved
// password of the local login file and the lines of the tournament registration file.
// Single-byte text goes in, a key stream scrambles it byte by byte, and the result is
// packed six bits to a character so that it survives any text file or form field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chess {

// The 64 characters of the packed form; character n carries the six-bit value n.
inline constexpr std::string_view TextCipherAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Scrambles the bytes of plain with the key stream started at key and packs them:
// every three bytes become four characters, a last group of one or two bytes two or three.
std::string encipherText(std::string_view plain, uint16_t key);

// Reverses encipherText. Gives nothing for text that no enciphering can produce: a
// character outside the alphabet, or a last group of a single character.
std::optional<std::string> decipherText(std::string_view packed, uint16_t key);

}  // namespace chess
