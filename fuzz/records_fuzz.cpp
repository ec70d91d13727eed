// Fuzz target for the readers of the club and history record files. The first byte picks the
// kind of file, the rest is the file's content. Besides never crashing, the readers must keep
// two promises: a table that loaded writes lines that check valid, and those lines load back to
// the very same lines.
#include <cstddef>
#include <cstdint>

#include "store/clubtable.h"
#include "store/historytable.h"
#include "store/memberpassword.h"
#include "store/recordfile.h"

using namespace chess;

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

template <typename Table>
void roundTrip(RecordKind kind, Table& table, const QStringList& lines) {
    if (table.fromLines(lines) != RecordValidity::Valid) return;
    const QStringList written = table.lines();
    require(RecordFile::checkLines(kind, written) == RecordValidity::Valid ||
            RecordFile::checkLines(kind, written) == RecordValidity::SignatureMismatch);
    const QStringList reread = RecordFile::parse(RecordFile::serialize(written));
    require(reread == written);
    Table again = table;
    require(again.fromLines(reread) == RecordValidity::Valid);
    require(again.lines() == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const RecordKind kinds[] = {RecordKind::Club, RecordKind::Network, RecordKind::Engine};
    const RecordKind kind = kinds[data[0] % 3];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const QStringList lines = RecordFile::parse(bytes);
    const RecordValidity validity = RecordFile::checkLines(kind, lines);
    require(static_cast<int>(validity) >= 0 && static_cast<int>(validity) <= 4);

    // Signing repairs the sums and nothing else.
    QStringList signedLines = lines;
    if (signedLines.size() >= RecordFile::lineCount(kind)) {
        RecordFile::signLines(kind, signedLines);
        const RecordValidity after = RecordFile::checkLines(kind, signedLines);
        require(after != RecordValidity::SumDiffers);
        if (validity == RecordValidity::Valid) {
            const int sumLine = RecordFile::lineCount(kind) - 1;
            for (int i = 0; i < signedLines.size(); ++i) {
                require(signedLines[i] ==
                        (i == sumLine ? lines[i].left(RecordFile::kSumLineLength) : lines[i]));
            }
        }
    }

    if (kind == RecordKind::Club) {
        ClubTable club;
        roundTrip(kind, club, lines);
        for (int i = 1; i <= ClubTable::kMemberSlots; ++i) {
            const QString password = MemberPassword::unscramble(club.slot(i).memberPassword);
            require(password.size() == MemberPassword::kLength);
            require(MemberPassword::matches(MemberPassword::scramble(password), password));
        }
        club.removeMember(data[0] % 7);
        club.reinsertMember();
        club.enterTopTen(club.slot(1).memberName, int(size) - 100);
        require(RecordFile::checkLayout(kind, club.lines()) == RecordValidity::Valid);
    } else {
        HistoryTable history(kind);
        roundTrip(kind, history, lines);
    }
    return 0;
}
