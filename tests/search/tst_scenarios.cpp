/*
 * Checks the Scenarios summaries. Each one reads the items of the folders passed by index and
 * writes a single French sentence into the given text, with bold figures and carriage returns.
 * Each case writes items through the Folders helper, then calls Scenarios::run with a scenario
 * kind, the session, folder indices and Parameters, and checks the outcome and the text. A failed
 * run leaves the text untouched and reports an error or information outcome. The cases also cover
 * ties, folder order, unreadable files and the amount text built for the value box.
 */
#include "folderfiles.h"
#include "search/scenarios.h"

#include <QtTest>

using V = ItemValue::Index;
using Kind = CollectionSession::Outcome::Kind;

namespace {

// Builds item 001 with Type, Annee, Quantite and Cote, the values the scenarios read; the quantity
// defaults to 1 and the Cote to empty.
ItemRecord dated(const QString& type, const QString& annee, const QString& quantity = "1",
                 const QString& cote = {})
{
    return item("001", {{V::Type, type}, {V::Annee, annee}, {V::Quantite, quantity}, {V::Cote, cote}});
}

} // namespace

class TestScenarios : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void results_data();
    void results();
    void stops_data();
    void stops();
    void missingYIsRefused();
    void yearsInEitherOrderCountAlike();
    void noFolderTicked_data();
    void noFolderTicked();
    void foldersComeInTheOrderGiven();
    void aFolderThatCannotBeReadOutranksABadValue();
    void amountBoxText_data();
    void amountBoxText();
};

