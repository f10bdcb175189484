#pragma once

#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace talwen {

// User administration: creates, changes, finds and deletes the accounts that may log in, each with
// a category (which decides the rights) and the logged-in flag.
class TFUser : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFUser(QWidget* parent = nullptr);

    void FormActivate() override;
    void Button1Click(); // Simpan
    void Button2Click(); // Hapus
    void Button4Click(); // Cari
    void Button5Click(); // Reset
    void DBGrid1DblClick();

    UpperEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QComboBox* ComboBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    DBGrid* DBGrid1;

private:
    void openUserList(const QString& nameFilter);

    // The account last double-clicked. Its stored password is never shown; it stays in force when
    // the password box is left empty, also for a new account made from it by changing the name.
    QString m_loadedUser;
    QString m_loadedPassword;
};

} // namespace talwen
