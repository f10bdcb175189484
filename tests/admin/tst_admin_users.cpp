/*
 * Drives the user window, the rights window and the password change window against a fresh test
 * database, and checks both what they show and what they store. Each test builds its own
 * TestDatabase, installs a MsgRecorder to catch the message boxes, and calls FormActivate before
 * touching any control. Button1 saves, double-clicking a grid row loads that row into the edits,
 * and the window then refreshes DM->QUser. Stored values are read back with plain SQL through the
 * helpers below. The category box maps names to ids (Admin 10, Kepala Kantor 20, Pegawai 30,
 * Keuangan 40, PHMJ 70, BPPJ 90). RadioButton1 stores "T" and RadioButton2 stores "Y".
 */
#include "admin/settinghakakses.h"
#include "admin/updatepswd.h"
#include "admin/user.h"
#include "data/passwords.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/session.h"

#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// Scans the rows from the top and returns the first row whose field text equals value exactly, or
// -1 when no row matches.
int rowOf(TQuery* q, const QString& field, const QString& value) {
    for (int row = 0; row < q->recordCount(); ++row)
        if (q->value(row, field).toString() == value)
            return row;
    return -1;
}

// Formats the column and the user name straight into the SQL text, so it is only fed the fixed
// names these tests use.
QString stored(const TestDatabase& db, const QString& column, const QString& userName) {
    return db.scalar(QStringLiteral("SELECT %1 FROM user WHERE username = '%2'").arg(column, userName))
        .toString();
}

// "budi" is logged in; his stored password is "lama".
void logInBudi(const TestDatabase& db) {
    // The flag "Y" marks the account as logged in and category 30 is Pegawai; the password is
    // stored as a hash, as the window itself stores it.
    db.exec(QStringLiteral("INSERT INTO user(nama,username,pswd,id_kategori,active) VALUES "
                           "('BUDI','budi','%1','30','Y')")
                .arg(Passwords::hash("lama")));
    // TFUpdatePswd takes the account to change from the session user name, so this must be set
    // before its FormActivate.
    Session::instance()->setUserName("budi");
}

} // namespace

