// Portable Game Notation: reading the main line of a file's first game, and writing a game with
// the Seven Tag Roster and its moves in standard algebraic notation.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game.h"
#include "legalmoves.h"

namespace chess {

// The most half-moves a game can hold: one history slot each.
constexpr int kMaxGameHalfMoves = static_cast<int>(sizeof(MoveHistory::played) / sizeof(HalfMove));
// The largest move number the program keeps (a saved game refuses more).
constexpr int kMaxMoveNumber = 10000;

// The opening position.
extern const char* const kStandardStartFen;

struct PgnGame {
    // The Seven Tag Roster. Unknown values are "?", an unknown date "????.??.??".
    std::string event = "?";
    std::string site = "?";
    std::string date = "????.??.??";
    std::string round = "?";
    std::string white = "?";
    std::string black = "?";
    std::string result = "*";  // "1-0", "0-1", "1/2-1/2" or "*"
    // Any further tags in the order read, SetUp and FEN left out (they follow the start).
    std::vector<std::pair<std::string, std::string>> otherTags;

    // The position before the first move, the side to move there and its half-move clock.
    Game start;
    int startSide = TopSide;
    int startHalfMoveClock = 0;
    // The main line, legal moves in the coordinates of `start`'s orientation.
    std::vector<LegalMove> moves;
};

enum class PgnError {
    None,
    NotPgn,         // no game in the text, or text that is not PGN
    BadFen,         // the FEN tag does not give a position
    NotAMove,       // a movetext word that is not a move
    IllegalMove,    // a move no legal move matches
    AmbiguousMove,  // a move more than one legal move matches
    TooLong,        // more moves than the game can hold
};

struct PgnProblem {
    PgnError code = PgnError::None;
    // For the move errors: the full-move number, whose move, and the text as the file has it.
    int moveNumber = 0;
    bool blackMove = false;
    std::string moveText;
    // What went wrong beyond the code: the line of a broken tag, the FEN reader's reason, the
    // candidates of an ambiguous move.
    std::string detail;

    // "12... Nf6", "12. e4".
    std::string moveLabel() const;
    // The problem as one English sentence.
    std::string message() const;
};

// The result of reading: the game and where it ends.
struct PgnReading {
    PgnGame game;
    Game final;  // the position after the last move, with history and move list
    int finalSide = TopSide;
    int finalHalfMoveClock = 0;
    // The termination marker of the movetext, else the Result tag, else "*".
    std::string result = "*";
    std::vector<std::string> san;  // each move as the file wrote it
};

// Reads the first game of a PGN text: its tags (a SetUp/FEN pair sets the start) and the main
// line of its movetext, skipping comments {..} and ;.., variations (..) at any depth, NAGs $n,
// "!?" suffixes, move numbers and the result. The games are built with the given colour at the
// top of the board. On an error `out` is left as it was.
bool readPgn(std::string_view text, PgnReading& out, PgnProblem& problem, int topSideColour = 2);

// The game as PGN: the Seven Tag Roster, the other tags, SetUp and FEN when the game does not
// start from the opening position, then the moves in SAN with move numbers, wrapped at 80
// columns, and the result.
std::string writePgn(const PgnGame& game);

// The position after all moves of a game.
Game playPgnMoves(const PgnGame& game, int& side, int& halfMoveClock);

// The moves of a game's visible move list ("01. E2:E4   E7:E5"), replayed from the opening
// position of the game's orientation. The list does not name promotion pieces, so each is
// chosen such that the replay ends on the game's own board. Returns false when the list does
// not lead there (a game set up from a position, or an edited file).
bool movesFromMoveList(const Game& game, std::vector<LegalMove>& moves);

// The game as the program keeps it, ready for writing: the date and the names from the move
// list's heading lines (the player sits at the bottom), the moves from the move list when it
// leads to the board, else the position alone with `sideToMove` to move. The result is set for
// a mate or a stalemate, else "*". `fromMoveList` tells which of the two it is.
PgnGame pgnGameFromGame(const Game& game, int sideToMove, bool* fromMoveList = nullptr);

}  // namespace chess
