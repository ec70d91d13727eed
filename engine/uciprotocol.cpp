/*
 * Converts moves between board coordinates and engine text under the top side's colour, using
 * squareToText and moveFromText. It also pulls "id" values out of collected lines and checks a
 * parsed move against the top side's generated legal moves. ParseBestMove's moveText has the same
 * form UciMoveText produces, so it can be appended straight to the position command.
 */
#include "uciprotocol.h"

#include "rules/legalmoves.h"

namespace chess {

namespace {

bool isPromotionLetter(char c) {
    return c == 'n' || c == 'b' || c == 'r' || c == 'q';
}

bool isBlank(char c) {
    // CR and LF count as blanks, so a line that still holds its end reads the same.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string UciMoveText(int topSideColour, int fromRow, int fromCol, int toRow, int toCol,
                        char promotionLetter) {
    std::string text =
        squareToText(fromRow, fromCol, topSideColour) + squareToText(toRow, toCol, topSideColour);
    // A move to a last-row square with 'q' gains "q" before the blank; '#' and 0 add nothing.
    if (promotionLetter != '#' && promotionLetter != 0) text += promotionLetter;
    text += ' ';
    return text;
}

std::optional<BestMove> ParseBestMove(int topSideColour, std::string_view line) {
    static constexpr std::string_view key = "bestmove";
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(at + key.size());
    // The move is the first word after the key.
    std::size_t start = 0;
    while (start < rest.size() && isBlank(rest[start])) ++start;
    // The key must be followed by a blank unless the line ends there. An empty word falls through
    // to the size check and is refused.
    if (start == 0 && !rest.empty()) return std::nullopt;  // "bestmovee2e4"
    std::size_t end = start;
    while (end < rest.size() && !isBlank(rest[end])) ++end;
    const std::string_view word = rest.substr(start, end - start);

    BestMove best;
    // These words give a BestMove with the default move and an empty moveText.
    if (word == "(none)" || word == "0000") return best;
    // Only a four- or five-letter word is accepted; "e7e8Q" is refused because the fifth letter
    // must be lower case.
    if (word.size() != 4 && word.size() != 5) return std::nullopt;
    const HalfMove move = moveFromText(std::string(word.substr(0, 4)), topSideColour);
    if (move.isNone()) return std::nullopt;
    if (word.size() == 5) {
        if (!isPromotionLetter(word[4])) return std::nullopt;
        best.promotion = word[4];
    }
    best.move = move;
    best.moveText = std::string(word) + ' ';
    return best;
}

std::string uciIdValue(const std::vector<std::string>& lines, std::string_view key) {
    std::string value;
    for (const std::string& line : lines) {
        const std::size_t at = line.find(key);
        if (at == std::string::npos) continue;
        // The +1 skips the separator after the key, so "id name Foo Bar" gives "Foo Bar". Each
        // later match replaces the value, and a line that ends at the key gives an empty value.
        const std::size_t from = at + key.size() + 1;
        value = from < line.size() ? line.substr(from) : std::string();
    }
    return value;
}

bool isLegalEngineMove(const Position& pos, const BestMove& best) {
    if (best.none()) return false;
    LegalMoves legal;
    generateLegalMoves(pos, TopSide, legal);
    for (const LegalMove& m : legal) {
        if (!(m.move == best.move)) continue;
        // A legal move without promotion matches only when the engine wrote no letter, so a letter
        // on a plain move is refused.
        if (m.promotion == 0) return best.promotion == '#';
        // m.promotion indexes the string, so values 2 to 5 pick n, b, r and q; on a mismatch the
        // other entries with the same squares are tried.
        if (best.promotion != "  nbrq"[m.promotion]) continue;
        return true;
    }
    return false;
}

}  // namespace chess
