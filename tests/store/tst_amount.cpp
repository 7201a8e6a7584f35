/*
 * Tests the Amount helpers that read and write monetary values such as "12,5 €". readers runs each
 * row of readers_data through the readers that work on text: readCote and readForChart. When the
 * text has a Cp1252 form it also runs the readers that work on stored bytes: readStoredCote,
 * StoredCotes (as a double and as Exact ten-thousandths) and ChartCotes. Every reader must give
 * the answer the row expects. Other cases cover the two text forms of a double, the text of a
 * ten-thousandths count, half-to-even rounding and the unreadable-value message. The default
 * locale is set to French before any test runs.
 */
#include "store/amount.h"
#include "store/codec.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>

using Maybe = std::optional<double>;
using MaybeExact = std::optional<Amount::Exact>;

// Registering the optional types lets them be used as test-data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(Maybe)
Q_DECLARE_METATYPE(MaybeExact)

namespace {

// An empty optional is the expected answer of a reader that refuses the text.
const Maybe kNothing;
const MaybeExact kNoExact;

// Builds an exact answer with no large part; exact(125000) stands for 12,5, since the count is in
// ten-thousandths.
MaybeExact exact(qint64 tenThousandths)
{
    return Amount::Exact{tenThousandths, std::nullopt};
}

// Builds the answer for a value beyond the exact range: the double is kept in large and the
// ten-thousandths count is 0.
MaybeExact large(double value)
{
    return Amount::Exact{0, value};
}

// Compared as text, so that two NaN are the same answer and a failure shows both.
QByteArray shown(const Maybe& v)
{
    // Seventeen significant digits print any two different doubles differently, so a comparison of
    // texts tells them apart.
    return v ? QByteArray::number(*v, 'g', 17) : QByteArray("nothing");
}

QByteArray shown(const MaybeExact& v)
{
    if (!v)
        return "nothing";
    // A large answer shows its double and its ten-thousandths count, so a mismatch in either one
    // fails the row.
    if (v->large)
        return "large " + QByteArray::number(*v->large, 'g', 17) + " beside " +
               QByteArray::number(v->tenThousandths);
    return QByteArray::number(v->tenThousandths);
}

// French writes the decimal separator as a comma, as in "12,5 €".
const QLocale kFrench(QLocale::French, QLocale::France);

} // namespace

// The readers differ on purpose: the statistics and the rules refuse what the
// value chart quietly reads or leaves out. Each row pins all three.
class TestAmount : public QObject
{
    Q_OBJECT

private slots:
    // Readers and formatters given no locale then work in French.
    void initTestCase() { QLocale::setDefault(kFrench); }
    void readers_data();
    void readers();
    void formats_data();
    void formats();
    void tenThousandths_data();
    void tenThousandths();
    void roundsHalfToEven_data();
    void roundsHalfToEven();
    void unreadableText();
};

