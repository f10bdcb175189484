// The amount in words, from any text and any number: it either refuses with a ConversionError or
// gives lower-case words with single spaces, and whole digits read the same as their number.

#include "contributions/terbilang.h"
#include "data/dberror.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace talwen;

namespace {

void checkWords(const QString& words) {
    for (const QChar c : words) {
        if (c != QLatin1Char(' ') && (c < QLatin1Char('a') || c > QLatin1Char('z')))
            std::abort();
    }
    if (words.startsWith(QLatin1Char(' ')) || words.endsWith(QLatin1Char(' ')) ||
        words.contains(QLatin1String("  ")))
        std::abort();
}

bool plainDigits(const QString& text) {
    if (text.isEmpty() || text.size() > 15)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QString words = amountInWords(text);
        checkWords(words);
        const QString trimmed = text.trimmed();
        if (plainDigits(trimmed) && words != amountInWords(trimmed.toLongLong()))
            std::abort();
    } catch (const ConversionError&) {
    }

    if (size >= sizeof(qint64)) {
        qint64 rupiah = 0;
        std::memcpy(&rupiah, data, sizeof rupiah);
        const bool inRange = rupiah >= 0 && rupiah <= MaxWordedAmount;
        try {
            const QString words = amountInWords(rupiah);
            if (!inRange)
                std::abort();
            checkWords(words);
            if (words != amountInWords(QString::number(rupiah)))
                std::abort();
        } catch (const ConversionError&) {
            if (inRange)
                std::abort();
        }
    }
    return 0;
}
