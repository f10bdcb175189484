#include "data/dm.h"
#include "members/carinij.h"
#include "members/memberpicker.h"
#include "officers/officerdata.h"
#include "support/fixtures.h"
#include "support/testdb.h"
#include "worship/worshipframe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

// The member slot of the worship windows (host, sector coordinator, validator of a deposit): the member
// picker offers what the window's request allows and fills the two boxes; a changed number looks the
// name up again.
class TestMemberSlot : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    QWidget window;
    QLineEdit* number = new QLineEdit(&window);
    QLineEdit* name = new QLineEdit(&window);
    QPushButton* button = new QPushButton(&window);
    QString sector = "2";
    MemberSlot* slot = nullptr;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        officerdata::member(*db, {"NJ-10000.10000", "ANA  SEKTOR SATU", "Wanita", 1});
        officerdata::member(*db, {"NJ-10001.10000", "ANTON  SEKTOR DUA", "Pria", 2});
        officerdata::member(*db, {"NJ-10002.10000", "AGUS  SEKTOR DUA", "Pria", 2});
        slot = new MemberSlot(
            number, name, button,
            [this] {
                MemberPick p;
                p.filter = {"and sekpel=:se"};
                p.params = {{"se", sector}};
                return p;
            },
            &window);
        slot->setLookup({"select nij,nama_gabung,sekpel from detail_kk", "where nij=:ni and sekpel=:se"},
                        [this](TQuery* q) { q->setText("se", sector); });
    }
    void cleanupTestCase() { db.reset(); }

    void pickerOffersTheWindowsMembersAndFillsBothBoxes() {
        QStringList offered;
        driveModal<TFCariNIJ>(
            [&] {
                button->click();
                return true;
            },
            [&](TFCariNIJ* picker) {
                typeAndSearch(picker, "SEKTOR");
                offered = listedValues(DM->Q4, "nij");
                DM->Q4->setRecNo(1);
                picker->Button1Click();
            });
        QCOMPARE(offered, (QStringList{"NJ-10001.10000", "NJ-10002.10000"}));
        QVERIFY(offered.contains(number->text()));
        QVERIFY(name->text().endsWith("SEKTOR DUA"));
    }

    void changedNumberReadsTheNameAgain() {
        name->setText("OLD");
        number->setText("NJ-10001.10000");
        QCOMPARE(name->text(), QString("ANTON  SEKTOR DUA"));
        // A member of another sector is not found: the name box stays as it was.
        number->setText("NJ-10000.10000");
        QCOMPARE(name->text(), QString("ANTON  SEKTOR DUA"));
    }
};

QTEST_MAIN(TestMemberSlot)
#include "tst_memberslot.moc"
