/*
 * Maintains tema_tahunan, which holds one theme per period written as "first-last" year; at most
 * one row is meant to carry the active mark "Ya". FormActivate clears the entry boxes, disables
 * both filter inputs and opens the shared DM->Q3 with all themes, which fills both the grid and
 * the period box. Double-clicking a grid row copies it into the entry boxes. Simpan validates them
 * and inserts or updates by period inside one transaction, clearing every other mark first when
 * the row is to be activated. The filter radio buttons enable either the period box or the text
 * box, and Cari reopens DM->Q3 with the chosen condition.
 */
#include "tematahunan.h"

#include "data/dm.h"
#include "data/transaction.h"
#include "data/values.h"
#include "ui/boxes.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFTemaTahunan);

TFTemaTahunan::TFTemaTahunan(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("FTemaTahunan"));
    setWindowTitle(QStringLiteral("Master >> Tema Tahunan"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Each year is limited to four characters; Button1Click then checks that they are digits.
    Edit1->setMaxLength(4);
    Edit1->setFixedWidth(60);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(4);
    Edit2->setFixedWidth(60);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    limitToColumns(QStringLiteral("tema_tahunan"), {{Edit3, QStringLiteral("tema")}});
    CheckBox1 = new QCheckBox(QStringLiteral("Aktifkan"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Periode Tahun"), this), 0, 0);
    auto* years = new QHBoxLayout;
    years->addWidget(Edit1);
    years->addWidget(new QLabel(QStringLiteral("Hingga Tahun"), this));
    years->addWidget(Edit2);
    years->addStretch();
    form->addLayout(years, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Tema Tahunan"), this), 1, 0);
    form->addWidget(Edit3, 1, 1);
    form->addWidget(CheckBox1, 2, 1);
    form->setColumnStretch(1, 1);

    Button1 =
        makeButton(this, QStringLiteral("Button1"), QStringLiteral("Simpan"), QStyle::SP_DialogSaveButton);
    Button2 = makeButton(this, QStringLiteral("Button2"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon);
    Button3 =
        makeButton(this, QStringLiteral("Button3"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button3);

    auto* filter = new QGroupBox(QStringLiteral(" Filter Pencarian "), this);
    RadioButton1 = new QRadioButton(QStringLiteral("Periode Tahun"), filter);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    ComboBox1 = new QComboBox(filter);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Tema "), filter);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Edit5 = new QLineEdit(filter);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Button4 = makeButton(filter, QStringLiteral("Button4"), QStringLiteral("Cari"),
                         QStyle::SP_FileDialogContentsView);
    // The group makes the two filter radio buttons exclusive, and lets FormActivate clear both at
    // once.
    m_filter = new QButtonGroup(this);
    m_filter->addButton(RadioButton1);
    m_filter->addButton(RadioButton2);
    auto* filterGrid = new QGridLayout(filter);
    filterGrid->addWidget(RadioButton1, 0, 0);
    filterGrid->addWidget(ComboBox1, 0, 1);
    filterGrid->addWidget(RadioButton2, 1, 0);
    filterGrid->addWidget(Edit5, 1, 1);
    filterGrid->addWidget(Button4, 1, 2);
    filterGrid->setColumnStretch(1, 1);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DM->DS_Q3, {{QStringLiteral("periode"), QStringLiteral("Periode"), 80},
                                       {QStringLiteral("tema"), QStringLiteral("Tema Tahunan"), 380},
                                       {QStringLiteral("aktif"), QStringLiteral("Aktif"), 50}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(filter);
    layout->addWidget(DBGrid1, 1);
    setFixedWindow(580, 520);

    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
    onGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    onGuarded(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    onGuarded(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    onGuarded(DBGrid1, &DBGrid::recordDoubleClicked, this, [this] { DBGrid1DblClick(); });
}

// Disabling alone greys the text but keeps the white field. Here the field background takes the
// window colour when disabled and goes back to white when enabled, so the inactive filter input
// visibly recedes.
void TFTemaTahunan::setEnabledWhite(QWidget* box, bool enabled) {
    box->setEnabled(enabled);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, enabled ? QColor(Qt::white) : palette.color(QPalette::Window));
    box->setPalette(palette);
}

void TFTemaTahunan::FormActivate() {
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit5->clear();
    // With neither filter radio checked, Cari does nothing until the user picks one.
    uncheckAll(m_filter);
    setEnabledWhite(ComboBox1, false);
    setEnabledWhite(Edit5, false);
    CheckBox1->setChecked(false);
    Edit1->setFocus();

    TQuery* q = DM->Q3;
    // Sorting descending on the mark puts the row marked "Ya" ahead of rows whose mark was
    // cleared.
    q->setSql({QStringLiteral("select * from tema_tahunan"), QStringLiteral("order by aktif desc")});
    q->open();
    ComboBox1->clear();
    // Fills the period box by row index from the same result the grid shows, so the cursor of
    // DM->Q3 is not moved.
    for (int row = 0; row < q->recordCount(); ++row)
        ComboBox1->addItem(q->value(row, QStringLiteral("periode")).toString());
}

void TFTemaTahunan::RadioButton1Click() {
    setEnabledWhite(ComboBox1, true);
    Edit5->clear();
    setEnabledWhite(Edit5, false);
    // Reads through DM->Q1, so the grid's DM->Q3 stays as it is while the box is refilled.
    TQuery* q = DM->Q1;
    q->setSql({QStringLiteral("select periode from tema_tahunan")});
    q->open();
    // With no themes at all there is nothing to filter by period. The message is shown and the
    // whole window is reset, which also unchecks this radio button again.
    if (q->isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Belum ada Tema Tahunan yang diinput"));
        FormActivate();
        return;
    }
    ComboBox1->clear();
    for (q->first(); !q->eof(); q->next())
        ComboBox1->addItem(q->field(QStringLiteral("periode")).asString());
    ComboBox1->setCurrentIndex(0);
    // Shows every period without a scroll bar.
    ComboBox1->setMaxVisibleItems(ComboBox1->count());
}

void TFTemaTahunan::RadioButton2Click() {
    setEnabledWhite(ComboBox1, false);
    setEnabledWhite(Edit5, true);
    Edit5->clear();
    Edit5->setFocus();
}

void TFTemaTahunan::Button4Click() {
    TQuery* q = DM->Q3;
    if (RadioButton1->isChecked()) {
        q->setSql({QStringLiteral("select * from tema_tahunan"), QStringLiteral("where periode=:pe"),
                   QStringLiteral("order by aktif desc")});
        q->setText(QStringLiteral("pe"), ComboBox1->currentText());
    } else if (RadioButton2->isChecked()) {
        q->setSql({QStringLiteral("select * from tema_tahunan"), QStringLiteral("where tema like :te"),
                   QStringLiteral("order by aktif desc")});
        q->setText(QStringLiteral("te"), containsPattern(Edit5->text()));
    } else {
        // With no radio checked, the grid keeps showing what it had.
        return;
    }
    q->open();
}

void TFTemaTahunan::DBGrid1DblClick() {
    TQuery* q = DM->Q3;
    // Guards against an empty grid. It also guards against DM->Q3 holding another window's result,
    // which has no periode column.
    if (q->recNo() < 0 || q->fieldIndex(QStringLiteral("periode")) < 0)
        return;
    const QString period = q->field(QStringLiteral("periode")).asString();
    Edit1->setText(period.left(4));
    // For a period "2023-2024", left(4) gives "2023", and mid(5, 4) skips the hyphen at index 4 to
    // give "2024". This reverses how Button1Click joins the two years.
    Edit2->setText(period.mid(5, 4));
    Edit3->setText(q->field(QStringLiteral("tema")).asString());
    Edit3->setFocus();
    Edit3->selectAll();
    // Only the exact text "Ya" counts as active; an empty or null mark leaves the box unchecked.
    CheckBox1->setChecked(q->field(QStringLiteral("aktif")).asString() == QLatin1String("Ya"));
}

void TFTemaTahunan::Button1Click() {
    // The period is two four-digit years, the second not before the first.
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    // The checks run in order: format, then range, then theme text. Each stops at the first
    // failure and puts focus on the field at fault; "202" or "20a4" fails here.
    if (!year.match(Edit1->text()).hasMatch() || !year.match(Edit2->text()).hasMatch()) {
        Msg::error(QStringLiteral("Maaf...Periode Tahun dan Hingga Tahun harus diisi 4 digit angka!"));
        Edit1->setFocus();
        return;
    }
    // The years are compared as numbers after the format check. A range of "2024" to "2023" is
    // refused, while equal years such as "2024-2024" are allowed.
    if (Edit2->text().toInt() < Edit1->text().toInt()) {
        Msg::error(QStringLiteral("Maaf...Hingga Tahun tidak boleh lebih kecil dari Periode Tahun!"));
        Edit2->setFocus();
        return;
    }
    if (Edit3->text().trimmed().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Tema Tahunan belum diisi!"));
        Edit3->setFocus();
        return;
    }

    // For 2023 and 2024 this gives "2023-2024", the key that the select, update and delete all
    // match on.
    const QString period = Edit1->text() + QLatin1Char('-') + Edit2->text();
    const bool activate = CheckBox1->isChecked();
    bool exists = false;
    // exists is written inside the lambda, so the message below reflects the run that committed.
    retrySave([&] {
        // Clearing the old mark and saving the new one go together, so there is never a moment (or a
        // failure) with the mark gone but the new theme not saved.
        Transaction tx;
        TQuery* q = DM->Q2;
        q->setSql({QStringLiteral("select * from tema_tahunan"), QStringLiteral("where periode=:pe")});
        q->setText(QStringLiteral("pe"), period);
        q->open();
        // The same Q2 first looks the period up, then is reused for the insert or update chosen
        // from that result.
        exists = !q->isEmpty();
        if (!exists)
            q->setSql({QStringLiteral(
                "insert into tema_tahunan(periode,tema,aktif,username)values(:pe,:te,:ak,:un)")});
        else
            q->setSql({QStringLiteral("update tema_tahunan set tema=:te,aktif=:ak,username=:un"),
                       QStringLiteral("where periode=:pe")});
        q->setText(QStringLiteral("pe"), period);
        q->setText(QStringLiteral("te"), Edit3->text());
        if (activate) {
            // Clears the mark on every row, this period included, before q writes "Ya" to this
            // period. Run the other way round, the new mark would be wiped too.
            DM->Q1->setSql({QStringLiteral("update tema_tahunan set aktif=:ak")});
            DM->Q1->setText(QStringLiteral("ak"), QString());
            DM->Q1->exec();
            q->setText(QStringLiteral("ak"), QStringLiteral("Ya"));
        } else {
            // Without activation this row gets a null mark and the other rows keep theirs, so a
            // theme active under another period stays active.
            q->setNull(QStringLiteral("ak"));
        }
        q->setText(QStringLiteral("un"), currentUser());
        q->exec();
        tx.commit();
    });
    // Listeners are told only when this save set the mark, and only after the transaction's lambda
    // has returned.
    if (activate)
        emit Session::instance()->themeChanged();
    Msg::info(exists ? QStringLiteral("Data Tema Tahunan berhasil di-ubah")
                     : QStringLiteral("Data Tema Tahunan berhasil di-input"));
    FormActivate();
}

void TFTemaTahunan::Button2Click() {
    TQuery* q = DM->Q3;
    if (q->recNo() < 0 || q->fieldIndex(QStringLiteral("periode")) < 0)
        return;
    if (!Msg::confirm(QStringLiteral("Apakah anda yakin mau hapus record ini?")))
        return;
    DM->Q2->setSql({QStringLiteral("delete from tema_tahunan"), QStringLiteral("where periode=:pe")});
    // The period comes from the grid's current row, not from the entry boxes.
    DM->Q2->setText(QStringLiteral("pe"), q->field(QStringLiteral("periode")).asString());
    DM->Q2->exec();
    FormActivate();
}

} // namespace talwen
