#pragma once

#include <array>

#include "historyentry.h"
#include "recordfile.h"

namespace chess {

// The last ten pairings of network games ("Chess.net") or of engine games ("Chess.uci"), most
// recent first.
//
// Network entries are 51 characters: date 1-10, user 11-20, opponent 21-30, user's wins 31-37,
// opponent's wins 38-44, games 45-51. Engine entries are 63 characters: date 1-10, user 11-20,
// engine 21-40, user's wins 41-47, engine's wins 48-54, games 55-61, depth 62-63. A free entry
// is a line of "#" of the entry's length. Line 11 is the signature, line 12 the sums.
class HistoryTable {
  public:
    static constexpr int kRows = 10;

    explicit HistoryTable(RecordKind kind = RecordKind::Network);

    RecordKind kind() const { return kind_; }
    int entryLength() const { return kind_ == RecordKind::Engine ? 63 : 51; }
    int opponentWidth() const { return kind_ == RecordKind::Engine ? 20 : 10; }

    std::array<HistoryEntry, kRows>& entries() { return entries_; }
    const std::array<HistoryEntry, kRows>& entries() const { return entries_; }

    // Loads the lines of a history file; with a missing or short line nothing changes.
    RecordValidity fromLines(const QStringList& lines);
    // The twelve lines of the file, signed.
    QStringList lines() const;
    RecordValidity read(const QString& path);
    bool write(const QString& path) const;

    QString entryLine(const HistoryEntry& entry) const;
    HistoryEntry entryFromLine(const QString& line) const;

    // Moves row `row` (0-based) to the top; the rows above it move down one.
    void moveToTop(int row);
    // Pushes a fresh row with zero counts in at the top; the last row is lost.
    void pushFreshRow();

    bool operator==(const HistoryTable&) const = default;

  private:
    RecordKind kind_;
    std::array<HistoryEntry, kRows> entries_{};
    QString signatureLine_;
    QString sumLinePrefix_;
};

}  // namespace chess
