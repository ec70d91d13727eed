// The saved-game reader and the FEN reader take any bytes: they either refuse them and leave the
// game untouched, or give a game whose position the rules and the search can work on.
#include <cstdint>
#include <string>

#include "rules/fen.h"
#include "rules/gamefile.h"
#include "rules/legalmoves.h"
#include "rules/search.h"

using namespace chess;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    Game game;
    game.newGame(2);
    const Game before = game;
    if (readSavedGame(splitLines(text), game) != SavedGameError::None) {
        if (!(game.pos == before.pos) || game.moveList != before.moveList ||
            game.moveNumber != before.moveNumber)
            __builtin_trap();
    } else {
        // A loaded game must survive the player's move check, the generator and a short search.
        LegalMoves moves;
        generateLegalMoves(game.pos, BottomSide, moves);
        for (const LegalMove& m : moves)
            if (!CheckBottomMove(game.pos, m.move.fromRow, m.move.fromCol, m.move.toRow,
                                 m.move.toCol))
                __builtin_trap();
        PositionMemo memo;
        SearchOptions options;
        options.depth = 1;
        options.seeded = true;
        findComputerMove(game, memo, options);
        if (readSavedGame(savedGameLines(game), game) != SavedGameError::None) __builtin_trap();
    }

    Game fromFen;
    std::string error;
    if (parseFen(text, fromFen, error)) {
        perft(fromFen.pos, TopSide, 2);
        PositionMemo memo;
        SearchOptions options;
        options.depth = 1;
        options.seeded = true;
        findComputerMove(fromFen, memo, options);
    }
    return 0;
}
