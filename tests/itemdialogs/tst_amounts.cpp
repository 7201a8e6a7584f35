/*
 * Checks, under a French default locale, the logic behind the amount and date boxes with no
 * widgets involved. AmountText turns typed amounts into a normal text and into display strings,
 * Calculator is fed one key at a time, and DatePattern derives a fixed-width mask from a locale.
 * Each row pins the exact expected text, so rounding, separators, blanks and refused input are all
 * fixed.
 */
#include "itemdialogs/amounttext.h"
#include "itemdialogs/calculator.h"
#include "itemdialogs/datepattern.h"

#include <QtTest>

class TestAmounts : public QObject
{
    Q_OBJECT

private slots:
    // Every expected text below assumes this locale: a comma as decimal separator, "Erreur", and
    // the dd/MM/yyyy layout of the default DatePattern.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Normal form: at most two decimals, rounded half away from zero on the digits as typed,
    // trailing zeros dropped, and zero or blank giving "". For example "2.675" gives "2,68", where
    // rounding the double 2.675 would give 2,67. Either separator is accepted, but only once.
    void normalize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("normal");
        QTest::newRow("point") << "12.5" << true << "12,5";
        QTest::newRow("comma, trailing zero") << "12,50" << true << "12,5";
        QTest::newRow("whole") << "7" << true << "7";
        QTest::newRow("zero") << "0" << true << "";
        QTest::newRow("zero with decimals") << "0,00" << true << "";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("rounded up on the typed digits") << "2.675" << true << "2,68";
        QTest::newRow("rounded down") << "2.674" << true << "2,67";
        QTest::newRow("carry into the units") << "9.999" << true << "10";
        QTest::newRow("negative, away from zero") << "-1.005" << true << "-1,01";
        QTest::newRow("rounds to zero") << "-0.004" << true << "";
        QTest::newRow("leading zeros") << "007,10" << true << "7,1";
        QTest::newRow("no units") << ".5" << true << "0,5";
        QTest::newRow("no decimals after separator") << "12." << true << "12";
        QTest::newRow("blanks around") << "  3,10  " << true << "3,1";
        QTest::newRow("two separators") << "1.234,5" << false << "";
        QTest::newRow("inner blank") << "1 234" << false << "";
        QTest::newRow("letters") << "douze" << false << "";
        QTest::newRow("sign alone") << "-" << false << "";
        QTest::newRow("exponent") << "1e5" << false << "";
    }
    void normalize()
    {
        QFETCH(QString, typed);
        QFETCH(bool, readable);
        QFETCH(QString, normal);
        const std::optional<QString> got = AmountText::normalize(typed);
        QCOMPARE(got.has_value(), readable);
        if (readable)
            QCOMPARE(*got, normal);
        // read() takes the same rules but has no value for blank input, even though normalize
        // gives "" for it; "0" still reads.
        QCOMPARE(AmountText::read(typed).has_value(), readable && !typed.trimmed().isEmpty());
    }

    // The locale passed in picks the separator of the result, e.g. the C locale gives "12.5".
    void normalizeUsesTheUsersSeparator()
    {
        QCOMPARE(AmountText::normalize(u"12,5", QLocale::c()), QString("12.5"));
        QCOMPARE(AmountText::normalize(u"12.5", QLocale(QLocale::English, QLocale::UnitedStates)),
                 QString("12.5"));
    }

    // Amount, a blank, then the currency; an empty amount gives an empty text, not a bare
    // currency.
    void cote()
    {
        QCOMPARE(AmountText::cote("12,5", "€"), QString("12,5 €"));
        QCOMPARE(AmountText::cote("7", "CAD"), QString("7 CAD"));
        QCOMPARE(AmountText::cote("", "€"), QString());
    }

    // Display always shows two decimals and groups thousands. The group separator is taken from
    // the locale instead of being written out, because its character comes from the locale data;
    // zero shows nothing.
    void display()
    {
        const QString group = QLocale().groupSeparator();
        QCOMPARE(AmountText::display(1234.5, "€"), QString("1" + group + "234,50 €"));
        QCOMPARE(AmountText::display(12.5, "CAD"), QString("12,50 CAD"));
        QCOMPARE(AmountText::display(0, "€"), QString());
    }

    // B rubs out a digit, N changes the sign and C clears. Operators apply from left to right with
    // no precedence: "2+3*" already shows 5, then "4=" gives 20. A second operator replaces the
    // first, so "6+-2=" is 6-2=4, and a second separator is ignored.
    void calculator_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typing") << "12,5"
                                << "12,5";
        QTest::newRow("sum") << "12,5+7,5="
                             << "20";
        QTest::newRow("left to right") << "2+3*4="
                                       << "20";
        QTest::newRow("running result") << "2+3*"
                                        << "5";
        QTest::newRow("division") << "10/4="
                                  << "2,5";
        QTest::newRow("division by zero") << "5/0="
                                          << "Erreur";
        QTest::newRow("digit after error starts again") << "5/0=7"
                                                        << "7";
        QTest::newRow("operator changed") << "6+-2="
                                          << "4";
        QTest::newRow("one separator") << "1..5"
                                       << "1,5";
        QTest::newRow("rub out") << "123B"
                                 << "12";
        QTest::newRow("change sign") << "5N+2="
                                     << "-3";
        QTest::newRow("clear") << "9+9C"
                               << "0";
        QTest::newRow("new number after result") << "2+2=7"
                                                 << "7";
    }
    void calculator()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        Calculator c;
        for (const QChar k : keys)
            c.press(k);
        QCOMPARE(c.display(), shown);
    }

    // setValue seeds the calculator with the box's number, so 12.5, then *, 2 and = gives 25.
    void calculatorStartsFromTheBoxValue()
    {
        Calculator c;
        c.setValue(12.5);
        c.press(u'*');
        c.press(u'2');
        c.press(u'=');
        QCOMPARE(c.value(), 25.0);
    }

    // The format follows the locale's order and separator; the empty text keeps the separators and
    // puts blanks where the digits go, and text() and date() convert both ways.
    void datePattern_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("christmas");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "dd/MM/yyyy"
                                << "  /  /    "
                                << "25/12/2003";
        QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates) << "MM/dd/yyyy"
                                  << "  /  /    "
                                  << "12/25/2003";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "dd.MM.yyyy"
                                << "  .  .    "
                                << "25.12.2003";
    }
    void datePattern()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, format);
        QFETCH(QString, empty);
        QFETCH(QString, christmas);
        const DatePattern p(locale);
        QCOMPARE(p.format(), format);
        QCOMPARE(p.emptyText(), empty);
        QCOMPARE(p.text(QDate(2003, 12, 25)), christmas);
        QCOMPARE(p.date(christmas), QDate(2003, 12, 25));
        QVERIFY(p.fits(empty));
    }

    void dateFits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::newRow("complete") << "25/12/2003" << true;
        QTest::newRow("partly typed") << "25/12/    " << true;
        QTest::newRow("empty pattern") << "  /  /    " << true;
        QTest::newRow("two-digit year") << "25/12/03" << false;
        QTest::newRow("other separator") << "25-12-2003" << false;
        QTest::newRow("words") << "vers 1900" << false;
    }
    // The default pattern takes the French layout here. A text fits when it has the mask's exact
    // width and separators, blanks standing for digits not yet typed, so "25/12/03" is too short.
    void dateFits()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QCOMPARE(DatePattern().fits(text), fits);
    }
};

// Runs under a QCoreApplication, without widgets.
QTEST_GUILESS_MAIN(TestAmounts)
#include "tst_amounts.moc"
