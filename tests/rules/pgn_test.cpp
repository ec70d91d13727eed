/*
 * Checks PGN reading and writing and the SAN and FEN code under it. Fixture files are read in both
 * orientations, replayed move by move through the generator, written back and reread, and compared
 * with Stockfish when it is installed; random games from several starts must round-trip the same
 * way. Further tests cover refused texts and the move they report, single SAN moves in both
 * directions, the FEN writer's rules for en passant and castling rights, and turning a game as the
 * program keeps it into a PGN game, recovering promotion pieces by replay.
 */
#include "rules/pgn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "fen_helper.h"
#include "rules/notation.h"
#include "rules/rules.h"

namespace chess {
namespace {

using testdata::gameFromFen;

// TEST_DATA_DIR comes from the build; fixture names are appended to this directory.
const std::string kDataDir = std::string(TEST_DATA_DIR) + "/pgn/";
// The Stockfish test is skipped when nothing executable is at this path.
const char* const kStockfish = "/usr/games/stockfish";

std::string readText(const std::string& path) {
    // Binary mode keeps the bytes as they are, so the exact comparison of written text sees the
    // file's line endings unchanged.
    std::ifstream in(path, std::ios::binary);
    // A missing file fails the test here but still yields an empty text, so the checks that follow
    // fail as well.
    EXPECT_TRUE(in) << path;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Orientation 2 is the default; the reading is returned even after a failure, which is reported
// with the problem's message.
PgnReading readOrFail(const std::string& text, int tsc = 2) {
    PgnReading r;
    PgnProblem problem;
    EXPECT_TRUE(readPgn(text, r, problem, tsc)) << problem.message();
    return r;
}

std::string finalFen(const PgnReading& r) {
    // The side to move, half-move clock and move number are kept beside the position, so they are
    // passed in separately.
    return positionToFen(r.final.pos, r.finalSide, r.finalHalfMoveClock, r.final.moveNumber);
}

std::string startFen(const PgnGame& g) {
    return positionToFen(g.start.pos, g.startSide, g.startHalfMoveClock, g.start.moveNumber);
}

std::vector<std::string> longAlgebraic(const PgnGame& g) {
    std::vector<std::string> out;
    for (const LegalMove& m : g.moves)
        out.push_back(moveToLongAlgebraic(m, g.start.pos.topSideColour));
    return out;
}

struct Fixture {
    const char* file;
    // Counts plies, not full moves.
    size_t halfMoves;
    const char* finalFen;
    const char* result;
};

// The final positions were checked against Stockfish by hand and are checked again below.
const Fixture kFixtures[] = {
    {"castling-short-white-long-black.pgn", 14,
     "2kr1b1r/pppq1ppp/2npbn2/4p3/2B1P3/2NPBN2/PPP2PPP/R2Q1RK1 w - - 7 8", "*"},
    {"castling-long-white-short-black.pgn", 12,
     "rnbq1rk1/pp2bppp/4pn2/2pp4/3P1B2/2N1P3/PPPQ1PPP/2KR1BNR w - - 0 7", "*"},
    {"en-passant.pgn", 12, "rnbqkb1r/pp3ppp/3p1n2/8/8/3B1N2/PPP2PPP/RNBQK2R w KQkq - 0 7", "*"},
    {"promotions.pgn", 10, "QRBN4/7k/8/8/8/8/1K6/4qrnb w - - 0 6", "*"},
    {"disambiguation-file.pgn", 8,
     "r1bqkb1r/pppn1ppp/4pn2/3p4/3P4/4PN2/PPPN1PPP/R1BQKB1R w KQkq - 0 5", "*"},
    {"disambiguation-rank.pgn", 4, "8/8/3k4/8/R7/R7/8/4K3 w - - 4 3", "*"},
    {"disambiguation-both.pgn", 4, "8/3k4/8/8/8/4Q3/8/K3Q2Q w - - 4 3", "*"},
    {"mate.pgn", 7, "r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4", "1-0"},
    {"mate-by-black.pgn", 4, "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",
     "0-1"},
    {"stalemate.pgn", 19, "5bnr/4p1pq/4Qpkr/7p/7P/4P3/PPPP1PP1/RNB1KBNR b KQ - 2 10", "1/2-1/2"},
    {"black-to-move.pgn", 5, "1k1rr3/8/8/8/8/8/8/R3R1K1 w - - 9 23", "*"},
    {"annotated.pgn", 17, "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9",
     "1-0"},
};

// Each fixture reads to its final position in both orientations, every move is one the
// generator offers on the way, and our own SAN for it is the text of the file.
TEST(Pgn, FixtureGamesReadToTheirFinalPositions) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        const std::string text = readText(kDataDir + f.file);
        // The same text must give the same game whichever colour is on top, and the final position
        // takes that orientation.
        for (int tsc : {1, 2}) {
            const PgnReading r = readOrFail(text, tsc);
            ASSERT_EQ(r.game.moves.size(), f.halfMoves);
            EXPECT_EQ(r.final.pos.topSideColour, tsc);
            EXPECT_EQ(finalFen(r), f.finalFen);
            EXPECT_EQ(r.result, f.result);
            Position pos = r.game.start.pos;
            // The replay starts from the reader's start side and checks that each stored move,
            // with its promotion piece, is among the generated ones before playing it.
            int side = r.game.startSide;
            for (size_t i = 0; i < r.game.moves.size(); ++i) {
                const LegalMove& m = r.game.moves[i];
                LegalMoves legal;
                generateLegalMoves(pos, side, legal);
                bool offered = false;
                for (const LegalMove& l : legal)
                    offered |= l.move == m.move && l.promotion == m.promotion;
                EXPECT_TRUE(offered) << i;
                // SAN made from the move must equal the text read for it, so reader and writer
                // agree on disambiguation and check and mate marks.
                EXPECT_EQ(moveToSan(pos, side, m), r.san[i]) << i;
                playLegalMove(pos, side, m);
                side = 3 - side;
            }
            // After the replay, board and side to move must equal those the reader left.
            EXPECT_EQ(pos.board, r.final.pos.board);
            EXPECT_EQ(side, r.finalSide);
        }
    }
}

// What we write reads back to the same game, and the fixtures (all but the annotated one) are
// written exactly as we write them.
TEST(Pgn, FixtureGamesRoundTrip) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        const std::string text = readText(kDataDir + f.file);
        const PgnReading r = readOrFail(text);
        const std::string written = writePgn(r.game);
        // annotated.pgn is the one fixture whose text is not expected back byte for byte.
        if (std::string(f.file) != "annotated.pgn") {
            EXPECT_EQ(written, text);
        }
        // Rereading under orientation 1 must still give the same moves, start, final position,
        // result and tags.
        const PgnReading again = readOrFail(written, 1);
        EXPECT_EQ(longAlgebraic(again.game), longAlgebraic(r.game));
        EXPECT_EQ(startFen(again.game), startFen(r.game));
        EXPECT_EQ(finalFen(again), finalFen(r));
        EXPECT_EQ(again.result, r.result);
        EXPECT_EQ(again.game.white, r.game.white);
        EXPECT_EQ(again.game.otherTags, r.game.otherTags);
        // Writing the reread game gives the same text again, so the written form is stable after
        // one pass.
        EXPECT_EQ(writePgn(again.game), written);
    }
}

