// The tests' way to a game from a FEN.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "rules/fen.h"

namespace chess::testdata {

// The game of a FEN, failing the test when the FEN is refused.
inline Game gameFromFen(const std::string& fen) {
    Game g;
    std::string error;
    EXPECT_TRUE(parseFen(fen, g, error)) << fen << ": " << error;
    return g;
}

}  // namespace chess::testdata
