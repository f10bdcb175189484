/*
 * Hashes and checks passwords with libsodium's Argon2id string functions, initialising the library
 * once on first use. verify chooses its path from the stored value: text that starts with
 * libsodium's hash prefix is checked by libsodium, and anything else is compared as plain text. A
 * plain match is flagged so the caller can replace it with hash().
 */
#include "passwords.h"

#include "dberror.h"

#include <sodium.h>

namespace talwen::Passwords {

namespace {
void ensureSodium() {
    // The static is set only on the first call, so sodium_init runs once; if it failed, every
    // later call throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw DbError(QStringLiteral("libsodium tidak dapat dipakai"));
}
} // namespace

bool isHash(const QString& stored) {
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

QString hash(const QString& plain) {
    ensureSodium();
    const QByteArray utf8 = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw DbError(QStringLiteral("Password tidak dapat di-hash (memori tidak cukup)"));
    return QString::fromLatin1(out);
}

Check verify(const QString& stored, const QString& typed) {
    Check result;
    if (isHash(stored)) {
        ensureSodium();
        const QByteArray hashText = stored.toLatin1();
        const QByteArray utf8 = typed.toUtf8();
        result.ok = crypto_pwhash_str_verify(hashText.constData(), utf8.constData(),
                                             static_cast<unsigned long long>(utf8.size())) == 0;
        return result;
    }
    // Older rows hold the password as typed; it must match exactly, letter case included.
    result.ok = stored == typed;
    result.isLegacyPlainText = result.ok;
    return result;
}

} // namespace talwen::Passwords
