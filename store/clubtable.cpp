/*
 * Keeps the club file in memory as an array of member records plus a top-ten list, and converts
 * both to and from fixed-width text lines. fromLines parses only after RecordFile::checkLayout
 * accepts the lines; lines() rebuilds slots 1-5, the top ten, the signature and the sum prefix,
 * then signs them; read and write wrap these around RecordFile's file calls. The ladder is edited
 * in two steps that share scratch slot 6: removeMember moves a member out into it, and
 * reinsertMember puts that record back in score order.
 */
#include "clubtable.h"

#include "memberpassword.h"

namespace chess {

namespace {

// The sum-line prefix of the files this build ships: distribution label "lnx".
const QString kDefaultSumLinePrefix = QStringLiteral("releaselnx");

// Accepts 1 through 10, which includes scratch slot 6 and slots 7-9; none of these are ever
// written to the file.
bool validSlot(int index) {
    return index >= 1 && index <= ClubTable::kOnlineSlot;
}

}  // namespace

ClubTable::ClubTable()
    : signatureLine_(RecordFile::signatureLine(RecordKind::Club)),
      sumLinePrefix_(kDefaultSumLinePrefix) {}

// A bad index returns slot 0, reset to a free record on each such call. Writes through it are
// lost, and since lines() starts at index 1 they never reach the file.
ClubRecord& ClubTable::slot(int index) {
    if (!validSlot(index)) {
        slots_[0] = ClubRecord{};
        return slots_[0];
    }
    return slots_[index];
}

const ClubRecord& ClubTable::slot(int index) const {
    // One constant free record, shared by all tables and returned for any bad index.
    static const ClubRecord spare;
    return validSlot(index) ? slots_[index] : spare;
}

ClubRecord ClubTable::newMember(const QString& name, const QString& typedPassword) {
    ClubRecord record;
    // Padding to 10 and then trimming cuts the name to at most 10 characters with no trailing
    // blanks, which is how memberFromLine reads it back.
    record.memberName = RecordFile::trimmedRight(RecordFile::textField(name, 10));
    record.memberPassword = MemberPassword::scramble(typedPassword);
    // A count of 0 marks the slot as taken, because -1 means free.
    record.games = 0;
    record.memberRating = kStartRating;
    record.computerRating = kStartRating;
    return record;
}

void ClubTable::setSumLinePrefix(const QString& prefix) {
    sumLinePrefix_ = RecordFile::textField(prefix, RecordFile::kSumPrefixLength);
}

QString ClubTable::memberLine(const ClubRecord& r) {
    // Widths 10+10+6+6+6+6+7+2+2+2+4+1+4+4 sum to 70. Series games are not written, since they are
    // rebuilt from games.
    if (r.isFree()) return RecordFile::freeLine(kMemberLineLength);
    return RecordFile::textField(r.memberName, 10) + RecordFile::textField(r.memberPassword, 10) +
           RecordFile::numberField(r.games, 6) + RecordFile::numberField(r.wins, 6) +
           RecordFile::numberField(r.losses, 6) + RecordFile::numberField(r.draws, 6) +
           RecordFile::numberField(r.score, 7) + RecordFile::numberField(r.seriesWins, 2) +
           RecordFile::numberField(r.seriesLosses, 2) + RecordFile::numberField(r.seriesDraws, 2) +
           RecordFile::numberField(r.seriesScore, 4) + u' ' +
           RecordFile::numberField(r.memberRating, 4) +
           RecordFile::numberField(r.computerRating, 4);
}

ClubRecord ClubTable::memberFromLine(const QString& line) {
    ClubRecord r;
    // A free slot is a line of "#"; the last digit of the game count tells it apart.
    if (line.size() < 26 || line.at(25) == u'#') return r;
    r.games = RecordFile::number(line, 21, 6);
    // A negative count read from the line gives a fresh free record rather than a partly filled
    // one.
    if (r.games < 0) return ClubRecord{};
    r.memberName = RecordFile::trimmedRight(RecordFile::field(line, 1, 10));
    r.memberPassword = RecordFile::field(line, 11, 10);
    r.wins = RecordFile::number(line, 27, 6);
    r.losses = RecordFile::number(line, 33, 6);
    r.draws = RecordFile::number(line, 39, 6);
    r.score = RecordFile::number(line, 45, 7);
    // Not stored in the line; for example, 23 games gives 3.
    r.seriesGames = r.games % 10;
    r.seriesWins = RecordFile::number(line, 52, 2);
    r.seriesLosses = RecordFile::number(line, 54, 2);
    r.seriesDraws = RecordFile::number(line, 56, 2);
    r.seriesScore = RecordFile::number(line, 58, 4);
    r.memberRating = RecordFile::number(line, 63, 4);
    r.computerRating = RecordFile::number(line, 67, 4);
    return r;
}

QString ClubTable::topTenLine(const TopTenEntry& entry) {
    if (entry.free) return RecordFile::freeLine(kTopTenLineLength);
    return RecordFile::textField(entry.name, 10) + RecordFile::numberField(entry.score, 7);
}

TopTenEntry ClubTable::topTenFromLine(const QString& line) {
    TopTenEntry entry;
    // Index 16 is position 17, the last character of the score field.
    if (line.size() < kTopTenLineLength || line.at(16) == u'#') return entry;
    entry.free = false;
    entry.name = RecordFile::trimmedRight(RecordFile::field(line, 1, 10));
    entry.score = RecordFile::number(line, 11, 7);
    return entry;
}

RecordValidity ClubTable::fromLines(const QStringList& lines) {
    const RecordValidity layout = RecordFile::checkLayout(RecordKind::Club, lines);
    if (layout != RecordValidity::Valid) return layout;
    for (int i = 0; i < kMemberSlots; ++i) slots_[i + 1] = memberFromLine(lines.at(i));
    for (int i = 0; i < kTopTenRows; ++i) {
        topTen_[i] = topTenFromLine(lines.at(kMemberSlots + i));
    }
    signatureLine_ = lines.at(kMemberSlots + kTopTenRows);
    // Only the prefix is kept; the rest of the sum line is dropped.
    sumLinePrefix_ = lines.at(kMemberSlots + kTopTenRows + 1).left(RecordFile::kSumPrefixLength);
    return RecordValidity::Valid;
}

QStringList ClubTable::lines() const {
    QStringList out;
    for (int i = 1; i <= kMemberSlots; ++i) out.append(memberLine(slots_[i]));
    for (const TopTenEntry& entry : topTen_) out.append(topTenLine(entry));
    out.append(signatureLine_);
    out.append(sumLinePrefix_);
    RecordFile::signLines(RecordKind::Club, out);
    return out;
}

RecordValidity ClubTable::read(const QString& path) {
    const std::optional<QStringList> fileLines = RecordFile::readLines(path);
    if (!fileLines) return RecordValidity::CannotOpen;
    return fromLines(*fileLines);
}

bool ClubTable::write(const QString& path) const {
    return RecordFile::writeLines(path, lines());
}

void ClubTable::removeMember(int m) {
    if (m < 1 || m > kMemberSlots) return;
    // The record is copied out before the shift overwrites slot m.
    slots_[kScratchSlot] = slots_[m];
    for (int i = m; i < kMemberSlots; ++i) slots_[i] = slots_[i + 1];
    slots_[kMemberSlots] = ClubRecord{};
}

int ClubTable::reinsertMember() {
    const ClubRecord moved = slots_[kScratchSlot];
    int k = 1;
    while (k < kMemberSlots && !slots_[k].isFree() && slots_[k].score > moved.score) ++k;
    for (int i = kMemberSlots - 1; i >= k; --i) slots_[i + 1] = slots_[i];
    slots_[k] = moved;
    return k;
}

ClubTable::TopTenResult ClubTable::enterTopTen(const QString& name, int score, int* place) {
    int row = 0;
    while (row < kTopTenRows && !topTen_[row].free && topTen_[row].score > score) ++row;
    if (row == kTopTenRows) return TopTenResult::NotEntered;
    // Shifts from the bottom up, so the old tenth row is overwritten. An equal score goes above
    // the existing one: scores 90 and 80 with a new 80 give place 2.
    for (int i = kTopTenRows - 1; i > row; --i) topTen_[i] = topTen_[i - 1];
    topTen_[row] =
        TopTenEntry{RecordFile::trimmedRight(RecordFile::textField(name, 10)), score, false};
    if (place) *place = row + 1;
    return TopTenResult::Entered;
}

}  // namespace chess
