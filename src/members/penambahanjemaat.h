#pragma once

#include "data/loadedrecord.h"
#include "ui/window.h"

#include <QTimer>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace talwen {

class DatePicker;
class PhotoBox;
class TQuery;
class UpperEdit;

// The member entry: a new member of a family, numbered on the first save, or an existing member
// to edit. Always prepared and opened by the family detail.
class TFPenambahanJemaat : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFPenambahanJemaat(QWidget* parent = nullptr);

    // A new member of the family nik.
    void prepareNew(const QString& nik, const QString& familyHead);
    // The member on the current row of the family's member list.
    void prepareExisting(const QString& nik, const QString& familyHead, const TQuery* member);

    void FormActivate() override;
    void done(int result) override;

    static constexpr int kCloseDelayMs = 3000;

    QLineEdit* Edit1;
    UpperEdit* Edit2;
    QLineEdit* Edit7;
    UpperEdit* Edit8;
    UpperEdit* Edit9;
    UpperEdit* Edit10;
    QLineEdit* Edit11;
    DatePicker* DateTimePicker1;
    QLineEdit* Edit12;
    QLineEdit* Edit13;
    QLineEdit* Edit14;
    DatePicker* DateTimePicker2;
    QComboBox* ComboBox1;
    QLineEdit* Edit15;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QComboBox* ComboBox12;
    PhotoBox* Image2;
    QPushButton* Button1;
    QPushButton* Button2;
    QComboBox* ComboBox5;
    QLineEdit* Edit17;
    QLineEdit* Edit18;
    QLineEdit* Edit19;
    QLineEdit* Edit20;
    QLineEdit* Edit21;
    QLineEdit* Edit3;
    QComboBox* ComboBox6;
    QComboBox* ComboBox7;
    QComboBox* ComboBox8;
    QLineEdit* Edit22;
    DatePicker* DateTimePicker3;
    QComboBox* ComboBox9;
    QLineEdit* Edit23;
    DatePicker* DateTimePicker4;
    QComboBox* ComboBox10;
    QLineEdit* Edit24;
    DatePicker* DateTimePicker5;
    QComboBox* ComboBox11;
    QLineEdit* Edit25;
    DatePicker* DateTimePicker6;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton4;
    QPushButton* SpeedButton5;
    QTimer Timer1;

    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void Timer1Timer();

private:
    // "Baptis ?", "Sidi ?" and "Nikah ?": the event's place and date follow the choice.
    void eventChosen(QComboBox* list, QLineEdit* place, DatePicker* date);
    // "Status": the death place and date apply only to "Meninggal".
    void statusChosen();
    QList<QComboBox*> allLists() const;
    void reloadFamilyList();
    void endBusy();

    bool m_saved = false;
    // The member taken from the family's member list.
    LoadedRecord m_loaded{QStringLiteral("detail_kk"), QStringLiteral("nij")};
    bool m_busy = false;
};

} // namespace talwen
