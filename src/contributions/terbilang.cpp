/*
 * Turns rupiah amounts into Indonesian words. The integer overload splits the amount into five
 * groups of three digits, from trilyun down to units, and words each non-zero group with
 * groupWords. The text overload checks exact decimal text, strips the sign and leading zeros, and
 * rounds to whole rupiah. It then hands the result to the integer overload. Both refuse negative
 * or too-large amounts by throwing ConversionError.
 */
#include "terbilang.h"

#include "data/dberror.h"

#include <QStringList>

namespace talwen {

namespace {

const char* const kDigits[] = {"",     "satu", "dua",   "tiga",    "empat",
                               "lima", "enam", "tujuh", "delapan", "sembilan"};
const char* const kGroups[] = {"trilyun", "milyar", "juta", "ribu", ""};
// Index of "ribu" in kGroups; only that group says "se" for a lone one.
constexpr int kThousands = 3;

QString digitWord(int d) {
    return QString::fromLatin1(kDigits[d]);
}

// The words of one group of three digits (0 to 999), each word followed by one space.
QString groupWords(int value, int group) {
    // Example: 215 gives h 2, t 1 and u 5, which reads "dua ratus lima belas ".
    const int h = value / 100;
    const int t = value / 10 % 10;
    const int u = value % 10;
    QString out;
    if (h == 1)
        out += QStringLiteral("seratus ");
    else if (h > 1)
        out += digitWord(h) + QStringLiteral(" ratus ");
    if (t == 1) {
        if (u == 0)
            out += QStringLiteral("sepuluh ");
        else if (u == 1)
            out += QStringLiteral("sebelas ");
        else
            out += digitWord(u) + QStringLiteral(" belas ");
    } else {
        if (t > 1)
            out += digitWord(t) + QStringLiteral(" puluh ");
        if (u == 1)
            // One thousand reads "seribu", but 101,000 reads "seratus satu ribu".
            out += (group == kThousands && h == 0 && t == 0) ? QStringLiteral("se") : QStringLiteral("satu ");
        else if (u > 1)
            out += digitWord(u) + QLatin1Char(' ');
    }
    // The units group has an empty name, so it adds no word.
    const QString name = QString::fromLatin1(kGroups[group]);
    if (!name.isEmpty())
        out += name + QLatin1Char(' ');
    return out;
}

[[noreturn]] void refuseTooLarge() {
    throw ConversionError(
        QStringLiteral("Maaf...Jumlah uang terlalu besar, paling banyak 999.999.999.999.999 rupiah"));
}

[[noreturn]] void refuseNegative() {
    throw ConversionError(QStringLiteral("Maaf...Jumlah uang tidak boleh kurang dari 0 (nol)"));
}

bool allDigits(const QString& s) {
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool hasNonZero(const QString& digits) {
    for (const QChar c : digits)
        if (c != QLatin1Char('0'))
            return true;
    return false;
}

} // namespace

QString amountInWords(qint64 rupiah) {
    if (rupiah < 0)
        refuseNegative();
    if (rupiah > MaxWordedAmount)
        refuseTooLarge();
    QString out;
    // The divisor is 10^12 for group 0 and drops by 1,000 per group. For example, 1,250,000 gives
    // values 0, 0, 1, 250 and 0, which reads "satu juta dua ratus lima puluh ribu".
    qint64 divisor = 1'000'000'000'000;
    for (int group = 0; group < 5; ++group, divisor /= 1000) {
        const int value = int(rupiah / divisor % 1000);
        if (value != 0)
            out += groupWords(value, group);
    }
    // Removes the trailing space each word leaves; an amount of 0 gives an empty text.
    return out.trimmed();
}

QString amountInWords(const QString& amount) {
    QString text = amount.trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    // allDigits is true on empty text, so ".5" and "5." pass, while "", "." and a lone sign are
    // refused.
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction))
        throw ConversionError(QStringLiteral("Maaf...'%1' bukan jumlah uang").arg(amount));

    // Round to two decimals, then drop them: only a rounding that carries into the whole part
    // (0.995 becomes 1.00) changes the words.
    bool carry = false;
    // Only a third decimal of 5 or more after cents of 99 changes the whole part. "0.995" carries
    // to 1, but "1.985" and "0.9949" do not.
    if (fraction.size() > 2) {
        const int cents = fraction.left(2).toInt();
        carry = fraction.at(2) >= QLatin1Char('5') && cents == 99;
    }
    // Leading zeros are dropped before the length check, so "000150000" counts as six digits.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // Fifteen digits stay within MaxWordedAmount. A carry on 999,999,999,999,999.995 reaches
    // 10^15, which the integer overload refuses.
    if (whole.size() > 15)
        refuseTooLarge();
    qint64 rupiah = whole.toLongLong() + (carry ? 1 : 0);
    // "-0" and "-0.00" pass as zero, but "-0.5" is refused even though it would round to zero.
    if (negative && (rupiah != 0 || hasNonZero(fraction)))
        refuseNegative();
    return amountInWords(rupiah);
}

} // namespace talwen