void TestScenarios::initTestCase()
{
    // The expected sentences and amounts use French forms with decimal commas, so the default
    // locale is set once before any case runs.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestScenarios::results_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<ItemList>("items");
    QTest::addColumn<Scenarios::Parameters>("parameters");
    QTest::addColumn<QString>("text");

    Scenarios::Parameters pays;
    pays.field = V::Pays;
    pays.fieldName = "Pays";
    pays.y = "france";
    // Only whole values equal to Y, up to plain-letter case, are counted, and their quantities are
    // summed: France 2 plus FRANCE 3 gives 5. Frânce, France with a trailing blank and La France
    // are left out.
    QTest::newRow("value count folds plain letters only")
        << int(Scenarios::ValueCount)
        << ItemList{item("1", {{V::Pays, "France"}, {V::Quantite, "2"}}),
                    item("2", {{V::Pays, "FRANCE"}, {V::Quantite, "3"}}),
                    item("3", {{V::Pays, "Frânce"}, {V::Quantite, "7"}}),
                    item("4", {{V::Pays, "France "}, {V::Quantite, "11"}}),
                    item("5", {{V::Pays, "La France"}, {V::Quantite, "13"}})}
        << pays << "Le nombre d'objets ayant pour Pays la valeur france est <b>5</b>";
    Scenarios::Parameters blanks = pays;
    blanks.y = " france ";
    // Y is not trimmed, so its blanks must match the value's blanks and are written back into the
    // sentence as given.
    QTest::newRow("value count keeps the blanks of Y")
        << int(Scenarios::ValueCount) << ItemList{item("1", {{V::Pays, " France "}, {V::Quantite, "2"}})}
        << blanks << "Le nombre d'objets ayant pour Pays la valeur  france  est <b>2</b>";

    Scenarios::Parameters euro;
    euro.currency = "€";
    // Écu and Louis tie at 12,5 €, and only a strictly larger Cote replaces the best so far, so
    // the earlier Écu wins. The name is Type and Annee followed by a carriage return.
    QTest::newRow("most valuable, first of the ties")
        << int(Scenarios::MostValuable)
        << ItemList{dated("Franc", "1960", "1", "2,5 €"), dated("Écu", "1790", "1", "12,5 €"),
                    dated("Louis", "1720", "1", "12,5 €")}
        << euro
        << "L'objet ayant la plus grande valeur est <b>Écu 1790\r</b> et sa valeur est de <b>12,5 €</b>";
    // Neither an empty Cote nor a negative one beats the starting zero, so the name and the value
    // both stay empty.
    QTest::newRow("most valuable, nothing above zero")
        << int(Scenarios::MostValuable)
        << ItemList{dated("Franc", "1960", "1", ""), dated("x", "", "1", "-2 €")} << euro
        << "L'objet ayant la plus grande valeur est <b>\r</b> et sa valeur est de <b></b>";
    // The quantity beaucoup is never read here, so it raises no error.
    QTest::newRow("most valuable does not read quantities")
        << int(Scenarios::MostValuable) << ItemList{dated("Franc", "1960", "beaucoup", "3 €")} << euro
        << "L'objet ayant la plus grande valeur est <b>Franc 1960\r</b> et sa valeur est de <b>3 €</b>";

    // Items with a quantity above 1 count once each: b and c give 2, not their 1 plus 4 extra
    // copies.
    QTest::newRow("duplicates count items, not copies")
        << int(Scenarios::Duplicates)
        << ItemList{dated("a", "", "1"), dated("b", "", "2"), dated("c", "", "5")} << Scenarios::Parameters{}
        << "Le nombre d'objets ayant des doubles est <b>2</b>";

    Scenarios::Parameters ten;
    ten.amount = 10;
    ten.amountText = "10,00 €";
    // Only a Cote strictly above the amount counts, and each counted item adds its quantity: a
    // adds 3, while b at exactly 10,00 € and c without a Cote add nothing. amountText only appears
    // in the sentence.
    QTest::newRow("above a value, strictly")
        << int(Scenarios::AboveValue)
        << ItemList{dated("a", "", "3", "10,50 €"), dated("b", "", "4", "10,00 €"), dated("c", "", "9", "")}
        << ten << "Le nombre d'objets ayant une valeur supérieure à 10,00 € est <b>3</b>";

    Scenarios::Parameters years;
    years.from = 2007;
    years.to = 2000;
    // Both bounds are included whichever box holds the larger year: a 2 plus b 3 plus e 11 gives
    // 16, since blanks around 2003 are accepted. 1999, 2008, an empty year and deux mille fall
    // outside, and g adds nothing without stopping the run. The sentence keeps the boxes in the
    // order given.
    QTest::newRow("year range, bounds included, boxes in order")
        << int(Scenarios::YearRange)
        << ItemList{dated("a", "2000", "2"), dated("b", "2007", "3"),       dated("c", "1999", "5"),
                    dated("d", "2008", "7"), dated("e", " 2003 ", "11"),    dated("f", "", "13"),
                    dated("g", "2004", "x"), dated("h", "deux mille", "17")}
        << years << "Le nombre d'objets ayant l'année entre 2007 et 2000 est <b>16</b>";

    // Years that do not read as numbers, here empty and vers 1900, are skipped. a and b tie at
    // 1990 and the first one seen is kept.
    QTest::newRow("oldest and newest, first of the ties")
        << int(Scenarios::OldestNewest)
        << ItemList{dated("a", "1990"), dated("b", "1990"), dated("c", ""), dated("d", "2001"),
                    dated("e", "vers 1900")}
        << Scenarios::Parameters{}
        << "L'objet le plus ancien est <b>a 1990</b>\r Le plus récent est <b>d 2001</b>";
    // The sentence shows the year as read, 42, not the stored text with its blanks and leading
    // zeros.
    QTest::newRow("oldest and newest write the year read")
        << int(Scenarios::OldestNewest) << ItemList{dated("a", " 0042 ")} << Scenarios::Parameters{}
        << "L'objet le plus ancien est <b>a 42</b>\r Le plus récent est <b>a 42</b>";

    // b and c tie at 5, and the first one seen is kept.
    QTest::newRow("greatest quantity, first of the ties")
        << int(Scenarios::GreatestQuantity)
        << ItemList{dated("a", "1990", "2"), dated("b", "1991", "5"), dated("c", "1992", "5")}
        << Scenarios::Parameters{}
        << "L'objet en plus grande quantité est <b>b 1991</b>\r<b>5</b> Exemplaire(s)";
    // A quantity of 0 never beats the starting zero, so both parts stay empty.
    QTest::newRow("greatest quantity, none above zero")
        << int(Scenarios::GreatestQuantity) << ItemList{dated("a", "1990", "0")} << Scenarios::Parameters{}
        << "L'objet en plus grande quantité est <b></b>\r<b></b> Exemplaire(s)";
}