// Columns: the input text, the locale to read it in, and the expected answers of the Cote reader,
// the exact reader and the chart reader.
void TestAmount::readers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Maybe>("cote");
    QTest::addColumn<MaybeExact>("exact");
    QTest::addColumn<Maybe>("chart");
    const QLocale fr = kFrench;
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale c = QLocale::c();

    // 12,5 € is 12.5 × 10000 = 125000 ten-thousandths; a trailing zero in the decimals changes
    // nothing.
    QTest::newRow("amount and currency") << "12,5 €" << fr << Maybe(12.5) << exact(125000) << Maybe(12.5);
    QTest::newRow("trailing zero") << "12,50 €" << fr << Maybe(12.5) << exact(125000) << Maybe(12.5);
    // Empty or blank-only text counts as zero for the statistics readers, while the chart reader
    // leaves it out.
    QTest::newRow("empty") << "" << fr << Maybe(0) << exact(0) << kNothing;
    QTest::newRow("blanks only") << "   " << fr << Maybe(0) << exact(0) << kNothing;
    // Without a blank between the number and the currency, the statistics readers refuse the text,
    // while the chart reader still reads the number.
    QTest::newRow("no blank") << "12" << fr << kNothing << kNoExact << Maybe(12);
    QTest::newRow("no blank, decimals") << "12,50" << fr << kNothing << kNoExact << Maybe(12.5);
    // A leading blank or control character is accepted by the statistics readers and left out by
    // the chart; a leading no-break space is accepted by all three.
    QTest::newRow("blank first") << " 5 €" << fr << Maybe(5) << exact(50000) << kNothing;
    QTest::newRow("control first") << "\x01"
                                      "5 €"
                                   << fr << Maybe(5) << exact(50000) << kNothing;
    QTest::newRow("no-break space first") << "\u00A05 €" << fr << Maybe(5) << exact(50000) << Maybe(5);
    // A tab right before the separating blank is accepted; a tab alone in place of the blank, as
    // in the "tab, no blank" row, is refused by all three readers.
    QTest::newRow("tab before the blank") << "7\t €" << fr << Maybe(7) << exact(70000) << Maybe(7);
    QTest::newRow("blank first, tab before the blank")
        << " 7\t €" << fr << Maybe(7) << exact(70000) << kNothing;
    QTest::newRow("blanks around") << "  7 CAD  " << fr << Maybe(7) << exact(70000) << kNothing;
    QTest::newRow("tab, no blank") << "12,5\t€" << fr << kNothing << kNoExact << kNothing;
    QTest::newRow("negative") << "-3,25 €" << fr << Maybe(-3.25) << exact(-32500) << Maybe(-3.25);
    QTest::newRow("negative, other currency")
        << "-3,5 CAD" << fr << Maybe(-3.5) << exact(-35000) << Maybe(-3.5);
    QTest::newRow("plus sign") << "+5 €" << fr << Maybe(5) << exact(50000) << Maybe(5);
    QTest::newRow("four decimals") << "1,2345 €" << fr << Maybe(1.2345) << exact(12345) << Maybe(1.2345);
    // The fifth decimal rounds the count: 1,23456 gives 12345.6 ten-thousandths, read as 12346,
    // and the chart reads 1.2346.
    QTest::newRow("fifth decimal") << "1,23456 €" << fr << Maybe(1.23456) << exact(12346) << Maybe(1.2346);
    // The statistics round the fifth decimal on its digit, the chart on the double.
    QTest::newRow("half on the digits, below on the double")
        << "0,00015 €" << fr << Maybe(0.00015) << exact(2) << Maybe(0.0001);
    // A half on the fifth digit rounds away from zero: -2,00005 gives -20001, not -20000.
    QTest::newRow("fifth decimal away from zero")
        << "-2,00005 €" << fr << Maybe(-2.00005) << exact(-20001) << Maybe(-2.0001);
    QTest::newRow("fifth decimal below half")
        << "2,000049 €" << fr << Maybe(2.000049) << exact(20000) << Maybe(2);
    // The twenty nines round up past the last kept decimal, so the value becomes 10, or 100000
    // ten-thousandths.
    QTest::newRow("twenty decimals") << "9,99999999999999999999 €" << fr << Maybe(10) << exact(100000)
                                     << Maybe(10);
    QTest::newRow("one ten-thousandth")
        << "-0,0001 CAD" << fr << Maybe(-0.0001) << exact(-1) << Maybe(-0.0001);
    QTest::newRow("fifteen digits") << "123456789012,345 €" << fr << Maybe(123456789012.345)
                                    << exact(1234567890123450) << Maybe(123456789012.345);
    // The Cote answer keeps the double as read, while the exact reader rounds 1234567890,123456 to
    // 12345678901235 ten-thousandths.
    QTest::newRow("sixteen digits") << "1234567890,123456 €" << fr << Maybe(1234567890.123456)
                                    << exact(12345678901235) << Maybe(1234567890.1235);
    // Eighteen nines of ten-thousandths is the largest exact count in these rows; 1e14 would be
    // 1e18 ten-thousandths, and the next row expects it as a large answer instead.
    QTest::newRow("largest kept exact") << "99999999999999,9999 €" << fr << Maybe(99999999999999.9999)
                                        << exact(999999999999999999) << Maybe(99999999999999.9999);
    QTest::newRow("too large") << "100000000000000 €" << fr << Maybe(1e14) << large(1e14) << Maybe(1e14);
    // An exponent is accepted in either case: 1,5E3 is 1500, so 15000000 ten-thousandths.
    QTest::newRow("exponent") << "1,5E3 €" << fr << Maybe(1500) << exact(15000000) << Maybe(1500);
    QTest::newRow("small exponent") << "1e3 €" << fr << Maybe(1000) << exact(10000000) << Maybe(1000);
    // Infinities, NaN and values beyond the range of a double are refused by every reader.
    QTest::newRow("infinity") << "inf €" << fr << kNothing << kNoExact << kNothing;
    QTest::newRow("minus infinity") << "-inf €" << fr << kNothing << kNoExact << kNothing;
    QTest::newRow("not a number") << "nan €" << fr << kNothing << kNoExact << kNothing;
    QTest::newRow("beyond a double") << "1e400 €" << fr << kNothing << kNoExact << kNothing;
    // Even without a blank, the chart reader rounds 0,00005 up to 0.0001.
    QTest::newRow("no blank, fifth decimal") << "0,00005" << fr << kNothing << kNoExact << Maybe(0.0001);
    QTest::newRow("no blank, negative") << "-7,25" << fr << kNothing << kNoExact << Maybe(-7.25);
    // A decimal separator with no digits on one side still reads: "12," is 12 and ",5" is 0.5.
    QTest::newRow("trailing separator") << "12, €" << fr << Maybe(12) << exact(120000) << Maybe(12);
    QTest::newRow("leading separator") << ",5 €" << fr << Maybe(0.5) << exact(5000) << Maybe(0.5);
    QTest::newRow("words") << "douze €" << fr << kNothing << kNoExact << kNothing;
    QTest::newRow("letters") << "abc €" << fr << kNothing << kNoExact << kNothing;
    QTest::newRow("sign alone") << "- €" << fr << kNothing << kNoExact << kNothing;
    // In French the point is not a decimal separator, so "12.5" is refused.
    QTest::newRow("point is not the separator") << "12.5 €" << fr << kNothing << kNoExact << kNothing;
    // Reading stops at the first blank, so "1 000 €" is 1 with "000 €" taken as the currency.
    QTest::newRow("thousands cut at the blank") << "1 000 €" << fr << Maybe(1) << exact(10000) << Maybe(1);
    // A narrow no-break space or a no-break space between digits is refused by all three readers.
    QTest::newRow("no digit grouping") << "1\u202F000 €" << fr << kNothing << kNoExact << kNothing;
    QTest::newRow("no-break space inside") << "1\u00A0000 €" << fr << kNothing << kNoExact << kNothing;
    // The English locale reads a point as the decimal separator and refuses a comma; the C locale
    // also reads the point.
    QTest::newRow("point in English") << "12.5 $" << us << Maybe(12.5) << exact(125000) << Maybe(12.5);
    QTest::newRow("comma in English") << "1,000 $" << us << kNothing << kNoExact << kNothing;
    QTest::newRow("point in C") << "12.5 €" << c << Maybe(12.5) << exact(125000) << Maybe(12.5);
}

