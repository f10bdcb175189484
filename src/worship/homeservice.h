#pragma once

#include "worshipframe.h"
#include "worshipprint.h"

#include <QPair>
#include <QStringList>
#include <functional>

class QPushButton;
class QWidget;

namespace talwen {

// What the services held in the members' houses (sector, category-ministry and thanksgiving
// services) share: the sector list, the preacher kinds with their pickers, and the printout of one
// service with the preacher's title and the validator's name.

// The narrow "..." button that opens a picker.
QPushButton* dotsButton(QWidget* parent, const QString& name);

// "1" … "10".
QStringList sectorNumbers();

// Pendeta, Vikaris, Mahasiswa Praktek, Majelis, [Pengurus,] Eksternal with their pickers; the
// board kind appears when boardPick is given.
void setOfficerPreacherKinds(PreacherChoice* preacher, const QString& studentPrompt,
                             const std::function<void()>& boardPick = {});

// The preacher's name as printed: "Pdt. " for a pastor, "Vik. " for a vicar, the elder's title for an
// elder, the plain name otherwise. `record` is the alias of the table with sts_pf, pf and nama_pf;
// the statement must join "majelis mp on mp.nimp=<record>.pf".
QString titledPreacherName(const QString& record);
// The title and current name of the elder term whose NIMP is in the column, as "Pnt. NAME"; the
// statement must join majelis <term> and detail_kk <member> for it.
QString titledElderName(const QString& term, const QString& member);

// The printed record of a sector or thanksgiving service (:ko): every column, the preacher's name
// with its title (nama_pf_cetak), liturgist and PKT as "Pnt. NAME" (liturgos_cetak, pkt_cetak) and
// the validator's name (nama_validasi).
QStringList servicePrintSelect(const QString& table);

// The printed pairs of a sector or thanksgiving service; `kindOfService` stands after the reading.
QList<WorshipPrintout::Entry> servicePrintEntries(const WorshipPrintout::Entry& kindOfService);

// The printout of one house service. The select reads the service with the printed columns and
// nama_validasi, the name of the validator; the caption of the signature is the validator's role.
class HomePrintout : public WorshipPrintout {
public:
    // Reads the service with the parameters on the printout's query and shows the preview.
    void show(const QList<QPair<QString, QString>>& params);
    // The printout of a record that a search lists.
    void show(const TQuery* record);

protected:
    HomePrintout(const QString& title, const QString& dataSet, const QStringList& select,
                 const QList<Entry>& left, const QString& validatorCaption);

private:
    QStringList m_select;
};

} // namespace talwen
