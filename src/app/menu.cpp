/*
 * The main window shown after login. Its constructor stacks a menu bar, a navy strip with the
 * annual theme and user name, a title block with a row of image buttons, the dashboard and a
 * status bar. Every menu entry and image button goes through openWindow, which tests the user's
 * right and, for some windows, that a default photo exists before opening the window by class
 * name. Guarded top-level menus test their right when they are about to appear. FormActivate
 * starts the dashboard, the blink timer and the church and theme labels; FormClose releases the
 * account and emits loggedOut, which the login window uses to clear its boxes.
 */
#include "menu.h"

#include "app/icons.h"
#include "data/account.h"
#include "data/dberror.h"
#include "data/dm.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/session.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace talwen {

namespace {

// Strip background and title colour; also one of the two colours the theme labels blink between.
const QColor Navy(0, 0, 128);
// Resting colour of the strip's text and the other blink colour.
const QColor Silver(192, 192, 192);

// A reference, so the refusal message is always whatever NoRightText holds.
const QString& Refused = NoRightText;
const QString NoDefaultPhoto = QStringLiteral(
    "Maaf...Belum ada Foto Default! Silahkan Masukkan Foto Default Terlebih dahulu. Tools >> Foto Default");

// Only WindowText in the palette changes; used for the hover effect on the user name and for the
// blinking theme labels.
void setTextColour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

QLabel* bannerLabel(QWidget* parent, const QString& name, const QString& text, int pixelSize, bool bold,
                    const QColor& colour) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    setTextColour(l, colour);
    return l;
}

// The image buttons: name, hint, badge caption and colour, the right they test, the window they
// open and whether that window needs a default photo.
struct ImageButton {
    // Shown as the button's tooltip.
    const char* hint;
    const char* caption;
    QRgb colour;
    // Passed to openWindow and tested through aksesCheck; the five worship buttons share the one
    // "Ibadah" right.
    const char* right;
    const char* window;
    // When true, openWindow runs fotoDefaultCheck before opening the window.
    bool needsPhoto;
};
// Order matters: entry i becomes object "SpeedButton" + (i + 1), and buildButtons adds a gap after
// indices 2 and 7, splitting the row into 3 general buttons, 5 worship buttons and 3 registration
// buttons.
constexpr ImageButton ImageButtons[] = {
    {"Warga Jemaat", "WJ", 0x1b7f5f, "Warga Jemaat", "TFWargaJemaat", true},
    {"Attestasi Pindah", "AT", 0x8a5a14, "Attestasi Pindah", "TFAttestasi", false},
    {"Peminjaman Barang", "PB", 0x6b6b1f, "Peminjaman Barang", "TFPeminjamanBarang", false},
    {"Ibadah Minggu", "IM", 0x1f4e9c, "Ibadah", "TFIbadahMinggu", false},
    {"Ibadah Sektor", "IS", 0x2763b8, "Ibadah", "TFIbadahSektor", false},
    {"Ibadah Pelkat", "IP", 0x2f78cf, "Ibadah", "TFIbadahPelkat", false},
    {"Ibadah Syukur", "IY", 0x3a8ae0, "Ibadah", "TFIbadahSyukur", false},
    {"Ibadah Hari Raya Gerejawi", "IG", 0x4a9be8, "Ibadah", "TFIbadahHariRayaGerejawi", false},
    {"Pendaftaran Baptisan", "BPT", 0x6a2c91, "Pendaftaran", "TFDaftarBaptis", false},
    {"Pendaftaran Ketekisasi/Sidi", "KTS", 0x7f3aa8, "Pendaftaran", "TFKatekisasi", true},
    {"Pendaftaran Perkawinan", "NKH", 0x9648bf, "Pendaftaran", "TFDaftarKawin", true},
};

