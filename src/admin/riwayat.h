#pragma once

#include "ui/window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talwen {

class DBGrid;
class DatePicker;
class TDataSource;
class TQuery;

// The change history: who added, changed or deleted which record, when and from which workstation,
// with the old and new value of every changed column. Read only. Opened from the Tools menu, or by
// an entry window for the record it shows.
class TFRiwayat : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFRiwayat(QWidget* parent = nullptr);

    // At most this many rows are shown, the newest first.
    static constexpr int MaxRows = 5000;

    void FormActivate() override;
    // Shows the history that matches the filters.
    void Button1Click();
    // Saves the shown rows as a spreadsheet.
    void Button2Click();

    TQuery* query() const { return m_query; }

    DatePicker* DatePicker1; // from
    DatePicker* DatePicker2; // to
    QComboBox* ComboBox1;    // user
    QComboBox* ComboBox2;    // table
    QLineEdit* Edit1;        // record key
    QPushButton* Button1;    // Tampilkan
    QPushButton* Button2;    // Export Excel
    QPushButton* Button3;    // Close
    QLabel* Label1;          // how many rows are shown
    DBGrid* DBGrid1;

private:
    void loadUsers();

    TQuery* m_query;
    TDataSource* m_source;
};

} // namespace talwen
