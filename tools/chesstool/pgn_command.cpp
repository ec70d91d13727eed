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

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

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
    const int tsc = reading.game.start.pos.topSideColour;
    for (const LegalMove& m : reading.game.moves)
        std::printf("%s\n", moveToLongAlgebraic(m, tsc).c_str());
    std::printf("fen %s\n", positionToFen(reading.final.pos, reading.finalSide,
                                          reading.finalHalfMoveClock, reading.final.moveNumber)
                                .c_str());
    std::printf("result %s\n", reading.result.c_str());
    return 0;
}

// The heading's "dd.MM.yyyy" as a PGN date, else the unknown date.
std::string pgnDate(const std::string& heading) {
    const auto digits = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (heading[i] < '0' || heading[i] > '9') return false;
        return true;
    };
    if (heading.size() < 10 || heading[2] != '.' || heading[5] != '.' || !digits(0, 2) ||
        !digits(3, 2) || !digits(6, 4))
        return "????.??.??";
    return heading.substr(6, 4) + "." + heading.substr(3, 2) + "." + heading.substr(0, 2);
}

int writeSavedGame(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) return failWith(path, "cannot be read");
    Game saved;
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
    const int tsc = saved.pos.topSideColour;
    PgnGame pgn;
    // The heading lines: the date, the time and "player/opponent"; the player sits at the bottom.
    pgn.date = pgnDate(saved.moveList[0]);
    const std::string& names = saved.moveList[2];
    if (const size_t slash = names.find('/'); slash != std::string::npos) {
        const auto name = [](std::string s) { return s.empty() ? std::string(1, '?') : s; };
        const std::string player = name(names.substr(0, slash));
        const std::string opponent = name(names.substr(slash + 1));
        pgn.white = sideIsWhite(BottomSide, tsc) ? player : opponent;
        pgn.black = sideIsWhite(BottomSide, tsc) ? opponent : player;
    }

    std::vector<LegalMove> moves;
    if (movesFromMoveList(saved, moves)) {
        pgn.start.newGame(tsc);
        pgn.startSide = sideOfColour(true, tsc);
        pgn.moves = moves;
    } else {
        // Without a move list that leads to the board, the position alone, the player to move.
        std::fprintf(stderr,
                     "chesstool: %s: the move list does not lead to the saved board; writing the "
                     "position alone\n",
                     path.c_str());
        pgn.start = saved;
        pgn.startSide = BottomSide;
    }
    int side = 0, clock = 0;
    const Game final = playPgnMoves(pgn, side, clock);
    if (!hasLegalMove(final.pos, side))
        pgn.result = !IsInCheck(final.pos.board, side) ? "1/2-1/2"
                     : sideIsWhite(side, tsc)          ? "0-1"
                                                       : "1-0";
    std::fputs(writePgn(pgn).c_str(), stdout);
    return 0;
}

}  // namespace

int pgnCommand(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0].rfind("--", 0) != 0) return printGame(args[0]);
    if (args.size() == 2 && args[0] == "--from-chs") return writeSavedGame(args[1]);
    std::fputs("usage: chesstool pgn FILE | chesstool pgn --from-chs FILE.chs\n", stderr);
    return 2;
}

}  // namespace chess
