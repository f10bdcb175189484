#pragma once

#include "data/keys.h"
#include "data/loadedrecord.h"
#include "officers/officerframe.h"
#include "ui/window.h"

#include <QList>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <list>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QVBoxLayout;

namespace talwen {

class DatePicker;
class PhotoBox;
class TQuery;

// What sets one kind of registration apart: its table, its numbering and its messages.
struct RegistrationKind {
    QString table;
    std::function<KeyRule(const QDate&)> key;
    QString inserted; // information after the first save
    QString updated;  // information after a later save
    QString locked;   // refusal to load a row whose validation is stored
};

// The services in which a baptism or confirmation is held.
QStringList serviceItems();

// "Internal" and "Eksternal", the church status of a person.
inline const QString Internal = QStringLiteral("Internal");
inline const QString Eksternal = QStringLiteral("Eksternal");

// The entry window of a registration (baptism, catechism/confirmation, marriage). A window
// declares its boxes with the builders below, each tied to its column and statement parameter, and
// its persons (a status pair with the boxes it governs); reset, the Internal/Eksternal switch,
// numbering, saving, the reset after a save and taking a row back from the search window work
// from those declarations.
class RegistrationWindow : public TalwenWindow {
    Q_OBJECT
public:
    void FormActivate() override;

    // Takes a row of the search window. A row whose validation is stored is refused with the
    // kind's message and nothing changes; false then.
    bool takeRecord(const TQuery* row);

    // The registration number: "[Auto]" until the first save.
    QLineEdit* numberBox() const { return m_number; }
    // The control bound to a column (tests, search windows).
    QWidget* control(const QString& column) const;
    QLineEdit* textBox(const QString& column) const;
    QDateEdit* dateBox(const QString& column) const;
    // The radio button with this caption in the pair bound to a column.
    QRadioButton* radio(const QString& column, const QString& caption) const;
    bool resetPending() const { return m_resetTimer.isActive(); }

    QPushButton* SaveButton;
    QPushButton* SearchButton;
    QPushButton* ResetButton;
    QPushButton* CloseButton;

    // "Simpan": checks the boxes, then writes the registration (and what it changes in the member
    // register) in one transaction; a new one is numbered first.
    void Save();
    virtual void OpenSearch() = 0;

    // How long the saved number stays visible before the window resets.
    static constexpr int kResetDelayMs = 3000;

protected:
    RegistrationWindow(const QString& className, const QString& caption, RegistrationKind kind);

    // A person (or a pair of parents) whose church status switches between Internal and Eksternal.
    struct Person {
        QButtonGroup* status = nullptr;
        QList<QLineEdit*> nij;       // receive the status word
        QList<QLineEdit*> fields;    // cleared; typed only when Eksternal
        QList<QLineEdit*> cleared;   // cleared, always editable
        QList<QDateEdit*> dates;     // today; enabled only when Eksternal
        QList<QPushButton*> pickers; // enabled only when Internal
        // A member's number box with a date that comes only from picking that member: while the
        // box still shows the status word (nobody picked), the date is stored as none.
        QList<QPair<QLineEdit*, QDateEdit*>> pickedDates;
        std::function<void()> switched; // further effects of a switch
        std::function<void()> apply;    // replaces the whole switch (a pair of parents with its mode)
    };

    // --- builders: each makes a control bound to a column and a statement parameter
    enum Style : unsigned { Plain = 0, Upper = 1, Bold = 2, RedText = 4, Digits = 8 };
    QLineEdit* text(QWidget* parent, const QString& name, const QString& column, const QString& param,
                    unsigned style = Plain);
    DatePicker* date(QWidget* parent, const QString& name, const QString& column, const QString& param);
    QTimeEdit* time(QWidget* parent, const QString& name, const QString& column, const QString& param);
    QComboBox* service(QWidget* parent, const QString& name, const QString& column, const QString& param);
    QCheckBox* check(QWidget* parent, const QString& name, const QString& caption, const QString& column,
                     const QString& param);
    // A pair of radio buttons that stores the caption of the checked one, NULL when neither is.
    QButtonGroup* choice(QRadioButton* first, QRadioButton* second, const QString& column,
                         const QString& param);
    void photo(PhotoBox* box, const QString& column, const QString& param);
    // A person's status pair: "Internal" and "Eksternal", stored in the column.
    Person& person(QRadioButton* internal, QRadioButton* external, const QString& column,
                   const QString& param);
    // The "..." button beside a member number.
    QPushButton* pickButton(QWidget* parent, const QString& name);
    // The registration number box, bold on grey.
    QLineEdit* makeNumberBox(QWidget* parent);
    // Radio buttons "Sudah" / "Batal" in red bold, stored in validasi.
    QButtonGroup* validation(QRadioButton* done, QRadioButton* cancelled);
    // The " Pengembalaan && Pelaksanaan " group of a baptism or a confirmation: the day and hour of
    // the pastoral talk and of the service, the serving pastor (the box named servedByName) and the
    // validation.
    struct ServiceRows {
        DatePicker* talkDate;
        QTimeEdit* talkTime;
        DatePicker* serviceDate;
        QComboBox* serviceHour;
        QLineEdit* servedBy;
        QRadioButton* done;
        QRadioButton* cancelled;
    };
    QGroupBox* serviceGroup(const QString& servedByName, ServiceRows* rows);
    // Marks the member in `member` as having received the sacrament on `day` at `place`: the
    // register's state column says "SUDAH", with its place and date columns (a baptism: baptis,
    // tmpt_baptis, tgl_baptis).
    static void markMember(TQuery* q, const QString& member, const QString& state, const QString& placeColumn,
                           const QString& dateColumn, const QString& place, const QDate& day);
    // The window's layout with a left and a right column of groups, of equal width.
    struct Columns {
        QVBoxLayout* layout;
        QVBoxLayout* left;
        QVBoxLayout* right;
    };
    Columns twoColumns();
    // The group " Checklist Kelengkapan Dokumen " added to `into`: one check box per document
    // (CheckBox1 …), each stored in its column.
    struct Document {
        QString caption, column, param;
    };
    QList<QCheckBox*> documentsGroup(QBoxLayout* into, const QList<Document>& documents);
    // Declares what a save that records the service as held ("Sudah") for a member of this
    // congregation (the first person "Internal") writes into the register, inside the save: the
    // state, place and date columns, the place (placeOf) and the service date of serviceGroup().
    void markMemberWhenHeld(const QString& state, const QString& placeColumn, const QString& dateColumn,
                            std::function<QString()> placeOf);

