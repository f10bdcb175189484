// What a person sees, over every window. Every window the main menu can open is shown at its
// default size, its pickers ("...") choose the demo row with the longest texts, its boxes that show
// stored values get the longest value stored, and then:
// - a read-only or key box shows its whole text (the text's width in the box's font against the
//   room the box's style leaves for it);
// - a caption label shows its whole text;
// - a grid's column headers show their whole titles; a picker's columns show their whole cells;
// - no two sibling controls overlap.
// The pickers and the PIN dialog met on the way are checked the same way. A window the table below
// does not know fails the test, so a window added later cannot be left out.
#include "data/dm.h"
#include "demo/demodata.h"
#include "print/preview.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "support/windowwalk.h"
#include "ui/dbgrid.h"
#include "ui/keybox.h"
#include "ui/pickerframe.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "worship/validasiibadah.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextDocument>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// What a window needs to show its longest values, beyond its pickers.
struct Shown {
    // Boxes the window fills from a stored record, with the statement that reads the longest value
    // stored (the first column of its first row).
    QMap<QString, QString> values = {};
    // Boxes whose text may be longer than the box by design, with the reason.
    QMap<QString, QString> scrolls = {};
    // The search window its "Cari" button opens, if any.
    QString search = {};
};

QString longest(const QString& column, const QString& table) {
    return QStringLiteral("select %1 from %2 order by char_length(%1) desc, %1 limit 1").arg(column, table);
}

// "[NIMP]name" as the elder boxes of the worship records show an elder.
const QString kLongestElder = QStringLiteral(
    "select concat('[',m.nimp,']',d.nama_gabung) from majelis m join detail_kk d on d.nij=m.nij "
    "order by char_length(d.nama_gabung) desc limit 1");

// The longest name of a pastor's child, whichever of the six boxes holds it.
const QString kLongestChild = QStringLiteral(
    "select n from (select nama_anak_1 n from pendeta union all select nama_anak_2 from pendeta union all "
    "select nama_anak_3 from pendeta union all select nama_anak_4 from pendeta union all "
    "select nama_anak_5 from pendeta union all select nama_anak_6 from pendeta) c "
    "order by char_length(n) desc limit 1");

const QString kFreeText =
    QStringLiteral("a free text of up to 255 characters: the box scrolls as it is typed");

