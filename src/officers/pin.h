#pragma once

#include <QString>

namespace talwen::ElderPin {

// An elder confirms worship records with the PIN of his term of office (majelis.pswd), kept as a
// hash like the passwords.

// Stores the PIN of a term; false when there is no term with that number.
bool set(const QString& nimp, const QString& pin);

// True when typed is the PIN of the term. A term whose PIN was never set matches nothing. A PIN
// that an older version kept as typed still matches once and is then replaced by its hash.
bool verify(const QString& nimp, const QString& typed);

} // namespace talwen::ElderPin
