/*
 * Reads the adapter address from the system and lets NetworkProbe reuse it until it is older than
 * the maximum age; the timer is invalid before the first call, so that call always reads.
 */
#include "networkprobe.h"

#include <QNetworkInterface>

namespace talwen {

QString adapterAddress() {
    const QList<QNetworkInterface> adapters = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& adapter : adapters) {
        const auto flags = adapter.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        // An empty address, or one that is not six bytes, does not split into six parts and is
        // skipped.
        const QStringList bytes = adapter.hardwareAddress().split(QLatin1Char(':'));
        if (bytes.size() != 6)
            continue;
        const QString address = bytes.join(QLatin1Char('-')).toUpper();
        if (address != QLatin1String("00-00-00-00-00-00"))
            return address;
    }
    return {};
}

QString NetworkProbe::address() {
    if (!m_age.isValid() || m_age.elapsed() >= m_maxAgeMs) {
        m_address = adapterAddress();
        m_age.start();
    }
    return m_address;
}

} // namespace talwen
