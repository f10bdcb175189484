#pragma once

#include "officers/officerdata.h"
#include "officers/officerpicker.h"
#include "officers/pin.h"
#include "support/fixtures.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "worship/validasiibadah.h"
#include "worship/worshipsearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

// Elders of a small congregation, each term with its PIN, and a user who answers the pickers and the
// PIN dialog the way a person at the secretariat would.
namespace worshipdata {

struct Elder {
    QString nimp;
    QString nij;
    QString name;
    QString pin;
};

inline const QList<Elder>& elders() {
    static const QList<Elder> list{
        {"MJ-10000-1", "NJ-10000.10000", "ADI  SALAMPESSY", "11111"},
        {"MJ-10001-2", "NJ-10001.10000", "BETA  RUMAHORBO", "22222"},
        {"MJ-10002-1", "NJ-10002.10000", "CORNELIS  TUHUMURY", "33333"},
        {"MJ-10003-1", "NJ-10003.10000", "DANIEL  PATTY", "44444"},
    };
    return list;
}

inline void seed(const talwen::test::TestDatabase& db) {
    for (const Elder& e : elders()) {
        officerdata::member(db, {e.nij, e.name});
        officerdata::term(db, {e.nimp, e.nij});
        talwen::ElderPin::set(e.nimp, e.pin);
    }
    db.exec("INSERT INTO gereja(nama_gereja,alamat) VALUES ('GOKR JEMAAT SORAN','Jl. Soran 1')");
    db.exec(
        "INSERT INTO pendeta(nip,nama_pdt,jabatan,sts_aktif) VALUES ('NIP-001','PDT. MARKUS','KMJ','Aktif')");
}

// Plays the user at the modal windows: the elder picker chooses the elder whose name is typed, the
// PIN dialog is given the PINs in turn until one is accepted or they run out (then Cancel).
struct User {
    QString elder;          // typed into an elder picker
    QStringList pins;       // typed into the PIN dialog, one per try
    QStringList elderLines; // what the PIN dialog showed as the elder line
    int pinTries = 0;
    bool pinBoxClearedAfterWrong = true;

    User() {
        talwen::TalwenWindow::setModalHook([this](talwen::TalwenWindow* w) { return act(w); });
    }
    ~User() { talwen::TalwenWindow::setModalHook({}); }

    int act(talwen::TalwenWindow* w) {
        if (auto* picker = qobject_cast<talwen::OfficerPickerWindow*>(w)) {
            talwen::test::typeAndSearch(picker, elder);
            picker->Button1Click();
            return picker->result();
        }
        if (auto* dialog = qobject_cast<talwen::TFValidasiIbadah*>(w)) {
            elderLines << dialog->Label5->text();
            while (!pins.isEmpty() && dialog->result() != QDialog::Accepted) {
                dialog->Edit1->setText(pins.takeFirst());
                ++pinTries;
                dialog->Button1Click();
                if (dialog->result() != QDialog::Accepted && !dialog->Edit1->text().isEmpty())
                    pinBoxClearedAfterWrong = false;
            }
            return dialog->result();
        }
        return 0;
    }
};

// Opens the row of the key in the search window with a double-click, as the user does.
inline void openFromSearch(talwen::WorshipSearchWindow* search, const QString& key) {
    search->FormActivate();
    for (int r = 0; r < talwen::DM->Q3->recordCount(); ++r)
        if (talwen::DM->Q3->value(r, "kode").toString() == key)
            search->DBGrid1->selectRecord(r);
    search->DBGrid1DblClick();
}

} // namespace worshipdata
