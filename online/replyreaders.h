// The ways a service reply is read. A reply is single-byte text (Windows-1251 decoded into a
// QString one character per byte); "$" starts a record, "*" ends a list entry, "#" ends an
// acknowledgement.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace chess::reply {

// True when the two characters of pair stand next to each other anywhere in the reply.
bool foundAnywhere(const QString& reply, QLatin1StringView pair);

// True when the service refused: "no" before the record starts (before the first "$", or
// anywhere in a reply without a record). A record may hold "no" in a city, nick or e-mail
// ("Genova", "Snow") without being a refusal.
bool refused(const QString& reply);

// The fields of the record that follows the first "$", up to the next end character (or the
// end of the reply), cut at every separator. Nothing when the reply holds no "$".
std::optional<QStringList> recordFields(const QString& reply, QChar separator,
                                        QChar end = QLatin1Char('$'));

// The entries of a list reply: each starts at a "$" and ends before the next "*", cut at
// blanks; at most maxEntries are read.
QList<QStringList> listEntries(const QString& reply, int maxEntries);

// The number after the first "$", up to the next "$" (or the end). With stopAtLetterN the run
// ends at the first character that is "n" or not a digit.
std::optional<int> firstNumber(const QString& reply, bool stopAtLetterN = false);

// The run of digits after the last "$".
std::optional<int> lastNumber(const QString& reply);

// After the last "$", up to the next "#": the second and third characters are "ok".
bool acknowledged(const QString& reply);

// The account service's decimal numbers: the first character that is neither a blank, "-"
// nor a digit is the decimal separator. Empty text gives fallback; bad text nothing.
std::optional<double> accountDecimal(const QString& text, double fallback = 0.0);
// The tournament operations' decimal numbers: a plain float text.
std::optional<double> tourDecimal(const QString& text);
// A whole number, strictly.
std::optional<int> integer(const QString& text);

// The number writer for ratings sent to the account service: 0 below 0.00001 in magnitude,
// else the shortest text with "." as the decimal separator.
QString writeAccountNumber(double value);
// The rating text of the tournament and table operations.
QString writeTourNumber(double value);

}  // namespace chess::reply
