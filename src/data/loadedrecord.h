#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

namespace talwen {

class TQuery;

// A save or delete that the data no longer allows: the record was changed or deleted by another
// workstation since this window read it, or its validation was stored in between. The window
// shows the text and keeps what the user typed; nothing was written.
class Refused : public std::runtime_error {
public:
    explicit Refused(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Rows of another table that belong to a record and are saved with it (the officers on duty of a
// service, the lines of a receipt).
struct RecordPart {
    QString table;
    QString keyColumn;
};

// The stored state of the record a window has loaded, so that a save or delete never undoes what
// another workstation wrote after it was read.
//
// The state is a digest of every column of the record's row and of its parts' rows. It is taken
// when the window loads the record; the columns the window was filled from (the row of a search
// list, read perhaps a while before) count as they were shown. Before a save or delete writes
// anything, inside its transaction, the stored rows are read again under a lock and compared: a
// difference, or a record that is gone, refuses the save. A cluster gives the same guarantee: two
// saves of one record on two nodes conflict at commit, the loser runs again and then sees the
// change.
class LoadedRecord {
public:
    LoadedRecord(QString table, QString keyColumn, QList<RecordPart> parts = {});

    // Notes the record `key` as loaded. shown: the row the window's boxes were filled from (its
    // current row); its columns count with the values shown.
    void take(const QString& key, const TQuery* shown = nullptr);
    // A new record, or the window was reset.
    void forget();
    bool isLoaded() const { return !m_key.isEmpty(); }
    const QString& key() const { return m_key; }

    // Inside the saving transaction, before anything is written: refuses (throws Refused) when the
    // record `key` is the loaded one and was changed or deleted since. A key the window did not
    // load (a new record, a number typed by the user) is left to the caller.
    void verifySave(const QString& key) const;
    // The same before a delete.
    void verifyDelete(const QString& key) const;
    // Inside the saving transaction after the window's own writes: the stored state is now what
    // the window shows.
    void retake(const QString& key);

    // For a list that deletes the row it shows: refuses when the stored row is gone or differs in a
    // column the list shows.
    static void verifyShownRow(const QString& table, const QString& keyColumn, const QString& key,
                               const TQuery* shown);

    static QString changedText();
    static QString deletedText();
    static QString changedBeforeDeleteText();

private:
    // The digest of the stored record; empty when it is not stored.
    QByteArray digest(const QString& key, bool lock, const TQuery* shown) const;

    QString m_table;
    QString m_keyColumn;
    QList<RecordPart> m_parts;
    QString m_key;
    QByteArray m_digest;
};

} // namespace talwen
