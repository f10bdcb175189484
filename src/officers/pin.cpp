/*
 * Stores and checks an elder term's PIN in majelis.pswd, using the shared query DM->Q2 for every
 * step. set first looks the term up and writes the hash only when that row exists. verify reads
 * the stored value and lets Passwords decide whether the typed PIN matches it.
 */
#include "pin.h"

#include "data/dm.h"
#include "data/passwords.h"

namespace talwen::ElderPin {

bool set(const QString& nimp, const QString& pin) {
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("select nimp from majelis"), QStringLiteral("where nimp=:ni")});
    q->setText(QStringLiteral("ni"), nimp);
    q->open();
    // With no majelis row for that NIMP there is nothing to update, so the caller gets false.
    if (q->isEmpty())
        return false;
    q->setSql({QStringLiteral("update majelis set pswd=:ps"), QStringLiteral("where nimp=:ni")});
    q->setText(QStringLiteral("ps"), Passwords::hash(pin));
    q->setText(QStringLiteral("ni"), nimp);
    q->exec();
    return true;
}

bool verify(const QString& nimp, const QString& typed) {
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("select nimp,pswd from majelis"), QStringLiteral("where nimp=:ni")});
    q->setText(QStringLiteral("ni"), nimp);
    q->open();
    // A term whose pswd was never set has a null value here and fails before any comparison.
    if (q->isEmpty() || q->field(QStringLiteral("pswd")).isNull())
        return false;
    const Passwords::Check check = Passwords::verify(q->field(QStringLiteral("pswd")).asString(), typed);
    // A match against a value still kept as typed is rewritten through set. The next verify then
    // compares against the hash. This reuses Q2 only after the check result has been taken.
    if (check.ok && check.isLegacyPlainText)
        set(nimp, typed);
    return check.ok;
}

} // namespace talwen::ElderPin
