#pragma once

#include <QString>

namespace talwen {

class TDM;

// The two header lines of every printed report: the church's name and address from the first
// row of gereja, or the texts that ask for them while the church is not set up.
struct ChurchHeader {
    QString name;
    QString address;
};

// Runs on the data module's query Q9.
ChurchHeader readChurchHeader(TDM* dm = nullptr);

} // namespace talwen
