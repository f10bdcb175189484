#pragma once

#include "reports/selectionwindow.h"

#include <memory>

namespace talwen {

class DatePicker;
class OfferingReportLayout;

// The frame of the offering report windows: a period of service dates, one optional filter that a
// check box switches on, and "Preview", which lists the services of the period with their offerings.
class OfferingReportWindow : public ReportSelectionWindow {
    Q_OBJECT
public:
    ~OfferingReportWindow() override;

    DatePicker* DateTimePicker1; // "Tanggal", the first day
    DatePicker* DateTimePicker2; // "Sampai", the last day
    QCheckBox* CheckBox1;
    QComboBox* ComboBox1;

    OfferingReportLayout* QuickRep1() const { return m_report.get(); }

    void FormActivate() override;

protected:
    // What a window of the family declares.
    struct Declaration {
        QString caption;
        QString checkCaption;
        QStringList items;
        QStringList select;    // the statement up to and including the period condition
        QString filter;        // the condition added for the checked list, binding :param
        QString param;         // its parameter name
        bool numeric = false;  // the list's value is bound as a whole number
        QString order;         // the order of the lines
        QString chosenCaption; // second description line for a chosen item: caption + item
        QString allCaption;    // second description line without a filter
    };
    OfferingReportWindow(const Declaration& declaration, std::unique_ptr<OfferingReportLayout> report);
    static Declaration bySector(const QString& caption, const QString& select);

    void Button1Click() override;

private:
    Declaration m_declaration;
    std::unique_ptr<OfferingReportLayout> m_report;
};

class TFRepPersembahanIbadahMinggu : public OfferingReportWindow {
    Q_OBJECT
public:
    TFRepPersembahanIbadahMinggu();
};

class TFRepPersembahanIbadahSektor : public OfferingReportWindow {
    Q_OBJECT
public:
    TFRepPersembahanIbadahSektor();
};

class TFRepPersembahanIbadahPelkat : public OfferingReportWindow {
    Q_OBJECT
public:
    TFRepPersembahanIbadahPelkat();
};

class TFRepPersembahanIbadahSyukur : public OfferingReportWindow {
    Q_OBJECT
public:
    TFRepPersembahanIbadahSyukur();
};

class TFRepPersembahanIbadahHariRayaGerejawi : public OfferingReportWindow {
    Q_OBJECT
public:
    TFRepPersembahanIbadahHariRayaGerejawi();
};

} // namespace talwen
