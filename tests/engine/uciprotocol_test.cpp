// The engine protocol's texts: line splitting, move texts, "bestmove" answers, "id" values and
// the legality check of an engine's move.
#include "engine/uciprotocol.h"

#include <gtest/gtest.h>

#include "engine/linesplitter.h"
#include "rules/game.h"

namespace chess {
namespace {

std::vector<std::string> splitAll(LineSplitter& s, const std::vector<std::string>& pieces,
                                  bool finish) {
    std::vector<std::string> lines;
    for (const std::string& piece : pieces)
        for (std::string& line : s.feed(piece)) lines.push_back(std::move(line));
    if (finish)
        if (auto rest = s.finish()) lines.push_back(*rest);
    return lines;
}

// Each case feeds its pieces to a fresh splitter and compares every line produced; the names say
// which edge of line ending is pinned.
TEST(LineSplitter, PiecesBecomeWholeLines) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        bool finish;
        std::vector<std::string> lines;
    };
    // A CR is dropped only where it ends a line, even when the LF comes in the next piece
    // ("uciok\r" then "\n") or the input stops after it; a CR with text after it stays inside the
    // line.
    const Case cases[] = {
        {"uciok split inside the word", {"id name X\nuc", "iok\n"}, false, {"id name X", "uciok"}},
        {"LF", {"a\nb\n"}, false, {"a", "b"}},
        {"CR LF", {"a\r\nb\r\n"}, false, {"a", "b"}},
        {"CR LF split between CR and LF", {"uciok\r", "\n"}, false, {"uciok"}},
        {"empty line kept", {"a\n\nb\n"}, false, {"a", "", "b"}},
        {"unterminated rest waits", {"bestmove e2e4"}, false, {}},
        {"unterminated rest at exit", {"x\nbestmove e2e4"}, true, {"x", "bestmove e2e4"}},
        {"CR of the rest dropped at exit", {"uciok\r"}, true, {"uciok"}},
        {"nothing left at exit", {"a\n"}, true, {"a"}},
        {"lone CR inside a line stays", {"a\rb\n"}, false, {"a\rb"}},
    };
    // A new splitter per case keeps a buffered unterminated rest from one case out of the next.
    for (const Case& c : cases) {
        LineSplitter s;
        EXPECT_EQ(splitAll(s, c.pieces, c.finish), c.lines) << c.name;
    }
}

// SplitChar mode splits at the given character, and with '\n' a CR before the split point and at
// the end of the rest is still removed. Mode None hands each fed piece back unchanged, so "a\nb"
// stays one line.
TEST(LineSplitter, OtherModesAndAnEndlessLine) {
    LineSplitter semicolons(LineSplitter::Mode::SplitChar, ';');
    EXPECT_EQ(splitAll(semicolons, {"a;b", ";c"}, true), (std::vector<std::string>{"a", "b", "c"}));
    LineSplitter lf(LineSplitter::Mode::SplitChar, '\n');
    EXPECT_EQ(splitAll(lf, {"uciok\r\nid", " name X\r"}, true),
              (std::vector<std::string>{"uciok", "id name X"}));
    LineSplitter raw(LineSplitter::Mode::None);
    EXPECT_EQ(splitAll(raw, {"a\nb", "c"}, true), (std::vector<std::string>{"a\nb", "c"}));
    // A line without an end cannot grow without bound: it is cut at the limit.
    LineSplitter s;
    // Ten characters past the limit: feed gives back one line of exactly kMaxLine characters and
    // keeps the other 10 buffered, which finish then returns.
    const std::string big(LineSplitter::kMaxLine + 10, 'x');
    const std::vector<std::string> lines = s.feed(big);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), LineSplitter::kMaxLine);
    // finish() is dereferenced directly, so this also requires the rest to be present.
    EXPECT_EQ(s.finish()->size(), 10u);
}

// Board coordinates of a square for an orientation, from the move text helpers of the rules.
Square sq(const char* name, int tsc) {
    return squareFromText(name, tsc);
}

// Moves are written as from square, to square, optional letter and a trailing space. Both '#' and
// 0 mean no promotion letter.
TEST(UciMoveText, BothOrientationsAndPromotionLetters) {
    struct Case {
        int tsc;
        const char* from;
        const char* to;
        char letter;
        const char* text;
    };
    const Case cases[] = {
        {2, "e2", "e4", '#', "e2e4 "},  {1, "e2", "e4", '#', "e2e4 "},
        {2, "g1", "f3", 0, "g1f3 "},    {2, "a7", "a8", 'n', "a7a8n "},
        {1, "h2", "h1", 'q', "h2h1q "}, {1, "e8", "g8", '#', "e8g8 "},
    };
    for (const Case& c : cases) {
        // Both squares come from squareFromText with the same tsc, so each case checks that the
        // text does not depend on the orientation.
        const Square f = sq(c.from, c.tsc), t = sq(c.to, c.tsc);
        EXPECT_EQ(UciMoveText(c.tsc, f.row, f.col, t.row, t.col, c.letter), c.text);
    }
    // The board's own corners: column 3 is the h-file when the engine plays White.
    EXPECT_EQ(UciMoveText(1, 3, 3, 10, 10, '#'), "h1a8 ");
    EXPECT_EQ(UciMoveText(2, 3, 3, 10, 10, '#'), "a8h1 ");
}

