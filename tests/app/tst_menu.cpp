/*
 * Tests the main window TFMenu against a fresh test database. It checks that guarded menus refuse
 * to open without the right stored in hak_akses for the user's category, and that entries and
 * speed buttons either open a window or show a refusal or missing-photo message. It also checks
 * which entries stay disabled, what activation fills in, and that closing logs out.
 * Windows::define turns windows into name recorders and MsgRecorder captures messages, so nothing
 * real is shown. init installs a modal hook that rejects at once, and cleanup removes it.
 */
#include "app/menu.h"
#include "data/dm.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/registry.h"
#include "ui/session.h"

#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// Shown when the logged-in category lacks the right for a menu or entry.
const QString Refused = QStringLiteral("Maaf...Anda tidak bisa akses menu ini");
// Shown when an entry needs a default photo and the foto_default table is empty.
const QString NoPhoto = QStringLiteral(
    "Maaf...Belum ada Foto Default! Silahkan Masukkan Foto Default Terlebih dahulu. Tools >> Foto Default");

// Logs "siti" in with category 30 holding the given rights.
void loginWithRights(const TestDatabase& db, const QStringList& rights) {
    // The user row must exist before Session names the user. Category '30' links this user to the
    // hak_akses rows inserted below.
    db.exec("INSERT INTO `user` (nama, username, pswd, id_kategori, active) VALUES ('SITI', 'siti', 'x', "
            "'30', 'Y')");
    // One hak_akses row per right, keyed by menu name; an empty list leaves category 30 with no
    // rights at all.
    for (const QString& right : rights)
        db.exec(QStringLiteral("INSERT INTO hak_akses (id_kategori, menu) VALUES ('30', '%1')").arg(right));
    // Only the user name is set; the rights are read from the database rather than being passed
    // here.
    Session::instance()->setUserName("siti");
}

// Records the windows the main window opens instead of opening them.
QStringList openedNames;
// Constructing one clears the shared list and redefines each named window to append its name when
// opened, so every test starts from an empty record.
struct OpenedWindows {
    // Aliases the global list, so it reflects every opening made after construction.
    const QStringList& names = openedNames;
    explicit OpenedWindows(const QStringList& known) {
        openedNames.clear();
        for (const QString& name : known)
            Windows::define(name, [name] { openedNames << name; });
    }
};

// Opens a menu as a click on the menu bar would; true when it stays open.
bool opens(QMenu* menu) {
    // The position is arbitrary; popup shows the menu the way a menu bar would.
    menu->popup(QPoint(10, 10));
    // Two passes let events posted during the first pass, such as a close queued by a refusal, run
    // before visibility is read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const bool open = menu->isVisible();
    // Closing afterwards leaves the menu ready for the next call.
    menu->close();
    return open;
}

} // namespace

