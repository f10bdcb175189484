/*
 * Tests `amountInWords`, which turns an amount given as a decimal string or as a whole `qint64`
 * into Indonesian number words. The rows cover group and scale boundaries up to the largest
 * allowed amount, 10^15 - 1. Cents are rounded to two decimals and then dropped, and zero words as
 * an empty string. Amounts at or above 10^15, negative amounts and text that is not a plain
 * decimal all throw `ConversionError` with a fixed message. `words()` also feeds the integer
 * overload whenever the string parses as a whole number, so the two overloads must give the same
 * words.
 */
#include "contributions/terbilang.h"
#include "data/dberror.h"

#include <QtTest>

using namespace talwen;

class TestAmountWords : public QObject {
    Q_OBJECT
private slots:
    void words_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        // The examples of the receipt's wording.
        QTest::newRow("50000") << "50000"
                               << "lima puluh ribu";
        QTest::newRow("1000") << "1000"
                              << "seribu";
        QTest::newRow("1001") << "1001"
                              << "seribu satu";
        QTest::newRow("11000") << "11000"
                               << "sebelas ribu";
        QTest::newRow("101000") << "101000"
                                << "seratus satu ribu";
        QTest::newRow("150000") << "150000"
                                << "seratus lima puluh ribu";
        QTest::newRow("1000000") << "1000000"
                                 << "satu juta";
        QTest::newRow("1234567") << "1234567"
                                 << "satu juta dua ratus tiga puluh empat ribu lima ratus enam puluh tujuh";
        QTest::newRow("111111") << "111111"
                                << "seratus sebelas ribu seratus sebelas";
        // The cents are dropped rather than rounded into the whole rupiah: .67 does not lift 12345
        // to 12346.
        QTest::newRow("12345.67") << "12345.67"
                                  << "dua belas ribu tiga ratus empat puluh lima";
        // Amounts below one rupiah, such as 0.5, become 0.50, lose their cents and word as an
        // empty string rather than throwing.
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("0.5") << "0.5"
                             << "";
        // Boundaries.
        QTest::newRow("10") << "10"
                            << "sepuluh";
        QTest::newRow("11") << "11"
                            << "sebelas";
        QTest::newRow("19") << "19"
                            << "sembilan belas";
        QTest::newRow("100") << "100"
                             << "seratus";
        // A decimal string does not parse with `toLongLong`, so rows like this one test only the
        // string overload.
        QTest::newRow("10^6") << "1000000.00"
                              << "satu juta";
        QTest::newRow("10^9") << "1000000000"
                              << "satu milyar";
        QTest::newRow("10^12") << "1000000000000"
                               << "satu trilyun";
        QTest::newRow("10^15-1") << "999999999999999"
                                 << "sembilan ratus sembilan puluh sembilan trilyun "
                                    "sembilan ratus sembilan puluh sembilan milyar "
                                    "sembilan ratus sembilan puluh sembilan juta "
                                    "sembilan ratus sembilan puluh sembilan ribu "
                                    "sembilan ratus sembilan puluh sembilan";
        // "se" belongs to the thousands group alone.
        QTest::newRow("1001000") << "1001000"
                                 << "satu juta seribu";
        QTest::newRow("1000001") << "1000001"
                                 << "satu juta satu";
        QTest::newRow("21000") << "21000"
                               << "dua puluh satu ribu";
        // The scale words are joined only where their group is non-zero, so the empty million and
        // thousand groups between the milyar and the final one add no words.
        QTest::newRow("1 milyar 1") << "1000000001"
                                    << "satu milyar satu";
        // Rounding to two decimals comes before the decimals are dropped.
        QTest::newRow("0.995") << "0.995"
                               << "satu";
        QTest::newRow("999.994") << "999.994"
                                 << "sembilan ratus sembilan puluh sembilan";
        QTest::newRow("999.995") << "999.995"
                                 << "seribu";
        // Negative zero counts as zero and is not refused as negative; it is not a whole number
        // for `toLongLong`, so only the string form is tried.
        QTest::newRow("-0.00") << "-0.00"
                               << "";
    }
    void words() {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(amountInWords(amount), words);
        bool whole = false;
        // `whole` becomes true only for plain integer strings such as "1234567" or "0"; decimals,
        // letters and the empty string skip the integer overload.
        const qint64 rupiah = amount.toLongLong(&whole);
        if (whole)
            QCOMPARE(amountInWords(rupiah), words);
    }

    void refused_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString tooLarge = "Maaf...Jumlah uang terlalu besar, paling banyak 999.999.999.999.999 rupiah";
        const QString negative = "Maaf...Jumlah uang tidak boleh kurang dari 0 (nol)";
        QTest::newRow("10^15") << "1000000000000000" << tooLarge;
        QTest::newRow("10^15 with cents") << "1000000000000000.00" << tooLarge;
        // The limit is applied after rounding: 999999999999999.995 rounds to 10^15 and is refused,
        // although its whole part is within range.
        QTest::newRow("rounds up to 10^15") << "999999999999999.995" << tooLarge;
        QTest::newRow("10^18") << "1000000000000000000" << tooLarge;
        QTest::newRow("-1") << "-1" << negative;
        // A negative amount is refused even when it is smaller than a rupiah and would word as
        // nothing.
        QTest::newRow("-0.01") << "-0.01" << negative;
        QTest::newRow("letters") << "lima"
                                 << "Maaf...'lima' bukan jumlah uang";
        QTest::newRow("empty") << ""
                               << "Maaf...'' bukan jumlah uang";
        // Thousands separators and a decimal comma are not accepted; the message quotes the input
        // as it was given.
        QTest::newRow("separator") << "50.000,00"
                                   << "Maaf...'50.000,00' bukan jumlah uang";
    }
    // No exception means the row fails; an exception of any type other than `ConversionError` also
    // fails the test, because it is not caught here.
    void refused() {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        try {
            amountInWords(amount);
            QFAIL("the amount was worded");
        } catch (const ConversionError& e) {
            QCOMPARE(e.text(), message);
        }
    }

    // The integer overload keeps the same limits: -1 and `MaxWordedAmount + 1` both throw.
    void refusedWhole() {
        QVERIFY_THROWS_EXCEPTION(ConversionError, amountInWords(qint64(-1)));
        QVERIFY_THROWS_EXCEPTION(ConversionError, amountInWords(MaxWordedAmount + 1));
    }
};

// No application object is needed for pure conversions.
QTEST_APPLESS_MAIN(TestAmountWords)
#include "tst_amount_words.moc"
