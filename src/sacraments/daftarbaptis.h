#pragma once

#include "registrationframe.h"

class QCheckBox;
class QComboBox;
class QTimeEdit;

namespace talwen {

// "Pendaftaran Baptis": a child registered for baptism with the parents, the dates of the pastoral
// talk and of the baptism, the documents handed in and whether the baptism took place.
class TFDaftarBaptis : public RegistrationWindow {
    Q_OBJECT
public:
    TFDaftarBaptis();

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit5, *Edit13;               // child
    QLineEdit *Edit10, *Edit11, *Edit12, *Edit14, *Edit15, *Edit19;  // father, address, telephone
    QLineEdit *Edit16, *Edit17, *Edit18, *Edit20, *Edit21;           // mother, marriage certificate
    QLineEdit *Edit6, *Edit7, *Edit8;                                // the other church
    QLineEdit* Edit9;                                                // "Dilayani Oleh Pdt."
    DatePicker *DateTimePicker4, *DateTimePicker5, *DateTimePicker6; // birth dates
    DatePicker *DateTimePicker1, *DateTimePicker3;                   // pastoral talk, baptism
    QTimeEdit* DateTimePicker2;
    QComboBox* ComboBox1;
    QRadioButton *RadioButton1, *RadioButton2; // "Internal" / "Eksternal"
    QRadioButton *RadioButton3, *RadioButton4; // "Sudah" / "Batal"
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3; // "..." child, father, mother

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void OpenSearch() override;

protected:
    bool inputAcceptable() override;
};

class TFCariDaftarBaptis : public RegistrationSearchWindow {
    Q_OBJECT
public:
    TFCariDaftarBaptis();
    void Button5Click() override;
};

} // namespace talwen
