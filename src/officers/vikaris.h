#pragma once

#include "officerframe.h"

namespace talwen {

// The register of the vicars serving in the congregation.
class TFVikaris : public OfficerEntryWindow {
    Q_OBJECT
public:
    TFVikaris();
    void SpeedButton2Click() override;
};

class TFCariVikaris : public OfficerSearchWindow {
    Q_OBJECT
public:
    TFCariVikaris();

protected:
    void handBack(const TQuery* record) override;
};

} // namespace talwen
