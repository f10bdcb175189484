/*
 * Lets the user upload and save the two default JPEG photos kept in the one row of the
 * foto_default table, each with its own box and its own Upload and Simpan buttons built by one
 * lambda. FormActivate reads the row through the shared DM->Q1 query and fills both boxes, or
 * empties both when no row exists yet. Uploading only fills a box; saving writes just that box's
 * column, inserting the row when it is missing and updating it otherwise through saveSingleRow,
 * then reloads both boxes from the database so they show what was stored.
 */
#include "fotodefault.h"

#include "data/dm.h"
#include "data/singlerow.h"
#include "ui/boxes.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFFotoDefault);

TFFotoDefault::TFFotoDefault(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("FFotoDefault"));
    setWindowTitle(QStringLiteral("Tools >> Foto Default"));

    // Builds one column of caption, photo box and buttons; the two buttons are handed back through
    // the reference parameters, which sets the members, and the box and its layout come back as a
    // pair for the caller to place.
    auto photoColumn = [this](const QString& caption, const QString& imageName, QPushButton*& upload,
                              const QString& uploadName, QPushButton*& save, const QString& saveName) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(caption, this));
        auto* image = new PhotoBox(this);
        image->setObjectName(imageName);
        image->setFixedSize(180, 220);
        column->addWidget(image, 0, Qt::AlignHCenter);
        upload = makeButton(this, uploadName, QStringLiteral("Upload"), QStyle::SP_DirOpenIcon);
        save = makeButton(this, saveName, QStringLiteral("Simpan"), QStyle::SP_DialogSaveButton);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(upload);
        buttons->addWidget(save);
        buttons->addStretch();
        column->addLayout(buttons);
        return std::pair{image, column};
    };
    auto [image1, column1] =
        photoColumn(QStringLiteral("Masukkan Foto Default :"), QStringLiteral("Image1"), Button1,
                    QStringLiteral("Button1"), Button2, QStringLiteral("Button2"));
    auto [image2, column2] =
        photoColumn(QStringLiteral("Masukkan Foto Pasangan Nikah Default :"), QStringLiteral("Image2"),
                    Button4, QStringLiteral("Button4"), Button5, QStringLiteral("Button5"));
    Image1 = image1;
    Image2 = image2;

    Button3 =
        makeButton(this, QStringLiteral("Button3"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton);

    auto* photos = new QHBoxLayout;
    photos->addLayout(column1);
    photos->addSpacing(20);
    photos->addLayout(column2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Button3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(photos);
    layout->addLayout(bottom);
    setFixedWindow(560, 340);

    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    onGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    onGuarded(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
}

void TFFotoDefault::FormActivate() {
    // The same DM->Q1 that save writes with, so calling this after a save reopens it on the stored
    // content.
    DM->Q1->setSql({QStringLiteral("select * from foto_default")});
    DM->Q1->open();
    if (DM->Q1->isEmpty()) {
        Image1->clearPicture();
        Image2->clearPicture();
        return;
    }
    // A photo not saved yet is an empty column: its box stays empty.
    Image1->setJpeg(DM->Q1->field(QStringLiteral("foto")).asBlob());
    Image2->setJpeg(DM->Q1->field(QStringLiteral("foto_nikah")).asBlob());
}

// uploadPhoto fills the box from a file the user picks, showing this message when the file is not
// a JPEG it can open; nothing reaches the table until Simpan is pressed.
void TFFotoDefault::upload(PhotoBox* box) {
    uploadPhoto(box, QStringLiteral("Maaf...File tersebut bukan Foto (Jpg) yang bisa dibuka!"));
}

// An empty box is refused, so a save never writes an empty photo over one already stored.
void TFFotoDefault::save(PhotoBox* box, const Column& column) {
    if (!box->hasPicture()) {
        Msg::error(
            QStringLiteral("Maaf...Belum ada Foto yang dipilih! Silahkan Upload Foto terlebih dahulu."));
        return;
    }
    const QByteArray photo = box->jpeg();
    // The column name is put into the SQL text rather than bound as a value; it only ever comes
    // from the two fixed Column literals in Button2Click and Button5Click.
    const QString name = QString::fromLatin1(column.name);
    TQuery* q = DM->Q1;
    const bool exists = saveSingleRow(q, QStringLiteral("foto_default"),
                                      QStringLiteral("insert into foto_default(%1)values(:fo)").arg(name),
                                      QStringLiteral("update foto_default set %1=:fo").arg(name),
                                      [&] { q->setBlob(QStringLiteral("fo"), photo); });
    // saveSingleRow reports whether the row already existed, which picks the "updated" message
    // over the "inserted" one.
    Msg::info(QString::fromLatin1(exists ? column.updated : column.inserted));
    FormActivate();
}

void TFFotoDefault::Button1Click() {
    upload(Image1);
}

void TFFotoDefault::Button2Click() {
    // The column, then the message after an insert, then the message after an update.
    save(Image1, {"foto", "Foto berhasil di-input", "Foto berhasil di-ubah"});
}

void TFFotoDefault::Button4Click() {
    upload(Image2);
}

void TFFotoDefault::Button5Click() {
    save(Image2, {"foto_nikah", "Foto Nikah berhasil di-input", "Foto Nikah berhasil di-ubah"});
}

} // namespace talwen
