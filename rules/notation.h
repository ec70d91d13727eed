// Standard algebraic notation (SAN) for single moves and Forsyth-Edwards Notation (FEN) for
// positions, both over the board as the program keeps it (seen from the local player's chair).
#pragma once

#include <string>
#include <string_view>

#include "game.h"
#include "legalmoves.h"

namespace chess {

// Does `side` play White on a board of this orientation?
constexpr bool sideIsWhite(int side, int topSideColour) {
    return (side == TopSide) == (topSideColour == 1);
}
// The side that plays White (or Black) on a board of this orientation.
constexpr int sideOfColour(bool white, int topSideColour) {
    return white == (topSideColour == 1) ? TopSide : BottomSide;
}

// The move in SAN: "e4", "Nbd2", "R1e2", "Qh4xe1", "exd6", "O-O", "O-O-O", "e8=Q", with "+" for
// check and "#" for mate. The move must be legal for `side` on `pos`.
std::string moveToSan(const Position& pos, int side, const LegalMove& m);

// The move in coordinates: "e2e4", "e7e8q".
std::string moveToLongAlgebraic(const LegalMove& m, int topSideColour);

enum class SanError {
    None,
    NotAMove,   // the text is not written as a move
    Illegal,    // no legal move of the side matches it
    Ambiguous,  // more than one legal move matches it
};

// Reads a move in SAN for `side` on `pos`. Accepts what other programs write: "0-0" for "O-O",
// captures without "x", the promotion without "=", check and mate signs and "!?" suffixes, and
// moves written with both squares ("Ng1f3", "e2-e4", "e7e8q"). On an error `detail` says why.
SanError sanToMove(const Position& pos, int side, std::string_view text, LegalMove& out,
                   std::string& detail);

// The position as FEN. `sideToMove` is TopSide or BottomSide. Castling letters are written for a
// right whose king and corner rook are both unmoved and at home; the en-passant square only when
// the side to move has a legal capture onto it.
std::string positionToFen(const Position& pos, int sideToMove, int halfMoveClock,
                          int fullMoveNumber);

// Turns the game's board half round so that the given colour sits at the top: pieces, castling
// flags, en-passant targets, the history and the map of movable pieces follow. The move list
// names squares by their names and stays as it is.
void setTopSideColour(Game& game, int topSideColour);

}  // namespace chess
