/*
 * Defines the pastors' register window and its search window. pastors() supplies the table, key
 * column, insert and update statements and messages that OfficerEntryWindow uses to store the
 * form. The constructor lays out the fields whose parameter names those statements bind. The
 * search window lists pastors by name or by position, and a chosen record goes back through
 * handBack to the register window's takeRecord.
 */
#include "pendeta.h"

#include "ui/registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFPendeta);

namespace {

OfficerRegister pastors() {
    OfficerRegister r;
    r.table = QStringLiteral("pendeta");
    r.keyColumn = QStringLiteral("nip");
    // The insert's parameter names are the ones the constructor gives its fields, for example :np
    // for nama_pdt and :na1 to :na6 for the children. A renamed parameter must therefore change
    // here and in the constructor together.
    r.insert = QStringLiteral(
        "insert into pendeta(nip,nama_pdt,nama_istri_suami,jml_anak,tmp_lahir,tgl_lahir,sts_aktif,tgl_mulai,"
        "tgl_selesai,pindah_dari,no_sk_masuk,pindah_ke,no_sk_keluar,foto,nama_anak_1,nama_anak_2,nama_anak_3,"
        "nama_anak_4,nama_anak_5,nama_anak_6,jabatan,ktp,username)values(:ni,:np,:nis,:ja,:tl,:tgl,:sa,:tm,:"
        "ts,"
        ":pd,:nsm,:pk,:nsk,:fo,:na1,:na2,:na3,:na4,:na5,:na6,:jb,:kt,:un)");
    // The update sets every inserted column except nip, which is the register's keyColumn.
    r.update = QStringLiteral(
        "update pendeta set nama_pdt=:np,nama_istri_suami=:nis,jml_anak=:ja,tmp_lahir=:tl,tgl_lahir=:tgl,"
        "sts_aktif=:sa,tgl_mulai=:tm,tgl_selesai=:ts,pindah_dari=:pd,no_sk_masuk=:nsm,pindah_ke=:pk,"
        "no_sk_keluar=:nsk,foto=:fo,nama_anak_1=:na1,nama_anak_2=:na2,nama_anak_3=:na3,nama_anak_4=:na4,"
        "nama_anak_5=:na5,nama_anak_6=:na6,jabatan=:jb,ktp=:kt,username=:un");
    r.inserted = QStringLiteral("Data Pendeta Baru berhasil di-input");
    r.exists = QStringLiteral("Maaf...NIP Sudah ada!, Anda masuk dalam mode: Perubahan Data");
    r.updated = QStringLiteral("Data Pendeta berhasil di-ubah");
    r.photoResetFailed = QStringLiteral("Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih "
                                        "dahulu. Form Pendeta akan tertutup");
    return r;
}

} // namespace

