#pragma once

#include "ui/workinglist.h"

#include <QObject>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talwen {

class DBGrid;

// Where one record kind keeps its elders on duty: the stored detail table and the working table
// the window edits, the number of duty positions ("P1" …), and whether a position can be taken off
// the list again.
struct DutyTables {
    QString detail;  // "ibadah_minggu_detail"
    QString working; // "ibadah_minggu_detail_temp"
    int positions = 15;
    bool removable = true;
};

// The " Majelis Bertugas " group of the Sunday and feast windows: position list, NIMP box with its
// elder picker, the elder's name, "Add" and the grid of the list. The list lives in the working
// table of this connection; it is emptied and filled from the stored record whenever the window's
// key changes and stored in full, in the grid's order, by store().
class OfficerDuty : public QObject {
    Q_OBJECT
public:
    OfficerDuty(DutyTables tables, QGroupBox* group);

    QComboBox* ComboBox3;
    QLineEdit* Edit18;
    QPushButton* SpeedButton3; // "..." elder picker
    QLabel* Label27;           // the picked elder's name
    QPushButton* SpeedButton5; // "Add"
    DBGrid* DBGrid1;
    QLabel* Label28 = nullptr; // the note on deleting, where positions can be removed

    // Empties the list and fills it with the stored officers of the record (none for "[Auto]"),
    // also those whose elder term was deleted since, so that a save does not lose them.
    void load(const QString& key);
    // Position "P1", NIMP and name cleared.
    void resetInputs();

    void pickClick();
    void addClick();
    // Double-click on the grid: takes the current row's position off the list after a question.
    void deleteClick();

    bool isEmpty() const;
    // False (after its message and a reload) when the list was lost with the connection.
    bool readyToSave() { return m_guard.readyToSave(); }
    // Replaces the record's stored officers with the list, in the grid's order.
    void store(const QString& key);

    // Shown after the name of an officer whose elder term is no longer in the register.
    static QString missingTermNote();

private:
    void show(const QString& order);

    DutyTables m_tables;
    QString m_key;
    WorkingListGuard m_guard;
};

} // namespace talwen