TEST(Pgn, CommentsVariationsAndTagsOfAnAnnotatedGame) {
    const PgnReading r = readOrFail(readText(kDataDir + "annotated.pgn"));
    EXPECT_EQ(r.game.event, "Annotated game");
    // Escaped quotes inside a tag value are read as plain quotes and escaped again on writing.
    EXPECT_EQ(r.game.site, "Somewhere \"quoted\"");
    EXPECT_EQ(r.game.date, "2024.05.17");
    EXPECT_EQ(r.game.round, "3");
    EXPECT_EQ(r.game.white, "White, Player");
    EXPECT_EQ(r.game.black, "Black, Player");
    // Tags outside the named ones are kept in otherTags as name and value pairs.
    ASSERT_EQ(r.game.otherTags.size(), 1u);
    EXPECT_EQ(r.game.otherTags[0], (std::pair<std::string, std::string>{"ECO", "C60"}));
    const std::vector<std::string> san = {"e4",  "e5",  "Nf3", "Nc6", "Bb5", "a6",
                                          "Ba4", "Nf6", "O-O", "Be7", "Re1", "b5",
                                          "Bb3", "d6",  "c3",  "O-O", "h3"};
    // Only the main line's moves appear in san.
    EXPECT_EQ(r.san, san);
    const std::string written = writePgn(r.game);
    EXPECT_NE(written.find("[Site \"Somewhere \\\"quoted\\\"\"]"), std::string::npos) << written;
    EXPECT_NE(written.find("[ECO \"C60\"]"), std::string::npos);

    // A result tag that is no result counts as an unknown one.
    const PgnReading odd = readOrFail("[Result \"1-0Black\"]\n\n1. e4 e5");
    EXPECT_EQ(odd.game.result, "*");
    EXPECT_EQ(odd.result, "*");
    // The unknown result is written as "*" after the last move.
    EXPECT_NE(writePgn(odd.game).find("1. e4 e5 *"), std::string::npos);
}

