/*
 * Tests the command-line search, stats and scenario commands end to end, each against a fresh
 * temporary installation. A Home builds the Data folder with a Cp1252 folder tree and one list
 * file per folder, and can edit the settings file. It runs the CLI with --home pointed at itself.
 * Most cases are rows of commands() that compare stderr, stdout and the exit code. The last two
 * tests first reshape the installation: one renames a column caption, the other strips the
 * collection down to reach the stats refusals.
 */
#include "clirun.h"
#include "folderfiles.h"
#include "store/settings.h"

#include <QTextStream>
#include <QtTest>

using V = ItemValue::Index;

namespace {

using Result = CliResult;

// An installation whose collection 0 is France, Pièces { Euros }, Billets.
class Home
{
public:
    // Only France and Euros get list files. Pièces and Billets exist in the tree but hold nothing,
    // so they never appear in results or stats.
    Home()
    {
        QDir().mkpath(data());
        // A leading tab nests Euros under Pièces.
        writeTree("France\nPièces\n\tEuros\nBillets\n");
        // The remarks hold a real CRLF, which search output must print escaped. They also contain
        // "euro", which lets the case-ignored search row prove that remarks are not searched.
        write("France", {item("001", {{V::Type, "Franc"},
                                      {V::Annee, "1960"},
                                      {V::Pays, "France"},
                                      {V::Cote, "10 €"},
                                      {V::Quantite, "2"},
                                      {V::Remarques, "euro\r\nrare"}})});
        // Item 003 has an empty Cote. It therefore drops out of the value-based scenarios:
        // scenario 3 counts only Franc (2) plus EURO 2002 (1), which gives 3.
        write("Euros", {item("002", {{V::Type, "EURO 2002"},
                                     {V::Annee, "2002"},
                                     {V::Pays, "Europe"},
                                     {V::Cote, "2,5 €"},
                                     {V::Quantite, "1"}}),
                        item("003", {{V::Type, "Euro"},
                                     {V::Annee, "2004"},
                                     {V::Pays, "Grèce"},
                                     {V::Cote, ""},
                                     {V::Quantite, "1"}})});
    }
    // The trailing slash lets file names be appended directly.
    QString data() const { return dir.path() + "/Data/"; }
    void writeTree(const QString& tree) const
    {
        QString lines = tree;
        // The tree file uses CRLF line endings and Cp1252, so "Pièces" must survive that encoding
        // when the CLI reads it back.
        lines.replace(u'\n', QStringLiteral("\r\n"));
        writeFile(data() + "Dossiers.pmd", Cp1252::encode(lines));
    }
    void write(const QString& folder, const ItemList& items) const
    {
        writeFile(data() + folder + ".pmf", ListFile::serialize(items));
    }
    void setSetting(const SettingKey& key, const QString& value) const
    {
        // The settings live in Pelmora.ini at the home root. The sync is verified so the CLI, run
        // afterwards, reads the new value.
        Settings settings(dir.path() + "/Pelmora.ini");
        settings.setText(key, value);
        QVERIFY(settings.sync());
    }
    // Prefixing --home makes every command read this temporary installation rather than the
    // user's.
    Result run(const QStringList& args) const { return runCli(QStringList{"--home", dir.path()} + args); }

    // The directory is removed when Home is destroyed, so each row starts from the same untouched
    // collection.
    QTemporaryDir dir;
};

} // namespace

class TestSearchCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commands_data();
    void commands();
    void scenarioFieldNamesFollowTheColumnCaptions();
    void statsStops_data();
    void statsStops();
};