    // --- layout helpers: a titled group of "caption : controls" rows
    struct Form {
        QGroupBox* group;
        QGridLayout* grid;
        int row = 0;
    };
    static Form group(QWidget* parent, const QString& title);
    static void addRow(Form& form, const QString& caption, const QList<QWidget*>& controls);
    // The buttons at the foot, named from firstButton on; the window's layout is complete after this.
    void finish(QVBoxLayout* layout, int firstButton);

    // --- what a window adds to the frame
    // Runs the switch of a person for its checked status word.
    void applyPerson(Person& p);
    static QString checkedCaption(const QButtonGroup* group);
    // Further reset work (after the boxes are cleared and the persons switched to Internal).
    virtual void resetMore() {}
    // Boxes the frame cannot judge; a message and false stop the save before anything is written.
    virtual bool inputAcceptable() { return true; }
    // After a new registration got its number.
    virtual void numbered(const QString&) {}
    // Between the status switches and filling the boxes of a loaded row.
    virtual void beforeFill(const TQuery*) {}

    // The checks a baptism and a confirmation share: "Sudah" is refused for a service date after
    // today, and a member of this congregation (a real number in nijBox) who still has another
    // registration of this kind without validation is not registered a second time. `what` names
    // the kind in the messages ("Baptis", "Katekisasi/Sidi"). A message and false stop the save.
    bool oneOpenRegistrationPerMember(const QLineEdit* nijBox, const QRadioButton* done,
                                      const QDateEdit* heldOn, const QString& what);

    RegistrationKind m_kind;
    QButtonGroup* m_validation = nullptr;
    struct MemberMark {
        QString state, placeColumn, dateColumn;
        std::function<QString()> placeOf;
    } m_mark;
    QDateEdit* m_serviceDate = nullptr;
    // The registration loaded from the search window, or saved last by this window.
    LoadedRecord m_loaded;

private:
    struct Binding {
        enum class Kind { Text, Date, Time, Service, Check, Choice, Photo };
        Kind kind;
        QString column;
        QString param;
        QObject* control;
        bool status = false; // a person's status pair, set before the other boxes
    };
    void bindAll(TQuery* q, const QString& number) const;
    // A date of an internal person that nobody picked (see Person::pickedDates).
    bool notGiven(const QDateEdit* date) const;
    QStringList insertStatement() const;
    QStringList updateStatement() const;
    void limitToColumnWidths();
    void resetAfterSave();

    QLineEdit* m_number = nullptr;
    QList<Binding> m_bindings;
    std::list<Person> m_persons;
    QTimer m_resetTimer;
    bool m_busyCursor = false;
    bool m_widthsKnown = false;
};

// What the search window of a registration needs beyond the officer-style search frame: the entry
// window that receives a row and the printout of a row.
class RegistrationSearchWindow : public OfficerSearchWindow {
    Q_OBJECT
public:
    QPushButton* Button5; // "Print"
    virtual void Button5Click() = 0;

protected:
    RegistrationSearchWindow(const QString& className, const QString& caption, OfficerSearch search,
                             std::function<RegistrationWindow*()> entry);
    // A row whose validation is stored stays in the search window with the refusal.
    bool takeBack(const TQuery* record) override;
    void handBack(const TQuery* record) override;

private:
    std::function<RegistrationWindow*()> m_entry;
};

// The search list of a registration table: filters "Nama ..." and "Status Gereja", its grid
// columns, and the question before a delete.
OfficerSearch registrationSearch(const QString& table, const QString& nameCaption, const QString& nameColumn,
                                 const QString& statusColumn, const QList<GridColumn>& columns);

} // namespace talwen
