#pragma once

#include "reports/memberlistframe.h"

namespace talwen {

// Members grouped by family, from QReport ("Semua Jemaat").
class TFQRWargaJemaat : public MemberListLayout {
public:
    TFQRWargaJemaat();
};

} // namespace talwen
