// The country tables of the account window, one per continent (1 Europe .. 6 Africa), read from
// the compiled-in table with their flags.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace chess {

struct CountryEntry {
    QString flag;  // resource name under :/flags/
    QString english;
    QString russian;
    QIcon icon() const;
    // The name shown: Russian in Russian, English otherwise.
    QString name(int language) const { return language == 1 ? russian : english; }
};

// The entries of continent 1..6, entry 0 "Unknown" first; empty for any other number.
const QList<CountryEntry>& countriesOf(int continent);

}  // namespace chess
