/*
 * Lets the logged-in user store a new password. FormActivate shows the current user name read-only
 * and puts the placeholder text, selected, into the masked password box, so typing replaces it.
 * Update hashes the box, writes the hash into the user row of that name, then closes the window.
 */
#include "updatepswd.h"

#include "data/dm.h"
#include "data/passwords.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFUpdatePswd);

QString TFUpdatePswd::placeholder() {
    return QStringLiteral("12345678");
}

TFUpdatePswd::TFUpdatePswd(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("FUpdatePswd"));
    setWindowTitle(QStringLiteral("Update Password"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    maskWithStars(Edit2);
    CheckBox1 = new QCheckBox(QStringLiteral("Show Password"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Username"), this), 0, 0);
    form->addWidget(Edit1, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    form->addWidget(Edit2, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("(Max.8 Karakter)"), this), 1, 2);
    form->addWidget(CheckBox1, 2, 1);
    form->setColumnStretch(1, 1);

    Button1 =
        makeButton(this, QStringLiteral("Button1"), QStringLiteral("Update"), QStyle::SP_DialogApplyButton);
    Button2 =
        makeButton(this, QStringLiteral("Button2"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedWindow(360, 150);

    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Pressing Enter in the password box saves, just as the button does.
    onGuarded(Edit2, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
}

void TFUpdatePswd::FormActivate() {
    Edit1->setText(currentUser());
    Edit2->setText(placeholder());
    CheckBox1->setChecked(false);
    // setChecked(false) emits toggled only when the box was checked before. The echo mode is
    // therefore set explicitly, so the box starts masked on every opening.
    CheckBox1Click();
    Edit2->setFocus();
    Edit2->selectAll();
}

void TFUpdatePswd::CheckBox1Click() {
    Edit2->setEchoMode(CheckBox1->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void TFUpdatePswd::Button1Click() {
    // The box starts with the placeholder, so it is empty only if the user cleared it.
    if (Edit2->text().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Password belum diisi!"));
        Edit2->setFocus();
        return;
    }
    DM->Q1->setSql({QStringLiteral("update user set pswd=:ps"), QStringLiteral("where username=:un")});
    // The text is hashed before binding, so the plain text never reaches the query.
    DM->Q1->setText(QStringLiteral("ps"), Passwords::hash(Edit2->text()));
    DM->Q1->setText(QStringLiteral("un"), Edit1->text());
    DM->Q1->exec();
    // A fresh salt makes every new hash differ from the stored one, so no row means no account.
    if (DM->Q1->rowsAffected() == 0) {
        Msg::error(QStringLiteral("Maaf...Username tidak ditemukan!"));
        return;
    }
    Msg::info(QStringLiteral("Password berhasil di-ubah"));
    // The window closes only after a row was updated; for an unknown user it stays open.
    close();
}

} // namespace talwen
