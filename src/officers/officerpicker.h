#pragma once

#include "ui/pickerframe.h"

#include <functional>
#include <optional>

namespace talwen {

// What one caller asks of an officer picker, in the shape of the member picker's requests: what
// "Pilih" writes into which of the caller's controls. Targets are edit boxes, labels, date pickers
// and photo boxes; Pick::column() and its siblings make the entries.
struct OfficerPick {
    // The list's select line; empty: the picker's own (TFCariNIM::BoardSelect and GroupSelect
    // list more columns of the elder terms for the board and group windows).
    QString select;
    // The placeholder written into the search box on opening; empty: the picker's own.
    QString prompt;

    // Written on "Pilih" from the chosen row.
    QList<PickWrite> onChoice;
    // Written on "Pilih" when the list is empty. Left out, the controls of onChoice receive empty
    // values instead; a caller whose controls hold fixed values (the church's name) keeps them by
    // giving an empty list here.
    std::optional<QList<PickWrite>> onEmpty;
    // When set, "Pilih" on an empty list shows this error and the picker stays open.
    QString refuseEmpty;
    // Runs before the values are written (a caller that resets its window first).
    std::function<void()> beforeChoice;
    // Runs after the values are written, with the chosen row (empty when the list was empty), for
    // values a caller composes itself ("[" + NIMP + "]" + name, an age).
    std::function<void(const PickedRow&)> chosen;
    // A choice that needs a further step (an elder's PIN): "Pilih" hands the row to it, and only
    // when it returns true are the values written and the picker closed; otherwise the picker stays
    // open for another choice.
    std::function<bool(const PickedRow&)> confirm;
};

// How one picker lists its officers.
struct OfficerList {
    QString header;    // "Cari NIMP"
    QString prompt;    // "[Ketik Nama Majelis Disini]"
    QString select;    // the select line
    QStringList where; // the lines after it, with the name parameter
    QString nameParam; // bound to the search box as a "contains" pattern
    QList<QPair<QString, QString>> params;
    QList<GridColumn> columns;
};

// The officer pickers: small borderless windows that list officers by name as the user types and
// write the chosen one into the calling window, as the caller's request says.
class OfficerPickerWindow : public PickerFrame {
    Q_OBJECT
public:
    // Shows the picker modally for one caller. True when "Pilih" wrote into the caller; false after
    // "Close", which writes nothing.
    bool pick(const OfficerPick& request);

protected:
    OfficerPickerWindow(const QString& className, OfficerList list);

    QString openingPrompt() const override;
    void prepareSearch(TQuery* q, const QString& namePattern) override;
    bool choose(TQuery* list) override;

private:
    OfficerList m_list;
    std::optional<OfficerPick> m_request;
};

// Active elder and deacon terms; returns the term number NIMP.
class TFCariNIM : public OfficerPickerWindow {
    Q_OBJECT
public:
    TFCariNIM();
    // The board window shows the term's office, period, status and photo.
    static const QString BoardSelect;
    // The group window also shows the member's sector, sex, age and photo.
    static const QString GroupSelect;
};

// Active pastors; returns the NIP.
class TFCariNIP : public OfficerPickerWindow {
    Q_OBJECT
public:
    TFCariNIP();
};

// Vicars who are active or being confirmed; returns the NIV.
class TFCariNIV : public OfficerPickerWindow {
    Q_OBJECT
public:
    TFCariNIV();
};

// Practicum students of every status; returns the NIM.
class TFCariNIMPra : public OfficerPickerWindow {
    Q_OBJECT
public:
    TFCariNIMPra();
};

bool pickElder(const OfficerPick& request);
bool pickPastor(const OfficerPick& request);
bool pickVicar(const OfficerPick& request);
bool pickStudent(const OfficerPick& request);

} // namespace talwen
