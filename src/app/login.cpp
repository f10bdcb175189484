#include "login.h"

#include "app/icons.h"
#include "app/menu.h"
#include "app/pelkat.h"
#include "data/account.h"
#include "data/dberror.h"
#include "data/dm.h"
#include "data/passwords.h"
#include "data/takeover.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <memory>

namespace talwen {

namespace {

constexpr int WindowWidth = 450;

const QString WrongLogin = QStringLiteral("Maaf...Username atau Password anda salah!");
const QString AlreadyActive = QStringLiteral("User ini sedang aktif!");
const QString NotConnected = QStringLiteral("Network atau Database tidak Connect!");

QLabel* label(QWidget* parent, const QString& text, int pixelSize, bool bold, const QColor& colour,
              const QRect& geometry, Qt::Alignment alignment = Qt::AlignCenter) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setAlignment(alignment);
    l->setGeometry(geometry);
    return l;
}

QToolButton* imageButton(QWidget* parent, const QString& name, const QString& hint, const QIcon& icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(icon);
    b->setIconSize(QSize(40, 40));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// A user name that does not exist costs as much time as a wrong password, so the answer time does
// not tell which of the two was wrong.
void spendVerifyTime(const QString& typed) {
    static const QString decoy = Passwords::hash(QStringLiteral("decoy-password-for-timing"));
    Passwords::verify(decoy, typed);
}

} // namespace

TFLogin::TFLogin(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("TFLogin"));
    setWindowTitle(QStringLiteral("Akses TALWEN 8.20"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedWindow(WindowWidth, NormalHeight);

    const QColor navy(0, 0, 128);
    auto* band = new QWidget(this);
    band->setGeometry(0, 0, WindowWidth, 8);
    band->setAutoFillBackground(true);
    QPalette bandPal = band->palette();
    bandPal.setColor(QPalette::Window, navy);
    band->setPalette(bandPal);

    label(this, QStringLiteral("AKSES MASUK"), 30, true, navy, QRect(0, 48, WindowWidth, 40));
    label(this, QStringLiteral("Sistem Informasi Manajemen Marvosta"), 16, false, QColor(0x33, 0x33, 0x33),
          QRect(0, 94, WindowWidth, 24));
    label(this, QStringLiteral("8.20"), 13, true, QColor(0x80, 0x80, 0x80), QRect(0, 120, WindowWidth, 20));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(40, 160, WindowWidth - 80, 2);

    const int boxLeft = 90, boxWidth = WindowWidth - 2 * boxLeft;
    label(this, QStringLiteral("Username"), 14, true, navy, QRect(boxLeft, 190, boxWidth, 20),
          Qt::AlignLeft | Qt::AlignVCenter);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(boxLeft, 214, boxWidth, 30);

    label(this, QStringLiteral("Password"), 14, true, navy, QRect(boxLeft, 256, boxWidth, 20),
          Qt::AlignLeft | Qt::AlignVCenter);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    maskWithStars(Edit2);
    Edit2->setGeometry(boxLeft, 280, boxWidth, 30);
    Edit2->installEventFilter(this);

    SpeedButton1 = imageButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("OK"), Icons::okMark());
    SpeedButton2 =
        imageButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("Close"), Icons::closeMark());
    SpeedButton1->setGeometry(WindowWidth / 2 - 64, 340, 56, 56);
    SpeedButton2->setGeometry(WindowWidth / 2 + 8, 340, 56, 56);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });

    StatusBar1 = new StatusPanels({225, -1}, Qt::AlignCenter, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(0, NormalHeight - 46, WindowWidth, 22);
    StatusBar3 = new StatusPanels({-1}, Qt::AlignCenter, this);
    StatusBar3->setObjectName(QStringLiteral("StatusBar3"));
    StatusBar3->setGeometry(0, NormalHeight - 23, WindowWidth, 22);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(12, NormalHeight + 18, WindowWidth - 24, 32);
    Gauge1->setTextVisible(true);
    Gauge1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    m_databaseCheck = new QTimer(this);
    m_databaseCheck->setInterval(DatabaseCheckMs);
    connect(m_databaseCheck, &QTimer::timeout, this, [this] { checkDatabase(); });

    m_probe = [this] {
        return m_networkProbe.address();
    };

    // The main window's close is the logout; it leaves this window ready for the next user.
    connect(single<TFMenu>(), &TFMenu::loggedOut, this, [this] { clearForNextUser(); });

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(WindowWidth / 2, NormalHeight / 2));
}

