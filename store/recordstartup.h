#pragma once

#include <QString>

#include "clubtable.h"
#include "historytable.h"

namespace chess {

// The start-up step for the record files: each file is checked and then read, the club first,
// then the network history, then the engine history. The first file that is missing or damaged
// stops the start; the caller shows "The file is incorrect or is absent: " with its name and
// ends the program.
class RecordStartup {
  public:
    struct Result {
        bool ok = false;
        QString failedFile;  // the file name, e.g. "Chess.net", when not ok
        RecordValidity validity = RecordValidity::Valid;
        // The club file's distribution label (positions 8-10 of its sum line), when it was read.
        QString distributionLabel;
    };

    static Result load(const QString& folder, ClubTable& club, HistoryTable& networkHistory,
                       HistoryTable& engineHistory);
};

}  // namespace chess
