#pragma once

#include "ui/dbgrid.h"
#include "ui/registry.h"
#include "ui/window.h"

#include <QList>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talwen {

class DatePicker;
class StatusPanels;
class TQuery;

// One filter of a worship search window: a radio button with its own controls and the condition it
// adds to the list.
struct WorshipFilter {
    enum class Kind {
        Dates,     // two date pickers joined by "To"; condition with :t1 and :t2
        List,      // one list of words; condition with the parameter `param`
        HourPlace, // an hour list and the place list it steers; condition with :jam and :te (place code)
        TwoLists,  // two lists of words; condition with `param` and `param2`
        Text,      // a text box; condition with `param`, bound as "contains the text"
    };
    Kind kind = Kind::Dates;
    QString caption;         // the radio button: "Tanggal"
    QString statusName;      // shown in the status bar when the filter is chosen: "Tanggal"
    QString condition;       // "where tgl>=:t1 and tgl<=:t2"
    QStringList items;       // List and HourPlace (the hours)
    QString param;           // List, TwoLists, Text
    QStringList items2 = {}; // TwoLists: the second list
    QString param2 = {};     // TwoLists
};

// The filter every worship search starts with: "Tanggal", from one day to another.
WorshipFilter byDate(const QString& condition = QStringLiteral("where tgl>=:t1 and tgl<=:t2"));
// The filter "SekPel" over the sector numbers.
WorshipFilter bySector();

// What a worship search window lists and deletes.
struct WorshipSearch {
    QString table;       // the master table, listed whole on opening and by "Cari"
    QStringList deletes; // the statements "Hapus" runs with :ko, in one transaction
    QList<WorshipFilter> filters;
    QList<GridColumn> columns;
    // The list statement where it is more than the master table (a join with the details); a
    // filter's condition then continues its where clause. Empty: "select * from " + table.
    QStringList select = {};
    // Appended after the condition and when the window opens ("order by …"); empty: by date, then
    // by the number's counter.
    QString order = {};
};

// The search window of a worship record (caption ending in ">> Pencarian"): filter radio buttons,
// "Cari", "Hapus", "Reset", "Close", "Print", and the grid on Q3. A double-click copies the record into
// its entry window, after the validator's PIN where the record is validated.
class WorshipSearchWindow : public TalwenWindow {
    Q_OBJECT
public:
    void FormActivate() override;

    QGroupBox* GroupBox1;
    QList<QRadioButton*> radios; // RadioButton1 …, one per filter
    DatePicker* DateTimePicker1 = nullptr;
    DatePicker* DateTimePicker2 = nullptr;
    QList<QComboBox*> lists;    // ComboBox1 …, in the order of the filters
    QLineEdit* Edit1 = nullptr; // the text of a Text filter
    QPushButton* Button1;       // "Cari"
    QPushButton* Button2;       // "Hapus"
    QPushButton* Button3;       // "Reset"
    QPushButton* Button4;       // "Close"
    QPushButton* Button5;       // "Print"
    DBGrid* DBGrid1;
    StatusPanels* StatusBar1;

    void chooseFilter(int index);
    void Button1Click();
    void Button2Click();
    void Button5Click();
    void DBGrid1DblClick();

protected:
    WorshipSearchWindow(const QString& className, const QString& caption, WorshipSearch search);

    // True when the record may be copied into the entry window: not validated, or validated and the
    // validator's PIN was right. The default opens every record.
    virtual bool mayOpen(const TQuery* record) {
        Q_UNUSED(record)
        return true;
    }
    // Copies the record into the entry window.
    virtual void handBack(const TQuery* record) = 0;
    // Shows the printout of the record.
    virtual void print(const TQuery* record) = 0;

private:
    void showAll();
    void setListStatement(TQuery* q) const;
    QString orderClause() const;
    QList<QWidget*> controlsOf(int filter) const;

    WorshipSearch m_search;
    QButtonGroup* m_filterGroup;
    QList<QList<QWidget*>> m_controls; // per filter
};

// A worship search window whose records open in the entry window `Entry` and print on `Printout`.
template <class Entry, class Printout> class WorshipSearchOf : public WorshipSearchWindow {
protected:
    using WorshipSearchWindow::WorshipSearchWindow;
    void handBack(const TQuery* record) override { single<Entry>()->takeRecord(record); }
    void print(const TQuery* record) override { single<Printout>()->show(record); }
};

} // namespace talwen
