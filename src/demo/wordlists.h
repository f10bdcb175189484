#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace talwen::demo::Words {

// An ethnic group of the congregation: its word for the member's "Suku", its family names and
// the towns its members come from.
struct Ethnicity {
    QString suku;
    QStringList surnames;
    QStringList towns;
    int weight;
};
const std::vector<Ethnicity>& ethnicities();

const QStringList& menNames();
const QStringList& womenNames();

// Where the congregation lives: the town and the neighbourhoods of the ten service sectors
// (1 to 5 in the north, 6 to 10 in the south).
QString town();
const QStringList& neighbourhoods(); // index = sector - 1
const QStringList& streets();        // street names, shared by all sectors

const QStringList& occupations();    // adults of working age
const QStringList& majors();         // fields of study
const QStringList& bachelorTitles(); // S1
const QStringList& masterTitles();   // S2
const QStringList& skills();
const QStringList& emailDomains();
const QStringList& otherChurches(); // congregations members come from or move to
const QStringList& hospitals();

const QStringList& bibleReadings();
const QStringList& sermonThemes();
const QStringList& evaluations();
const QStringList& choirs();
const QStringList& annualThemes();
const QStringList& campuses();
const QStringList& loanItems();
const QStringList& loanPurposes();
const QStringList& returnConditions();
const QStringList& endReasons(); // why an elder's term ended early

} // namespace talwen::demo::Words
