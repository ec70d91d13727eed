#include "gui/countrytables.h"

#include <QFile>
#include <array>

namespace chess {

QIcon CountryEntry::icon() const {
    return QIcon(QStringLiteral(":/flags/%1.png").arg(flag));
}

const QList<CountryEntry>& countriesOf(int continent) {
    static const std::array<QList<CountryEntry>, 7> tables = [] {
        std::array<QList<CountryEntry>, 7> t;
        QFile f(QStringLiteral(":/flags/countries.tsv"));
        if (!f.open(QIODevice::ReadOnly)) return t;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QStringList c = line.split(QLatin1Char('\t'));
            if (c.size() < 5) continue;
            const int k = c[0].toInt();
            if (k >= 1 && k <= 6) t[k].append({c[2], c[3], c[4]});
        }
        return t;
    }();
    static const QList<CountryEntry> none;
    return continent >= 1 && continent <= 6 ? tables[continent] : none;
}

}  // namespace chess