// Starts one of the helper programs the way the shell does: from the working directory when it
// is there, else by name; its result is not checked.
void startExternal(const QString& program) {
    // Resolved against the current working directory at click time, not the program's own
    // directory.
    const QString local = QDir::current().filePath(program);
    QProcess::startDetached(QFile::exists(local) ? local : program, {});
}

} // namespace

TFMenu::TFMenu(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("TFMenu"));
    setWindowTitle(
        QStringLiteral("Sistem Informasi Manajemen Marvosta [TALWEN] [Sekretariat Jemaat - Versi 8.20]"));
    // Clearing the fixed-size hint lets this window be resized and maximised; the minimum below
    // keeps the layout readable.
    setWindowFlags(windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint);
    setMinimumSize(1024, 700);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);
    // The menu bar is filled before the strip so every menu exists once construction returns;
    // menu() and action() depend on that.
    buildMenus();

    // Navy strip: the annual theme on the left, the user name on the right.
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setAutoFillBackground(true);
    QPalette stripPal = strip->palette();
    stripPal.setColor(QPalette::Window, Navy);
    strip->setPalette(stripPal);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(12, 6, 12, 6);
    Label1 = bannerLabel(strip, QStringLiteral("Label1"), QStringLiteral("Tema Tahunan :"), 14, true, Silver);
    Label3 =
        bannerLabel(strip, QStringLiteral("Label3"),
                    QStringLiteral("\"Hiduplah sebagai anak-anak terang\" (Efesus 5:8)"), 14, false, Silver);
    Label2 = bannerLabel(strip, QStringLiteral("Label2"), QStringLiteral("Username :"), 14, true, Silver);
    // Empty until the login window writes the user name into it after a successful login.
    Label4 = bannerLabel(strip, QStringLiteral("Label4"), QString(), 14, true, Silver);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->setMouseTracking(true);
    // The event filter gives this label its hover colour and makes a left click open the password
    // window.
    Label4->installEventFilter(this);
    stripLayout->addWidget(Label1);
    // Stretch 1 lets the theme take the spare width, pushing the user name to the right edge.
    stripLayout->addWidget(Label3, 1);
    stripLayout->addWidget(Label2);
    stripLayout->addWidget(Label4);
    layout->addWidget(strip);

    // Titles and clock.
    auto* titles = new QWidget(this);
    titles->setAutoFillBackground(true);
    QPalette titlesPal = titles->palette();
    titlesPal.setColor(QPalette::Window, QColor(0xe8, 0xee, 0xf8));
    titles->setPalette(titlesPal);
    auto* titlesLayout = new QVBoxLayout(titles);
    titlesLayout->setContentsMargins(12, 8, 12, 4);
    titlesLayout->setSpacing(2);
    Label5 = bannerLabel(titles, QStringLiteral("Label5"),
                         QStringLiteral("SISTEM INFORMASI MANAJEMEN MARVOSTA"), 26, true, Navy);
    Label6 = bannerLabel(titles, QStringLiteral("Label6"), QStringLiteral("TALWEN 8.20"), 18, true, Navy);
    // Left empty here and handed to the dashboard through setClockLabel.
    Label10 = bannerLabel(titles, QStringLiteral("Label10"), QString(), 14, true, Navy);
    Label5->setAlignment(Qt::AlignCenter);
    Label6->setAlignment(Qt::AlignCenter);
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    titlesLayout->addWidget(Label5);
    titlesLayout->addWidget(Label6);
    titlesLayout->addWidget(Label10);

    auto* buttonBar = new QWidget(titles);
    buildButtons(buttonBar);
    titlesLayout->addWidget(buttonBar);
    layout->addWidget(titles);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);

    Dashboard = new TDashboard(this);
    Dashboard->setClockLabel(Label10);
    // Stretch 1 gives the dashboard all the height the other rows do not need.
    layout->addWidget(Dashboard, 1);

    StatusBar1 = new StatusPanels({-1}, Qt::AlignCenter, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setPanelText(0, QStringLiteral("TALWEN 8.20 - Sistem Informasi Manajemen Marvosta"));
    layout->addWidget(StatusBar1);

    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    // Each tick flips the colour, so one full navy-silver cycle of the theme labels takes 6
    // seconds.
    Timer4->setInterval(3000);
    connect(Timer4, &QTimer::timeout, this, [this] { Timer4Timer(); });

    // Church and theme changes made elsewhere refresh the labels at once, inside guarded like the
    // other database reads here.
    connect(Session::instance(), &Session::churchChanged, this,
            [this] { guarded([this] { showChurch(); }); });
    connect(Session::instance(), &Session::themeChanged, this, [this] { guarded([this] { showTheme(); }); });
}

