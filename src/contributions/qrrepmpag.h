#pragma once

#include "print/layout.h"

namespace talwen {

// "LAPORAN PEMBAYARAN MPAG": one line per paid member line of QReport, with the total, the number of
// lines and the number of living members.
class TFQRRepMPAG : public print::ReportLayout {
public:
    TFQRRepMPAG();

    print::Label* filter;  // "Filter : ..."
    print::Label* members; // living members of the congregation
};

} // namespace talwen
