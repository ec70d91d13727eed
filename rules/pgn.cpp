/*
 * Reads one PGN game into a PgnGame plus the Game it ends in, writes a PgnGame back as PGN, and
 * builds a PgnGame from the program's own game record. Reader scans the text once, token by token.
 * It gathers tags until the first move, sets up the start position lazily, then plays each move
 * through sanToMove while keeping a running Game, side to move and half-move clock. playPgnMoves
 * replays a stored game the same way. writePgn regenerates SAN from the stored LegalMoves, not
 * from the text read. movesFromMoveList recovers LegalMoves from the move list's square pairs,
 * searching over the promotion pieces the list does not record.
 */
#include "pgn.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "fen.h"
#include "notation.h"
#include "rules.h"

namespace chess {

// isStandardStart compares whole strings against this, clocks and move number included.
const char* const kStandardStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

std::string PgnProblem::moveLabel() const {
    // Examples are "12. e4" and "12... e5".
    return std::to_string(moveNumber) + (blackMove ? "... " : ". ") + moveText;
}

std::string PgnProblem::message() const {
    switch (code) {
        case PgnError::None:
            return {};
        case PgnError::NotPgn:
            return "not a PGN game: " + detail;
        case PgnError::BadFen:
            return "the FEN tag does not give a position: " + detail;
        case PgnError::NotAMove:
            return "move " + moveLabel() + " is not written as a move";
        case PgnError::IllegalMove:
            return "move " + moveLabel() + " is not legal: " + detail;
        case PgnError::AmbiguousMove:
            return "move " + moveLabel() + " is ambiguous: " + detail;
        case PgnError::TooLong:
            return "the game is longer than the program can hold (" +
                   std::to_string(kMaxGameHalfMoves) + " half-moves up to move " +
                   std::to_string(kMaxMoveNumber) + "); it stops at move " + moveLabel();
    }
    return {};
}

namespace {

// '.' is not a symbol character, so "1.e4" splits into "1", "." and "e4". '-' and '/' are included
// so that "1-0" and "1/2-1/2" stay one word.
bool isSymbolChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '+' || c == '#' ||
           c == '=' || c == ':' || c == '-' || c == '/';
}

bool isResult(const std::string& s) {
    return s == "1-0" || s == "0-1" || s == "1/2-1/2" || s == "*";
}

bool allDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

std::string lineText(int line) {
    return "line " + std::to_string(line);
}

// The half-move clock of a FEN's fifth field, 0 when it has none.
int fenHalfMoveClock(const std::string& fen) {
    std::istringstream in(fen);
    std::string field;
    int clock = 0;
    // The first four fields are skipped. A missing, non-numeric or negative fifth field gives 0,
    // and a FEN ending "w - - 12 40" gives 12.
    for (int i = 0; i < 4; ++i) in >> field;
    if (!(in >> clock) || clock < 0) clock = 0;
    // Far beyond any draw claim, and small enough to count on from.
    return std::min(clock, 100000);
}

bool isStandardStart(const PgnGame& g) {
    return positionToFen(g.start.pos, g.startSide, g.startHalfMoveClock, g.start.moveNumber) ==
           kStandardStartFen;
}

// Plays one legal move into a game: history, move list, move number and promotion.
void playIntoGame(Game& game, int side, const LegalMove& m) {
    applyMove(game, side, m.move);
    if (m.promotion)
        game.pos.board.at(m.move.toRow, m.move.toCol) =
            static_cast<uint8_t>(m.promotion + (side == BottomSide ? 10 : 0));
}

bool resetsClock(const Position& pos, const LegalMove& m) {
    // The board is examined before the move. A pawn move, which includes en passant, or a move
    // onto an occupied square resets the clock.
    return kindOf(pos.board.at(m.move.fromRow, m.move.fromCol)) == 1 ||
           pos.board.at(m.move.toRow, m.move.toCol) != Empty;
}

MovableMap movableMapFor(const Position& pos, int side) {
    const EnPassantTargets& ep = pos.enPassant;
    // Each side has its own en-passant target slot.
    return side == TopSide ? BuildMovableMap(side, pos.board, ep.topRow, ep.topCol)
                           : BuildMovableMap(side, pos.board, ep.bottomRow, ep.bottomCol);
}

// Holds the whole reading state for a single game. The read method must be called once, because it
// consumes the text from pos_ onwards.
class Reader {
  public:
    Reader(std::string_view text, int topSideColour) : text_(text), tsc_(topSideColour) {}

