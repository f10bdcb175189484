/*
 * Administers the user table: name, user name, hashed password, category and active flag. The grid
 * shows DM->QUser joined to kategori_user. A double-click loads a row into the boxes and remembers
 * its user name and stored hash in m_loadedUser and m_loadedPassword. Simpan looks up the category
 * id by the chosen name and the account by the typed user name, both through DM->QUser itself,
 * then inserts or updates. FormActivate clears the boxes and the remembered row and reopens the
 * full list.
 */
#include "user.h"

#include "data/dm.h"
#include "data/passwords.h"
#include "data/values.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFUser);

namespace {
// The list of the window, in the order of the category ids "10" to "90".
const QStringList kCategories = {
    QStringLiteral("Admin"),    QStringLiteral("Kepala Kantor"), QStringLiteral("Pegawai"),
    QStringLiteral("Keuangan"), QStringLiteral("KMJ"),           QStringLiteral("PJ"),
    QStringLiteral("PHMJ"),     QStringLiteral("Majelis"),       QStringLiteral("BPPJ")};

// "10" -> 0 ... "90" -> 8; -1 for any other id.
int categoryIndex(const QString& id) {
    // Example: "30" gives 3 - 1 = 2, which is "Pegawai". Inputs such as "15", "05" or "100" fail
    // these checks and give -1.
    if (id.size() != 2 || id.at(1) != QLatin1Char('0') || id.at(0) < QLatin1Char('1') ||
        id.at(0) > QLatin1Char('9'))
        return -1;
    return id.at(0).digitValue() - 1;
}
} // namespace

