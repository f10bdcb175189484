// Bad input over every window. The cases are generated from the program itself: every window the
// main menu can open is walked, and every box a user can type into gets every bad text, with the
// window's other boxes valid, before the window's save buttons are pressed. The outcome must be
// either a clear message with the database untouched, or the text stored exactly as typed (a text
// box). A number or date box that lets bad text through to the database, a message in technical
// words, or a window the table below does not know fails the test, so a new window or a new box
// cannot be left out.
#include "data/dm.h"
#include "demo/demodata.h"
#include "members/penambahanjemaat.h"
#include "officers/groupmajelis.h"
#include "print/preview.h"
#include "support/democongregation.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "support/windowwalk.h"
#include "ui/edits.h"
#include "ui/pickerframe.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "worship/validasiibadah.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <functional>

using namespace talwen;
using namespace talwen::test;

namespace {

// Texts that are no valid number or date, and numbers a box must not take: letters, an exponent,
// a negative count, nothing at all, a day that does not exist, more than a 64-bit number holds,
// a decimal comma and a digit group with a space (a digit box lets the space through).
const QStringList kBadTexts{QStringLiteral("abc"),        QStringLiteral("1e99"),
                            QStringLiteral("-5"),         QString(),
                            QStringLiteral("31/02/2026"), QStringLiteral("99999999999999999999"),
                            QStringLiteral("12,5"),       QStringLiteral("1 000")};

// How a window is made ready to save: the buttons pressed in order once the boxes are valid, the
// boxes that need a value of a particular form, and further choices. Empty boxes not named get "1"
// (digit boxes) or a plain word; boxes the window fills itself keep their value.
struct Recipe {
    QStringList actions;
    QMap<QString, QString> values = {};
    std::function<void(TalwenWindow*, MsgRecorder&)> prepare = {};
    // When a window has two independent saves, each covers its own boxes.
    QStringList only = {};
    QStringList skip = {};
    // A step that only takes a setting (no row is written): every bad text must be refused.
    bool writes = true;
};

template <class T> T* child(TalwenWindow* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c)
        qFatal("%s has no %s", qPrintable(w->objectName()), qPrintable(name));
    return c;
}

void untick(TalwenWindow* w, const QString& name) {
    auto* box = child<QCheckBox>(w, name);
    if (box->isChecked())
        box->click();
}

// A button by name, or "EditN:return" for Enter in a box.
void click(TalwenWindow* w, const QString& name) {
    if (name.endsWith(QLatin1String(":return")))
        emit child<QLineEdit>(w, name.section(QLatin1Char(':'), 0, 0))->returnPressed();
    else
        child<QAbstractButton>(w, name)->click();
}

// A whole number as a digit box may hold it: digits only, and few enough to be a valid number.
bool plainNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    return digits.match(text).hasMatch();
}

