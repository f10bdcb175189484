/*
 * Helpers for the house-service windows: a picker button, the sector list, the preacher kinds of a
 * PreacherChoice, SQL fragments for titled names, and a printout that reads one service and
 * previews it. servicePrintSelect builds its select from titledPreacherName and titledElderName,
 * and servicePrintEntries names the columns it yields. HomePrintout runs such a select with bound
 * parameters.
 */
#include "homeservice.h"

#include "data/dm.h"
#include "officers/officerpicker.h"
#include "ui/widgets.h"

#include <QPushButton>

namespace talwen {

QPushButton* dotsButton(QWidget* parent, const QString& name) {
    QPushButton* b = makeButton(parent, name, QStringLiteral("..."));
    b->setFixedWidth(28);
    return b;
}

QStringList sectorNumbers() {
    QStringList sectors;
    for (int s = 1; s <= 10; ++s)
        sectors << QString::number(s);
    return sectors;
}

void setOfficerPreacherKinds(PreacherChoice* preacher, const QString& studentPrompt,
                             const std::function<void()>& boardPick) {
    // Each kind's action builds its picker request from the PreacherChoice only when the kind is
    // chosen, not when the list is set.
    QList<PreacherChoice::Kind> kinds{
        {QStringLiteral("Pendeta"),
         [preacher] {
             pickPastor(preacher->pastorRequest(QStringLiteral("[Ketik Nama Pendeta Disini]"), false));
         }},
        {QStringLiteral("Vikaris"),
         [preacher] {
             pickVicar(preacher->vicarRequest(QStringLiteral("[Ketik Nama Vikaris Disini]")));
         }},
        {QStringLiteral("Mahasiswa Praktek"),
         [preacher, studentPrompt] {
             pickStudent(preacher->studentRequest(studentPrompt));
         }},
        {QStringLiteral("Majelis"),
         [preacher] {
             pickElder(preacher->elderRequest(QStringLiteral("[Ketik Nama Majelis Disini]")));
         }},
    };
    // The board kind is added only for a non-empty boardPick. It always comes before the external
    // kind, which is last and has no action.
    if (boardPick)
        kinds.append({QStringLiteral("Pengurus"), boardPick});
    kinds.append({PreacherChoice::External, {}});
    preacher->setKinds(kinds);
}

// With record "i" this yields "case i.sts_pf when 'Pendeta' then concat('Pdt. ',i.nama_pf) … else
// i.nama_pf end"; an elder whose mp.pnt_dkn is null gets ". " before the name.
QString titledPreacherName(const QString& record) {
    const QString r = record + QLatin1Char('.');
    return QStringLiteral("case ") + r + QStringLiteral("sts_pf when 'Pendeta' then concat('Pdt. ',") + r +
           QStringLiteral("nama_pf) when 'Vikaris' then concat('Vik. ',") + r +
           QStringLiteral("nama_pf) when 'Majelis' then concat(ifnull(mp.pnt_dkn,''),'. ',") + r +
           QStringLiteral("nama_pf) else ") + r + QStringLiteral("nama_pf end");
}

QString titledElderName(const QString& term, const QString& member) {
    // concat gives NULL when any part is NULL, so with no matching elder row the ifnull turns the
    // result into an empty string.
    return QStringLiteral("ifnull(concat(") + term + QStringLiteral(".pnt_dkn,'. ',") + member +
           QStringLiteral(".nama_gabung),'')");
}

QStringList servicePrintSelect(const QString& table) {
    // All joins are left joins, so a service with no preacher elder, liturgist, PKT or validator
    // still gives its row.
    return {
        QStringLiteral("select i.*,") + titledPreacherName(QStringLiteral("i")) +
            QStringLiteral(" as nama_pf_cetak,") +
            titledElderName(QStringLiteral("ml"), QStringLiteral("dl")) +
            QStringLiteral(" as liturgos_cetak,") +
            titledElderName(QStringLiteral("mk"), QStringLiteral("dk")) +
            QStringLiteral(" as pkt_cetak,ifnull(dv.nama_gabung,'') as nama_validasi"),
        QStringLiteral("from ") + table + QStringLiteral(" i left join majelis mp on mp.nimp=i.pf"),
        QStringLiteral("left join majelis ml on ml.nimp=i.liturgos left join detail_kk dl on dl.nij=ml.nij"),
        QStringLiteral("left join majelis mk on mk.nimp=i.pkt left join detail_kk dk on dk.nij=mk.nij"),
        QStringLiteral("left join detail_kk dv on dv.nij=i.validasi"),
        QStringLiteral("where i.kode=:ko")};
}

QList<WorshipPrintout::Entry> servicePrintEntries(const WorshipPrintout::Entry& kindOfService) {
    using Kind = WorshipPrintout::Kind;
    // The keys are column names of servicePrintSelect's result, including the printed aliases
    // nama_pf_cetak, liturgos_cetak and pkt_cetak.
    return {{QStringLiteral("Kode"), QStringLiteral("kode")},
            {QStringLiteral("Tanggal"), QStringLiteral("tgl"), Kind::Date},
            {QStringLiteral("Jam"), QStringLiteral("jam"), Kind::Hour},
            {QStringLiteral("SekPel"), QStringLiteral("sekpel")},
            {QStringLiteral("Tuan Rumah"), QStringLiteral("tuan_rumah")},
            {QStringLiteral("Nama Tuan Rumah"), QStringLiteral("nama_tuan_rumah")},
            {QStringLiteral("PF"), QStringLiteral("sts_pf")},
            {QStringLiteral("Nama PF"), QStringLiteral("nama_pf_cetak")},
            {QStringLiteral("Ayat Bacaan"), QStringLiteral("ayat")},
            kindOfService,
            {QStringLiteral("Liturgos"), QStringLiteral("liturgos_cetak")},
            {QStringLiteral("PKT"), QStringLiteral("pkt_cetak")},
            {QStringLiteral("Jumlah Jemaat"), QStringLiteral("jml_jemaat")}};
}

HomePrintout::HomePrintout(const QString& title, const QString& dataSet, const QStringList& select,
                           const QList<Entry>& left, const QString& validatorCaption)
    : WorshipPrintout(title, dataSet)
    , m_select(select) {
    // The right column holds an offering heading with no field, then the two money amounts, whose
    // fields are also passed to build next.
    const QList<Entry> right{
        {QStringLiteral("[Persembahan]"), {}},
        {QStringLiteral("Kolekte"), QStringLiteral("kolekte"), Kind::Money},
        {QStringLiteral("Syukur"), QStringLiteral("syukur"), Kind::Money},
    };
    // The signature label is named "validatorName" so that show can put the validator's name into
    // it.
    build(left, right, {QStringLiteral("kolekte"), QStringLiteral("syukur")},
          {{validatorCaption, QStringLiteral("validatorName")}}, false);
}

void HomePrintout::show(const QList<QPair<QString, QString>>& params) {
    TQuery* q = DM->query(report.dataSet);
    q->setSql(m_select);
    // Each pair binds one named parameter, for example ("ko", code) for servicePrintSelect's :ko.
    for (const auto& [name, value] : params)
        q->setText(name, value);
    q->open();
    // fill gets true when validasi is not empty; after that, the signature caption gets the
    // validator's name.
    fill(q, !q->field(QStringLiteral("validasi")).asString().isEmpty());
    label(QStringLiteral("validatorName"))->setCaption(q->field(QStringLiteral("nama_validasi")).asString());
    preview();
}

void HomePrintout::show(const TQuery* record) {
    // Binds the listed record's kode as :ko, the parameter that servicePrintSelect expects.
    show({{QStringLiteral("ko"), record->field(QStringLiteral("kode")).asString()}});
}

} // namespace talwen
