/*
 * Runs one stress worker: it connects to the database, drives the application's own windows by
 * setting their fields and clicking their buttons, and prints one result line per save to standard
 * output, then a FINISHED line with the retry counts, in the formats stresscheck reads back.
 * Workstation installs a message handler that takes an error or warning as the save's refusal and
 * an information message as its confirmation, and answers every confirmation with yes. A save is
 * reported as SAVED only when the fill step finished, nothing was refused and something confirmed.
 * Saves cycle through nine kinds by their number, and a member save needs a family this
 * workstation has already saved. Amounts, line counts and the elders chosen all derive from the
 * worker index and the save number, so different workstations enter different data.
 */
#include "stressworker.h"

#include "contributions/mpag.h"
#include "data/dberror.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "lending/peminjamanbarang.h"
#include "members/detailjemaat.h"
#include "members/penambahanjemaat.h"
#include "members/wargajemaat.h"
#include "sacraments/attestasi.h"
#include "sacraments/daftarbaptis.h"
#include "sacraments/daftarkawin.h"
#include "sacraments/katekisasi.h"
#include "stresscheck.h"
#include "ui/boxes.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"
#include "worship/ibadahminggu.h"
#include "worship/officerduty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextStream>
#include <functional>

namespace talwen::stress {

const QList<SeedElder>& seedElders() {
    // Built once; entry i gets the numbers 10000 + i, so entry 2 is nimp "MJ-10002-1", nij
    // "NJ-10002.10000", name "CORNELIS TUHUMURY".
    static const QList<SeedElder> elders = [] {
        QList<SeedElder> list;
        const QStringList names{"ADI",   "BETA",    "CORNELIS", "DANIEL", "ELSA",  "FRANS",
                                "GRACE", "HENDRIK", "IRENE",    "JOHAN",  "KEZIA", "LUKAS"};
        for (int i = 0; i < names.size(); ++i)
            list << SeedElder{QStringLiteral("MJ-%1-1").arg(10000 + i),
                              QStringLiteral("NJ-%1.10000").arg(10000 + i),
                              names[i] + QStringLiteral(" TUHUMURY")};
        return list;
    }();
    return elders;
}

namespace {

// One stream on standard output shared by every result line; each save flushes it, so the result
// file holds every line up to the last save even when the worker stops.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

// One workstation: a user who fills the windows and presses their buttons, and what came of it.
class Workstation {
public:
    explicit Workstation(int index)
        : m_index(index) {
        // The lambda captures this. Only the first error or warning of a save is kept. An
        // information message marks the save confirmed and runs m_atInformation, which a fill step
        // may set to read the new key at the moment of confirmation.
        Msg::setHandler([this](Msg::Kind kind, const QString& text) {
            if (kind == Msg::Kind::Error || kind == Msg::Kind::Warning) {
                if (m_refusal.isEmpty())
                    m_refusal = text;
            } else if (kind == Msg::Kind::Information) {
                m_informed = true;
                if (m_atInformation)
                    m_atInformation();
            }
            return true; // confirmations: Yes
        });
        // Windows open as the user opens them, activation included, without a modal loop.
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        // Every row this workstation writes then carries workerUser(index), which everySaveOnce
        // relies on.
        Session::instance()->setUserName(workerUser(index));
    }

    // The save number n, of the kind its turn gives.
    void save(int n) {
        // The kind is order[n % 9], so save 10 is a member save. If no family has been saved yet,
        // a member turn becomes a family save instead. The tag names worker and save with zero
        // padding: worker 3, save 10 gives "STRESS W03 S0010".
        static const QStringList order{"family",  "member",    "mpag",     "loan",       "sunday",
                                       "baptism", "catechism", "marriage", "attestation"};
        QString kind = order[n % order.size()];
        if (kind == QLatin1String("member") && m_family.isEmpty())
            kind = QStringLiteral("family");
        SavedRecord r;
        r.worker = m_index;
        r.kind = kind;
        r.tag = QStringLiteral("STRESS W%1 S%2")
                    .arg(m_index, 2, 10, QLatin1Char('0'))
                    .arg(n, 4, 10, QLatin1Char('0'));
        // Per-save state is cleared before filling, so a refusal, a confirmation or a key reader
        // left over from the previous save cannot count for this one.
        m_refusal.clear();
        m_informed = false;
        m_atInformation = {};
        m_n = n;
        // A false result from guarded, a refusal, or a save that was never confirmed each make the
        // save a FAILED line.
        const bool done = guarded([&] { fill(r); });
        if (done && m_refusal.isEmpty() && m_informed) {
            // Only a confirmed family save replaces m_family, so member saves attach to the newest
            // family that was saved.
            if (kind == QLatin1String("family"))
                m_family = r.key;
            out() << savedLine(r) << "\n";
        } else {
            out() << failedLine(kind, r.tag,
                                m_refusal.isEmpty() ? QStringLiteral("no confirmation of the save")
                                                    : m_refusal)
                  << "\n";
        }
        out().flush();
    }

private:
    void fill(SavedRecord& r) {
        if (r.kind == QLatin1String("family"))
            family(r);
        else if (r.kind == QLatin1String("member"))
            member(r);
        else if (r.kind == QLatin1String("mpag"))
            receipt(r);
        else if (r.kind == QLatin1String("loan"))
            loan(r);
        else if (r.kind == QLatin1String("sunday"))
            sunday(r);
        else if (r.kind == QLatin1String("attestation"))
            attestation(r);
        else
            registration(r);
    }

