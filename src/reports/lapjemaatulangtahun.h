#pragma once

#include "print/layout.h"
#include "reports/selectionwindow.h"

#include <memory>

class QDateEdit;

namespace talwen {

class DatePicker;

// The birthday list printed by TFLapJemaatUlangTahun, from Q3.
class TFQRJemaatUlangTahun : public print::ReportLayout {
public:
    TFQRJemaatUlangTahun();

    print::Label* sectorLine;   // "SekPel : ..."
    print::Label* categoryLine; // "PelKat : ..."
    print::Label* spanLine;     // "Ulang Tahun Tanggal : ..."
};

// "Laporan Jemaat Ulang Tahun": the members whose birthday lies in a span of days and months,
// optionally of one sector and one category ministry.
class TFLapJemaatUlangTahun : public ReportSelectionWindow {
    Q_OBJECT
public:
    TFLapJemaatUlangTahun();
    ~TFLapJemaatUlangTahun() override;

    DatePicker* DateTimePicker1; // "Tanggal"
    DatePicker* DateTimePicker2; // "Sampai"
    QCheckBox* CheckBox1;        // "SekPel"
    QComboBox* ComboBox1;
    QCheckBox* CheckBox2; // "PelKat"
    QComboBox* ComboBox2;

    // The window's own report layout.
    TFQRJemaatUlangTahun* QuickRep1() const { return m_report.get(); }

    void FormActivate() override;

    // "Januari" ... "Desember".
    static QString monthName(int month);

protected:
    void Button1Click() override;

private:
    std::unique_ptr<TFQRJemaatUlangTahun> m_report;
};

} // namespace talwen
