#pragma once

#include "ui/window.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace talwen {

class DatabaseDump;

// Writes an SQL dump of the program's database into a file the user chooses.
class TFBackupDB : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFBackupDB(QWidget* parent = nullptr);

    // The text the target box shows until a file is chosen.
    static QString placeholder();
    // "BackupTalwen" and the day as ddmmyy.
    static QString proposedFileName(const QDate& day);

    void FormActivate() override;
    void SpeedButton1Click(); // ...
    void SpeedButton6Click(); // Backup

    QLineEdit* Edit1;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton6;
    QPushButton* SpeedButton9;
    QProgressBar* ProgressBar1;
    QLabel* Label2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void setRunning(bool running);

    DatabaseDump* m_dump;
};

} // namespace talwen
