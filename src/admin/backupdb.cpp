/*
 * Builds the backup window: the user picks a target .sql file through a save dialog, and the
 * Backup button runs a DatabaseDump with the program's settings into that path, showing the bytes
 * written so far in KB. The target box shows a grey placeholder until a file is chosen, and any
 * focus entering it clears it. setRunning disables all three buttons and shows the busy bar around
 * the dump; while the dump reports that it is running, both closing and rejecting the window are
 * refused. After each attempt FormActivate puts the placeholder back, so every backup needs its
 * file chosen again.
 */
#include "backupdb.h"

#include "data/databasedump.h"

#include "data/dm.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFBackupDB);

QString TFBackupDB::placeholder() {
    return QStringLiteral("Lokasi Backup");
}

QString TFBackupDB::proposedFileName(const QDate& day) {
    // Two digits each for day, month and year: day 07 of month 11 in a year ending in 09 gives
    // "BackupTalwen071109", with no extension; SpeedButton1Click adds ".sql" when the dialog
    // returns a name without one.
    return QStringLiteral("BackupTalwen") + day.toString(QStringLiteral("ddMMyy"));
}

TFBackupDB::TFBackupDB(QWidget* parent)
    : TalwenWindow(parent)
    , m_dump(new DatabaseDump(this)) {
    setObjectName(QStringLiteral("FBackupDB"));
    setWindowTitle(QStringLiteral("Backup Database"));

    auto* group = new QGroupBox(QStringLiteral(" Backup "), this);
    Edit1 = new QLineEdit(group);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    // Focus by a click only: Tab, or a button being disabled while the dump runs, would otherwise
    // land here and clear the chosen file.
    Edit1->setFocusPolicy(Qt::ClickFocus);
    Edit1->installEventFilter(this);
    SpeedButton1 = makeButton(group, QStringLiteral("SpeedButton1"), QStringLiteral("..."),
                              QStyle::SP_CustomBase, QStringLiteral("Pilih lokasi file backup"));
    ProgressBar1 = new QProgressBar(group);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 makes the bar an endless busy indicator, since the dump reports bytes
    // written but no total.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setTextVisible(false);
    Label2 = new QLabel(group);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QLabel(QStringLiteral("Lokasi Backup"), group));
    auto* target = new QHBoxLayout;
    target->addWidget(Edit1, 1);
    target->addWidget(SpeedButton1);
    groupLayout->addLayout(target);
    auto* running = new QHBoxLayout;
    running->addWidget(ProgressBar1, 1);
    running->addWidget(Label2);
    groupLayout->addLayout(running);

    SpeedButton6 = makeButton(this, QStringLiteral("SpeedButton6"), QStringLiteral("Backup"),
                              QStyle::SP_DialogSaveButton);
    SpeedButton9 = makeButton(this, QStringLiteral("SpeedButton9"), QStringLiteral("Close"),
                              QStyle::SP_DialogCloseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton6);
    buttons->addWidget(SpeedButton9);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedWindow(460, 190);

    // The bar keeps its place while hidden, so the window does not jump when a backup starts.
    QSizePolicy keepPlace = ProgressBar1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keepPlace);
    ProgressBar1->hide();

    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton9, &QPushButton::clicked, this, &QDialog::close);
    // Rounds up to whole KB: 1 byte and 1024 bytes both show "1 KB", and 1025 shows "2 KB"; the
    // number is grouped as the current locale writes it.
    connect(m_dump, &DatabaseDump::progress, this, [this](qint64 bytes) {
        Label2->setText(QStringLiteral("%1 KB").arg(QLocale().toString((bytes + 1023) / 1024)));
    });
}

// Runs on activation and after every backup attempt, so a path used once is never shown again as
// the target.
void TFBackupDB::FormActivate() {
    Edit1->setText(placeholder());
    QPalette grey = Edit1->palette();
    grey.setColor(QPalette::Text, Qt::gray);
    Edit1->setPalette(grey);
    Label2->clear();
    SpeedButton6->setFocus();
}

bool TFBackupDB::eventFilter(QObject* watched, QEvent* event) {
    // Any focus entering the box wipes its text and restores the normal palette, which is why its
    // focus policy keeps keyboard and disabled-button focus away from it.
    if (watched == Edit1 && event->type() == QEvent::FocusIn) {
        Edit1->clear();
        Edit1->setPalette(QPalette());
    }
    return TalwenWindow::eventFilter(watched, event);
}

void TFBackupDB::SpeedButton1Click() {
    // The proposal is today's name in the user's home folder; the user may pick any other place.
    const QString proposed = QDir::home().filePath(proposedFileName(QDate::currentDate()));
    QString path = FileDialogs::saveFile(this, QStringLiteral("sql|*.sql"), proposed);
    if (path.isEmpty())
        return;
    // Only a name with no extension gets ".sql"; a name with any other extension is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".sql");
    Edit1->setPalette(QPalette());
    Edit1->setText(path);
}

void TFBackupDB::SpeedButton6Click() {
    const QString target = Edit1->text();
    // A blank box, or the placeholder left in place, means no file was chosen; the message is
    // followed by a reset of the box.
    if (target.trimmed().isEmpty() || (target == placeholder() && !QFileInfo(target).isDir())) {
        Msg::error(QStringLiteral("Direktori Lokasi Backup tidak ditemukan"));
        FormActivate();
        return;
    }
    // Disabling the buttons first keeps the dump from being started twice and the window from
    // being closed by its own button while it runs.
    setRunning(true);
    const bool ok = m_dump->run(DM->settings(), target);
    setRunning(false);
    if (ok)
        Msg::info(QStringLiteral("Database Berhasil di backup"));
    else
        // The reason goes under the message, so the user can mend it (a full disk, a folder that
        // is gone, a server that refused) without asking for the log.
        Msg::error(QStringLiteral("Backup Database Gagal") + QStringLiteral("\n\n") + m_dump->errorText());
    FormActivate();
}

void TFBackupDB::setRunning(bool running) {
    SpeedButton1->setEnabled(!running);
    SpeedButton6->setEnabled(!running);
    SpeedButton9->setEnabled(!running);
    ProgressBar1->setVisible(running);
    if (running) {
        Label2->setText(QStringLiteral("0 KB"));
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

void TFBackupDB::closeEvent(QCloseEvent* event) {
    // The window waits for the running dump; closing it now would leave the dump unchecked.
    if (m_dump->isRunning()) {
        event->ignore();
        return;
    }
    TalwenWindow::closeEvent(event);
}

// Esc reaches the dialog through reject rather than closeEvent, so it needs its own check against
// a running dump.
void TFBackupDB::reject() {
    if (m_dump->isRunning())
        return;
    TalwenWindow::reject();
}

} // namespace talwen
