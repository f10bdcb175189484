#pragma once

#include "reports/repmajelis.h"

namespace talwen {

// "Laporan Majelis Per Jabatan": the active terms of elders or of deacons.
class TFRepMajelisPerJabatan : public ElderReportWindow {
    Q_OBJECT
public:
    TFRepMajelisPerJabatan();

    QComboBox* ComboBox1; // "Jabatan"

protected:
    void Button1Click() override;
};

} // namespace talwen
