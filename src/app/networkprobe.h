#pragma once

#include <QElapsedTimer>
#include <QString>

namespace talwen {

// The network indicator of the login window: the hardware address of the first network adapter
// that is up, is not the loopback and has a non-zero address, written as six upper-case hex pairs
// joined by "-" ("00-1A-2B-3C-4D-5E"). Empty when no adapter qualifies.
QString adapterAddress();

// The status timer asks a hundred times a second; asking the system that often would keep an idle
// program busy, so the answer is reused for a short while.
class NetworkProbe {
public:
    explicit NetworkProbe(int maxAgeMs = 2000)
        : m_maxAgeMs(maxAgeMs) {}
    QString address();

private:
    int m_maxAgeMs;
    QElapsedTimer m_age;
    QString m_address;
};

} // namespace talwen
