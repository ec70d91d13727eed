/*
 * Holds a small opening book and a table of named move sequences, both written as engine
 * coordinate text. On first use openingBook replays each book line through playMove into a board.
 * BookMove looks for an entry of the same orientation whose board matches the current playing
 * squares, then picks one of its replies by a random draw over weighted ranges. OpeningName
 * compares the recorded history against each named sequence and returns the index of the last one
 * that matches exactly.
 */
#include "book.h"

#include <sstream>

namespace chess {

namespace {

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The position after a sequence of moves from the opening position, White moving first.
Board positionAfter(const std::string& line, int topSideColour) {
    Position pos;
    pos.topSideColour = static_cast<uint8_t>(topSideColour);
    pos.board = Board::initial(topSideColour);
    // The side that plays White moves first: the top side when topSideColour is 1. An empty line
    // plays nothing and yields the opening board.
    int side = topSideColour == 1 ? TopSide : BottomSide;
    for (const std::string& w : words(line)) {
        playMove(pos, side, moveFromText(w, topSideColour));
        side = 3 - side;
    }
    return pos.board;
}

// One entry in text form: the lines whose positions it answers, k, and the reply ranges. BookMove
// draws d in 0..k-1, and the first range [low, high] that holds d gives the move.
struct EntryText {
    int topSideColour;
    std::vector<std::string> lines;
    int k;
    std::vector<std::pair<std::pair<int, int>, const char*>> replies;
};

// Example: after e2e4 with the computer as Black, k is 12 and d 0..6 plays e7e5, so e7e5 comes 7
// times in 12 and each other reply once. An entry with several lines answers each of their
// positions.
const EntryText kBook[] = {
    // The computer plays Black.
    {2,
     {"e2e4"},
     12,
     {{{0, 6}, "e7e5"},
      {{7, 7}, "d7d5"},
      {{8, 8}, "e7e6"},
      {{9, 9}, "c7c6"},
      {{10, 10}, "g8f6"},
      {{11, 11}, "c7c5"}}},
    {2, {"d2d4"}, 4, {{{0, 0}, "d7d5"}, {{1, 3}, "g8f6"}}},
    {2, {"e2e4 e7e5 g1f3"}, 6, {{{0, 4}, "b8c6"}, {{5, 5}, "g8f6"}}},
    {2, {"e2e4 e7e5 f2f4"}, 1, {{{0, 0}, "e5f4"}}},
    {2, {"e2e4 e7e6 d2d4"}, 1, {{{0, 0}, "d7d5"}}},
    {2, {"e2e4 c7c6 d2d4"}, 1, {{{0, 0}, "d7d5"}}},
    {2, {"d2d4 g8f6 c2c4"}, 3, {{{0, 1}, "g7g6"}, {{2, 2}, "e7e6"}}},
    {2, {"e2e4 e7e5 g1f3 b8c6 f1b5"}, 1, {{{0, 0}, "a7a6"}}},
    {2, {"e2e4 e7e5 g1f3 b8c6 d2d4"}, 1, {{{0, 0}, "e5d4"}}},
    {2, {"e2e4 e7e5 g1f3 b8c6 f1c4"}, 2, {{{0, 0}, "f8c5"}, {{1, 1}, "g8f6"}}},
    {2, {"e2e4 e7e5 g1f3 b8c6 b1c3"}, 1, {{{0, 0}, "g8f6"}}},
    {2, {"d2d4 g8f6 c2c4 g7g6 b1c3"}, 2, {{{0, 0}, "f8g7"}, {{1, 1}, "d7d5"}}},
    {2, {"d2d4 g8f6 c2c4 e7e6 b1c3"}, 1, {{{0, 0}, "f8b4"}}},
    {2, {"d2d4 g8f6 c2c4 g7g6 b1c3 f8g7 e2e4"}, 1, {{{0, 0}, "d7d6"}}},
    {2, {"e2e4 e7e5 d1h5"}, 1, {{{0, 0}, "d8e7"}}},
    {2, {"e2e4 e7e5 f1c4"}, 1, {{{0, 0}, "g8f6"}}},
    // The computer plays White.
    {1, {""}, 17, {{{0, 12}, "e2e4"}, {{13, 16}, "d2d4"}}},
    {1, {"e2e4 e7e5"}, 8, {{{0, 5}, "g1f3"}, {{6, 6}, "f2f4"}, {{7, 7}, "d1h5"}}},
    {1, {"e2e4 e7e6"}, 1, {{{0, 0}, "d2d4"}}},
    {1, {"e2e4 c7c6"}, 1, {{{0, 0}, "d2d4"}}},
    {1, {"e2e4 c7c5"}, 1, {{{0, 0}, "g1f3"}}},
    {1, {"d2d4 d7d5"}, 1, {{{0, 0}, "c2c4"}}},
    {1, {"d2d4 g8f6"}, 3, {{{0, 2}, "c2c4"}}},
    {1,
     {"e2e4 e7e5 g1f3 b8c6"},
     5,
     {{{0, 0}, "d2d4"}, {{1, 2}, "f1c4"}, {{3, 3}, "b1c3"}, {{4, 4}, "f1b5"}}},
    {1, {"d2d4 g8f6 c2c4 g7g6"}, 2, {{{0, 1}, "b1c3"}}},
    {1, {"d2d4 g8f6 c2c4 e7e6"}, 1, {{{0, 0}, "b1c3"}}},
    {1,
     {"e2e4 e7e5 d1h5 b8c6", "e2e4 e7e5 d1h5 f8d6", "e2e4 e7e5 d1h5 d7d6"},
     1,
     {{{0, 0}, "f1c4"}}},
    {1, {"d2d4 g8f6 c2c4 g7g6 b1c3 f8g7"}, 1, {{{0, 0}, "e2e4"}}},
};

std::vector<BookEntry> buildBook() {
    std::vector<BookEntry> book;
    for (const EntryText& t : kBook) {
        BookEntry e{t.topSideColour, t.lines, {}, t.k, {}};
        for (const std::string& line : t.lines)
            e.positions.push_back(positionAfter(line, t.topSideColour));
        for (const auto& [range, move] : t.replies)
            e.replies.push_back({range.first, range.second, moveFromText(move, t.topSideColour)});
        book.push_back(std::move(e));
    }
    return book;
}

// Only the 64 playing squares are compared. Castling flags, en-passant targets and the side to
// move play no part, so the same position reached by another move order also matches.
bool samePlayingSquares(const Board& a, const Board& b) {
    for (int r = 3; r <= 10; ++r)
        for (int c = 3; c <= 10; ++c)
            if (a.at(r, c) != b.at(r, c)) return false;
    return true;
}

}  // namespace

const std::vector<BookEntry>& openingBook() {
    // Built on the first call; every later call returns the same vector.
    static const std::vector<BookEntry> book = buildBook();
    return book;
}

const BookEntry* findBookEntry(const Board& b, int topSideColour) {
    const BookEntry* found = nullptr;
    for (const BookEntry& e : openingBook()) {
        if (e.topSideColour != topSideColour) continue;
        for (const Board& p : e.positions)
            if (samePlayingSquares(b, p)) found = &e;
    }
    return found;
}

const HalfMove& bookReply(const BookEntry& e, int d) {
    // The first range holding d wins; a d outside every range falls back to the last reply.
    for (const BookReply& r : e.replies)
        if (d >= r.low && d <= r.high) return r.move;
    return e.replies.back().move;
}

bool BookMove(const Board& b, int topSideColour, std::mt19937& rng, HalfMove& out) {
    const BookEntry* e = findBookEntry(b, topSideColour);
    if (!e) return false;
    // The draw needs k of at least 1, and every kBook entry has that. out is written only when an
    // entry is found.
    const int d = std::uniform_int_distribution<int>(0, e->k - 1)(rng);
    out = bookReply(*e, d);
    return true;
}

const std::vector<NamedSequence>& namedSequences() {
    static const std::vector<NamedSequence> sequences = {
        {0, 0, "e2e4 e7e5 g1f3 b8c6 f1b5"},
        {1, 0, "e2e4 e7e5 g1f3 b8c6 d2d4"},
        {2, 0, "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5"},
        {3, 0, "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6"},
        {4, 0, "e2e4 e7e5 g1f3 g8f6"},
        {5, 0, "e2e4 e7e5 g1f3 b8c6 b1c3 g8f6"},
        {6, 0, "e2e4 e7e5 f2f4"},
        {7, 0, "e2e4 d7d5"},
        {8, 0, "e2e4 e7e6 d2d4 d7d5"},
        {9, 0, "e2e4 c7c6 d2d4 d7d5"},
        {10, 0, "e2e4 g8f6"},
        {11, 0, "e2e4 c7c5"},
        {12, 0, "d2d4 d7d5 c2c4"},
        {13, 0, "d2d4 g8f6 c2c4 g7g6 b1c3 f8g7 e2e4 d7d6"},
        {14, 0, "d2d4 g8f6 c2c4 g7g6 b1c3 d7d5"},
        {15, 0, "d2d4 g8f6 c2c4 e7e6 b1c3 f8b4"},
        {16, 2, "e2e4 e7e5 d1h5"},
        {16, 2, "e2e4 e7e5 f1c4"},
        {17, 1, "e2e4 e7e5 d1h5 * f1c4 * h5f7"},
    };
    return sequences;
}

int OpeningName(const MoveHistory& history, int topSideColour) {
    int name = -1;
    for (const NamedSequence& s : namedSequences()) {
        // A sequence whose colour is 0 counts under either orientation.
        if (s.topSideColour != 0 && s.topSideColour != topSideColour) continue;
        const std::vector<std::string> moves = words(s.moves);
        // The history slot just past the sequence must be empty, so a longer game no longer
        // carries the name: "e2e4 e7e5 d1h5" names only a game of exactly three half-moves.
        bool match = history.played[moves.size()].fromRow == 0;
        for (size_t i = 0; match && i < moves.size(); ++i) {
            // A "*" accepts whatever was played at that step, so the last sequence names e2e4 e7e5
            // d1h5 b8c6 f1c4 g8f6 h5f7 along with any other replies at those two steps.
            if (moves[i] == "*") continue;
            HalfMove slot = history.played[i];
            // moveFromText always leaves spare 0, so whatever the history holds in spare is
            // cleared before the comparison.
            slot.spare = 0;
            match = slot == moveFromText(moves[i], topSideColour);
        }
        // Later matches overwrite earlier ones; name stays -1 when none matches.
        if (match) name = s.nameIndex;
    }
    return name;
}

}  // namespace chess
