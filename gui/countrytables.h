// The country tables of the passport and the account windows: one table per continent (1 Europe,
// 2 Asia, 3 North America, 4 South America, 5 Oceania, 6 Africa), entry 0 of each "Unknown", each
// entry with its flag picture. A country code is the continent digit, "-" and the entry's index
// padded to three digits ("1-001" is Russia).
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

namespace chess {

struct CountryEntry {
    int continent = 1;
    int index = 0;
    QString flag;  // picture name under :/flags/
    QString english;
    QString russian;

    // The name in a language: Russian for Russian, English for the others.
    QString name(int language) const { return language == 1 ? russian : english; }
    QImage flagImage() const;
    QIcon icon() const;
};

class CountryTables {
  public:
    static constexpr int Continents = 6;

    // The entries of continent 1..6 in index order; empty for any other number.
    static const QList<CountryEntry>& continent(int continent);
    // The entry a country code names, or nullptr.
    static const CountryEntry* find(const QString& code);
    // "d-nnn".
    static QString code(int continent, int index);
};

// The entries of continent 1..6, entry 0 "Unknown" first; empty for any other number.
inline const QList<CountryEntry>& countriesOf(int continent) {
    return CountryTables::continent(continent);
}

}  // namespace chess
