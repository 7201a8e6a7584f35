/*
 * Tests the options values against a real settings file in a temporary directory that is replaced
 * before each test row. Each test writes through one Settings object, closes or syncs it so the
 * file is on disk, then reads back through a new Settings on the same path. The read rows check
 * how stored texts, the current state and the system currency combine. The other tests check the
 * text form of written values, the round trip of three personal texts, and which fields a chosen
 * font may change.
 */
#include "options/optionsvalues.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Stored = QMap<QString, QString>; // value name under Software/Pelmora/Options -> text

// Readable in a failed comparison: the six ticks as 1/0, then the currency.
QString describe(const OptionsValues& v)
{
    // Builds a text such as "101010 EUR", so a failed QCOMPARE prints both sides in a readable
    // form.
    QString out;
    // The order matches values(), so a string like "010110" compares tick for tick.
    for (bool b : {v.standard, v.avancee, v.etat, v.dpManuel, v.glisserDeplacer, v.doubleClic})
        out += b ? u'1' : u'0';
    return out + (v.currency == Currency::CanadianDollar ? QStringLiteral(" CAD") : QStringLiteral(" EUR"));
}

// ticks must have at least six characters. Each '1' sets its tick and any other character clears
// it, so "101010" sets standard, etat and glisserDeplacer.
OptionsValues values(const char* ticks, Currency currency)
{
    OptionsValues v;
    bool* fields[] = {&v.standard, &v.avancee, &v.etat, &v.dpManuel, &v.glisserDeplacer, &v.doubleClic};
    for (int i = 0; i < 6; ++i)
        *fields[i] = ticks[i] == '1';
    v.currency = currency;
    return v;
}

// Only the size differs between the chosenFont rows. The name, bold style and colour let the test
// check that those fields pass through unchanged.
DisplayFont fontOf(int points)
{
    DisplayFont f;
    f.name = QStringLiteral("Verdana");
    f.height = DisplayFont::heightForPoints(points);
    f.style = DisplayFont::Bold;
    f.color = 0x0000FF;
    return f;
}

} // namespace

// Needed so addColumn and QFETCH accept these types.
Q_DECLARE_METATYPE(OptionsValues)
Q_DECLARE_METATYPE(DisplayFont)

class TestOptionsValues : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls init before every data row. Replacing the pointer deletes the previous directory,
    // so each row starts without an ini file.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void read_data();
    void read();
    void writeStoresEveryValueAsText();
    void personalInfo_data();
    void personalInfo();
    void chosenFont_data();
    void chosenFont();

