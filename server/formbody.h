// Reading a request body of the service: "key=value" pairs joined by "&". Field-list requests
// come percent-encoded (UTF-8), raw-body requests as Windows-1251 bytes that are not encoded;
// the operation tells which, and each value is turned into text accordingly.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chess::service {

inline constexpr size_t MaxBodyBytes = 16 * 1024;
inline constexpr size_t MaxFields = 40;

struct Form {
    std::vector<std::pair<std::string, std::string>> fields;  // key, value as sent
    bool percentEncoded = false;                              // how values are read

    bool has(std::string_view key) const;
    // The value as text; empty when the key is missing.
    QString text(std::string_view key) const;
    // The value as a whole number, or fallback when missing or not a number.
    int number(std::string_view key, int fallback = 0) const;
    double decimal(std::string_view key, double fallback = 0.0) const;
};

// Splits body into fields; keys are percent-decoded, values kept as sent. Nothing beyond
// MaxFields is read.
Form parseForm(std::string_view body);

std::string percentDecode(std::string_view text);
bool isValidUtf8(std::string_view bytes);
// Bytes as text: UTF-8 when preferred and valid, else
// Windows-1251.
QString bytesToText(std::string_view bytes, bool preferUtf8);
// Text as Windows-1251 bytes, "?" for what the code page lacks.
std::string toCp1251(const QString& text);

}  // namespace chess::service