void TestScenarios::results()
{
    QFETCH(int, kind);
    QFETCH(ItemList, items);
    QFETCH(Scenarios::Parameters, parameters);
    Folders folders("A\n");
    folders.write("A", items);
    QString text;
    // Folder A is index 0; if the run fails, the outcome text is printed with the check.
    const auto outcome = Scenarios::run(kind, folders.session(), {0}, parameters, &text);
    QVERIFY2(outcome.done, qPrintable(outcome.text));
    QTEST(text, "text");
}

void TestScenarios::stops_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<ItemList>("items");
    QTest::addColumn<QString>("error");

    const QString badQuantity = "\"deux\" n'est pas un nombre entier valable.";
    const QString badCote = "\"12\" n'est pas une valeur monétaire valable.";
    // Only a counted item's quantity is read: Euro matches Y euro, so its bad quantity stops the
    // run.
    QTest::newRow("value count, counted item with a bad quantity")
        << int(Scenarios::ValueCount) << ItemList{item("1", {{V::Type, "Euro"}, {V::Quantite, "deux"}})}
        << badQuantity;
    // An item lacking the field is an error that names the item's reference and the fieldName
    // parameter.
    QTest::newRow("value count, item without the value")
        << int(Scenarios::ValueCount) << ItemList{item("007", {}, 0)}
        << "L'élément 007 n'a pas de valeur \"Type\".";
    // A bare 12 with no currency sign is not accepted as a Cote.
    QTest::newRow("most valuable, bad Cote")
        << int(Scenarios::MostValuable) << ItemList{dated("a", "", "1", "12")} << badCote;
    QTest::newRow("duplicates, bad quantity")
        << int(Scenarios::Duplicates) << ItemList{dated("a", "", "deux")} << badQuantity;
    QTest::newRow("above a value, bad Cote")
        << int(Scenarios::AboveValue) << ItemList{dated("a", "", "1", "12")} << badCote;
    QTest::newRow("above a value, counted item with a bad quantity")
        << int(Scenarios::AboveValue) << ItemList{dated("a", "", "deux", "20 €")} << badQuantity;
    // The valid first item does not save the run, because the second item's bad quantity still
    // stops it.
    QTest::newRow("greatest quantity, bad quantity")
        << int(Scenarios::GreatestQuantity) << ItemList{dated("a", "", "3"), dated("b", "", "deux")}
        << badQuantity;
}

void TestScenarios::stops()
{
    QFETCH(int, kind);
    QFETCH(ItemList, items);
    Folders folders("A\n");
    folders.write("A", items);
    Scenarios::Parameters parameters;
    parameters.fieldName = "Type";
    parameters.y = "euro";
    // The text is preset so that the check can show a failed run leaves it untouched.
    QString text = "avant";
    const auto outcome = Scenarios::run(kind, folders.session(), {0}, parameters, &text);
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.kind, Kind::Error);
    QTEST(outcome.text, "error");
    QCOMPARE(text, QString("avant"));
}

void TestScenarios::missingYIsRefused()
{
    Folders folders("A\n");
    folders.write("A", {item("1", {{V::Type, ""}, {V::Quantite, "1"}})});
    Scenarios::Parameters parameters;
    // A Y made only of blanks counts as missing, even though an item has an empty Type, and it
    // gives an information outcome rather than an error.
    parameters.y = "   ";
    QString text;
    const auto outcome = Scenarios::run(Scenarios::ValueCount, folders.session(), {0}, parameters, &text);
    QCOMPARE(outcome.kind, Kind::Information);
    QCOMPARE(outcome.text, Scenarios::kNoValueY);
}

