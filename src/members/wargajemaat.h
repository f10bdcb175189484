#pragma once

#include "data/loadedrecord.h"
#include "ui/window.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace talwen {

class DatePicker;
class PhotoBox;
class TQuery;
class UpperEdit;

// The family window: enters a new family card or edits one found through the family search.
class TFWargaJemaat : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFWargaJemaat(QWidget* parent = nullptr);

    void FormActivate() override;

    // Takes over the family the family search handed back (its current row).
    void takeFamily(const TQuery* family, const QByteArray& photo);

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;
    UpperEdit* Edit2;
    QComboBox* ComboBox1;
    QLineEdit* Edit3;
    DatePicker* DateTimePicker1;
    QComboBox* ComboBox2;
    PhotoBox* Image1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton4;
    QPushButton* SpeedButton5;
    QPushButton* SpeedButton6;

    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton6Click();

private:
    // The family taken from the family search.
    LoadedRecord m_loaded{QStringLiteral("header_kk"), QStringLiteral("nik")};
};

} // namespace talwen
