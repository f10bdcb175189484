#pragma once

#include "support/testdb.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QImage>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// Rows written straight into the test database, as earlier saves or another workstation would
// have left them.
namespace officerdata {

inline QByteArray jpeg(const QColor& colour, int width = 40, int height = 50) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

inline void run(const talwen::test::TestDatabase& db, const QString& statement,
                const QVariantList& values = {}) {
    QSqlQuery q(db.dm()->database());
    q.prepare(statement);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("test data: %s", qPrintable(statement));
}

inline QSqlRecord row(const talwen::test::TestDatabase& db, const QString& statement,
                      const QVariantList& values) {
    QSqlQuery q(db.dm()->database());
    q.prepare(statement);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return {};
    return q.record();
}

inline int count(const talwen::test::TestDatabase& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

inline void defaultPhoto(const talwen::test::TestDatabase& db, const QByteArray& photo) {
    run(db, QStringLiteral("DELETE FROM foto_default"));
    run(db, QStringLiteral("INSERT INTO foto_default(foto) VALUES (?)"), {photo});
}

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
    run(db,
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
    run(db,
        QStringLiteral(
            "INSERT INTO majelis(nimp,nij,pnt_dkn,periode,sts_aktif,tgl_mulai,tgl_selesai,pswd,username) "
            "VALUES (?,?,?,?,?,?,?,?,?)"),
        {t.nimp, t.nij, t.pntDkn, t.periode, t.status, QDate(2017, 1, 1), QDate(2022, 12, 31),
         t.pswd.isValid() ? t.pswd : QVariant(QMetaType(QMetaType::QString)), QStringLiteral("admin")});
}

} // namespace officerdata