// Every window of the menu that has boxes to type into, with what its save needs.
const QMap<QString, QList<Recipe>>& recipes() {
    static const QMap<QString, QList<Recipe>> table{
        {QStringLiteral("TFAttestasi"), {{{QStringLiteral("Button1"), QStringLiteral("SpeedButton3")}}}},
        {QStringLiteral("TFDaftarBaptis"), {{{QStringLiteral("SpeedButton4")}}}},
        {QStringLiteral("TFDaftarKawin"), {{{QStringLiteral("SpeedButton5")}}}},
        {QStringLiteral("TFKatekisasi"), {{{QStringLiteral("SpeedButton4")}}}},
        // The stored church shows on opening; the valid form changes it.
        {QStringLiteral("TFGereja"),
         {{{QStringLiteral("Button1")},
           {{QStringLiteral("Edit1"), "JEMAAT UJI"}, {QStringLiteral("Edit2"), "Jl. Uji 1"}}}}},
        {QStringLiteral("TFGroupMajelis"),
         {{{QStringLiteral("Button1")}, {}, {}, {}, {QStringLiteral("Edit9")}},
          // The number of groups for the random division, taken with Enter in its box.
          {{QStringLiteral("Edit9:return")},
           {},
           [](TalwenWindow* w, MsgRecorder& msgs) {
               // "Generate" asks for the number first while none is set, and after "No" to its
               // question once one is.
               if (qobject_cast<TFGroupMajelis*>(w)->groupCount() > 0)
                   msgs.answers << false;
               click(w, QStringLiteral("Button8"));
           },
           {QStringLiteral("Edit9")},
           {},
           false}}},
        {QStringLiteral("TFIbadahHariRayaGerejawi"),
         {{{QStringLiteral("SpeedButton5"), QStringLiteral("BtnSimpan")}}}},
        {QStringLiteral("TFIbadahMinggu"), {{{QStringLiteral("SpeedButton5"), QStringLiteral("BtnSimpan")}}}},
        {QStringLiteral("TFIbadahPelkat"), {{{QStringLiteral("Button1"), QStringLiteral("BtnSimpan")}}}},
        {QStringLiteral("TFIbadahSektor"), {{{QStringLiteral("BtnSimpan")}}}},
        {QStringLiteral("TFIbadahSyukur"), {{{QStringLiteral("BtnSimpan")}}}},
        {QStringLiteral("TFMPAG"),
         {{{QStringLiteral("Button1"), QStringLiteral("SpeedButton1")},
           {},
           [](TalwenWindow* w, MsgRecorder&) {
               untick(w, QStringLiteral("CheckBox1"));
           }}}},
        {QStringLiteral("TFMahasiswaPraktek"), {{{QStringLiteral("SpeedButton1")}}}},
        {QStringLiteral("TFMajelis"), {{{QStringLiteral("SpeedButton1")}}}},
        {QStringLiteral("TFPeminjamanBarang"),
         {{{QStringLiteral("Button1"), QStringLiteral("SpeedButton2")}, {{QStringLiteral("Edit8"), "2"}}}}},
        {QStringLiteral("TFPendeta"), {{{QStringLiteral("SpeedButton1")}}}},
        {QStringLiteral("TFVikaris"), {{{QStringLiteral("SpeedButton1")}}}},
        // The history only reads: its key box is a filter, never converted nor saved.
        {QStringLiteral("TFRiwayat"),
         {{{QStringLiteral("Button1")}, {}, {}, {}, {QStringLiteral("Edit1")}, false}}},
        {QStringLiteral("TFTemaTahunan"),
         {{{QStringLiteral("Button1")},
           {{QStringLiteral("Edit1"), "2031"}, {QStringLiteral("Edit2"), "2032"}}}}},
        {QStringLiteral("TFUpdatePswd"), {{{QStringLiteral("Button1")}}}},
        // Edit4 is the list's search box, not saved.
        {QStringLiteral("TFUser"), {{{QStringLiteral("Button1")}, {}, {}, {}, {QStringLiteral("Edit4")}}}},
        {QStringLiteral("TFWargaJemaat"), {{{QStringLiteral("SpeedButton1")}}}},
    };
    return table;
}

// Boxes a user can type into; the line edits inside date pickers are the pickers' own.
QList<QLineEdit*> typedBoxes(TalwenWindow* w) {
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
        if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()) || box->isReadOnly() || !box->isEnabled() ||
            !box->isVisibleTo(w))
            continue;
        boxes << box;
    }
    return boxes;
}