    // An elder for line i of this save, spread so that workstations pick different ones.
    const SeedElder& elder(int line) const {
        return seedElders()[(m_index * 5 + m_n + line * 7) % seedElders().size()];
    }
    // Lines per record: 1 to 3.
    int lineCount() const { return 1 + (m_index + m_n) % 3; }

    void family(SavedRecord& r) {
        auto* w = single<TFWargaJemaat>();
        w->showModal();
        w->Edit2->setText(r.tag);
        w->Edit3->setText(QStringLiteral("Jl. Stress %1").arg(m_n));
        chooseItem(w->ComboBox2, QString::number(1 + m_n % 10));
        // Captures r and w by reference; save() clears it before the next save, so it never runs
        // after this call's objects are gone.
        m_atInformation = [&] {
            r.key = w->Edit1->text();
        };
        w->SpeedButton1->click();
    }

    void member(SavedRecord& r) {
        auto* d = single<TFDetailJemaat>();
        d->showFamily(m_family, QStringLiteral("KEPALA"), QStringLiteral("BPK"), {}, {}, QStringLiteral("1"),
                      {});
        d->showModal();
        d->SpeedButton1->click(); // "Tambah": the entry of a new member of this family
        auto* e = single<TFPenambahanJemaat>();
        e->Edit8->setText(r.tag);
        e->Edit11->setText(QStringLiteral("Ambon"));
        e->SpeedButton1->click();
        // Read after the save click; the one expected line is Edit4's text, which ownLinesOnly
        // compares with the no_reg values of this NIJ's registrasi rows.
        r.key = e->Edit7->text();
        r.lines = QStringList{e->Edit4->text()};
        e->SpeedButton5->click(); // "Close" without waiting for the timer
    }

    void receipt(SavedRecord& r) {
        auto* w = single<TFMPAG>();
        w->showModal();
        for (int i = 0; i < lineCount(); ++i) {
            const SeedElder& payer = elder(i);
            const qint64 amount = 1000 * (m_index + 1) + 100 * m_n + i + 1;
            w->Edit3->setText(payer.nij);
            w->Edit4->setText(payer.name);
            if (w->CheckBox1->isChecked())
                w->CheckBox1->click(); // type the amount instead of the default
            w->Edit5->setText(QString::number(amount));
            w->Button1->click();
            r.lines << QStringLiteral("%1 %2").arg(payer.nij).arg(amount);
            r.total += amount;
        }
        w->SpeedButton1->click();
        // The key is the second " : "-separated field of the first status panel's text.
        r.key = w->StatusBar1->panelText(0).section(QStringLiteral(" : "), 1);
    }

    // No key is recorded, so the loan is found again only by the tag it carries in Edit6.
    void loan(SavedRecord& r) {
        auto* w = single<TFPeminjamanBarang>();
        w->showModal();
        const SeedElder& borrower = elder(0);
        w->Edit3->setText(borrower.nij);
        w->Edit4->setText(borrower.name);
        w->Edit5->setText(QString::number(1 + m_index % 10));
        w->Edit6->setText(r.tag);
        for (int i = 0; i < lineCount(); ++i) {
            const QString item = QStringLiteral("KURSI %1 %2").arg(r.tag).arg(i + 1);
            // Quantities run from 1 to 9.
            const int qty = 1 + (m_n + i) % 9;
            w->Edit7->setText(item);
            w->Edit8->setText(QString::number(qty));
            w->Edit9->setText(QStringLiteral("Baik"));
            // Recorded before the line is added, in the order the loan kind's detailLine uses:
            // status, item name, quantity.
            r.lines << QStringLiteral("%1 %2 %3").arg(w->ComboBox2->currentText(), item).arg(qty);
            w->Button1->click();
        }
        w->SpeedButton2->click();
    }