private:
    QString ini() const { return m_dir->filePath(QStringLiteral("Pelmora.ini")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOptionsValues::read_data()
{
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<OptionsValues>("current");
    QTest::addColumn<QString>("system");
    QTest::addColumn<OptionsValues>("expected");

    // The rows with nothing stored expect all ticks on from defaults, because a missing tick keeps
    // the current state.
    const OptionsValues defaults;
    const OptionsValues allOff = values("000000", Currency::Euro);

    QTest::newRow("first start in euros")
        << Stored{} << defaults << "EUR" << values("111111", Currency::Euro);
    QTest::newRow("first start on a CAD system")
        << Stored{} << defaults << "CAD" << values("111111", Currency::CanadianDollar);
    // The system currency is matched regardless of case, so "cad" counts as the Canadian dollar.
    QTest::newRow("system currency in any case")
        << Stored{} << defaults << "cad" << values("111111", Currency::CanadianDollar);
    // An empty system currency falls back to the euro.
    QTest::newRow("no system currency") << Stored{} << defaults << "" << values("111111", Currency::Euro);
    QTest::newRow("stored euro wins over the system")
        << Stored{{"Currency", "0"}} << defaults << "CAD" << values("111111", Currency::Euro);
    QTest::newRow("stored dollar") << Stored{{"Currency", "1"}} << defaults << "EUR"
                                   << values("111111", Currency::CanadianDollar);
    // Only a stored "1" means the dollar. Any other number, such as 5 or -1, is the euro, even on
    // a CAD system.
    QTest::newRow("any other number is the euro")
        << Stored{{"Currency", "5"}} << defaults << "CAD" << values("111111", Currency::Euro);
    QTest::newRow("negative number is the euro")
        << Stored{{"Currency", "-1"}} << defaults << "CAD" << values("111111", Currency::Euro);
    // A non-numeric stored currency counts as absent, so the system's currency decides.
    QTest::newRow("unreadable currency takes the system's")
        << Stored{{"Currency", "dollar"}} << defaults << "CAD" << values("111111", Currency::CanadianDollar);
    QTest::newRow("missing ticks keep the current state") << Stored{} << allOff << "EUR" << allOff;
    // "oui", an empty text and "1,0" are not whole numbers, so each of these ticks keeps its
    // current value.
    QTest::newRow("unreadable ticks keep the current state")
        << Stored{{"Standard", "oui"}, {"Avancée", ""}, {"Double-clic", "1,0"}}
        << values("101010", Currency::Euro) << "EUR" << values("101010", Currency::Euro);
    QTest::newRow("stored ticks win")
        << Stored{{"Standard", "0"}, {"Avancée", "1"},          {"Etat", "0"},
                  {"DPManuel", "0"}, {"Glisser-déplacer", "1"}, {"Double-clic", "0"}}
        << values("101101", Currency::Euro) << "EUR" << values("010010", Currency::Euro);
    // "2", " 1 " and "-1" all count as yes, giving 101100 from an all-off state.
    QTest::newRow("any non-zero number is yes, blanks around it allowed")
        << Stored{{"Standard", "2"}, {"Etat", " 1 "}, {"DPManuel", "-1"}} << allOff << "EUR"
        << values("101100", Currency::Euro);
}

void TestOptionsValues::read()
{
    QFETCH(Stored, stored);
    QFETCH(OptionsValues, current);
    QFETCH(QString, system);
    QFETCH(OptionsValues, expected);

    {
        // The writer lives in its own block, so it is gone before the reader opens the same file.
        Settings writer(ini());
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            writer.setText({Keys::Options, it.key(), {}}, it.value());
    }
    const Settings settings(ini());
    // The results are compared through describe() because no comparison operator for OptionsValues
    // is used here.
    QCOMPARE(describe(OptionsValues::read(settings, current, system)), describe(expected));
}

void TestOptionsValues::writeStoresEveryValueAsText()
{
    // 010110 in dollars should be stored as the texts "0","1","0","1","1","0" followed by "1" for
    // the currency.
    const OptionsValues written = values("010110", Currency::CanadianDollar);
    {
        Settings settings(ini());
        written.write(settings);
        QVERIFY(settings.sync());
    }
    const Settings stored(ini());
    const QStringList names{"Standard",         "Avancée",     "Etat",    "DPManuel",
                            "Glisser-déplacer", "Double-clic", "Currency"};
    QStringList texts;
    for (const QString& name : names)
        texts << stored.text({Keys::Options, name, QStringLiteral("<missing>")});
    QCOMPARE(texts, QStringList({"0", "1", "0", "1", "1", "0", "1"}));
    // Reading with default ticks and a euro system proves that the stored texts alone restore the
    // written state.
    QCOMPARE(describe(OptionsValues::read(stored, OptionsValues(), "EUR")), describe(written));
}

void TestOptionsValues::personalInfo_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<QString>("email");

    QTest::newRow("plain") << "Jean Dupont"
                           << "Occasionnel"
                           << "jean@example.org";
    QTest::newRow("empty texts") << ""
                                 << ""
                                 << "";
    QTest::newRow("blanks only are kept as they are") << "   "
                                                      << " Débutant "
                                                      << " ";
    // Commas, semicolons, quotes, equals signs and backslashes that an ini file must escape have
    // to come back unchanged.
    QTest::newRow("characters the settings file quotes") << "Dupont, Jean; \"l'Ancien\" = 1"
                                                         << "Expert \\ passionné"
                                                         << "a,b@example.org";
    QTest::newRow("long name") << QString(300, u'é') << "Professionnel"
                               << "x@example.org";
}

void TestOptionsValues::personalInfo()
{
    QFETCH(QString, nom);
    QFETCH(QString, sorte);
    QFETCH(QString, email);

    // Before anything is written, the file reads as an empty name and email with "Professionnel"
    // as the sorte.
    QCOMPARE(PersonalInfo::read(Settings(ini())), PersonalInfo({"", "Professionnel", ""}));
    {
        Settings settings(ini());
        PersonalInfo{nom, sorte, email}.write(settings);
        QVERIFY(settings.sync());
    }
    const PersonalInfo back = PersonalInfo::read(Settings(ini()));
    QCOMPARE(back.nom, nom);
    QCOMPARE(back.sorte, sorte);
    QCOMPARE(back.email, email);
}

void TestOptionsValues::chosenFont_data()
{
    QTest::addColumn<DisplayFont>("chosen");
    QTest::addColumn<DisplayFont>("current");
    QTest::addColumn<int>("points");

    QTest::newRow("within the limits") << fontOf(10) << DisplayFont() << 10;
    // The default DisplayFont limits the size, so 20 points comes back as 12 and 6 points as 8.
    QTest::newRow("larger than the limit") << fontOf(20) << DisplayFont() << 12;
    QTest::newRow("smaller than the limit") << fontOf(6) << DisplayFont() << 8;
    DisplayFont unlimited;
    // Clearing LimitSize from the current font lets 20 points through unclamped.
    unlimited.options &= ~DisplayFont::Options(DisplayFont::LimitSize);
    QTest::newRow("no limit without LimitSize") << fontOf(20) << unlimited << 20;
}

void TestOptionsValues::chosenFont()
{
    QFETCH(DisplayFont, chosen);
    QFETCH(DisplayFont, current);
    QFETCH(int, points);

    // A chooser cannot change the dialog's own settings.
    chosen.minFontSize = 1;
    chosen.maxFontSize = 72;
    chosen.options = {};
    // The result takes the name, style, colour and possibly clamped size from chosen, and the size
    // limits and options from current.
    const DisplayFont kept = ::chosenFont(current, chosen);
    QCOMPARE(kept.pointSize(), points);
    QCOMPARE(kept.name, chosen.name);
    QCOMPARE(kept.style, chosen.style);
    QCOMPARE(kept.color, chosen.color);
    QCOMPARE(kept.minFontSize, current.minFontSize);
    QCOMPARE(kept.maxFontSize, current.maxFontSize);
    QCOMPARE(kept.options, current.options);
}

QTEST_GUILESS_MAIN(TestOptionsValues)
#include "tst_optionsvalues.moc"
