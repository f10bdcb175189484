#pragma once

#include "reports/memberlistframe.h"

namespace talwen {

// The list of elder and deacon terms with their members' data, from QReport.
class TFQRMajelis : public MemberListLayout {
public:
    TFQRMajelis();
};

} // namespace talwen
