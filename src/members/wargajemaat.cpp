/*
 * Builds and drives the family-head window: a grid of caption rows beside a photo column, plus a
 * button row. FormActivate resets the form to a new entry with "[Auto]" as the NIK. takeFamily
 * fills the form from a search row and records that row in m_loaded. Saving looks the shown NIK up
 * in header_kk: with no row it inserts under a newly drawn key, otherwise it updates that row, and
 * either way it resets the form afterwards. Detail needs the NIK to exist in header_kk.
 */
#include "wargajemaat.h"

#include "cariwargajemaat.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "data/values.h"
#include "detailjemaat.h"
#include "duplicatewarning.h"
#include "memberprints.h"
#include "ui/boxes.h"
#include "ui/buttonrow.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/keybox.h"
#include "ui/msg.h"
#include "ui/photobox.h"
#include "ui/recordhistory.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFWargaJemaat);

TFWargaJemaat::TFWargaJemaat(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("TFWargaJemaat"));
    setWindowTitle(QStringLiteral("File >> Warga Jemaat"));

    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral(" Kepala Keluarga "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(GroupBox1);

    auto* grid = new QGridLayout(GroupBox1);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int row = 0;
    // Each row puts the caption in column 0, the colon in column 1 and the control in column 2.
    // With stretch, the control also spans column 3, the column that takes the spare width. Rows
    // appear in the order they are added.
    auto addRow = [&](const QString& caption, QWidget* control, bool stretch) {
        grid->addWidget(new QLabel(caption, GroupBox1), row, 0);
        grid->addWidget(new QLabel(QStringLiteral(":"), GroupBox1), row, 1);
        if (stretch)
            grid->addWidget(control, row, 2, 1, 2);
        else
            grid->addWidget(control, row, 2);
        ++row;
    };

    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    addRecordHistory(Edit1, QStringLiteral("header_kk"));
    // The NIK box only shows a value: "[Auto]" on a new entry, the searched family's number, or
    // the key drawn when saving.
    setBoxEditable(Edit1, false);
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    addRow(QStringLiteral("Nomor Induk Keluarga (NIK)"), Edit1, false);

    Edit2 = new UpperEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMinimumWidth(260);
    addRow(QStringLiteral("Nama Kepala Keluarga"), Edit2, true);

    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillList(ComboBox1,
             {QStringLiteral("BPK"), QStringLiteral("IBU"), QStringLiteral("SDR"), QStringLiteral("SDRi")});
    addRow(QStringLiteral("Title"), ComboBox1, false);

    Edit3 = new QLineEdit(GroupBox1);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    limitToColumns(QStringLiteral("header_kk"),
                   {{Edit2, QStringLiteral("nama_kk")}, {Edit3, QStringLiteral("alamat")}});
    fitWidthToAddress(Edit3);
    addRow(QStringLiteral("Alamat"), Edit3, true);

    DateTimePicker1 = new DatePicker(GroupBox1);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    addRow(QStringLiteral("Tgl.Input Daftar"), DateTimePicker1, false);

    ComboBox2 = new QComboBox(GroupBox1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    fillList(ComboBox2, sectorItems());
    addRow(QStringLiteral("Sektor Pelayanan"), ComboBox2, false);
    grid->setColumnStretch(3, 1);
    // After the six rows, row is 6, so spare height goes to the empty row below them.
    grid->setRowStretch(row, 1);

    auto* photoColumn = new QVBoxLayout;
    photoColumn->addWidget(new QLabel(QStringLiteral("Photo"), GroupBox1));
    Image1 = new PhotoBox(GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(140, 160);
    photoColumn->addWidget(Image1);
    photoColumn->addLayout(photoButtons(GroupBox1, &Button1, &Button2));
    photoColumn->addStretch(1);
    // The photo column spans rows 0 to 6 in column 4, which includes the stretch row.
    grid->addLayout(photoColumn, 0, 4, row + 1, 1);
    grid->setColumnMinimumWidth(4, 150);

    addButtonRow(layout, this,
                 {{&SpeedButton1, QStringLiteral("SpeedButton1"), QStringLiteral("Simpan"),
                   QStyle::SP_DialogSaveButton},
                  {&SpeedButton2, QStringLiteral("SpeedButton2"), QStringLiteral("Detail"),
                   QStyle::SP_FileDialogDetailedView},
                  {&SpeedButton3, QStringLiteral("SpeedButton3"), QStringLiteral("Cari"),
                   QStyle::SP_FileDialogContentsView},
                  {&SpeedButton4, QStringLiteral("SpeedButton4"), QStringLiteral("Reset Form"),
                   QStyle::SP_BrowserReload},
                  {&SpeedButton5, QStringLiteral("SpeedButton5"), QStringLiteral("Close"),
                   QStyle::SP_DialogCloseButton},
                  {&SpeedButton6, QStringLiteral("SpeedButton6"), QStringLiteral("Print Blanko Kosong"),
                   QStyle::SP_FileIcon}});

    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    onGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    // Reset Form runs the same reset that FormActivate performs.
    onGuarded(SpeedButton4, &QPushButton::clicked, this, [this] { FormActivate(); });
    // Close is connected without onGuarded and simply rejects the window.
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { reject(); });
    onGuarded(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });

    // The window is held at its layout's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFWargaJemaat::FormActivate() {
    Edit1->setText(QStringLiteral("[Auto]"));
    // Forgetting the loaded record keeps later saves from being tied to a family taken earlier.
    m_loaded.forget();
    Edit2->clear();
    Edit3->clear();
    chooseItem(ComboBox1, QStringLiteral("BPK"));
    DateTimePicker1->setDate(QDate::currentDate());
    ComboBox2->setCurrentIndex(0);

    // The default photo is read through Q1. If none is shown, the box is cleared.
    if (!showDefaultPhoto(Image1, DM->Q1))
        Image1->clearPicture();
    Edit2->setFocus();
}

