/*
 * Reads a service reply by position: each reader finds a marker ("$", "*" or "#"), takes the text
 * after it and cuts or converts it. The number readers end in integer, and the decimal readers and
 * writers convert ratings in both directions. A failure comes back as an empty optional or false,
 * so a caller can reject a whole record when one field does not read.
 */
#include "online/replyreaders.h"

#include <QLocale>
#include <cmath>

namespace chess::reply {

bool foundAnywhere(const QString& reply, QLatin1StringView pair) {
    return reply.contains(pair);
}

// Only the text before the first "$" is searched, so "no$..." is refused while "$Genova ..." is
// not; a reply with no "$" is searched whole.
bool refused(const QString& reply) {
    const qsizetype start = reply.indexOf(QLatin1Char('$'));
    const QStringView head = start < 0 ? QStringView(reply) : QStringView(reply).left(start);
    return head.contains(QLatin1StringView("no"));
}

// split keeps empty pieces, so two separators in a row give an empty field and the later fields
// keep their positions, e.g. "$a  b$" gives "a", "", "b".
std::optional<QStringList> recordFields(const QString& reply, QChar separator, QChar end) {
    const qsizetype start = reply.indexOf(QLatin1Char('$'));
    if (start < 0) return std::nullopt;
    qsizetype stop = reply.indexOf(end, start + 1);
    if (stop < 0) stop = reply.size();
    // Surrounded by one separator each side, every piece that a separator follows is a field:
    // that is exactly the record cut at its separators.
    return reply.mid(start + 1, stop - start - 1).split(separator);
}

QList<QStringList> listEntries(const QString& reply, int maxEntries) {
    QList<QStringList> entries;
    qsizetype pos = 0;
    while (entries.size() < maxEntries) {
        const qsizetype start = reply.indexOf(QLatin1Char('$'), pos);
        if (start < 0) break;
        qsizetype stop = reply.indexOf(QLatin1Char('*'), start + 1);
        if (stop < 0) stop = reply.size();
        entries.append(reply.mid(start + 1, stop - start - 1).split(QLatin1Char(' ')));
        // The next search starts at the "*" just found. When an entry has no "*" its stop is the
        // end of the reply and the next search finds nothing, so the loop ends. Example: "$1 a*$2
        // b*" gives [1, a] and [2, b].
        pos = stop;
    }
    return entries;
}

std::optional<int> integer(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<int> firstNumber(const QString& reply, bool stopAtLetterN) {
    const qsizetype start = reply.indexOf(QLatin1Char('$'));
    if (start < 0) return std::nullopt;
    qsizetype stop = start + 1;
    if (stopAtLetterN) {
        // Only ASCII digits extend the run, so "$12n5" gives 12; an empty run, as in "$n", gives
        // nothing because integer rejects empty text.
        while (stop < reply.size() && reply[stop] != QLatin1Char('n') &&
               reply[stop] >= QLatin1Char('0') && reply[stop] <= QLatin1Char('9'))
            ++stop;
    } else {
        // Here all the text up to the next "$" must be the number: "$42$" gives 42, "$42 x$" gives
        // nothing.
        stop = reply.indexOf(QLatin1Char('$'), start + 1);
        if (stop < 0) stop = reply.size();
    }
    return integer(reply.mid(start + 1, stop - start - 1));
}

std::optional<int> lastNumber(const QString& reply) {
    const qsizetype start = reply.lastIndexOf(QLatin1Char('$'));
    if (start < 0) return std::nullopt;
    // isDigit alone would also accept non-ASCII digits; the code limit keeps the run to "0" to
    // "9", e.g. "$7$15ab" gives 15.
    qsizetype stop = start + 1;
    while (stop < reply.size() && reply[stop].isDigit() && reply[stop].unicode() < 128) ++stop;
    return integer(reply.mid(start + 1, stop - start - 1));
}

bool acknowledged(const QString& reply) {
    const qsizetype start = reply.lastIndexOf(QLatin1Char('$'));
    if (start < 0) return false;
    qsizetype stop = reply.indexOf(QLatin1Char('#'), start + 1);
    if (stop < 0) stop = reply.size();
    const QStringView collected = QStringView(reply).mid(start + 1, stop - start - 1);
    // The first collected character is skipped: "$ ok#" and "$+ok#" are acknowledged, "$ok#" is
    // not.
    return collected.size() >= 3 && collected.mid(1, 2) == QLatin1StringView("ok");
}

std::optional<double> accountDecimal(const QString& text, double fallback) {
    // An empty field returns fallback, so callers can keep the value a record already had.
    if (text.isEmpty()) return fallback;
    QString t = text;
    // Only the first such character becomes ".": "12,5" reads as 12.5, while "1,2,3" becomes
    // "1.2,3" and fails to parse.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c != QLatin1Char(' ') && c != QLatin1Char('-') &&
            !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            t[i] = QLatin1Char('.');
            break;
        }
    }
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> tourDecimal(const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString writeTourNumber(double value) {
    // FloatingPointShortest writes the fewest digits that read back to the same double, e.g.
    // 1500.5 gives "1500.5".
    return QString::number(value, 'g', QLocale::FloatingPointShortest).replace(',', '.');
}

QString writeAccountNumber(double value) {
    // Tiny magnitudes go out as "0" rather than in exponent form.
    if (std::fabs(value) < 0.00001) return QStringLiteral("0");
    return writeTourNumber(value);
}

}  // namespace chess::reply
