/*
 * Declares the church-feast and special-service kind for the shared service entry window, and
 * builds its search window. feast() fills one ServiceDeclaration with the table, the insert and
 * update statements, the hour list, the preacher kinds and the duty tables. The constructor hands
 * that declaration to ServiceEntryWindow. serviceKinds() supplies the feast names both to the
 * entry form's theme list and to the search filter on judul_ibadah, so each name that can be
 * stored is also offered as a filter. The search window deletes a record together with its detail
 * rows, and opening a found record is left to TFValidasiIbadah::mayOpenService.
 */
#include "ibadahhariraya.h"

#include "ui/boxes.h"
#include "ui/registry.h"
#include "validasiibadah.h"
#include "worshipprint.h"

#include <QComboBox>

namespace talwen {

namespace {

// Builds the declaration anew on each call. The insert names 26 columns and 26 parameters in the
// same order, and the update sets all of them but kode.
ServiceDeclaration feast() {
    ServiceDeclaration d;
    d.kind.prefix = QStringLiteral("IG-");
    d.kind.table = QStringLiteral("ibadah_hariraya_gerejawi");
    d.kind.insert = QStringLiteral(
        "insert into ibadah_hariraya_gerejawi(kode,tgl,jam,tempat,ayat,judul_ibadah,sts_pf,pf,nama_pf,"
        "nama_gereja,pianis,prokantor,kantoria,multimedia,kantong_rutin,kantong_pembangunan,persepuluhan,"
        "syukur,sbu,jml_jemaat,keterangan,validasi_1,validasi_2,soundman1,soundman2,username)"
        "values(:ko,:tgl,:jam,:te,:ay,:ji,:sp,:pf,:np,:ng,:pi,:pr,:ka,:mu,:kr,:kp,:pe,:sy,:sbu,:jj,:ke,"
        ":v1,:v2,:s1,:s2,:un)");
    d.kind.update = QStringLiteral(
        "update ibadah_hariraya_gerejawi set tgl=:tgl,jam=:jam,tempat=:te,ayat=:ay,judul_ibadah=:ji,"
        "sts_pf=:sp,pf=:pf,nama_pf=:np,nama_gereja=:ng,pianis=:pi,prokantor=:pr,kantoria=:ka,multimedia=:mu,"
        "kantong_rutin=:kr,kantong_pembangunan=:kp,persepuluhan=:pe,syukur=:sy,sbu=:sbu,jml_jemaat=:jj,"
        "keterangan=:ke,validasi_1=:v1,validasi_2=:v2,soundman1=:s1,soundman2=:s2,username=:un");
    d.kind.inserted = QStringLiteral("Data Ibadah Hari Raya Gerejawi berhasil di-input");
    d.kind.updated = QStringLiteral("Data Ibadah Hari Raya Gerejawi berhasil di-ubah");
    // Five hours, beginning at 04:00; resetMore picks 07:00 rather than the first entry.
    d.hours = {QStringLiteral("04:00"), QStringLiteral("07:00"), QStringLiteral("08:00"),
               QStringLiteral("09:00"), QStringLiteral("18:00")};
    d.themeCaption = QStringLiteral("Jenis Ibadah");
    d.themeColumn = QStringLiteral("judul_ibadah");
    // themeColumn and themeParam must stay in step with the insert and update statements, where
    // judul_ibadah is bound as :ji.
    d.themeParam = QStringLiteral("ji");
    // The same list feeds the search filter, so the entry form and the search offer identical
    // feast names.
    d.serviceKinds = TFIbadahHariRayaGerejawi::serviceKinds();
    d.readingCaption = QStringLiteral("Ayat");
    d.preacherKinds = {QStringLiteral("Pendeta"), QStringLiteral("Vikaris"), QStringLiteral("Majelis"),
                       QStringLiteral("Mahasiswa Praktek"), QStringLiteral("Eksternal")};
    // Here the preacher's kind is stored in sts_pf and the number in pf, unlike the Sunday
    // service, which keeps the kind in pf and the number in nip_pf.
    d.preacherKindColumn = QStringLiteral("sts_pf");
    d.preacherNumberColumn = QStringLiteral("pf");
    d.pastorFillsChurch = false;
    d.otherBag = false;
    // Duty rows go to ibadah_hariraya_gerejawi_detail, the same table that the search window's
    // second delete clears by kode.
    d.duty = {QStringLiteral("ibadah_hariraya_gerejawi_detail"),
              QStringLiteral("ibadah_hariraya_gerejawi_detail_temp"), 30, false};
    // A feast service may be stored before its officers are known.
    d.refuseEmptyDuty = false;
    return d;
}

} // namespace

// Static, so the search window can build its filter from it without an entry window.
QStringList TFIbadahHariRayaGerejawi::serviceKinds() {
    return {QStringLiteral("Tahun Baru"),
            QStringLiteral("Jumat Agung"),
            QStringLiteral("Paskah"),
            QStringLiteral("Kenaikan Tuhan Yesus"),
            QStringLiteral("Kemerdekaan Indonesia"),
            QStringLiteral("Malam Natal"),
            QStringLiteral("Hari Natal I"),
            QStringLiteral("Hari Natal II"),
            QStringLiteral("Malam Tahun Baru")};
}

TFIbadahHariRayaGerejawi::TFIbadahHariRayaGerejawi()
    : ServiceEntryWindow(QStringLiteral("TFIbadahHariRayaGerejawi"),
                         QStringLiteral("Ibadah >> Ibadah Hari Raya Gerejawi/Ibadah Khusus"), feast()) {}

// The base reset runs first, so the 07:00 choice made after it is the one that stands.
void TFIbadahHariRayaGerejawi::resetMore() {
    ServiceEntryWindow::resetMore();
    chooseItem(ComboBox4, QStringLiteral("07:00"));
}

void TFIbadahHariRayaGerejawi::searchClick() {
    single<TFCariIbadahHariRayaGerejawi>()->showModal();
}

// Rows show date, feast name, preacher name and both validations. The list filter binds the chosen
// feast to :ji, and the two deletes remove a record and its detail rows by the same :ko.
TFCariIbadahHariRayaGerejawi::TFCariIbadahHariRayaGerejawi()
    : WorshipSearchOf(QStringLiteral("TFCariIbadahHariRayaGerejawi"),
                      QStringLiteral("Ibadah >> Ibadah Hari Raya Gerejawi >> Pencarian"),
                      {QStringLiteral("ibadah_hariraya_gerejawi"),
                       {QStringLiteral("delete from ibadah_hariraya_gerejawi where kode=:ko"),
                        QStringLiteral("delete from ibadah_hariraya_gerejawi_detail where kode=:ko")},
                       {byDate(),
                        {WorshipFilter::Kind::List, QStringLiteral("Jenis Ibadah"),
                         QStringLiteral("Jenis Ibadah"), QStringLiteral("where judul_ibadah=:ji"),
                         TFIbadahHariRayaGerejawi::serviceKinds(), QStringLiteral("ji")}},
                       {{QStringLiteral("tgl"), QStringLiteral("Tanggal"), 80},
                        {QStringLiteral("judul_ibadah"), QStringLiteral("Jenis Ibadah"), 150},
                        {QStringLiteral("nama_pf"), QStringLiteral("Nama PF"), 200},
                        {QStringLiteral("validasi_1"), QStringLiteral("Validasi P1"), 100},
                        {QStringLiteral("validasi_2"), QStringLiteral("Validasi P2"), 100}}}) {}

// Opening a found record follows the same validation rule as the Sunday search.
bool TFCariIbadahHariRayaGerejawi::mayOpen(const TQuery* record) {
    return TFValidasiIbadah::mayOpenService(record);
}

TALWEN_WINDOW(TFIbadahHariRayaGerejawi);

} // namespace talwen
