#pragma once

#include "data/loadedrecord.h"
#include "ui/window.h"
#include "ui/workinglist.h"

#include <QDate>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talwen {

class DBGrid;
class DigitEdit;
class StatusPanels;
class TQuery;
class UpperEdit;

// One loan form of church goods: who borrows, for what, and the item lines. A borrow line
// ("PINJAM") notes the condition of the goods as they went out, a return line ("KEMBALI") the
// condition as they came back; an item has at most one line of each. The lines are edited in the
// connection's private working list and stored with the form by "Simpan". A form saved with
// "Kembali Lengkap ?" = "Ya" is closed: the search window no longer opens it.
class TFPeminjamanBarang : public TalwenWindow {
    Q_OBJECT
public:
    TFPeminjamanBarang();

    void FormActivate() override;

    // Takes the form of the search window's current row and loads its item lines.
    void takeForm(const TQuery* row);

    // "Simpan" with the day the form number carries (the workstation's date when the user saves).
    void save(const QDate& today);

    QGroupBox* GroupBox1;       // " Blanko "
    QLineEdit* Edit1;           // "Nomor"
    QLineEdit* Edit2;           // "Tanggal"
    QComboBox* ComboBox1;       // "Peminjam"
    QLineEdit* Edit3;           // "No.Induk"
    QPushButton* SpeedButton1;  // "..." borrower picker
    UpperEdit* Edit4;           // "Nama"
    QLineEdit* Edit5;           // "SekPel"
    QLineEdit* Edit6;           // "Keperluan"
    QRadioButton* RadioButton1; // "Ya"
    QRadioButton* RadioButton2; // "Tidak"
    QGroupBox* GroupBox2;       // " Barang "
    QComboBox* ComboBox2;       // "Status"
    QLineEdit* Edit7;           // "Nama Barang"
    DigitEdit* Edit8;           // "Qty."
    QLineEdit* Edit9;           // "Kondisi Pinjam"
    QLineEdit* Edit10;          // "Kondisi Kembali"
    QPushButton* Button1;       // "Add/Update"
    QPushButton* Button2;       // "Hapus"
    DBGrid* DBGrid1;
    QPushButton* SpeedButton2; // "Simpan"
    QPushButton* SpeedButton3; // "Cari"
    QPushButton* SpeedButton4; // "Reset Form"
    QPushButton* SpeedButton5; // "Close"
    StatusPanels* StatusBar1;

    void ComboBox1Change();
    void ComboBox2Change();
    void SpeedButton1Click();
    void Button1Click();
    void Button2Click();
    void DBGrid1DblClick();
    void SpeedButton3Click();

private:
    bool confirmStillOut();
    // Shows a form number and fills the working list with that form's stored lines ("[Auto]":
    // none).
    void showForm(const QString& number);
    void loadLines();
    void showLines();
    void resetItem();
    // Which condition box the user may type into: the borrow condition for "PINJAM", the return
    // condition for "KEMBALI".
    void lockConditions(bool returning);
    // The values of the form as they will be stored; false (with the message shown) when the form
    // cannot be stored as it stands.
    bool readForm(QDate* date, qint64* sector);
    bool hasLines();
    void bindForm(TQuery* q, const QDate& date, qint64 sector) const;

    WorkingListGuard m_lines;
    // The form taken from the search window, with its item lines.
    LoadedRecord m_loaded{QStringLiteral("pinjam_barang"),
                          QStringLiteral("no_blanko"),
                          {{QStringLiteral("pinjam_barang_detail"), QStringLiteral("no_blanko")}}};
};

} // namespace talwen
