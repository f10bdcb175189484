/*
 * Test-data helpers that insert member rows into detail_kk and term rows into majelis through
 * TestDatabase::exec. Every column the tests do not vary gets a fixed value. Tests build a Member
 * or Term with a brace list and pass it to member() or term().
 */
#pragma once

#include "support/testdb.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

// Rows written straight into the test database, as earlier saves or another workstation would
// have left them.
namespace officerdata {

// Tests fill these fields with brace lists in declaration order, so reordering the fields would
// silently move values into other columns.
struct Member {
    QString nij;
    QString name; // nama_gabung
    QString sex = QStringLiteral("Pria");
    int sector = 1;
    QString pelkat = QStringLiteral("PKB");
    QString stsHidup = QStringLiteral("Hidup");
    QDate born = QDate(1970, 4, 5);
    QByteArray photo = {};
};

inline void member(const talwen::test::TestDatabase& db, const Member& m) {
    // nik and nama_dpn are derived from the given values: NJ-10000.10000 gives nik NK-10000 (five
    // characters from index 3). A name "A  B" gives nama_dpn "A", the text before the first space.
    db.exec(
        QStringLiteral(
            "INSERT INTO detail_kk(nik,nij,nama_dpn,nama_gabung,tgl_lahir,sex,sekpel,pelkat,sts_hidup,foto) "
            "VALUES (?,?,?,?,?,?,?,?,?,?)"),
        {QStringLiteral("NK-") + m.nij.mid(3, 5), m.nij, m.name.section(QLatin1Char(' '), 0, 0), m.name,
         m.born, m.sex, m.sector, m.pelkat, m.stsHidup, m.photo});
}

struct Term {
    QString nimp;
    QString nij;
    QString pntDkn = QStringLiteral("Pnt");
    QString status = QStringLiteral("Aktif");
    QString periode = QStringLiteral("2017-2022");
    QVariant pswd = {};
};

inline void term(const talwen::test::TestDatabase& db, const Term& t) {
    // Start and end dates are the same whatever periode says. An unset pswd becomes a null string,
    // so the term has no PIN.
    db.exec(QStringLiteral(
                "INSERT INTO majelis(nimp,nij,pnt_dkn,periode,sts_aktif,tgl_mulai,tgl_selesai,pswd,username) "
                "VALUES (?,?,?,?,?,?,?,?,?)"),
            {t.nimp, t.nij, t.pntDkn, t.periode, t.status, QDate(2017, 1, 1), QDate(2022, 12, 31),
             t.pswd.isValid() ? t.pswd : QVariant(QMetaType(QMetaType::QString)), QStringLiteral("admin")});
}

} // namespace officerdata