TFPendeta::TFPendeta()
    : OfficerEntryWindow(QStringLiteral("TFPendeta"), QStringLiteral("Master >> Pendeta"), pastors()) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    // The form has three groups: identity and family side by side in the top row, and the transfer
    // group across the full width below them.
    Form identity = group(this, QStringLiteral(" Identitas "));
    numberBox(identity, QStringLiteral("Nomor Induk Pendeta (NIP)"));
    // Each text field names the column it shows and the parameter it binds in the statements built
    // by pastors().
    text(identity, QStringLiteral("Nama Pendeta"), QStringLiteral("nama_pdt"), {QStringLiteral("np")},
         Upper | Bold);
    text(identity, QStringLiteral("Tempat Lahir"), QStringLiteral("tmp_lahir"), {QStringLiteral("tl")});
    date(identity, QStringLiteral("Tgl.Lahir"), QStringLiteral("tgl_lahir"), QStringLiteral("tgl"));
    positionList(identity, QStringLiteral("Jabatan"),
                 {QStringLiteral("KMJ"), QStringLiteral("PJ"), QStringLiteral("HONORER")});
    statusButtons(identity, {QStringLiteral("Aktif"), QStringLiteral("Mutasi"), QStringLiteral("Emeritus")});
    text(identity, QStringLiteral("No. KTP"), QStringLiteral("ktp"), {QStringLiteral("kt")}, RedText);
    photo(identity);
    top->addWidget(identity.group);

    Form family = group(this, QStringLiteral(" Anggota Keluarga "));
    text(family, QStringLiteral("Nama Istri/Suami"), QStringLiteral("nama_istri_suami"),
         {QStringLiteral("nis")}, Upper | Bold);
    // Jumlah Anak takes "0" as its last argument and is limited to 60 pixels wide, since it holds
    // a small count.
    text(family, QStringLiteral("Jumlah Anak"), QStringLiteral("jml_anak"), {QStringLiteral("ja")}, Plain,
         QStringLiteral("0"))
        ->setMaximumWidth(60);
    // Builds Nama Anak 1 to 6, bound to nama_anak_1..nama_anak_6 and :na1..:na6. The upper bound
    // of 6 must match the six children columns in pastors().
    for (int child = 1; child <= 6; ++child)
        text(family, QStringLiteral("Nama Anak %1").arg(child), QStringLiteral("nama_anak_%1").arg(child),
             {QStringLiteral("na%1").arg(child)}, Upper);
    // Gives the group's spare height to row family.row, so the fields stay packed at the top.
    family.grid->setRowStretch(family.row, 1);
    top->addWidget(family.group);

    Form transfer = group(this, QStringLiteral(" Mutasi "));
    auto* sides = new QHBoxLayout;
    // sides spans three grid columns on row 0 and holds the Masuk and Keluar groups side by side
    // inside the transfer group.
    transfer.grid->addLayout(sides, 0, 0, 1, 3);
    Form in = group(transfer.group, QStringLiteral(" Masuk "));
    text(in, QStringLiteral("Mutasi Dari"), QStringLiteral("pindah_dari"), {QStringLiteral("pd")},
         Upper | Bold);
    text(in, QStringLiteral("No. SK"), QStringLiteral("no_sk_masuk"), {QStringLiteral("nsm")});
    date(in, QStringLiteral("Tgl.Mulai"), QStringLiteral("tgl_mulai"), QStringLiteral("tm"));
    sides->addWidget(in.group);
    Form out = group(transfer.group, QStringLiteral(" Keluar "));
    text(out, QStringLiteral("Mutasi Ke"), QStringLiteral("pindah_ke"), {QStringLiteral("pk")}, Upper | Bold);
    text(out, QStringLiteral("No. SK"), QStringLiteral("no_sk_keluar"), {QStringLiteral("nsk")});
    date(out, QStringLiteral("Tgl.Selesai"), QStringLiteral("tgl_selesai"), QStringLiteral("ts"));
    sides->addWidget(out.group);
    layout->addWidget(transfer.group);

    finish(layout);
}

void TFPendeta::SpeedButton2Click() {
    // Opens the search modally. A chosen record comes back through TFCariPendeta::handBack, not as
    // a return value.
    single<TFCariPendeta>()->showModal();
}

// Searches either by the name pattern :np or by the position :jb, chosen from KMJ, PJ and Honorer.
// The grid shows NIP, name, position and term dates.
TFCariPendeta::TFCariPendeta()
    : OfficerSearchWindow(QStringLiteral("TFCariPendeta"), QStringLiteral("Master >> Pendeta >> Pencarian"),
                          {{QStringLiteral("select * from pendeta")},
                           QStringLiteral("pendeta"),
                           QStringLiteral("nip"),
                           QStringLiteral("Nama Pendeta"),
                           QStringLiteral("where nama_pdt like :np"),
                           QStringLiteral("np"),
                           QStringLiteral("Jabatan"),
                           {QStringLiteral("KMJ"), QStringLiteral("PJ"), QStringLiteral("Honorer")},
                           QStringLiteral("where jabatan=:jb"),
                           QStringLiteral("jb"),
                           {{QStringLiteral("nip"), QStringLiteral("NIP"), 110},
                            {QStringLiteral("nama_pdt"), QStringLiteral("Nama"), 240},
                            {QStringLiteral("jabatan"), QStringLiteral("Jabatan"), 80},
                            {QStringLiteral("tgl_mulai"), QStringLiteral("Tgl-Mulai"), 90},
                            {QStringLiteral("tgl_selesai"), QStringLiteral("Tgl-Selesai"), 90}}}) {}

void TFCariPendeta::handBack(const TQuery* record) {
    // Passes the chosen record to the register window's takeRecord so that it loads there.
    single<TFPendeta>()->takeRecord(record);
}

} // namespace talwen
