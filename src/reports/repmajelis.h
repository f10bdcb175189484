#pragma once

#include "reports/selectionwindow.h"

#include <functional>

namespace talwen {

class TQuery;

// The frame of the elder report windows: the terms of living members with the status asked for,
// narrowed by a window's filter lines, listed by TFQRMajelis.
class ElderReportWindow : public ReportSelectionWindow {
    Q_OBJECT
protected:
    using ReportSelectionWindow::ReportSelectionWindow;

    // Fills QReport and shows the preview with the filter text; bind sets the filter's parameters.
    void previewTerms(const QString& status, const QStringList& filter,
                      const std::function<void(TQuery*)>& bind, const QString& filterText);
};

// "Laporan Majelis Jemaat": every active term.
class TFRepMajelis : public ElderReportWindow {
    Q_OBJECT
public:
    TFRepMajelis();

protected:
    void Button1Click() override;
};

} // namespace talwen
