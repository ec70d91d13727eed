#include "endtests.h"

#include "rules/legalmoves.h"
#include "rules/positionmemo.h"
#include "rules/search.h"

namespace chess {

namespace {

// The reply test: the user's side searched two plies deep without the capture extension and
// without the memo; +100 means the user has no legal reply.
double replySearch(const Game& game) {
    PositionMemo memo;  // never used: the memo is off at depth 2
    Search search(game, memo);
    search.SearchDepth = 2;
    search.HorizonOnly = true;
    search.UseMemo = false;
    const Position& pos = game.pos;
    const MovableMap map =
        BuildMovableMap(BottomSide, pos.board, pos.enPassant.bottomRow, pos.enPassant.bottomCol);
    int leafPly = 0;
    return search.SearchBottom(pos.board, map, 1, leafPly, -1000, pos.enPassant.bottomRow,
                               pos.enPassant.bottomCol);
}

}  // namespace

int resultAfterTopMove(const Game& game, bool topHadMove) {
    const Position& pos = game.pos;
    if (!topHadMove) return IsInCheck(pos.board, TopSide) ? 2 : 3;
    if (IsInCheck(pos.board, BottomSide)) return replySearch(game) == 100 ? 1 : 0;
    // The reply search values a stalemated user as 0, like any level position, so the legal
    // moves decide.
    return hasLegalMove(pos, BottomSide) ? 0 : 3;
}

int resultAfterBottomMove(const Game& game) {
    const Position& pos = game.pos;
    if (hasLegalMove(pos, TopSide)) return 0;
    return IsInCheck(pos.board, TopSide) ? 2 : 3;
}

}  // namespace chess
