/*
 * Declares the Sunday service kind for the shared service entry window, and builds its search
 * window. sunday() fills a ServiceDeclaration with the ibadah_minggu table, its insert and update
 * statements, the hours, the preacher kinds and the duty tables; the constructor passes that
 * declaration to ServiceEntryWindow. The search window filters by date or by hour and place, and
 * deletes a service together with its detail rows. Opening a found record is left to
 * TFValidasiIbadah::mayOpenService.
 */
#include "ibadahminggu.h"

#include "ui/registry.h"
#include "validasiibadah.h"
#include "worshipprint.h"

namespace talwen {

namespace {

ServiceDeclaration sunday() {
    ServiceDeclaration d;
    d.kind.prefix = QStringLiteral("IM-");
    d.kind.table = QStringLiteral("ibadah_minggu");
    // The insert names 27 columns and 27 parameters in the same order, ending with nip_pf (:nipp),
    // username (:un) and kantong_lainlain (:kll). The update sets all of them but kode.
    d.kind.insert = QStringLiteral(
        "insert into "
        "ibadah_minggu(kode,tgl,jam,tempat,ayat,tema_kotbah,pf,nama_pf,nama_gereja,pianis,prokantor,"
        "kantoria,multimedia,kantong_rutin,kantong_pembangunan,persepuluhan,syukur,sbu,jml_jemaat,keterangan,"
        "validasi_1,validasi_2,soundman1,soundman2,nip_pf,username,kantong_lainlain)values(:ko,:tgl,:jam,:te,"
        ":ay,"
        ":tk,:pf,:np,:ng,:pi,:pr,:ka,:mu,:kr,:kp,:pe,:sy,:sbu,:jj,:ke,:v1,:v2,:s1,:s2,:nipp,:un,:kll)");
    d.kind.update = QStringLiteral(
        "update ibadah_minggu set tgl=:tgl,jam=:jam,tempat=:te,ayat=:ay,tema_kotbah=:tk,pf=:pf,nama_pf=:np,"
        "nama_gereja=:ng,pianis=:pi,prokantor=:pr,kantoria=:ka,multimedia=:mu,kantong_rutin=:kr,"
        "kantong_pembangunan=:kp,persepuluhan=:pe,syukur=:sy,sbu=:sbu,jml_jemaat=:jj,keterangan=:ke,"
        "validasi_1=:v1,validasi_2=:v2,soundman1=:s1,soundman2=:s2,nip_pf=:nipp,username=:un,"
        "kantong_lainlain=:kll");
    d.kind.inserted = QStringLiteral("Data Ibadah Minggu berhasil di-input");
    d.kind.updated = QStringLiteral("Data Ibadah Minggu berhasil di-ubah");
    // The search filter's hour list repeats these four hours and must be kept equal to them.
    d.hours = {QStringLiteral("07:00"), QStringLiteral("08:00"), QStringLiteral("09:00"),
               QStringLiteral("18:00")};
    d.themeCaption = QStringLiteral("Tema Khotbah");
    d.themeColumn = QStringLiteral("tema_kotbah");
    // The sermon theme goes to tema_kotbah through :tk.
    d.themeParam = QStringLiteral("tk");
    d.readingCaption = QStringLiteral("Ayat Bacaan");
    d.preacherKinds = {QStringLiteral("Pendeta"), QStringLiteral("Vikaris"),
                       QStringLiteral("Mahasiswa Praktek"), QStringLiteral("Majelis"),
                       QStringLiteral("Eksternal")};
    // pf holds the preacher's kind and nip_pf the number, whereas the feast service uses sts_pf
    // for the kind and pf for the number.
    d.preacherKindColumn = QStringLiteral("pf");
    d.preacherNumberColumn = QStringLiteral("nip_pf");
    d.pastorFillsChurch = true;
    d.otherBag = true;
    // Duty rows go to ibadah_minggu_detail, which the search window's second delete also clears by
    // kode.
    d.duty = {QStringLiteral("ibadah_minggu_detail"), QStringLiteral("ibadah_minggu_detail_temp"), 15, true};
    // Set true here, whereas the feast service sets it false so that a record can be stored before
    // its officers are known.
    d.refuseEmptyDuty = true;
    return d;
}

} // namespace

TFIbadahMinggu::TFIbadahMinggu()
    : ServiceEntryWindow(QStringLiteral("TFIbadahMinggu"), QStringLiteral("Ibadah >> Ibadah Minggu"),
                         sunday()) {}

void TFIbadahMinggu::searchClick() {
    single<TFCariIbadahMinggu>()->showModal();
}

// Rows show date, hour, place, preacher and both validations. The HourPlace filter binds :jam and
// :te and offers the same four hours as the entry form.
TFCariIbadahMinggu::TFCariIbadahMinggu()
    : WorshipSearchOf(QStringLiteral("TFCariIbadahMinggu"),
                      QStringLiteral("Ibadah >> Ibadah Minggu >> Pencarian"),
                      {QStringLiteral("ibadah_minggu"),
                       {QStringLiteral("delete from ibadah_minggu where kode=:ko"),
                        QStringLiteral("delete from ibadah_minggu_detail where kode=:ko")},
                       {byDate(),
                        {WorshipFilter::Kind::HourPlace,
                         QStringLiteral("Jam/Tempat"),
                         QStringLiteral("Lokasi Ibadah"),
                         QStringLiteral("where jam=:jam and tempat=:te"),
                         {QStringLiteral("07:00"), QStringLiteral("08:00"), QStringLiteral("09:00"),
                          QStringLiteral("18:00")},
                         {}}},
                       {{QStringLiteral("tgl"), QStringLiteral("Tanggal"), 80},
                        {QStringLiteral("jam"), QStringLiteral("Jam"), 50},
                        {QStringLiteral("tempat"), QStringLiteral("Tempat"), 50},
                        {QStringLiteral("nama_pf"), QStringLiteral("Nama PF"), 220},
                        {QStringLiteral("validasi_1"), QStringLiteral("Validasi P1"), 100},
                        {QStringLiteral("validasi_2"), QStringLiteral("Validasi P2"), 100}}}) {}

// Shares its opening rule with the feast search.
bool TFCariIbadahMinggu::mayOpen(const TQuery* record) {
    return TFValidasiIbadah::mayOpenService(record);
}

TALWEN_WINDOW(TFIbadahMinggu);

} // namespace talwen