// The database as a second workstation sees it: checksums of every table, a copy of the starting
// state in a database of its own, and the way back to it after each case.
class Snapshot {
public:
    explicit Snapshot(const TestDatabase& db)
        : m_db(db)
        , m_other(db.connectAnother())
        , m_copy(db.settings().database + QStringLiteral("_snap")) {
        const QString live = db.settings().database;
        run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_copy));
        run(QStringLiteral("CREATE DATABASE `%1`").arg(m_copy));
        QSqlQuery q(m_other->database());
        q.exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema='%1' AND "
                              "table_type='BASE TABLE' ORDER BY table_name")
                   .arg(live));
        // Tables the server's triggers keep from the others (the change history, the name-search
        // pieces, the dashboard's counts) follow them; a case that changes nothing else changes
        // none of them, and putting a table back rewrites them.
        const QStringList derived{QStringLiteral("riwayat_perubahan"), QStringLiteral("cari_nama"),
                                  QStringLiteral("ringkasan_pelkat")};
        // Working tables are private to each connection: this one sees only its own.
        while (q.next())
            if (!derived.contains(q.value(0).toString()) &&
                !q.value(0).toString().contains(QLatin1String("_temp")))
                m_tables << q.value(0).toString();
        m_historyMark =
            scalar(QStringLiteral("SELECT COALESCE(MAX(id),0) FROM `%1`.riwayat_perubahan").arg(live));
        for (const QString& t : std::as_const(m_tables)) {
            run(QStringLiteral("CREATE TABLE `%1`.`%2` LIKE `%3`.`%2`").arg(m_copy, t, live));
            QSqlQuery c(m_other->database());
            c.exec(QStringLiteral("SELECT column_name, data_type IN ('char','varchar','tinytext','text',"
                                  "'mediumtext','longtext') FROM information_schema.columns WHERE "
                                  "table_schema='%1' AND table_name='%2'")
                       .arg(live, t));
            while (c.next()) {
                const QString column = QStringLiteral("`%1`").arg(c.value(0).toString());
                m_allColumns[t] << column;
                if (c.value(1).toBool())
                    m_textColumns[t] << column;
            }
            // Named columns, so that hidden ones such as a row number are copied as they are.
            const QString columns = m_allColumns.value(t).join(QLatin1Char(','));
            run(QStringLiteral("INSERT INTO `%1`.`%2` (%4) SELECT %4 FROM `%3`.`%2`")
                    .arg(m_copy, t, live, columns));
        }
        m_start = checksums();
    }
    ~Snapshot() { run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_copy)); }

    QMap<QString, QString> checksums() const {
        QStringList names;
        for (const QString& t : m_tables)
            names << QStringLiteral("`%1`").arg(t);
        QSqlQuery q(m_other->database());
        if (!q.exec(QStringLiteral("CHECKSUM TABLE ") + names.join(QLatin1Char(','))))
            qFatal("checksum: %s", qPrintable(q.lastError().text()));
        QMap<QString, QString> sums;
        while (q.next())
            sums.insert(q.value(0).toString().section(QLatin1Char('.'), 1), q.value(1).toString());
        return sums;
    }

    // The tables whose content differs from the starting state.
    QStringList changed() const {
        QStringList out;
        const QMap<QString, QString> now = checksums();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (m_start.value(it.key()) != it.value())
                out << it.key();
        return out;
    }

    void restore(const QStringList& tables) {
        const QString live = m_db.settings().database;
        run(QStringLiteral("SET FOREIGN_KEY_CHECKS=0"));
        for (const QString& t : tables) {
            const QString columns = m_allColumns.value(t).join(QLatin1Char(','));
            run(QStringLiteral("DELETE FROM `%1`.`%2`").arg(live, t));
            run(QStringLiteral("INSERT INTO `%1`.`%2` (%4) SELECT %4 FROM `%3`.`%2`")
                    .arg(live, t, m_copy, columns));
        }
        run(QStringLiteral("DELETE FROM `%1`.riwayat_perubahan WHERE id > %2").arg(live).arg(m_historyMark));
        run(QStringLiteral("SET FOREIGN_KEY_CHECKS=1"));
    }

    // True when one of the tables holds the text within a text column, or, for a plain number,
    // within any column.
    bool holdsText(const QStringList& tables, const QString& text) const {
        for (const QString& t : tables) {
            const QStringList columns = plainNumber(text) ? m_allColumns.value(t) : m_textColumns.value(t);
            if (columns.isEmpty())
                continue;
            QSqlQuery q(m_other->database());
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE CONCAT_WS(CHAR(1),%2) LIKE ?")
                          .arg(t, columns.join(QLatin1Char(','))));
            q.addBindValue(QLatin1Char('%') + text + QLatin1Char('%'));
            if (q.exec() && q.next() && q.value(0).toLongLong() > 0)
                return true;
        }
        return false;
    }

