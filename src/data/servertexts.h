#pragma once

#include <QString>

namespace talwen {

// The system's messages for writes a replicated server refuses: a server that only serves reads
// (a replica, or a server set read-only), and a cluster node that has lost its cluster.
QString readOnlyText();
QString notInClusterText();

} // namespace talwen