// Every window of the menu. A window whose boxes are all filled by its pickers has an empty entry.
const QMap<QString, Shown>& table() {
    static const QMap<QString, Shown> t{
        {QStringLiteral("TFMPAG"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("no_kwitansi"), "mpag")}},
          {},
          QStringLiteral("TFCariMPAG")}},
        {QStringLiteral("TFPeminjamanBarang"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("no_blanko"), "pinjam_barang")}},
          {},
          QStringLiteral("TFCariPinjamBarang")}},
        {QStringLiteral("TFDaftarBaptis"),
         {{{QStringLiteral("EditNoReg"), longest(QStringLiteral("no_reg"), "daftar_baptis")}},
          {},
          QStringLiteral("TFCariDaftarBaptis")}},
        {QStringLiteral("TFKatekisasi"),
         {{{QStringLiteral("EditNoReg"), longest(QStringLiteral("no_reg"), "daftar_katekisasi_sidi")}},
          {},
          QStringLiteral("TFCariKatekisasi")}},
        {QStringLiteral("TFDaftarKawin"),
         {{{QStringLiteral("EditNoReg"), longest(QStringLiteral("no_reg"), "daftar_nikah")}},
          {},
          QStringLiteral("TFCariDaftarNikah")}},
        {QStringLiteral("TFAttestasi"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("no_att"), "attestasi")}},
          {},
          QStringLiteral("TFCariAttestasi")}},
        {QStringLiteral("TFIbadahSektor"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("kode"), "ibadah_sektor")},
           {QStringLiteral("Edit8"), kLongestElder},
           {QStringLiteral("Edit9"), kLongestElder}},
          {{QStringLiteral("Edit4"), kFreeText}, {QStringLiteral("Edit5"), kFreeText}},
          QStringLiteral("TFCariIbadahSektor")}},
        {QStringLiteral("TFIbadahMinggu"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("kode"), "ibadah_minggu")},
           {QStringLiteral("Edit19"), longest(QStringLiteral("soundman1"), "ibadah_minggu")},
           {QStringLiteral("Edit20"), longest(QStringLiteral("soundman2"), "ibadah_minggu")}},
          {},
          QStringLiteral("TFCariIbadahMinggu")}},
        {QStringLiteral("TFIbadahHariRayaGerejawi"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("kode"), "ibadah_hariraya_gerejawi")},
           {QStringLiteral("Edit19"), longest(QStringLiteral("soundman1"), "ibadah_hariraya_gerejawi")},
           {QStringLiteral("Edit20"), longest(QStringLiteral("soundman2"), "ibadah_hariraya_gerejawi")}},
          {},
          QStringLiteral("TFCariIbadahHariRayaGerejawi")}},
        {QStringLiteral("TFIbadahSyukur"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("kode"), "ibadah_syukur")}},
          {},
          QStringLiteral("TFCariIbadahSyukur")}},
        {QStringLiteral("TFIbadahPelkat"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("kode"), "ibadah_pelkat")}},
          {},
          QStringLiteral("TFCariIbadahPelkat")}},
        {QStringLiteral("TFWargaJemaat"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("nik"), "header_kk")},
           {QStringLiteral("Edit2"), longest(QStringLiteral("nama_kk"), "header_kk")},
           {QStringLiteral("Edit3"), longest(QStringLiteral("alamat"), "header_kk")}},
          {},
          QStringLiteral("TFCariWargaJemaat")}},
        {QStringLiteral("TFPendeta"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("nip"), "pendeta")},
           {QStringLiteral("Edit2"), longest(QStringLiteral("nama_pdt"), "pendeta")},
           {QStringLiteral("Edit3"), longest(QStringLiteral("tmp_lahir"), "pendeta")},
           {QStringLiteral("Edit4"), longest(QStringLiteral("ktp"), "pendeta")},
           {QStringLiteral("Edit5"), longest(QStringLiteral("nama_istri_suami"), "pendeta")},
           {QStringLiteral("Edit7"), kLongestChild},
           {QStringLiteral("Edit8"), kLongestChild},
           {QStringLiteral("Edit9"), kLongestChild},
           {QStringLiteral("Edit10"), kLongestChild},
           {QStringLiteral("Edit11"), kLongestChild},
           {QStringLiteral("Edit12"), kLongestChild},
           {QStringLiteral("Edit13"), longest(QStringLiteral("pindah_dari"), "pendeta")},
           {QStringLiteral("Edit14"), longest(QStringLiteral("no_sk_masuk"), "pendeta")},
           {QStringLiteral("Edit15"), longest(QStringLiteral("pindah_ke"), "pendeta")},
           {QStringLiteral("Edit16"), longest(QStringLiteral("no_sk_keluar"), "pendeta")}},
          {},
          QStringLiteral("TFCariPendeta")}},
        {QStringLiteral("TFVikaris"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("niv"), "vikaris")},
           {QStringLiteral("Edit2"), longest(QStringLiteral("nama_vik"), "vikaris")},
           {QStringLiteral("Edit3"), longest(QStringLiteral("tmp_lahir"), "vikaris")},
           {QStringLiteral("Edit4"), longest(QStringLiteral("masa_vik_ke"), "vikaris")},
           {QStringLiteral("Edit5"), longest(QStringLiteral("ktp"), "vikaris")},
           {QStringLiteral("Edit6"), longest(QStringLiteral("pindah_dari"), "vikaris")},
           {QStringLiteral("Edit7"), longest(QStringLiteral("no_sk_masuk"), "vikaris")},
           {QStringLiteral("Edit8"), longest(QStringLiteral("pindah_ke"), "vikaris")},
           {QStringLiteral("Edit9"), longest(QStringLiteral("no_sk_keluar"), "vikaris")}},
          {},
          QStringLiteral("TFCariVikaris")}},
        {QStringLiteral("TFMahasiswaPraktek"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("nim"), "mhs_praktek")},
           {QStringLiteral("Edit2"), longest(QStringLiteral("nama"), "mhs_praktek")},
           {QStringLiteral("Edit3"), longest(QStringLiteral("tmp_lahir"), "mhs_praktek")},
           {QStringLiteral("Edit4"), longest(QStringLiteral("kampus"), "mhs_praktek")},
           {QStringLiteral("Edit5"), longest(QStringLiteral("ktp"), "mhs_praktek")},
           {QStringLiteral("Edit6"), longest(QStringLiteral("no_surat_praktek"), "mhs_praktek")}},
          {},
          QStringLiteral("TFCariMahasiswaPraktek")}},
        {QStringLiteral("TFMajelis"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("nimp"), "majelis")},
           {QStringLiteral("Edit8"), longest(QStringLiteral("periode"), "majelis")}},
          {},
          QStringLiteral("TFCariMajelis")}},
        {QStringLiteral("TFPhmj"),
         {{{QStringLiteral("Edit6"), longest(QStringLiteral("periode"), "phmj")}},
          {},
          QStringLiteral("TFCariPHMJ")}},
        {QStringLiteral("TFGroupMajelis"), {{}}},
        {QStringLiteral("TFGereja"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("nama_gereja"), "gereja")},
           {QStringLiteral("Edit2"), longest(QStringLiteral("alamat"), "gereja")}}}},
        {QStringLiteral("TFUser"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("nama"), "user")},
           {QStringLiteral("Edit2"), longest(QStringLiteral("username"), "user")}}}},
        {QStringLiteral("TFUpdatePswd"),
         {{{QStringLiteral("Edit1"), longest(QStringLiteral("username"), "user")}}}},
        {QStringLiteral("TFTemaTahunan"),
         {{{QStringLiteral("Edit3"), longest(QStringLiteral("tema"), "tema_tahunan")}}}},
        {QStringLiteral("TFBackupDB"), {{}}},
        {QStringLiteral("TFFotoDefault"), {{}}},
        {QStringLiteral("TFRiwayat"), {{}}},
        {QStringLiteral("TFSettingHakAkses"), {{}}},
        {QStringLiteral("TFLapJemaatUlangTahun"), {{}}},
        {QStringLiteral("TFRepJemaatPerGolDarah"), {{}}},
        {QStringLiteral("TFRepJemaatPerPelkat"), {{}}},
        {QStringLiteral("TFRepJemaatPerSektor"), {{}}},
        {QStringLiteral("TFRepJemaatStsHidup"), {{}}},
        {QStringLiteral("TFRepKK"), {{}}},
        {QStringLiteral("TFRepMPAG"), {{}}},
        {QStringLiteral("TFRepMajelis"), {{}}},
        {QStringLiteral("TFRepMajelisPerJabatan"), {{}}},
        {QStringLiteral("TFRepMajelisPerSektor"), {{}}},
        {QStringLiteral("TFRepMajelisPerSex"), {{}}},
        {QStringLiteral("TFRepMajelisPerStatusAktif"), {{}}},
        {QStringLiteral("TFRepPersembahanIbadahHariRayaGerejawi"), {{}}},
        {QStringLiteral("TFRepPersembahanIbadahMinggu"), {{}}},
        {QStringLiteral("TFRepPersembahanIbadahPelkat"), {{}}},
        {QStringLiteral("TFRepPersembahanIbadahSektor"), {{}}},
        {QStringLiteral("TFRepPersembahanIbadahSyukur"), {{}}},
        {QStringLiteral("TFRepWargaJemaat"), {{}}},
    };
    return t;
}

