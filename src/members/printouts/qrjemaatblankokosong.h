#pragma once

#include "print/layout.h"

namespace talwen {

// The empty registration form "Form Pendaftaran Warga Jemaat", bound to no data, filled in by hand.
class TFQRJemaatBlankoKosong : public print::ReportLayout {
public:
    TFQRJemaatBlankoKosong();
};

} // namespace talwen
