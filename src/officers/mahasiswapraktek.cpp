/*
 * Builds the entry window and the search window for the register of practicum students in
 * mhs_praktek, both on the shared officer frames. students() gives OfficerEntryWindow the table,
 * key column, insert and update statements and messages; the constructor lays out rows that each
 * bind a box to a column and to the parameter names those statements use. The search window lists
 * the rows, filtered by name or status, and handBack passes the chosen record to the single entry
 * window through takeRecord.
 */
#include "mahasiswapraktek.h"

#include "ui/registry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFMahasiswaPraktek);

namespace {

// Every parameter in these statements must be bound by a row of the constructor; the name is :na
// in the insert but :nm in the update, so its row lists both.
OfficerRegister students() {
    OfficerRegister r;
    r.table = QStringLiteral("mhs_praktek");
    r.keyColumn = QStringLiteral("nim");
    r.insert = QStringLiteral(
        "insert into "
        "mhs_praktek(nim,nama,tmp_lahir,tgl_lahir,no_surat_praktek,sts_aktif,tgl_mulai,tgl_selesai,"
        "kampus,foto,ktp,username)values(:ni,:na,:tl,:tgl,:nsp,:sa,:tm,:ts,:ka,:fo,:kt,:un)");
    r.update = QStringLiteral(
        "update mhs_praktek set nama=:nm,tmp_lahir=:tl,tgl_lahir=:tgl,sts_aktif=:sa,tgl_mulai=:tm,"
        "tgl_selesai=:ts,no_surat_praktek=:nsp,foto=:fo,ktp=:kt,kampus=:ka,username=:un");
    r.inserted = QStringLiteral("Data Mahasiswa Praktek berhasil di-input");
    r.exists = QStringLiteral("Maaf...NIM Sudah ada!, Anda masuk dalam mode: Perubahan Data");
    r.updated = QStringLiteral("Data Mahasiswa Praktek berhasil di-ubah");
    r.photoResetFailed = QStringLiteral("Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih "
                                        "dahulu. Form Mahasiswa Praktek akan tertutup");
    return r;
}

} // namespace

TFMahasiswaPraktek::TFMahasiswaPraktek()
    : OfficerEntryWindow(QStringLiteral("TFMahasiswaPraktek"), QStringLiteral("Master >> Mahasiswa Praktek"),
                         students()) {
    auto* layout = new QVBoxLayout(this);

    Form identity = group(this, QStringLiteral(" Identitas "));
    numberBox(identity, QStringLiteral("Nomor Induk Mahasiswa (NIM)"));
    // The insert names the student :na, the update :nm.
    text(identity, QStringLiteral("Nama Mahasiswa"), QStringLiteral("nama"),
         {QStringLiteral("na"), QStringLiteral("nm")}, Upper | Bold);
    text(identity, QStringLiteral("Tempat Lahir"), QStringLiteral("tmp_lahir"), {QStringLiteral("tl")});
    date(identity, QStringLiteral("Tgl.Lahir"), QStringLiteral("tgl_lahir"), QStringLiteral("tgl"));
    // These status values match the choices the search window filters sts_aktif on.
    statusButtons(identity, {QStringLiteral("Aktif"), QStringLiteral("Selesai")});
    text(identity, QStringLiteral("Kampus"), QStringLiteral("kampus"), {QStringLiteral("ka")}, Upper);
    text(identity, QStringLiteral("No.KTP"), QStringLiteral("ktp"), {QStringLiteral("kt")}, RedText);
    photo(identity);
    layout->addWidget(identity.group);

    Form documents = group(this, QStringLiteral(" Dokumentasi "));
    text(documents, QStringLiteral("No.Surat Praktek"), QStringLiteral("no_surat_praktek"),
         {QStringLiteral("nsp")});
    date(documents, QStringLiteral("Tgl.Mulai"), QStringLiteral("tgl_mulai"), QStringLiteral("tm"));
    date(documents, QStringLiteral("Tgl.Selesai"), QStringLiteral("tgl_selesai"), QStringLiteral("ts"));
    layout->addWidget(documents.group);

    finish(layout);
}

void TFMahasiswaPraktek::SpeedButton2Click() {
    single<TFCariMahasiswaPraktek>()->showModal();
}

// In order: the base select, table, key column, name caption, name condition and parameter, status
// caption, status values, status condition and parameter, then the grid's columns with widths.
TFCariMahasiswaPraktek::TFCariMahasiswaPraktek()
    : OfficerSearchWindow(QStringLiteral("TFCariMahasiswaPraktek"),
                          QStringLiteral("Master >> Mahasiswa Praktek >> Pencarian"),
                          {{QStringLiteral("select * from mhs_praktek")},
                           QStringLiteral("mhs_praktek"),
                           QStringLiteral("nim"),
                           QStringLiteral("Nama Mahasiswa"),
                           QStringLiteral("where nama like :na"),
                           QStringLiteral("na"),
                           QStringLiteral("Status"),
                           {QStringLiteral("Aktif"), QStringLiteral("Selesai")},
                           QStringLiteral("where sts_aktif=:sa"),
                           QStringLiteral("sa"),
                           {{QStringLiteral("nim"), QStringLiteral("NIM"), 110},
                            {QStringLiteral("nama"), QStringLiteral("Nama"), 240},
                            {QStringLiteral("sts_aktif"), QStringLiteral("Status"), 80},
                            {QStringLiteral("tgl_mulai"), QStringLiteral("Tgl-Mulai"), 90},
                            {QStringLiteral("tgl_selesai"), QStringLiteral("Tgl-Selesai"), 90}}}) {}

// The chosen row is loaded into the single entry window.
void TFCariMahasiswaPraktek::handBack(const TQuery* record) {
    single<TFMahasiswaPraktek>()->takeRecord(record);
}

} // namespace talwen
