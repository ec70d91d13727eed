// chesstool: the developers' command-line tool over the chess core.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "rules/book.h"
#include "rules/evaluate.h"
#include "rules/fen.h"
#include "rules/game.h"
#include "rules/gamefile.h"
#include "rules/legalmoves.h"
#include "rules/rules.h"
#include "rules/search.h"
#include "tools/chesstool/pgn_command.h"
#ifdef CHESSTOOL_RECORDS
#include "records_command.h"
#endif
#ifdef CHESSTOOL_PEER
#include "peer_command.h"
#endif
#ifdef CHESSTOOL_ENGINE
#include "engine_command.h"
#endif
#ifdef CHESSTOOL_SERVICE
#include "service_command.h"
#endif

using namespace chess;

namespace {

const char* kUsage =
    "usage:\n"
    "  chesstool perft --fen FEN --depth N [--divide]\n"
    "  chesstool eval (--fen FEN | --chs FILE)\n"
    "  chesstool search --level D [--seed S] (--fen FEN | --chs FILE)\n"
    "  chesstool book\n"
    "  chesstool opening [--white|--black] [MOVE ...]\n"
    "  chesstool play [--level D] [--white|--black]\n"
    "  chesstool records check FILE\n"
    "  chesstool records sign FILE\n"
    "  chesstool pgn FILE\n"
    "  chesstool pgn --from-chs FILE.chs\n"
    "  chesstool peer (--listen PORT | --connect HOST:PORT) [--name N] [--level D]\n"
    "                 [--tour URL --key KEY [--ip ADDRESS]]  (a tournament table)\n"
    "  chesstool engine --engine PATH [--depth N] [--level D] [--white|--black]\n"
    "  chesstool service --address URL [--raw] OPERATION [ARGS]\n";

// The position perft starts from when no --fen is given: the standard opening with White to move.
const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Parsed command line: a repeated option keeps only its last value, and every argument not
// starting with "--" lands in words in order.
struct Args {
    std::map<std::string, std::string> options;  // --name value, or --flag ""
    std::vector<std::string> words;

