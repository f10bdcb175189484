#pragma once

#include <QStringList>

namespace talwen::stress {

// The hidden "stress-worker" command: one workstation of a stress run. It opens the real windows
// headless, fills them like a user and presses "Simpan", and writes every save to its standard
// output for the checker. Connection settings come from the usual configuration.
int runWorker(const QStringList& args);

// The elders, pastor, church and default photos a run's windows need, written once into the
// scratch database before the workers start.
struct SeedElder {
    QString nimp;
    QString nij;
    QString name;
};
const QList<SeedElder>& seedElders();

} // namespace talwen::stress
