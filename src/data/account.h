#pragma once

#include <QString>

namespace talwen {

class TDM;

// "One workstation per account", tied to the live session: a logged-in session holds a named
// server lock for its account, which the server drops when the connection dies (a crash, a power
// cut, a killed program). The user row's active = "Y" is what the administration shows; a "Y"
// left behind by a session that is gone no longer keeps the account out.
namespace Account {

// Takes the account for this session and marks it active. False when a live session holds it.
bool claim(TDM* dm, const QString& userName);
// Marks the account inactive and lets it go.
void release(TDM* dm, const QString& userName);

} // namespace Account
} // namespace talwen
