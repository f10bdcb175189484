#pragma once

#include "reports/selectionwindow.h"

namespace talwen {

// "Laporan Jemaat Status Hidup": the members of one life status; TFQRWargaJemaat2 on QReport.
class TFRepJemaatStsHidup : public ReportSelectionWindow {
    Q_OBJECT
public:
    TFRepJemaatStsHidup();

    QComboBox* ComboBox1; // "Status Hidup"

protected:
    void Button1Click() override;
};

} // namespace talwen
