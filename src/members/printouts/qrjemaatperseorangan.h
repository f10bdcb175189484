#pragma once

#include "print/layout.h"

namespace talwen {

// The member card "Kartu Jemaat" [Pemutahiran Data]: the member of Q5 (loaded by the member entry)
// for the member to check and bring up to date.
class TFQRJemaatPerseorangan : public print::ReportLayout {
public:
    TFQRJemaatPerseorangan();

    print::Label* QRLabel15;  // NIK
    print::Label* QRLabel16;  // name of the family head
    print::Label* QRLabel36;  // registration number
    print::Label* QRLabel37;  // registration date
    print::Picture* QRImage1; // the member's photo
};

} // namespace talwen