void TFLogin::FormActivate() {
    setFixedSize(WindowWidth, NormalHeight);
    Gauge1->hide();
    if (m_connector)
        startConnecting();
    awal();
}

void TFLogin::startConnecting() {
    if (m_connectThread)
        return;
    if (DM->connected())
        DM->disconnect();
    struct Outcome {
        bool ok = false;
        ConnectionSettings settings;
        QString error;
    };
    auto outcome = std::make_shared<Outcome>();
    m_connectThread = QThread::create(
        [connector = m_connector, outcome] { outcome->ok = connector(&outcome->settings, &outcome->error); });
    connect(m_connectThread, &QThread::finished, this, [this, outcome] {
        m_connectThread->deleteLater();
        m_connectThread = nullptr;
        if (outcome->ok && !DM->connectTo(outcome->settings, &outcome->error))
            outcome->ok = false;
        if (!outcome->ok)
            qWarning("TALWEN: database not reachable: %s", qPrintable(outcome->error));
        // A database of the earlier program is not an outage: the user is told what to run.
        if (!outcome->ok && outcome->error == TakeOver::refusalText())
            Msg::error(outcome->error);
        showChurchName();
        emit connectAttemptEnded();
    });
    m_connectThread->start();
}

void TFLogin::waitForConnection() {
    if (!m_connectThread)
        return;
    QEventLoop loop;
    connect(this, &TFLogin::connectAttemptEnded, &loop, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
}

void TFLogin::awal() {
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
    Timer1->start();
    m_databaseCheck->start();
    showChurchName();
}

void TFLogin::showChurchName() {
    // Before the database is reached the panel simply stays empty; the upper status bar already
    // says the database is not connected.
    if (!DM || !DM->connected()) {
        StatusBar3->setPanelText(0, QString());
        return;
    }
    guarded([this] {
        TQuery* q = DM->Q8;
        q->setSql({QStringLiteral("select nama_gereja from gereja")});
        q->open();
        StatusBar3->setPanelText(0, q->isEmpty() ? QString()
                                                 : q->field(QStringLiteral("nama_gereja")).asString());
    });
}

void TFLogin::setPanel(StatusPanels* bar, int panel, const QString& text) {
    // A hundred ticks a second: only a real change touches the label.
    if (bar->panelText(panel) != text)
        bar->setPanelText(panel, text);
}

void TFLogin::Timer1Timer() {
    setPanel(StatusBar1, 0,
             m_probe().isEmpty() ? QStringLiteral("NETWORK : DISCONNECT")
                                 : QStringLiteral("NETWORK : CONNECT"));
    setPanel(StatusBar1, 1,
             DM && DM->connected() ? QStringLiteral("DATABASE : CONNECT")
                                   : QStringLiteral("DATABASE : DISCONNECT"));
}

void TFLogin::checkDatabase() {
    // Never before the first connection (the connection attempt reports on its own) and never in
    // the middle of a save: a save that is waiting for the user must not lose its transaction here.
    if (!DM || DM->connectionGeneration() == 0 || DM->inTransaction() || m_connectThread)
        return;
    if (DM->connected()) {
        DM->ping();
        return;
    }
    if (m_serverProbe)
        return;
    // Reopening the connection blocks until the server answers or the connect timeout runs out, so
    // it is tried only once the server's port accepts connections.
    auto* probe = new QTcpSocket(this);
    m_serverProbe = probe;
    auto finish = [this, probe](bool reachable) {
        if (m_serverProbe != probe)
            return;
        m_serverProbe = nullptr;
        probe->disconnect(this);
        probe->abort();
        probe->deleteLater();
        if (reachable && DM && !DM->inTransaction() && !DM->connected()) {
            DM->ensureConnected();
            showChurchName();
        }
        Timer1Timer();
    };
    connect(probe, &QTcpSocket::connected, this, [finish] { finish(true); });
    connect(probe, &QTcpSocket::errorOccurred, this, [finish] { finish(false); });
    // A host that neither answers nor refuses leaves the probe waiting; the next check starts anew.
    QTimer::singleShot(DatabaseCheckMs - 100, probe, [finish] { finish(false); });
    probe->connectToHost(DM->settings().host, static_cast<quint16>(DM->settings().port));
}

void TFLogin::SpeedButton1Click() {
    if (m_loggingIn)
        return;
    m_loggingIn = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_loggingIn};

    waitForConnection();
    const QString un = Edit1->text();
    const QString ps = Edit2->text();
    bool markedActive = false;
    bool showMenu = false;
    try {
        TQuery* q = DM->Q1;
        // The stored password is a hash, so the row is read by user name and the password is
        // checked here; both kinds of mistake get the same answer.
        q->setSql({QStringLiteral("select * from user"), QStringLiteral("where username=:un")});
        q->setText(QStringLiteral("un"), un);
        q->open();
        Passwords::Check check;
        if (q->isEmpty()) {
            spendVerifyTime(ps);
        } else if (!q->field(QStringLiteral("pswd")).isNull()) {
            check = Passwords::verify(q->field(QStringLiteral("pswd")).value().toString(), ps);
        }
        if (!check.ok) {
            Msg::error(WrongLogin);
            awal();
            return;
        }
        const QString storedPassword = q->field(QStringLiteral("pswd")).value().toString();
        // The account's lock belongs to the live session that logged in: of two workstations
        // logging in at once only one gets it, and a session that died without logging out (its
        // "Y" is still stored) no longer holds it.
        if (!Account::claim(DM, un)) {
            Msg::error(AlreadyActive);
            awal();
            return;
        }
        markedActive = true;
        if (check.isLegacyPlainText) {
            q->setSql({QStringLiteral("update user set pswd=:ps"),
                       QStringLiteral("where username=:un and pswd=:old")});
            q->setText(QStringLiteral("ps"), Passwords::hash(ps));
            q->setText(QStringLiteral("un"), un);
            q->setText(QStringLiteral("old"), storedPassword);
            q->exec();
        }

        TFMenu* menu = single<TFMenu>();
        menu->Label4->setText(un);
        Session::instance()->setUserName(un);

        if (claimDailyAssignment(QDate::currentDate())) {
            Msg::info(QStringLiteral("Klik OK untuk proses Update PELKAT"));
            runPelkatUpdate();
        }
        showMenu = true;
    } catch (const std::exception&) {
        // A login that cannot be completed must not leave the account locked as logged in.
        if (markedActive) {
            try {
                Account::release(DM, un);
            } catch (const std::exception&) {
                // The database is gone, and with the connection the account's lock.
            }
        }
        Msg::error(NotConnected);
        return;
    }
    if (showMenu)
        single<TFMenu>()->showModal();
}