    bool read(PgnReading& out, PgnProblem& problem) {
        // A UTF-8 byte order mark at the very start is skipped.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        int depth = 0, variationLine = 0;
        while (true) {
            skipSpace();
            if (pos_ >= text_.size()) break;
            const char c = text_[pos_];
            // A '%' escape is only recognised at the start of a line. Elsewhere a '%' falls
            // through to the unexpected-character error.
            if (c == '%' && (pos_ == 0 || text_[pos_ - 1] == '\n')) {
                skipLine();
            } else if (c == '{') {
                // Braces do not nest: the first '}' closes the comment. Newlines inside are still
                // counted so that later line numbers stay right.
                const size_t end = text_.find('}', pos_);
                if (end == std::string_view::npos)
                    return notPgn(problem, "the comment on " + lineText(line_) + " is not closed");
                countLines(pos_, end);
                pos_ = end + 1;
            } else if (c == ';') {
                skipLine();
            } else if (c == '[') {
                // Once moves have begun, a top-level '[' starts the next game. Reading stops
                // there, and everything after it is ignored.
                if (movetext_ && depth == 0) break;  // the next game's tags
                if (depth > 0)
                    return notPgn(problem,
                                  "a tag on " + lineText(line_) + " stands in a variation");
                if (!readTag(problem)) return false;
            } else if (c == '(') {
                // variationLine remembers where the outermost open variation began, for the
                // unclosed-variation error.
                if (depth++ == 0) variationLine = line_;
                // A variation counts as movetext, so a later tag ends the game.
                movetext_ = true;
                ++pos_;
            } else if (c == ')') {
                if (depth == 0)
                    return notPgn(problem,
                                  "a variation closed on " + lineText(line_) + " was never opened");
                --depth;
                ++pos_;
            } else if (c == '$') {
                // A NAG needs at least one digit after '$'.
                ++pos_;
                if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_])))
                    return notPgn(problem, "a \"$\" on " + lineText(line_) + " has no number");
                while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                    ++pos_;
            } else if (c == '!' || c == '?' || c == '.') {
                ++pos_;
            } else if (c == '*' || isSymbolChar(c)) {
                std::string word;
                if (c == '*')
                    word = "*", ++pos_;
                else
                    while (pos_ < text_.size() && isSymbolChar(text_[pos_])) word += text_[pos_++];
                // Words inside a variation are dropped unplayed, results included.
                if (depth > 0) continue;
                if (isResult(word)) {
                    termination_ = word;
                    break;
                }
                movetext_ = true;
                // Digits alone are move numbers. With "12...Nf6" the word "12" is skipped here,
                // and the dots are skipped one by one as '.'.
                if (allDigits(word)) continue;  // a move number
                if (!playWord(word, problem)) return false;
            } else {
                char shown[32];
                const unsigned char u = static_cast<unsigned char>(c);
                // Printable characters are quoted in the error text, and others are shown as hex.
                if (std::isprint(u))
                    std::snprintf(shown, sizeof shown, "\"%c\"", c);
                else
                    std::snprintf(shown, sizeof shown, "byte 0x%02X", u);
                return notPgn(problem,
                              std::string("unexpected ") + shown + " on " + lineText(line_));
            }
        }
        if (depth > 0)
            return notPgn(problem,
                          "the variation opened on " + lineText(variationLine) + " is not closed");
        // A text that holds only a result such as "*" still passes here.
        if (!tagSeen_ && !movetext_ && termination_.empty())
            return notPgn(problem, "it holds no tags and no moves");
        if (!ensureStart(problem)) return false;
        out.game = std::move(game_);
        out.final = std::move(current_);
        out.finalSide = side_;
        out.finalHalfMoveClock = clock_;
        // A result token in the movetext wins over the Result tag.
        out.result = !termination_.empty() ? termination_ : out.game.result;
        out.san = std::move(san_);
        problem = PgnProblem{};
        return true;
    }

  private:
    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
    }
    void skipLine() {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    }
    void countLines(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (text_[i] == '\n') ++line_;
    }

    bool notPgn(PgnProblem& problem, std::string detail) {
        problem = PgnProblem{};
        problem.code = PgnError::NotPgn;
        problem.detail = std::move(detail);
        return false;
    }

    bool moveProblem(PgnProblem& problem, PgnError code, const std::string& word,
                     std::string detail) {
        problem = PgnProblem{};
        problem.code = code;
        problem.moveNumber = current_.moveNumber;
        // The label names the side to move when the failing word came, with the move number at
        // that point.
        problem.blackMove = !sideIsWhite(side_, current_.pos.topSideColour);
        problem.moveText = word;
        problem.detail = std::move(detail);
        return false;
    }

    // [Name "value"], the value with \" and \\ escapes.
    bool readTag(PgnProblem& problem) {
        const int startLine = line_;
        const auto bad = [&] {
            return notPgn(problem, "the tag on " + lineText(startLine) +
                                       " is not written as [Name \"value\"]");
        };
        ++pos_;
        skipSpace();
        std::string name;
        while (pos_ < text_.size() && isSymbolChar(text_[pos_])) name += text_[pos_++];
        skipSpace();
        // The tag name must be followed, after optional spaces, by an opening quote.
        if (name.empty() || pos_ >= text_.size() || text_[pos_] != '"') return bad();
        ++pos_;
        std::string value;
        while (true) {
            // A value may not run past the line's end or the end of the text.
            if (pos_ >= text_.size() || text_[pos_] == '\n') return bad();
            const char ch = text_[pos_++];
            if (ch == '"') break;
            if (ch == '\\' && pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\\'))
                value += text_[pos_++];
            else
                value += ch;
        }
        skipSpace();
        if (pos_ >= text_.size() || text_[pos_] != ']') return bad();
        ++pos_;
        tagSeen_ = true;
        if (name == "Event")
            game_.event = value;
        else if (name == "Site")
            game_.site = value;
        else if (name == "Date")
            game_.date = value;
        else if (name == "Round")
            game_.round = value;
        else if (name == "White")
            game_.white = value;
        else if (name == "Black")
            game_.black = value;
        else if (name == "Result")
            game_.result = isResult(value) ? value : "*";
        else if (name == "SetUp")
            setUp_ = value;
        else if (name == "FEN")
            fen_ = value;
        else
            game_.otherTags.emplace_back(name, value);
        return true;
    }

    // The start position, once, from the FEN tag or the opening position.
    bool ensureStart(PgnProblem& problem) {
        // Runs once, either at the first move or at the end of a game without moves. Tags cannot
        // follow moves, so every tag has been read by then.
        if (started_) return true;
        started_ = true;
        // Other rules (Chess960 castling, for one) would make the moves mean something else.
        for (const auto& [name, value] : game_.otherTags) {
            std::string v;
            for (char c : value)
                v += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Comparison ignores case. An empty Variant, "standard" or "chess" are accepted.
            if (name == "Variant" && !v.empty() && v != "standard" && v != "chess")
                return notPgn(problem, "it is a game of the variant \"" + value +
                                           "\", which the program does not play");
        }
        Game& start = game_.start;
        // SetUp "0" makes the FEN tag ignored. Any other SetUp value, or none at all, uses the
        // FEN.
        if (!fen_.empty() && setUp_ != "0") {
            std::string error;
            if (!parseFen(fen_, start, error)) {
                problem = PgnProblem{};
                problem.code = PgnError::BadFen;
                problem.detail = error;
                return false;
            }
            // The reader seats the side to move at the top.
            game_.startSide = TopSide;
            // This must be read before setTopSideColour turns the board. With the side to move at
            // the top, White moves exactly when White sits at the top.
            const bool whiteToMove = start.pos.topSideColour == 1;
            game_.startHalfMoveClock = fenHalfMoveClock(fen_);
            setTopSideColour(start, tsc_);
            game_.startSide = sideOfColour(whiteToMove, tsc_);
        } else {
            start.newGame(tsc_);
            game_.startSide = sideOfColour(true, tsc_);
            game_.startHalfMoveClock = 0;
        }
        // The movable map is built for the side that moves first.
        start.movableMap = movableMapFor(start.pos, game_.startSide);
        current_ = start;
        side_ = game_.startSide;
        clock_ = game_.startHalfMoveClock;
        return true;
    }

    bool playWord(const std::string& word, PgnProblem& problem) {
        if (!ensureStart(problem)) return false;
        const bool black = !sideIsWhite(side_, current_.pos.topSideColour);
        // Reading stops when the stored moves reach kMaxGameHalfMoves, or when Black is to move at
        // kMaxMoveNumber.
        if (static_cast<int>(game_.moves.size()) >= kMaxGameHalfMoves ||
            (black && current_.moveNumber >= kMaxMoveNumber))
            return moveProblem(problem, PgnError::TooLong, word, {});
        LegalMove m;
        std::string detail;
        switch (sanToMove(current_.pos, side_, word, m, detail)) {
            case SanError::None:
                break;
            case SanError::NotAMove:
                // Text that opens with neither a tag nor a move is not a game at all.
                if (!tagSeen_ && game_.moves.empty())
                    return notPgn(problem, "the text on " + lineText(line_) +
                                               " opens with neither a tag nor a move");
                return moveProblem(problem, PgnError::NotAMove, word, detail);
            case SanError::Illegal:
                return moveProblem(problem, PgnError::IllegalMove, word, detail);
            case SanError::Ambiguous:
                return moveProblem(problem, PgnError::AmbiguousMove, word, detail);
        }
        // The clock is decided from the board before the move is played.
        clock_ = resetsClock(current_.pos, m) ? 0 : clock_ + 1;
        playIntoGame(current_, side_, m);
        game_.moves.push_back(m);
        // The SAN is kept as written in the input, not normalised.
        san_.push_back(word);
        // 3 - side switches between the two side numbers.
        side_ = 3 - side_;
        return true;
    }

    std::string_view text_;
    int tsc_;
    size_t pos_ = 0;
    int line_ = 1;
    bool tagSeen_ = false;
    bool movetext_ = false;
    bool started_ = false;
    // setUp_ and fen_ wait for ensureStart, and termination_ holds a result token read from the
    // movetext.
    std::string setUp_, fen_, termination_;
    PgnGame game_;
    // current_ is the game as played so far, while game_.start stays at the start position.
    Game current_;
    int side_ = TopSide;
    int clock_ = 0;
    std::vector<std::string> san_;
};

