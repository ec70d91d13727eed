// Reads any bytes as a settings file, writes the result and reads that again. Whatever the
// input, the values read must be ones the program can use, and what is written must read
// back completely and write the same bytes once more.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "store/settings.h"
#include "store/textcipher.h"

using namespace chess;

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool usable(const Settings& s) {
    const bool flatBoard = s.board >= 0 && s.board <= 7;
    const bool setFits =
        flatBoard ? s.pieceSet >= 1 && s.pieceSet <= 5 : s.pieceSet >= 11 && s.pieceSet <= 31;
    return (s.firstMove == 1 || s.firstMove == 2) &&
           (s.level == 3 || s.level == 5 || s.level == 6 || s.level == 7) &&
           (s.theme == 0 || s.theme == 1) && s.board >= 0 && s.board <= 24 && setFits &&
           s.language >= 0 && s.language <= 3 && s.engineDepth >= 0 && s.engineDepth <= 255 &&
           s.playerName.size() <= PlayerNameCapacity && s.nick.size() <= NickCapacity &&
           s.city.size() <= CityCapacity && isValidCountryCode(s.country) &&
           (s.sex == u'M' || s.sex == u'W') && !s.gamesBoardAddress().isEmpty() &&
           !s.statisticsAddress().isEmpty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Settings first = Settings::fromBytes(bytes);
    require(usable(first));

    const QByteArray written = first.toBytes();
    SettingsLoad result = SettingsLoad::Missing;
    const Settings second = Settings::fromBytes(written, &result);
    require(result == SettingsLoad::Complete);
    require(usable(second));
    require(second.toBytes() == written);

    // The same bytes as enciphered text: no crash, and whatever deciphers enciphers back.
    const uint16_t key = size >= 2 ? uint16_t(data[0] | data[1] << 8) : 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto plain = decipherText(text, key))
        require(decipherText(encipherText(*plain, key), key) == plain);
    require(decipherText(encipherText(text, key), key) == std::string(text));
    return 0;
}
