/*
 * Shows the change history from riwayat_perubahan in a grid, filtered by a day range, user, table
 * and key, newest first and capped at MaxRows rows. FormActivate refills the user list from the
 * distinct usernames in the history and resets the filters to the last thirty days. When
 * takeHistoryRequest hands over a record's table and key, it instead sets the filters to that
 * record's history from its earliest recorded change, and then it runs the search. Button1Click
 * builds the select from the filters, binding each one only when it is set, and reports the row
 * count or that the cap was reached. Button2Click exports what the grid holds to a spreadsheet;
 * every query goes through the window's own m_query.
 */
#include "riwayat.h"

#include "data/dm.h"
#include "data/history.h"
#include "data/query.h"
#include "ui/dbgrid.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/recordhistory.h"
#include "ui/registry.h"
#include "ui/spreadsheet.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFRiwayat);

namespace {

// Always item 0 of both combos; Button1Click reads index 0 as no filter, so this item must stay
// first.
const QString Everyone = QStringLiteral("(Semua)");
const QString Title = QStringLiteral("Riwayat Perubahan");

// The table's name for people, and the action in the system's words, computed by the server so
// that the grid and the spreadsheet show the same.
QString captionColumn() {
    // With recorded tables a and b this gives "CASE tabel WHEN 'a' THEN <caption of a> WHEN 'b'
    // THEN <caption of b> ELSE tabel END AS nama_tabel"; any other table shows its raw name.
    QStringList cases;
    for (const QString& table : History::recordedTables())
        cases << QStringLiteral("WHEN '%1' THEN '%2'").arg(table, History::caption(table));
    return QStringLiteral("CASE tabel %1 ELSE tabel END AS nama_tabel").arg(cases.join(QLatin1Char(' ')));
}

} // namespace

