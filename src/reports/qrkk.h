#pragma once

#include "reports/memberlistframe.h"

namespace talwen {

// Family heads, from Q1.
class TFQRKK : public MemberListLayout {
public:
    TFQRKK();
};

} // namespace talwen
