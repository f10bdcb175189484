#pragma once

#include "homeservice.h"
#include "worshipsearch.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace talwen {

class DatePicker;
class PickedRow;

// The record of a service in a service sector, usually in a member's house.
class TFIbadahSektor : public WorshipEntryWindow {
    Q_OBJECT
public:
    TFIbadahSektor();
    void searchClick() override;

    // " Ibadah "
    DatePicker* DateTimePicker1;
    QTimeEdit* DateTimePicker2;
    QComboBox* ComboBox1; // sector
    QComboBox* ComboBox2; // host kind
    QLineEdit* Edit2;     // host number
    QPushButton* SpeedButton1;
    QLineEdit* Edit3; // host name
    QLineEdit* Edit4; // reading
    QLineEdit* Edit5; // sermon theme
    // " Pelayan Firman "
    QComboBox* ComboBox3; // preacher kind
    QLineEdit* Edit6;     // preacher number
    QPushButton* SpeedButton5;
    QLineEdit* Edit7; // preacher name
    QLineEdit* Edit8; // "[NIMP]name" of the liturgist
    QPushButton* SpeedButton2;
    QLineEdit* Edit9; // "[NIMP]name" of the PKT
    QPushButton* SpeedButton3;
    // " Persembahan & Jumlah Jemaat "
    QLineEdit *Edit10, *Edit11, *Edit14;
    QPlainTextEdit* Memo1;
    // " Validasi Setor Duit "
    QLineEdit* Edit12; // coordinator's NIJ
    QPushButton* SpeedButton4;
    QLineEdit* Edit13; // coordinator's name

    PreacherChoice* preacher;
    MemberSlot* host;
    MemberSlot* coordinator;

    void hostKindChanged();
    void hostPickClick();
    void coordinatorPickClick();

    // The host kind of a stored host number: "Presbiter", "Pendeta" for a number of the pastor
    // register, "Jemaat" otherwise.
    static QString hostKindOf(const QString& number);
    // The elder term with a PIN by which a member confirms as coordinator: the active one first,
    // then the latest. The row holds nimp, pnt_dkn and nama_gabung; :ni is the member's NIJ.
    static QStringList coordinatorTerm();

protected:
    void resetMore() override;
    void takeMore(const TQuery* record) override;
    void bindMore(TQuery* q) const override;

private:
    MemberPick sectorMembers() const;
    void pickLiturgist(QLineEdit* box);
};

class TFQRRepIbadahSektor : public HomePrintout {
public:
    TFQRRepIbadahSektor();
};

class TFCariIbadahSektor : public WorshipSearchOf<TFIbadahSektor, TFQRRepIbadahSektor> {
    Q_OBJECT
public:
    TFCariIbadahSektor();

protected:
    bool mayOpen(const TQuery* record) override;
};

} // namespace talwen
