#pragma once

#include "reports/repmajelis.h"

namespace talwen {

// "Laporan Majelis Per Jenis Kelamin": the active terms of men or of women.
class TFRepMajelisPerSex : public ElderReportWindow {
    Q_OBJECT
public:
    TFRepMajelisPerSex();

    QComboBox* ComboBox1; // "Jenis Kelamin"

protected:
    void Button1Click() override;
};

} // namespace talwen