// Random games from several positions: the PGN we write reads back to the same moves, and no
// movetext line passes 80 columns.
std::vector<PgnGame> randomGames() {
    // Each start is played 8 times, 40 games in all.
    const char* starts[] = {
        kStandardStartFen,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    };
    // A fixed seed makes the games the same on every run.
    std::mt19937 rng(20240517);
    std::vector<PgnGame> games;
    for (const char* fen : starts) {
        for (int n = 0; n < 8; ++n) {
            PgnGame g;
            std::string error;
            EXPECT_TRUE(parseFen(fen, g.start, error)) << error;
            g.startSide = TopSide;
            // Odd games flip the orientation, which puts the side to move at the bottom, so play
            // starts with BottomSide.
            if (n % 2) {  // the other orientation
                setTopSideColour(g.start, 3 - g.start.pos.topSideColour);
                g.startSide = BottomSide;
            }
            Position pos = g.start.pos;
            int side = g.startSide;
            // At most 160 plies; a game stops early when the side to move has no legal move.
            for (int ply = 0; ply < 160; ++ply) {
                LegalMoves legal;
                generateLegalMoves(pos, side, legal);
                if (legal.count == 0) break;
                const LegalMove m = legal.moves[rng() % legal.count];
                g.moves.push_back(m);
                playLegalMove(pos, side, m);
                side = 3 - side;
            }
            games.push_back(g);
        }
    }
    return games;
}

TEST(Pgn, RandomGamesRoundTrip) {
    for (const PgnGame& g : randomGames()) {
        const std::string written = writePgn(g);
        std::istringstream lines(written);
        // Every written line, tag lines included, must fit in 80 columns.
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
        // Read back in the game's own orientation so the moves compare directly.
        const PgnReading r = readOrFail(written, g.start.pos.topSideColour);
        ASSERT_EQ(r.game.moves.size(), g.moves.size()) << written;
        for (size_t i = 0; i < g.moves.size(); ++i) {
            EXPECT_EQ(r.game.moves[i].move, g.moves[i].move) << i;
            EXPECT_EQ(r.game.moves[i].promotion, g.moves[i].promotion) << i;
        }
        // playPgnMoves hands back the side to move and half-move clock of the final position
        // through these two variables.
        int side = 0, clock = 0;
        const Game final = playPgnMoves(g, side, clock);
        EXPECT_EQ(finalFen(r), positionToFen(final.pos, side, clock, final.moveNumber));
    }
}

