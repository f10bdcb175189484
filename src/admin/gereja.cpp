/*
 * Edits the church's name and address, kept as the one row of the gereja table. FormActivate loads
 * the row through DM->Q1 into the two boxes and emits churchChanged on the session so the main
 * window shows the stored name. Button1Click requires a non-blank name, inserts or updates the row
 * through saveSingleRow and then calls FormActivate again, which reloads the boxes and emits the
 * signal once more. The name box is an UpperEdit, and both boxes are tied to their table columns
 * by limitToColumns.
 */
#include "gereja.h"

#include "data/dm.h"
#include "data/singlerow.h"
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

TALWEN_WINDOW(TFGereja);

TFGereja::TFGereja(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("FGereja"));
    setWindowTitle(QStringLiteral("Setup Gereja"));

    Edit1 = new UpperEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    limitToColumns(QStringLiteral("gereja"),
                   {{Edit1, QStringLiteral("nama_gereja")}, {Edit2, QStringLiteral("alamat")}});

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Nama Gereja"), this), 0, 0);
    form->addWidget(Edit1, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Alamat"), this), 1, 0);
    form->addWidget(Edit2, 1, 1);
    form->setColumnStretch(1, 1);

    Button1 =
        makeButton(this, QStringLiteral("Button1"), QStringLiteral("Setup"), QStyle::SP_DialogSaveButton);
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
    setFixedWindow(480, 130);

    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
}

void TFGereja::FormActivate() {
    DM->Q1->setSql({QStringLiteral("select * from gereja")});
    DM->Q1->open();
    // The main window shows the stored name (or none) from here on.
    emit Session::instance()->churchChanged();
    if (DM->Q1->isEmpty()) {
        Edit1->clear();
        Edit2->clear();
        Edit1->setFocus();
        return;
    }
    Edit1->setText(DM->Q1->field(QStringLiteral("nama_gereja")).asString());
    Edit2->setText(DM->Q1->field(QStringLiteral("alamat")).asString());
    Edit1->setFocus();
    // With the whole name selected, typing replaces it instead of adding to it.
    Edit1->selectAll();
}

void TFGereja::Button1Click() {
    // Every printout and the main window carry this name; an empty one would blank them all.
    if (Edit1->text().trimmed().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Nama Gereja belum diisi!"));
        Edit1->setFocus();
        return;
    }
    TQuery* q = DM->Q1;
    const bool exists = saveSingleRow(q, QStringLiteral("gereja"),
                                      QStringLiteral("insert into gereja(nama_gereja,alamat)values(:ng,:al)"),
                                      QStringLiteral("update gereja set nama_gereja=:ng,alamat=:al"), [&] {
                                          // The name is stored as typed, with any surrounding
                                          // spaces; only the emptiness check trims it.
                                          q->setText(QStringLiteral("ng"), Edit1->text());
                                          q->setText(QStringLiteral("al"), Edit2->text());
                                      });
    Msg::info(exists ? QStringLiteral("Data Gereja sudah berhasil di-update")
                     : QStringLiteral("Data Gereja sudah berhasil di-input"));
    FormActivate(); // also tells the main window
}

} // namespace talwen
