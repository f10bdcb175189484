/*
 * Checks the schema the program creates on connect. Every table and column the program's
 * statements use must exist, and no other tables may, apart from the program's own helper tables.
 * The checks also cover storage engine and collation, the data type of chosen columns, the fixed
 * rows and the first administrator, triggers that come back after being dropped, a second creation
 * run that changes nothing, a primary key on every base table that select * does not see, and
 * refusal of a schema newer than the program. expectedColumns, describe and columnType are helpers
 * that read information_schema. Each test builds its own TestDatabase.
 */
#include "data/passwords.h"
#include "data/schema.h"
#include "support/testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// Every table and column the program's statements name; anything missing breaks a window.
const QMap<QString, QStringList>& expectedColumns() {
    // Built once on the first call and returned by reference. It holds 43 tables, the same count
    // createsEveryTableAndColumn demands of the database, so a new table must be added here as
    // well. The column lists are a minimum: the test only checks that each listed column exists.
    static const QMap<QString, QStringList> columns{
        {"gereja", {"nama_gereja", "alamat"}},
        {"foto_default", {"foto", "foto_nikah"}},
        {"tema_tahunan", {"periode", "tema", "aktif", "username"}},
        {"user", {"nama", "username", "pswd", "id_kategori", "active"}},
        {"kategori_user", {"id_kategori", "nm_kategori"}},
        {"hak_akses", {"id_kategori", "menu"}},
        {"urutan_pelkat", {"id", "pelkat"}},
        {"check_update_pelkat", {"tgl"}},
        {"header_kk",
         {"nik", "nama_kk", "bpk_ibu_sdr", "alamat", "tgl_input_daftar", "sekpel", "foto", "username"}},
        {"detail_kk",
         {"id",
          "nik",
          "nij",
          "nama_dpn",
          "nama_tengah",
          "nama_blkg",
          "nama_gabung",
          "tmpt_lahir",
          "tgl_lahir",
          "alamat",
          "no_hp",
          "suku",
          "tgl_input",
          "id_card",
          "no_id_card",
          "sts_kel",
          "sex",
          "sekpel",
          "pelkat",
          "baptis",
          "tmpt_baptis",
          "tgl_baptis",
          "sidi",
          "tmpt_sidi",
          "tgl_sidi",
          "nikah",
          "tmpt_nikah",
          "tgl_nikah",
          "gol_darah",
          "pend_akhir",
          "jurusan",
          "gelar",
          "pekerjaan",
          "email",
          "bhs_asing_1",
          "skill",
          "sts_hidup",
          "tmpt_meninggal",
          "tgl_meninggal",
          "foto",
          "suku_bangsa",
          "username"}},
        {"registrasi", {"no_reg", "tgl_reg", "nik", "nij"}},
        {"daftar_baptis",
         {"no_reg",
          "internal_eksternal",
          "nij",
          "nama_baptis",
          "tmpt_lahir_baptis",
          "tgl_lahir_baptis",
          "no_akte_kelahiran",
          "nij_ayah",
          "nama_ayah",
          "tmpt_lahir_ayah",
          "tgl_lahir_ayah",
          "pekerjaan_ayah",
          "alamat",
          "nij_ibu",
          "nama_ibu",
          "tmpt_lahir_ibu",
          "tgl_lahir_ibu",
          "pekerjaan_ibu",
          "no_akte_nikah",
          "tgl_pengembalaan",
          "jam_pengembalaan",
          "tgl_pelaksanaan",
          "jam_pelaksanaan",
          "dilayani_oleh",
          "no_surat_gereja_luar",
          "nama_gereja",
          "nama_kmj",
          "cp_kartu_warga_jemaat",
          "cp_akte_lahir",
          "cp_srt_nkh_grj",
          "cp_akt_nkh_capil",
          "biaya_admin",
          "no_tlp",
          "sekpel",
          "validasi",
          "username"}},
        {"daftar_katekisasi_sidi",
         {"no_reg",
          "internal_eksternal",
          "nij",
          "nama_sidi",
          "tmpt_lahir_sidi",
          "tgl_lahir_sidi",
          "tmpt_baptis",
          "tgl_baptis",
          "alamat_sidi",
          "no_tlp_sidi",
          "sekpel_sidi",
          "no_surat_gereja_luar",
          "asal_gereja_agama_sidi",
          "nij_ayah",
          "nama_ayah",
          "tmpt_lahir_ayah",
          "tgl_lahir_ayah",
          "pekerjaan_ayah",
          "alamat_ayah",
          "sekpel_ayah",
          "no_tlp_ayah",
          "asal_gereja_agama_ayah",
          "nij_ibu",
          "nama_ibu",
          "tmpt_lahir_ibu",
          "tgl_lahir_ibu",
          "pekerjaan_ibu",
          "sekpel_ibu",
          "alamat_ibu",
          "no_tlp_ibu",
          "asal_gereja_agama_ibu",
          "tgl_pengembalaan",
          "jam_pengembalaan",
          "tgl_pelaksanaan",
          "jam_pelaksanaan",
          "dilayani_oleh",
          "cp_kartu_warga_jemaat",
          "cp_akte_lahir",
          "cp_td_pengenal",
          "2_lbr_pas_foto",
          "cp_srt_bpts",
          "srt_pernyataan",
          "biaya_admin",
          "validasi",
          "pekerjaan_sidi",
          "username"}},
        {"daftar_nikah",
         {"no_reg",
          "nij_pria",
          "tmpt_lahir_pria",
          "tgl_lahir_pria",
          "pekerjaan_pria",
          "alamat_pria",
          "sekpel_pria",
          "no_tlp_pria",
          "jemaat_pria",
          "tmpt_baptis_pria",
          "tgl_baptis_pria",
          "tmpt_sidi_pria",
          "tgl_sidi_pria",
          "suku_bangsa_pria",
          "nij_wanita",
          "tmpt_lahir_wanita",
          "tgl_lahir_wanita",
          "pekerjaan_wanita",
          "alamat_wanita",
          "sekpel_wanita",
          "no_tlp_wanita",
          "jemaat_wanita",
          "tmpt_baptis_wanita",
          "tgl_baptis_wanita",
          "tmpt_sidi_wanita",
          "tgl_sidi_wanita",
          "suku_bangsa_wanita",
          "nij_ayah_pria",
          "nama_ayah_pria",
          "tmpt_lahir_ayah_pria",
          "tgl_lahir_ayah_pria",
          "nij_ibu_pria",
          "nama_ibu_pria",
          "tmpt_lahir_ibu_pria",
          "tgl_lahir_ibu_pria",
          "nama_wali_pria",
          "tmpt_lahir_wali_pria",
          "tgl_lahir_wali_pria",
          "nij_ayah_wanita",
          "nama_ayah_wanita",
          "tmpt_lahir_ayah_wanita",
          "tgl_lahir_ayah_wanita",
          "nij_ibu_wanita",
          "nama_ibu_wanita",
          "tmpt_lahir_ibu_wanita",
          "tgl_lahir_ibu_wanita",
          "nama_wali_wanita",
          "tmpt_lahir_wali_wanita",
          "tgl_lahir_wali_wanita",
          "nama_saksi_pria",
          "umur_saksi_pria",
          "pekerjaan_saksi_pria",
          "alamat_saksi_pria",
          "nama_saksi_wanita",
          "umur_saksi_wanita",
          "pekerjaan_saksi_wanita",
          "alamat_saksi_wanita",
          "tmpt_capil",
          "tgl_capil",
          "jam_capil",
          "dilayani_oleh_capil",
          "tmpt_pemberkatan",
          "tgl_pemberkatan",
          "jam_pemberkatan",
          "dilayani_oleh_pemberkatan",
          "tmpt_pengembalaan",
          "tgl_pengembalaan",
          "validasi",
          "ineks_pria",
          "ineks_wanita",
          "ineks_ortu_pria",
          "ineks_ortu_wanita",
          "foto",
          "nama_pria",
          "nama_wanita",
          "username"}},
        {"attestasi",
         {"no_att", "sts_att", "tgl", "no_srt_masuk", "nij_nik", "nama", "alamat_lama", "sekpel",
          "pindah_ke_dari_jemaat", "alamat_baru", "username"}},
        {"attestasi_detail",
         {"no_att", "nij", "nama", "hubungan_keluarga", "tmpt_lahir", "tgl_lahir", "sekpel", "keterangan"}},
        {"attestasi_detail_temp",
         {"nij", "nama", "hubungan_keluarga", "tmpt_lahir", "tgl_lahir", "sekpel", "keterangan"}},
        {"pendeta",
         {"nip",          "nama_pdt",    "nama_istri_suami", "jml_anak",    "tmp_lahir",   "tgl_lahir",
          "sts_aktif",    "tgl_mulai",   "tgl_selesai",      "pindah_dari", "no_sk_masuk", "pindah_ke",
          "no_sk_keluar", "foto",        "nama_anak_1",      "nama_anak_2", "nama_anak_3", "nama_anak_4",
          "nama_anak_5",  "nama_anak_6", "jabatan",          "ktp",         "username"}},
        {"vikaris",
         {"niv", "nama_vik", "tmp_lahir", "tgl_lahir", "masa_vik_ke", "sts_aktif", "tgl_mulai", "tgl_selesai",
          "pindah_dari", "no_sk_masuk", "pindah_ke", "no_sk_keluar", "foto", "ktp", "username"}},
        {"mhs_praktek",
         {"nim", "nama", "tmp_lahir", "tgl_lahir", "no_surat_praktek", "sts_aktif", "tgl_mulai",
          "tgl_selesai", "kampus", "foto", "ktp", "username"}},
        {"majelis",
         {"nimp", "nij", "pnt_dkn", "periode", "sts_aktif", "tgl_mulai", "tgl_selesai", "foto",
          "alasan_selesai", "username", "pswd", "id"}},
        {"phmj", {"nimp", "jabatan", "sts_aktif", "tgl_mulai", "tgl_selesai", "periode", "foto", "username"}},
        {"majelis_group", {"id", "nimp", "grup", "foto", "username", "lastupdate"}},
        {"majelis_pin_gagal", {"nimp", "jumlah", "terkunci_sampai"}},
        {"majelis_group_temp", {"id", "nimp"}},
        {"majelis_group_temp2", {"id", "nimp", "grup"}},
        {"ibadah_minggu", {"kode",         "tgl",           "jam",
                           "tempat",       "ayat",          "tema_kotbah",
                           "pf",           "nama_pf",       "nama_gereja",
                           "pianis",       "prokantor",     "kantoria",
                           "multimedia",   "kantong_rutin", "kantong_pembangunan",
                           "persepuluhan", "syukur",        "sbu",
                           "jml_jemaat",   "keterangan",    "validasi_1",
                           "validasi_2",   "soundman1",     "soundman2",
                           "nip_pf",       "username",      "kantong_lainlain"}},
        {"ibadah_minggu_detail", {"id", "kode", "nimp", "petugas", "urut"}},
        {"ibadah_minggu_detail_temp", {"id", "petugas", "nimp", "urut"}},
        {"ibadah_sektor",
         {"kode", "tgl", "jam", "sekpel", "tuan_rumah", "ayat", "tema_kotbah", "pf", "nama_pf", "liturgos",
          "pkt", "kolekte", "syukur", "jml_jemaat", "keterangan", "validasi", "nama_tuan_rumah", "sts_pf",
          "username"}},
        {"ibadah_pelkat",
         {"kode", "tgl", "jam", "pelkat", "validasi", "total_kolekte", "total_syukur", "username"}},
        {"ibadah_pelkat_detail",
         {"kode", "wilayah", "tuan_rumah", "nama_tuan_rumah", "ayat", "sts_pf", "pf", "nama_pf", "liturgos",
          "nama_liturgos", "pkt", "nama_pkt", "kolekte", "syukur", "keterangan", "jml_jemaat",
          "sts_tuan_rumah", "tempat", "kelas"}},
        {"ibadah_pelkat_detail_temp",
         {"wilayah", "tuan_rumah", "nama_tuan_rumah", "ayat", "sts_pf", "pf", "nama_pf", "liturgos",
          "nama_liturgos", "pkt", "nama_pkt", "kolekte", "syukur", "keterangan", "jml_jemaat",
          "sts_tuan_rumah", "tempat", "kelas"}},
        {"ibadah_syukur", {"kode",     "tgl",          "jam",        "sekpel",   "tuan_rumah",      "nij",
                           "ayat",     "judul_ibadah", "pf",         "nama_pf",  "liturgos",        "pkt",
                           "kolekte",  "syukur",       "keterangan", "validasi", "nama_tuan_rumah", "sts_pf",
                           "username", "jml_jemaat"}},
        {"ibadah_hariraya_gerejawi", {"kode",         "tgl",          "jam",           "tempat",
                                      "ayat",         "judul_ibadah", "sts_pf",        "pf",
                                      "nama_pf",      "nama_gereja",  "pianis",        "prokantor",
                                      "kantoria",     "multimedia",   "kantong_rutin", "kantong_pembangunan",
                                      "persepuluhan", "syukur",       "sbu",           "jml_jemaat",
                                      "keterangan",   "validasi_1",   "validasi_2",    "soundman1",
                                      "soundman2",    "username"}},
        {"ibadah_hariraya_gerejawi_detail", {"id", "kode", "nimp", "petugas", "urut"}},
        {"ibadah_hariraya_gerejawi_detail_temp", {"id", "petugas", "nimp", "urut"}},
        {"mpag", {"no_kwitansi", "periode", "tgl_bayar", "total_nominal", "username"}},
        {"mpag_detail", {"no_kwitansi", "nij", "nominal"}},
        {"mpag_detail_temp", {"nij", "nominal"}},
        {"pinjam_barang",
         {"no_blanko", "tgl", "sts_peminjam", "nij", "nama", "keperluan", "sekpel", "sts_lengkap",
          "username"}},
        {"pinjam_barang_detail",
         {"no_blanko", "nama_barang", "qty", "sts_pinjam", "kondisi_pinjam", "kondisi_kembali"}},
        {"pinjam_barang_detail_temp",
         {"sts_pinjam", "nama_barang", "qty", "kondisi_pinjam", "kondisi_kembali"}},
    };
    return columns;
}