QString TFMenu::notAvailableText() {
    return QStringLiteral("Maaf...Menu ini belum tersedia pada versi program ini.");
}

void TFMenu::buildButtons(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(6);
    // The index drives both the object name and the group gaps described at the table.
    for (int i = 0; i < int(std::size(ImageButtons)); ++i) {
        const ImageButton& b = ImageButtons[i];
        auto* button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        button->setToolTip(QString::fromLatin1(b.hint));
        button->setIcon(Icons::badge(QString::fromLatin1(b.caption), QColor(b.colour)));
        button->setIconSize(QSize(48, 48));
        button->setAutoRaise(true);
        // The buttons take no keyboard focus, so clicking one leaves focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        const QString right = QString::fromLatin1(b.right);
        const QString window = QString::fromLatin1(b.window);
        const bool photo = b.needsPhoto;
        // The strings are copied into the lambda, so each button keeps its own window class, right
        // and photo flag.
        onGuarded(button, &QToolButton::clicked, this,
                  [this, window, right, photo] { openWindow(window, right, photo); });
        row->addWidget(button);
        SpeedButtons << button;
        // After index 2 and index 7, e.g. a gap between "Peminjaman Barang" and "Ibadah Minggu".
        if (i == 2 || i == 7)
            row->addSpacing(18);
    }
    row->addStretch(1);
}

// An empty window class adds a plain entry with nothing connected to it; an empty right skips the
// right test in openWindow.
QAction* TFMenu::entry(QMenu* menu, const QString& caption, const QString& windowClass, const QString& right,
                       bool needsPhoto) {
    QAction* action = menu->addAction(caption);
    if (!windowClass.isEmpty())
        onGuarded(action, &QAction::triggered, this,
                  [this, windowClass, right, needsPhoto] { openWindow(windowClass, right, needsPhoto); });
    return action;
}

// Entries that are shown greyed out and have no handler.
QAction* TFMenu::disabledEntry(QMenu* menu, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setEnabled(false);
    return action;
}

