/*
 * Splits incoming bytes on a single end character and keeps the unfinished part in buffer_ between
 * calls.
 */
#include "linesplitter.h"

namespace chess {

std::vector<std::string> LineSplitter::feed(std::string_view bytes) {
    std::vector<std::string> lines;
    if (mode_ == Mode::None) {
        if (!bytes.empty()) lines.emplace_back(bytes);
        return lines;
    }
    const char end = mode_ == Mode::CrLf ? '\n' : splitChar_;
    // Whatever the mode, a line ending in LF may come from an engine that writes CR LF.
    const bool dropCr = end == '\n';
    for (const char c : bytes) {
        if (c == end) {
            if (dropCr && !buffer_.empty() && buffer_.back() == '\r') buffer_.pop_back();
            lines.push_back(std::move(buffer_));
            // A moved-from string has an unspecified value, so it is cleared before being reused.
            buffer_.clear();
            continue;
        }
        buffer_.push_back(c);
        if (buffer_.size() >= kMaxLine) {
            lines.push_back(std::move(buffer_));
            buffer_.clear();
        }
    }
    return lines;
}

std::optional<std::string> LineSplitter::finish() {
    if (buffer_.empty()) return std::nullopt;
    std::string rest = std::move(buffer_);
    buffer_.clear();
    const bool dropCr = mode_ == Mode::CrLf || (mode_ == Mode::SplitChar && splitChar_ == '\n');
    // The same CR rule applies to a rest that never got its end.
    if (dropCr && rest.back() == '\r') rest.pop_back();
    return rest;
}

}  // namespace chess