// table.column -> data type, collation, key, for comparing two states of the schema
QStringList describe(TDM* dm) {
    QSqlQuery q(dm->database());
    // IFNULL keeps an empty field for columns without a collation, because CONCAT_WS skips NULL
    // arguments and the fields after it would shift left. ORDER BY 1 sorts on the joined text, so
    // two calls on an unchanged schema give equal lists.
    q.exec(
        "SELECT CONCAT_WS('|', table_name, column_name, column_type, IFNULL(collation_name,''), column_key) "
        "FROM information_schema.columns WHERE table_schema = DATABASE() ORDER BY 1");
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    // Index rows follow the column rows, one per indexed column, so an index that is added,
    // dropped or changed, including its non_unique flag, also makes two lists differ.
    q.exec("SELECT CONCAT_WS('|', table_name, index_name, column_name, non_unique) FROM "
           "information_schema.statistics "
           "WHERE table_schema = DATABASE() ORDER BY 1");
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Returns information_schema's data_type, the bare type name without length or precision, e.g.
// varchar rather than varchar(255). A missing table or column yields an empty string, which then
// fails the caller's comparison.
QString columnType(TDM* dm, const QString& table, const QString& column) {
    QSqlQuery q(dm->database());
    q.prepare("SELECT data_type FROM information_schema.columns WHERE table_schema = DATABASE() "
              "AND table_name = :t AND column_name = :c");
    q.bindValue(":t", table);
    q.bindValue(":c", column);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void createsEveryTableAndColumn() {
        TestDatabase db;
        QSqlQuery q(db.dm()->database());
        // Reads through the program's own connection, collecting each table's column names into a
        // set.
        q.exec(
            "SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = DATABASE()");
        QMap<QString, QSet<QString>> actual;
        while (q.next())
            actual[q.value(0).toString()].insert(q.value(1).toString());
        // The program's own helper tables are not in expectedColumns, so they are removed before
        // the count; otherwise the size check below would fail.
        actual.remove("schema_version");
        actual.remove("key_counter");       // the program's own bookkeeping, like the schema version
        actual.remove("riwayat_perubahan"); // the change history, written by triggers
        actual.remove("cari_nama");         // the member picker's name search
        actual.remove("cari_angka");
        actual.remove("ringkasan_pelkat"); // counts kept for the dashboard, not data of their own

        // 43 tables remain and each of the 43 expected tables must be among them, so together the
        // checks require exactly the expected set of tables. Columns, by contrast, may go beyond
        // the listed ones.
        QCOMPARE(actual.size(), 43);
        for (auto it = expectedColumns().cbegin(); it != expectedColumns().cend(); ++it) {
            QVERIFY2(actual.contains(it.key()), qPrintable("missing table " + it.key()));
            for (const QString& column : it.value())
                QVERIFY2(actual[it.key()].contains(column), qPrintable("missing " + it.key() + "." + column));
        }

        // Counts the tables that are not InnoDB or whose collation does not begin with utf8mb4;
        // any count above zero fails.
        q.exec("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() "
               "AND (engine <> 'InnoDB' OR table_collation NOT LIKE 'utf8mb4%')");
        q.next();
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // Each row pairs a column with the bare data_type that columnType reports. Columns with the
    // same name differ by table: jam is a time in ibadah_sektor but a varchar in ibadah_minggu,
    // and tgl_lahir is a date in detail_kk but a datetime in attestasi_detail.
    void columnKindsFollowTheirMeaning_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        QTest::newRow("birth date") << "detail_kk"
                                    << "tgl_lahir"
                                    << "date";
        QTest::newRow("service time") << "ibadah_sektor"
                                      << "jam"
                                      << "time";
        QTest::newRow("sunday hour is text") << "ibadah_minggu"
                                             << "jam"
                                             << "varchar";
        QTest::newRow("offering") << "ibadah_minggu"
                                  << "kantong_rutin"
                                  << "decimal";
        QTest::newRow("receipt total") << "mpag"
                                       << "total_nominal"
                                       << "decimal";
        QTest::newRow("attendance") << "ibadah_minggu"
                                    << "jml_jemaat"
                                    << "int";
        QTest::newRow("member photo") << "detail_kk"
                                      << "foto"
                                      << "longblob";
        QTest::newRow("follower birth") << "attestasi_detail"
                                        << "tgl_lahir"
                                        << "datetime";
        QTest::newRow("evaluation") << "ibadah_minggu"
                                    << "keterangan"
                                    << "text";
        // Only the kind is checked here; the length that gives room for a hash is not compared,
        // since data_type carries no length.
        QTest::newRow("password room for a hash") << "user"
                                                  << "pswd"
                                                  << "varchar";
    }
    void columnKindsFollowTheirMeaning() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, type);
        TestDatabase db;
        QCOMPARE(columnType(db.dm(), table, column), type);
    }

    void seedsTheFixedRowsAndTheFirstAdministrator() {
        TestDatabase db;
        QSqlQuery q(db.dm()->database());
        // GROUP_CONCAT joins the id=name pairs in id order with its default comma, so one string
        // checks all nine categories, their ids and their order at once.
        q.exec("SELECT GROUP_CONCAT(id_kategori, '=', nm_kategori ORDER BY id_kategori) FROM kategori_user");
        q.next();
        QCOMPARE(q.value(0).toString(),
                 QString("10=Admin,20=Kepala Kantor,30=Pegawai,40=Keuangan,50=KMJ,60=PJ,"
                         "70=PHMJ,80=Majelis,90=BPPJ"));
        q.exec("SELECT GROUP_CONCAT(pelkat ORDER BY id) FROM urutan_pelkat");
        q.next();
        QCOMPARE(q.value(0).toString(), QString("PA,PT,GP,PKP,PKB,PKLU"));
        // Category '10' is the one named Admin above, and it must have exactly 11 rows in
        // hak_akses.
        q.exec("SELECT COUNT(*) FROM hak_akses WHERE id_kategori = '10'");
        q.next();
        QCOMPARE(q.value(0).toInt(), 11);

        q.exec("SELECT pswd, id_kategori, active FROM `user` WHERE username = 'admin'");
        // QVERIFY on next() makes sure the admin row exists before its fields are read.
        QVERIFY(q.next());
        // The seeded password is stored as a hash, never as the plain text, and Passwords::verify
        // must accept "admin" against it.
        QVERIFY(Passwords::isHash(q.value(0).toString()));
        QVERIFY(Passwords::verify(q.value(0).toString(), "admin").ok);
        QCOMPARE(q.value(1).toString(), QString("10"));
    }

    // A database loaded from a dump written without triggers has lost the ones that keep the
    // history, the name-search pieces and the dashboard's counts; the next connect puts them back.
    void lostTriggersComeBackOnConnect() {
        TestDatabase db;
        const QString count =
            "SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() "
            "AND TRIGGER_NAME LIKE '%1'";
        // The backslashes reach SQL as \_, so the underscore in LIKE matches only itself and not
        // any single character; %1 is filled with each pattern in turn.
        const QStringList kinds{"riwayat\\_%", "cari\\_%", "ringkasan\\_pelkat\\_%"};
        QMap<QString, int> before;
        // Each kind must exist before the drop; otherwise an equal count afterwards would prove
        // nothing.
        for (const QString& kind : kinds) {
            before[kind] = db.scalar(count.arg(kind)).toInt();
            QVERIFY2(before[kind] > 0, qPrintable(kind));
        }
        QSqlQuery q(db.dm()->database());
        QVERIFY(
            q.exec("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()"));
        // All trigger names are read first and dropped afterwards, so the list is complete before
        // any statement changes the triggers.
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        for (const QString& name : names)
            db.exec("DROP TRIGGER `" + name + "`");
        // Connecting again is what must restore the triggers, and the count of each kind must
        // match the count taken before the drop.
        auto other = db.connectAnother();
        for (const QString& kind : kinds)
            QCOMPARE(db.scalar(count.arg(kind)).toInt(), before[kind]);
        // And they work: a new member's name is found by its pieces and counted on the dashboard.
        db.exec("INSERT INTO header_kk(nik,nama_kk,bpk_ibu_sdr,alamat,sekpel) VALUES "
                "('NK-10000','UJI','BPK','JL',1)");
        db.exec("INSERT INTO detail_kk(nij,nik,nama_gabung,sts_hidup,pelkat) "
                "VALUES ('NJ-10000.10000','NK-10000','ZAKHEUS','Hidup','PKB')");
        // Both checks rely on triggers firing on the inserts above: cari_nama must hold rows for
        // the new member's name, and the PKB count in ringkasan_pelkat must be exactly 1 for the
        // one member inserted with that pelkat.
        QVERIFY(db.scalar("SELECT COUNT(*) FROM cari_nama").toInt() > 0);
        QCOMPARE(db.scalar("SELECT jumlah FROM ringkasan_pelkat WHERE pelkat='PKB'").toInt(), 1);
    }

    void secondRunChangesNothing() {
        TestDatabase db;
        // The admin's name is changed first, so a rerun that seeded the admin again would show up
        // as a lost name below.
        db.exec("UPDATE `user` SET nama = 'KEPALA ADMIN' WHERE username = 'admin'");
        // Snapshot of every column and index, and of the number of recorded migrations, taken
        // before the creation runs a second time.
        const QStringList before = describe(db.dm());
        const int applied = db.scalar("SELECT COUNT(*) FROM schema_version").toInt();
        QString error;
        // Schema::ensure runs directly on the same connection here and again through the new
        // connection below, so both paths must leave the schema as it was.
        QVERIFY2(Schema::ensure(db.dm()->database(), &error), qPrintable(error));
        // A fresh connection runs the same creation/upgrade on connect.
        auto other = db.connectAnother();
        // describe must match the snapshot exactly, so any change to a column's type, collation or
        // key, or to an index, by the second run fails here.
        QCOMPARE(describe(db.dm()), before);
        // Each migration applied once, up to the latest.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM schema_version").toInt(), applied);
        // COUNT(*) minus COUNT(DISTINCT version) is the number of repeated versions, which must be
        // 0.
        QCOMPARE(db.scalar("SELECT COUNT(*) - COUNT(DISTINCT version) FROM schema_version").toInt(), 0);
        // The newest recorded version must equal the program's latest, so the database is fully
        // upgraded and no step was skipped.
        QCOMPARE(db.scalar("SELECT MAX(version) FROM schema_version").toInt(), Schema::latestVersion());
        QCOMPARE(db.scalar("SELECT nama FROM `user` WHERE username = 'admin'").toString(),
                 QString("KEPALA ADMIN"));
        // Still nine categories: the fixed rows were not inserted a second time.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM kategori_user").toInt(), 9);
    }

    // A replicating cluster needs a primary key on every table it copies; the working lists of
    // each connection are private and never copied.
    void everyTableHasAPrimaryKey() {
        TestDatabase db;
        QStringList without;
        {
            // A plain connection: the program's connections hide the shared working tables behind
            // their private copies.
            QSqlDatabase plain = QSqlDatabase::addDatabase("QMYSQL", "plain");
            plain.setHostName(db.settings().host);
            plain.setPort(db.settings().port);
            plain.setUserName(db.settings().user);
            plain.setPassword(db.settings().password);
            plain.setDatabaseName(db.settings().database);
            QVERIFY2(plain.open(), qPrintable(plain.lastError().text()));
            QSqlQuery q(plain);
            // Only base tables are checked, so views are left out; a table is listed when
            // information_schema holds no PRIMARY KEY constraint for it.
            QVERIFY(q.exec("SELECT t.table_name FROM information_schema.tables t WHERE t.table_schema = "
                           "DATABASE() AND t.table_type = 'BASE TABLE' AND NOT EXISTS (SELECT 1 FROM "
                           "information_schema.table_constraints c WHERE c.table_schema = t.table_schema "
                           "AND c.table_name = t.table_name AND c.constraint_type = 'PRIMARY KEY')"));
            while (q.next())
                without << q.value(0).toString();
        }
        // removeDatabase is called after the block has closed, once plain and q no longer exist;
        // otherwise Qt reports the connection as still in use.
        QSqlDatabase::removeDatabase("plain");
        QVERIFY2(without.isEmpty(), qPrintable("without a primary key: " + without.join(", ")));
        // The added row numbers stay out of sight: a copy with "select *" and an insert without a
        // column list see the columns they always saw.
        db.exec("INSERT INTO mpag_detail VALUES ('0000001/MPAG-MRV/X', 'NJ-1', 5000)");
        QSqlQuery all(db.dm()->database());
        QVERIFY(all.exec("SELECT * FROM mpag_detail"));
        // expectedColumns lists three columns for mpag_detail. The insert with three values and no
        // column list succeeded, and select * returns three columns, so any key column added for
        // the cluster stays hidden from both.
        QCOMPARE(all.record().count(), 3);
    }

    void refusesASchemaNewerThanTheProgram() {
        TestDatabase db;
        // Records a version one above latestVersion, as a newer program would after upgrading the
        // database.
        db.exec(QString("INSERT INTO schema_version (version, applied) VALUES (%1, CURDATE())")
                    .arg(Schema::latestVersion() + 1));
        TDM other;
        QString error;
        // Connecting must fail rather than work against a schema the program does not know, and
        // the error must carry the text checked below.
        QVERIFY(!other.connectTo(db.settings(), &error));
        QVERIFY2(error.contains("lebih baru"), qPrintable(error));
    }
};

// A QCoreApplication is enough, since these tests open no windows.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