    void sunday(SavedRecord& r) {
        auto* w = single<TFIbadahMinggu>();
        w->showModal();
        // The date goes back by n % 28 days, so save 30 is dated two days ago.
        w->DateTimePicker1->setDate(QDate::currentDate().addDays(-(m_n % 28)));
        w->Edit2->setText(QStringLiteral("Mazmur %1").arg(m_n % 150 + 1));
        w->Edit3->setText(r.tag);
        w->Edit4->setText(QStringLiteral("PDT. STRESS"));
        w->Edit10->setText(QString::number(10000 * (m_index + 1) + m_n));
        for (int i = 0; i < lineCount(); ++i) {
            const QString position = QStringLiteral("P%1").arg(i + 1);
            chooseItem(w->duty->ComboBox3, position);
            w->duty->Edit18->setText(elder(i).nimp);
            w->duty->SpeedButton5->click();
            // Matches the sunday kind's detailLine, "petugas nimp", for example "P1 MJ-10008-1".
            r.lines << position + QLatin1Char(' ') + elder(i).nimp;
        }
        m_atInformation = [&] {
            r.key = w->key();
        };
        w->BtnSimpan->click();
    }

    void registration(SavedRecord& r) {
        RegistrationWindow* w = nullptr;
        QString nameColumn;
        if (r.kind == QLatin1String("baptism")) {
            w = single<TFDaftarBaptis>();
            nameColumn = QStringLiteral("nama_baptis");
        } else if (r.kind == QLatin1String("catechism")) {
            w = single<TFKatekisasi>();
            nameColumn = QStringLiteral("nama_sidi");
        } else {
            w = single<TFDaftarKawin>();
            nameColumn = QStringLiteral("nama_pria");
        }
        w->showModal();
        // The tag goes into the box of the kind's name column, which is the tagColumn recordKinds
        // gives for that kind.
        w->textBox(nameColumn)->setText(r.tag);
        w->SaveButton->click();
        r.key = w->numberBox()->text();
        w->FormActivate(); // the reset its timer would do a little later
    }

    void attestation(SavedRecord& r) {
        auto* w = single<TFAttestasi>();
        w->showModal();
        w->ComboBox1->setCurrentText(TFAttestasi::Incoming);
        // The signal is emitted by hand so that the window reacts as it would to a user's choice;
        // setting the text alone does not emit activated.
        emit w->ComboBox1->activated(w->ComboBox1->currentIndex());
        w->Edit4->setText(r.tag);
        w->Edit5->setText(QStringLiteral("JL. LAMA %1").arg(m_n));
        w->Edit11->setText(QString::number(1 + m_n % 10));
        w->Edit7->setText(QStringLiteral("JL. BARU %1").arg(m_n));
        for (int i = 0; i < lineCount(); ++i) {
            const QString follower = QStringLiteral("%1 ANAK %2").arg(r.tag).arg(i + 1);
            w->Edit9->setText(follower);
            w->Button1->click();
            r.lines << follower;
        }
        m_atInformation = [&] {
            r.key = w->Edit1->text();
        };
        w->SpeedButton3->click();
    }

    int m_index;
    // The current save number, read by elder() and lineCount().
    int m_n = 0;
    // Key of the last family this workstation saved; empty until one succeeds.
    QString m_family;
    QString m_refusal;
    bool m_informed = false;
    std::function<void()> m_atInformation;
};

} // namespace

// Arguments are read in pairs; unknown flags are skipped, and a trailing flag without a value is
// ignored. A value that is not a number reads as 0, so "--index x" is accepted as index 0.
int runWorker(const QStringList& args) {
    int index = -1;
    int saves = -1;
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--index"))
            index = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--saves"))
            saves = args[i + 1].toInt();
    }
    // Exits with 2 when either value is missing or negative; a connection failure exits with 1.
    if (index < 0 || saves < 0) {
        QTextStream(stderr) << "stress-worker --index I --saves M\n";
        return 2;
    }
    TDM dm;
    // Sets the global to this stack object and clears it again before the normal return.
    DM = &dm;
    QString error;
    if (!dm.connectTo(ConnectionSettings::load(), &error)) {
        QTextStream(stderr) << "Tidak dapat terhubung: " << error << "\n";
        return 1;
    }
    {
        // The station is destroyed before the retry counts are read and the FINISHED line is
        // written.
        Workstation station(index);
        for (int n = 0; n < saves; ++n)
            station.save(n);
    }
    const RetryCounts counts = retryCounts();
    out() << finishedLine(counts.retries, counts.deadlocks) << "\n";
    out().flush();
    DM = nullptr;
    return 0;
}

} // namespace talwen::stress