void TestSearchCommands::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestSearchCommands::commands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // Every expected line has 21 tab-separated fields: folder, number, then 19 values. Franc fills
    // 10 fields and adds 11 tabs, for 20 tabs in all. The Euros lines fill 8 fields and add 13
    // tabs, also 20.
    const QString franc =
        "France\t001\tFranc\t1960\t\tFrance\t10 €\t2\t\teuro\\r\\nrare" + QString(11, u'\t') + "\n";
    const QString euro2002 = "Euros\t002\tEURO 2002\t2002\t\tEurope\t2,5 €\t1" + QString(13, u'\t') + "\n";
    const QString euro = "Euros\t003\tEuro\t2004\t\tGrèce\t\t1" + QString(13, u'\t') + "\n";
    // "euro" finds EURO 2002 and Euro but not Franc, whose only "euro" is in its remarks.
    QTest::newRow("search, case ignored") << QStringList{"search", "euro"} << 0 << euro2002 + euro << "";
    QTest::newRow("search, case respected") << QStringList{"search", "EURO", "--case"} << 0 << euro2002 << "";
    // With --exact, only a whole value matches, so "euro" finds Euro and not EURO 2002, while case
    // is still ignored.
    QTest::newRow("search, exact") << QStringList{"search", "euro", "--exact"} << 0 << euro << "";
    QTest::newRow("search, remarks shown, not searched")
        << QStringList{"search", "franc"} << 0 << franc << "";
    // Lowercase "france" selects the France folder, so folder names are matched without case. The
    // Euros items also contain "e" but are left out.
    QTest::newRow("search, one folder")
        << QStringList{"search", "e", "--folder", "france"} << 0 << franc << "";
    // "rare" appears only in remarks, so nothing is printed and the exit code is still 0.
    QTest::newRow("search, nothing found") << QStringList{"search", "rare"} << 0 << ""
                                           << "";
    QTest::newRow("search, unknown folder") << QStringList{"search", "e", "--folder", "Timbres"} << 1 << ""
                                            << "Le dossier \"Timbres\" n'existe pas.\n";

    // 4 objects is the quantity sum 2+1+1. The total is 2×10 € + 2,5 € = 22,5 €, so France has
    // 20/22,5 ≈ 89 % and Euros 11 %. Only the two folders holding items get a line.
    QTest::newRow("stats") << QStringList{"stats"} << 0
                           << "Nombre total d'objets\t4\nNombre de types d'objet\t3\nValeur totale\t22,5 €\n"
                              "Euros\t2\t50 %\t2,5 €\t11 %\nFrance\t2\t50 %\t20 €\t89 %\n"
                           << "";

    QTest::newRow("scenario 0, defaults")
        << QStringList{"scenario", "0", "--value", "euro"} << 0
        << "Le nombre d'objets ayant pour Type la valeur euro est <b>1</b>\n"
        << "";
    // The count sums quantities. France's single item has quantity 2, so "FRANCE" yields 2, with
    // case ignored.
    QTest::newRow("scenario 0, chosen field")
        << QStringList{"scenario", "0", "--field", "Pays", "--value", "FRANCE"} << 0
        << "Le nombre d'objets ayant pour Pays la valeur FRANCE est <b>2</b>\n"
        << "";
    QTest::newRow("scenario 0 without Y") << QStringList{"scenario", "0"} << 1 << ""
                                          << "Veuillez entrer la valeur Y.\n";
    QTest::newRow("scenario 0, unknown field")
        << QStringList{"scenario", "0", "--field", "Couleur", "--value", "x"} << 1 << ""
        << "Champ inconnu : Couleur (champs possibles : Type, Année, Etat, Pays, Cote, Quantité, Photo, "
           "Remarques).\n";
    // Franc's 10 € is the highest Cote. Its name is printed as Type and Année followed by a line
    // feed.
    QTest::newRow("scenario 1, line feed for the carriage return")
        << QStringList{"scenario", "1"} << 0
        << "L'objet ayant la plus grande valeur est <b>Franc 1960\n</b> et sa valeur est de <b>10 €</b>\n"
        << "";
    // Lowercase folder names are accepted. Billets is empty, so the 2,5 € EURO 2002 wins.
    QTest::newRow("scenario 1, chosen folders")
        << QStringList{"scenario", "1", "--folders", "euros,billets"} << 0
        << "L'objet ayant la plus grande valeur est <b>EURO 2002 2002\n</b> et sa valeur est de <b>2,5 "
           "€</b>\n"
        << "";
    // An empty --folders ticks no folder at all rather than all of them.
    QTest::newRow("scenario 2, no folder ticked") << QStringList{"scenario", "2", "--folders", ""} << 0
                                                  << "Le nombre d'objets ayant des doubles est <b>0</b>\n"
                                                  << "";
    QTest::newRow("scenario 3, default amount")
        << QStringList{"scenario", "3"} << 0
        << "Le nombre d'objets ayant une valeur supérieure à 0,00 € est <b>3</b>\n"
        << "";
    // The amount is printed with French grouping and two decimals, 1500 → "1 500,00 €".
    QTest::newRow("scenario 3, amount shown as the box shows it")
        << QStringList{"scenario", "3", "--amount", "1500"} << 0
        << "Le nombre d'objets ayant une valeur supérieure à 1 500,00 € est <b>0</b>\n"
        << "";
    // The default range 2000–2007 covers 2002 and 2004, each with quantity 1, giving 2.
    QTest::newRow("scenario 4, default years")
        << QStringList{"scenario", "4"} << 0
        << "Le nombre d'objets ayant l'année entre 2000 et 2007 est <b>2</b>\n"
        << "";
    // The bounds are printed as given, but counting uses the span between them. That covers 1960
    // (quantity 2) and 2002 (quantity 1), giving 3.
    QTest::newRow("scenario 4, years reversed")
        << QStringList{"scenario", "4", "--from", "2003", "--to", "1900"} << 0
        << "Le nombre d'objets ayant l'année entre 2003 et 1900 est <b>3</b>\n"
        << "";
    QTest::newRow("scenario 5")
        << QStringList{"scenario", "5"} << 0
        << "L'objet le plus ancien est <b>Franc 1960</b>\n Le plus récent est <b>Euro 2004</b>\n"
        << "";
    QTest::newRow("scenario 6")
        << QStringList{"scenario", "6"} << 0
        << "L'objet en plus grande quantité est <b>Franc 1960</b>\n<b>2</b> Exemplaire(s)\n"
        << "";
    // One unknown name refuses the whole command, even though Euros exists.
    QTest::newRow("scenario, unknown folder")
        << QStringList{"scenario", "2", "--folders", "Euros,Timbres"} << 1 << ""
        << "Le dossier \"Timbres\" n'existe pas.\n";
}