TFUser::TFUser(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("FUser"));
    setWindowTitle(QStringLiteral("Tools >> Pengguna >> Administrasi User"));

    Edit1 = new UpperEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    maskWithStars(Edit3);
    limitToColumns(QStringLiteral("user"),
                   {{Edit1, QStringLiteral("nama")}, {Edit2, QStringLiteral("username")}});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(kCategories);
    RadioButton1 = new QRadioButton(QStringLiteral("Tidak"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Ya"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // The group keeps the two radio buttons exclusive; FormActivate selects "Tidak".
    auto* activeGroup = new QButtonGroup(this);
    activeGroup->addButton(RadioButton1);
    activeGroup->addButton(RadioButton2);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Nama Lengkap"), this), 0, 0);
    form->addWidget(Edit1, 0, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Username"), this), 1, 0);
    form->addWidget(Edit2, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Password"), this), 2, 0);
    form->addWidget(Edit3, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("(Max.8 Karakter)"), this), 2, 2);
    form->addWidget(new QLabel(QStringLiteral("Kategori"), this), 3, 0);
    form->addWidget(ComboBox1, 3, 1);
    form->addWidget(new QLabel(QStringLiteral("Active"), this), 4, 0);
    auto* radios = new QHBoxLayout;
    radios->addWidget(RadioButton1);
    radios->addWidget(RadioButton2);
    radios->addStretch();
    form->addLayout(radios, 4, 1);
    form->setColumnStretch(1, 1);

    Button1 =
        makeButton(this, QStringLiteral("Button1"), QStringLiteral("Simpan"), QStyle::SP_DialogSaveButton);
    Button2 = makeButton(this, QStringLiteral("Button2"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon);
    Button5 = makeButton(this, QStringLiteral("Button5"), QStringLiteral("Reset"), QStyle::SP_BrowserReload);
    Button3 =
        makeButton(this, QStringLiteral("Button3"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button5);
    buttons->addStretch();
    buttons->addWidget(Button3);

    auto* search = new QGroupBox(QStringLiteral(" Cari "), this);
    Edit4 = new QLineEdit(search);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Button4 = makeButton(search, QStringLiteral("Button4"), QStringLiteral("Cari"),
                         QStyle::SP_FileDialogContentsView);
    auto* searchRow = new QHBoxLayout(search);
    searchRow->addWidget(new QLabel(QStringLiteral("Nama"), search));
    searchRow->addWidget(Edit4, 1);
    searchRow->addWidget(Button4);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // DM->DS_QUser feeds the grid, so every reopening of DM->QUser, lookups included, changes what
    // it shows.
    DBGrid1->setDataSource(DM->DS_QUser, {{QStringLiteral("nm_kategori"), QStringLiteral("Kategori"), 130},
                                          {QStringLiteral("username"), QStringLiteral("Username"), 170},
                                          {QStringLiteral("active"), QStringLiteral("Active"), 60}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(search);
    layout->addWidget(DBGrid1, 1);
    setFixedWindow(440, 520);

    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
    onGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    onGuarded(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    onGuarded(DBGrid1, &DBGrid::recordDoubleClicked, this, [this] { DBGrid1DblClick(); });
}

void TFUser::FormActivate() {
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    ComboBox1->setCurrentIndex(0);
    RadioButton1->setChecked(true);
    // Once the remembered row is cleared, a later save of a new account no longer copies its
    // password.
    m_loadedUser.clear();
    m_loadedPassword.clear();
    Edit1->setFocus();
    openUserList(QString());
}

void TFUser::openUserList(const QString& nameFilter) {
    DM->QUser->setSql({QStringLiteral("select u.*,k.nm_kategori from user u,kategori_user k"),
                       QStringLiteral("where u.id_kategori=k.id_kategori")});
    // A null filter, as passed by FormActivate, lists all users. Any non-null string, even an
    // empty one, adds the name condition.
    if (!nameFilter.isNull()) {
        DM->QUser->add(QStringLiteral("and u.nama like :na"));
        DM->QUser->setText(QStringLiteral("na"), containsPattern(nameFilter));
    }
    DM->QUser->open();
}

void TFUser::DBGrid1DblClick() {
    TQuery* q = DM->QUser;
    if (q->recNo() < 0)
        return;
    Edit1->setText(q->field(QStringLiteral("nama")).asString());
    Edit2->setText(q->field(QStringLiteral("username")).asString());
    // The stored password is a hash; the box stays empty and the stored one is kept unless a new
    // one is typed.
    Edit3->clear();
    // Kept so that Button1Click can copy this hash when the row is saved under a user name not yet
    // in the table.
    m_loadedUser = q->field(QStringLiteral("username")).asString();
    m_loadedPassword = q->field(QStringLiteral("pswd")).asString();
    const int category = categoryIndex(q->field(QStringLiteral("id_kategori")).asString());
    // An id outside "10" to "90" leaves the box at its current entry.
    if (category >= 0)
        ComboBox1->setCurrentIndex(category);
    const QString active = q->field(QStringLiteral("active")).asString();
    // Any value other than "T" or "Y" leaves the radio buttons as they were.
    if (active == QLatin1String("T"))
        RadioButton1->setChecked(true);
    else if (active == QLatin1String("Y"))
        RadioButton2->setChecked(true);
}

void TFUser::Button1Click() {
    const QString userName = Edit2->text();
    if (userName.trimmed().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Username belum diisi!"));
        Edit2->setFocus();
        return;
    }

    TQuery* q = DM->QUser;
    // Reuses the grid's query for the lookups, which replaces what the grid shows until the list
    // is reopened.
    q->setSql({QStringLiteral("select * from kategori_user"), QStringLiteral("where nm_kategori=:nk")});
    q->setText(QStringLiteral("nk"), ComboBox1->currentText());
    q->open();
    // With no matching category, an empty id is bound.
    const QString category = q->isEmpty() ? QString() : q->field(QStringLiteral("id_kategori")).asString();

    q->setSql({QStringLiteral("select * from user"), QStringLiteral("where username=:un")});
    q->setText(QStringLiteral("un"), userName);
    q->open();
    const bool exists = !q->isEmpty();

    // An empty password box keeps the password in force: the stored one of an existing account,
    // or the one of the account this new one was made from.
    QString password;
    // There are four cases. Typed text: its hash is stored. A new user name after a double-click
    // on another account: that account's stored hash is copied, so the copy shares its password. A
    // new user name with nothing loaded: the save is refused. An existing account with an empty
    // box: password stays empty, and the update below leaves pswd out.
    if (!Edit3->text().isEmpty())
        password = Passwords::hash(Edit3->text());
    else if (!exists && !m_loadedUser.isEmpty())
        password = m_loadedPassword;
    else if (!exists) {
        Msg::error(QStringLiteral("Maaf...Password belum diisi!"));
        openUserList(QString()); // the lookups above replaced the list
        Edit3->setFocus();
        return;
    }

    // "Y" only when Ya is chosen, otherwise "T".
    const QString active = RadioButton2->isChecked() ? QStringLiteral("Y") : QStringLiteral("T");
    if (!exists) {
        q->setSql({QStringLiteral(
            "insert into user(nama,username,pswd,id_kategori,active)values(:na,:un,:ps,:ik,:ac)")});
        q->setText(QStringLiteral("ps"), password);
    } else if (password.isEmpty()) {
        q->setSql({QStringLiteral("update user set nama=:na,id_kategori=:ik,active=:ac"),
                   QStringLiteral("where username=:un")});
    } else {
        q->setSql({QStringLiteral("update user set nama=:na,pswd=:ps,id_kategori=:ik,active=:ac"),
                   QStringLiteral("where username=:un")});
        q->setText(QStringLiteral("ps"), password);
    }
    q->setText(QStringLiteral("na"), Edit1->text());
    q->setText(QStringLiteral("un"), userName);
    q->setText(QStringLiteral("ik"), category);
    q->setText(QStringLiteral("ac"), active);
    q->exec();
    Msg::info(exists ? QStringLiteral("Data User telah berhasil di-update")
                     : QStringLiteral("Data User telah berhasil di-input"));
    // Reopens the full list, replacing the lookup results, and forgets the loaded row.
    FormActivate();
}

void TFUser::Button2Click() {
    TQuery* list = DM->QUser;
    // Nothing is deleted without a current row, or when DM->QUser holds a result without a
    // username column.
    if (list->recNo() < 0 || list->fieldIndex(QStringLiteral("username")) < 0)
        return;
    if (!Msg::confirm(QStringLiteral("Apakah anda yakin mau hapus record ini?")))
        return;
    DM->Q1->setSql({QStringLiteral("delete from user"), QStringLiteral("where username=:un")});
    DM->Q1->setText(QStringLiteral("un"), list->field(QStringLiteral("username")).asString());
    DM->Q1->exec();
    // Deletion runs through DM->Q1, which leaves the grid's query with the SQL and name filter it
    // was opened with before it is refreshed.
    list->refresh();
}

void TFUser::Button4Click() {
    // Turns a null text into an empty string, so openUserList adds the name condition whenever
    // Cari is pressed.
    openUserList(Edit4->text().isNull() ? QStringLiteral("") : Edit4->text());
}

void TFUser::Button5Click() {
    FormActivate();
}

} // namespace talwen
