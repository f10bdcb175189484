/*
 * Edits the elders on duty for one service record in a working table on the current connection,
 * then writes them back to the record's detail table. load() copies the stored rows for a key into
 * the working table and show() reads them into the shared DM->QTemp query that the grid displays.
 * addClick() and deleteClick() change only the working table and then call show() again. store()
 * rebuilds the detail rows from what QTemp holds at that moment. The guard gets load(m_key) as its
 * reload and makes store() throw when the list was lost, so the window must check readyToSave()
 * before storing.
 */
#include "officerduty.h"

#include "data/dberror.h"
#include "data/dm.h"
#include "officers/officerpicker.h"
#include "ui/boxes.h"
#include "ui/dbgrid.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace talwen {

OfficerDuty::OfficerDuty(DutyTables tables, QGroupBox* group)
    : QObject(group)
    , m_tables(std::move(tables))
    , m_guard(m_tables.working, [this] { load(m_key); }) {
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(4);

    ComboBox3 = new QComboBox(group);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    QStringList positions;
    // Positions are numbered from 1, so the default of 15 gives "P1" to "P15"; a count of 0 leaves
    // the list empty.
    for (int p = 1; p <= m_tables.positions; ++p)
        positions << QStringLiteral("P") + QString::number(p);
    fillList(ComboBox3, positions);
    Edit18 = new QLineEdit(group);
    Edit18->setObjectName(QStringLiteral("Edit18"));
    // The box is read-only, so a NIMP only gets in through the picker in pickClick().
    setBoxEditable(Edit18, false);
    SpeedButton3 = makeButton(group, QStringLiteral("SpeedButton3"), QStringLiteral("..."));
    SpeedButton3->setFixedWidth(28);
    Label27 = new QLabel(group);
    Label27->setObjectName(QStringLiteral("Label27"));
    SpeedButton5 =
        makeButton(group, QStringLiteral("SpeedButton5"), QStringLiteral("Add"), QStyle::SP_ArrowDown);

    grid->addWidget(new QLabel(QStringLiteral("Petugas"), group), 0, 0);
    grid->addWidget(ComboBox3, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("NIMP"), group), 1, 0);
    auto* nimpLine = new QHBoxLayout;
    nimpLine->addWidget(Edit18, 1);
    nimpLine->addWidget(SpeedButton3);
    grid->addLayout(nimpLine, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nama :"), group), 2, 0);
    grid->addWidget(Label27, 2, 1);
    grid->addWidget(SpeedButton5, 3, 1, Qt::AlignRight);

    DBGrid1 = new DBGrid(group);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid shows whatever DM->QTemp holds, so any other query run on QTemp changes what the
    // grid shows; show() is what puts the list back.
    DBGrid1->setDataSource(DM->DS_QTemp,
                           {{QStringLiteral("petugas"), QStringLiteral("Petugas"), 55},
                            {QStringLiteral("nama_gabung"), QStringLiteral("Nama Majelis"), 150}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumHeight(150);
    // An officer whose elder term is gone stays on the list, in red, until the user takes it off.
    DBGrid1->gridModel()->setRowTextColor([](const TQuery* q, int row) {
        // "term" is m.nimp from the left join in show(), so it is null exactly when no majelis row
        // matches the listed NIMP.
        return q->value(row, QStringLiteral("term")).isNull() ? QColor(Qt::red) : QColor();
    });
    grid->addWidget(DBGrid1, 4, 0, 1, 2);
    // Only a removable kind gets the double-click delete and its note; otherwise Label28 stays
    // nullptr.
    if (m_tables.removable) {
        Label28 = new QLabel(QStringLiteral("*Untuk hapus salah satu petugas, klik 2x"), group);
        Label28->setObjectName(QStringLiteral("Label28"));
        QFont small = Label28->font();
        small.setItalic(true);
        Label28->setFont(small);
        grid->addWidget(Label28, 5, 0, 1, 2);
        onGuarded(DBGrid1, &DBGrid::recordDoubleClicked, this, [this] { deleteClick(); });
    }

    onGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { pickClick(); });
    onGuarded(SpeedButton5, &QPushButton::clicked, this, [this] { addClick(); });
}

// show() appends this text to the bare NIMP when no name is found, so a NIMP "M7" with no term
// shows as "M7 (data majelis tidak ditemukan)".
QString OfficerDuty::missingTermNote() {
    return QStringLiteral(" (data majelis tidak ditemukan)");
}

void OfficerDuty::show(const QString& order) {
    TQuery* q = DM->QTemp;
    // The left joins keep every working row even when the elder term or its family-card detail is
    // gone; ifnull falls back to the NIMP with the note. The caller's order clause is the last SQL
    // part.
    q->setSql(
        {QStringLiteral("select i.petugas,ifnull(d.nama_gabung,concat(i.nimp,:gone)) as nama_gabung,i.nimp,"
                        "i.urut,m.nimp as term from ") +
             m_tables.working + QStringLiteral(" i"),
         QStringLiteral("left join majelis m on m.nimp=i.nimp left join detail_kk d on d.nij=m.nij"), order});
    q->setText(QStringLiteral("gone"), missingTermNote());
    q->open();
}

// The working table is emptied before the copy so officers of the previously shown key never mix
// in; rows are copied in the detail table's id order.
void OfficerDuty::load(const QString& key) {
    m_key = key;
    TQuery* q = DM->Q7;
    q->setSql({QStringLiteral("delete from ") + m_tables.working});
    q->exec();
    q->setSql({QStringLiteral("insert into ") + m_tables.working + QStringLiteral("(petugas,nimp,urut)"),
               QStringLiteral("select petugas,nimp,urut from ") + m_tables.detail,
               QStringLiteral("where kode=:ko order by id")});
    q->setText(QStringLiteral("ko"), key);
    q->exec();
    show(QStringLiteral("order by i.id"));
    // The guard is told only after the copy and the refresh have both run.
    m_guard.loaded();
}

void OfficerDuty::resetInputs() {
    ComboBox3->setCurrentIndex(0);
    SpeedButton3->setEnabled(true);
    Edit18->clear();
    Label27->clear();
}

// The picked row's nimp goes into Edit18 and its nama_gabung into the name label; addClick() reads
// Edit18.
void OfficerDuty::pickClick() {
    OfficerPick request;
    request.prompt = QStringLiteral("[Ketik Nama Majelis Disini]");
    request.onChoice = {Pick::column(QStringLiteral("nimp"), Edit18),
                        Pick::column(QStringLiteral("nama_gabung"), Label27)};
    pickElder(request);
}

// Counts the working table itself rather than the grid's rows.
bool OfficerDuty::isEmpty() const {
    TQuery* q = DM->Q8;
    q->setSql({QStringLiteral("select count(*) as n from ") + m_tables.working});
    q->open();
    return q->field(QStringLiteral("n")).asInteger() == 0;
}

// Keeps at most one elder per position: a listed position has its NIMP replaced and keeps its
// urut, while a new position is added with the next urut.
void OfficerDuty::addClick() {
    if (Edit18->text().isEmpty()) {
        Msg::error(QStringLiteral("NIMP tidak ditemukan"));
        return;
    }
    const QString position = ComboBox3->currentText();
    TQuery* q = DM->Q8;
    q->setSql({QStringLiteral("select nimp from ") + m_tables.working, QStringLiteral("where petugas=:pe")});
    q->setText(QStringLiteral("pe"), position);
    q->open();
    if (q->isEmpty()) {
        q->setSql({QStringLiteral("select count(*) as n from ") + m_tables.working});
        q->open();
        const qint64 listed = q->field(QStringLiteral("n")).asInteger();
        q->setSql({QStringLiteral("insert into ") + m_tables.working +
                   QStringLiteral("(petugas,nimp,urut)values(:pe,:ni,:ur)")});
        q->setText(QStringLiteral("pe"), position);
        q->setText(QStringLiteral("ni"), Edit18->text());
        // urut is the row count plus one: with 0 rows the first officer gets 1, with 3 rows the
        // next gets 4.
        q->setInteger(QStringLiteral("ur"), listed == 0 ? 1 : listed + 1);
        q->exec();
        Msg::info(QStringLiteral("Majelis di Petugas: ") + position + QStringLiteral(" sudah di-input"));
    } else {
        q->setSql({QStringLiteral("update ") + m_tables.working + QStringLiteral(" set nimp=:ni"),
                   QStringLiteral("where petugas=:pe")});
        q->setText(QStringLiteral("ni"), Edit18->text());
        q->setText(QStringLiteral("pe"), position);
        q->exec();
        Msg::info(QStringLiteral("Majelis di Petugas: ") + position + QStringLiteral(" sudah di-ubah"));
    }
    // The inputs are cleared and the list is shown again in id order, so a new position appears at
    // the bottom.
    resetInputs();
    show(QStringLiteral("order by i.id"));
}

// Works on QTemp's current row, which is the row the grid shows as current; with no current row
// nothing happens.
void OfficerDuty::deleteClick() {
    TQuery* list = DM->QTemp;
    if (!list->atRecord())
        return;
    const QString position = list->field(QStringLiteral("petugas")).asString();
    if (!Msg::confirm(QStringLiteral("Apakah anda yakin mau menghapus petugas ") + position +
                      QStringLiteral(" ?")))
        return;
    TQuery* q = DM->QDelete;
    q->setSql({QStringLiteral("delete from ") + m_tables.working, QStringLiteral("where petugas=:pe")});
    q->setText(QStringLiteral("pe"), position);
    q->exec();
    // After a delete the list stands in the text order of the positions: "P1", "P10", "P11", …, "P2".
    show(QStringLiteral("order by i.petugas"));
}

// The guard is checked before anything is deleted, so a refused store leaves the stored officers
// untouched. An empty list still deletes them, which leaves the record with no officers.
void OfficerDuty::store(const QString& key) {
    // A list that went with a lost connection is never stored over the record's officers.
    if (m_guard.lost())
        throw DbError(WorkingListGuard::lostMessage());
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("delete from ") + m_tables.detail, QStringLiteral("where kode=:ko")});
    q->setText(QStringLiteral("ko"), key);
    q->exec();
    const TQuery* list = DM->QTemp;
    // Rows come from QTemp, that is, from the last show(), not from a new read of the working
    // table.
    const int rows = list->recordCount();
    if (rows == 0)
        return;
    // One statement for the whole list, its rows in the order the grid shows them (the stored
    // order of the officers).
    QStringList values;
    // Each parameter name carries its row index, so 2 rows give
    // "(:ko,:ni0,:pe0,:ur0),(:ko,:ni1,:pe1,:ur1)", with :ko shared by all.
    for (int row = 0; row < rows; ++row)
        values << QStringLiteral("(:ko,:ni%1,:pe%1,:ur%1)").arg(row);
    q->setSql(
        {QStringLiteral("insert into ") + m_tables.detail + QStringLiteral("(kode,nimp,petugas,urut)values"),
         values.join(QLatin1Char(','))});
    q->setText(QStringLiteral("ko"), key);
    for (int row = 0; row < rows; ++row) {
        q->setText(QStringLiteral("ni%1").arg(row), list->value(row, QStringLiteral("nimp")).toString());
        q->setText(QStringLiteral("pe%1").arg(row), list->value(row, QStringLiteral("petugas")).toString());
        // urut is copied as it stands; the grid's order sets only the order of insertion.
        q->setInteger(QStringLiteral("ur%1").arg(row), list->value(row, QStringLiteral("urut")).toLongLong());
    }
    q->exec();
}

} // namespace talwen
