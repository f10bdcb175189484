#pragma once

#include "ui/window.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace talwen {

class DatePicker;

// The frame of the small report selection windows: a group of filter controls over the buttons
// "Preview" and "Close". Activation puts every list on its first item, clears every check box and
// radio button and disables the lists that belong to a check box.
class ReportSelectionWindow : public TalwenWindow {
    Q_OBJECT
public:
    QGroupBox* GroupBox1;
    QPushButton* Button1; // "Preview"
    QPushButton* Button2; // "Close"

    void FormActivate() override;

protected:
    ReportSelectionWindow(const QString& caption, const QString& groupTitle);

    // "Preview": fill the report's query and caption, then show the preview (the window waits for it).
    virtual void Button1Click() = 0;

    // What checking a list's box does to the list besides enabling it: back to the first item each
    // time, or keep the chosen item.
    enum class Toggle { ResetList, KeepList };

    // Rows of the filter group, top to bottom.
    QComboBox* addList(const QString& caption, const QStringList& items, const QString& name);
    QCheckBox* addCheck(const QString& caption, const QString& name);
    QComboBox* addCheckedList(QCheckBox** box, const QString& caption, const QString& boxName,
                              const QStringList& items, const QString& listName, Toggle toggle);
    QRadioButton* addRadio(const QString& caption, const QString& name, const QString& note = {});
    // A date picker in the next row.
    DatePicker* addDate(const QString& caption, const QString& name);
    // Puts a widget of the window's own into the next row (date pickers ...).
    void addRow(const QString& caption, QWidget* widget);
    // Sizes the window to its contents.
    void finish();

    static QStringList sectors();    // "1" ... "10"
    static QStringList categories(); // "PA" ... "PKLU"

private:
    struct Governed {
        QCheckBox* box;
        QComboBox* list;
    };
    QGridLayout* m_grid;
    int m_row = 0;
    int m_labels = 0;
    QList<QComboBox*> m_lists;
    QList<QCheckBox*> m_checks;
    QList<QRadioButton*> m_radios;
    QList<Governed> m_governed;
};

} // namespace talwen