void TestScenarios::yearsInEitherOrderCountAlike()
{
    Folders folders("A\n");
    folders.write("A", {dated("a", "2000", "2"), dated("b", "2007", "3"), dated("c", "2010", "5")});
    CollectionSession& session = folders.session();
    QString forward, backward;
    Scenarios::Parameters p;
    p.from = 2000;
    p.to = 2007;
    // 2000 to 2007 counts a 2 plus b 3, and 2010 falls outside; swapping the bounds gives the same
    // 5.
    QVERIFY(Scenarios::run(Scenarios::YearRange, session, {0}, p, &forward).done);
    std::swap(p.from, p.to);
    QVERIFY(Scenarios::run(Scenarios::YearRange, session, {0}, p, &backward).done);
    QVERIFY(forward.endsWith("<b>5</b>"));
    QVERIFY(backward.endsWith("<b>5</b>"));
}

void TestScenarios::noFolderTicked_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("most valuable")
        << int(Scenarios::MostValuable)
        << "L'objet ayant la plus grande valeur est <b>\r</b> et sa valeur est de <b></b>";
    QTest::newRow("duplicates") << int(Scenarios::Duplicates)
                                << "Le nombre d'objets ayant des doubles est <b>0</b>";
    QTest::newRow("oldest and newest")
        << int(Scenarios::OldestNewest) << "L'objet le plus ancien est <b></b>\r Le plus récent est <b></b>";
}

void TestScenarios::noFolderTicked()
{
    QFETCH(int, kind);
    Folders folders("A\n");
    folders.write("A", {dated("a", "1990", "3", "5 €")});
    QString text;
    // An empty index list still completes, leaving the starting figures: empty names and value, or
    // a count of 0.
    QVERIFY(Scenarios::run(kind, folders.session(), {}, Scenarios::Parameters{}, &text).done);
    QTEST(text, "text");
}

void TestScenarios::foldersComeInTheOrderGiven()
{
    Folders folders("A\nB\nSansFichier\n");
    folders.write("A", {dated("premier", "1990", "4")});
    folders.write("B", {dated("second", "1990", "4")});
    CollectionSession& session = folders.session();
    QString text;
    // SansFichier has no file and is skipped, and B comes before A, so in the tie at 4 the item
    // from B is kept.
    QVERIFY(Scenarios::run(Scenarios::GreatestQuantity, session, {2, 1, 0}, {}, &text).done);
    QVERIFY2(text.contains("second 1990"), qPrintable(text));
}

// Folders are read one at a time: the damaged one after a bad value is still
// the error shown, and none of the bad value's folder's figures.
void TestScenarios::aFolderThatCannotBeReadOutranksABadValue()
{
    Folders folders("A\nB\n");
    folders.write("A", {dated("a", "1990", "deux")});
    folders.writeRaw("B", "\x08");
    QString text = "avant";
    const auto outcome = Scenarios::run(Scenarios::Duplicates, folders.session(), {0, 1}, {}, &text);
    QCOMPARE(outcome.kind, Kind::Error);
    // The message names B's file, B.pmf.
    QVERIFY2(outcome.text.contains("B.pmf"), qPrintable(outcome.text));
    QCOMPARE(text, QString("avant"));
    // Alone, the bad value is the error.
    QVERIFY(Scenarios::run(Scenarios::Duplicates, folders.session(), {0}, {}, &text).text.contains("deux"));
}

void TestScenarios::amountBoxText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    // Amounts get two rounded decimals, a decimal comma and a plain blank between thousands:
    // 1234567.891 becomes 1 234 567,89 €.
    QTest::newRow("zero") << 0.0 << "0,00 €";
    QTest::newRow("thousands with a plain blank") << 1500.0 << "1 500,00 €";
    QTest::newRow("millions") << 1234567.891 << "1 234 567,89 €";
    QTest::newRow("hundreds") << 999.5 << "999,50 €";
}

void TestScenarios::amountBoxText()
{
    QFETCH(double, amount);
    const QString text = Scenarios::amountText(amount, "€");
    QTEST(text, "text");
    // The box text must encode in Windows-1252.
    QVERIFY(Cp1252::canEncode(text));
}

QTEST_GUILESS_MAIN(TestScenarios)
#include "tst_scenarios.moc"