class TestAdminUsers : public QObject {
    Q_OBJECT
private slots:
    void saveInsertsThenUpdatesTheSameUserName() {
        TestDatabase db;
        MsgRecorder messages;
        TFUser w;
        // FormActivate sets the defaults checked below: the first category, Admin, and the "T"
        // flag.
        w.FormActivate();
        QCOMPARE(w.ComboBox1->currentText(), QString("Admin"));
        QVERIFY(w.RadioButton1->isChecked());

        w.Edit1->setText("budi santoso");
        w.Edit2->setText("budi");
        w.Edit3->setText("rahasia");
        w.ComboBox1->setCurrentText("Pegawai");
        w.RadioButton2->setChecked(true);
        // "budi" has no row yet, so this save inserts one.
        w.Button1->click();
        QCOMPARE(messages.last(), QString("Data User telah berhasil di-input"));
        // The full name is stored in upper case: "budi santoso" becomes "BUDI SANTOSO".
        QCOMPARE(stored(db, "nama", "budi"), QString("BUDI SANTOSO"));
        QCOMPARE(stored(db, "id_kategori", "budi"), QString("30"));
        QCOMPARE(stored(db, "active", "budi"), QString("Y"));
        const QString hash = stored(db, "pswd", "budi");
        QVERIFY(Passwords::isHash(hash));
        // The password is stored as a hash that verifies against the typed text, never as the text
        // itself.
        QVERIFY(Passwords::verify(hash, "rahasia").ok);
        // The window is reset and lists the new user.
        QVERIFY(w.Edit2->text().isEmpty());
        // After the save the grid query is run again, so the new user shows up in the list.
        QVERIFY(rowOf(DM->QUser, "username", "budi") >= 0);

        // Typed again with the same user name: that user is changed, no second one appears.
        w.Edit1->setText("budi s");
        w.Edit2->setText("budi");
        w.Edit3->setText("baru");
        w.ComboBox1->setCurrentText("Keuangan");
        w.RadioButton1->setChecked(true);
        // The user name now matches a stored row, so this save updates that row instead of
        // inserting a second one.
        w.Button1->click();
        QCOMPARE(messages.last(), QString("Data User telah berhasil di-update"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM user WHERE username = 'budi'").toInt(), 1);
        QCOMPARE(stored(db, "nama", "budi"), QString("BUDI S"));
        QCOMPARE(stored(db, "id_kategori", "budi"), QString("40"));
        QCOMPARE(stored(db, "active", "budi"), QString("T"));
        QVERIFY(Passwords::verify(stored(db, "pswd", "budi"), "baru").ok);
        // The new password replaces the old hash, so "rahasia" no longer verifies.
        QVERIFY(!Passwords::verify(stored(db, "pswd", "budi"), "rahasia").ok);
    }

    void loadedUserKeepsItsPasswordAndRenamingMakesANewUser() {
        TestDatabase db;
        const QString hash = Passwords::hash("sandi12");
        db.exec(QStringLiteral("INSERT INTO user(nama,username,pswd,id_kategori,active) VALUES "
                               "('SITI','siti','%1','20','T')")
                    .arg(hash));
        MsgRecorder messages;
        TFUser w;
        w.show();
        w.FormActivate();
        // Double-clicking the row copies its name, user name, category and flag into the edits,
        // but not its password.
        doubleClickRow(w.DBGrid1, rowOf(DM->QUser, "username", "siti"));
        QCOMPARE(w.Edit1->text(), QString("SITI"));
        QCOMPARE(w.Edit2->text(), QString("siti"));
        QVERIFY2(w.Edit3->text().isEmpty(), "the stored hash must never reach the password box");
        // The stored id 20 is shown as its category name.
        QCOMPARE(w.ComboBox1->currentText(), QString("Kepala Kantor"));
        QVERIFY(w.RadioButton1->isChecked());

        // Saved without changes: the flag stays "T" and the password stays as it was.
        w.Button1->click();
        QCOMPARE(messages.last(), QString("Data User telah berhasil di-update"));
        QCOMPARE(stored(db, "active", "siti"), QString("T"));
        // On an update an empty password box keeps the stored hash unchanged, byte for byte.
        QCOMPARE(stored(db, "pswd", "siti"), hash);

        // A new user name makes a second account with the same password; the old one stays.
        doubleClickRow(w.DBGrid1, rowOf(DM->QUser, "username", "siti"));
        w.Edit2->setText("siti2");
        w.Button1->click();
        // The typed user name decides between insert and update: "siti2" has no row, so the loaded
        // data is inserted as a new account.
        QCOMPARE(messages.last(), QString("Data User telah berhasil di-input"));
        QCOMPARE(stored(db, "pswd", "siti"), hash);
        // The new account gets the loaded account's password even though the password box stayed
        // empty.
        QVERIFY(Passwords::verify(stored(db, "pswd", "siti2"), "sandi12").ok);
        QCOMPARE(stored(db, "id_kategori", "siti2"), QString("20"));
    }

    // Each row gives the stored category id, the stored flag (a null QVariant stands for SQL
    // NULL), the category the box should show and whether RadioButton1 should end up checked.
    void doubleClickSelectsCategoryAndFlag_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QVariant>("active");
        QTest::addColumn<QString>("shownCategory");
        QTest::addColumn<bool>("shownTidak");
        // Before the double click the window shows "KMJ" and "Ya".
        QTest::newRow("first category, logged out") << "10" << QVariant("T") << "Admin" << true;
        QTest::newRow("last category, logged in") << "90" << QVariant("Y") << "BPPJ" << false;
        QTest::newRow("middle category") << "70" << QVariant("T") << "PHMJ" << true;
        // Id 99 exists in kategori_user (inserted by the test) but is not among the box's items,
        // so the box keeps "KMJ"; the flag "X" leaves "Ya" checked.
        QTest::newRow("unknown category and flag stay") << "99" << QVariant("X") << "KMJ" << false;
        // Only "T" and "Y" move the radio buttons, so a NULL flag leaves "Ya" checked while the
        // category still changes.
        QTest::newRow("no flag stays") << "30" << QVariant() << "Pegawai" << false;
    }
    void doubleClickSelectsCategoryAndFlag() {
        QFETCH(QString, category);
        QFETCH(QVariant, active);
        QFETCH(QString, shownCategory);
        QFETCH(bool, shownTidak);
        TestDatabase db;
        db.exec("INSERT INTO kategori_user(id_kategori,nm_kategori) VALUES ('99','Tamu')");
        db.exec(QStringLiteral("INSERT INTO user(nama,username,pswd,id_kategori,active) VALUES "
                               "('ANI','ani','x','%1',%2)")
                    .arg(category, active.isNull() ? QStringLiteral("NULL") : "'" + active.toString() + "'"));
        MsgRecorder messages;
        TFUser w;
        w.show();
        w.FormActivate();
        // Both controls are first moved away from their defaults, so the comparisons below show
        // what the double click itself changed.
        w.ComboBox1->setCurrentText("KMJ");
        w.RadioButton2->setChecked(true);
        doubleClickRow(w.DBGrid1, rowOf(DM->QUser, "username", "ani"));
        QCOMPARE(w.ComboBox1->currentText(), shownCategory);
        QCOMPARE(w.RadioButton1->isChecked(), shownTidak);
        QCOMPARE(w.RadioButton2->isChecked(), !shownTidak);
    }

    void stuckLoginFlagIsResetThroughTidak() {
        TestDatabase db;
        // The program ended without a logout: the account still counts as logged in.
        db.exec(QStringLiteral("INSERT INTO user(nama,username,pswd,id_kategori,active) VALUES "
                               "('RUDI','rudi','%1','30','Y')")
                    .arg(Passwords::hash("pw")));
        MsgRecorder messages;
        TFUser w;
        w.show();
        w.FormActivate();
        doubleClickRow(w.DBGrid1, rowOf(DM->QUser, "username", "rudi"));
        // A stored "Y" loads as RadioButton2.
        QVERIFY(w.RadioButton2->isChecked());
        // Saving with "Tidak" writes "T", and the empty password box keeps the hash.
        w.RadioButton1->click();
        w.Button1->click();
        // What the login checks: the flag is no longer "Y" and the password still matches.
        QCOMPARE(stored(db, "active", "rudi"), QString("T"));
        QVERIFY(Passwords::verify(stored(db, "pswd", "rudi"), "pw").ok);
        const int row = rowOf(DM->QUser, "username", "rudi");
        // The grid list shows the new flag as well.
        QCOMPARE(DM->QUser->value(row, "active").toString(), QString("T"));
    }

    // Each row gives a user name, a password and the single message the save must show; nothing
    // may be stored.
    void incompleteAccountsAreRefused_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("no user name") << ""
                                      << "pw"
                                      << "Maaf...Username belum diisi!";
        // The user name is checked after trimming, so spaces alone count as empty.
        QTest::newRow("blank user name") << "   "
                                         << "pw"
                                         << "Maaf...Username belum diisi!";
        // Only a new user needs a password; an update with an empty box keeps the old hash, as the
        // loaded-user test shows.
        QTest::newRow("new user without password") << "dewi"
                                                   << ""
                                                   << "Maaf...Password belum diisi!";
    }
    void incompleteAccountsAreRefused() {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TestDatabase db;
        const int before = db.scalar("SELECT COUNT(*) FROM user").toInt();
        MsgRecorder messages;
        TFUser w;
        w.FormActivate();
        w.Edit1->setText("DEWI");
        w.Edit2->setText(userName);
        w.Edit3->setText(password);
        w.Button1->click();
        // Exactly one message box appears, so the save stops at the first missing field.
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM user").toInt(), before);
        QCOMPARE(w.Edit1->text(), QString("DEWI")); // the typed values stay for a correction
        // The test database already holds an "admin" user, listed first.
        QCOMPARE(DM->QUser->value(0, "username").toString(), QString("admin")); // and the list
    }

