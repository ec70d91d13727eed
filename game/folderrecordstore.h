#pragma once

#include <QString>
#include <utility>

#include "recordstore.h"

namespace chess {

// Writes the record files into one folder (the program folder) under their usual names.
class FolderRecordStore : public RecordStore {
  public:
    explicit FolderRecordStore(QString folder) : folder_(std::move(folder)) {}

    bool writeClub(const ClubTable& club) override;
    bool writeHistory(const HistoryTable& history) override;

    QString pathOf(RecordKind kind) const;

  private:
    QString folder_;
};

}  // namespace chess
