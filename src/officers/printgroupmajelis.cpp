/*
 * A dialog that prints the elder groups' division, for all groups or for one group chosen from a
 * combo filled with the stored groups. FormActivate resets the choice on each activation, leaving
 * both radios unchecked and the combo disabled until "Per Group" is clicked. Preview builds the
 * query on DM->Q5 and hands it to the TFQRGroupMajelis printout. The printout reads Q5 as this
 * method leaves it.
 */
#include "printgroupmajelis.h"

#include "data/dm.h"
#include "groupdivision.h"
#include "qrgroupmajelis.h"
#include "ui/boxes.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talwen {

TFPrintGroupMajelis::TFPrintGroupMajelis() {
    setObjectName(QStringLiteral("TFPrintGroupMajelis"));
    setWindowTitle(QStringLiteral("Print"));

    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral(" Print Group "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    RadioButton1 = new QRadioButton(QStringLiteral("Semua Group"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Per Group"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(70);
    // The button group holds both radios so that uncheckAll can clear them together when the
    // window is shown again.
    m_choice = new QButtonGroup(this);
    m_choice->addButton(RadioButton1);
    m_choice->addButton(RadioButton2);
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(RadioButton2, 1, 0);
    grid->addWidget(ComboBox1, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    layout->addWidget(GroupBox1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button1 = makeButton(this, QStringLiteral("Button1"), QStringLiteral("Preview"),
                         QStyle::SP_FileDialogContentsView);
    Button2 =
        makeButton(this, QStringLiteral("Button2"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The combo is enabled only in per-group mode. Choosing all groups disables it without
    // clearing its selection.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { ComboBox1->setEnabled(false); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] {
        ComboBox1->setEnabled(true);
        ComboBox1->setFocus();
    });
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

void TFPrintGroupMajelis::FormActivate() {
    uncheckAll(m_choice);
    ComboBox1->setEnabled(false);
    ComboBox1->clear();
    ComboBox1->addItems(storedGroups());
    // Selects the first stored group, or no selection (-1) when there is none. In per-group mode,
    // Button1Click turns that into an error.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

void TFPrintGroupMajelis::Button1Click() {
    // With neither radio checked, as right after FormActivate, oneGroup is false and the whole
    // division is printed.
    const bool oneGroup = RadioButton2->isChecked();
    if (oneGroup && ComboBox1->currentIndex() < 0) {
        Msg::error(QStringLiteral("Maaf...Belum ada Group Majelis yang dapat dipilih"));
        return;
    }
    // The photos are not printed; they stay on the server.
    TQuery* q = DM->Q5;
    // The inner join runs from the group entry to the term (nimp) to the member record (nij). A
    // group entry without a matching term or member row is left out of the print.
    q->setSql(
        {QStringLiteral("select m.grup,m.nimp,d.nama_gabung,d.sex,j.pnt_dkn,d.sekpel from majelis_group m,"
                        "detail_kk d,majelis j"),
         QStringLiteral("where m.nimp=j.nimp and j.nij=d.nij")});
    if (oneGroup) {
        q->add(QStringLiteral("and m.grup=:gr"));
        // The group text is converted with toLongLong, which gives 0 for text that is not a
        // number.
        q->setInteger(QStringLiteral("gr"), ComboBox1->currentText().toLongLong());
    }
    // Ordering by grup first keeps each group's rows together. The printout's group band opens a
    // new "Group :" heading each time grup changes.
    q->add(QStringLiteral("order by m.grup,m.nimp"));
    q->open();

    auto* layout = single<TFQRGroupMajelis>();
    // For example, choosing group 3 gives "Cetak Berdasarkan : Group 3".
    layout->subtitle->setCaption(oneGroup
                                     ? QStringLiteral("Cetak Berdasarkan : Group ") + ComboBox1->currentText()
                                     : QStringLiteral("Cetak Berdasarkan : Semua Group"));
    layout->preview(this);
}

} // namespace talwen
