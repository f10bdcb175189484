/*
 * Builds the vicar entry window and its search window on the shared officer frames, giving them
 * only table, column and text details. TFVikaris lays out the identity fields and the incoming and
 * outgoing documentation fields, each tied to a vikaris column and an SQL parameter. Its search
 * button opens TFCariVikaris, which lists vikaris rows filtered by name or status. The chosen row
 * goes back to the entry window through takeRecord.
 */
#include "vikaris.h"

#include "ui/registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFVikaris);

namespace {

// Describes the vikaris table to OfficerEntryWindow: key column niv, the insert and update
// statements, and the message for each outcome.
OfficerRegister vicars() {
    OfficerRegister r;
    r.table = QStringLiteral("vikaris");
    r.keyColumn = QStringLiteral("niv");
    // Parameters nv, tl, tgl, mvk, kt, pd, nsm, tm, pk, nsk and ts match the names given to the
    // field helpers in the constructor. A name changed on one side only no longer pairs with its
    // field.
    r.insert = QStringLiteral(
        "insert into vikaris(niv,nama_vik,tmp_lahir,tgl_lahir,masa_vik_ke,sts_aktif,tgl_mulai,tgl_selesai,"
        "pindah_dari,no_sk_masuk,pindah_ke,no_sk_keluar,foto,ktp,username)values(:ni,:nv,:tl,:tgl,:mvk,:sa,:"
        "tm,"
        ":ts,:pd,:nsm,:pk,:nsk,:fo,:kt,:un)");
    r.update = QStringLiteral(
        "update vikaris set nama_vik=:nv,tmp_lahir=:tl,tgl_lahir=:tgl,masa_vik_ke=:mvk,sts_aktif=:sa,"
        "tgl_mulai=:tm,tgl_selesai=:ts,pindah_dari=:pd,no_sk_masuk=:nsm,pindah_ke=:pk,no_sk_keluar=:nsk,"
        "foto=:fo,ktp=:kt,username=:un");
    r.inserted = QStringLiteral("Data Vikaris Baru berhasil di-input");
    r.exists = QStringLiteral("Maaf...NIV Sudah ada!, Anda masuk dalam mode: Perubahan Data");
    r.updated = QStringLiteral("Data Vikaris berhasil di-ubah");
    // The message tells the user the window closes when the photo cannot be reset.
    r.photoResetFailed = QStringLiteral("Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih "
                                        "dahulu. Form Vikaris akan tertutup");
    return r;
}

} // namespace

// The order of the helper calls in each group is the order on screen. The column and parameter
// names passed here tie each box to the register's SQL.
TFVikaris::TFVikaris()
    : OfficerEntryWindow(QStringLiteral("TFVikaris"), QStringLiteral("Master >> Vikaris"), vicars()) {
    auto* layout = new QVBoxLayout(this);

    Form identity = group(this, QStringLiteral(" Identitas "));
    numberBox(identity, QStringLiteral("Nomor Induk Vikaris (NIV)"));
    text(identity, QStringLiteral("Nama Vikaris"), QStringLiteral("nama_vik"), {QStringLiteral("nv")},
         Upper | Bold);
    text(identity, QStringLiteral("Tempat Lahir"), QStringLiteral("tmp_lahir"), {QStringLiteral("tl")});
    date(identity, QStringLiteral("Tgl.Lahir"), QStringLiteral("tgl_lahir"), QStringLiteral("tgl"));
    // These are the same three statuses the search window filters on through sa.
    statusButtons(identity, {QStringLiteral("Aktif"), QStringLiteral("Mutasi"), QStringLiteral("Peneguhan")});
    text(identity, QStringLiteral("Masa Vikaris"), QStringLiteral("masa_vik_ke"), {QStringLiteral("mvk")});
    text(identity, QStringLiteral("No. KTP"), QStringLiteral("ktp"), {QStringLiteral("kt")}, RedText);
    photo(identity);
    layout->addWidget(identity.group);

    Form documents = group(this, QStringLiteral(" Dokumentasi "));
    auto* sides = new QHBoxLayout;
    // The Masuk and Keluar groups sit side by side in one row spanning three grid columns of the
    // documentation group.
    documents.grid->addLayout(sides, 0, 0, 1, 3);
    Form in = group(documents.group, QStringLiteral(" Masuk "));
    text(in, QStringLiteral("Mutasi Dari"), QStringLiteral("pindah_dari"), {QStringLiteral("pd")},
         Upper | Bold);
    text(in, QStringLiteral("No.SK"), QStringLiteral("no_sk_masuk"), {QStringLiteral("nsm")});
    date(in, QStringLiteral("Tgl.Mulai"), QStringLiteral("tgl_mulai"), QStringLiteral("tm"));
    sides->addWidget(in.group);
    Form out = group(documents.group, QStringLiteral(" Keluar "));
    text(out, QStringLiteral("Mutasi Ke"), QStringLiteral("pindah_ke"), {QStringLiteral("pk")}, Upper | Bold);
    text(out, QStringLiteral("No.SK"), QStringLiteral("no_sk_keluar"), {QStringLiteral("nsk")});
    date(out, QStringLiteral("Tgl.Selesai"), QStringLiteral("tgl_selesai"), QStringLiteral("ts"));
    sides->addWidget(out.group);
    layout->addWidget(documents.group);

    finish(layout);
}

// Opens the search modally. A picked row comes back through TFCariVikaris::handBack.
void TFVikaris::SpeedButton2Click() {
    single<TFCariVikaris>()->showModal();
}

// The search is set up with the base query, table and key, then a name filter bound to nv and a
// status filter bound to sa. The grid columns follow, each with its field, heading and width.
TFCariVikaris::TFCariVikaris()
    : OfficerSearchWindow(QStringLiteral("TFCariVikaris"), QStringLiteral("Master >> Vikaris >> Pencarian"),
                          {{QStringLiteral("select * from vikaris")},
                           QStringLiteral("vikaris"),
                           QStringLiteral("niv"),
                           QStringLiteral("Nama Vikaris"),
                           QStringLiteral("where nama_vik like :nv"),
                           QStringLiteral("nv"),
                           QStringLiteral("Status"),
                           {QStringLiteral("Aktif"), QStringLiteral("Mutasi"), QStringLiteral("Peneguhan")},
                           QStringLiteral("where sts_aktif=:sa"),
                           QStringLiteral("sa"),
                           {{QStringLiteral("niv"), QStringLiteral("NIV"), 110},
                            {QStringLiteral("nama_vik"), QStringLiteral("Nama"), 240},
                            {QStringLiteral("masa_vik_ke"), QStringLiteral("Masa Vik."), 80},
                            {QStringLiteral("tgl_mulai"), QStringLiteral("Tgl-Mulai"), 90},
                            {QStringLiteral("tgl_selesai"), QStringLiteral("Tgl-Selesai"), 90}}}) {}

// Passes the chosen row to the vicar entry window, which loads it for change.
void TFCariVikaris::handBack(const TQuery* record) {
    single<TFVikaris>()->takeRecord(record);
}

} // namespace talwen
