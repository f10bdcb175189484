#pragma once

#include "print/layout.h"

namespace talwen {

// The printed division of the elder groups, from Q5: one "Group :" band for each group with the
// column titles under it, then its elders and deacons.
class TFQRGroupMajelis : public print::ReportLayout {
public:
    TFQRGroupMajelis();

    // "Cetak Berdasarkan : ...", set by the print window before the preview.
    print::Label* subtitle;
};

} // namespace talwen
