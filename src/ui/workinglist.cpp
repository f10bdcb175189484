#include "workinglist.h"

#include "msg.h"

#include "data/dm.h"

namespace talwen {

WorkingListGuard::WorkingListGuard(std::function<void()> reload)
    : m_reload(std::move(reload)) {}

void WorkingListGuard::loaded() {
    m_generation = DM ? DM->connectionGeneration() : 0;
}

bool WorkingListGuard::lost() const {
    if (!DM)
        return false;
    // A connection the server or the network dropped still looks open until it is used: ask the
    // server, so a list that is already gone is noticed before the save, not half-way through it.
    DM->checkConnection();
    return DM->connectionGeneration() != m_generation;
}

bool WorkingListGuard::readyToSave() {
    if (!lost())
        return true;
    Msg::warning(lostMessage());
    if (m_reload)
        m_reload();
    loaded();
    return false;
}

QString WorkingListGuard::lostMessage() {
    return QStringLiteral("Daftar pada form ini hilang karena koneksi ke database terputus; daftar telah "
                          "dimuat ulang dari data yang tersimpan. Periksa kembali lalu Simpan.");
}

} // namespace talwen
