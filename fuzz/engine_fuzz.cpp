// What an engine prints, in any pieces: the splitter gives lines without their ends and never
// longer than its limit, and the "bestmove" reader either refuses a line or gives squares on the
// board whose move text reads back the same way.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/linesplitter.h"
#include "engine/uciprotocol.h"
#include "rules/game.h"

using namespace chess;

namespace {

void checkBestMove(const Position& start, int tsc, std::string_view line) {
    const std::optional<BestMove> best = ParseBestMove(tsc, line);
    if (!best) return;
    if (best->none()) {
        if (!best->moveText.empty() || isLegalEngineMove(start, *best)) __builtin_trap();
        return;
    }
    const HalfMove& m = best->move;
    for (int v : {m.fromRow, m.fromCol, m.toRow, m.toCol})
        if (v < 3 || v > 10) __builtin_trap();
    if (UciMoveText(tsc, m.fromRow, m.fromCol, m.toRow, m.toCol, best->promotion) != best->moveText)
        __builtin_trap();
    isLegalEngineMove(start, *best);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte picks the split mode, the second the size of the pieces the bytes come in.
    const LineSplitter::Mode mode = data[0] % 3 == 0   ? LineSplitter::Mode::CrLf
                                    : data[0] % 3 == 1 ? LineSplitter::Mode::SplitChar
                                                       : LineSplitter::Mode::None;
    const size_t piece = 1 + data[1] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    Game white, black;
    white.newGame(1);
    black.newGame(2);
    LineSplitter splitter(mode, '\n');
    size_t delivered = 0;
    auto take = [&](const std::string& line) {
        if (mode != LineSplitter::Mode::None && line.find('\n') != std::string::npos)
            __builtin_trap();
        if (line.size() > LineSplitter::kMaxLine) __builtin_trap();
        delivered += line.size();
        checkBestMove(white.pos, 1, line);
        checkBestMove(black.pos, 2, line);
    };
    for (size_t at = 0; at < bytes.size(); at += piece)
        for (const std::string& line : splitter.feed(bytes.substr(at, piece))) take(line);
    if (auto rest = splitter.finish()) take(*rest);
    // Line ends and dropped CRs only ever take bytes away.
    if (delivered > bytes.size()) __builtin_trap();
    if (splitter.finish()) __builtin_trap();
    return 0;
}