std::string escaped(const std::string& value) {
    std::string s;
    for (char c : value) {
        if (c == '"' || c == '\\') s += '\\';
        // Newlines become spaces so a tag value stays on one line.
        s += c == '\n' || c == '\r' ? ' ' : c;
    }
    return s;
}

}  // namespace

bool readPgn(std::string_view text, PgnReading& out, PgnProblem& problem, int topSideColour) {
    // Any orientation other than 1 is treated as 2.
    Reader reader(text, topSideColour == 1 ? 1 : 2);
    PgnReading reading;
    if (!reader.read(reading, problem)) return false;
    // The final movable map is built for the side to move at the end.
    reading.final.movableMap = movableMapFor(reading.final.pos, reading.finalSide);
    out = std::move(reading);
    return true;
}

Game playPgnMoves(const PgnGame& game, int& side, int& halfMoveClock) {
    Game g = game.start;
    side = game.startSide;
    halfMoveClock = game.startHalfMoveClock;
    for (const LegalMove& m : game.moves) {
        halfMoveClock = resetsClock(g.pos, m) ? 0 : halfMoveClock + 1;
        playIntoGame(g, side, m);
        side = 3 - side;
    }
    return g;
}

std::string writePgn(const PgnGame& game) {
    std::string out;
    const auto tag = [&](const std::string& name, const std::string& value) {
        out += '[' + name + " \"" + escaped(value) + "\"]\n";
    };
    tag("Event", game.event);
    tag("Site", game.site);
    tag("Date", game.date);
    tag("Round", game.round);
    tag("White", game.white);
    tag("Black", game.black);
    const std::string result = isResult(game.result) ? game.result : "*";
    tag("Result", result);
    // SetUp and FEN are written only when the start's FEN text differs from the standard one. A
    // standard position with move number other than 1 therefore still gets a FEN tag.
    if (!isStandardStart(game)) {
        tag("SetUp", "1");
        tag("FEN", positionToFen(game.start.pos, game.startSide, game.startHalfMoveClock,
                                 game.start.moveNumber));
    }
    for (const auto& [name, value] : game.otherTags) {
        bool symbol = !name.empty();
        for (char c : name) symbol &= isSymbolChar(c);
        // Names with non-symbol characters are dropped. SetUp and FEN are skipped because they are
        // written above from the start position.
        if (symbol && name != "SetUp" && name != "FEN") tag(name, value);
    }
    out += '\n';

    // The movetext: "1. e4 e5 2. Nf3", a game that opens with Black's move "5... Nf6".
    std::vector<std::string> words;
    Position pos = game.start.pos;
    int side = game.startSide, number = game.start.moveNumber;
    const int tsc = pos.topSideColour;
    for (size_t i = 0; i < game.moves.size(); ++i) {
        const bool white = sideIsWhite(side, tsc);
        // "n." goes before each White move. "n..." appears only when the game opens with Black's
        // move.
        if (white)
            words.push_back(std::to_string(number) + ".");
        else if (i == 0)
            words.push_back(std::to_string(number) + "...");
        words.push_back(moveToSan(pos, side, game.moves[i]));
        playLegalMove(pos, side, game.moves[i]);
        if (!white) ++number;
        side = 3 - side;
    }
    words.push_back(result);
    // A move number stays on the line of its move.
    size_t column = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        size_t width = w.size();
        // A move number's width includes the move after it, so the pair wraps together. At column
        // 75, "12." with "Nf3" needs 75 + 1 + 7 = 83 > 80, so a new line starts before "12.".
        if (w.back() == '.' && i + 1 < words.size()) width += 1 + words[i + 1].size();
        if (column > 0 && column + 1 + width > 80) {
            out += '\n';
            column = 0;
        }
        if (column > 0) out += ' ', ++column;
        out += w;
        column += w.size();
    }
    out += '\n';
    return out;
}

