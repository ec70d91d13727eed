// Random positions for the tests that compare the fast code with plain transcriptions.
#pragma once

#include <random>

#include "rules/board.h"
#include "rules/game.h"
#include "rules/legalmoves.h"

namespace chess::testdata {

// Kings and `pieces` other pieces of either side on random squares (pawns off the last rows).
// Not necessarily a legal position: made for the attack test and the evaluation.
inline Board randomBoard(std::mt19937& rng, int pieces) {
    Board b = Board::empty();
    const auto place = [&](uint8_t code) {
        for (;;) {
            const int r = 3 + static_cast<int>(rng() % 8), c = 3 + static_cast<int>(rng() % 8);
            if (b.at(r, c) != Empty) continue;
            if (kindOf(code) == 1 && (r == 3 || r == 10)) continue;
            b.at(r, c) = code;
            return;
        }
    };
    place(TopKing);
    place(BottomKing);
    for (int i = 0; i < pieces; ++i) {
        const uint8_t kind = static_cast<uint8_t>(1 + rng() % 5);
        place(rng() % 2 ? kind : static_cast<uint8_t>(kind + 10));
    }
    return b;
}

// The game after `plies` random legal moves from `start`, or fewer when a side runs out of
// moves; the side to move is then the top side whenever an even number was played.
inline Game randomPlayout(const Game& start, std::mt19937& rng, int plies) {
    Game g = start;
    int side = TopSide;
    for (int i = 0; i < plies; ++i) {
        LegalMoves moves;
        generateLegalMoves(g.pos, side, moves);
        if (moves.count == 0) break;
        const LegalMove& m = moves.moves[rng() % moves.count];
        applyMove(g, side, m.move);
        if (m.promotion)
            g.pos.board.at(m.move.toRow, m.move.toCol) =
                static_cast<uint8_t>(m.promotion + (side == BottomSide ? 10 : 0));
        side = 3 - side;
    }
    return g;
}

}  // namespace chess::testdata
