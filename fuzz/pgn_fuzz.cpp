// The PGN reader and the FEN reader take any bytes. The PGN reader either refuses them with a
// problem and leaves its result untouched, or gives a game whose moves are legal and that our
// writer puts back into text reading to the same game. A FEN the reader takes is written back
// to a FEN that reads to the same position, and every legal move there survives SAN both ways.
#include <cstdint>
#include <string>

#include "rules/fen.h"
#include "rules/legalmoves.h"
#include "rules/notation.h"
#include "rules/pgn.h"

using namespace chess;

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

std::string finalFen(const PgnReading& r) {
    return positionToFen(r.final.pos, r.finalSide, r.finalHalfMoveClock, r.final.moveNumber);
}

void checkPgn(const std::string& text) {
    PgnReading reading;
    reading.result = "untouched";
    PgnProblem problem;
    const int tsc = text.empty() ? 2 : 1 + (text.back() & 1);
    if (!readPgn(text, reading, problem, tsc)) {
        check(problem.code != PgnError::None && !problem.message().empty());
        check(reading.result == "untouched" && reading.game.moves.empty());
        return;
    }
    // Every move is one the generator offers.
    Position pos = reading.game.start.pos;
    int side = reading.game.startSide;
    for (const LegalMove& m : reading.game.moves) {
        LegalMoves legal;
        generateLegalMoves(pos, side, legal);
        bool offered = false;
        for (const LegalMove& l : legal) offered |= l.move == m.move && l.promotion == m.promotion;
        check(offered);
        playLegalMove(pos, side, m);
        side = 3 - side;
    }
    check(pos == reading.final.pos && side == reading.finalSide);
    check(static_cast<int>(reading.game.moves.size()) <= kMaxGameHalfMoves);

    // What we write reads back to the same game, in the other orientation too.
    const std::string written = writePgn(reading.game);
    PgnReading again;
    check(readPgn(written, again, problem, 3 - tsc));
    check(again.game.moves.size() == reading.game.moves.size());
    check(finalFen(again) == finalFen(reading));
    check(writePgn(again.game) == written);
}

void checkFen(const std::string& text) {
    Game game;
    std::string error;
    if (!parseFen(text, game, error)) return;
    const std::string fen = positionToFen(game.pos, TopSide, 0, game.moveNumber);
    Game again;
    check(parseFen(fen, again, error));
    check(positionToFen(again.pos, TopSide, 0, again.moveNumber) == fen);
    Game flipped = game;
    setTopSideColour(flipped, 3 - game.pos.topSideColour);
    check(positionToFen(flipped.pos, BottomSide, 0, game.moveNumber) == fen);
    setTopSideColour(flipped, game.pos.topSideColour);
    check(flipped.pos == game.pos);

    LegalMoves legal;
    generateLegalMoves(game.pos, TopSide, legal);
    for (const LegalMove& m : legal) {
        const std::string san = moveToSan(game.pos, TopSide, m);
        LegalMove back;
        check(sanToMove(game.pos, TopSide, san, back, error) == SanError::None);
        check(back.move == m.move && back.promotion == m.promotion);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkPgn(text);
    checkFen(text);
    return 0;
}
