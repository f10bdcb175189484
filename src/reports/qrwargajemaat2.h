#pragma once

#include "reports/memberlistframe.h"

namespace talwen {

// The flat member list of the per-sector, per-category, blood-group and life-status reports, from
// QReport.
class TFQRWargaJemaat2 : public MemberListLayout {
public:
    TFQRWargaJemaat2();
};

} // namespace talwen
