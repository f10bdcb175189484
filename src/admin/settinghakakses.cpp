/*
 * Edits the hak_akses table of category and menu pairs, where each row grants one user category
 * one of the fixed menus. FormActivate fills the category box from kategori_user as "id name"
 * entries. It also opens the shared DM->Q3 with every grant joined to its category name, and the
 * grid shows that result. Saving checks the chosen pair through DM->Q2 before inserting, and
 * deleting takes the pair from the grid's current Q3 row. Each action ends by calling
 * FormActivate, so the boxes and the grid reload from the table.
 */
#include "settinghakakses.h"

#include "data/dberror.h"
#include "data/dm.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFSettingHakAkses);

namespace {
// Shown both when the pre-check finds the pair already granted and when the insert itself is
// refused as a duplicate.
const QString kDuplicate = QStringLiteral("Maaf...Menu sesuai Kategori tersebut sudah pernah di-input");
}

// These are the menu names as they are stored in the menu column. Their order here is the order of
// the Menu box, and Button1Click writes the chosen text unchanged.
const QStringList& TFSettingHakAkses::menuNames() {
    static const QStringList names = {QStringLiteral("Master"),
                                      QStringLiteral("Warga Jemaat"),
                                      QStringLiteral("Majelis"),
                                      QStringLiteral("Attestasi Pindah"),
                                      QStringLiteral("Peminjaman Barang"),
                                      QStringLiteral("Pembayaran MPAG"),
                                      QStringLiteral("Ibadah"),
                                      QStringLiteral("Pendaftaran"),
                                      QStringLiteral("E-Vote"),
                                      QStringLiteral("Report"),
                                      QStringLiteral("Tools")};
    return names;
}

TFSettingHakAkses::TFSettingHakAkses(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("FSettingHakAkses"));
    setWindowTitle(QStringLiteral("Tools >> Pengguna >> Setting Hak Akses"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(menuNames());
    // Makes the drop-down tall enough to show every menu without scrolling.
    ComboBox2->setMaxVisibleItems(int(menuNames().size()));

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Kategori"), this), 0, 0);
    form->addWidget(ComboBox1, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Menu"), this), 1, 0);
    form->addWidget(ComboBox2, 1, 1);
    form->setColumnStretch(1, 1);

    Button1 =
        makeButton(this, QStringLiteral("Button1"), QStringLiteral("Simpan"), QStyle::SP_DialogSaveButton);
    Button2 = makeButton(this, QStringLiteral("Button2"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon);
    Button3 = makeButton(this, QStringLiteral("Button3"), QStringLiteral("Reset"), QStyle::SP_BrowserReload);
    Button4 =
        makeButton(this, QStringLiteral("Button4"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button4);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DM->DS_Q3, {{QStringLiteral("id_kategori"), QStringLiteral("ID.Kategori"), 80},
                                       {QStringLiteral("nm_kategori"), QStringLiteral("Kategori"), 130},
                                       {QStringLiteral("menu"), QStringLiteral("Menu"), 150}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
    setFixedWindow(420, 460);

    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    onGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::close);
}

void TFSettingHakAkses::FormActivate() {
    TQuery* q = DM->Q1;
    q->setSql({QStringLiteral("select * from kategori_user"), QStringLiteral("order by id_kategori")});
    q->open();
    // The box is rebuilt from the table on each activation, so categories added elsewhere appear
    // the next time the window is activated.
    if (!q->isEmpty()) {
        ComboBox1->clear();
        for (q->first(); !q->eof(); q->next())
            ComboBox1->addItem(q->field(QStringLiteral("id_kategori")).asString() + QLatin1Char(' ') +
                               q->field(QStringLiteral("nm_kategori")).asString());
    }
    // Selects the first category, or nothing (index -1) when the box holds no entries.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(0);

    // DM->Q3 feeds the grid through DS_Q3 and is also opened with other SQL by other windows, so
    // it is reopened here on every activation.
    DM->Q3->setSql({QStringLiteral("select h.*,k.nm_kategori from hak_akses h,kategori_user k"),
                    QStringLiteral("where h.id_kategori=k.id_kategori"),
                    QStringLiteral("order by h.id_kategori")});
    DM->Q3->open();
}

void TFSettingHakAkses::Button1Click() {
    // Takes the first two characters of the "id name" entry built in FormActivate, so this relies
    // on category ids being two characters long. For an entry "10 Admin" the id bound is "10".
    const QString category = ComboBox1->currentText().left(2);
    const QString menu = ComboBox2->currentText();

    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("select h.*,k.nm_kategori from hak_akses h,kategori_user k"),
               QStringLiteral("where h.id_kategori=k.id_kategori"),
               QStringLiteral("and h.id_kategori=:ik and h.menu=:me"),
               QStringLiteral("order by h.id_kategori")});
    q->setText(QStringLiteral("ik"), category);
    q->setText(QStringLiteral("me"), menu);
    // The lookup runs on DM->Q2, not DM->Q3, so the grid keeps showing the full list while the
    // pair is checked.
    q->open();
    if (q->isEmpty()) {
        q->setSql({QStringLiteral("insert into hak_akses(id_kategori,menu)values(:ik,:me)")});
        q->setText(QStringLiteral("ik"), category);
        q->setText(QStringLiteral("me"), menu);
        try {
            q->exec();
            Msg::info(QStringLiteral("Menu sesuai Kategori yang dipilih berhasil di-input"));
        } catch (const DbError& e) {
            // Another workstation granted the same pair in the meantime; the key refuses the copy.
            if (e.code() != 1062)
                throw;
            Msg::error(kDuplicate);
        }
    } else {
        Msg::error(kDuplicate);
    }
    // Reloads the grid so a new grant appears, and resets both boxes to their first entries.
    FormActivate();
}

void TFSettingHakAkses::Button2Click() {
    TQuery* list = DM->Q3;
    // Nothing is deleted when the grid has no current row. The same holds when DM->Q3 currently
    // holds another window's result, which has no menu column.
    if (list->recNo() < 0 || list->fieldIndex(QStringLiteral("menu")) < 0)
        return;
    if (!Msg::confirm(QStringLiteral("Apakah mau hapus record ini?")))
        return;
    DM->Q1->setSql(
        {QStringLiteral("delete from hak_akses"), QStringLiteral("where id_kategori=:ik and menu=:me")});
    // The pair is read from the current grid row, not from the boxes, so the row the user selected
    // is the one removed.
    DM->Q1->setText(QStringLiteral("ik"), list->field(QStringLiteral("id_kategori")).asString());
    DM->Q1->setText(QStringLiteral("me"), list->field(QStringLiteral("menu")).asString());
    DM->Q1->exec();
    FormActivate();
}

void TFSettingHakAkses::Button3Click() {
    // Reset only reloads the boxes and the grid; no data changes.
    FormActivate();
}

} // namespace talwen