void TestAmount::readers()
{
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(Maybe, cote);
    QFETCH(MaybeExact, exact);
    QFETCH(Maybe, chart);

    // The two readers that take text are checked on every row, whatever the characters.
    QCOMPARE(shown(Amount::readCote(text, locale)), shown(cote));
    QCOMPARE(shown(Amount::readForChart(text, locale)), shown(chart));
    // Text with a character outside Cp1252 has no stored form, so the byte readers are not checked
    // on it.
    if (!Cp1252::canEncode(text))
        return;
    const QByteArray stored = Cp1252::encode(text);
    // The stored readers take the short way on plain amounts: same answers.
    QCOMPARE(shown(Amount::readStoredCote(stored, locale)), shown(cote));
    // One StoredCotes built for the row's locale answers both as a double and as an exact count.
    const Amount::StoredCotes reader(locale);
    QCOMPARE(shown(reader(stored)), shown(cote));
    QCOMPARE(shown(reader.exact(stored)), shown(exact));
    QCOMPARE(shown(Amount::ChartCotes(locale)(stored)), shown(chart));
}

// The statistics write their own exponent form; a Cote written back keeps
// Qt's, in the locale's digits.
void TestAmount::formats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("statistics");
    QTest::addColumn<QString>("stored");
    const QLocale fr = kFrench;
    QTest::newRow("decimal") << 12.5 << fr << "12,5"
                             << "12,5";
    QTest::newRow("whole") << 40.0 << fr << "40"
                           << "40";
    QTest::newRow("zero") << 0.0 << fr << "0"
                          << "0";
    QTest::newRow("negative zero") << -0.0 << fr << "0"
                                   << "0";
    QTest::newRow("negative") << -3.25 << fr << "-3,25"
                              << "-3,25";
    QTest::newRow("negative whole") << -3.0 << fr << "-3"
                                    << "-3";
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet both forms show 0,3 because they keep at most
    // 15 significant digits.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << fr << "0,3"
                                   << "0,3";
    QTest::newRow("no thousands separator") << 1500.0 << fr << "1500"
                                            << "1500";
    QTest::newRow("large") << 1234567.25 << fr << "1234567,25"
                           << "1234567,25";
    QTest::newRow("fifteen digits") << 123456789012345.0 << fr << "123456789012345"
                                    << "123456789012345";
    QTest::newRow("just below") << 999999999999999.0 << fr << "999999999999999"
                                << "999999999999999";
    // From sixteen integer digits on, both forms switch to an exponent, rounded to 15 significant
    // digits; statisticsText writes E15 where storedText writes E+15.
    QTest::newRow("sixteen digits round") << 1234567890123456.0 << fr << "1,23456789012346E15"
                                          << "1,23456789012346E+15";
    QTest::newRow("ten to the fifteenth") << 1e15 << fr << "1E15"
                                          << "1E+15";
    QTest::newRow("ten to the minus four") << 1e-4 << fr << "0,0001"
                                           << "0,0001";
    // Down to 1e-5, statisticsText still writes plain decimals, while storedText already writes
    // 1E-05, with a two-digit exponent.
    QTest::newRow("ten to the minus five") << 1e-5 << fr << "0,00001"
                                           << "1E-05";
    QTest::newRow("below ten to the minus five") << 9.5e-6 << fr << "9,5E-6"
                                                 << "9,5E-06";
    QTest::newRow("C locale") << 12.5 << QLocale::c() << "12.5"
                              << "12.5";
    QTest::newRow("English, no thousands separator")
        << 1234567.25 << QLocale(QLocale::English, QLocale::UnitedStates) << "1234567.25"
        << "1234567.25";
}