// The room a line edit's style leaves for its text: the contents rectangle less the text margins
// and the edit's own margin of 2 pixels at each side.
int textRoom(const QLineEdit* box) {
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->rect();
    frame.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    const QMargins m = box->textMargins();
    // A button shown inside the box (the "Riwayat" of a key box) takes its room from the text.
    return contents.width() - m.left() - m.right() - insideButtonsWidth(box) - 4;
}

QString where(const QWidget* w) {
    QStringList path;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty())
            path.prepend(p->objectName());
    return className(w->window()) + QLatin1Char('.') + path.join(QLatin1Char('.'));
}

bool internal(const QWidget* w) {
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// Widgets whose children are their own parts (scroll bars, the edit of a spin box, a grid's
// viewport), not controls laid out by the window.
bool composite(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QHeaderView*>(w) || qobject_cast<const QLineEdit*>(w);
}

bool insideComposite(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (composite(p))
            return true;
    return false;
}

// Every fault of what a window shows now.
QStringList layoutFaults(QWidget* window, const Shown& shown = {}) {
    QStringList faults;
    // Boxes.
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window) || insideComposite(box, window) || box->text().isEmpty() ||
            shown.scrolls.contains(box->objectName()))
            continue;
        if (!box->isReadOnly() && !shown.values.contains(box->objectName()))
            continue;
        const int need = box->fontMetrics().horizontalAdvance(box->displayText());
        const int room = textRoom(box);
        if (need > room)
            faults << QStringLiteral("%1 cuts \"%2\" (needs %3 px, has %4)")
                          .arg(where(box), box->text())
                          .arg(need)
                          .arg(room);
    }
    // Caption labels.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || insideComposite(label, window) || label->wordWrap() ||
            label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            continue;
        const int need = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin() +
                         std::max(0, label->indent());
        const int room = label->contentsRect().width();
        if (need > room)
            faults << QStringLiteral("%1 caption \"%2\" cut (needs %3 px, has %4)")
                          .arg(where(label), label->text())
                          .arg(need)
                          .arg(room);
    }
    // Grid headers, and for a picker the cells of the rows it shows.
    const bool picker = qobject_cast<PickerFrame*>(window) != nullptr;
    for (DBGrid* grid : window->findChildren<DBGrid*>()) {
        if (!grid->isVisibleTo(window) || !grid->model())
            continue;
        QHeaderView* header = grid->horizontalHeader();
        const int margin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int cellMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || header->sectionSize(c) == 0)
                continue;
            const QString title = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const int need = header->fontMetrics().horizontalAdvance(title) + 2 * margin;
            if (need > header->sectionSize(c))
                faults << QStringLiteral("%1 header \"%2\" cut (needs %3 px, has %4)")
                              .arg(where(grid), title)
                              .arg(need)
                              .arg(header->sectionSize(c));
            if (!picker)
                continue;
            for (int r = 0; r < std::min(grid->model()->rowCount(), 200); ++r) {
                const QString text = grid->model()->index(r, c).data().toString();
                const int cell = grid->fontMetrics().horizontalAdvance(text) + 2 * cellMargin;
                if (cell > grid->columnWidth(c)) {
                    faults << QStringLiteral("%1 column \"%2\" cuts \"%3\" (needs %4 px, has %5)")
                                  .arg(where(grid), title, text)
                                  .arg(cell)
                                  .arg(grid->columnWidth(c));
                    break;
                }
            }
        }
    }
    // Sibling controls that overlap.
    QList<QWidget*> parents{window};
    parents << window->findChildren<QWidget*>();
    for (QWidget* parent : std::as_const(parents)) {
        if (!parent->isVisibleTo(window) || composite(parent) || insideComposite(parent, window) ||
            (parent != window && parent->isWindow()))
            continue;
        QList<QWidget*> controls;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && w->isVisibleTo(window) && !internal(w) && !w->geometry().isEmpty())
                controls << w;
        }
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    faults << QStringLiteral("%1 and %2 overlap").arg(where(controls[i]), where(controls[j]));
    }
    return faults;
}

