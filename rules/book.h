// The opening book the computer plays from, and the recognition of named openings.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "board.h"
#include "game.h"

namespace chess {

struct BookReply {
    int low, high;  // the draws 0..k-1 that choose this reply
    HalfMove move;  // the top side's move
};

struct BookEntry {
    int topSideColour;
    std::vector<std::string> lines;  // the moves leading to each stored position, "e2e4 e7e5"
    std::vector<Board> positions;
    int k;
    std::vector<BookReply> replies;
};

// The 28 entries in the order they are tested: sixteen for a computer playing Black, then twelve
// for a computer playing White.
const std::vector<BookEntry>& openingBook();

// The entry whose stored position equals the board's 64 squares, or null.
const BookEntry* findBookEntry(const Board& b, int topSideColour);

// The reply a draw d in 0..k-1 chooses.
const HalfMove& bookReply(const BookEntry& e, int d);

// When the board is a book position for this orientation, draws a reply and writes it.
bool BookMove(const Board& b, int topSideColour, std::mt19937& rng, HalfMove& out);

// The named sequences, tested in this order.
struct NamedSequence {
    int nameIndex;      // 0..17, the order of the opening names in the word tables
    int topSideColour;  // 0 both orientations, else only that one
    std::string moves;  // "e2e4 e7e5 d1h5 * f1c4 * h5f7"; "*" is any move
};
const std::vector<NamedSequence>& namedSequences();

// Which of the 18 opening names fits the moves played so far (only right after the last move of
// its sequence), or -1.
int OpeningName(const MoveHistory& history, int topSideColour);

}  // namespace chess
