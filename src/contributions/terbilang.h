#pragma once

#include <QString>
#include <QtGlobal>

namespace talwen {

// The largest amount the receipts can state in words: 999,999,999,999,999 rupiah.
inline constexpr qint64 MaxWordedAmount = 999'999'999'999'999;

// An amount of rupiah in lower-case Indonesian words ("seratus lima puluh ribu"), as the receipts
// state it; callers append " rupiah". The amount is rounded to two decimals and the fraction is then
// dropped, so 12345.67 reads "dua belas ribu tiga ratus empat puluh lima" and 0.5 gives an empty
// text, as does 0. The amount is given as exact decimal text ("150000", "150000.00", "0.5"), the
// way the amount columns hold it. A negative amount, an amount of 10^15 or more and a text that is
// no amount are refused with a ConversionError in the system's words.
QString amountInWords(const QString& amount);
QString amountInWords(qint64 rupiah);

} // namespace talwen