// Sends the positions to Stockfish and returns the FEN its "d" command prints for each.
std::vector<std::string> stockfishFens(const std::vector<std::string>& positionCommands) {
    // mkstemp replaces the X's with a unique name and creates the file; the descriptor is closed
    // because the shell redirect opens the file by name.
    char path[] = "/tmp/pgn_test_XXXXXX";
    const int fd = mkstemp(path);
    // Any setup failure returns no FENs, which the caller's size check then reports.
    if (fd < 0) return {};
    close(fd);
    const std::string command = std::string(kStockfish) + " > " + path;
    FILE* engine = popen(command.c_str(), "w");
    if (!engine) return {};
    // Each position command is followed by "d", so the output holds one FEN line per position, in
    // order.
    for (const std::string& p : positionCommands) std::fprintf(engine, "%s\nd\n", p.c_str());
    std::fprintf(engine, "quit\n");
    // pclose waits for the engine to exit, so the output file is complete before it is read.
    pclose(engine);
    std::vector<std::string> fens;
    std::istringstream out(readText(path));
    unlink(path);
    for (std::string line; std::getline(out, line);)
        if (line.rfind("Fen: ", 0) == 0) fens.push_back(line.substr(5));
    return fens;
}

std::string positionCommand(const PgnGame& g) {
    const std::string start = startFen(g);
    // The standard start is sent as startpos and anything else as a FEN, followed by the moves in
    // coordinate form.
    std::string command =
        start == kStandardStartFen ? "position startpos" : "position fen " + start;
    // The moves keyword is added only when there is at least one move.
    if (!g.moves.empty()) command += " moves";
    for (const std::string& m : longAlgebraic(g)) command += " " + m;
    return command;
}

// The PGN we write, read back and turned into coordinate moves, brings Stockfish to our final
// position. Stockfish names an en-passant square after any double step that a pawn stands
// beside; we name it only when the capture is legal, so that field alone may differ that way.
TEST(Pgn, StockfishReachesOurFinalPositions) {
    if (access(kStockfish, X_OK) != 0) GTEST_SKIP() << "no " << kStockfish;
    std::vector<PgnReading> readings;
    // Fixtures are read under the default orientation and random games under their own.
    for (const Fixture& f : kFixtures) readings.push_back(readOrFail(readText(kDataDir + f.file)));
    for (const PgnGame& g : randomGames())
        readings.push_back(readOrFail(writePgn(g), g.start.pos.topSideColour));
    std::vector<std::string> commands;
    for (const PgnReading& r : readings) commands.push_back(positionCommand(r.game));
    const std::vector<std::string> theirs = stockfishFens(commands);
    // One FEN per reading is needed, or the pairing by index below would be off.
    ASSERT_EQ(theirs.size(), readings.size());
    for (size_t i = 0; i < readings.size(); ++i) {
        const std::string ours = finalFen(readings[i]);
        if (ours == theirs[i]) continue;
        std::istringstream a(ours), b(theirs[i]);
        std::string fa[6], fb[6];
        // A FEN has six space-separated fields; field 3 is the en-passant square.
        for (int k = 0; k < 6; ++k) a >> fa[k], b >> fb[k];
        // The only difference allowed: we write "-" where Stockfish names a square, with every
        // other field equal.
        const bool onlyEp = fa[0] == fb[0] && fa[1] == fb[1] && fa[2] == fb[2] && fa[3] == "-" &&
                            fb[3] != "-" && fa[4] == fb[4] && fa[5] == fb[5];
        EXPECT_TRUE(onlyEp) << commands[i] << "\nours:      " << ours
                            << "\nstockfish: " << theirs[i];
        if (!onlyEp) continue;
        // Then no pawn of the side to move may legally take onto Stockfish's square.
        const Game& final = readings[i].final;
        // Stockfish's square is read in the final position's orientation so it can be compared
        // with generated targets.
        const Square target = squareFromText(fb[3], final.pos.topSideColour);
        LegalMoves legal;
        generateLegalMoves(final.pos, readings[i].finalSide, legal);
        for (const LegalMove& l : legal)
            EXPECT_FALSE(l.move.toRow == target.row && l.move.toCol == target.col &&
                         kindOf(final.pos.board.at(l.move.fromRow, l.move.fromCol)) == 1)
                << commands[i];
    }
}

struct BadText {
    const char* text;
    PgnError code;
    // Full-move number of the refused move, 0 when no move is at fault.
    int moveNumber;
    // Whether the refused move is Black's, which selects the "..." form of the label.
    bool blackMove;
    const char* moveText;
};

