// Dates and whole numbers typed into boxes: any text is either refused or read, and a date read
// is shown again as a text that reads back as the same date.

#include "data/dberror.h"
#include "data/values.h"

#include <cstdint>
#include <cstdlib>

using namespace talwen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QDate date = parseShortDate(text);
    if (date.isValid() && parseShortDate(shortDate(date)) != date)
        std::abort();
    for (auto convert : {&toInteger, &toMoney}) {
        try {
            const qint64 value = convert(text);
            // What is read is what was typed: the same digits, at most a sign and leading zeros more.
            if (QString::number(value).size() > text.size())
                std::abort();
        } catch (const ConversionError&) {
        }
    }
    return 0;
}
