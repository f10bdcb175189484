#pragma once

#include "members/carinij.h"
#include "members/registerdata.h"
#include "print/preview.h"
#include "support/fixtures.h"
#include "support/testdb.h"

#include <QPushButton>
#include <functional>

// Helpers shared by the registration tests.
namespace sacramentdata {

using talwen::test::TestDatabase;

// A member as the registrations see it, written straight into the register.
inline void member(const TestDatabase& db, const QString& nij, const QString& name, const QString& baptis,
                   const QString& sidi, const QDate& born = QDate(2008, 4, 9)) {
    registerdata::Member m;
    m.nik = QStringLiteral("NK-") + nij.mid(3, 5);
    m.nij = nij;
    m.name = name;
    m.baptis = baptis;
    m.sidi = sidi;
    m.born = born;
    registerdata::member(db, m);
}

// Opens the member picker from a "..." button, types the text and returns what it lists (the
// members' numbers); with choose set, "Pilih" takes the first listed member.
inline QStringList pickFrom(QPushButton* button, const QString& typed, bool choose = true) {
    QStringList listed;
    talwen::test::driveModal<talwen::TFCariNIJ>(
        [&] {
            button->click();
            return true;
        },
        [&](talwen::TFCariNIJ* picker) {
            talwen::test::typeAndSearch(picker, typed);
            listed = talwen::test::listedValues(picker->DBGrid1->query(), QStringLiteral("nij"));
            if (choose)
                picker->Button1->click();
        });
    return listed;
}

// Captures the printed pages instead of showing the preview.
struct PrintedPages {
    QList<talwen::print::Document> documents;
    PrintedPages() {
        talwen::print::Preview::setHook([this](const talwen::print::Document& d) { documents << d; });
    }
    ~PrintedPages() { talwen::print::Preview::setHook({}); }
    QStringList texts() const { return documents.isEmpty() ? QStringList() : documents.last().texts(); }
};

} // namespace sacramentdata