TFRiwayat::TFRiwayat(QWidget* parent)
    : TalwenWindow(parent)
    , m_query(new TQuery(QStringLiteral("QRiwayat"), DM))
    , m_source(new TDataSource(QStringLiteral("DS_QRiwayat"), m_query, this)) {
    setObjectName(QStringLiteral("FRiwayat"));
    setWindowTitle(QStringLiteral("Tools >> ") + Title);

    auto* filters = new QGroupBox(QStringLiteral(" Saring "), this);
    DatePicker1 = new DatePicker(filters);
    DatePicker1->setObjectName(QStringLiteral("DatePicker1"));
    DatePicker2 = new DatePicker(filters);
    DatePicker2->setObjectName(QStringLiteral("DatePicker2"));
    ComboBox1 = new QComboBox(filters);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(filters);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Every item after the first shows the caption and carries the table's own name as data, which
    // is what the filter binds.
    ComboBox2->addItem(Everyone);
    for (const QString& table : History::recordedTables())
        ComboBox2->addItem(History::caption(table), table);
    Edit1 = new QLineEdit(filters);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(100);
    Edit1->setPlaceholderText(QStringLiteral("NIJ, NIK, nomor kwitansi ..."));
    Button1 = makeButton(filters, QStringLiteral("Button1"), QStringLiteral("Tampilkan"),
                         QStyle::SP_FileDialogContentsView);
    auto* grid = new QGridLayout(filters);
    grid->addWidget(new QLabel(QStringLiteral("Tanggal"), filters), 0, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(DatePicker1);
    dates->addWidget(new QLabel(QStringLiteral("s/d"), filters));
    dates->addWidget(DatePicker2);
    dates->addStretch();
    grid->addLayout(dates, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("User"), filters), 0, 2);
    grid->addWidget(ComboBox1, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Tabel"), filters), 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kunci"), filters), 1, 2);
    grid->addWidget(Edit1, 1, 3);
    grid->addWidget(Button1, 0, 4, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(m_source, {{QStringLiteral("waktu_teks"), QStringLiteral("Waktu"), 150},
                                      {QStringLiteral("username"), QStringLiteral("User"), 90},
                                      {QStringLiteral("workstation"), QStringLiteral("Workstation"), 90},
                                      {QStringLiteral("nama_tabel"), QStringLiteral("Tabel"), 120},
                                      {QStringLiteral("kunci"), QStringLiteral("Kunci"), 110},
                                      {QStringLiteral("baris"), QStringLiteral("Baris"), 80},
                                      {QStringLiteral("aksi_teks"), QStringLiteral("Aksi"), 60},
                                      {QStringLiteral("kolom"), QStringLiteral("Kolom"), 100},
                                      {QStringLiteral("lama"), QStringLiteral("Lama"), 160},
                                      {QStringLiteral("baru"), QStringLiteral("Baru"), 160}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Button2 = makeButton(this, QStringLiteral("Button2"), ExportExcelCaption, QStyle::SP_DialogSaveButton);
    Button3 =
        makeButton(this, QStringLiteral("Button3"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label1, 1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    setFixedWindow(1100, 600);

    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
}

void TFRiwayat::loadUsers() {
    ComboBox1->clear();
    ComboBox1->addItem(Everyone);
    m_query->setSql({QStringLiteral("select distinct username from riwayat_perubahan"),
                     QStringLiteral("order by username")});
    m_query->open();
    // Every username row is read by index before the query is closed, so the next setSql starts on
    // a closed query.
    for (int row = 0; row < m_query->recordCount(); ++row)
        ComboBox1->addItem(m_query->value(row, 0).toString());
    m_query->close();
}

void TFRiwayat::FormActivate() {
    // The whole setup runs under guarded, as the button slots do through onGuarded.
    guarded([this] {
        loadUsers();
        Edit1->clear();
        ComboBox2->setCurrentIndex(0);
        DatePicker2->setDate(QDate::currentDate());
        const std::optional<HistoryRequest> request = takeHistoryRequest();
        if (request) {
            // A record's whole history, from its first recorded change.
            ComboBox2->setCurrentIndex(qMax(0, ComboBox2->findData(request->table)));
            Edit1->setText(request->key);
            m_query->setSql({QStringLiteral("select min(waktu) as awal from riwayat_perubahan"),
                             QStringLiteral("where tabel=:tb and kunci=:ku")});
            m_query->setText(QStringLiteral("tb"), request->table);
            m_query->setText(QStringLiteral("ku"), request->key);
            m_query->open();
            // When the key has no recorded change, min() yields NULL and the date is invalid, so
            // the range starts and ends today.
            const QDate first = m_query->field(QStringLiteral("awal")).asDate();
            DatePicker1->setDate(first.isValid() ? first : QDate::currentDate());
        } else {
            // Without a request the range is the last 30 days up to today.
            DatePicker1->setDate(QDate::currentDate().addDays(-30));
        }
        Button1Click();
    });
}

void TFRiwayat::Button1Click() {
    // Equal days are allowed and cover that one whole day.
    if (DatePicker1->date() > DatePicker2->date()) {
        Msg::warning(QStringLiteral("Tanggal awal tidak boleh sesudah tanggal akhir."));
        return;
    }
    // The upper bound is exclusive and set to midnight after the end day, so the whole end day
    // counts: days 1 to 3 of a month cover day 1 at 00:00 up to but not including day 4 at 00:00.
    QStringList where{QStringLiteral("where waktu>=:d1 and waktu<:d2")};
    if (ComboBox1->currentIndex() > 0)
        where << QStringLiteral("and username=:us");
    if (ComboBox2->currentIndex() > 0)
        where << QStringLiteral("and tabel=:tb");
    const QString key = Edit1->text().trimmed();
    if (!key.isEmpty())
        where << QStringLiteral("and kunci=:ku");
    // The where parts go between the from clause and the ordering; id breaks ties between changes
    // of the same second.
    m_query->setSql(
        QStringList{QStringLiteral("select id,waktu,date_format(waktu,'%d/%m/%Y %H:%i:%s') as "
                                   "waktu_teks,username,workstation,tabel,"),
                    captionColumn() + QStringLiteral(","),
                    QStringLiteral("kunci,baris,aksi,case aksi when 'INSERT' then 'Tambah' when "
                                   "'UPDATE' then 'Ubah' else 'Hapus' end as aksi_teks,"),
                    QStringLiteral("kolom,lama,baru from riwayat_perubahan")} +
        where +
        QStringList{QStringLiteral("order by waktu desc,id desc"), QStringLiteral("limit %1").arg(MaxRows)});
    m_query->setDateTime(QStringLiteral("d1"), DatePicker1->date().startOfDay());
    // Local midnight of the day after DatePicker2, matching the exclusive "waktu<:d2" above.
    m_query->setDateTime(QStringLiteral("d2"), DatePicker2->date().addDays(1).startOfDay());
    if (ComboBox1->currentIndex() > 0)
        m_query->setText(QStringLiteral("us"), ComboBox1->currentText());
    if (ComboBox2->currentIndex() > 0)
        m_query->setText(QStringLiteral("tb"), ComboBox2->currentData().toString());
    if (!key.isEmpty())
        m_query->setText(QStringLiteral("ku"), key);
    m_query->open();
    const int rows = m_query->recordCount();
    // A count equal to MaxRows is reported as cut off, even when the filters match exactly MaxRows
    // changes.
    Label1->setText(rows >= MaxRows ? QStringLiteral("%1 perubahan terbaru ditampilkan; persempit saringan "
                                                     "untuk melihat yang lebih lama.")
                                          .arg(MaxRows)
                                    : QStringLiteral("%1 perubahan").arg(rows));
}

void TFRiwayat::Button2Click() {
    // Exports the rows the grid holds, at most MaxRows of them, under the window's title.
    saveSheetAs(DBGrid1->gridModel()->sheet(Title), this);
}

} // namespace talwen