    void searchAndDelete() {
        TestDatabase db;
        db.exec("INSERT INTO user(nama,username,pswd,id_kategori,active) VALUES "
                "('MARIA "
                "LIM','maria','x','30','T'),('MARKUS','markus','x','30','T'),('YOHAN','yohan','x','30','T')");
        MsgRecorder messages;
        TFUser w;
        w.FormActivate();
        // "mar" matches MARIA LIM and MARKUS but neither YOHAN nor admin, so the search leaves 2
        // rows.
        w.Edit4->setText("mar");
        w.Button4->click();
        QCOMPARE(DM->QUser->recordCount(), 2);

        w.DBGrid1->selectRecord(rowOf(DM->QUser, "username", "markus"));
        // The recorder answers the delete confirmation with no, so the row must stay.
        messages.answers = {false};
        w.Button2->click();
        QCOMPARE(messages.last(), QString("Apakah anda yakin mau hapus record ini?"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM user WHERE username='markus'").toInt(), 1);

        messages.answers = {true};
        w.Button2->click();
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM user WHERE username='markus'").toInt(), 0);
        // The search is run again: only the other match is left.
        QCOMPARE(DM->QUser->recordCount(), 1);
        QCOMPARE(DM->QUser->value(0, "username").toString(), QString("maria"));
    }

    // Exercises the rights window: it grants one menu to a category, refuses the same grant again,
    // and deletes a grant from its grid.
    void rightsAreGrantedOnceAndDeleted() {
        TestDatabase db;
        MsgRecorder messages;
        TFSettingHakAkses w;
        w.FormActivate();
        // The test database has 9 categories and 11 menus, and the category box shows each one as
        // its id followed by its name.
        QCOMPARE(w.ComboBox1->count(), 9);
        QCOMPARE(w.ComboBox1->currentText(), QString("10 Admin"));
        QCOMPARE(w.ComboBox2->currentText(), QString("Master"));
        QCOMPARE(w.ComboBox2->count(), 11);

        auto grant = [&] {
            w.ComboBox1->setCurrentText("30 Pegawai");
            w.ComboBox2->setCurrentText("Warga Jemaat");
            w.Button1->click();
        };
        grant();
        QCOMPARE(messages.last(), QString("Menu sesuai Kategori yang dipilih berhasil di-input"));
        // A successful grant is reported as Information and a duplicate as Error.
        QCOMPARE(messages.messages.last().first, Msg::Kind::Information);
        grant();
        QCOMPARE(messages.last(), QString("Maaf...Menu sesuai Kategori tersebut sudah pernah di-input"));
        QCOMPARE(messages.messages.last().first, Msg::Kind::Error);
        // The second grant stored nothing, so the pair has exactly one row.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM hak_akses WHERE id_kategori='30' AND menu='Warga Jemaat'")
                     .toInt(),
                 1);
        // The grid lists the rights ordered by category, the new one after the administrator's.
        const int row = rowOf(DM->Q3, "id_kategori", "30");
        // The grid is ordered by category, so the administrator's rights under id 10 come before
        // the new row.
        QVERIFY(row > 0);
        QCOMPARE(DM->Q3->value(row, "nm_kategori").toString(), QString("Pegawai"));

        w.DBGrid1->selectRecord(row);
        messages.answers = {true};
        w.Button2->click();
        QCOMPARE(messages.last(), QString("Apakah mau hapus record ini?"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM hak_akses WHERE id_kategori='30'").toInt(), 0);
        // Only the selected row is deleted; the administrator keeps all 11 menus.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM hak_akses WHERE id_kategori='10'").toInt(), 11);
    }

    // Password boxes show what is typed as "*", as the login does.
    void passwordBoxesShowStars() {
        TestDatabase db;
        logInBudi(db);
        TFUser user;
        TFUpdatePswd change;
        for (QLineEdit* box : {user.Edit3, change.Edit2}) {
            box->setText("rahasia");
            // "rahasia" has seven characters, so seven stars are shown.
            QCOMPARE(box->displayText(), QString("*******"));
        }
    }

    void passwordChangeStoresThePlaceholderWhenNothingIsTyped() {
        TestDatabase db;
        logInBudi(db);
        MsgRecorder messages;
        TFUpdatePswd w;
        w.show();
        w.FormActivate();
        QCOMPARE(w.Edit1->text(), QString("budi"));
        QVERIFY(w.Edit1->isReadOnly());
        // FormActivate fills the box with an 8-character placeholder, selects all of it and hides
        // it in password mode.
        QCOMPARE(w.Edit2->text().size(), 8);
        QCOMPARE(w.Edit2->selectedText(), w.Edit2->text());
        QCOMPARE(w.Edit2->echoMode(), QLineEdit::Password);
        QVERIFY(!w.CheckBox1->isChecked());

        w.Button1->click();
        QCOMPARE(messages.texts(), QStringList{"Password berhasil di-ubah"});
        // After a successful change the window hides itself.
        QVERIFY(!w.isVisible());
        const QString hash = stored(db, "pswd", "budi");
        QVERIFY(Passwords::isHash(hash));
        // Saving without typing stores the hash of the placeholder itself as the new password.
        QVERIFY(Passwords::verify(hash, TFUpdatePswd::placeholder()).ok);
    }

    void passwordChangeByEnterShowAndRefusal() {
        TestDatabase db;
        logInBudi(db);
        MsgRecorder messages;
        TFUpdatePswd w;
        w.show();
        w.FormActivate();
        // Each click on the check box toggles the box between plain text and password echo.
        w.CheckBox1->click();
        QCOMPARE(w.Edit2->echoMode(), QLineEdit::Normal);
        w.CheckBox1->click();
        QCOMPARE(w.Edit2->echoMode(), QLineEdit::Password);

        // An emptied box is refused and the old password stays.
        w.Edit2->clear();
        // Return in the password box saves the same way Button1 does.
        QTest::keyClick(w.Edit2, Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{"Maaf...Password belum diisi!"});
        // The refused save left the stored hash of "lama" untouched.
        QVERIFY(Passwords::verify(stored(db, "pswd", "budi"), "lama").ok);

        // Typing replaces the selected placeholder; Enter saves like "Update".
        w.FormActivate();
        QTest::keyClicks(w.Edit2, "Baru#2024");
        QTest::keyClick(w.Edit2, Qt::Key_Return);
        QCOMPARE(messages.last(), QString("Password berhasil di-ubah"));
        QVERIFY(Passwords::verify(stored(db, "pswd", "budi"), "Baru#2024").ok);
        QVERIFY(!Passwords::verify(stored(db, "pswd", "budi"), "lama").ok);

        // An account deleted meanwhile is not reported as changed.
        Session::instance()->setUserName("hantu");
        w.FormActivate();
        // Clearing the recorder leaves only the message from this click to compare.
        messages.clear();
        w.Button1->click();
        QCOMPARE(messages.texts(), QStringList{"Maaf...Username tidak ditemukan!"});
    }
};

QTEST_MAIN(TestAdminUsers)
#include "tst_admin_users.moc"
