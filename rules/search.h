// The built-in computer's search: a fixed-depth minimax over copies of the board, SearchTop
// maximising for the top side (the computer) and SearchBottom minimising for the bottom side.
// Each node takes one bound from its parent and stops once a reply proves the parent will not
// choose it. Below the nominal depth only captures are followed, for at most two more plies.
// It keeps no global state: one Search object serves one run on any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "board.h"
#include "evaluate.h"
#include "game.h"
#include "positionmemo.h"

namespace chess {

class Search {
  public:
    // The game supplies the orientation, the castling flags, the move number and the move list
    // the root reads; the memo lives beside the session for the whole run.
    Search(const Game& game, PositionMemo& memo);

    int SearchDepth = 7;       // the nominal depth D in plies
    bool HorizonOnly = false;  // no capture extension: every node at ply >= D is a leaf
    bool UseMemo = false;
    uint32_t NodeCount = 0;

    // Called at the root with the progress in percent.
    std::function<void(int)> onProgress;
    // Set from another thread to stop the search; the root then reports no move.
    const std::atomic<bool>* cancel = nullptr;
    std::mt19937 rng;

    double SearchTop(const Board& b, const MovableMap& topMap, int ply, int& leafPly, bool choose,
                     HalfMove& out, double bound, int epRow, int epCol);
    double SearchBottom(const Board& b, const MovableMap& map, int ply, int& leafPly, double bound,
                        int epRow, int epCol);

    bool cancelled() const { return cancelled_; }
    // What the last root did: answered from the book, or drew among these moves.
    bool answeredFromBook() const { return fromBook_; }
    const std::vector<HalfMove>& candidates() const { return candidates_; }

  private:
    struct NodeBoard;
    // One legal trial move of the root with the value its line returned.
    struct Tried {
        uint8_t from, to;
        int leafPly;
        double value;
    };
    template <int Side>
    double node(NodeBoard& b, int ply, int& leafPly, bool choose, HalfMove* out, double bound,
                int epCell, int topKing, int bottomKing, int material);
    // A node below the nominal depth that the memo does not serve: captures only.
    template <int Side>
    double captureNode(NodeBoard& b, int ply, int& leafPly, double bound, int epCell, int topKing,
                       int bottomKing, int material);
    // A capture node whose children are leaves, in the opening.
    template <int Side>
    double openingLeafParent(NodeBoard& b, int ply, int& leafPly, double bound, int epCell,
                             int topKing, int bottomKing, int material);
    // A promoting capture whose child is a leaf: false when it is illegal, else its value.
    template <int Side>
    bool promotionLeaf(const NodeBoard& b, int fromSq, int toSq, int kingSq, int inCheck,
                       double& value);
    void checkCancel();
    int uniform(int k);
    double evaluate(const squares::SquareSets& s, int material);

    const Game& game_;
    PositionMemo& memo_;
    const MovableMap* topMap_ = nullptr;
    bool cancelled_ = false;
    bool fromBook_ = false;
    std::vector<HalfMove> candidates_;
    std::unique_ptr<EvalCache> evalCache_;
    std::vector<Tried> rootTried_;
};

struct ComputerMove {
    HalfMove move;  // from-row 0: the computer has no legal move (or the search was cancelled)
    double value = 0;
    int leafPly = 0;
    uint32_t nodes = 0;
    bool fromBook = false;
    bool cancelled = false;
    std::vector<HalfMove> candidates;
    double milliseconds = 0;
};

struct SearchOptions {
    int depth = 7;
    bool seeded = false;  // without a seed the draws are seeded from the clock
    uint32_t seed = 0;
    std::function<void(int)> onProgress;
    const std::atomic<bool>* cancel = nullptr;
};

// One move of the computer (the top side) as the session asks for it: the memo on at depths
// 6 and 7, the capture extension on.
ComputerMove findComputerMove(const Game& game, PositionMemo& memo, const SearchOptions& options);

}  // namespace chess
