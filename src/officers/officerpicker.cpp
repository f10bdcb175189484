/*
 * Runs the officer lookup windows. Each picker keeps an OfficerList with its query and grid, and
 * pick() lends it one caller's OfficerPick for the length of a modal run. During that run,
 * openingPrompt, prepareSearch and choose let the request override the list's select line and
 * prompt, and supply the callbacks. choose decides whether "Pilih" closes the picker, and writes
 * either the chosen row or the empty-list values into the caller's controls.
 */
#include "officerpicker.h"

#include "ui/msg.h"
#include "ui/registry.h"

namespace talwen {

namespace {

const QString kActive = QStringLiteral("Aktif");

} // namespace

OfficerPickerWindow::OfficerPickerWindow(const QString& className, OfficerList list)
    : PickerFrame(className, list.header, list.header, list.columns, Placement::ScreenCentre)
    , m_list(std::move(list)) {}

bool OfficerPickerWindow::pick(const OfficerPick& request) {
    // m_request must be set before runPick, because openingPrompt, prepareSearch and choose
    // dereference it without checking. Resetting it afterwards means no caller's callbacks are
    // held between runs.
    m_request = request;
    const bool chosen = runPick();
    m_request.reset();
    return chosen;
}

QString OfficerPickerWindow::openingPrompt() const {
    return m_request->prompt.isEmpty() ? m_list.prompt : m_request->prompt;
}

void OfficerPickerWindow::prepareSearch(TQuery* q, const QString& namePattern) {
    // The request may swap in a wider select line, but the where lines stay the list's own. A
    // replacement must therefore keep the same table aliases: TFCariNIM::BoardSelect still reads
    // from majelis m,detail_kk d, which "where m.nij=d.nij" needs.
    q->add(m_request->select.isEmpty() ? m_list.select : m_request->select);
    for (const QString& line : std::as_const(m_list.where))
        q->add(line);
    // For TFCariNIM this binds :ng to the typed pattern and then :sa to "Aktif" from params. A
    // list with no params, like TFCariNIMPra, filters by name only.
    q->setText(m_list.nameParam, namePattern);
    for (const auto& [name, value] : std::as_const(m_list.params))
        q->setText(name, value);
}

bool OfficerPickerWindow::choose(TQuery* list) {
    const OfficerPick request = *m_request;
    const bool empty = list->isEmpty();
    // Returning false keeps the picker open for another search. When refuseEmpty is empty, an
    // empty list falls through instead and is written as an empty choice.
    if (empty && !request.refuseEmpty.isEmpty()) {
        Msg::error(request.refuseEmpty);
        return false;
    }
    const PickedRow row = empty ? PickedRow{} : PickedRow(list);
    // A confirm that returns false stops before anything is written, so the caller's controls stay
    // untouched.
    if (request.confirm && !request.confirm(row))
        return false;
    if (empty) {
        applyEmptyChoice(request.onChoice, request.onEmpty);
    } else {
        // beforeChoice runs only for a real row and before the writes, so a caller that resets its
        // window does not wipe the values just written.
        if (request.beforeChoice)
            request.beforeChoice();
        for (const PickWrite& w : request.onChoice)
            applyPickWrite(w, row);
    }
    // chosen runs after the writes, so it can read controls that are already filled; TFPhmj uses
    // this to check whether the photo box received a picture.
    if (request.chosen)
        request.chosen(row);
    return true;
}

// ----------------------------------------------------------------------------------- pickers

const QString TFCariNIM::BoardSelect = QStringLiteral(
    "select m.nimp,d.nama_gabung,m.pnt_dkn,m.foto,m.periode,m.sts_aktif from majelis m,detail_kk d");
const QString TFCariNIM::GroupSelect =
    QStringLiteral("select m.nimp,d.nama_gabung,m.pnt_dkn,m.foto,m.periode,m.sts_aktif,d.sekpel,d.sex,"
                   "d.tgl_lahir,d.foto from majelis m,detail_kk d");

// Lists elder and deacon terms by name: majelis is joined to detail_kk on nij and filtered by the
// name pattern :ng and the status :sa.
TFCariNIM::TFCariNIM()
    : OfficerPickerWindow(QStringLiteral("TFCariNIM"),
                          {QStringLiteral("Cari NIMP"),
                           QStringLiteral("[Ketik Nama Majelis Disini]"),
                           QStringLiteral("select m.nimp,d.nama_gabung,m.pnt_dkn from majelis m,detail_kk d"),
                           {QStringLiteral("where m.nij=d.nij"),
                            QStringLiteral("and d.nama_gabung like :ng and m.sts_aktif=:sa")},
                           QStringLiteral("ng"),
                           {{QStringLiteral("sa"), kActive}},
                           {{QStringLiteral("nimp"), QStringLiteral("NIMP"), 100},
                            {QStringLiteral("nama_gabung"), QStringLiteral("Nama"), 220},
                            {QStringLiteral("pnt_dkn"), QStringLiteral("Jabatan"), 60}}}) {}

TFCariNIP::TFCariNIP()
    : OfficerPickerWindow(QStringLiteral("TFCariNIP"),
                          {QStringLiteral("Cari NIP"),
                           QStringLiteral("[Ketik Nama Pendeta Disini]"),
                           QStringLiteral("select * from pendeta"),
                           {QStringLiteral("where nama_pdt like :np and sts_aktif=:sa")},
                           QStringLiteral("np"),
                           {{QStringLiteral("sa"), kActive}},
                           {{QStringLiteral("nip"), QStringLiteral("NIP"), 100, false, true},
                            {QStringLiteral("nama_pdt"), QStringLiteral("Nama"), 220},
                            {QStringLiteral("jabatan"), QStringLiteral("Jabatan"), 60}}}) {}

TFCariNIV::TFCariNIV()
    : OfficerPickerWindow(
          QStringLiteral("TFCariNIV"),
          {QStringLiteral("Cari NIV"),
           QStringLiteral("[Ketik Nama Vikaris Disini]"),
           QStringLiteral("select * from vikaris"),
           {QStringLiteral("where nama_vik like :nv and ((sts_aktif=:sa)or(sts_aktif=:sa1))")},
           QStringLiteral("nv"),
           {{QStringLiteral("sa"), kActive}, {QStringLiteral("sa1"), QStringLiteral("Peneguhan")}},
           {{QStringLiteral("niv"), QStringLiteral("NIV"), 100},
            {QStringLiteral("nama_vik"), QStringLiteral("Nama"), 220},
            {QStringLiteral("masa_vik_ke"), QStringLiteral("Periode"), 60}}}) {}

// Has no status filter and no params, so every practicum student whose name matches is listed,
// with the status shown in its own column.
TFCariNIMPra::TFCariNIMPra()
    : OfficerPickerWindow(QStringLiteral("TFCariNIMPra"),
                          {QStringLiteral("Cari NIM Praktek"),
                           QStringLiteral("[Ketik Nama Mahasiswa Praktek Disini]"),
                           QStringLiteral("select nim,nama,sts_aktif from mhs_praktek"),
                           {QStringLiteral("where nama like :na")},
                           QStringLiteral("na"),
                           {},
                           {{QStringLiteral("nim"), QStringLiteral("NIM"), 100},
                            {QStringLiteral("nama"), QStringLiteral("Nama"), 220},
                            {QStringLiteral("sts_aktif"), QStringLiteral("Status"), 60}}}) {}

bool pickElder(const OfficerPick& request) {
    return single<TFCariNIM>()->pick(request);
}

bool pickPastor(const OfficerPick& request) {
    return single<TFCariNIP>()->pick(request);
}

bool pickVicar(const OfficerPick& request) {
    return single<TFCariNIV>()->pick(request);
}

bool pickStudent(const OfficerPick& request) {
    return single<TFCariNIMPra>()->pick(request);
}

} // namespace talwen
