#pragma once

#include <QString>

namespace talwen {

// Passwords and elder PINs are stored as Argon2id hashes (libsodium's string format, which carries
// its own salt and cost). Rows written by older versions may still hold the plain text; those are
// still accepted, and the caller then stores a hash instead.
namespace Passwords {

QString hash(const QString& plain);

struct Check {
    bool ok = false;
    bool isLegacyPlainText = false; // matched a stored plain text: the caller should store hash() now
};
Check verify(const QString& stored, const QString& typed);

bool isHash(const QString& stored);

} // namespace Passwords
} // namespace talwen
