/*
 * Checks how ConnectionSettings::load layers its sources: built-in defaults, then an ini-style
 * file whose path comes from TALWEN_CONFIG, then the TALWEN_DB_* environment variables, with each
 * later source winning. Before every test, init points TALWEN_CONFIG at a file in one temporary
 * directory and deletes that file, so a test only sees a file it writes itself.
 */
#include "data/settings.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace talwen;

class TestSettings : public QObject {
    Q_OBJECT
private:
    // One directory for the whole test object; init deletes the config file inside it, not the
    // directory.
    QTemporaryDir m_dir;

    // Unsets all five database overrides; tests that set them call it again at their end, since
    // the process environment outlives a test function.
    void clearEnvironment() {
        for (const char* name :
             {"TALWEN_DB_HOST", "TALWEN_DB_PORT", "TALWEN_DB_USER", "TALWEN_DB_PASSWORD", "TALWEN_DB_NAME"})
            qunsetenv(name);
    }

private slots:
    // Qt Test runs this before every test function, so no file or variable from an earlier test is
    // left.
    void init() {
        clearEnvironment();
        qputenv("TALWEN_CONFIG", (m_dir.path() + "/talwen.conf").toUtf8());
        QFile::remove(m_dir.path() + "/talwen.conf");
    }

    void defaultsMeanTheLocalServer() {
        const ConnectionSettings s = ConnectionSettings::load();
        QVERIFY(s.isLocal());
        QCOMPARE(s.port, 3306);
        QCOMPARE(s.database, QString("talwen"));
    }

    // The file sets all five values, then the environment overrides all five; the port given as
    // environment text must come back as a number.
    void fileThenEnvironmentOverride() {
        QFile f(m_dir.path() + "/talwen.conf");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "[database]\nhost=db.gereja.lan\nport=3307\nuser=sekretariat\npassword=rahasia\nname=jemaat\n");
        f.close();

        ConnectionSettings s = ConnectionSettings::load();
        QVERIFY(!s.isLocal());
        QCOMPARE(s.host, QString("db.gereja.lan"));
        QCOMPARE(s.port, 3307);
        QCOMPARE(s.user, QString("sekretariat"));
        QCOMPARE(s.password, QString("rahasia"));
        QCOMPARE(s.database, QString("jemaat"));

        qputenv("TALWEN_DB_HOST", "10.0.0.5");
        qputenv("TALWEN_DB_PORT", "3310");
        qputenv("TALWEN_DB_USER", "kantor");
        qputenv("TALWEN_DB_PASSWORD", "lain");
        qputenv("TALWEN_DB_NAME", "arsip");
        s = ConnectionSettings::load();
        QCOMPARE(s.host, QString("10.0.0.5"));
        QCOMPARE(s.port, 3310);
        QCOMPARE(s.user, QString("kantor"));
        QCOMPARE(s.password, QString("lain"));
        QCOMPARE(s.database, QString("arsip"));
        clearEnvironment();
    }

    // A host variable alone, with no file and no other variable, is enough for isLocal to report
    // false.
    void hostFromEnvironmentAloneLeavesLocalMode() {
        qputenv("TALWEN_DB_HOST", "192.168.1.10");
        QVERIFY(!ConnectionSettings::load().isLocal());
        clearEnvironment();
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