    bool has(const std::string& name) const { return options.count(name) > 0; }
    std::string get(const std::string& name, const std::string& fallback = "") const {
        const auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
};

// Any argument starting with "--" is an option. The three flags take no value; every other option
// swallows the next argument even if that also starts with "--", so "--depth --divide" sets
// --depth to "--divide". An option at the very end gets "".
Args parseArgs(int argc, char** argv, int first) {
    static const char* flags[] = {"--divide", "--white", "--black"};
    Args a;
    for (int i = first; i < argc; ++i) {
        const std::string w = argv[i];
        if (w.rfind("--", 0) == 0) {
            bool isFlag = false;
            for (const char* f : flags) isFlag |= w == f;
            a.options[w] = !isFlag && i + 1 < argc ? argv[++i] : "";
        } else {
            a.words.push_back(w);
        }
    }
    return a;
}

// Accepts only a whole decimal string in 0..1000000000, so "", "7x" and "-1" all fail and leave
// out unchanged; callers narrow the range further.
bool toInt(const std::string& s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < 0 || v > 1000000000) return false;
    out = static_cast<int>(v);
    return true;
}

// Exit code 2 is shared with usage errors, so callers return this directly.
int fail(const std::string& message) {
    std::fprintf(stderr, "chesstool: %s\n", message.c_str());
    return 2;
}

// The position of --fen or --chs; with a FEN the side to move is the top side.
bool loadPosition(const Args& a, Game& game, std::string& error) {
    // --fen wins when both --fen and --chs are given.
    if (a.has("--fen")) return parseFen(a.get("--fen"), game, error);
    if (a.has("--chs")) {
        std::ifstream in(a.get("--chs"), std::ios::binary);
        if (!in) {
            error = "cannot read " + a.get("--chs");
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        // The saved game is read into a freshly started game, so fields the file does not set keep
        // new-game values.
        game.newGame(2);
        // A result not listed below leaves the switch and ends at the generic message after it.
        switch (readSavedGame(splitLines(text.str()), game)) {
            case SavedGameError::None:
                return true;
            case SavedGameError::TooShort:
                error = "the saved game is too short";
                return false;
            case SavedGameError::BadNumber:
                error = "the saved game's move number is not valid";
                return false;
            case SavedGameError::BadPosition:
                error = "the saved game's board needs one king a side";
                return false;
        }
    }
    error = "give a position with --fen or --chs";
    return false;
}

// Two square names joined by a colon, named from the top side's colour, e.g. "e2:e4".
std::string moveName(const HalfMove& m, int tsc) {
    return SquareName(m.fromRow, m.fromCol, tsc) + ":" + SquareName(m.toRow, m.toCol, tsc);
}

// Depth must be 0..10; a missing --depth reads as "" and fails toInt.
int cmdPerft(const Args& a) {
    Game game;
    std::string error;
    int depth = 0;
    if (!parseFen(a.get("--fen", kStartFen), game, error)) return fail(error);
    if (!toInt(a.get("--depth"), depth) || depth > 10)
        return fail("--depth takes a number from 0 to 10");
    if (a.has("--divide")) {
        LegalMoves moves;
        generateLegalMoves(game.pos, TopSide, moves);
        // With --divide each root move prints the node count one ply shallower below it (0 at
        // depth 0). The total below is a separate full perft, not the sum of these lines.
        for (const LegalMove& m : moves) {
            Position next = game.pos;
            playLegalMove(next, TopSide, m);
            const uint64_t n = depth > 0 ? perft(next, BottomSide, depth - 1) : 0;
            std::string text = moveToText(m.move, game.pos.topSideColour);
            // A promotion value p is lettered from " nbrq"[p-1], so p = 5 gives 'q'; cmdPlay's "
            // nbrq"[p] maps the same value to the same letter.
            if (m.promotion) text += " nbrq"[m.promotion - 1];
            std::printf("%s: %llu\n", text.c_str(), static_cast<unsigned long long>(n));
        }
    }
    std::printf("nodes %llu\n", static_cast<unsigned long long>(perft(game.pos, TopSide, depth)));
    return 0;
}

int cmdEval(const Args& a) {
    Game game;
    std::string error;
    if (!loadPosition(a, game, error)) return fail(error);
    // %.17g prints enough digits to reproduce the double exactly.
    std::printf("eval %.17g\n", Evaluate(game.pos.board, 1, game.moveNumber));
    return 0;
}

int cmdSearch(const Args& a) {
    Game game;
    std::string error;
    SearchOptions options;
    // The level is checked before the position is loaded, so a bad level is reported even when the
    // position is also bad.
    if (!toInt(a.get("--level"), options.depth) || options.depth < 1 || options.depth > 9)
        return fail("--level takes a depth from 1 to 9 (the levels are 3, 5, 6 and 7)");
    if (a.has("--seed")) {
        int seed = 0;
        if (!toInt(a.get("--seed"), seed)) return fail("--seed takes a number");
        options.seeded = true;
        // A seed passes toInt's 0..1000000000 range before it is cast to the unsigned seed.
        options.seed = static_cast<uint32_t>(seed);
    }
    if (!loadPosition(a, game, error)) return fail(error);
    PositionMemo memo;
    const ComputerMove r = findComputerMove(game, memo, options);
    const int tsc = game.pos.topSideColour;
    std::printf("nodes %u\n", r.nodes);
    std::printf("value %.17g\n", r.value);
    std::printf("leaf %d\n", r.leafPly);
    // When the move came from the book the candidates line starts with " book".
    std::string candidates(r.fromBook ? " book" : "");
    for (const HalfMove& m : r.candidates) {
        candidates += ' ';
        candidates += moveName(m, tsc);
    }
    std::printf("candidates%s\n", candidates.c_str());
    // "none" when the search returned no move, e.g. in a position without legal moves.
    std::printf("move %s\n", r.move.isNone() ? "none" : moveName(r.move, tsc).c_str());
    std::printf("ms %.0f\n", r.milliseconds);
    return 0;
}

// Each book entry is numbered from 1 and shows the computer's colour, the move lines it follows
// (an empty line is the opening position) and its replies with their low-high ranges.
int cmdBook() {
    int number = 1;
    for (const BookEntry& e : openingBook()) {
        std::printf("%d. computer plays %s, k %d\n", number++,
                    e.topSideColour == 1 ? "White" : "Black", e.k);
        for (const std::string& line : e.lines)
            std::printf("   after: %s\n", line.empty() ? "(the opening position)" : line.c_str());
        for (const BookReply& r : e.replies)
            std::printf("   %d-%d %s\n", r.low, r.high,
                        moveToText(r.move, e.topSideColour).c_str());
    }
    return 0;
}

int cmdOpening(const Args& a) {
    // Without moves, the named sequences are listed; colour 0 means the sequence applies to either
    // side.
    if (a.words.empty()) {
        for (const NamedSequence& s : namedSequences())
            std::printf("%2d %s %s\n", s.nameIndex,
                        s.topSideColour == 0   ? "both "
                        : s.topSideColour == 1 ? "white"
                                               : "black",
                        s.moves.c_str());
        return 0;
    }
    // The moves from the opening position; the computer plays White with --white.
    const int tsc = a.has("--white") ? 1 : 2;
    Game game;
    game.newGame(tsc);
    int side = tsc == 1 ? TopSide : BottomSide;
    for (const std::string& w : a.words) {
        const HalfMove m = moveFromText(w, tsc);
        LegalMoves legal;
        generateLegalMoves(game.pos, side, legal);
        bool ok = false;
        // A word is applied only if its squares match some legal move for the side to move; the
        // first illegal word ends the command with exit 2.
        for (const LegalMove& l : legal) ok |= l.move == m;
        if (!ok) return fail("not a legal move here: " + w);
        applyMove(game, side, m);
        side = 3 - side;
    }
    std::printf("opening %d\n", OpeningName(game.history, tsc));
    return 0;
}

// Rows and columns 3..10 are the 64 playing squares of the 12x12 board. Each row starts with its
// rank from the square name and ends in a line of file letters.
void printBoard(const Game& game) {
    const int tsc = game.pos.topSideColour;
    static const char letters[] = ".pnbrqk";
    for (int r = 3; r <= 10; ++r) {
        std::string line = SquareName(r, 3, tsc).substr(1) + " ";
        for (int c = 3; c <= 10; ++c) {
            const uint8_t v = game.pos.board.at(r, c);
            char ch = letters[kindOf(v)];
            // A value under 10 is taken as a top-side piece, so it is uppercase exactly when the
            // top side is White.
            const bool white = v != Empty && ((v < 10) == (tsc == 1));
            if (white) ch = static_cast<char>(ch - 'a' + 'A');
            line += ' ';
            line += ch;
        }
        std::printf("%s\n", line.c_str());
    }
    std::string files = "  ";
    for (int c = 3; c <= 10; ++c) files += std::string(" ") + SquareName(3, c, tsc)[0];
    std::printf("%s\n", files.c_str());
}

int cmdPlay(const Args& a) {
    int depth = 7;
    if (a.has("--level") && (!toInt(a.get("--level"), depth) || depth < 1 || depth > 9))
        return fail("--level takes a depth from 1 to 9 (the levels are 3, 5, 6 and 7)");
    // The player always sits at the bottom: --black gives the computer White (tsc 1), otherwise
    // the computer is Black (tsc 2).
    const int tsc = a.has("--black") ? 1 : 2;  // the player sits at the bottom
    Game game;
    game.newGame(tsc);
    PositionMemo memo;
    int side = tsc == 1 ? TopSide : BottomSide;
    std::printf("You play %s. Type moves as e2e4 or e7e8q; quit to stop.\n",
                tsc == 2 ? "White" : "Black");
    printBoard(game);
    for (;;) {
        LegalMoves legal;
        generateLegalMoves(game.pos, side, legal);
        // The side to move with no legal moves has lost if in check and is stalemated otherwise;
        // either ends the command with 0.
        if (legal.count == 0) {
            const bool mate = IsInCheck(game.pos.board, side);
            if (!mate)
                std::printf("Stalemate: a draw.\n");
            else
                std::printf(side == BottomSide ? "Checkmate: the computer wins.\n"
                                               : "Checkmate: you win.\n");
            return 0;
        }
        if (side == BottomSide) {
            std::printf("your move> ");
            std::fflush(stdout);
            std::string text;
            // End of input ends the game like "quit".
            if (!(std::cin >> text) || text == "quit") return 0;
            const HalfMove m = moveFromText(text, tsc);
            // Without a fifth character the promotion letter is 'q'. Among legal moves with the
            // same squares, the letter picks the promotion piece; a non-promoting move ignores it.
            const char letter = text.size() >= 5 ? text[4] : 'q';
            const LegalMove* chosen = nullptr;
            for (const LegalMove& l : legal)
                if (l.move == m && (!l.promotion || "  nbrq"[l.promotion] == letter)) chosen = &l;
            if (!chosen) {
                std::printf("That move is not legal here.\n");
                continue;
            }
            applyMove(game, BottomSide, m);
            // The promotion is applied after the move, using the chosen legal move's value minus
            // one.
            PromoteByChoice(game.pos.board, 0, [&] { return chosen->promotion - 1; });
        } else {
            SearchOptions options;
            options.depth = depth;
            const ComputerMove r = findComputerMove(game, memo, options);
            std::printf("computer: %s (%u nodes, %.0f ms)\n", moveToText(r.move, tsc).c_str(),
                        r.nodes, r.milliseconds);
            applyMove(game, TopSide, r.move);
            // The computer's pawns reaching the last rank always become queens.
            PromoteToQueens(game.pos.board);
        }
        printBoard(game);
        // After side moves, 3 - side is the opponent; the loop relies on TopSide and BottomSide
        // summing to 3.
        if (IsInCheck(game.pos.board, 3 - side)) std::printf("Check!\n");
        // Repetition is tested only when the side that just moved is Black. With tsc 2 that
        // happens after the computer's top-side moves.
        if ((side == TopSide) != (tsc == 1) && IsRepetition(game)) {
            std::printf("Three identical courses: a draw.\n");
            return 0;
        }
        side = 3 - side;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    // Options for the built-in commands are parsed from argv[2] on. The commands below pass the
    // raw arguments instead and parse them themselves.
    const Args a = parseArgs(argc, argv, 2);
    if (command == "perft") return cmdPerft(a);
    if (command == "eval") return cmdEval(a);
    if (command == "search") return cmdSearch(a);
    if (command == "book") return cmdBook();
    if (command == "opening") return cmdOpening(a);
    if (command == "play") return cmdPlay(a);
    if (command == "pgn") return pgnCommand({argv + 2, argv + argc});
#ifdef CHESSTOOL_RECORDS
    if (command == "records") return recordsCommand({argv + 2, argv + argc});
#endif
#ifdef CHESSTOOL_PEER
    if (command == "peer") return peerCommand({argv + 2, argv + argc});
#endif
#ifdef CHESSTOOL_ENGINE
    if (command == "engine") return engineCommand({argv + 2, argv + argc});
#endif
#ifdef CHESSTOOL_SERVICE
    if (command == "service") return serviceCommand(argc, argv, {argv + 2, argv + argc});
#endif
    std::fputs(kUsage, stderr);
    return 2;
}
