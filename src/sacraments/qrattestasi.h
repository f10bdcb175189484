#pragma once

#include "print/layout.h"

namespace talwen {

class TQuery;

// The transfer form of one attestation: the family that moves, where to or from, and the family
// members who move along, one line each, over as many pages as they need. Bound to Q4.
class TFQRAttestasi : public print::ReportLayout {
public:
    TFQRAttestasi();

    // Reads the attestation with its followers into Q4 and fills the form's header from it. False
    // when no such attestation is stored.
    bool load(const QString& number);

    // Header fields filled before the preview.
    print::Label* status;     // "Status Attestasi : Pindah KELUAR"
    print::Label* number;     // no_att
    print::Label* familyName; // nama
    print::Label* oldAddress;
    print::Label* sector;
    print::Label* church; // pindah_ke_dari_jemaat
    print::Label* newAddress;
};

} // namespace talwen
