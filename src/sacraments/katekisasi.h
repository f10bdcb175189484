#pragma once

#include "registrationframe.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTimeEdit;

namespace talwen {

class BarcodeLabel;

// The registration code of a catechism registration for its barcode: counter, day, month and
// year without separators ("10000/05032019/KTS" -> "1000005032019").
QString compactCode(const QString& number);

// "Pendaftaran >> Katekisasi/Sidi": a candidate for catechism class and confirmation, the parents,
// the dates, the documents handed in and whether the confirmation took place.
class TFKatekisasi : public RegistrationWindow {
    Q_OBJECT
public:
    TFKatekisasi();

    // Candidate
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit5, *Edit13, *Edit19, *Edit22, *Edit7, *Edit8, *Edit9;
    DatePicker *DateTimePicker4, *DateTimePicker7;
    // Father and mother
    QLineEdit *Edit10, *Edit11, *Edit12, *Edit14, *Edit15, *Edit4, *Edit23, *Edit25;
    QLineEdit *Edit16, *Edit17, *Edit18, *Edit20, *Edit21, *Edit26, *Edit27, *Edit28;
    DatePicker *DateTimePicker5, *DateTimePicker6;
    // Pastoral talk and confirmation
    DatePicker *DateTimePicker1, *DateTimePicker3;
    QTimeEdit* DateTimePicker2;
    QComboBox* ComboBox1;
    QLineEdit* Edit6; // "Dilayani Oleh Pdt."
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    QList<QCheckBox*> documents; // CheckBox1 to CheckBox7
    BarcodeLabel* LabelBarcode;
    QLabel* LabelKode;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void OpenSearch() override;

protected:
    void resetMore() override;
    bool inputAcceptable() override;
    void numbered(const QString& number) override;

private:
    void showCode(const QString& code);
    void pickParent(QLineEdit* nij, QLineEdit* name, QLineEdit* place, DatePicker* born, QLineEdit* job,
                    QLineEdit* address, QLineEdit* phone, QLineEdit* sector, QLineEdit* origin);
};

class TFCariKatekisasi : public RegistrationSearchWindow {
    Q_OBJECT
public:
    TFCariKatekisasi();
    void Button5Click() override;
};

} // namespace talwen
