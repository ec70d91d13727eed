#pragma once

#include <QString>

namespace chess {

// A message the bookkeeping wants shown; the window turns it into word-table texts.
struct BookkeepingNotice {
    enum class Kind {
        CannotWrite,    // "Can`t find " and the file name
        ScoreAndPlace,  // "Your score: " and the score, "Your place: " and the place
        Bonus,          // "You get", the amount and " Zars!!!"
    };
    Kind kind = Kind::CannotWrite;
    QString fileName;
    int score = 0;
    int place = 0;
    int amount = 0;

    bool operator==(const BookkeepingNotice&) const = default;
};

// The questions that offer to repeat a failed hand-over to the service.
enum class RetryQuestion {
    CouldNotConnect,      // "Could not connect to server!" / "Repeat?"
    UnableToWriteResult,  // "Unable to write the result of the game!" / "Repeat?"
};

// Everything the bookkeeping shows or asks. The main window implements it; tests script it.
class BookkeepingView {
  public:
    virtual ~BookkeepingView() = default;
    virtual void playSound(const QString& name) = 0;
    // Shows question kind `kind` and returns the answer (1 first button, 2 second).
    virtual int askQuestion(int kind) = 0;
    virtual void showNotice(const BookkeepingNotice& notice) = 0;
    // True when the user answers "Yes".
    virtual bool askRepeat(RetryQuestion question) = 0;
    // Opens the world top-ten submission window with the score of a completed series.
    virtual void openSeriesSubmission(int seriesScore) = 0;
};

}  // namespace chess