void TFMenu::buildMenus() {
    // Named only so the calls below read as "needs a photo".
    const bool photo = true;

    QMenu* master = MainMenu1->addMenu(QStringLiteral("Master"));
    // The whole Master menu is guarded by one right; its entries pass an empty right, so this menu
    // check is the only test.
    guardMenu(master, QStringLiteral("Master"));
    entry(master, QStringLiteral("Pendeta"), QStringLiteral("TFPendeta"), {}, photo);
    entry(master, QStringLiteral("Vikaris"), QStringLiteral("TFVikaris"), {}, photo);
    entry(master, QStringLiteral("Majelis"), QStringLiteral("TFMajelis"), {}, photo);
    entry(master, QStringLiteral("PHMJ"), QStringLiteral("TFPhmj"), {}, photo);
    entry(master, QStringLiteral("Mahasiswa Praktek"), QStringLiteral("TFMahasiswaPraktek"), {}, photo);
    disabledEntry(master, QStringLiteral("Kordinator Sektor"));
    for (const char* caption : {"Pengurus PELKAT", "Komisi", "BPPJ", "Panitia Kegiatan"})
        entry(master, QString::fromLatin1(caption), {});
    master->addSeparator();
    entry(master, QStringLiteral("Tema Tahunan"), QStringLiteral("TFTemaTahunan"));

    QMenu* file = MainMenu1->addMenu(QStringLiteral("File"));
    // File itself is unguarded, so this entry tests its own right and needs a photo, as its image
    // button does.
    entry(file, QStringLiteral("Warga Jemaat"), QStringLiteral("TFWargaJemaat"),
          QStringLiteral("Warga Jemaat"), photo);
    QMenu* fileMajelis = file->addMenu(QStringLiteral("Majelis"));
    guardMenu(fileMajelis, QStringLiteral("Majelis"));
    entry(fileMajelis, QStringLiteral("Group Majelis"), QStringLiteral("TFGroupMajelis"), {}, photo);
    disabledEntry(fileMajelis, QStringLiteral("Jadwal Pelayanan"));
    disabledEntry(fileMajelis, QStringLiteral("Cuti Pelayanan"));
    entry(file, QStringLiteral("Attestasi Pindah"), QStringLiteral("TFAttestasi"),
          QStringLiteral("Attestasi Pindah"));
    file->addSeparator();
    entry(file, QStringLiteral("Peminjaman Barang"), QStringLiteral("TFPeminjamanBarang"),
          QStringLiteral("Peminjaman Barang"));
    file->addSeparator();
    entry(file, QStringLiteral("Pembayaran MPAG"), QStringLiteral("TFMPAG"));

    QMenu* ibadah = MainMenu1->addMenu(QStringLiteral("Ibadah"));
    guardMenu(ibadah, QStringLiteral("Ibadah"));
    entry(ibadah, QStringLiteral("Hari Minggu"), QStringLiteral("TFIbadahMinggu"));
    entry(ibadah, QStringLiteral("Sektor Pelayanan"), QStringLiteral("TFIbadahSektor"));
    entry(ibadah, QStringLiteral("Pelayanan Kategorial"), QStringLiteral("TFIbadahPelkat"));
    entry(ibadah, QStringLiteral("Pengucapan Syukur"), QStringLiteral("TFIbadahSyukur"));
    entry(ibadah, QStringLiteral("Hari Raya Gerejawi"), QStringLiteral("TFIbadahHariRayaGerejawi"));

    QMenu* sakramen = MainMenu1->addMenu(QStringLiteral("Sakramen"));
    // Guarded by the same "Pendaftaran" right as the three registration image buttons.
    guardMenu(sakramen, QStringLiteral("Pendaftaran"));
    QMenu* baptisan = sakramen->addMenu(QStringLiteral("Baptisan"));
    disabledEntry(baptisan, QStringLiteral("Permohonan Baptis Diluar"));
    entry(baptisan, QStringLiteral("Pendaftaran Baptis"), QStringLiteral("TFDaftarBaptis"));
    entry(sakramen, QStringLiteral("Katekisasi/Sidi"), QStringLiteral("TFKatekisasi"), {}, photo);
    QMenu* perkawinan = sakramen->addMenu(QStringLiteral("Perkawinan"));
    disabledEntry(perkawinan, QStringLiteral("Permohonan Perkawinan Diluar"));
    entry(perkawinan, QStringLiteral("Pendaftaran Perkawinan"), QStringLiteral("TFDaftarKawin"), {}, photo);

    for (const char* caption : {"E-Vote", "E-Proja", "E-BPPJ", "Artificial Intelligent"})
        MainMenu1->addMenu(QString::fromLatin1(caption))->setEnabled(false);

    QMenu* report = MainMenu1->addMenu(QStringLiteral("Report"));
    guardMenu(report, QStringLiteral("Report"));
    QMenu* wargaJemaat = report->addMenu(QStringLiteral("Warga Jemaat"));
    QMenu* jemaat = wargaJemaat->addMenu(QStringLiteral("Jemaat"));
    entry(jemaat, QStringLiteral("Kepala Keluarga"), QStringLiteral("TFRepKK"));
    entry(jemaat, QStringLiteral("Semua Jemaat"), QStringLiteral("TFRepWargaJemaat"));
    entry(jemaat, QStringLiteral("Per Sektor"), QStringLiteral("TFRepJemaatPerSektor"));
    entry(jemaat, QStringLiteral("Per PelKat"), QStringLiteral("TFRepJemaatPerPelkat"));
    entry(jemaat, QStringLiteral("Per Golongan Darah"), QStringLiteral("TFRepJemaatPerGolDarah"));
    entry(jemaat, QStringLiteral("Jemaat Meninggal"), QStringLiteral("TFRepJemaatStsHidup"));
    entry(wargaJemaat, QStringLiteral("Ulang Tahun"), QStringLiteral("TFLapJemaatUlangTahun"));
    QMenu* persembahan = report->addMenu(QStringLiteral("Persembahan"));
    entry(persembahan, QStringLiteral("Ibadah Minggu"), QStringLiteral("TFRepPersembahanIbadahMinggu"));
    entry(persembahan, QStringLiteral("Ibadah Sektor"), QStringLiteral("TFRepPersembahanIbadahSektor"));
    entry(persembahan, QStringLiteral("Ibadah PelKat"), QStringLiteral("TFRepPersembahanIbadahPelkat"));
    entry(persembahan, QStringLiteral("Ibadah Syukur"), QStringLiteral("TFRepPersembahanIbadahSyukur"));
    entry(persembahan, QStringLiteral("Ibadah Hari Raya Gerejawi"),
          QStringLiteral("TFRepPersembahanIbadahHariRayaGerejawi"));
    QMenu* majelis = report->addMenu(QStringLiteral("Majelis"));
    entry(majelis, QStringLiteral("Semua Majelis"), QStringLiteral("TFRepMajelis"));
    entry(majelis, QStringLiteral("Per Wilayah/Sektor"), QStringLiteral("TFRepMajelisPerSektor"));
    entry(majelis, QStringLiteral("Per Jenis Kelamin"), QStringLiteral("TFRepMajelisPerSex"));
    entry(majelis, QStringLiteral("Per Jabatan"), QStringLiteral("TFRepMajelisPerJabatan"));
    entry(majelis, QStringLiteral("Per Status Aktif"), QStringLiteral("TFRepMajelisPerStatusAktif"));
    entry(report, QStringLiteral("MPAG"), QStringLiteral("TFRepMPAG"));

    QMenu* tools = MainMenu1->addMenu(QStringLiteral("Tools"));
    guardMenu(tools, QStringLiteral("Tools"));
    entry(tools, QStringLiteral("Foto Default"), QStringLiteral("TFFotoDefault"));
    QMenu* pengguna = tools->addMenu(QStringLiteral("Pengguna"));
    entry(pengguna, QStringLiteral("Administrasi User"), QStringLiteral("TFUser"));
    pengguna->addSeparator();
    entry(pengguna, QStringLiteral("Setting Hak Akses"), QStringLiteral("TFSettingHakAkses"));
    tools->addSeparator();
    entry(tools, QStringLiteral("Setup Gereja"), QStringLiteral("TFGereja"));
    tools->addSeparator();
    // Connected directly rather than through onGuarded: these only start an external program.
    connect(tools->addAction(QStringLiteral("Automation Support")), &QAction::triggered, this,
            [] { startExternal(QStringLiteral("Ruvavevoru.exe")); });
    connect(tools->addAction(QStringLiteral("Auto TALWEN Update")), &QAction::triggered, this,
            [] { startExternal(QStringLiteral("SystemTray.exe")); });
    tools->addSeparator();
    entry(tools, QStringLiteral("Riwayat Perubahan"), QStringLiteral("TFRiwayat"));
    entry(tools, QStringLiteral("Backup Database"), QStringLiteral("TFBackupDB"));

    QMenu* about = MainMenu1->addMenu(QStringLiteral("About"));
    about->setEnabled(false);
    entry(about, QStringLiteral("What is TALWEN ?"), QStringLiteral("TFAbout"));
    entry(about, QStringLiteral("Developer Team"), QStringLiteral("TFDeveloperTeam"));
    about->addSeparator();
    connect(about->addAction(QStringLiteral("Logout")), &QAction::triggered, this, [this] { close(); });
}