void TFLogin::setGaugeColour(const QColor& colour) {
    if (colour == m_gaugeColour)
        return;
    m_gaugeColour = colour;
    QPalette pal = Gauge1->palette();
    pal.setColor(QPalette::Highlight, colour);
    Gauge1->setPalette(pal);
}

void TFLogin::runPelkatUpdate() {
    int count = 0;
    PelkatProgress progress;
    progress.started = [this, &count](int n) {
        count = n;
        setFixedSize(WindowWidth, AssignmentHeight);
        Gauge1->setRange(0, n);
        Gauge1->setValue(0);
        m_gaugeColour = QColor();
        Gauge1->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_paintClock.start();
    };
    progress.advanced = [this, &count](int position) {
        setGaugeColour(2 * Gauge1->value() <= count ? QColor(Qt::red) : QColor(Qt::blue));
        Gauge1->setValue(position);
        // The window keeps painting while the run goes on; user input waits until it ends.
        if (m_paintClock.elapsed() >= 40) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            m_paintClock.restart();
        }
    };
    try {
        BusyCursor busy;
        runPelkatAssignment(progress);
    } catch (const std::exception&) {
        Msg::error(QStringLiteral("Query Automation Gagal!"));
    }
    Gauge1->hide();
    setFixedSize(WindowWidth, NormalHeight);
}

void TFLogin::SpeedButton2Click() {
    close();
}

void TFLogin::FormClose() {
    Timer1->stop();
    m_databaseCheck->stop();
}

void TFLogin::clearForNextUser() {
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

bool TFLogin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SpeedButton1Click();
            return true;
        }
    }
    return TalwenWindow::eventFilter(watched, event);
}

void TFLogin::keyPressEvent(QKeyEvent* event) {
    // Escape does not end the program; only "Close" and the window's close button do.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    TalwenWindow::keyPressEvent(event);
}

void TFLogin::closeEvent(QCloseEvent* event) {
    FormClose();
    // A connection attempt still on its way is waited for, so the program ends cleanly.
    if (m_connectThread)
        m_connectThread->wait();
    TalwenWindow::closeEvent(event);
}

} // namespace talwen