void TestAmount::formats()
{
    QFETCH(double, value);
    QFETCH(QLocale, locale);
    QTEST(Amount::statisticsText(value, locale), "statistics");
    QTEST(Amount::storedText(value, locale), "stored");
}

// Each value is a count of ten-thousandths, shown with at most 15 significant digits and no
// trailing zeros.
void TestAmount::tenThousandths_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal") << Q_INT64_C(125000) << "12,5";
    QTest::newRow("whole") << Q_INT64_C(400000) << "40";
    QTest::newRow("zero") << Q_INT64_C(0) << "0";
    QTest::newRow("negative") << Q_INT64_C(-32500) << "-3,25";
    QTest::newRow("one ten-thousandth") << Q_INT64_C(1) << "0,0001";
    QTest::newRow("fifteen digits") << Q_INT64_C(1234567890123450000) << "123456789012345";
    // 12345678901234567 ten-thousandths is 1234567890123,4567, which keeps 15 digits as
    // 1234567890123,46; the next row, ending in 47, rounds down to ,45.
    QTest::newRow("sixteenth digit rounds up") << Q_INT64_C(12345678901234567) << "1234567890123,46";
    QTest::newRow("sixteenth digit below half") << Q_INT64_C(12345678901234547) << "1234567890123,45";
    // 9999999999999,9999 rounds up at the fifteenth digit and carries all the way to
    // 10000000000000.
    QTest::newRow("rounding carries") << Q_INT64_C(99999999999999999) << "10000000000000";
    // The qint64 limits, about ±922337203685477,58, round to the same fifteen digits; the lowest
    // shows them with a minus sign.
    QTest::newRow("highest") << std::numeric_limits<qint64>::max() << "922337203685478";
    QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << "-922337203685478";
    QTest::newRow("tiny") << Q_INT64_C(-3) << "-0,0003";
}

void TestAmount::tenThousandths()
{
    QFETCH(qint64, value);
    QTEST(Amount::statisticsTextOfTenThousandths(value), "shown");
}

// Exact halves go to the even neighbour (12.5 to 12, 13.5 to 14, 0.5 to 0); other values go to the
// nearest whole number.
void TestAmount::roundsHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("12.5") << 12.5 << 12.0;
    QTest::newRow("13.5") << 13.5 << 14.0;
    QTest::newRow("33.33") << 100.0 / 3 << 33.0;
    QTest::newRow("66.67") << 200.0 / 3 << 67.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
}

void TestAmount::roundsHalfToEven()
{
    QFETCH(double, value);
    QTEST(Amount::roundHalfEven(value), "rounded");
}

// The message quotes the text it could not read.
void TestAmount::unreadableText()
{
    QCOMPARE(Amount::unreadable(u"12.5 €"),
             QStringLiteral("\"12.5 €\" n'est pas une valeur monétaire valable."));
}

QTEST_GUILESS_MAIN(TestAmount)
#include "tst_amount.moc"
