#pragma once

#include "ui/window.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace talwen {

class DBGrid;
class PhotoBox;

// The family detail: the family card read-only with the list of its members, from which members
// are added, edited, deleted and printed.
class TFDetailJemaat : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFDetailJemaat(QWidget* parent = nullptr);

    // The family window hands over the card it shows.
    void showFamily(const QString& nik, const QString& name, const QString& title, const QString& address,
                    const QString& inputDate, const QString& sector, const QByteArray& photo);

    void FormActivate() override;

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    PhotoBox* Image1;
    DBGrid* DBGrid1;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton4;
    QPushButton* SpeedButton5;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
};

} // namespace talwen
