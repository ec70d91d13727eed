// Reading a move the user typed into the move box: coordinates ("e2e4", "e7e8q", "e1g1") or
// standard algebraic notation ("e4", "Nf3", "O-O", "e8=Q"), for the user's side.
#pragma once

#include <QString>
#include <optional>

#include "rules/board.h"

namespace chess {

struct TypedMove {
    enum Status {
        Ok,
        Empty,      // nothing typed
        NotAMove,   // the text is not written as a move
        Illegal,    // no legal move of the user matches it
        Ambiguous,  // more than one legal move matches it
    };
    Status status = Empty;
    HalfMove move;
    // For a pawn reaching the last row: the promotion window's answer the text named (1 knight,
    // 2 bishop, 3 rook, 4 queen), or 0 when the text left the piece open and the window asks.
    int promotionAnswer = 0;
    bool promotes = false;
};

// The user's (bottom side's) move the text names on this position.
TypedMove readTypedMove(const Position& pos, const QString& typed);

}  // namespace chess
