#pragma once

#include "support/testdb.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

// Rows written straight into the test database, as earlier saves or another workstation would have
// left them.
namespace mpagdata {

inline void member(const talwen::test::TestDatabase& db, const QString& nij, const QString& name,
                   const QString& sex = QStringLiteral("Pria"), int sector = 1,
                   const QString& living = QStringLiteral("Hidup")) {
    db.exec(QStringLiteral(
                "INSERT INTO detail_kk(nik,nij,nama_gabung,sex,sekpel,sts_hidup) VALUES (?,?,?,?,?,?)"),
            {QStringLiteral("NK-") + nij.mid(3, 5), nij, name, sex, sector, living});
}

// A stored receipt with its lines (member number, amount); the total is the lines' sum.
inline void receipt(const talwen::test::TestDatabase& db, const QString& number, const QString& periode,
                    const QDate& paid, const QList<QPair<QString, qint64>>& lines) {
    qint64 total = 0;
    for (const auto& [nij, amount] : lines) {
        db.exec(QStringLiteral("INSERT INTO mpag_detail(no_kwitansi,nij,nominal) VALUES (?,?,?)"),
                {number, nij, amount});
        total += amount;
    }
    db.exec(QStringLiteral("INSERT INTO mpag(no_kwitansi,periode,tgl_bayar,total_nominal,username) "
                           "VALUES (?,?,?,?,?)"),
            {number, periode, paid, total, QStringLiteral("admin")});
}

} // namespace mpagdata
