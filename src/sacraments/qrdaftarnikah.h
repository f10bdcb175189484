#pragma once

#include "registrationprint.h"

namespace talwen {

// The application form for a church marriage blessing ("FORM PERMOHONAN PEMBERKATAN NIKAH GEREJA").
class TFQRDaftarNikah : public RegistrationPrint {
public:
    TFQRDaftarNikah();

    // The presiding pastor's name over "Ketua" (read by the search window before printing).
    print::Label* QRLabelKetua;

private:
    // place + "," + date, as the form prints places and dates
    QString at(const QString& placeColumn, const QString& dateColumn) const;
    bool hasGuardian(const QString& side) const;
};

} // namespace talwen