bool movesFromMoveList(const Game& game, std::vector<LegalMove>& moves) {
    const int tsc = game.pos.topSideColour;
    // The moves of the list, "E2:E4", in order.
    std::vector<HalfMove> listed;
    for (size_t i = kMoveListHeadingLines; i < game.moveList.size(); ++i) {
        const std::string& line = game.moveList[i];
        // Each line is scanned for "E2:E4" patterns. k += 4 together with the loop's ++k steps
        // past the five matched characters.
        for (size_t k = 0; k + 5 <= line.size(); ++k) {
            const auto file = [](char c) { return c >= 'A' && c <= 'H'; };
            const auto rank = [](char c) { return c >= '1' && c <= '8'; };
            if (file(line[k]) && rank(line[k + 1]) && line[k + 2] == ':' && file(line[k + 3]) &&
                rank(line[k + 4])) {
                std::string text = line.substr(k, 2) + line.substr(k + 3, 2);
                for (char& c : text)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                listed.push_back(moveFromText(text, tsc));
                k += 4;
            }
        }
    }
    // A list longer than the program holds cannot be converted.
    if (static_cast<int>(listed.size()) > kMaxGameHalfMoves) return false;

    // Replays the list with the current promotion choices (index into the generator's order,
    // queen first). Returns how many moves it played.
    std::vector<int> choices;
    std::vector<LegalMove> played;
    Position end;
    const auto replay = [&]() -> size_t {
        Position pos;
        // Every replay starts from the standard opening position with White to move.
        pos.board = Board::initial(tsc);
        pos.topSideColour = static_cast<uint8_t>(tsc);
        int side = sideOfColour(true, tsc);
        size_t promotions = 0;
        played.clear();
        for (const HalfMove& want : listed) {
            LegalMoves legal;
            generateLegalMoves(pos, side, legal);
            int seen = 0;
            const LegalMove* chosen = nullptr;
            bool promotes = false;
            for (const LegalMove& l : legal) {
                if (!(l.move == want)) continue;
                promotes = l.promotion != 0;
                // Non-promoting moves take the first match. For a promotion, the choice indexes
                // the four entries in generator order, so choice 2 among queen, rook, bishop and
                // knight picks the bishop.
                if (!promotes || seen++ == (promotions < choices.size() ? choices[promotions] : 0))
                    chosen = &l;
                if (chosen) break;
            }
            // At a listed move with no legal match the replay stops, and played holds the moves up
            // to there.
            if (!chosen) break;
            // The first time a promotion index passes the end of choices, a 0 is appended, so
            // choices gets one entry per promotion played.
            if (promotes && promotions++ >= choices.size()) choices.push_back(0);
            played.push_back(*chosen);
            playLegalMove(pos, side, *chosen);
            side = 3 - side;
        }
        end = pos;
        return played.size();
    };
    // Tries the promotion choices in order, the later ones first, like counting in base four.
    for (int attempt = 0; attempt < 4096; ++attempt) {
        const size_t reached = replay();
        // Success needs every listed move played and a final board equal to the game's current
        // board.
        if (reached == listed.size() && end.board == game.pos.board) {
            moves = played;
            return true;
        }
        // Only the promotions played so far can change how far the replay gets.
        size_t usedPromotions = 0;
        for (const LegalMove& m : played) usedPromotions += m.promotion != 0;
        choices.resize(usedPromotions);
        while (!choices.empty() && choices.back() == 3) choices.pop_back();
        if (choices.empty()) return false;
        ++choices.back();
    }
    return false;
}

