#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>
#include <functional>

namespace talwen {

class TDM;

// A window's list kept in one of the private working tables (officers on duty, followers, receipt
// lines …). Those tables belong to the connection: when the connection is lost and reopened, the
// list is gone. The window notes when it filled the list; before "Simpan" it asks whether the list
// is still the one the user built.
//
// When the connection dies in the middle of that save, the list the save started with is written
// back into the new connection's working table as soon as the connection is reopened, so the user
// saves again and loses nothing. A list lost at any other moment is reloaded from the stored record
// (or left empty for a new one) and the user is told; the save does not go on — an empty list is
// never stored over a stored one.
class WorkingListGuard {
public:
    // table: the working table that holds the list. reload fills it again from the stored record
    // (or leaves it empty for a new one).
    WorkingListGuard(QString table, std::function<void()> reload);
    ~WorkingListGuard();
    WorkingListGuard(const WorkingListGuard&) = delete;
    WorkingListGuard& operator=(const WorkingListGuard&) = delete;

    // Call after the working table was emptied or filled for the record on screen.
    void loaded();
    // True when the working table still holds the list the user built since loaded(), and keeps a
    // copy of it for the save that follows; otherwise shows the message, reloads, notes the new
    // connection and returns false.
    bool readyToSave();
    // True when the connection that held the list was replaced since loaded().
    bool lost() const;

    static QString lostMessage();

private:
    void keepCopy();
    void restoreCopy();

    QString m_table;
    std::function<void()> m_reload;
    quint64 m_generation = 0;

    // The list as the last save began.
    struct Copy {
        bool taken = false;
        quint64 generation = 0;
        quint64 writesBefore = 0;
        QStringList columns;
        QList<QVariantList> rows;
    } m_copy;
    QPointer<TDM> m_watched;
    QMetaObject::Connection m_reconnected;
};

} // namespace talwen
