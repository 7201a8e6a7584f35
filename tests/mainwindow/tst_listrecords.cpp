/*
 * Checks, without any window, the conversions between an ItemRecord and the fields of a to-buy
 * entry or a web address. BuyEntry::build turns fields and a currency into a caption plus values,
 * and read parses them back or reports an unreadable price. quantity turns text into a count, and
 * rewrite replaces the texts while keeping the list numbers. WebLink does the same for a web
 * address, leaving its texts untrimmed, and validate reports the first missing field with its
 * message. A French default locale set at start fixes the decimal comma that the expected price
 * texts use.
 */
#include "mainwindow/buyentry.h"
#include "mainwindow/weblink.h"

#include <QCollator>
#include <QtTest>

namespace {

// Fields matching the to-buy record's caption and five values, so build(lampe()) can be compared
// with a stored record.
BuyEntry::Fields lampe()
{
    BuyEntry::Fields f;
    f.type = QStringLiteral("Lampe");
    f.annee = QStringLiteral("1960");
    f.pays = QStringLiteral("Japan");
    f.prix = 12.5;
    f.quantite = 3;
    f.remarques = QStringLiteral("l1\r\nl2");
    return f;
}

QStringList texts(const ItemRecord& r)
{
    QStringList out{r.captionText()};
    for (int i = 0; i < r.valueCount(); ++i)
        out.append(r.valueText(i));
    return out;
}

// Sets non-default list numbers, so a rewrite can be seen to keep them.
ItemRecord withListNumbers(ItemRecord r)
{
    r.imageIndex = 4;
    r.stateIndex = 2;
    r.overlayIndex = 1;
    r.data = 77;
    return r;
}

} // namespace

// Registered so that field sets and records can be declared and fetched as QTest data columns.
Q_DECLARE_METATYPE(BuyEntry::Fields)
Q_DECLARE_METATYPE(ItemRecord)

class TestListRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void countriesAreInAlphabeticalOrder()
    {
        const QStringList countries = BuyEntry::countries();
        QCOMPARE(countries.size(), 43);
        // The default country must be one of the choices, so the default shown in the drop-down is
        // in its list.
        QVERIFY(countries.contains(BuyEntry::kDefaultPays));
        // In dictionary order, where "Suède" comes before "Suisse".
        const QCollator french(QLocale(QLocale::French, QLocale::France));
        // Each neighbouring pair must compare strictly less, which also rules out duplicates.
        // QVERIFY2 names the country where the order breaks.
        for (int i = 1; i < countries.size(); ++i)
            QVERIFY2(french.compare(countries.at(i - 1), countries.at(i)) < 0, qPrintable(countries.at(i)));
    }

    void buildsTheEntry_data()
    {
        QTest::addColumn<double>("prix");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("quantite");
        QTest::addColumn<QString>("storedPrix");
        QTest::addColumn<QString>("storedQuantite");

        // A price of 0 stores no price text at all.
        QTest::newRow("price 0 is no price") << 0.0 << "€" << qint64(1) << ""
                                             << "1";
        QTest::newRow("euro") << 12.5 << "€" << qint64(3) << "12,5 €"
                              << "3";
        QTest::newRow("CAD") << 7.0 << "CAD" << qint64(1) << "7 CAD"
                             << "1";
        // 1234.5 gives "1234,5 €", with no grouping. 0.1 + 0.2 is 0.30000000000000004 as a double,
        // yet "0,3 €" is expected, because only fifteen significant digits are printed.
        QTest::newRow("no thousands separator") << 1234.5 << "€" << qint64(1) << "1234,5 €"
                                                << "1";
        QTest::newRow("fifteen significant digits") << 0.1 + 0.2 << "€" << qint64(1) << "0,3 €"
                                                    << "1";
        QTest::newRow("largest quantity") << 2.0 << "€" << BuyEntry::kMaxQuantite << "2 €"
                                          << "100000000000000000";
    }
    void buildsTheEntry()
    {
        QFETCH(double, prix);
        QFETCH(QString, currency);
        QFETCH(qint64, quantite);
        QFETCH(QString, storedPrix);
        QFETCH(QString, storedQuantite);

        BuyEntry::Fields f = lampe();
        f.prix = prix;
        f.quantite = quantite;
        const ItemRecord r = BuyEntry::build(f, currency);
        QCOMPARE(texts(r), QStringList({"Lampe", "1960", "Japan", storedPrix, storedQuantite, "l1\r\nl2"}));
    }

    void emptyFieldsStillGiveFiveValues()
    {
        BuyEntry::Fields f;
        f.type = QStringLiteral("Lampe");
        // With only the type set, build still gives five values, and the quantity shows as 1.
        QCOMPARE(texts(BuyEntry::build(f, QStringLiteral("€"))), QStringList({"Lampe", "", "", "", "1", ""}));
    }

    void readsAnEntry_data()
    {
        QTest::addColumn<ItemRecord>("entry");
        QTest::addColumn<BuyEntry::Fields>("expected");

        QTest::newRow("what build wrote") << BuyEntry::build(lampe(), "€") << lampe();
        BuyEntry::Fields free = lampe();
        free.prix = 0;
        free.quantite = 1;
        // A quantity that is not a number reads as 1. Blanks around a number are ignored, and a
        // record with no values reads as empty fields apart from the type.
        QTest::newRow("no price, quantity not a number")
            << ItemRecord("Lampe", {"1960", "Japan", "", "beaucoup", "l1\r\nl2"}) << free;
        BuyEntry::Fields cad = lampe();
        cad.prix = 7;
        cad.quantite = 12;
        QTest::newRow("CAD, blanks around the quantity")
            << ItemRecord("Lampe", {"1960", "Japan", "7 CAD", " 12 ", "l1\r\nl2"}) << cad;
        BuyEntry::Fields bare;
        bare.type = QStringLiteral("Lampe");
        QTest::newRow("values missing") << ItemRecord("Lampe", {}) << bare;
    }
    void readsAnEntry()
    {
        QFETCH(ItemRecord, entry);
        QFETCH(BuyEntry::Fields, expected);

        // A success must leave the error text untouched, so read writes it only on failure.
        QString error = QStringLiteral("untouched");
        const std::optional<BuyEntry::Fields> f = BuyEntry::read(entry, &error);
        QVERIFY(f);
        QCOMPARE(f->type, expected.type);
        QCOMPARE(f->annee, expected.annee);
        QCOMPARE(f->pays, expected.pays);
        QCOMPARE(f->prix, expected.prix);
        QCOMPARE(f->quantite, expected.quantite);
        QCOMPARE(f->remarques, expected.remarques);
        QCOMPARE(error, QString("untouched"));
    }

    void unreadablePrixIsAConversionError_data()
    {
        QTest::addColumn<QString>("prix");
        // A price is read only as a number with a decimal comma, then a blank, then the currency;
        // each row breaks one part of that.
        QTest::newRow("point as separator") << "12.5 €";
        QTest::newRow("not a number") << "douze €";
        QTest::newRow("no blank before the symbol") << "12,5";
        QTest::newRow("symbol first") << "€ 12";
    }
    void unreadablePrixIsAConversionError()
    {
        QFETCH(QString, prix);
        ItemRecord entry;
        entry.setCaptionText(QStringLiteral("Lampe"));
        entry.setValueText(2, prix);
        QString error;
        QVERIFY(!BuyEntry::read(entry, &error));
        QCOMPARE(error, QString("\"%1\" n'est pas une valeur monétaire valable.").arg(prix));
        // A null error pointer must be accepted and still report the failure.
        QVERIFY(!BuyEntry::read(entry, nullptr));
    }

    void quantity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("number") << "5" << qint64(5);
        QTest::newRow("blanks around") << " 5 " << qint64(5);
        QTest::newRow("empty") << "" << qint64(1);
        QTest::newRow("not a number") << "5 pièces" << qint64(1);
        // A text that does not parse as a whole number, including one too large for 64 bits,
        // counts as 1.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << qint64(1);
        QTest::newRow("largest") << "100000000000000000" << BuyEntry::kMaxQuantite;
    }
    void quantity()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(BuyEntry::quantity(text), expected);
    }

    void rewriteKeepsWhatTheDialogDoesNotShow()
    {
        // The entry holds a sixth value the dialog does not show. rewrite is expected to replace
        // the first five, including the empty remarks, and keep the sixth value and the list
        // numbers.
        const ItemRecord entry =
            withListNumbers(ItemRecord("Lampe", {"1960", "Japan", "12,5 €", "3", "", "en plus"}));
        BuyEntry::Fields f = lampe();
        f.type = QStringLiteral("Lampe à huile");
        f.prix = 20;
        const ItemRecord r = BuyEntry::rewrite(entry, f, QStringLiteral("€"));
        QCOMPARE(texts(r),
                 QStringList({"Lampe à huile", "1960", "Japan", "20 €", "3", "l1\r\nl2", "en plus"}));
        QCOMPARE(r.imageIndex, 4);
        QCOMPARE(r.stateIndex, 2);
        QCOMPARE(r.overlayIndex, 1);
        QCOMPARE(r.data, 77u);
    }

    void webLinkKeepsTextsAsTyped()
    {
        // No text is trimmed here, and read gives back exactly the four texts that build took.
        const ItemRecord r = WebLink::build(QStringLiteral("  Numista "), QStringLiteral(" https://x "),
                                            QStringLiteral(" Enchères"), QString());
        QCOMPARE(texts(r), QStringList({"  Numista ", " https://x ", " Enchères", ""}));
        const WebLink::Fields f = WebLink::read(r);
        QCOMPARE(f, WebLink::Fields({"  Numista ", " https://x ", " Enchères", ""}));
    }

    void webLinkRewriteKeepsListNumbers()
    {
        const ItemRecord address = withListNumbers(WebLink::build("Site", "http://a", "Divers", "c"));
        const ItemRecord r = WebLink::rewrite(address, {"Autre", "http://b", "Annonces", ""});
        QCOMPARE(texts(r), QStringList({"Autre", "http://b", "Annonces", ""}));
        QCOMPARE(r.imageIndex, 4);
        QCOMPARE(r.data, 77u);
    }

    void webLinkValidation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        // field is the faulty field's index, or -1 when the input is accepted. A local path is
        // accepted as an address.
        QTest::addColumn<int>("field"); // -1: accepted
        QTest::addColumn<QString>("message");

        const QString noName = QStringLiteral("Vous devez spécifier un nom pour le site web");
        const QString noUrl = QStringLiteral("Vous devez spécifier l'adresse du site web");
        const int name = int(WebLink::Field::Name), url = int(WebLink::Field::Url);
        QTest::newRow("complete") << "Site"
                                  << "http://x" << -1 << "";
        QTest::newRow("local path") << "Site"
                                    << "/home/moi/page.html" << -1 << "";
        QTest::newRow("no name") << ""
                                 << "http://x" << name << noName;
        QTest::newRow("name of blanks") << "   "
                                        << "http://x" << name << noName;
        QTest::newRow("no address") << "Site"
                                    << "" << url << noUrl;
        QTest::newRow("address of blanks") << "Site"
                                           << " \t " << url << noUrl;
        QTest::newRow("neither: name first") << " "
                                             << "" << name << noName;
    }
    void webLinkValidation()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(int, field);
        QFETCH(QString, message);

        // Theme and comment are fixed, so only the name and the url decide the outcome.
        const std::optional<WebLink::Failure> failure =
            WebLink::validate({name, url, WebLink::kDefaultTheme, {}});
        QCOMPARE(failure.has_value(), field >= 0);
        if (failure) {
            QCOMPARE(int(failure->field), field);
            QCOMPARE(failure->message, message);
        }
    }
};

// Runs the tests with a non-GUI application object, since nothing here builds a widget.
QTEST_GUILESS_MAIN(TestListRecords)
#include "tst_listrecords.moc"
