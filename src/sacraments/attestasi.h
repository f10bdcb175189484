#pragma once

#include "data/loadedrecord.h"
#include "ui/window.h"
#include "ui/workinglist.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talwen {

class DatePicker;
class DBGrid;
class StatusPanels;
class TQuery;
class UpperEdit;

// The attestation of a family that moves to another congregation (KELUAR) or arrives from one
// (MASUK): the main person, the family members who move along (the followers, kept in the working
// list attestasi_detail_temp while the window is open) and the letters. An outgoing attestation
// marks the main person and every follower as "Attestasi" in the member register and is final once
// saved; an incoming one stays editable.
class TFAttestasi : public TalwenWindow {
    Q_OBJECT
public:
    TFAttestasi();

    void FormActivate() override;

    // Takes an attestation of the search window's current row into the window.
    void takeAttestation(const TQuery* record);

    static const QString Outgoing; // "KELUAR"
    static const QString Incoming; // "MASUK"
    // The refusal to open or change an outgoing attestation once saved.
    static const QString Final;
    // The relations a follower may have to the main person.
    static QStringList relations();

    // " Dokumentasi "
    QGroupBox* GroupBox1;
    QLineEdit* Edit1;            // "No.Attestasi"
    DatePicker* DateTimePicker1; // "Tanggal"
    QComboBox* ComboBox1;        // "Status Attestasi"
    QLineEdit* Edit2;            // "No.Surat Masuk"
    // " Jemaat "
    QGroupBox* GroupBox2;
    QLineEdit* Edit3;          // "Nomor Induk"
    QPushButton* SpeedButton1; // "..." the member who moves
    UpperEdit* Edit4;          // "Nama"
    QLineEdit* Edit5;          // "Alamat Lama"
    QLineEdit* Edit11;         // "SekPel"
    QLineEdit* Edit6;          // "Pindah Ke/Dari Jemaat"
    QLineEdit* Edit7;          // "Alamat Baru"
    // " Pengikut "
    QGroupBox* GroupBox3;
    QLineEdit* Edit8;            // "No.Induk"
    QPushButton* SpeedButton2;   // "..." a family member who moves along
    QLineEdit* Edit9;            // "Nama"
    QComboBox* ComboBox2;        // "Hub.Keluarga"
    QLineEdit* Edit10;           // "Tp.Lahir"
    DatePicker* DateTimePicker2; // "Tg.Lahir"
    QPlainTextEdit* Memo1;       // "Keterangan"
    QPushButton* Button1;        // "Add"
    QPushButton* Button2;        // "Hapus"
    DBGrid* DBGrid1;             // the working list (QTemp3)
    QPushButton* SpeedButton3;   // "Simpan"
    QPushButton* SpeedButton4;   // "Cari"
    QPushButton* SpeedButton5;   // "Reset Form"
    QPushButton* SpeedButton6;   // "Close"
    StatusPanels* StatusBar1;

    void ComboBox1Change();
    void Edit1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Button1Click();
    void Button2Click();
    void DBGrid1DblClick();
    void SpeedButton3Click();
    void SpeedButton4Click();

private:
    // The boxes' states for a status: which are typed and which come from the picker.
    void applyStatus(const QString& status);
    void clearFollower();
    void showFollowers();
    // Empties the working list and fills it with the stored followers of the number on screen.
    void loadFollowers();
    // Writes the attestation on screen; returns its number.
    QString store(bool stored);
    // The active elder terms and board seats of the members an outgoing attestation takes away,
    // one line each; empty when there are none.
    QStringList activeOffices() const;

    WorkingListGuard m_followers;
    // The attestation taken from the search window, with its followers.
    LoadedRecord m_loaded{QStringLiteral("attestasi"),
                          QStringLiteral("no_att"),
                          {{QStringLiteral("attestasi_detail"), QStringLiteral("no_att")}}};
    QString m_status; // the status whose rules the boxes follow
    // Whether the follower's birth date was given (picked or typed), not only reset to today.
    bool m_bornGiven = false;
};

} // namespace talwen