class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Any window run modally is answered as rejected at once instead of waiting for input.
        TalwenWindow::setModalHook([](TalwenWindow*) { return int(QDialog::Rejected); });
    }
    void cleanup() { TalwenWindow::setModalHook({}); }

    // A menu path and the right that guards it. The name can differ from the menu's own, as with
    // Sakramen guarded by Pendaftaran.
    void guardedMenus_data() {
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("right");
        QTest::newRow("Master") << QStringList{"Master"} << "Master";
        QTest::newRow("Ibadah") << QStringList{"Ibadah"} << "Ibadah";
        QTest::newRow("Sakramen") << QStringList{"Sakramen"} << "Pendaftaran";
        QTest::newRow("Report") << QStringList{"Report"} << "Report";
        QTest::newRow("Tools") << QStringList{"Tools"} << "Tools";
        QTest::newRow("File > Majelis") << QStringList{"File", "Majelis"} << "Majelis";
    }
    // Refused at every opening, never showing an entry; a right granted meanwhile counts at the
    // next opening without a new login.
    void guardedMenus() {
        QFETCH(QStringList, menu);
        QFETCH(QString, right);
        TestDatabase db;
        // Every other right, so that only the one tested is missing.
        QStringList others{"Master",
                           "Warga Jemaat",
                           "Majelis",
                           "Attestasi Pindah",
                           "Peminjaman Barang",
                           "Pembayaran MPAG",
                           "Ibadah",
                           "Pendaftaran",
                           "E-Vote",
                           "Report",
                           "Tools"};
        // The user keeps every right except the one under test; for example, the Sakramen row
        // drops Pendaftaran and keeps the other ten.
        others.removeAll(right);
        loginWithRights(db, others);
        TFMenu window;
        QMenu* guarded = window.menu(menu);
        QVERIFY(guarded);

        MsgRecorder messages;
        // Two openings, because the refusal must repeat each time rather than only the first.
        QVERIFY(!opens(guarded));
        QVERIFY(!opens(guarded));
        QCOMPARE(messages.texts(), QStringList({Refused, Refused}));
        // Entries may be hidden while a refused menu is shown, but they must be visible again
        // afterwards.
        for (QAction* a : guarded->actions())
            QVERIFY2(a->isVisible() || a->isSeparator(), "entries are back for the next opening");

        // The right is granted straight in the database with no new login, so the next opening
        // must read rights afresh.
        db.exec(QStringLiteral("INSERT INTO hak_akses (id_kategori, menu) VALUES ('30', '%1')").arg(right));
        messages.clear();
        QVERIFY(opens(guarded));
        QVERIFY(messages.texts().isEmpty());
    }

    // File has no guard of its own, so it opens even for a category with no rights.
    void unguardedMenuOpensWithoutRights() {
        TestDatabase db;
        loginWithRights(db, {});
        TFMenu window;
        MsgRecorder messages;
        QVERIFY(opens(window.menu({"File"})));
        QVERIFY(messages.texts().isEmpty());
    }

    void entries_data() {
        // An entry is either a menu path or the object name of a speed button.
        QTest::addColumn<QStringList>("entry"); // menu path, or {"SpeedButtonN"}
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("message");

        const QStringList wj{"File", "Warga Jemaat"};
        QTest::newRow("MPAG opens for everyone")
            << QStringList{"File", "Pembayaran MPAG"} << QStringList{} << false << "TFMPAG"
            << "";
        // With neither the right nor a photo, the refusal comes first, so the right is checked
        // before the photo.
        QTest::newRow("Warga Jemaat: right first") << wj << QStringList{} << false << "" << Refused;
        QTest::newRow("Warga Jemaat: then photo")
            << wj << QStringList{"Warga Jemaat"} << false << "" << NoPhoto;
        // The right and a photo together are needed before Warga Jemaat opens.
        QTest::newRow("Warga Jemaat opens") << wj << QStringList{"Warga Jemaat"} << true << "TFWargaJemaat"
                                            << "";
        QTest::newRow("Attestasi needs its right")
            << QStringList{"File", "Attestasi Pindah"} << QStringList{"Master"} << true << "" << Refused;
        QTest::newRow("Peminjaman opens") << QStringList{"File", "Peminjaman Barang"}
                                          << QStringList{"Peminjaman Barang"} << false << "TFPeminjamanBarang"
                                          << "";
        // Pendaftaran Baptis opens without a photo, while Katekisasi/Sidi under the same right
        // does not.
        QTest::newRow("Baptis without photo") << QStringList{"Sakramen", "Baptisan", "Pendaftaran Baptis"}
                                              << QStringList{"Pendaftaran"} << false << "TFDaftarBaptis"
                                              << "";
        QTest::newRow("Katekisasi needs photo") << QStringList{"Sakramen", "Katekisasi/Sidi"}
                                                << QStringList{"Pendaftaran"} << false << "" << NoPhoto;
        // Opens with only the Master right, although the File > Majelis menu has a right of its
        // own.
        QTest::newRow("elders window under Master")
            << QStringList{"Master", "Majelis"} << QStringList{"Master"} << true << "TFMajelis"
            << "";
        QTest::newRow("PHMJ needs photo")
            << QStringList{"Master", "PHMJ"} << QStringList{"Master"} << false << "" << NoPhoto;
        QTest::newRow("PHMJ opens") << QStringList{"Master", "PHMJ"} << QStringList{"Master"} << true
                                    << "TFPhmj"
                                    << "";
        QTest::newRow("Group Majelis needs photo") << QStringList{"File", "Majelis", "Group Majelis"}
                                                   << QStringList{"Majelis"} << false << "" << NoPhoto;
        QTest::newRow("Group Majelis opens") << QStringList{"File", "Majelis", "Group Majelis"}
                                             << QStringList{"Majelis"} << true << "TFGroupMajelis"
                                             << "";
        // Speed buttons apply the same checks as their menu entries; button 1 needs the Warga
        // Jemaat right even with a photo present.
        QTest::newRow("button: Warga Jemaat right")
            << QStringList{"SpeedButton1"} << QStringList{} << true << "" << Refused;
        QTest::newRow("button: Ibadah right")
            << QStringList{"SpeedButton7"} << QStringList{"Warga Jemaat"} << true << "" << Refused;
        QTest::newRow("button: Ibadah Syukur")
            << QStringList{"SpeedButton7"} << QStringList{"Ibadah"} << false << "TFIbadahSyukur"
            << "";
        QTest::newRow("button: Perkawinan photo")
            << QStringList{"SpeedButton11"} << QStringList{"Pendaftaran"} << false << "" << NoPhoto;
        QTest::newRow("button: Baptisan")
            << QStringList{"SpeedButton9"} << QStringList{"Pendaftaran"} << false << "TFDaftarBaptis"
            << "";
    }
    void entries() {
        QFETCH(QStringList, entry);
        QFETCH(QStringList, rights);
        QFETCH(bool, photo);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        TestDatabase db;
        loginWithRights(db, rights);
        // The content only needs to make the table non-empty.
        if (photo)
            db.exec("INSERT INTO foto_default (foto) VALUES ('jpeg')");
        // Every window any row expects is registered, so a wrong window would show up in the
        // record instead of opening.
        OpenedWindows windows({"TFMPAG", "TFWargaJemaat", "TFAttestasi", "TFPeminjamanBarang",
                               "TFDaftarBaptis", "TFKatekisasi", "TFMajelis", "TFIbadahSyukur",
                               "TFDaftarKawin", "TFPhmj", "TFGroupMajelis"});
        TFMenu window;
        MsgRecorder messages;
        if (entry.first().startsWith("SpeedButton")) {
            auto* button = window.findChild<QToolButton*>(entry.first());
            QVERIFY(button);
            button->click();
        } else {
            QAction* action = window.action(entry);
            QVERIFY(action);
            action->trigger();
        }
        // Exactly one window or none may be opened, and exactly one message or none shown.
        QCOMPARE(windows.names, opened.isEmpty() ? QStringList{} : QStringList{opened});
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    void windowNotBuiltYetIsSaidPlainly() {
        TestDatabase db;
        loginWithRights(db, {"Tools"});
        TFMenu window;
        MsgRecorder messages;
        window.action({"Tools", "Pengguna", "Setting Hak Akses"})->trigger();
        // One message, of kind Information rather than a warning, with the text TFMenu supplies.
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages.first().first, Msg::Kind::Information);
        QCOMPARE(messages.last(), TFMenu::notAvailableText());
    }

    // Needs no database or login: these entries are disabled regardless of rights.
    void disabledEntries() {
        TFMenu window;
        for (const QStringList& path :
             QList<QStringList>{{"Master", "Kordinator Sektor"},
                                {"File", "Majelis", "Jadwal Pelayanan"},
                                {"File", "Majelis", "Cuti Pelayanan"},
                                {"Sakramen", "Baptisan", "Permohonan Baptis Diluar"},
                                {"Sakramen", "Perkawinan", "Permohonan Perkawinan Diluar"},
                                {"E-Vote"},
                                {"E-Proja"},
                                {"E-BPPJ"},
                                {"Artificial Intelligent"},
                                {"About"}}) {
            QAction* a = window.action(path);
            QVERIFY2(a, qPrintable(path.join(" > ")));
            QVERIFY2(!a->isEnabled(), qPrintable(path.join(" > ")));
        }
        QVERIFY(window.action({"Master", "Komisi"})->isEnabled());
        QVERIFY(window.action({"Tools", "Backup Database"})->isEnabled());
        // There are eleven speed buttons; index 9 is the tenth, whose tooltip is checked.
        QCOMPARE(window.SpeedButtons.size(), 11);
        QCOMPARE(window.SpeedButtons.at(9)->toolTip(), QString("Pendaftaran Ketekisasi/Sidi"));
    }

    void activationShowsChurchThemeAndSundayChart() {
        TestDatabase db;
        loginWithRights(db, {});
        TFMenu window;
        // Default texts are saved to show that activation with empty church and theme tables
        // leaves them in place.
        const QString credit = window.StatusBar1->panelText(0);
        const QString example = window.Label3->text();
        window.FormActivate();
        QVERIFY(window.Dashboard->Label11->text().isEmpty());
        QCOMPARE(window.StatusBar1->panelText(0), credit);
        QCOMPARE(window.Label3->text(), example);

        db.exec("INSERT INTO gereja (nama_gereja, alamat) VALUES ('GEREJA ORNA', 'Jl. Damai 1')");
        // Only the theme row marked 'Ya' in aktif may reach Label3; the other row is there to be
        // skipped.
        db.exec("INSERT INTO tema_tahunan (periode, tema, aktif) VALUES ('2022-2023', 'Tema lama', ''), "
                "('2023-2024', 'Bersekutu dan bersaksi', 'Ya')");
        // The chart choice is moved away from 0 so that activation must reset it.
        window.Dashboard->ComboBox1->setCurrentIndex(2);
        window.FormActivate();
        QCOMPARE(window.Dashboard->Label11->text(), QString("GEREJA ORNA"));
        QCOMPARE(window.StatusBar1->panelText(0), QString("ORNA GEREJA ORNA"));
        QCOMPARE(window.Label3->text(), QString("Bersekutu dan bersaksi"));
        QVERIFY(window.Timer4->isActive());
        // Every login starts with the Sunday chart.
        QCOMPARE(window.Dashboard->ComboBox1->currentIndex(), 0);
        // The Sunday chart is the one visible at index 0, with Timer2 and Timer3 running and
        // Timer6 stopped.
        QVERIFY(!window.Dashboard->Chart2->isHidden());
        QVERIFY(window.Dashboard->Chart4->isHidden());
        QVERIFY(window.Dashboard->Timer2->isActive() && window.Dashboard->Timer3->isActive());
        QVERIFY(!window.Dashboard->Timer6->isActive());

        // The church setup and the theme window announce their saves.
        db.exec("UPDATE gereja SET nama_gereja = 'GEREJA BARU'");
        // Emitting churchChanged must reload the church name from the database without another
        // activation.
        emit Session::instance()->churchChanged();
        QCOMPARE(window.Dashboard->Label11->text(), QString("GEREJA BARU"));
    }

    void closingLogsOut() {
        TestDatabase db;
        loginWithRights(db, {});
        TFMenu window;
        // Label4 carries the user name that the close is expected to mark inactive.
        window.Label4->setText("siti");
        window.FormActivate();
        QSignalSpy out(&window, &TFMenu::loggedOut);
        // Rejecting the dialog is the close path; it must set active to 'T', stop Timer4 and emit
        // loggedOut once.
        window.reject();
        QCOMPARE(db.scalar("SELECT active FROM `user` WHERE username = 'siti'").toString(), QString("T"));
        QVERIFY(!window.Timer4->isActive());
        QCOMPARE(out.count(), 1);
    }

    void userNameLabel() {
        TestDatabase db;
        loginWithRights(db, {});
        OpenedWindows windows({"TFUpdatePswd"});
        TFMenu window;
        // Enter and leave events are sent directly, so no real pointer movement is needed.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(window.Label4, &enter);
        QCOMPARE(window.Label4->palette().color(QPalette::WindowText), QColor(Qt::white));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window.Label4, &leave);
        QCOMPARE(window.Label4->palette().color(QPalette::WindowText), QColor(192, 192, 192));
        // Clicking the user name opens the password window, recorded here under TFUpdatePswd.
        QTest::mouseClick(window.Label4, Qt::LeftButton);
        QCOMPARE(windows.names, QStringList{"TFUpdatePswd"});
    }
};

// QTEST_MAIN creates the application object that the widgets and menus here need.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
