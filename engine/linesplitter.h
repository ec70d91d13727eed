// Turns the bytes a console program writes into lines. Engines here end their lines with LF;
// a CR before the LF (an engine written for CR LF) is dropped, so both kinds read the same.
// Output may arrive in any pieces: a line is only delivered once its end has arrived, and what
// is left when the program ends is delivered by finish().
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chess {

class LineSplitter {
  public:
    // What ends a line: LF with an optional CR before it, or one other character.
    enum class Mode { None, CrLf, SplitChar };

    // A line that grows past this without an end is delivered as it stands, so an engine that
    // never ends its line cannot fill the memory.
    static constexpr std::size_t kMaxLine = 1 << 20;

    explicit LineSplitter(Mode mode = Mode::CrLf, char splitChar = '\n')
        : mode_(mode), splitChar_(splitChar) {}

    // The complete lines the new bytes finish, in order, without their ends. Mode None gives the
    // bytes back as one piece.
    std::vector<std::string> feed(std::string_view bytes);
    // The unterminated rest, if any, once the program has ended; the splitter is empty afterwards.
    std::optional<std::string> finish();
    void clear() { buffer_.clear(); }

  private:
    Mode mode_;
    char splitChar_;
    std::string buffer_;
};

}  // namespace chess