// Lays a window out at its default size as a person first sees it.
void settle(QWidget* w) {
    if (w->layout())
        w->layout()->activate();
    QApplication::processEvents();
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    QStringList m_pickerFaults;
    QSet<QString> m_pickersSeen;

    // A picker is checked once as it first opens, then chooses the accepted row whose cells are
    // the longest together.
    int pickLongest(PickerFrame* picker) {
        picker->show();
        typeAndSearch(picker, QString());
        settle(picker);
        if (!m_pickersSeen.contains(className(picker))) {
            m_pickersSeen << className(picker);
            m_pickerFaults << layoutFaults(picker);
        }
        QList<int> rows;
        const QAbstractItemModel* model = picker->DBGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << r;
        const auto length = [model](int r) {
            int n = 0;
            for (int c = 0; c < model->columnCount(); ++c)
                n += int(model->index(r, c).data().toString().size());
            return n;
        };
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return length(a) > length(b); });
        for (const int r : std::as_const(rows).mid(0, 20)) {
            picker->DBGrid1->setCurrentIndex(model->index(r, 0));
            picker->Button1Click();
            if (picker->result() == QDialog::Accepted)
                break;
        }
        picker->hide();
        return picker->result();
    }

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        demo::Options options;
        options.families = 40;
        options.years = 1;
        demo::Result result;
        QString error;
        QVERIFY2(demo::Generator(db->dm()).run(options, &result, &error), qPrintable(error));
        Session::instance()->setUserName(QStringLiteral("admin"));
        print::Preview::setHook([](const print::Document&) {});
    }
    void cleanupTestCase() {
        print::Preview::setHook({});
        db.reset();
    }

    void everyWindow_data() {
        QTest::addColumn<QString>("window");
        for (const QString& name : Windows::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    // Each window of the menu at its default size with its longest values: nothing cut, nothing
    // overlapping.
    void everyWindow() {
        QFETCH(QString, window);
        MsgRecorder msgs;
        FileDialogAnswer noFile{QString()};
        QStringList faults;
        QStringList searchWindows;
        bool searching = false;
        const bool known = table().contains(window);
        const Shown shown = table().value(window);
        WindowWalk walk;
        walk.pick = [this](PickerFrame* p) {
            return pickLongest(p);
        };
        walk.visit = [&](TalwenWindow* w) {
            settle(w);
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->text() == QLatin1String("...") && b->isEnabled() && b->isVisibleTo(w))
                    b->click();
            for (auto it = shown.values.cbegin(); it != shown.values.cend(); ++it) {
                auto* box = w->findChild<QLineEdit*>(it.key());
                QVERIFY2(box, qPrintable(window + QStringLiteral(" has no ") + it.key()));
                const QString value = db->scalar(it.value()).toString();
                QVERIFY2(!value.isEmpty(), qPrintable(it.value()));
                box->setText(value);
            }
            settle(w);
            // TALWEN_LAYOUT_SHOTS=folder keeps a picture of each window as it was checked.
            if (const QString shots = qEnvironmentVariable("TALWEN_LAYOUT_SHOTS"); !shots.isEmpty())
                w->grab().save(shots + QLatin1Char('/') + window + QStringLiteral(".png"));
            faults << layoutFaults(w, shown);
            // The search window the entry window opens with its "Cari" button (a "Cari" that searches
            // inside the window opens nothing).
            searching = true;
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->text() == QLatin1String("Cari") && b->isEnabled() && b->isVisibleTo(w))
                    b->click();
            searching = false;
        };
        // A search window as it first opens and with every record its "Cari" finds.
        walk.other = [&](TalwenWindow* w) {
            if (!searching)
                return 0;
            searching = false;
            searchWindows << className(w);
            w->show();
            settle(w);
            faults << layoutFaults(w);
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->text() == QLatin1String("Cari") && b->isEnabled() && b->isVisibleTo(w))
                    b->click();
            settle(w);
            faults << layoutFaults(w);
            faults.removeDuplicates();
            w->hide();
            return 0;
        };
        QVERIFY(walk.open(window));
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
        QVERIFY2(known, qPrintable(window + QStringLiteral(" is not in the table of windows")));
        QCOMPARE(searchWindows, shown.search.isEmpty() ? QStringList() : QStringList{shown.search});
    }

    // The pickers met on the way, each as it first opened.
    void everyPicker() {
        QVERIFY(!m_pickersSeen.isEmpty());
        QVERIFY2(m_pickerFaults.isEmpty(),
                 qPrintable(QLatin1Char('\n') + m_pickerFaults.join(QLatin1Char('\n'))));
    }

    // The PIN dialog with the elder whose name is the longest.
    void pinDialog() {
        const QSqlRecord elder = db->row(
            QStringLiteral("select m.nimp, d.nama_gabung from majelis m join detail_kk d on d.nij=m.nij "
                           "order by char_length(d.nama_gabung) desc limit 1"),
            {});
        QStringList faults;
        bool reached = false;
        TalwenWindow::setModalHook([&](TalwenWindow* w) {
            if (auto* dialog = qobject_cast<TFValidasiIbadah*>(w)) {
                reached = true;
                dialog->show();
                dialog->Edit1->setText(QStringLiteral("12345"));
                settle(dialog);
                faults << layoutFaults(dialog);
                // The PIN shows as stars.
                if (dialog->Edit1->displayText() != QStringLiteral("*****"))
                    faults << QStringLiteral("the PIN shows as \"%1\"").arg(dialog->Edit1->displayText());
                dialog->hide();
            }
            return 0;
        });
        TFValidasiIbadah::confirm(elder.value(0).toString(),
                                  QStringLiteral("Pnt. ") + elder.value(1).toString());
        TalwenWindow::setModalHook({});
        QVERIFY(reached);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
