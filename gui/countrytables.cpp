/*
 * Reads the continent tables from a tab-separated resource once, on first use, and answers lookups
 * by continent or by country code from them. A row is kept only when its continent is in range and
 * its index is the next one in order, so an entry's index always equals its position in its list.
 */
#include "countrytables.h"

#include <QFile>
#include <array>

namespace chess {

namespace {

std::array<QList<CountryEntry>, CountryTables::Continents + 1> load() {
    // Slot 0 stays empty, so a continent number indexes the array directly.
    std::array<QList<CountryEntry>, CountryTables::Continents + 1> tables;
    QFile f(QStringLiteral(":/flags/countries.tsv"));
    // Without the resource every table stays empty, and every lookup then finds nothing.
    if (!f.open(QIODevice::ReadOnly)) return tables;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() < 5) continue;
        CountryEntry e;
        e.continent = cols[0].toInt();
        e.index = cols[1].toInt();
        e.flag = cols[2];
        e.english = cols[3];
        e.russian = cols[4];
        if (e.continent < 1 || e.continent > CountryTables::Continents) continue;
        // The file lists every table in index order.
        if (e.index != tables[e.continent].size()) continue;
        tables[e.continent].append(e);
    }
    return tables;
}

const std::array<QList<CountryEntry>, CountryTables::Continents + 1>& tables() {
    // Built on the first call and shared by all later calls.
    static const auto t = load();
    return t;
}

}  // namespace

QImage CountryEntry::flagImage() const {
    return QImage(QStringLiteral(":/flags/%1.png").arg(flag));
}

QIcon CountryEntry::icon() const { return QIcon(QStringLiteral(":/flags/%1.png").arg(flag)); }

const QList<CountryEntry>& CountryTables::continent(int continent) {
    static const QList<CountryEntry> none;
    if (continent < 1 || continent > Continents) return none;
    return tables()[continent];
}

const CountryEntry* CountryTables::find(const QString& code) {
    // "3-012" names continent 3, index 12; any other length, or no dash in the second place, is
    // rejected.
    if (code.size() != 5 || code[1] != QLatin1Char('-')) return nullptr;
    // A first character that is not 1 to 6 gives the empty list, which the index check below then
    // rejects.
    const QList<CountryEntry>& list = continent(code[0].unicode() - u'0');
    bool ok = false;
    const int index = code.mid(2).toInt(&ok);
    if (!ok || index < 0 || index >= list.size()) return nullptr;
    return &list[index];
}

QString CountryTables::code(int continent, int index) {
    // code(1, 7) gives "1-007".
    return QString::number(continent) + QLatin1Char('-') +
           QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0'));
}

}  // namespace chess
