/*
 * Helpers that write family heads and members straight into the test database through
 * parameterised statements, so each test can start from a known register. empty clears the
 * register tables, family adds one header_kk row and member adds one detail_kk row. Every column a
 * test does not choose gets a fixed value.
 */
#pragma once

#include "support/testdb.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// Rows of the member register written straight into the test database, as earlier saves or
// another workstation would have left them.
namespace registerdata {

// The five table names come from this fixed list, so the %1 substitution only ever sees these
// names.
inline void empty(const talwen::test::TestDatabase& db) {
    // The key counters go too: a fresh register numbers from the start again.
    for (const char* table : {"header_kk", "detail_kk", "registrasi", "foto_default", "key_counter"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

// The address is always "JL. " followed by the name exactly as given, and the input date is fixed;
// tests that type a matching address rely on this. An empty photo array is stored as given.
inline void family(const talwen::test::TestDatabase& db, const QString& nik, const QString& name,
                   int sector = 1, const QString& title = QStringLiteral("BPK"),
                   const QByteArray& photo = {}) {
    db.exec(QStringLiteral(
                "INSERT INTO header_kk(nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,foto,username) "
                "VALUES (?,?,?,?,?,?,?,?)"),
            {nik, name, title, QStringLiteral("JL. %1").arg(name), QDate(2019, 3, 5), sector, photo,
             QStringLiteral("admin")});
}

// One detail_kk row. The defaults describe a living member in sector 1, and tests fill fields by
// position in brace initialisation, so the field order matters.
struct Member {
    QString nik;
    QString nij;
    QString name; // nama_gabung
    int sector = 1;
    QString stsKel = QStringLiteral("Anak");
    QString baptis = QStringLiteral("SUDAH");
    QString sidi = QStringLiteral("SUDAH");
    QString stsHidup = QStringLiteral("Hidup");
    QDate born = QDate(1990, 1, 2);
};

// nama_dpn is the text before the first space of name, so a name starting with a space stores an
// empty nama_dpn: " anton  WATTIMENA" splits into "", "anton", "", "WATTIMENA". The marriage and
// death date columns always get the same fixed date.
inline void member(const talwen::test::TestDatabase& db, const Member& m) {
    const QStringList parts = m.name.split(QLatin1Char(' '));
    db.exec(QStringLiteral(
                "INSERT INTO detail_kk(nik,nij,nama_dpn,nama_gabung,tmpt_lahir,tgl_lahir,alamat,pekerjaan,"
                "sts_kel,sex,sekpel,baptis,sidi,nikah,sts_hidup,tgl_baptis,tgl_sidi,tgl_nikah,tgl_meninggal) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {m.nik, m.nij, parts.value(0), m.name, QStringLiteral("AMBON"), m.born,
             QStringLiteral("JL. MAWAR"), QStringLiteral("GURU"), m.stsKel, QStringLiteral("Pria"), m.sector,
             m.baptis, m.sidi, QStringLiteral("BELUM"), m.stsHidup, QDate(1990, 5, 6), QDate(2006, 7, 8),
             QDate(1899, 12, 30), QDate(1899, 12, 30)});
}

} // namespace registerdata
