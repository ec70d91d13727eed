#pragma once

#include <array>

#include "clubrecord.h"
#include "recordfile.h"
#include "toptenentry.h"

namespace chess {

// The club file "Chess.clb" in memory: five member slots kept in order of score (the ladder),
// the scratch slot 6, the online account's slot 10 and the champions' top ten. Only slots 1-5
// and the top ten live in the file.
//
// Line layout (1-based positions): member slots on lines 1-5, 70 characters each: name 1-10,
// scrambled password 11-20, games 21-26, wins 27-32, losses 33-38, draws 39-44, score 45-51,
// series wins 52-53, series losses 54-55, series draws 56-57, series score 58-61, a blank,
// member rating 63-66, computer rating 67-70; a free slot is 70 "#". Top ten on lines 6-15:
// name 1-10, score 11-17, a free row is 17 "#". Line 16 is the signature, line 17 the sums.
class ClubTable {
  public:
    static constexpr int kMemberSlots = 5;
    static constexpr int kScratchSlot = 6;
    static constexpr int kOnlineSlot = 10;
    static constexpr int kTopTenRows = 10;
    static constexpr int kMemberLineLength = 70;
    static constexpr int kTopTenLineLength = 17;
    static constexpr int kStartRating = 1200;

    enum class TopTenResult { Entered = 1, NotEntered = 2 };

    // An empty club: five free slots, a free top ten, a fresh signature and sum-line prefix.
    ClubTable();

    // Slots 1 to 10; any other index gives a spare record that is never written.
    ClubRecord& slot(int index);
    const ClubRecord& slot(int index) const;
    std::array<TopTenEntry, kTopTenRows>& topTen() { return topTen_; }
    const std::array<TopTenEntry, kTopTenRows>& topTen() const { return topTen_; }

    // A new member as the welcome dialog creates it in the scratch slot: no games yet, both
    // ratings at the start value.
    static ClubRecord newMember(const QString& name, const QString& typedPassword);

    // Positions 8-10 of the sum line; the launch report is not sent when it reads "oqx".
    QString distributionLabel() const { return sumLinePrefix_.mid(7, 3); }
    const QString& sumLinePrefix() const { return sumLinePrefix_; }
    void setSumLinePrefix(const QString& prefix);

    // Loads the lines of a club file; with a missing or short line nothing changes and the
    // result says why. Sums are not checked here: that is RecordFile::check's job at start-up.
    RecordValidity fromLines(const QStringList& lines);
    // The seventeen lines of the file, signed.
    QStringList lines() const;
    // Reads the file; when it cannot be opened or is short the table keeps its contents.
    RecordValidity read(const QString& path);
    // Writes and signs the file atomically; false when it cannot be written (the old file stays).
    bool write(const QString& path) const;

    // Takes member m (1-5) out of the ladder into the scratch slot: the later members move up one
    // slot and slot 5 becomes free.
    void removeMember(int m);
    // Puts the scratch slot back into the ladder: walking slots 1-5 it stops at the first free
    // slot, the first slot whose score is not greater than the moved record's, or slot 5; slot 5
    // is replaced, any other slot and the ones after it (up to 4) move down one. Returns the slot.
    int reinsertMember();
    // Enters a series score before the first row whose score it equals or exceeds (a free row is
    // always beaten); the rows below move down and the tenth drops out. `place` gets 1-10 when
    // the score entered.
    TopTenResult enterTopTen(const QString& name, int score, int* place = nullptr);

    static QString memberLine(const ClubRecord& record);
    static ClubRecord memberFromLine(const QString& line);
    static QString topTenLine(const TopTenEntry& entry);
    static TopTenEntry topTenFromLine(const QString& line);

    bool operator==(const ClubTable&) const = default;

  private:
    std::array<ClubRecord, kOnlineSlot + 1> slots_{};  // index 0 is never used
    std::array<TopTenEntry, kTopTenRows> topTen_{};
    QString signatureLine_;
    QString sumLinePrefix_;
};

}  // namespace chess
