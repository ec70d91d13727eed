/*
 * Reads a whole file and either prints the first PGN game in it or turns a saved game into PGN.
 * For a PGN file, printGame parses the text with readPgn, then writes one long-algebraic move a
 * line, the FEN of the final position and the result. For a saved game, writeSavedGame fills a
 * fresh Game with readSavedGame and writes it with writePgn. Both paths report a problem through
 * failWith, which gives exit status 1. pgnCommand only chooses a path from the arguments and gives
 * status 2 for anything else.
 */
#include "pgn_command.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "rules/gamefile.h"
#include "rules/legalmoves.h"
#include "rules/notation.h"
#include "rules/pgn.h"
#include "rules/rules.h"

namespace chess {

namespace {

// Binary mode keeps the bytes as they are, with no newline translation. Only a failed open returns
// false, and text is then left as it was.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Returns 1 so that callers can end with "return failWith(...)".
int failWith(const std::string& path, const std::string& message) {
    std::fprintf(stderr, "chesstool: %s: %s\n", path.c_str(), message.c_str());
    return 1;
}

int printGame(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) return failWith(path, "cannot be read");
    PgnReading reading;
    PgnProblem problem;
    if (!readPgn(text, reading, problem)) return failWith(path, problem.message());
    // Every move is written with the top-side colour of the start position, not of the final one.
    const int tsc = reading.game.start.pos.topSideColour;
    for (const LegalMove& m : reading.game.moves)
        std::printf("%s\n", moveToLongAlgebraic(m, tsc).c_str());
    // The side to move, half-move clock and move number come from the reading, not from the board,
    // so the FEN matches the last move played.
    std::printf("fen %s\n", positionToFen(reading.final.pos, reading.finalSide,
                                          reading.finalHalfMoveClock, reading.final.moveNumber)
                                .c_str());
    std::printf("result %s\n", reading.result.c_str());
    return 0;
}

int writeSavedGame(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) return failWith(path, "cannot be read");
    Game saved;
    // The game is set up as a new game before readSavedGame fills it from the file's lines.
    saved.newGame(2);
    switch (readSavedGame(splitLines(text), saved)) {
        case SavedGameError::None:
            break;
        case SavedGameError::TooShort:
            return failWith(path, "the saved game is too short");
        case SavedGameError::BadNumber:
            return failWith(path, "the saved game's move number is not valid");
        case SavedGameError::BadPosition:
            return failWith(path, "the saved game's board needs one king a side");
    }
    // The player is to move in a saved game.
    bool fromMoveList = false;
    // fromMoveList reports whether the PGN replays the saved move list. When it is false, only a
    // warning is printed and the exit status stays 0.
    const PgnGame pgn = pgnGameFromGame(saved, BottomSide, &fromMoveList);
    if (!fromMoveList)
        std::fprintf(stderr,
                     "chesstool: %s: the move list does not lead to the saved board; writing the "
                     "position alone\n",
                     path.c_str());
    std::fputs(writePgn(pgn).c_str(), stdout);
    return 0;
}

}  // namespace

int pgnCommand(const std::vector<std::string>& args) {
    // rfind with position 0 is a prefix test: one argument is taken as a PGN file unless it starts
    // with "--", so "--from-chs" alone gives the usage message.
    if (args.size() == 1 && args[0].rfind("--", 0) != 0) return printGame(args[0]);
    if (args.size() == 2 && args[0] == "--from-chs") return writeSavedGame(args[1]);
    std::fputs("usage: chesstool pgn FILE | chesstool pgn --from-chs FILE.chs\n", stderr);
    return 2;
}

}  // namespace chess
