/*
 * Converts a ten-row history table to and from the twelve lines of its record file, and reorders
 * its rows. Reading goes read, fromLines, then entryFromLine for each row. Writing goes lines,
 * entryLine for each row, RecordFile::signLines to rebuild the sums, then write. The signature
 * line and the first ten characters of the sum line are kept from the last read, so a write
 * carries them back.
 */
#include "historytable.h"

namespace chess {

namespace {

// Ten characters, filling positions 1-10 of the sum line of a table that was never read.
const QString kDefaultSumLinePrefix = QStringLiteral("releaselnx");

}  // namespace

// A club kind falls back to Network. kind_ is declared before signatureLine_, so it is already set
// when signatureLine uses it.
HistoryTable::HistoryTable(RecordKind kind)
    : kind_(kind == RecordKind::Club ? RecordKind::Network : kind),
      signatureLine_(RecordFile::signatureLine(kind_)),
      sumLinePrefix_(kDefaultSumLinePrefix) {}

QString HistoryTable::entryLine(const HistoryEntry& e) const {
    if (e.free) return RecordFile::freeLine(entryLength());
    QString line = RecordFile::textField(e.date, 10) + RecordFile::textField(e.userName, 10) +
                   RecordFile::textField(e.opponentName, opponentWidth()) +
                   RecordFile::numberField(e.userWins, 7) +
                   RecordFile::numberField(e.opponentWins, 7) + RecordFile::numberField(e.games, 7);
    if (kind_ == RecordKind::Engine) line += RecordFile::numberField(e.depth, 2);
    return line;
}

HistoryEntry HistoryTable::entryFromLine(const QString& line) const {
    HistoryEntry e;
    // For a network row this is 31 and for an engine row 41. Index numbers + 5 is then position 37
    // or 47, the last digit of the user's wins, which a right-aligned number always fills.
    const int numbers = 21 + opponentWidth();  // position of the first number
    // A free entry is a line of "#"; the last digit of the first number tells it apart.
    if (line.size() < entryLength() || line.at(numbers + 5) == u'#') return e;
    e.free = false;
    e.date = RecordFile::trimmedRight(RecordFile::field(line, 1, 10));
    e.userName = RecordFile::trimmedRight(RecordFile::field(line, 11, 10));
    e.opponentName = RecordFile::trimmedRight(RecordFile::field(line, 21, opponentWidth()));
    e.userWins = RecordFile::number(line, numbers, 7);
    e.opponentWins = RecordFile::number(line, numbers + 7, 7);
    e.games = RecordFile::number(line, numbers + 14, 7);
    if (kind_ == RecordKind::Engine) e.depth = RecordFile::number(line, numbers + 21, 2);
    return e;
}

RecordValidity HistoryTable::fromLines(const QStringList& lines) {
    const RecordValidity layout = RecordFile::checkLayout(kind_, lines);
    if (layout != RecordValidity::Valid) return layout;
    for (int i = 0; i < kRows; ++i) entries_[i] = entryFromLine(lines.at(i));
    // The signature and sum prefix are kept as read so that lines() writes them back unchanged.
    signatureLine_ = lines.at(kRows);
    sumLinePrefix_ = lines.at(kRows + 1).left(RecordFile::kSumPrefixLength);
    return RecordValidity::Valid;
}

QStringList HistoryTable::lines() const {
    QStringList out;
    for (const HistoryEntry& e : entries_) out.append(entryLine(e));
    out.append(signatureLine_);
    out.append(sumLinePrefix_);
    RecordFile::signLines(kind_, out);
    return out;
}

RecordValidity HistoryTable::read(const QString& path) {
    const std::optional<QStringList> fileLines = RecordFile::readLines(path);
    if (!fileLines) return RecordValidity::CannotOpen;
    return fromLines(*fileLines);
}

bool HistoryTable::write(const QString& path) const {
    return RecordFile::writeLines(path, lines());
}

void HistoryTable::moveToTop(int row) {
    // Row 0 and rows out of range leave the table as it is; moving row 3 shifts rows 0-2 down to
    // 1-3.
    if (row <= 0 || row >= kRows) return;
    const HistoryEntry moved = entries_[row];
    for (int i = row; i > 0; --i) entries_[i] = entries_[i - 1];
    entries_[0] = moved;
}

void HistoryTable::pushFreshRow() {
    for (int i = kRows - 1; i > 0; --i) entries_[i] = entries_[i - 1];
    entries_[0] = HistoryEntry{};
    // Marked used so entryLine writes it as fields with zero counts rather than as a line of "#".
    entries_[0].free = false;
}

}  // namespace chess