// A new Home per row keeps rows from seeing each other's changes. err is checked first, so a
// failing row reports the CLI's own error text.
void TestSearchCommands::commands()
{
    QFETCH(QStringList, args);
    Home home;
    const Result r = home.run(args);
    QTEST(r.err, "err");
    QTEST(r.out, "out");
    QTEST(r.code, "code");
}

void TestSearchCommands::scenarioFieldNamesFollowTheColumnCaptions()
{
    Home home;
    // A folder name containing a comma, which the --folders list must escape.
    home.writeTree("A, B\n");
    home.write("A, B", {item("1", {{V::Pays, "X"}, {V::Quantite, "4"}})});
    // Column 4's caption becomes Contrée. --field must then accept that caption, and the result
    // quotes it.
    home.setSetting(Keys::col(4, "Pays"), "Contrée");
    // "a\\, b" escapes the comma so it stays one folder name, matched without case. The count 4 is
    // the item's quantity.
    const Result r = home.run({"scenario", "0", "--field", "Contrée", "--value", "x", "--folders", "a\\, b"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QString("Le nombre d'objets ayant pour Contrée la valeur x est <b>4</b>\n"));
}

void TestSearchCommands::statsStops_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<ItemList>("items");
    QTest::addColumn<QString>("err");
    QTest::newRow("no folder")
        << "" << ItemList{object("x", "1")}
        << "Vous ne pouvez pas utiliser cette fonctionnalité. Aucun dossier n'est disponible.\n";
    QTest::newRow("no object")
        << "A\n"
        << ItemList{object("x", "0")}
        << "Vos dossiers ne comportent aucun élément. Vous devez créer des éléments pour voir "
           "les statistiques de votre collection.\n";
    // The Cote has no currency, so stats stops and names the folder and element where reading
    // failed.
    QTest::newRow("unreadable Cote") << "A\n"
                                     << ItemList{object("x", "1", "12")}
                                     << "\"12\" n'est pas une valeur monétaire valable.\n"
                                        "Dossier \"A\", élément 001.\n";
}

void TestSearchCommands::statsStops()
{
    QFETCH(QString, tree);
    QFETCH(ItemList, items);
    Home home;
    // Removing Home's own list files leaves only A.pmf, so each row controls the whole collection.
    // The verified removals also catch a changed fixture.
    QVERIFY(QFile::remove(home.data() + "France.pmf"));
    QVERIFY(QFile::remove(home.data() + "Euros.pmf"));
    home.writeTree(tree);
    home.write("A", items);
    const Result r = home.run({"stats"});
    QTEST(r.err, "err");
    QCOMPARE(r.out, QString());
    // Every stop prints nothing on stdout and exits with 1.
    QCOMPARE(r.code, 1);
}

QTEST_GUILESS_MAIN(TestSearchCommands)
#include "tst_searchcommands.moc"
