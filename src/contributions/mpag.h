#pragma once

#include "data/loadedrecord.h"
#include "ui/window.h"
#include "ui/workinglist.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace talwen {

class DBGrid;
class DatePicker;
class DigitEdit;
class StatusPanels;

// MPAG payments: one receipt per payment, with its period, the day of payment and one line per
// paying member. The lines are gathered in the private working list mpag_detail_temp and stored
// with the receipt in one go; a receipt gets its number at the first save and keeps it.
class TFMPAG : public TalwenWindow {
    Q_OBJECT
public:
    TFMPAG();

    void FormActivate() override;

    // Shows a stored receipt, as the search window hands it over.
    void takeReceipt(const QString& number, const QString& periode, const QDate& paid);

    // The sum of the working list as last computed, in whole rupiah.
    qint64 total() const { return m_total; }

    QGroupBox* GroupBox1;        // " MPAG "
    QLineEdit* Edit1;            // No.Kwitansi
    QComboBox* ComboBox1;        // Periode
    DatePicker* DateTimePicker1; // Tgl.Bayar
    QLineEdit* Edit2;            // Total Nominal
    QGroupBox* GroupBox2;        // " Detail Pembayaran "
    QLineEdit* Edit3;            // NIJ
    QPushButton* SpeedButton6;   // "..." member picker
    QLineEdit* Edit4;            // Nama Jemaat
    DigitEdit* Edit5;            // Nominal
    QCheckBox* CheckBox1;        // Default
    QPushButton* Button1;        // "Add"
    QPushButton* Button2;        // "Batal"
    DBGrid* DBGrid1;             // the working list
    QPushButton* SpeedButton1;   // "Simpan"
    QPushButton* SpeedButton2;   // "Cari"
    QPushButton* SpeedButton3;   // "Cetak Kwitansi"
    QPushButton* SpeedButton4;   // "Reset Form"
    QPushButton* SpeedButton5;   // "Close"
    StatusPanels* StatusBar1;

    void CheckBox1Click();
    void SpeedButton6Click();
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

private:
    // Empties the working list and fills it with the stored lines of the receipt (none for
    // "[Auto]"), then shows it with its total.
    void showReceipt(const QString& number);
    // Takes a stored receipt's own period out of the list again.
    void dropExtraPeriod();
    void loadLines();
    void reopenList();
    void recomputeTotal();
    void resetLine();
    // True when the working list and the period are the stored receipt's.
    bool matchesStored(const QString& number);

    WorkingListGuard m_guard;
    // The receipt taken from the search window, with its lines.
    LoadedRecord m_loaded{QStringLiteral("mpag"),
                          QStringLiteral("no_kwitansi"),
                          {{QStringLiteral("mpag_detail"), QStringLiteral("no_kwitansi")}}};
    qint64 m_total = 0;
    // A stored receipt's period that the list of periods does not hold: in the list while that
    // receipt is shown.
    QString m_extraPeriod;
};

} // namespace talwen
