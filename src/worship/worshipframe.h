#pragma once

#include "data/loadedrecord.h"
#include "ui/window.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class QVBoxLayout;
class QWidget;

namespace talwen {

class DatePicker;
class StatusPanels;
class TQuery;
class Transaction;
struct MemberPick;
struct OfficerPick;

// What distinguishes one kind of worship record: its key prefix, its master table, the two
// statements that write it and the messages after them. Every box of the window is declared with
// the builders of WorshipEntryWindow and tied to its column and statement parameter; the frame
// resets, loads, converts and binds the boxes from those declarations.
struct WorshipKind {
    QString prefix;   // "IM-", "IS-", "IP-", "IY-", "IG-"
    QString table;    // "ibadah_minggu"
    QString insert;   // the whole insert statement, parameters :ko, :un and those of the boxes
    QString update;   // the update statement up to its "where kode=:ko" line
    QString inserted; // information after an insert
    QString updated;  // information after an update
    // Rows of other tables saved with the record (its details).
    QList<RecordPart> parts = {};
};

// The entry window of a worship record: the key box, the declared boxes, the four picture buttons
// "Simpan", "Cari", "Reset Form" and "Close", and the save that inserts a new record under the next
// key or updates the loaded one, master and details in one transaction. Every box that is converted
// to a number is converted before anything is written; a box that does not hold a number stops the
// save with a message that names it.
class WorshipEntryWindow : public TalwenWindow {
    Q_OBJECT
public:
    void FormActivate() override;

    // Copies a stored record (the current row of a search result) into the boxes, as the search
    // window's double-click does. Lists are set without their change reaction; a stored value
    // that is none of a list's items leaves the list as it was.
    void takeRecord(const TQuery* record);

    // The key box: "[Auto]" for a new record, or the loaded record's key.
    QString key() const;
    static QString autoKey() { return QStringLiteral("[Auto]"); }

    // The box of a column (tests and search windows).
    QWidget* boxOf(const QString& column) const;

    QLineEdit* Edit1 = nullptr; // the key
    QPushButton* BtnSimpan = nullptr;
    QPushButton* BtnCari = nullptr;
    QPushButton* BtnReset = nullptr;
    QPushButton* BtnClose = nullptr;
    StatusPanels* StatusBar1 = nullptr;

    // "Simpan".
    void saveClick();
    // "Cari": opens the record's search window.
    virtual void searchClick() = 0;

protected:
    WorshipEntryWindow(const QString& className, const QString& caption, WorshipKind kind);

    // A titled group whose rows read "caption : box".
    struct Form {
        QGroupBox* group = nullptr;
        QGridLayout* grid = nullptr;
        int row = 0;
    };
    Form group(QWidget* parent, const QString& title);
    // One row "caption : control [trailing]"; trailing (a "..." button, a unit) may be null.
    void addRow(Form& form, const QString& caption, QWidget* control, QWidget* trailing = nullptr);

    // The key box, read-only and grey.
    QLineEdit* keyBox(Form& form, const QString& caption = QStringLiteral("Kode"));
    // The window's layout with a left and a right column of groups.
    struct Columns {
        QVBoxLayout* layout;
        QVBoxLayout* left;
        QVBoxLayout* right;
    };
    Columns twoColumns();
    // The group " Ibadah " with the key box and "Tanggal" (DateTimePicker1, tgl, stored in day); the
    // window adds its further rows.
    Form serviceGroup(DatePicker** day);
    // A box that a picker fills, with its "..." button: one row "caption : box ...".
    QLineEdit* pickedBox(Form& form, const QString& caption, const QString& name, const QString& column,
                         const QString& param, const QString& buttonName, QPushButton** button);
    // The group " Validasi Setor Duit ": the validator's number (a picker, SpeedButton4, in
    // validasi) and name.
    Form validationGroup(const QString& caption, const QString& numberName, const QString& nameName,
                         QLineEdit** number, QLineEdit** name, QPushButton** pick);

    enum BoxStyle : unsigned { Plain = 0, Upper = 1, Locked = 2 };
    // A text box of a column.
    QLineEdit* text(Form& form, const QString& caption, const QString& name, const QString& column,
                    const QString& param, unsigned style = Plain);
    // A text box the window places itself (boxes side by side, boxes filled by pickers).
    QLineEdit* textBox(QWidget* parent, const QString& name, const QString& column, const QString& param,
                       unsigned style = Plain);
    // An amount in whole rupiah; digitsOnly drops every key but digits, space, Backspace and Enter.
    QLineEdit* amount(Form& form, const QString& caption, const QString& name, const QString& column,
                      const QString& param, bool digitsOnly = true);
    // A head count (an integer), digits only; "0" after a reset unless the window says otherwise.
    QLineEdit* count(Form& form, const QString& caption, const QString& name, const QString& column,
                     const QString& param, QWidget* trailing = nullptr);
    DatePicker* date(Form& form, const QString& caption, const QString& name, const QString& column,
                     const QString& param);
    // A free time of day. keepOnReset: the reset leaves the last value (start: startTime); otherwise
    // the reset shows the current time.
    QTimeEdit* time(Form& form, const QString& caption, const QString& name, const QString& column,
                    const QString& param, bool keepOnReset, const QTime& startTime);
    // A drop-down list of fixed words; the first item after a reset. storeCode: only the first three
    // characters are stored ("SRN Soran" -> "SRN") and a stored code chooses the item it begins.
    QComboBox* list(Form& form, const QString& caption, const QString& name, const QStringList& items,
                    const QString& column, const QString& param, bool storeCode = false);
    // The evaluation text.
    QPlainTextEdit* memo(QWidget* parent, const QString& name, const QString& column, const QString& param);
    // The group " Evaluasi Ibadah " with its memo (Memo1, keterangan) of the given height, added to column.
    QPlainTextEdit* evaluation(QVBoxLayout* column, int height);
    // The picture buttons at the foot and the status bar; the window's layout is complete after this.
    void finish(QVBoxLayout* layout);

