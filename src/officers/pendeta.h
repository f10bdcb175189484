#pragma once

#include "officerframe.h"

namespace talwen {

// The register of the congregation's pastors.
class TFPendeta : public OfficerEntryWindow {
    Q_OBJECT
public:
    TFPendeta();
    void SpeedButton2Click() override;
};

class TFCariPendeta : public OfficerSearchWindow {
    Q_OBJECT
public:
    TFCariPendeta();

protected:
    void handBack(const TQuery* record) override;
};

} // namespace talwen