// Odd numbers play the knights out and even numbers back, so the start returns every two full
// moves; 200 full moves are 400 half-moves.
std::string longShuffle(int fullMoves) {
    std::string s;
    for (int n = 1; n <= fullMoves; ++n)
        s += std::to_string(n) + (n % 2 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
    return s;
}

TEST(Pgn, BadTextsAreRefusedNamingTheMoveAndLeaveTheResultAlone) {
    // The 201st Nf3 is one half-move more than a game can hold, so the text is refused as TooLong
    // at move 201.
    const std::string tooLong = longShuffle(200) + "201. Nf3 *";
    const std::string setUp = "[SetUp \"1\"]\n[FEN \"7k/P7/8/8/8/8/8/K7 w - - 0 1\"]\n\n";
    // A pawn reaching the last rank with no piece named is refused as an illegal move, not as bad
    // spelling.
    const std::string promotionMissing = setUp + "1. a8 *";
    // An unreadable FEN tag gives BadFen, with no move named.
    const std::string badFen = "[SetUp \"1\"]\n[FEN \"8/8/8 w - - 0 1\"]\n\n1. e4 *";
    const BadText cases[] = {
        {"", PgnError::NotPgn, 0, false, ""},
        {"   \n\n{just a comment}\n", PgnError::NotPgn, 0, false, ""},
        {"Dear Sir, thank you for your letter.", PgnError::NotPgn, 0, false, ""},
        {"42356324\n11111111\n00000000\nDBCEFCBD\n2\n1\n", PgnError::NotPgn, 0, false, ""},
        {"\x01\x02\x03\xff", PgnError::NotPgn, 0, false, ""},
        {"[Event \"unclosed]\n1. e4 *", PgnError::NotPgn, 0, false, ""},
        {"[Event]\n1. e4 *", PgnError::NotPgn, 0, false, ""},
        {"1. e4 {a comment that never ends", PgnError::NotPgn, 0, false, ""},
        {"1. e4 (1. d4 d5 *", PgnError::NotPgn, 0, false, ""},
        {"1. e4 e5) *", PgnError::NotPgn, 0, false, ""},
        {"1. e4 $ e5 *", PgnError::NotPgn, 0, false, ""},
        {"1. e4 e5 2. Ke3 *", PgnError::IllegalMove, 2, false, "Ke3"},
        {"1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 4. O-O-O *", PgnError::IllegalMove, 4, false, "O-O-O"},
        {"1. e4 e5 2. Nf3 Nf6 3. Nxe5 Nxe4 4. Qe2 Nf6 5. Nc6+ Be7 6. Nxd8 Qe7 *",
         PgnError::IllegalMove, 6, true, "Qe7"},
        {"1. Nf3 d5 2. d4 Nf6 3. Nd2 *", PgnError::AmbiguousMove, 3, false, "Nd2"},
        {"1. e4 Zz9 *", PgnError::NotAMove, 1, true, "Zz9"},
        {"1. e4 e5 2. -- *", PgnError::NotAMove, 2, false, "--"},
        {tooLong.c_str(), PgnError::TooLong, 201, false, "Nf3"},
        {promotionMissing.c_str(), PgnError::IllegalMove, 1, false, "a8"},
        {badFen.c_str(), PgnError::BadFen, 0, false, ""},
        {"[Variant \"Chess960\"]\n\n1. e4 *", PgnError::NotPgn, 0, false, ""},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.text);
        PgnReading out;
        // Sentinel values in result and san show that a refused text leaves the reading unchanged.
        out.result = "untouched";
        out.san = {"x"};
        PgnProblem problem;
        EXPECT_FALSE(readPgn(c.text, out, problem));
        EXPECT_EQ(problem.code, c.code) << problem.message();
        EXPECT_EQ(problem.moveNumber, c.moveNumber);
        EXPECT_EQ(problem.blackMove, c.blackMove);
        EXPECT_EQ(problem.moveText, c.moveText);
        EXPECT_FALSE(problem.message().empty());
        // When a move is named, the message must contain it labelled "N. move" for White or "N...
        // move" for Black, e.g. "6... Qe7".
        if (c.moveText[0]) {
            const std::string label =
                std::to_string(c.moveNumber) + (c.blackMove ? "... " : ". ") + c.moveText;
            EXPECT_NE(problem.message().find(label), std::string::npos) << problem.message();
        }
        EXPECT_EQ(out.result, "untouched");
        EXPECT_EQ(out.san, std::vector<std::string>{"x"});
    }
    // The longest game the program can hold is still read.
    const PgnReading longest = readOrFail(longShuffle(200) + "*");
    EXPECT_EQ(static_cast<int>(longest.game.moves.size()), kMaxGameHalfMoves);
    EXPECT_EQ(longest.final.moveNumber, 201);
    // An ambiguous move names the moves it could be.
    PgnReading out;
    PgnProblem problem;
    // The message for an ambiguous move lists each candidate in full SAN.
    readPgn("1. Nf3 d5 2. d4 Nf6 3. Nd2 *", out, problem);
    EXPECT_NE(problem.message().find("Nbd2"), std::string::npos) << problem.message();
    EXPECT_NE(problem.message().find("Nfd2"), std::string::npos) << problem.message();
}

