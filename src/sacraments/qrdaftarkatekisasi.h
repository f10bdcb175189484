#pragma once

#include "registrationprint.h"

namespace talwen {

// The application form for catechism and confirmation ("FORM PERMOHONAN PELAYANAN KATEKISASI SIDI").
class TFQRDaftarKatekisasi : public RegistrationPrint {
public:
    TFQRDaftarKatekisasi();

    // The presiding pastor's name on the signature line (read by the search window before printing).
    print::Label* QRLabelPendeta;
};

} // namespace talwen
