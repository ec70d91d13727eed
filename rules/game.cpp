/*
 * Plays moves into a Game and keeps its records in step. playMove changes only the Position:
 * board, en-passant targets and castling flags. applyMove adds the history slot and, through
 * AddMoveListLine, the visible line whose index is the move number plus 3. The repetition tests
 * read those lines back and compare them with their numbers removed.
 */
#include "game.h"

#include <cstdio>
#include <cstdlib>

namespace chess {

void Game::newGame(int topSideColour) {
    pos = Position{};
    pos.topSideColour = static_cast<uint8_t>(topSideColour);
    pos.board = Board::initial(topSideColour);
    moveNumber = 1;
    history = MoveHistory{};
    moveList.assign(kMoveListHeadingLines, std::string());
    const int toMove = topSideColour == 1 ? TopSide : BottomSide;
    // The movable map is built for whichever side has the first move: the top side when it plays
    // White, else the bottom side.
    movableMap = BuildMovableMap(toMove, pos.board, 0, 0);
}

void playMove(Position& pos, int side, const HalfMove& m) {
    Board& b = pos.board;
    const uint8_t piece = b.at(m.fromRow, m.fromCol);
    const int kind = kindOf(piece);
    // A king moving two columns along its row is castling; castlingRookMove supplies the rook's
    // squares.
    if (kind == 6 && std::abs(m.toCol - m.fromCol) == 2 && m.toRow == m.fromRow) {
        Square rookFrom, rookTo;
        if (castlingRookMove(m.fromRow, m.fromCol, m.toCol, rookFrom, rookTo)) {
            b.at(rookTo.row, rookTo.col) = b.at(rookFrom.row, rookFrom.col);
            b.at(rookFrom.row, rookFrom.col) = Empty;
        }
    }
    // This must run before the piece lands on its target: a pawn changing column onto an empty
    // square is taking en passant, and the pawn it takes stands on the mover's start row in the
    // target column.
    if (kind == 1 && m.toCol != m.fromCol && b.at(m.toRow, m.toCol) == Empty)
        b.at(m.fromRow, m.toCol) = Empty;
    b.at(m.toRow, m.toCol) = piece;
    b.at(m.fromRow, m.fromCol) = Empty;

    // A target lives exactly for the opponent's next move.
    if (side == TopSide) {
        pos.enPassant.bottomRow = pos.enPassant.bottomCol = 0;
        // Only a top pawn's double step from row 4 to 6 sets the bottom side's target on row 5,
        // the square it passed.
        if (kind == 1 && m.fromRow == 4 && m.toRow == 6)
            pos.enPassant.bottomRow = 5, pos.enPassant.bottomCol = m.fromCol;
    } else {
        pos.enPassant.topRow = pos.enPassant.topCol = 0;
        if (kind == 1 && m.fromRow == 9 && m.toRow == 7)
            pos.enPassant.topRow = 8, pos.enPassant.topCol = m.fromCol;
    }
    for (int s : {TopSide, BottomSide}) {
        const Square k = kingStartSquare(s, pos.topSideColour);
        // Any move from a king's start square sets that side's king flag.
        if (m.fromRow == k.row && m.fromCol == k.col) pos.kingMoved[s - 1] = 1;
    }
    // A corner rook that moves or is taken loses its castling.
    const int fromCorner = rookCornerIndex(m.fromRow, m.fromCol);
    const int toCorner = rookCornerIndex(m.toRow, m.toCol);
    if (fromCorner >= 0) pos.rookMoved[fromCorner] = 1;
    if (toCorner >= 0) pos.rookMoved[toCorner] = 1;
}

void applyMove(Game& game, int side, const HalfMove& m) {
    playMove(game.pos, side, m);
    for (HalfMove& slot : game.history.played) {
        // The first slot still empty gets the move; when all 400 are used, the move is not
        // recorded.
        if (slot.fromRow == 0) {
            slot = m;
            slot.spare = 0;
            break;
        }
    }
    AddMoveListLine(game, side, m.fromRow, m.fromCol, m.toRow, m.toCol);
}

void AddMoveListLine(Game& game, int moverSide, int fromRow, int fromCol, int toRow, int toCol) {
    const int tsc = game.pos.topSideColour;
    const std::string move =
        SquareName(fromRow, fromCol, tsc) + ":" + SquareName(toRow, toCol, tsc);
    char number[16];
    std::snprintf(number, sizeof number, "%02d. ", game.moveNumber);
    // Full move 1 goes on index 4, just below the four heading lines.
    const size_t line = static_cast<size_t>(game.moveNumber) + 3;
    auto& list = game.moveList;
    // The mover's side number is compared with the top side's colour to pick the opening half of
    // the line.
    if (moverSide == tsc) {  // White's move opens the line of its full move
        // Lines past this one are dropped, so replaying a move number rewrites the list from there
        // on.
        if (list.size() > line) list.resize(line);
        while (list.size() < line) list.emplace_back();
        list.push_back(number + move);
    } else {
        // Black's move completes the line; a game that starts with Black's move gets the line
        // it lacks.
        while (list.size() < line) list.emplace_back();
        if (list.size() == line) list.push_back(std::string(number) + "...");
        list[line] += "   " + move;
        ++game.moveNumber;
    }
}

namespace {
// A move-list line without its number.
std::string withoutNumber(const std::string& line) {
    const size_t dot = line.find('.');
    // The part from the dot on: "05. e2:e4" gives ". e2:e4", and a line with no dot is kept whole.
    return dot == std::string::npos ? line : line.substr(dot);
}
bool linesPresent(const Game& game) {
    const int n = game.moveNumber;
    // At move number n, index n + 2 holds the last completed full move, n - 1.
    return n > 4 && game.moveList.size() >= static_cast<size_t>(n) + 3;
}
}  // namespace

bool IsRepetition(const Game& game) {
    if (!linesPresent(game)) return false;
    const size_t n = static_cast<size_t>(game.moveNumber);
    const auto& l = game.moveList;
    // At move number 9, indexes 8..11 hold full moves 5..8: moves 5 and 7 must match, and so must
    // 6 and 8.
    return withoutNumber(l[n - 1]) == withoutNumber(l[n + 1]) &&
           withoutNumber(l[n]) == withoutNumber(l[n + 2]);
}

bool IsRepetitionPair(const Game& game) {
    if (!linesPresent(game)) return false;
    const size_t n = static_cast<size_t>(game.moveNumber);
    // Compares the lines of full moves n - 3 and n - 1.
    return withoutNumber(game.moveList[n]) == withoutNumber(game.moveList[n + 2]);
}

}  // namespace chess
