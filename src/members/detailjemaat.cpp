/*
 * One family head is shown read-only, filled in by showFamily. The family's members are listed
 * from detail_kk in DM->Q4. FormActivate selects the members by the NIK held in Edit1, so
 * showFamily has to fill Edit1 before the list means anything. Tambah opens TFPenambahanJemaat for
 * a new member, and Update or a double click opens it for the current Q4 row. Hapus deletes the
 * current member and refreshes Q4, and Print Keluarga prints the family card.
 */
#include "detailjemaat.h"

#include "data/dm.h"
#include "data/loadedrecord.h"
#include "data/transaction.h"
#include "memberprints.h"
#include "penambahanjemaat.h"
#include "ui/boxes.h"
#include "ui/buttonrow.h"
#include "ui/dbgrid.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/photobox.h"
#include "ui/registry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talwen {

TFDetailJemaat::TFDetailJemaat(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("TFDetailJemaat"));
    setWindowTitle(QStringLiteral("File >> Warga Jemaat >> Detail"));

    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral(" Kepala Keluarga "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(GroupBox1);
    auto* grid = new QGridLayout(GroupBox1);
    grid->setVerticalSpacing(5);
    const QStringList captions{QStringLiteral("Nomor Induk Keluarga (NIK)"),
                               QStringLiteral("Nama Kepala Keluarga (KK)"),
                               QStringLiteral("Title"),
                               QStringLiteral("Alamat"),
                               QStringLiteral("Tgl.Input Daftar"),
                               QStringLiteral("SekPel")};
    // Holds the addresses of the six member pointers, so one loop creates every box locked.
    // captions[i] gives the label of box i.
    QLineEdit** boxes[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLineEdit(GroupBox1);
        box->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        setBoxEditable(box, false);
        *boxes[i] = box;
        grid->addWidget(new QLabel(captions[i], GroupBox1), i, 0);
        grid->addWidget(new QLabel(QStringLiteral(":"), GroupBox1), i, 1);
        grid->addWidget(box, i, 2);
    }
    // Only the NIK and the head's name are bold.
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    Edit2->setFont(bold);
    Edit2->setMinimumWidth(300);
    Edit1->setMaximumWidth(120);
    Edit3->setMaximumWidth(60);
    Edit5->setMaximumWidth(100);
    Edit6->setMaximumWidth(40);
    grid->setColumnStretch(2, 1);
    Image1 = new PhotoBox(GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(120, 140);
    // The photo spans all six caption rows at the right of the grid.
    grid->addWidget(Image1, 0, 3, 6, 1, Qt::AlignRight | Qt::AlignTop);

    GroupBox2 = new QGroupBox(QStringLiteral(" Detail Keluarga "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    layout->addWidget(GroupBox2, 1);
    auto* list = new QVBoxLayout(GroupBox2);
    DBGrid1 = new DBGrid(GroupBox2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The member grid is bound to DS_Q4, the list that FormActivate opens in Q4.
    DBGrid1->setDataSource(DM->DS_Q4, {{QStringLiteral("nij"), QStringLiteral("NIJ"), 130},
                                       {QStringLiteral("nama_gabung"), QStringLiteral("Nama"), 230},
                                       {QStringLiteral("tgl_lahir"), QStringLiteral("Tgl.Lahir"), 80},
                                       {QStringLiteral("sex"), QStringLiteral("Sex"), 60},
                                       {QStringLiteral("sts_kel"), QStringLiteral("Sts.Kel"), 110},
                                       {QStringLiteral("sts_hidup"), QStringLiteral("Status"), 80}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // A deceased member stands out in red.
    DBGrid1->gridModel()->setRowBackground([](const TQuery* q, int row) {
        return q->value(row, QStringLiteral("sts_hidup")).toString() == QLatin1String("Meninggal")
                   ? QColor(Qt::red)
                   : QColor();
    });
    list->addWidget(DBGrid1);

    addButtonRow(
        layout, this,
        {{&SpeedButton1, QStringLiteral("SpeedButton1"), QStringLiteral("Tambah"),
          QStyle::SP_FileDialogNewFolder},
         {&SpeedButton2, QStringLiteral("SpeedButton2"), QStringLiteral("Update"),
          QStyle::SP_FileDialogDetailedView},
         {&SpeedButton3, QStringLiteral("SpeedButton3"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon},
         {&SpeedButton4, QStringLiteral("SpeedButton4"), QStringLiteral("Print Keluarga"),
          QStyle::SP_FileIcon},
         {&SpeedButton5, QStringLiteral("SpeedButton5"), QStringLiteral("Close"),
          QStyle::SP_DialogCloseButton}});

    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    // A double click on a member does the same as Update.
    onGuarded(DBGrid1, &DBGrid::recordDoubleClicked, this, [this] { SpeedButton2Click(); });
    onGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    onGuarded(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    // Close only rejects the window.
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { reject(); });

    setFixedWindow(760, 560);
}

void TFDetailJemaat::showFamily(const QString& nik, const QString& name, const QString& title,
                                const QString& address, const QString& inputDate, const QString& sector,
                                const QByteArray& photo) {
    Edit1->setText(nik);
    Edit2->setText(name);
    Edit3->setText(title);
    Edit4->setText(address);
    Edit5->setText(inputDate);
    Edit6->setText(sector);
    Image1->setJpeg(photo);
}

void TFDetailJemaat::FormActivate() {
    TQuery* q = DM->Q4;
    // The member list is filtered by the NIK shown in Edit1.
    q->setSql({QStringLiteral("select * from detail_kk"), QStringLiteral("where nik=:ni")});
    q->setText(QStringLiteral("ni"), Edit1->text());
    q->open();
}

void TFDetailJemaat::SpeedButton1Click() {
    auto* entry = single<TFPenambahanJemaat>();
    // The new member gets the NIK and head name shown here.
    entry->prepareNew(Edit1->text(), Edit2->text());
    entry->showModal();
}

void TFDetailJemaat::SpeedButton2Click() {
    TQuery* q = DM->Q4;
    // Update needs a current member row in Q4 to hand to the entry window.
    if (q->isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Data Detail masih kosong!"));
        return;
    }
    auto* entry = single<TFPenambahanJemaat>();
    entry->prepareExisting(Edit1->text(), Edit2->text(), q);
    entry->showModal();
}

void TFDetailJemaat::SpeedButton3Click() {
    TQuery* q = DM->Q4;
    if (q->isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Data Detail masih kosong!"));
        return;
    }
    if (!Msg::confirm(QStringLiteral("Apakah anda yakin mau hapus record ini ?")))
        return;
    // The nij is read once, before the save block, from the member the user confirmed.
    const QString nij = q->field(QStringLiteral("nij")).asString();
    retrySave([&] {
        Transaction tx;
        // The shown Q4 row is checked against detail_kk inside the transaction before the delete.
        LoadedRecord::verifyShownRow(QStringLiteral("detail_kk"), QStringLiteral("nij"), nij, q);
        // The delete runs through Q3, which leaves Q4 holding the member list.
        TQuery* del = DM->Q3;
        del->setSql({QStringLiteral("delete from detail_kk"), QStringLiteral("where nij=:ni")});
        del->setText(QStringLiteral("ni"), nij);
        del->exec();
        tx.commit();
    });
    // The refresh rereads Q4 so that the deleted member leaves the grid.
    q->refresh();
}

void TFDetailJemaat::SpeedButton4Click() {
    // This window is passed to printFamilyCard.
    printFamilyCard(this);
}

} // namespace talwen
