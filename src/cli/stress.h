#pragma once

#include <QStringList>

namespace talwen::stress {

// "stress [--workers N] [--saves M] [--hosts HOST:PORT,...] [--keep]": a scratch database, N
// workstations saving at once through the windows' own save code, then the checks.
int runStress(const QStringList& args);

// The hidden "stress-check DATABASE RESULTS": the checks alone, on a database a run with --keep
// left behind, against that run's result files.
int runCheck(const QStringList& args);

} // namespace talwen::stress