// Installs a right check on the menu's aboutToShow; the check runs every time the menu is opened,
// so a right granted or taken away shows its effect at the next opening.
void TFMenu::guardMenu(QMenu* menu, const QString& right) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu, right] {
        // m_refusing is shared by all guarded menus, so while one refusal is pending, opening any
        // guarded menu again is let through without a second check.
        if (m_refusing)
            return;
        bool allowed = false;
        QString problem;
        try {
            // A database error is turned into its own message instead of the plain refusal; other
            // exception types are not caught here.
            allowed = hasRight(right);
        } catch (const DbError& e) {
            problem = e.text();
        }
        if (allowed)
            return;
        // The menu is already on its way to the screen: it opens empty and closes again at once,
        // then the refusal is shown. Its entries are never visible.
        m_refusing = true;
        // Only actions that were visible are hidden and remembered, so an entry hidden for another
        // reason stays hidden after the restore.
        QList<QAction*> hidden;
        for (QAction* a : menu->actions()) {
            if (a->isVisible()) {
                a->setVisible(false);
                hidden << a;
            }
        }
        // A zero delay runs this after the menu's showing has finished; with the menu as context
        // object, the call is dropped if the menu is destroyed first.
        QTimer::singleShot(0, menu, [this, menu, hidden, problem] {
            menu->close();
            for (QAction* a : hidden)
                a->setVisible(true);
            // An empty problem means the right was simply missing, not that the check failed.
            Msg::error(problem.isEmpty() ? Refused : problem);
            m_refusing = false;
        });
    });
}