private:
    qint64 scalar(const QString& statement) const {
        QSqlQuery q(m_other->database());
        if (!q.exec(statement) || !q.next())
            qFatal("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
        return q.value(0).toLongLong();
    }

    void run(const QString& statement) const {
        QSqlQuery q(m_other->database());
        if (!q.exec(statement))
            qFatal("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
    }

    const TestDatabase& m_db;
    std::unique_ptr<TDM> m_other;
    QString m_copy;
    qint64 m_historyMark = 0;
    QStringList m_tables;
    QMap<QString, QStringList> m_textColumns;
    QMap<QString, QStringList> m_allColumns;
    QMap<QString, QString> m_start;
};

// Server and conversion texts that mean nothing to a user of the system.
const QRegularExpression kTechnical(QStringLiteral("is not a valid|Incorrect|Out of range|Data too long|"
                                                   "truncated|syntax|Unknown column|Duplicate entry|"
                                                   "cannot be null|constraint"),
                                    QRegularExpression::CaseInsensitiveOption);

QString describe(const QList<QPair<Msg::Kind, QString>>& messages) {
    QStringList out;
    for (const auto& m : messages)
        out << m.second;
    return out.isEmpty() ? QStringLiteral("no message")
                         : QLatin1Char('"') + out.join(QStringLiteral("\", \"")) + QLatin1Char('"');
}

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Snapshot> snapshot;
    std::function<void()> m_activate;
    // The windows whose boxes the cases covered.
    QSet<QString> m_covered;

    // Brings the window to a state its save accepts: activation, every picker ("...") with its
    // first acceptable row, the boxes filled, the recipe's own choices.
    void prepare(TalwenWindow* w, const Recipe& recipe, MsgRecorder& msgs) {
        m_activate();
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text() == QLatin1String("...") && b->isEnabled() && b->isVisibleTo(w))
                b->click();
        if (recipe.prepare)
            recipe.prepare(w, msgs);
        for (QLineEdit* box : typedBoxes(w)) {
            if (recipe.values.contains(box->objectName()))
                box->setText(recipe.values.value(box->objectName()));
            else if (box->text().isEmpty())
                box->setText(qobject_cast<DigitEdit*>(box) ? QStringLiteral("1")
                                                           : QStringLiteral("Uji") + box->objectName());
        }
    }

    void press(TalwenWindow* w, const Recipe& recipe) {
        for (const QString& action : recipe.actions)
            click(w, action);
    }

    // Runs every case of one recipe on an open window; returns the faults found. activate brings
    // the window back to its opening state (its activation routine unless given).
    QStringList runCases(TalwenWindow* w, const Recipe& recipe, const std::function<void()>& activate = {}) {
        QStringList faults;
        MsgRecorder msgs;
        const QString name = className(w);
        m_covered << name;
        m_activate = activate ? activate : [w] {
            w->FormActivate();
        };

        // The valid form must save, or the cases below would prove nothing.
        prepare(w, recipe, msgs);
        QStringList boxes;
        for (QLineEdit* box : typedBoxes(w))
            if ((recipe.only.isEmpty() || recipe.only.contains(box->objectName())) &&
                !recipe.skip.contains(box->objectName()))
                boxes << box->objectName();
        msgs.clear();
        press(w, recipe);
        const QStringList saved = snapshot->changed();
        if (recipe.writes && saved.isEmpty())
            return {
                QStringLiteral("%1: the valid form saved nothing (%2)").arg(name, describe(msgs.messages))};
        if (!recipe.writes && !msgs.messages.isEmpty())
            return {
                QStringLiteral("%1: the valid setting was refused (%2)").arg(name, describe(msgs.messages))};
        snapshot->restore(saved);

        for (const QString& boxName : std::as_const(boxes)) {
            for (const QString& bad : kBadTexts) {
                prepare(w, recipe, msgs);
                auto* box = child<QLineEdit>(w, boxName);
                box->setText(bad);
                const QString typed = box->text();
                msgs.clear();
                press(w, recipe);
                const QStringList changed = snapshot->changed();
                const QString where = QStringLiteral("%1.%2 \"%3\"").arg(name, boxName, bad);
                for (const auto& m : std::as_const(msgs.messages))
                    if (kTechnical.match(m.second).hasMatch())
                        faults << QStringLiteral("%1: message in technical words: %2").arg(where, m.second);
                if (changed.isEmpty()) {
                    if (msgs.messages.isEmpty() && !(!recipe.writes && plainNumber(typed)))
                        faults << QStringLiteral("%1: nothing saved and no message").arg(where);
                } else {
                    bool refused = false;
                    for (const auto& m : std::as_const(msgs.messages))
                        refused |= m.first == Msg::Kind::Error || m.first == Msg::Kind::Warning;
                    if (refused)
                        faults << QStringLiteral("%1: refused with %2 but %3 changed")
                                      .arg(where, describe(msgs.messages), changed.join(QLatin1Char(',')));
                    else if (box->echoMode() == QLineEdit::Password) {
                        // Passwords and PINs are stored hashed, whatever they hold.
                        if (!typed.isEmpty() && snapshot->holdsText(changed, typed))
                            faults << QStringLiteral("%1: the secret was stored as typed").arg(where);
                    } else if (!typed.isEmpty() && !snapshot->holdsText(changed, typed))
                        faults << QStringLiteral("%1: saved into %2 without the text as typed (%3)")
                                      .arg(where, changed.join(QLatin1Char(',')), describe(msgs.messages));
                    snapshot->restore(changed);
                }
            }
        }
        return faults;
    }

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        fillDemoCongregation(*db);
        snapshot = std::make_unique<Snapshot>(*db);
    }
    void cleanupTestCase() {
        print::Preview::setHook({});
        TalwenWindow::setModalHook({});
        snapshot.reset();
        db.reset();
    }

    void everyWindow_data() {
        QTest::addColumn<QString>("window");
        for (const QString& name : Windows::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    // Each window of the menu: a window with boxes to type into must be in the table, and every
    // bad text in every one of its boxes ends in a clear message or in the text stored as typed.
    void everyWindow() {
        QFETCH(QString, window);
        FileDialogAnswer noFile{QString()};
        QStringList faults;
        bool known = true;
        bool reached = false;
        TalwenWindow::setModalHook([&](TalwenWindow* w) {
            if (auto* picker = qobject_cast<PickerFrame*>(w)) {
                pickFirstAccepted(picker);
                return picker->result();
            }
            if (className(w) != window || reached)
                return 0;
            reached = true;
            w->show();
            const auto it = recipes().constFind(window);
            if (it == recipes().constEnd()) {
                known = typedBoxes(w).isEmpty();
            } else {
                for (const Recipe& recipe : *it)
                    faults << runCases(w, recipe);
            }
            w->hide();
            return 0;
        });
        QVERIFY(Windows::open(window));
        TalwenWindow::setModalHook({});
        QVERIFY(reached);
        QVERIFY2(known,
                 qPrintable(window + QStringLiteral(" has boxes to type into but no entry in the table")));
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }

    void everySearch_data() { everyWindow_data(); }
    // The searches of every window (their own, or the search window "Cari" opens): in each of the
    // search's modes, every bad text in every box searches without writing anything and without
    // a message in technical words.
    void everySearch() {
        QFETCH(QString, window);
        MsgRecorder msgs;
        FileDialogAnswer noFile{QString()};
        QStringList faults;
        bool searchWindowOpened = false;
        const auto searchButtons = [](TalwenWindow* w) {
            QList<QAbstractButton*> out;
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->text() == QLatin1String("Cari") && b->isVisibleTo(w))
                    out << b;
            return out;
        };
        const auto searchAll = [&](TalwenWindow* w) {
            QList<QRadioButton*> modes{nullptr};
            for (QRadioButton* r : w->findChildren<QRadioButton*>())
                if (r->isVisibleTo(w))
                    modes << r;
            for (QRadioButton* mode : std::as_const(modes)) {
                if (mode)
                    mode->click();
                for (QLineEdit* box : typedBoxes(w)) {
                    for (const QString& bad : kBadTexts) {
                        box->setText(bad);
                        msgs.clear();
                        for (QAbstractButton* b : searchButtons(w))
                            b->click();
                        const QString where =
                            QStringLiteral("%1 (%2) %3 \"%4\"")
                                .arg(className(w), mode ? mode->text() : QStringLiteral("-"),
                                     box->objectName(), bad);
                        for (const auto& m : std::as_const(msgs.messages))
                            if (kTechnical.match(m.second).hasMatch())
                                faults << QStringLiteral("%1: message in technical words: %2")
                                              .arg(where, m.second);
                        if (const QStringList changed = snapshot->changed(); !changed.isEmpty()) {
                            faults << QStringLiteral("%1: the search changed %2")
                                          .arg(where, changed.join(QLatin1Char(',')));
                            snapshot->restore(changed);
                        }
                    }
                }
            }
        };
        TalwenWindow::setModalHook([&](TalwenWindow* w) {
            if (auto* picker = qobject_cast<PickerFrame*>(w)) {
                pickFirstAccepted(picker);
                return picker->result();
            }
            w->show();
            if (className(w) == window) {
                const QList<QAbstractButton*> buttons = searchButtons(w);
                if (!buttons.isEmpty()) {
                    buttons.first()->click();
                    // A window without a search window of its own searches in place.
                    if (!searchWindowOpened) {
                        m_covered << className(w);
                        searchAll(w);
                    }
                }
            } else if (!searchWindowOpened) {
                searchWindowOpened = true;
                m_covered << className(w);
                searchAll(w);
            }
            w->hide();
            return 0;
        });
        QVERIFY(Windows::open(window));
        TalwenWindow::setModalHook({});
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }

    // The member entry, which the family window opens through the family detail for a new member.
    void memberEntry() {
        FileDialogAnswer noFile{QString()};
        TalwenWindow::setModalHook([](TalwenWindow* w) {
            if (auto* picker = qobject_cast<PickerFrame*>(w)) {
                pickFirstAccepted(picker);
                return picker->result();
            }
            return 0;
        });
        const QSqlRecord family =
            db->row(QStringLiteral("SELECT nik, nama_kk FROM header_kk ORDER BY nik LIMIT 1"), {});
        auto* entry = single<TFPenambahanJemaat>();
        entry->show();
        const QStringList faults = runCases(entry, Recipe{{QStringLiteral("SpeedButton1")}}, [&] {
            entry->prepareNew(family.value(0).toString(), family.value(1).toString());
            entry->FormActivate();
        });
        entry->hide();
        TalwenWindow::setModalHook({});
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }

    // The PIN dialog of the worship records: a bad PIN is refused with a message, and the only
    // row it may write is the count of wrong PINs.
    void pinDialog() {
        MsgRecorder msgs;
        const QString nimp =
            db->scalar(QStringLiteral("SELECT nimp FROM majelis ORDER BY nimp LIMIT 1")).toString();
        QVERIFY(!nimp.isEmpty());
        QString bad;
        TalwenWindow::setModalHook([&](TalwenWindow* w) {
            auto* dialog = qobject_cast<TFValidasiIbadah*>(w);
            if (!dialog)
                return 0;
            m_covered << className(w);
            dialog->Edit1->setText(bad);
            dialog->Button1->click();
            return dialog->result();
        });
        QStringList faults;
        for (const QString& text : kBadTexts) {
            bad = text;
            msgs.clear();
            const bool accepted = TFValidasiIbadah::confirm(nimp, QStringLiteral("Pnt. UJI"));
            QStringList changed = snapshot->changed();
            const QString where = QStringLiteral("TFValidasiIbadah.Edit1 \"%1\"").arg(text);
            if (accepted || msgs.messages.isEmpty())
                faults << where + QStringLiteral(": accepted or refused without a message");
            for (const auto& m : std::as_const(msgs.messages))
                if (kTechnical.match(m.second).hasMatch())
                    faults << QStringLiteral("%1: message in technical words: %2").arg(where, m.second);
            snapshot->restore(changed);
            changed.removeAll(QStringLiteral("majelis_pin_gagal"));
            if (!changed.isEmpty())
                faults << QStringLiteral("%1: changed %2").arg(where, changed.join(QLatin1Char(',')));
        }
        TalwenWindow::setModalHook({});
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }

    // Every other window the cases above opened on the way (pickers aside) has nothing to type
    // into; one that has must get cases of its own.
    void noWindowLeftOut() {
        QStringList missed;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* w = qobject_cast<TalwenWindow*>(top);
            if (!w || qobject_cast<PickerFrame*>(w) || m_covered.contains(className(w)))
                continue;
            w->FormActivate();
            if (!typedBoxes(w).isEmpty())
                missed << className(w);
        }
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char(','))));
    }
};

QTEST_MAIN(TestBadInput)
#include "tst_bad_input.moc"