struct SanCase {
    const char* fen;
    const char* move;  // coordinates
    const char* san;
};

TEST(Pgn, SanOfSingleMoves) {
    const SanCase cases[] = {
        {kStandardStartFen, "g1f3", "Nf3"},
        {kStandardStartFen, "e2e4", "e4"},
        // Captures, en passant, check and mate.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
        {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "e4d3", "exd3"},
        {"4k3/8/8/4p3/8/5N2/8/4K3 w - - 0 1", "f3e5", "Nxe5"},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8+"},
        {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8#"},
        // Castling both ways for both colours.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "O-O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"},
        {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O+"},
        // Promotion to each piece, with a capture and a check.
        {"1n5k/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", "a8=Q"},
        {"1n5k/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8r", "axb8=R+"},
        {"1n5k/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8b", "a8=B"},
        {"1n5k/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8n", "axb8=N"},
        {"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2a1q", "a1=Q+"},
        // Told apart by file, by rank, by both; a pinned rival needs nothing.
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1d2", "Nbd2"},
        {"3k4/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1a3", "R1a3"},
        {"8/2k5/8/8/4Q2Q/8/8/K6Q w - - 0 1", "h4e1", "Qh4e1"},
        {"4k3/8/8/b7/8/8/3N4/4K1N1 w - - 0 1", "g1f3", "Nf3"},
    };
    for (const SanCase& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        // Each case is checked with either colour on top; the SAN must not change.
        for (int tsc : {1, 2}) {
            Game g = gameFromFen(c.fen);
            setTopSideColour(g, tsc);
            // sideOfColour maps whether White is to move, taken from the FEN's second field, to
            // the side that holds White in this orientation.
            const int side = sideOfColour(std::string(c.fen).find(" w ") != std::string::npos, tsc);
            LegalMoves legal;
            generateLegalMoves(g.pos, side, legal);
            const LegalMove* found = nullptr;
            for (const LegalMove& l : legal)
                if (moveToLongAlgebraic(l, tsc) == c.move) found = &l;
            ASSERT_TRUE(found);
            EXPECT_EQ(moveToSan(g.pos, side, *found), c.san);
            LegalMove back;
            std::string detail;
            // Reading the SAN back must give the same move and promotion, closing the round trip.
            ASSERT_EQ(sanToMove(g.pos, side, c.san, back, detail), SanError::None) << detail;
            EXPECT_EQ(back.move, found->move);
            EXPECT_EQ(back.promotion, found->promotion);
        }
    }
}

// Other programs' ways of writing a move are read too.
TEST(Pgn, SanReaderTakesOtherSpellings) {
    const struct {
        const char* fen;
        const char* text;
        const char* move;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0", "e1g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "0-0-0+", "e8c8"},
        {kStandardStartFen, "Nf3!?", "g1f3"},
        {kStandardStartFen, "Ng1f3", "g1f3"},
        {kStandardStartFen, "Ng1-f3", "g1f3"},
        {kStandardStartFen, "e2-e4", "e2e4"},
        {kStandardStartFen, "e2e4", "e2e4"},
        {kStandardStartFen, "Pe4", "e2e4"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "ed6", "e5d6"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5:d6", "e5d6"},
        {"1n5k/P7/8/8/8/8/8/4K3 w - - 0 1", "a8Q", "a7a8q"},
        {"1n5k/P7/8/8/8/8/8/4K3 w - - 0 1", "axb8=n", "a7b8n"},
        {"1n5k/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8b", "a7a8b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Game g = gameFromFen(c.fen);
        LegalMove m;
        std::string detail;
        // These positions are used as parsed, so the side to move is TopSide.
        ASSERT_EQ(sanToMove(g.pos, TopSide, c.text, m, detail), SanError::None) << detail;
        EXPECT_EQ(moveToLongAlgebraic(m, g.pos.topSideColour), c.move);
    }
    const Game start = gameFromFen(kStandardStartFen);
    // Refused: empty or mark-only text, incomplete squares, an unknown piece letter, an off-board
    // rank, a promotion on a piece move, an extra square and a lowercase piece letter; lowercase
    // is taken only for the promotion piece, as in "axb8=n".
    for (const char* text : {"", "+", "Nf", "N3", "Xe4", "e9", "Qe4=Q", "e2e3e4", "nf3"}) {
        LegalMove m;
        std::string detail;
        EXPECT_EQ(sanToMove(start.pos, TopSide, text, m, detail), SanError::NotAMove) << text;
    }
}

TEST(Pgn, FenWriterRoundTripsTheReaderInBothOrientations) {
    const char* fens[] = {
        kStandardStartFen,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/8/8/8/8/8/8/R3K2R b Kq - 12 40",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 2",
        "8/8/8/8/k2Pp2Q/8/8/3K4 b - - 0 1",
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        Game g = gameFromFen(fen);
        std::istringstream fields(fen);
        std::string f[6];
        for (auto& s : f) fields >> s;
        // Fields 4 and 5 are the half-move clock and move number, passed back in unchanged.
        const int clock = std::stoi(f[4]), number = std::stoi(f[5]);
        EXPECT_EQ(positionToFen(g.pos, TopSide, clock, number), fen);
        setTopSideColour(g, 3 - g.pos.topSideColour);
        // After flipping, the side to move is at the bottom, and the FEN must still come out the
        // same.
        EXPECT_EQ(positionToFen(g.pos, BottomSide, clock, number), fen);
        // Leaf counts to depth 3 must not depend on the orientation.
        EXPECT_EQ(perft(g.pos, BottomSide, 3), perft(gameFromFen(fen).pos, TopSide, 3));
    }
    // A target no pawn can use, or only by leaving its king open, is not written.
    EXPECT_EQ(positionToFen(gameFromFen("4k3/8/8/8/4p3/8/8/4K3 b - e3 0 1").pos, TopSide, 0, 1),
              "4k3/8/8/8/4p3/8/8/4K3 b - - 0 1");
    // Here exd3 would remove both pawns from the fourth rank and leave the black king on a4 open
    // to the queen on h4.
    EXPECT_EQ(positionToFen(gameFromFen("8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1").pos, TopSide, 0, 1),
              "8/8/8/8/k2Pp2Q/8/8/3K4 b - - 0 1");
    // A right without its rook at home is not written.
    EXPECT_EQ(positionToFen(gameFromFen("4k3/8/8/8/8/8/8/4K2R w KQ - 0 1").pos, TopSide, 0, 1),
              "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
}

// The visible move list names no promotion piece; the replay finds the one that ends on the
// game's board.
TEST(Pgn, MoveListReplayFindsThePromotionPieces) {
    // The game promotes to knight, rook and knight, so the choice of piece matters for the final
    // board.
    const PgnReading r = readOrFail(
        "1. h4 g5 2. hxg5 h6 3. gxh6 Nf6 4. h7 Ng8 5. hxg8=N Rxh1 6. Nf6+ exf6 7. g4 f5 8. g5 f4 "
        "9. g6 f3 10. g7 fxe2 11. gxf8=R+ Ke7 12. d4 exd1=N 13. a3 *");
    for (int tsc : {1, 2}) {
        Game g;
        g.newGame(tsc);
        // White moves first, on whichever side it holds in this orientation.
        int side = sideOfColour(true, tsc);
        for (const LegalMove& m : r.game.moves) {
            const std::string text = moveToLongAlgebraic(m, r.game.start.pos.topSideColour);
            LegalMoves legal;
            generateLegalMoves(g.pos, side, legal);
            for (const LegalMove& l : legal)
                if (moveToLongAlgebraic(l, tsc) == text) {
                    applyMove(g, side, l.move);
                    // applyMove takes no promotion piece, so the promoted piece is written onto
                    // the target square by hand, giving a board that only the right choice
                    // reaches.
                    if (l.promotion)
                        g.pos.board.at(l.move.toRow, l.move.toCol) =
                            static_cast<uint8_t>(l.promotion + (side == BottomSide ? 10 : 0));
                }
            side = 3 - side;
        }
        std::vector<LegalMove> moves;
        // movesFromMoveList must recover every move, including each promotion piece, from the list
        // and the board it leads to.
        ASSERT_TRUE(movesFromMoveList(g, moves));
        ASSERT_EQ(moves.size(), r.game.moves.size());
        for (size_t i = 0; i < moves.size(); ++i)
            EXPECT_EQ(moveToLongAlgebraic(moves[i], tsc),
                      moveToLongAlgebraic(r.game.moves[i], r.game.start.pos.topSideColour))
                << i;
        // A list that does not lead to the board is refused.
        Game edited = g;
        // The square is toggled between empty and a queen, so the board always differs from the
        // one the list leads to.
        edited.pos.board.at(5, 5) = edited.pos.board.at(5, 5) == Empty ? TopQueen : Empty;
        EXPECT_FALSE(movesFromMoveList(edited, moves));
        Game truncated = g;
        // Dropping the last entry leaves a list that stops one move short of the board.
        truncated.moveList.pop_back();
        EXPECT_FALSE(movesFromMoveList(truncated, moves));
    }
}

// A game as the program keeps it becomes a PGN game: names and date from the heading lines,
// the moves from the move list and the result of a mate; without a list that leads to the
// board, the position alone.
TEST(Pgn, GameOfTheProgramAsPgn) {
    for (int tsc : {1, 2}) {
        Game g;
        g.newGame(tsc);
        // Four heading lines: a day.month.year date, a time, two names joined by "/" and a line
        // holding one space.
        g.moveList = {"17.05.2024", "10:15", "Anna/Computer", " "};
        // The four moves end in mate by Black's queen on h4.
        int side = sideOfColour(true, tsc);
        for (const char* m : {"f2f3", "e7e5", "g2g4", "d8h4"}) {
            applyMove(g, side, moveFromText(m, tsc));
            side = 3 - side;
        }
        bool fromMoveList = false;
        const PgnGame pgn = pgnGameFromGame(g, side, &fromMoveList);
        EXPECT_TRUE(fromMoveList);
        EXPECT_EQ(pgn.date, "2024.05.17");
        // The first name goes to White under orientation 2 and to Black under 1.
        EXPECT_EQ(pgn.white, tsc == 2 ? "Anna" : "Computer");
        EXPECT_EQ(pgn.black, tsc == 2 ? "Computer" : "Anna");
        // The result comes from the mate on the board.
        EXPECT_EQ(pgn.result, "0-1");
        // The written movetext marks the mate with # and ends with the result.
        EXPECT_NE(writePgn(pgn).find("\n1. f3 e5 2. g4 Qh4# 0-1\n"), std::string::npos)
            << writePgn(pgn);

        // Cutting back to the heading lines leaves no list to replay.
        g.moveList.resize(kMoveListHeadingLines);
        const PgnGame alone = pgnGameFromGame(g, side, &fromMoveList);
        EXPECT_FALSE(fromMoveList);
        // Without moves the game is written from the current position through a FEN tag, and the
        // mate still gives 0-1.
        EXPECT_TRUE(alone.moves.empty());
        EXPECT_EQ(alone.result, "0-1");
        EXPECT_NE(writePgn(alone).find(
                      "[FEN \"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 0 3\"]"),
                  std::string::npos)
            << writePgn(alone);
    }
}

}  // namespace
}  // namespace chess