// The check itself lives in currentUserHasRight; guardMenu treats a DbError thrown from here as a
// failed check.
bool TFMenu::hasRight(const QString& right) {
    return currentUserHasRight(right);
}

// Like hasRight, but tells the user when the right is missing.
bool TFMenu::aksesCheck(const QString& right) {
    if (hasRight(right))
        return true;
    Msg::error(Refused);
    return false;
}

// Any row in foto_default counts; the shared query Q1 is reused, so its previous statement and
// result are replaced.
bool TFMenu::fotoDefaultCheck() {
    TQuery* q = DM->Q1;
    q->setSql({QStringLiteral("select * from foto_default")});
    q->open();
    if (!q->isEmpty())
        return true;
    Msg::error(NoDefaultPhoto);
    return false;
}

// Steps run in order and stop at the first failure: right, then default photo, then opening.
// Example: the "Warga Jemaat" button tests right "Warga Jemaat", then queries foto_default, then
// opens TFWargaJemaat; if Windows::open returns false the user gets the not-available note.
void TFMenu::openWindow(const QString& windowClass, const QString& right, bool needsPhoto) {
    if (!right.isEmpty() && !aksesCheck(right))
        return;
    if (needsPhoto && !fotoDefaultCheck())
        return;
    if (!Windows::open(windowClass))
        Msg::info(notAvailableText());
}

void TFMenu::FormActivate() {
    // Maximised; the geometry covers a desktop without a window manager as well.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Marks a live session so endSession knows there is something to end.
    m_loggedIn = true;
    Dashboard->start();
    // Each login starts the blink in the silver phase.
    m_navyPhase = false;
    setBlinkColours(false);
    Timer4->start();
    showChurch();
    showTheme();
}