void TFWargaJemaat::takeFamily(const TQuery* family, const QByteArray& photo) {
    Edit1->setText(family->field(QStringLiteral("nik")).asString());
    Edit2->setText(family->field(QStringLiteral("nama_kk")).asString());
    chooseItem(ComboBox1, family->field(QStringLiteral("bpk_ibu_sdr")).asString());
    // sekpel is 1-based: 3 selects index 2. A value of 0, a negative value or one past the list's
    // count leaves the current selection unchanged.
    const int sector = int(family->field(QStringLiteral("sekpel")).asInteger());
    if (sector >= 1 && sector <= ComboBox2->count())
        ComboBox2->setCurrentIndex(sector - 1);
    Edit3->setText(family->field(QStringLiteral("alamat")).asString());
    showDate(DateTimePicker1, family->field(QStringLiteral("tgl_input_daftar")).asDate());
    Image1->setJpeg(photo);
    // The record is taken under the NIK just shown, so m_loaded and Edit1 agree.
    m_loaded.take(Edit1->text(), family);
}

void TFWargaJemaat::Button1Click() {
    uploadPhoto(Image1);
}

void TFWargaJemaat::Button2Click() {
    // If the photo cannot be reset, the window closes, as the message warns.
    if (!resetPhoto(
            Image1, DM->Q3,
            QStringLiteral("Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. "
                           "Form Warga Jemaat akan tertutup")))
        reject();
}