namespace {
// The heading's "dd.MM.yyyy" as a PGN date, else the unknown date.
std::string pgnDate(const std::string& heading) {
    const auto digits = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (heading[i] < '0' || heading[i] > '9') return false;
        return true;
    };
    // The size test runs first, so digits never reads past the end of the heading.
    if (heading.size() < 10 || heading[2] != '.' || heading[5] != '.' || !digits(0, 2) ||
        !digits(3, 2) || !digits(6, 4))
        return "????.??.??";
    // "dd.MM.yyyy" becomes "yyyy.MM.dd".
    return heading.substr(6, 4) + "." + heading.substr(3, 2) + "." + heading.substr(0, 2);
}
}  // namespace

PgnGame pgnGameFromGame(const Game& game, int sideToMove, bool* fromMoveList) {
    const int tsc = game.pos.topSideColour;
    PgnGame pgn;
    // The heading lines: the date, the time and "player/opponent"; the player sits at the bottom.
    if (!game.moveList.empty()) pgn.date = pgnDate(game.moveList[0]);
    if (game.moveList.size() > 2) {
        const std::string& names = game.moveList[2];
        if (const size_t slash = names.find('/'); slash != std::string::npos) {
            const auto name = [](std::string s) { return s.empty() ? std::string(1, '?') : s; };
            const std::string player = name(names.substr(0, slash));
            const std::string opponent = name(names.substr(slash + 1));
            // The player sits at the bottom, so the player has White when the bottom side plays
            // White.
            const bool playerWhite = sideIsWhite(BottomSide, tsc);
            pgn.white = playerWhite ? player : opponent;
            pgn.black = playerWhite ? opponent : player;
        }
    }
    std::vector<LegalMove> moves;
    const bool replayed = movesFromMoveList(game, moves);
    if (fromMoveList) *fromMoveList = replayed;
    if (replayed) {
        pgn.start.newGame(tsc);
        pgn.startSide = sideOfColour(true, tsc);
        pgn.moves = std::move(moves);
    } else {
        // Without a replayable list, the game starts from the current position with no moves, an
        // empty history and blank heading lines.
        pgn.start = game;
        pgn.start.history = MoveHistory{};
        pgn.start.moveList.assign(kMoveListHeadingLines, std::string());
        pgn.startSide = sideToMove;
    }
    int side = 0, clock = 0;
    const Game final = playPgnMoves(pgn, side, clock);
    // The result is set only when the side to move at the end has no legal move. That is a draw
    // without check, otherwise a loss for the side to move.
    if (!hasLegalMove(final.pos, side))
        pgn.result = !IsInCheck(final.pos.board, side) ? "1/2-1/2"
                     : sideIsWhite(side, tsc)          ? "0-1"
                                                       : "1-0";
    return pgn;
}

}  // namespace chess
