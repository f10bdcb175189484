#pragma once

#include "print/layout.h"

namespace talwen {

// The family card "Kartu Keluarga Jemaat": the family's header as the family detail shows it, and
// one line per member of Q4 (the family's member list loaded by the family detail).
class TFQRJemaat : public print::ReportLayout {
public:
    TFQRJemaat();

    print::Label* QRLabel15;  // NIK
    print::Label* QRLabel16;  // name of the family head
    print::Label* QRLabel17;  // address
    print::Label* QRLabel18;  // registration date
    print::Label* QRLabel19;  // form of address (Bpk., Ibu ...)
    print::Label* QRLabel20;  // sector
    print::Picture* QRImage1; // the family photo
};

} // namespace talwen