// Reads through the shared query Q7; with no church row the dashboard label is cleared but the
// status bar keeps its last text.
void TFMenu::showChurch() {
    TQuery* q = DM->Q7;
    q->setSql({QStringLiteral("select * from gereja")});
    q->open();
    if (q->isEmpty()) {
        Dashboard->Label11->clear();
        return;
    }
    const QString name = q->field(QStringLiteral("nama_gereja")).asString();
    Dashboard->Label11->setText(name);
    // E.g. a church named X shows "ORNA X" in the status bar.
    StatusBar1->setPanelText(0, QStringLiteral("ORNA ") + name);
}

// Only rows with aktif equal to "Ya" count; with none, Label3 keeps whatever it showed, at first
// the verse set in the constructor.
void TFMenu::showTheme() {
    TQuery* q = DM->Q7;
    q->setSql({QStringLiteral("select * from tema_tahunan"), QStringLiteral("where aktif=:ak")});
    q->setText(QStringLiteral("ak"), QStringLiteral("Ya"));
    q->open();
    if (!q->isEmpty())
        Label3->setText(q->field(QStringLiteral("tema")).asString());
}

// false is silver, true is navy; both theme labels always change together.
void TFMenu::setBlinkColours(bool navyPhase) {
    const QColor colour = navyPhase ? Navy : Silver;
    setTextColour(Label1, colour);
    setTextColour(Label3, colour);
}

void TFMenu::Timer4Timer() {
    m_navyPhase = !m_navyPhase;
    setBlinkColours(m_navyPhase);
}

// Reached by a left click on the user name in the strip.
void TFMenu::Label4Click() {
    if (!Windows::open(QStringLiteral("TFUpdatePswd")))
        Msg::info(notAvailableText());
}

// Clearing m_loggedIn first makes a later endSession do nothing; the account release runs inside
// guarded, and loggedOut is emitted last so the login window clears its boxes after the release.
void TFMenu::FormClose() {
    m_loggedIn = false;
    guarded([] { Account::release(DM, currentUser()); });
    Timer4->stop();
    emit loggedOut();
}

// Called from the termination handler in main.cpp; outside a session it does nothing.
void TFMenu::endSession() {
    if (m_loggedIn)
        done(QDialog::Rejected);
}

// Overridden so FormClose runs on every path that ends the window through done.
void TFMenu::done(int result) {
    FormClose();
    TalwenWindow::done(result);
}

bool TFMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label4) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            setTextColour(Label4, Qt::white);
            break;
        case QEvent::Leave:
            setTextColour(Label4, Silver);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                guarded([this] { Label4Click(); });
            // Every mouse release on the user name is consumed, whichever button, though only the
            // left one opens the password window.
            return true;
        default:
            break;
        }
    }
    return TalwenWindow::eventFilter(watched, event);
}

void TFMenu::keyPressEvent(QKeyEvent* event) {
    // Logging out is closing the window; Escape alone does not do it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    TalwenWindow::keyPressEvent(event);
}

// Follows captions level by level through submenus only; e.g. {"Report", "Warga Jemaat", "Jemaat"}
// returns the Jemaat submenu. An empty path returns nullptr, and disabled menus are found like any
// other.
QMenu* TFMenu::menu(const QStringList& path) const {
    QList<QAction*> level = MainMenu1->actions();
    QMenu* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        for (QAction* a : level) {
            if (a->text() == caption && a->menu()) {
                found = a->menu();
                break;
            }
        }
        if (!found)
            return nullptr;
        level = found->actions();
    }
    return found;
}

// All but the last caption must name submenus; the last may match any action at that level,
// submenu or not. A one-caption path searches the top-level menu bar, e.g. {"Tools"} returns the
// Tools menu's action.
QAction* TFMenu::action(const QStringList& path) const {
    if (path.isEmpty())
        return nullptr;
    QList<QAction*> level = MainMenu1->actions();
    if (path.size() > 1) {
        const QMenu* parent = menu(path.mid(0, path.size() - 1));
        if (!parent)
            return nullptr;
        level = parent->actions();
    }
    for (QAction* a : level) {
        if (a->text() == path.last())
            return a;
    }
    return nullptr;
}

} // namespace talwen
