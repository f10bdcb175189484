#pragma once

#include "registrationprint.h"

namespace talwen {

// The application form for a baptism ("FORM PERMOHONAN PELAYANAN BAPTISAN").
class TFQRDaftarBaptis : public RegistrationPrint {
public:
    TFQRDaftarBaptis();
};

} // namespace talwen
