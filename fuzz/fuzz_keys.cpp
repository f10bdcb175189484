// The keys of every family: reading the counter of any stored text never fails and gives either
// -1 or a number of the rule's digits; a key made for a counter either reads back as that counter
// or is refused, and a counter of the rule's width with a well-formed family number is never
// refused.
//
// Input: one byte picks the family, eight bytes the counter, four the day, the rest is text (the
// stored key to read, and the family number, sex or period the rule is made for).

#include "data/dberror.h"
#include "data/keys.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace talwen;

namespace {

KeyRule ruleFor(int family, const QDate& day, const QString& text, bool* wellFormed) {
    *wellFormed = true;
    switch (family % 14) {
    case 0:
        return Keys::family();
    case 1: {
        // A family number as stored ("NK-" and five digits) when the text is one.
        const KeyRule r = Keys::member(text);
        *wellFormed = text.size() == 8 && text.startsWith(QLatin1String("NK-")) &&
                      counterInKey(Keys::family(), text) >= 0;
        return r;
    }
    case 2:
        return Keys::registration(day);
    case 3:
        return Keys::baptism(day);
    case 4:
        return Keys::catechism(day);
    case 5:
        return Keys::marriage(day);
    case 6:
        return Keys::attestation(day);
    case 7:
        return Keys::elderTerm(text);
    case 8:
        return Keys::worship(QStringLiteral("IM-"), day);
    case 9:
        return Keys::worship(QStringLiteral("IS-"), day);
    case 10:
        return Keys::worship(QStringLiteral("IP-"), day);
    case 11:
        return Keys::worship(QStringLiteral("IY-"), day);
    case 12:
        return Keys::worship(QStringLiteral("IG-"), day);
    default:
        return Keys::mpagReceipt(text, day);
    }
}

qint64 power10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 13)
        return 0;
    qint64 counter = 0;
    std::memcpy(&counter, data + 1, sizeof counter);
    quint32 dayBits = 0;
    std::memcpy(&dayBits, data + 9, sizeof dayBits);
    // Days from the year 1858 to 2405, and now and then an invalid one.
    const QDate day = dayBits % 1000 == 0 ? QDate() : QDate::fromJulianDay(2400000 + dayBits % 200000);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 13), qsizetype(size - 13));

    bool wellFormed = false;
    const KeyRule rule = ruleFor(data[0], day, text, &wellFormed);
    const qint64 limit = power10(rule.counterLength);

    const qint64 read = counterInKey(rule, text);
    if (read != -1 && (read < 0 || read >= limit || !text.startsWith(rule.prefix, Qt::CaseInsensitive)))
        std::abort();

    // A counter of exactly the rule's digits, as the numbering gives out.
    const bool fits = counter >= limit / 10 && counter < limit;
    try {
        const QString key = keyFor(rule, counter);
        if (counterInKey(rule, key) != counter)
            std::abort();
    } catch (const DbError&) {
        if (fits && wellFormed && day.isValid())
            std::abort();
    }
    return 0;
}
