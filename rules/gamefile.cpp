#include "gamefile.h"

#include <charconv>

#include "rules.h"

namespace chess {

SavedGameError readSavedGame(const std::vector<std::string>& lines, Game& game) {
    if (lines.size() < 10) return SavedGameError::TooShort;
    Game g = game;
    for (int r = 0; r < 8; ++r) {
        const std::string& line = lines[r];
        for (int c = 0; c < 8 && c < static_cast<int>(line.size()); ++c) {
            const char ch = line[c];
            if (ch >= '0' && ch <= '6')
                g.pos.board.at(r + 3, c + 3) = static_cast<uint8_t>(ch - '0');
            else if (ch >= 'A' && ch <= 'F')
                g.pos.board.at(r + 3, c + 3) = static_cast<uint8_t>(ch - 'A' + 11);
        }
    }
    g.pos.topSideColour = lines[8] == "1" ? 1 : 2;
    int number = 0;
    const std::string& n = lines[9];
    const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), number);
    if (ec != std::errc() || end != n.data() + n.size() || number < 1 || number > 10000)
        return SavedGameError::BadNumber;
    g.moveNumber = number;
    int kings[2] = {0, 0};
    for (int r = 3; r <= 10; ++r)
        for (int c = 3; c <= 10; ++c) {
            if (g.pos.board.at(r, c) == TopKing) ++kings[0];
            if (g.pos.board.at(r, c) == BottomKing) ++kings[1];
        }
    if (kings[0] != 1 || kings[1] != 1) return SavedGameError::BadPosition;
    // The player is to move, so the opponent's king cannot stand in check.
    if (IsInCheck(g.pos.board, TopSide)) return SavedGameError::BadPosition;
    g.moveList.assign(lines.begin() + 10, lines.end());
    // Move n stays on line n + 3 even when the file lost its heading lines.
    if (g.moveList.size() < kMoveListHeadingLines) g.moveList.resize(kMoveListHeadingLines);
    // The file keeps no en-passant target; the castling flags stay those of the running game.
    g.pos.enPassant = EnPassantTargets{};
    // The loaded game's own moves start here: nothing of the running game's history is kept.
    g.history = MoveHistory{};
    g.movableMap = BuildMovableMap(BottomSide, g.pos.board, 0, 0);
    game = g;
    return SavedGameError::None;
}

std::vector<std::string> savedGameLines(const Game& game) {
    std::vector<std::string> lines;
    for (int r = 3; r <= 10; ++r) {
        std::string line;
        for (int c = 3; c <= 10; ++c) {
            const uint8_t v = game.pos.board.at(r, c);
            line += v >= 11 ? static_cast<char>('A' + v - 11) : static_cast<char>('0' + v);
        }
        lines.push_back(line);
    }
    lines.push_back(game.pos.topSideColour == 1 ? "1" : "2");
    lines.push_back(std::to_string(game.moveNumber));
    lines.insert(lines.end(), game.moveList.begin(), game.moveList.end());
    return lines;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace chess
