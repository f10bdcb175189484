/*
 * Checks that the main window's dashboard label follows the church table. Activating TFMenu reads
 * the stored church name into the label. Activating the church setup window afterwards pushes the
 * current name, or an empty one, into the main window that is already open.
 */
#include "admin/gereja.h"
#include "app/menu.h"
#include "support/testdb.h"
#include "ui/session.h"

#include <QtTest>

using namespace talwen;
using namespace talwen::test;

class TestChurchName : public QObject {
    Q_OBJECT
private slots:
    // Opening the church setup shows the stored name in the main window, or none when there is no
    // church yet.
    void setupShowsTheStoredNameInTheMainWindow() {
        TestDatabase db;
        Session::instance()->setUserName("admin");
        db.exec("INSERT INTO gereja (nama_gereja, alamat) VALUES ('GEREJA ORNA', 'Jl. Damai 1')");
        TFMenu window;
        window.FormActivate();
        QCOMPARE(window.Dashboard->Label11->text(), QString("GEREJA ORNA"));

        db.exec("UPDATE gereja SET nama_gereja = 'GEREJA BARU'");
        TFGereja setup;
        // The main window is not activated again; the setup window's activation alone updates its
        // label.
        setup.FormActivate();
        QCOMPARE(window.Dashboard->Label11->text(), QString("GEREJA BARU"));
        db.exec("DELETE FROM gereja");
        setup.FormActivate();
        // With no church row the label is cleared instead of keeping the last name.
        QVERIFY(window.Dashboard->Label11->text().isEmpty());
        window.Dashboard->Timer2->stop();
        window.Timer4->stop();
    }
};

QTEST_MAIN(TestChurchName)
#include "tst_church_name.moc"
