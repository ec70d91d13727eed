#pragma once

#include "store/clubtable.h"
#include "store/historytable.h"

namespace chess {

// Where the bookkeeping writes the club and history tables. Writing is all or nothing: false
// means the old file is still there, untouched.
class RecordStore {
  public:
    virtual ~RecordStore() = default;
    virtual bool writeClub(const ClubTable& club) = 0;
    virtual bool writeHistory(const HistoryTable& history) = 0;
};

}  // namespace chess
