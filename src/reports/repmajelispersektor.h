#pragma once

#include "reports/repmajelis.h"

namespace talwen {

// "Laporan Majelis Per Sektor": the active terms of a region or of one service sector.
class TFRepMajelisPerSektor : public ElderReportWindow {
    Q_OBJECT
public:
    TFRepMajelisPerSektor();

    void FormActivate() override;

    QRadioButton* RadioButton1; // "Wilayah"
    QComboBox* ComboBox1;
    QRadioButton* RadioButton2; // "Sektor"
    QComboBox* ComboBox2;

    void RadioButton1Click();
    void RadioButton2Click();

protected:
    void Button1Click() override;
};

} // namespace talwen