    // Hooks for what a record kind adds to the frame.
    // After the reset of the declared boxes (the key box shows "[Auto]" already).
    virtual void resetMore() {}
    // After a stored record was copied into the declared boxes.
    virtual void takeMore(const TQuery* record) { Q_UNUSED(record) }
    // Whenever the key box gets another record: the reset and a record loaded (details load here).
    virtual void keyChanged() {}
    // Checks before anything is written; shows its own message and returns false to stop the save.
    virtual bool readyToSave() { return true; }
    // Parameters beyond the declared boxes and :ko and :un.
    virtual void bindMore(TQuery* q) const { Q_UNUSED(q) }
    // Inside the save's transaction, before anything is written, for a record that is stored:
    // refuses (throws Refused) what the stored record does not allow.
    virtual void checkStored(const QString& key) { Q_UNUSED(key) }
    // Writes the record's details inside the save's transaction, after the master row.
    virtual void saveDetails(const QString& key, bool isNew) {
        Q_UNUSED(key)
        Q_UNUSED(isNew)
    }

    // Sets a list's item without running its change reaction.
    static void chooseQuietly(QComboBox* list, const QString& text);
    // The whole number (money: whole rupiah) in a box; a box without one gets the focus and stops
    // the caller with a ConversionError that names the box by its caption.
    static qint64 numberIn(QLineEdit* box, const QString& caption, bool money);

    const WorshipKind& kind() const { return m_kind; }

private:
    struct Binding {
        enum class Kind { Text, Money, Integer, Date, Time, List, Code, Memo };
        Kind kind;
        QString column;
        QString param;
        QWidget* box;
        QString caption; // named in the message of a box that does not convert
        QString initial;
        bool keepOnReset = false;
    };
    struct Value; // a box's converted value
    QList<Value> convertAll() const;
    void bindValues(TQuery* q, const QList<Value>& values) const;
    void resetBox(const Binding& b);
    void takeBox(const Binding& b, const TQuery* record);
    QWidget* nameBox(QWidget* box, const QString& name);

    WorshipKind m_kind;
    LoadedRecord m_loaded;
    bool m_limited = false; // text boxes limited to their columns' widths
    QList<Binding> m_bindings;
    QHash<QString, int> m_names;
};

// The preacher of a record: the kind list, the number and name boxes, the "..." button and, for the
// Sunday and feast records, the church box. Choosing a kind locks the name box for a picked officer or
// opens it for an external preacher; "..." opens the picker of the kind.
class PreacherChoice : public QObject {
    Q_OBJECT
public:
    struct Kind {
        QString name;               // "Pendeta"
        std::function<void()> pick; // opens the picker of the kind; null: typed by the user (external)
    };
    PreacherChoice(QComboBox* kinds, QLineEdit* number, QLineEdit* name, QPushButton* button,
                   QLineEdit* church, QObject* parent);
    void setKinds(const QList<Kind>& kinds);

    // The church name a picked preacher's church box shows (the congregation's own).
    void setChurchName(const QString& name) { m_churchName = name; }
    QString churchName() const { return m_churchName; }

    // First kind, with its rules.
    void reset();
    // The rules of the chosen kind; clear: empty the boxes as a choice by the user does.
    void apply(bool clear);
    // "...".
    void pickClick();
    // Clears number and name before the picker opens (the sector window does).
    bool clearBeforePick = false;

    static inline const QString External = QStringLiteral("Eksternal");

    // Requests for the officer pickers that write the chosen officer into number and name.
    OfficerPick elderRequest(const QString& prompt) const;
    OfficerPick pastorRequest(const QString& prompt, bool fillsChurch) const;
    OfficerPick vicarRequest(const QString& prompt) const;
    OfficerPick studentRequest(const QString& prompt) const;

private:
    bool isExternal() const;
    OfficerPick request(const QString& prompt, const QString& numberColumn, const QString& nameColumn) const;

    QComboBox* m_kinds;
    QLineEdit* m_number;
    QLineEdit* m_name;
    QPushButton* m_button;
    QLineEdit* m_church;
    QString m_churchName;
    QList<Kind> m_kindList;
};

// A member chosen with the member picker into a number box (NIJ) and a name box: a host, a sector
// coordinator, the validator of a money deposit. The request is asked for at each click, so that it
// can follow the window's state (the members of the chosen sector). With a lookup, a change of the
// number box (a record loaded, a picker's choice) reads the name again: a found row writes its
// nama_gabung, no row leaves the name box as it was.
class MemberSlot : public QObject {
    Q_OBJECT
public:
    MemberSlot(QLineEdit* number, QLineEdit* name, QPushButton* button, std::function<MemberPick()> request,
               QObject* parent);

    // lines: the lookup statement with :ni (the number box); bind adds further parameters.
    void setLookup(const QStringList& lines, std::function<void(TQuery*)> bind = {});

    // The request with the slot's two boxes as targets of nij and nama_gabung.
    MemberPick request() const;
    void pickClick();

private:
    void lookUp();

    QLineEdit* m_number;
    QLineEdit* m_name;
    std::function<MemberPick()> m_request;
    QStringList m_lookup;
    std::function<void(TQuery*)> m_bind;
};

// The hour list of the Sunday and feast windows with the place list it steers: "08:00" is held at the
// second church, any other hour at the first.
void steerPlaceByHour(QComboBox* hour, QComboBox* place);

} // namespace talwen
