#pragma once

#include "members/carinij.h"
#include "ui/dbgrid.h"

#include "worshipdata.h"
#include <QPushButton>

// Members for the services held in houses, and a user who also answers the member picker.
namespace housedata {

// The windows live as long as the program and keep the data module they were made with, so a test
// program keeps one database and empties it before each test.
inline void empty(const talwen::test::TestDatabase& db) {
    for (const char* table : {"detail_kk", "majelis", "majelis_pin_gagal", "pendeta", "gereja", "ibadah_sektor",
                              "ibadah_pelkat", "ibadah_pelkat_detail", "ibadah_syukur"})
        db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
}

inline void seedMembers(const talwen::test::TestDatabase& db) {
    officerdata::member(db, {"NJ-20000.10000", "JOHAN  LEWERISSA", "Pria", 2});
    officerdata::member(db, {"NJ-20001.10000", "MARIA  NANLOHY", "Wanita", 1});
    officerdata::member(db, {"NJ-20002.10000", "YOSEF  LATUPEIRISSA", "Pria", 2});
}

// The user at the modal windows: the member picker gets `member` typed and "Pilih"; what it listed
// is kept. Elder picker and PIN dialog as worshipdata::User.
struct User : worshipdata::User {
    QString member;
    QStringList listed; // the names the last member picker offered

    User() {
        talwen::TalwenWindow::setModalHook([this](talwen::TalwenWindow* w) {
            if (auto* picker = qobject_cast<talwen::TFCariNIJ*>(w)) {
                talwen::test::typeAndSearch(picker, member);
                listed = talwen::test::listedValues(picker->DBGrid1->query(), QStringLiteral("nama_gabung"));
                picker->Button1->click();
                return picker->result();
            }
            return act(w);
        });
    }
};

} // namespace housedata
