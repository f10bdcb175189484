#pragma once

#include "officerframe.h"

namespace talwen {

// The register of the theology students who do their practicum in the congregation.
class TFMahasiswaPraktek : public OfficerEntryWindow {
    Q_OBJECT
public:
    TFMahasiswaPraktek();
    void SpeedButton2Click() override;
};

class TFCariMahasiswaPraktek : public OfficerSearchWindow {
    Q_OBJECT
public:
    TFCariMahasiswaPraktek();

protected:
    void handBack(const TQuery* record) override;
};

} // namespace talwen