void TFWargaJemaat::SpeedButton1Click() {
    // A name of only spaces also counts as missing, and nothing is written.
    if (Edit2->text().trimmed().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Data Nama Kepala Keluarga belum dimasukkan"));
        return;
    }
    // The photo is read once and bound by both the insert and the update.
    const QByteArray photo = Image1->jpeg();
    TQuery* q = DM->Q2;
    // The key is passed in rather than read from Edit1, because an insert binds the newly drawn
    // number.
    auto bindFamily = [&](const QString& nik) {
        q->setText(QStringLiteral("ni"), nik);
        q->setText(QStringLiteral("nk"), Edit2->text());
        q->setText(QStringLiteral("bis"), ComboBox1->currentText());
        q->setText(QStringLiteral("al"), Edit3->text());
        q->setDate(QStringLiteral("tid"), DateTimePicker1->date());
        q->setInteger(QStringLiteral("se"), toInteger(ComboBox2->currentText()));
        q->setBlob(QStringLiteral("fo"), photo);
        q->setText(QStringLiteral("un"), currentUser());
    };

    // Whether a row has the shown NIK decides between insert and update.
    q->setSql({QStringLiteral("select * from header_kk"), QStringLiteral("where nik=:ni")});
    q->setText(QStringLiteral("ni"), Edit1->text());
    q->open();
    if (q->isEmpty()) {
        // The family this window opened is gone: it is not written again under a new number.
        m_loaded.verifySave(Edit1->text());
        // The user can stop here, and then no row is written.
        if (!confirmNewFamily(Edit2->text(), Edit3->text()))
            return;
        QString nik;
        // nik is assigned inside the retried block, so after success it holds the key drawn on the
        // attempt that committed.
        retrySave([&] {
            // The number is taken under the shared key lock and written before the lock goes.
            Transaction tx;
            nik = tx.nextKey(Keys::family());
            q->setSql({QStringLiteral(
                "insert into header_kk(nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,"
                "foto,username)values(:ni,:nk,:bis,:al,:tid,:se,:fo,:un)")});
            bindFamily(nik);
            q->exec();
            tx.commit();
        });
        // Edit1 shows the new number until the reset at the end.
        Edit1->setText(nik);
        Msg::info(QStringLiteral("Data Warga Jemaat [Header] berhasil di-input"));
    } else {
        // An existing NIK goes straight to the update after this warning, without asking.
        Msg::warning(QStringLiteral("Maaf...NIK Sudah ada!, Anda masuk dalam mode: Perubahan Data"));
        // The key is copied once so that every retry binds the same number.
        const QString nik = Edit1->text();
        retrySave([&] {
            Transaction tx;
            // For an update, the loaded record is checked inside the transaction on every attempt.
            m_loaded.verifySave(nik);
            q->setSql(
                {QStringLiteral(
                     "update header_kk set nama_kk=:nk,bpk_ibu_sdr=:bis,alamat=:al,tgl_input_daftar=:tid,"
                     "sekpel=:se,foto=:fo,username=:un"),
                 QStringLiteral("where nik=:ni")});
            bindFamily(nik);
            q->exec();
            tx.commit();
        });
        Msg::info(QStringLiteral("Data Warga Jemaat [Header] berhasil di-ubah"));
    }
    // After either branch, the form returns to a fresh entry.
    FormActivate();
}

void TFWargaJemaat::SpeedButton2Click() {
    TQuery* q = DM->Q3;
    q->setSql({QStringLiteral("select * from header_kk"), QStringLiteral("where nik=:ni")});
    q->setText(QStringLiteral("ni"), Edit1->text());
    q->open();
    // Detail needs the family saved. An unknown NIK resets the form instead.
    if (q->isEmpty()) {
        Msg::error(QStringLiteral("Maaf...NIK tidak ditemukan!"));
        FormActivate();
        return;
    }
    auto* detail = single<TFDetailJemaat>();
    // The detail is given the form's current values, not the row just read.
    detail->showFamily(Edit1->text(), Edit2->text(), ComboBox1->currentText(), Edit3->text(),
                       shortDate(DateTimePicker1->date()), ComboBox2->currentText(), Image1->jpeg());
    detail->showModal();
}

void TFWargaJemaat::SpeedButton3Click() {
    single<TFCariWargaJemaat>()->showModal();
}

void TFWargaJemaat::SpeedButton6Click() {
    // The blank form is printed through printBlankForm with this window as parent.
    printBlankForm(this);
}

} // namespace talwen
