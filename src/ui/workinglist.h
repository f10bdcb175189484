#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace talwen {

// A window's list kept in one of the private working tables (officers on duty, followers, receipt
// lines …). Those tables belong to the connection: when the connection is lost and reopened, the
// list is gone. The window notes when it filled the list; before "Simpan" it asks whether the list
// is still the one the user built. If not, the user is told, the list is reloaded from the stored
// record, and the save does not go on — an empty list is never stored over a stored one.
class WorkingListGuard {
public:
    // reload fills the working table again from the stored record (or leaves it empty for a new one).
    explicit WorkingListGuard(std::function<void()> reload);

    // Call after the working table was emptied or filled for the record on screen.
    void loaded();
    // True when the working table still holds the list the user built since loaded(); otherwise
    // shows the message, reloads, notes the new connection and returns false.
    bool readyToSave();
    // True when the connection that held the list was replaced since loaded().
    bool lost() const;

    static QString lostMessage();

private:
    std::function<void()> m_reload;
    quint64 m_generation = 0;
};

} // namespace talwen