// Accepted lines may have a ponder tail, a trailing CR, and leading or repeated spaces. "(none)"
// and "0000" parse to a result with no move, an empty move text and promotion '#'. Refused lines
// give no result: a missing or short move, a square off the board, an unknown or uppercase letter,
// extra characters, no space after the keyword, or another command.
TEST(ParseBestMove, MovesPromotionsPonderTailsAndRefusals) {
    struct Case {
        int tsc;
        const char* line;
        bool ok;
        const char* from;  // nullptr: no move
        const char* to;
        char promotion;
        const char* text;
    };
    const Case cases[] = {
        {2, "bestmove e7e5 ponder g1f3", true, "e7", "e5", '#', "e7e5 "},
        {2, "bestmove e7e5", true, "e7", "e5", '#', "e7e5 "},
        {1, "bestmove e2e4", true, "e2", "e4", '#', "e2e4 "},
        {2, "bestmove e7e8q ponder d7d6", true, "e7", "e8", 'q', "e7e8q "},
        {1, "bestmove a2a1n", true, "a2", "a1", 'n', "a2a1n "},
        {2, "bestmove b2b1r\r", true, "b2", "b1", 'r', "b2b1r "},
        {2, "  bestmove  g8f6   ponder e4e5", true, "g8", "f6", '#', "g8f6 "},
        {2, "bestmove (none)", true, nullptr, nullptr, '#', ""},
        {1, "bestmove 0000", true, nullptr, nullptr, '#', ""},
        {2, "bestmove", false, nullptr, nullptr, '#', ""},
        {2, "bestmove e7", false, nullptr, nullptr, '#', ""},
        {2, "bestmove e7e9", false, nullptr, nullptr, '#', ""},
        {2, "bestmove i7e5", false, nullptr, nullptr, '#', ""},
        {2, "bestmove e7e8k", false, nullptr, nullptr, '#', ""},
        {2, "bestmove e7e8Q", false, nullptr, nullptr, '#', ""},
        {2, "bestmove e7e5e3", false, nullptr, nullptr, '#', ""},
        {2, "bestmovee7e5", false, nullptr, nullptr, '#', ""},
        {2, "info depth 3", false, nullptr, nullptr, '#', ""},
    };
    for (const Case& c : cases) {
        const std::optional<BestMove> best = ParseBestMove(c.tsc, c.line);
        // ASSERT stops here on a mismatch, because the lines below dereference best.
        ASSERT_EQ(best.has_value(), c.ok) << c.line;
        if (!c.ok) continue;
        EXPECT_EQ(best->moveText, c.text) << c.line;
        EXPECT_EQ(best->promotion, c.promotion) << c.line;
        // A case without squares stands for the "no move" answers, which only have to report
        // none().
        if (!c.from) {
            EXPECT_TRUE(best->none()) << c.line;
            continue;
        }
        const Square f = sq(c.from, c.tsc), t = sq(c.to, c.tsc);
        // The fifth HalfMove field is 0 even for promotions; the letter travels only in the
        // promotion field.
        EXPECT_EQ(best->move, (HalfMove{f.row, f.col, t.row, t.col, 0})) << c.line;
    }
}

// uciIdValue returns the text after the key on the last line that starts with it. It returns ""
// when that line has nothing after the key, or when no line has the key.
TEST(UciIdValue, LastLineWithTheKeyWins) {
    const std::vector<std::string> lines = {
        "Stockfish 15.1 by the Stockfish developers", "id name Stockfish 15.1",
        "id author the Stockfish developers", "option name Hash type spin default 16", "uciok"};
    EXPECT_EQ(uciIdValue(lines, "id name"), "Stockfish 15.1");
    EXPECT_EQ(uciIdValue(lines, "id author"), "the Stockfish developers");
    EXPECT_EQ(uciIdValue({"id name A", "id name B"}, "id name"), "B");
    EXPECT_EQ(uciIdValue({"id name"}, "id name"), "");
    EXPECT_EQ(uciIdValue({"uciok"}, "id name"), "");
}

TEST(IsLegalEngineMove, ChecksTheMoveAndItsPromotionLetter) {
    Game game;
    game.newGame(1);  // the engine (top side) plays White
    // The parse result is dereferenced without a check, so the lambda may only be given lines that
    // parse.
    auto best = [](const char* line, int tsc) { return *ParseBestMove(tsc, line); };
    EXPECT_TRUE(isLegalEngineMove(game.pos, best("bestmove e2e4", 1)));
    EXPECT_TRUE(isLegalEngineMove(game.pos, best("bestmove g1f3", 1)));
    // A pawn cannot step two squares to e5, and e7 holds the user's pawn, so both moves are
    // refused even though their texts parse.
    EXPECT_FALSE(isLegalEngineMove(game.pos, best("bestmove e2e5", 1)));
    EXPECT_FALSE(isLegalEngineMove(game.pos, best("bestmove e7e5", 1)));   // the user's pawn
    EXPECT_FALSE(isLegalEngineMove(game.pos, best("bestmove e2e4q", 1)));  // a letter too many
    EXPECT_FALSE(isLegalEngineMove(game.pos, best("bestmove (none)", 1)));

    // A top pawn on the seventh rank (from White's side): it needs a letter to move.
    Game promo;
    promo.newGame(2);  // the engine plays Black: its pawns go down to row 10
    Board& b = promo.pos.board;
    // The engine's pawn is taken from a7 and put on a2, over the user's pawn. This keeps the piece
    // count while placing it one step from the last rank.
    const Square a2 = sq("a2", 2), a7 = sq("a7", 2);
    b.at(a7.row, a7.col) = Empty;
    b.at(a2.row, a2.col) = TopPawn;
    // The step from a2 to b1 is diagonal and lands on the last rank, so it is only accepted when a
    // promotion letter comes with it.
    EXPECT_FALSE(isLegalEngineMove(promo.pos, best("bestmove a2b1", 2)));
    EXPECT_TRUE(isLegalEngineMove(promo.pos, best("bestmove a2b1q", 2)));
    EXPECT_TRUE(isLegalEngineMove(promo.pos, best("bestmove a2b1n", 2)));
}

}  // namespace
}  // namespace chess
