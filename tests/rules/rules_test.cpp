#include "rules/rules.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "fen_helper.h"
#include "rules/fen.h"
#include "rules/legalmoves.h"
#include "test_positions.h"

namespace chess {
namespace {

using testdata::gameFromFen;

// Plays a move written in coordinates of the game's orientation.
void play(Game& g, int side, const char* text) {
    applyMove(g, side, moveFromText(text, g.pos.topSideColour));
}

std::set<std::tuple<int, int, int, int>> acceptedBottomMoves(const Position& pos) {
    std::set<std::tuple<int, int, int, int>> out;
    for (int fr = 3; fr <= 10; ++fr)
        for (int fc = 3; fc <= 10; ++fc)
            for (int tr = 3; tr <= 10; ++tr)
                for (int tc = 3; tc <= 10; ++tc)
                    if (CheckBottomMove(pos, fr, fc, tr, tc)) out.insert({fr, fc, tr, tc});
    return out;
}

std::set<std::tuple<int, int, int, int>> generatedBottomMoves(const Position& pos) {
    LegalMoves moves;
    generateLegalMoves(pos, BottomSide, moves);
    std::set<std::tuple<int, int, int, int>> out;
    for (const LegalMove& m : moves)
        out.insert({m.move.fromRow, m.move.fromCol, m.move.toRow, m.move.toCol});
    return out;
}

// The player's move check and the legal-move generator must agree on every position reached in
// random games from a suite of starting positions.
TEST(Rules, BottomMoveCheckAgreesWithTheGenerator) {
    std::mt19937 rng(12345);
    int compared = 0;
    for (const std::string& fen : testdata::kSearchPositions) {
        for (int game = 0; game < 6; ++game) {
            Position pos = gameFromFen(fen).pos;
            int side = TopSide;
            for (int ply = 0; ply < 60; ++ply) {
                LegalMoves moves;
                generateLegalMoves(pos, side, moves);
                if (side == BottomSide) {
                    ASSERT_EQ(acceptedBottomMoves(pos), generatedBottomMoves(pos)) << fen;
                    ++compared;
                }
                if (moves.count == 0) break;
                playLegalMove(pos, side, moves.moves[rng() % moves.count]);
                side = 3 - side;
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

TEST(Rules, TargetGeneratorsStopAtTheBorderAndKeepTheirOrder) {
    Board b = Board::empty();
    b.at(3, 3) = BottomBishop;
    TargetList list;
    ASSERT_TRUE(BishopTargets(b, BottomSide, 3, 3, list));
    ASSERT_EQ(list.count, 7);
    for (int i = 0; i < list.count; ++i) EXPECT_EQ(list.square(i), (Square{4 + i, 4 + i}));

    b.at(5, 6) = TopKnight;
    b.at(3, 3) = Empty;
    ASSERT_TRUE(KnightTargets(b, TopSide, 5, 6, list));
    const Square order[] = {{3, 5}, {4, 4}, {3, 7}, {4, 8}, {7, 5}, {6, 4}, {7, 7}, {6, 8}};
    ASSERT_EQ(list.count, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(list.square(i), order[i]);

    // A queen lists its diagonals first, then its lines.
    b = Board::empty();
    b.at(10, 10) = TopQueen;
    b.at(9, 9) = TopPawn;
    ASSERT_TRUE(QueenTargets(b, TopSide, 10, 10, list));
    EXPECT_EQ(list.count, 14);
    EXPECT_EQ(list.square(0), (Square{10, 9}));
}

TEST(Rules, PawnMovesOfThePlayer) {
    Game g;
    g.newGame(2);
    EXPECT_TRUE(CheckBottomMove(g.pos, 9, 7, 7, 7));
    g.pos.board.at(8, 7) = TopKnight;  // a piece on the passed square stops the double step
    EXPECT_FALSE(CheckBottomMove(g.pos, 9, 7, 7, 7));
    EXPECT_FALSE(CheckBottomMove(g.pos, 9, 7, 8, 7));
    EXPECT_TRUE(CheckBottomMove(g.pos, 9, 6, 8, 7));   // capture
    EXPECT_FALSE(CheckBottomMove(g.pos, 9, 7, 9, 7));  // no move at all
}

TEST(Rules, EnPassantLivesForOneMove) {
    Game g;
    g.newGame(2);  // the player is White
    play(g, BottomSide, "e2e4");
    play(g, TopSide, "a7a6");
    play(g, BottomSide, "e4e5");
    play(g, TopSide, "d7d5");
    EXPECT_EQ(g.pos.enPassant.bottomRow, 5);
    const Square d6 = squareFromText("d6", 2), e5 = squareFromText("e5", 2);
    EXPECT_TRUE(CheckBottomMove(g.pos, e5.row, e5.col, d6.row, d6.col));
    play(g, BottomSide, "h2h3");
    play(g, TopSide, "h7h6");
    EXPECT_EQ(g.pos.enPassant.bottomRow, 0);
    EXPECT_FALSE(CheckBottomMove(g.pos, e5.row, e5.col, d6.row, d6.col));
}

// The player's en passant is judged on the board without the captured pawn.
TEST(Rules, EnPassantThatLiftsOrGivesCheck) {
    const struct {
        const char* fen;  // the computer has just double-stepped; the player is to move next
        const char* topMove;
        const char* capture;
        bool legal;
    } cases[] = {
        // Black's d7-d5 checks the king on e4; e5xd6 takes the checker.
        {"8/3p4/8/4P3/4K3/8/8/k7 b - - 0 1", "d7d5", "e5d6", true},
        // Taking en passant would empty the rank between the king and the rook.
        {"8/3p4/8/r3P2K/8/8/8/k7 b - - 0 1", "d7d5", "e5d6", false},
    };
    for (const auto& c : cases) {
        Game g = gameFromFen(c.fen);  // the computer (Black) to move, the player is White
        play(g, TopSide, c.topMove);
        const HalfMove m = moveFromText(c.capture, g.pos.topSideColour);
        EXPECT_EQ(CheckBottomMove(g.pos, m.fromRow, m.fromCol, m.toRow, m.toCol), c.legal) << c.fen;
    }
}

TEST(Rules, CastlingOfThePlayer) {
    const struct {
        const char* fen;  // the computer to move first; it plays a quiet move
        const char* topMove;
        const char* castle;
        bool legal;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "a8b8", "e1g1", true},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "a8b8", "e1c1", true},
        // f1 attacked: the king may not pass over it.
        {"r3kr2/8/8/8/8/8/8/R3K2R b KQq - 0 1", "a8b8", "e1g1", false},
        // g1 attacked: the king may not land on it.
        {"r3k1r1/8/8/8/8/8/8/R3K2R b KQq - 0 1", "a8b8", "e1g1", false},
        // b1 attacked does not matter: the king neither passes nor lands there.
        {"1r2k3/8/8/8/8/8/8/R3K2R b KQ - 0 1", "e8f8", "e1c1", true},
        // In check.
        {"3r1k2/8/8/8/8/8/8/R3K2R b KQ - 0 1", "d8e8", "e1g1", false},
        // The h1 rook has lost its castling (no K in the letters).
        {"r3k2r/8/8/8/8/8/8/R3K2R b Qkq - 0 1", "a8b8", "e1g1", false},
        // The player plays Black: the king stands on column 6 of the board.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1b1", "e8g8", true},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1b1", "e8c8", true},
    };
    for (const auto& c : cases) {
        Game g = gameFromFen(c.fen);
        play(g, TopSide, c.topMove);
        const HalfMove m = moveFromText(c.castle, g.pos.topSideColour);
        EXPECT_EQ(CheckBottomMove(g.pos, m.fromRow, m.fromCol, m.toRow, m.toCol), c.legal)
            << c.fen << " " << c.castle;
    }
}

TEST(Rules, CastlingIsLostOnceTheCornerRookMoves) {
    Game g = gameFromFen("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    play(g, TopSide, "a8b8");
    play(g, BottomSide, "h1h2");
    play(g, TopSide, "b8a8");
    play(g, BottomSide, "h2h1");  // back on its corner, but it has moved
    play(g, TopSide, "a8b8");
    const HalfMove kingside = moveFromText("e1g1", 2), queenside = moveFromText("e1c1", 2);
    EXPECT_FALSE(
        CheckBottomMove(g.pos, kingside.fromRow, kingside.fromCol, kingside.toRow, kingside.toCol));
    EXPECT_TRUE(CheckBottomMove(g.pos, queenside.fromRow, queenside.fromCol, queenside.toRow,
                                queenside.toCol));
    // Castling moves the rook along.
    applyMove(g, BottomSide, queenside);
    EXPECT_EQ(g.pos.board.at(10, 6), BottomRook);
    EXPECT_EQ(g.pos.board.at(10, 3), Empty);
    EXPECT_EQ(g.pos.kingMoved[1], 1);
}

TEST(Rules, MovableMapIgnoresCheck) {
    // The e2 knight is pinned and still counts as movable.
    const Game g = gameFromFen("4r1k1/8/8/8/8/8/4N3/4K3 b - - 0 1");
    const MovableMap map = BuildMovableMap(BottomSide, g.pos.board, 0, 0);
    const Square knight = squareFromText("e2", 2);
    EXPECT_EQ(map[cellIndex(knight.row, knight.col)], 1);
    const Square king = squareFromText("e1", 2);
    EXPECT_EQ(map[cellIndex(king.row, king.col)], 1);
}

TEST(Rules, Promotion) {
    Board b = Board::empty();
    b.at(3, 4) = BottomPawn;
    b.at(10, 5) = TopPawn;
    Board q = b;
    PromoteToQueens(q);
    EXPECT_EQ(q.at(3, 4), BottomQueen);
    EXPECT_EQ(q.at(10, 5), TopQueen);
    for (int answer = 1; answer <= 4; ++answer) {
        Board c = b;
        PromoteByChoice(c, 'n', [&] { return answer; });
        EXPECT_EQ(c.at(3, 4), 11 + answer);
        EXPECT_EQ(c.at(10, 5), TopKnight);
    }
    Board c = b;
    PromoteByChoice(c, 'x', [] { return 4; });
    EXPECT_EQ(c.at(10, 5), TopPawn);
}

TEST(Rules, RepetitionOfTheMoveList) {
    Game g;
    g.newGame(2);
    const char* dance[] = {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"};
    int side = BottomSide;
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(IsRepetition(g)) << i;
        play(g, side, dance[i]);
        side = 3 - side;
    }
    EXPECT_EQ(g.moveList[4], "01. G1:F3   G8:F6");
    EXPECT_EQ(g.moveNumber, 5);
    EXPECT_TRUE(IsRepetition(g));
    EXPECT_TRUE(IsRepetitionPair(g));
    play(g, BottomSide, "e2e4");
    play(g, TopSide, "e7e5");
    EXPECT_FALSE(IsRepetition(g));
    EXPECT_FALSE(IsRepetitionPair(g));
}

TEST(Rules, MoveListWithTheComputerAsWhite) {
    Game g;
    g.newGame(1);
    play(g, TopSide, "e2e4");
    EXPECT_EQ(g.moveList.back(), "01. E2:E4");
    play(g, BottomSide, "e7e5");
    EXPECT_EQ(g.moveList.back(), "01. E2:E4   E7:E5");
    EXPECT_EQ(g.moveNumber, 2);
    EXPECT_EQ(g.moveList.size(), 5u);
}

}  // namespace
}  // namespace chess
