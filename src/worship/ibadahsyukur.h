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

// The record of a thanksgiving service asked for by a member (a birthday, a new house …).
class TFIbadahSyukur : public WorshipEntryWindow {
    Q_OBJECT
public:
    TFIbadahSyukur();
    void searchClick() override;

    // " Ibadah "
    DatePicker* DateTimePicker1;
    QTimeEdit* DateTimePicker2;
    QComboBox* ComboBox1; // sector
    QComboBox* ComboBox2; // host kind
    QLineEdit* Edit2;     // host number
    QPushButton* SpeedButton1;
    QLineEdit* Edit3;     // host name
    QLineEdit* Edit4;     // reading
    QComboBox* ComboBox4; // occasion
    // " Pelayan Firman "
    QComboBox* ComboBox3; // preacher kind
    QLineEdit* Edit6;     // preacher number
    QPushButton* SpeedButton5;
    QLineEdit* Edit7; // preacher name
    QLineEdit* Edit8; // liturgist's NIMP
    QPushButton* SpeedButton2;
    QLineEdit* Edit9; // PKT's NIMP
    QPushButton* SpeedButton3;
    QLineEdit* Edit5; // attendance
    // " Persembahan "
    QLineEdit *Edit10, *Edit11;
    QPlainTextEdit* Memo1;
    // " Validasi Setor Duit "
    QLineEdit* Edit12; // NIJ of the elder on duty
    QPushButton* SpeedButton4;
    QLineEdit* Edit13; // name

    PreacherChoice* preacher;
    MemberSlot* host;
    MemberSlot* validator;

    void hostKindChanged();
    void hostPickClick();

    static QStringList occasions();

protected:
    void resetMore() override;
    void takeMore(const TQuery* record) override;

private:
    void pickElderNumber(QLineEdit* box);
};

class TFQRRepIbadahSyukur : public HomePrintout {
public:
    TFQRRepIbadahSyukur();
};

class TFCariIbadahSyukur : public WorshipSearchOf<TFIbadahSyukur, TFQRRepIbadahSyukur> {
    Q_OBJECT
public:
    TFCariIbadahSyukur();
};

} // namespace talwen
