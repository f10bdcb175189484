#pragma once

#include "data/loadedrecord.h"
#include "ui/dbgrid.h"
#include "ui/window.h"

#include <QHash>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace talwen {

class DatePicker;
class PhotoBox;
class StatusPanels;
class TQuery;
class UpperEdit;

// What distinguishes the register of one kind of officer (pastors, vicars, practicum students):
// its table and number column, its statements and its messages. The number is typed by the user;
// saving a number that exists updates that row.
struct OfficerRegister {
    QString table;     // "pendeta"
    QString keyColumn; // "nip"
    QString insert;    // the whole insert statement
    QString update;    // the update statement up to the line with the number condition
    QString inserted;  // information after an insert
    QString exists;    // warning before an update
    QString updated;   // information after an update
    QString photoResetFailed;
};

// The entry window of an officer register. A window declares its groups and boxes with the
// builders below, each box tied to its column and statement parameter; opening, saving, the photo
// buttons and taking a record back from the search window work from those declarations.
class OfficerEntryWindow : public TalwenWindow {
    Q_OBJECT
public:
    void FormActivate() override;

    // Takes the current row of a search result into the boxes. A status or position that is not
    // one of the window's words leaves that choice as it was.
    void takeRecord(const TQuery* record);

    // The box, date picker or status button of a column or caption (tests and search windows).
    QLineEdit* textBox(const QString& column) const;
    DatePicker* dateBox(const QString& column) const;
    QRadioButton* statusButton(const QString& caption) const;
    QString checkedStatus() const;

    QLineEdit* Edit1;               // the officer number
    QComboBox* ComboBox1 = nullptr; // position, where the register has one
    PhotoBox* Image1;
    QPushButton* Button1 = nullptr; // "Upload"
    QPushButton* Button2 = nullptr; // "Reset" of the photo
    QPushButton* SpeedButton1;      // "Simpan"
    QPushButton* SpeedButton2;      // "Cari"
    QPushButton* SpeedButton3;      // "Reset Form"
    QPushButton* SpeedButton4;      // "Close"

    void Button1Click();
    void Button2Click();
    virtual void SpeedButton1Click();
    // Opens the register's search window.
    virtual void SpeedButton2Click() = 0;

protected:
    OfficerEntryWindow(const QString& className, const QString& caption, OfficerRegister reg);

    // A titled group whose rows read "caption : box".
    struct Form {
        QGroupBox* group;
        QGridLayout* grid;
        int row = 0;
    };
    Form group(QWidget* parent, const QString& title);
    // The officer number: bold on grey, typed, first in the window. With pickButton the number is
    // not typed but chosen through the "..." button beside it, which shows pickHint.
    void numberBox(Form& form, const QString& caption, QPushButton** pickButton = nullptr,
                   const QString& pickHint = {});
    enum BoxStyle : unsigned { Plain = 0, Upper = 1, Bold = 2, RedText = 4, ReadOnly = 8 };
    // A text box of a column; params are the statement parameters that take its text (usually one).
    QLineEdit* text(Form& form, const QString& caption, const QString& column, const QStringList& params,
                    unsigned style = Plain, const QString& initial = {});
    DatePicker* date(Form& form, const QString& caption, const QString& column, const QString& param);
    // The status buttons of sts_aktif (:sa); the first is checked on opening.
    void statusButtons(Form& form, const QStringList& captions);
    // The position list of jabatan (:jb); the first item is chosen on opening.
    void positionList(Form& form, const QString& caption, const QStringList& items);
    // The photo frame beside the rows of a form, with "Upload" and "Reset" under it unless the
    // photo only comes from elsewhere.
    void photo(Form& form, bool withButtons = true);
    // The picture buttons at the foot; the window's layout is complete after this.
    void finish(QVBoxLayout* layout);

    QString nextName(const QString& kind);

    // The record loaded from the search window: a save of it is refused once another workstation
    // changed or deleted it.
    LoadedRecord& loaded() { return m_loaded; }

private:
    struct Binding {
        enum class Kind { Text, Date };
        Kind kind;
        QString column;
        QStringList params;
        QWidget* control;
        QString initial;
    };
    void addRow(Form& form, const QString& caption, QWidget* control);
    void bindAll(TQuery* q) const;

    OfficerRegister m_register;
    LoadedRecord m_loaded;
    QList<Binding> m_bindings;
    QList<QRadioButton*> m_status;
    QButtonGroup* m_statusGroup = nullptr;
    QHash<QString, int> m_names;
};

// What the search window of a register offers: its two filters and its grid.
struct OfficerSearch {
    QStringList list;      // the statement of the whole list: {"select * from pendeta"}
    QString table;         // the table a delete acts on: "pendeta"
    QString keyColumn;     // "nip"
    QString nameCaption;   // radio button of the name filter
    QString nameCondition; // the line added to the list: "where nama_pdt like :np"
    QString nameParam;     // "np"
    QString listCaption;   // radio button of the list filter
    QStringList listItems;
    QString listCondition; // "where jabatan=:jb"
    QString listParam;     // "jb"
    QList<GridColumn> columns;
    // A second column that names the record together with keyColumn on delete, and its
    // parameter (empty: none).
    QString secondKeyColumn = {};
    QString secondKeyParam = {};
    // The order of the list, after any filter ("order by …"); empty: the server's order.
    QString order = {};
};

// The search window of an officer register: lists the records, filters them by name or by a list
// of words, deletes one, or hands one back to the entry window.
class OfficerSearchWindow : public TalwenWindow {
    Q_OBJECT
public:
    void FormActivate() override;

    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    UpperEdit* Edit1;
    QRadioButton* RadioButton2;
    QComboBox* ComboBox1;
    QPushButton* Button1; // "Cari"
    QPushButton* Button2; // "Hapus"
    QPushButton* Button3; // "Reset"
    QPushButton* Button4; // "Close"
    DBGrid* DBGrid1;
    StatusPanels* StatusBar1;

    void RadioButton1Click();
    void RadioButton2Click();
    void Button1Click();
    void Button2Click();
    void DBGrid1DblClick();

protected:
    OfficerSearchWindow(const QString& className, const QString& caption, OfficerSearch search);
    // Writes the chosen record into the entry window.
    virtual void handBack(const TQuery* record) = 0;
    void setDeleteQuestion(const QString& question) { m_deleteQuestion = question; }
    // The name filter as the status bar names it, when it differs from its radio's caption.
    void setNameFilterName(const QString& name) { m_nameFilterName = name; }
    // Hands the record back; false keeps the search window open (the entry window refused it).
    virtual bool takeBack(const TQuery* record) {
        handBack(record);
        return true;
    }

private:
    void showAll();

    OfficerSearch m_search;
    QButtonGroup* m_filter;
    QString m_deleteQuestion = QStringLiteral("Apakah anda yakin record yang dipilih ini mau dihapus?");
    QString m_nameFilterName;
};

} // namespace talwen
