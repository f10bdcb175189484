/*
 * Reads the church name and address for report headers from the first row of gereja, using the
 * data module's Q9. When the table is empty it returns texts asking for them.
 */
#include "churchheader.h"

#include "dm.h"

namespace talwen {

ChurchHeader readChurchHeader(TDM* dm) {
    // A null module means the global DM.
    TDM* d = dm ? dm : DM;
    d->Q9->setSql({QStringLiteral("select * from gereja")});
    d->Q9->open();
    if (d->Q9->isEmpty())
        return {QStringLiteral("Nama Gereja belum dimasukkan"),
                QStringLiteral("Alamat Gereja belum dimasukkan")};
    d->Q9->first();
    return {d->Q9->field(QStringLiteral("nama_gereja")).asString(),
            d->Q9->field(QStringLiteral("alamat")).asString()};
}

} // namespace talwen
