/*
 * Checks how DisplayRules turns a list of display rules into a cell style for the item list
 * (itemCell) and for the to-buy list (buyCell), and how it saves and loads the list in Rules.pmr.
 * Rules are applied in order: later colours or font styles replace earlier ones, and the first
 * text that cannot be read stops the remaining rules while keeping the effects already applied.
 * The data-driven rows pair each rule list with an item built by the fixture helpers and the
 * CellStyle expected. File existence for photo conditions is injected through setFileExists, so no
 * real photo files are needed. The file tests compare exact bytes and check that load replaces the
 * whole list.
 */
#include "rules/displayrules.h"
#include "rulesfixture.h"
#include "store/installation.h"
#include "store/listfile.h"
#include "testfiles.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace rules;

namespace {

// These are the values itemCell reports for clRed, clBlue and the Cote yellow option. The decimal
// colour 16711680 used in one row is kBlue, 0xFF0000.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kYellow = 0x00FFFF;

// The enumerators are numbered 0 to 5 and passed as a rule's action number. Action 6 falls outside
// this range and has no effect.
enum Action
{
    TextColour,
    Background,
    Bold,
    Italic,
    Underline,
    StrikeOut
};

CellStyle none()
{
    return {};
}
CellStyle font(int style)
{
    CellStyle s;
    s.fontStyle = style;
    return s;
}
// An unset optional leaves the font style empty, so the colour-only expectations also check that
// no style was added.
CellStyle text(quint32 colour, std::optional<int> style = {})
{
    CellStyle s;
    s.textColor = colour;
    s.fontStyle = style;
    return s;
}
CellStyle back(quint32 colour, std::optional<int> style = {})
{
    CellStyle s;
    s.background = colour;
    s.fontStyle = style;
    return s;
}

// A rule whose condition and action are given as the file holds them.
DisplayRule texts(const QString& condition, const QString& action, const QString& value)
{
    // The condition and action can hold any text here, unlike rule(), which always writes a
    // number.
    DisplayRule r = rule(0, 0, value);
    r.condition = condition;
    r.action = action;
    return r;
}

// The directory a collection's files are joined to.
QString dataPath(const QTemporaryDir& dir)
{
    // Collection files are joined to this path by plain concatenation, so it must end with a
    // slash. saveFailureReported relies on this by passing a file path followed by '/'.
    return dir.path() + u'/';
}

// A to-buy entry: Type in the caption, then Année, Pays, Prix, Quantité, Remarques.
ItemRecord buyEntry(const QString& prix)
{
    // The literal is split after \xE8 so that "ce" is not taken as more hex digits of the escape.
    // Prix is encoded the way the file stores it.
    return ItemRecord("Pi\xE8"
                      "ce",
                      {"1960", "France", Cp1252::encode(prix), "1", ""});
}

// Paths the photo conditions find on disk.
const QSet<QString> kExisting{QStringLiteral("/photos/a.jpg"), QStringLiteral("/photos/b.jpg")};

// The 54 bytes of one rule R1 with the values 0, 0, Euro and clRed.
const QByteArray kOneRule = QByteArray::fromHex("36000000"
                                                "01000000"
                                                "00000000"
                                                "ffffffff"
                                                "ffffffff"
                                                "04000000"
                                                "00000000"
                                                "025231"
                                                "0130"
                                                "0130"
                                                "044575726f"
                                                "05636c526564"
                                                "0000000000000000");

} // namespace

// The overload is placed in Qt's namespace so QCOMPARE finds it and prints both CellStyle values
// when they differ.
QT_BEGIN_NAMESPACE
char* toString(const CellStyle& s)
{
    // Each optional part prints as hex or decimal when it is set, and as "-" when it is not.
    auto part = [](const auto& v, const char* hex) {
        return v ? QString::asprintf(hex, *v) : QStringLiteral("-");
    };
    const QString out =
        QStringLiteral("text %1, back %2, font %3")
            .arg(part(s.textColor, "%08X"), part(s.background, "%08X"), part(s.fontStyle, "%d"));
    // QTest frees the returned string with delete[], so the text is copied with qstrdup.
    return qstrdup(out.toUtf8().constData());
}
QT_END_NAMESPACE

Q_DECLARE_METATYPE(CellStyle)
Q_DECLARE_METATYPE(DisplayRule)
Q_DECLARE_METATYPE(ItemRecord)

class TestDisplayRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void itemCell_data();
    void itemCell();
    void buyCell_data();
    void buyCell();
    void longCoteOverflowedTheAmountReader_data();
    void longCoteOverflowedTheAmountReader();
    void photoExistenceAskedAtEveryCell();
    void amountsFollowTheLocale();
    void editsTakeEffectAtOnce();
    void oneRuleFileBytes();
    void emptyListFileBytes();
    void unknownNumbersAndTextsKept();
    void loadEmptiesTheListFirst_data();
    void loadEmptiesTheListFirst();
    void saveFailureReported();
};

void TestDisplayRules::initTestCase()
{
    // Amounts such as "12,5 €" read only under a locale whose decimal separator is a comma;
    // amountsFollowTheLocale switches locales and restores this one.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestDisplayRules::itemCell_data()
{
    // The column argument selects the cell. In these rows 0 takes the Type bold option, 4 takes
    // the Cote yellow option and -1 is the reference column.
    QTest::addColumn<QList<DisplayRule>>("list");
    QTest::addColumn<ItemRecord>("record");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("typeBold");
    QTest::addColumn<bool>("coteYellow");
    QTest::addColumn<CellStyle>("expected");

    const QList<DisplayRule> france{rule(3, Bold, "france")};
    // Condition 3 compares Pays and ignores the case of ASCII letters. The following rows show
    // that accents, a leading blank and an accented capital do not match.
    QTest::newRow("pays France") << france << item({{Pays, "France"}}) << 2 << false << false
                                 << font(CellStyle::Bold);
    QTest::newRow("pays FRANCE") << france << item({{Pays, "FRANCE"}}) << 2 << false << false
                                 << font(CellStyle::Bold);
    QTest::newRow("pays Frânce") << france << item({{Pays, "Frânce"}}) << 2 << false << false << none();
    QTest::newRow("pays with a leading blank")
        << france << item({{Pays, " France"}}) << 2 << false << false << none();
    QTest::newRow("accented capital not folded") << QList<DisplayRule>{rule(3, Bold, "égypte")}
                                                 << item({{Pays, "ÉGYPTE"}}) << 2 << false << false << none();
    // Condition 11 holds when Pays differs, so "Belgique" against "france" gets bold.
    QTest::newRow("pays is not") << QList<DisplayRule>{rule(11, Bold, "france")} << item({{Pays, "Belgique"}})
                                 << 2 << false << false << font(CellStyle::Bold);
    // Condition 4 compares Etat for equality, so "TB" does not match inside "TTB".
    QTest::newRow("etat, no substring")
        << QList<DisplayRule>{rule(4, Bold, "TB")} << item({{Etat, "TTB"}}) << 2 << false << false << none();
    QTest::newRow("type matches, reference column too")
        << QList<DisplayRule>{rule(0, Italic, "1 Euro")} << item({{Type, "1 EURO"}}) << -1 << false << false
        << font(CellStyle::Italic);

    const ItemRecord france1960 =
        item({{Pays, "France"}, {Annee, "1960"}, {Cote, "12,5 €"}, {Quantite, "3"}});
    // Only one text colour survives: the later rule's blue replaces the earlier red.
    QTest::newRow("red then blue: blue")
        << QList<DisplayRule>{rule(3, TextColour, "France", "clRed"), rule(3, TextColour, "France", "clBlue")}
        << france1960 << 1 << false << false << text(kBlue);
    // Font styles replace each other rather than combining, so italic wipes the earlier bold.
    QTest::newRow("bold then italic: italic only")
        << QList<DisplayRule>{rule(3, Bold, "France"), rule(3, Italic, "France")} << france1960 << 1 << false
        << false << font(CellStyle::Italic);
    // Each of the three rules holds on france1960 (Pays France, Année 1960, Quantité 3) and sets a
    // different part, so all three parts show at once.
    QTest::newRow("colours and style from separate rules")
        << QList<DisplayRule>{rule(3, TextColour, "France", "clRed"), rule(5, Background, "1960", "clBlue"),
                              rule(13, StrikeOut, "2")}
        << france1960 << 3 << false << false << CellStyle{kRed, kBlue, CellStyle::StrikeOut};

    const QList<DisplayRule> underline{rule(3, Underline, "France")};
    // The typeBold option affects only column 0, and a matching style rule replaces it.
    QTest::newRow("type bold option alone")
        << QList<DisplayRule>{} << france1960 << 0 << true << false << font(CellStyle::Bold);
    QTest::newRow("type bold option, other column")
        << QList<DisplayRule>{} << france1960 << 1 << true << false << none();
    QTest::newRow("type bold replaced by underline rule")
        << underline << france1960 << 0 << true << false << font(CellStyle::Underline);
    // The coteYellow option colours only column 4, and a background rule replaces it.
    QTest::newRow("cote yellow option")
        << QList<DisplayRule>{} << france1960 << 4 << false << true << back(kYellow);
    QTest::newRow("cote yellow replaced by a background rule")
        << QList<DisplayRule>{rule(3, Background, "France", "clBlue")} << france1960 << 4 << false << true
        << back(kBlue);
    // The bold from the typeBold option was set before the year condition stopped on an empty
    // Année, so it stays.
    QTest::newRow("options set before a stop stay") << QList<DisplayRule>{rule(9, Bold, "2000")} << item({})
                                                    << 0 << true << false << font(CellStyle::Bold);

    // The first unreadable text ends the rules for the cell, keeping what came before.
    const ItemRecord noYear = item({{Type, "Pièce"}, {Annee, ""}});
    QTest::newRow("year condition first on an empty Année stops")
        << QList<DisplayRule>{rule(9, Bold, "2000"), rule(0, TextColour, "Pièce")} << noYear << 1 << false
        << false << none();
    QTest::newRow("year condition last keeps earlier effects")
        << QList<DisplayRule>{rule(0, TextColour, "Pièce"), rule(9, Bold, "2000")} << noYear << 1 << false
        << false << text(kRed);
    // Condition 9 holds when Année is before the value (1960 before 1961). Condition 10 holds when
    // it is after, which 1960 against 1960 is not.
    QTest::newRow("year before") << QList<DisplayRule>{rule(9, Bold, "1961")} << item({{Annee, "1960"}}) << 1
                                 << false << false << font(CellStyle::Bold);
    QTest::newRow("year after, not") << QList<DisplayRule>{rule(10, Bold, "1960")} << item({{Annee, "1960"}})
                                     << 1 << false << false << none();
    // Condition 5 is year equality, and it reads negative years.
    QTest::newRow("year equals, negative")
        << QList<DisplayRule>{rule(5, Bold, "-50")} << item({{Annee, "-50"}}) << 1 << false << false
        << font(CellStyle::Bold);
    QTest::newRow("quantity below") << QList<DisplayRule>{rule(12, Bold, "2")} << item({{Quantite, "1"}}) << 1
                                    << false << false << font(CellStyle::Bold);
    // "beaucoup" cannot be read as a quantity, so evaluation stops before the TextColour rule,
    // whose Type condition with an empty value would otherwise hold.
    QTest::newRow("unreadable quantity stops")
        << QList<DisplayRule>{rule(13, Bold, "2"), rule(0, TextColour, "")} << item({{Quantite, "beaucoup"}})
        << 1 << false << false << none();

    // An empty Cote reads as 0, which is below 5, so the default clRed colour gives a red
    // background.
    QTest::newRow("empty Cote reads 0")
        << QList<DisplayRule>{rule(2, Background, "5")} << item({}) << 1 << false << false << back(kRed);
    // A Cote without a currency cannot be read. The stop prevents the TextColour rule, which would
    // otherwise hold.
    QTest::newRow("Cote without currency stops")
        << QList<DisplayRule>{rule(1, Bold, "5"), rule(0, TextColour, "")} << item({{Cote, "12"}}) << 1
        << false << false << none();
    QTest::newRow("10,50 € above 10") << QList<DisplayRule>{rule(1, Bold, "10")} << item({{Cote, "10,50 €"}})
                                      << 1 << false << false << font(CellStyle::Bold);
    // Condition 1 needs the amount to be strictly above the value, so 10,00 is not above 10.
    QTest::newRow("10,00 € not above 10") << QList<DisplayRule>{rule(1, Bold, "10")}
                                          << item({{Cote, "10,00 €"}}) << 1 << false << false << none();
    // "1e3" reads as 1000, which is above 999.
    QTest::newRow("Cote with exponent") << QList<DisplayRule>{rule(1, Bold, "999")} << item({{Cote, "1e3 €"}})
                                        << 1 << false << false << font(CellStyle::Bold);
    // "-,5" reads as -0.5, which is below 0.
    QTest::newRow("Cote without units") << QList<DisplayRule>{rule(2, Bold, "0")} << item({{Cote, "-,5 €"}})
                                        << 1 << false << false << font(CellStyle::Bold);
    // With 20 decimal digits, 9,99999999999999999999 rounds to 10 as a double, so it is not below
    // 10.
    QTest::newRow("Cote of 20 digits")
        << QList<DisplayRule>{rule(2, Bold, "10")} << item({{Cote, "9,99999999999999999999 €"}}) << 1 << false
        << false << none();
    // Under the French locale a point is not a decimal separator, so the amount is unreadable and
    // the italic rule after it is never reached.
    QTest::newRow("Cote with a point") << QList<DisplayRule>{rule(1, Bold, "1"), rule(0, Italic, "")}
                                       << item({{Cote, "1.5 €"}}) << 1 << false << false << none();
    QTest::newRow("Cote before a tab") << QList<DisplayRule>{rule(1, Bold, "1"), rule(0, Italic, "")}
                                       << item({{Cote, "12,5\t€"}}) << 1 << false << false << none();
    // Blanks around the amount and a currency other than € are accepted, so 7 is read and is below
    // 8.
    QTest::newRow("Cote with CAD below")
        << QList<DisplayRule>{rule(2, Bold, "8")} << item({{Cote, " 7 CAD "}}) << 1 << false << false
        << font(CellStyle::Bold);

    // Condition 8 belongs to the to-buy list and never holds for an item, even on the Cote column.
    QTest::newRow("condition 8 never in the item list")
        << QList<DisplayRule>{rule(8, TextColour, "0")} << item({{Cote, "100 €"}, {Quantite, "5"}}) << 4
        << false << false << none();
    // The value of condition 8 is not read in the item list, so "beaucoup" does not stop the bold
    // rule after it.
    QTest::newRow("condition 8 reads nothing here")
        << QList<DisplayRule>{rule(8, TextColour, "beaucoup"), rule(0, Bold, "")} << item({}) << 1 << false
        << false << font(CellStyle::Bold);

    // What each rule reads: its colour and condition always, its value for
    // a numeric condition, its action only when the condition holds.
    QTest::newRow("unreadable colour stops a style rule")
        << QList<DisplayRule>{rule(0, Italic, "", "rouge"), rule(0, Bold, "")} << item({}) << 1 << false
        << false << none();
    QTest::newRow("unreadable colour stops later rules")
        << QList<DisplayRule>{rule(0, Italic, ""), rule(0, Bold, "", "rouge"), rule(0, TextColour, "")}
        << item({}) << 1 << false << false << font(CellStyle::Italic);
    QTest::newRow("unreadable condition stops")
        << QList<DisplayRule>{texts("trois", "2", ""), rule(0, Italic, "")} << item({}) << 1 << false << false
        << none();
    QTest::newRow("unreadable action of a rule that holds stops")
        << QList<DisplayRule>{texts("0", "gras", ""), rule(0, Italic, "")} << item({}) << 1 << false << false
        << none();
    // Type is empty and the value is "x", so the condition fails, the unreadable action is never
    // read and the italic rule after it still applies.
    QTest::newRow("unreadable action of a rule that does not hold")
        << QList<DisplayRule>{texts("0", "gras", "x"), rule(0, Italic, "")} << item({}) << 1 << false << false
        << font(CellStyle::Italic);
    QTest::newRow("unreadable number stops") << QList<DisplayRule>{rule(5, Bold, "mil"), rule(0, Italic, "")}
                                             << item({{Annee, "1960"}}) << 1 << false << false << none();
    // Conditions 14 and -1 never hold, and they do not stop the rules that follow.
    QTest::newRow("condition beyond the list never holds")
        << QList<DisplayRule>{rule(14, Bold, ""), rule(-1, Bold, ""), rule(0, Italic, "")} << item({}) << 1
        << false << false << font(CellStyle::Italic);
    // Action 6 leaves the style unchanged, but evaluation goes on to the red text rule.
    QTest::newRow("action beyond the list does nothing")
        << QList<DisplayRule>{rule(0, 6, ""), rule(0, TextColour, "")} << item({}) << 1 << false << false
        << text(kRed);
    // A colour can be given as a decimal number, and colour names are matched without regard to
    // case.
    QTest::newRow("colour by number and in any case")
        << QList<DisplayRule>{rule(0, TextColour, "", "16711680"), rule(0, Background, "", "CLRED")}
        << item({}) << 1 << false << false << CellStyle{kBlue, kRed, {}};
    // clHighlight is read, and the value it maps to is reported as it is.
    QTest::newRow("system colour kept as its value")
        << QList<DisplayRule>{rule(0, TextColour, "", "clHighlight")} << item({}) << 1 << false << false
        << text(0x8000000D);

    // Photo conditions against the paths of kExisting.
    QTest::newRow("first photo exists, second empty: has")
        << QList<DisplayRule>{rule(6, Bold, "")} << item({{Photo, "/photos/a.jpg|"}}) << 1 << false << false
        << font(CellStyle::Bold);
    QTest::newRow("first photo exists, second empty: not without")
        << QList<DisplayRule>{rule(7, Bold, "")} << item({{Photo, "/photos/a.jpg|"}}) << 1 << false << false
        << none();
    QTest::newRow("both photos exist: has")
        << QList<DisplayRule>{rule(6, Bold, "")} << item({{Photo, "/photos/a.jpg|/photos/b.jpg"}}) << 1
        << false << false << font(CellStyle::Bold);
    QTest::newRow("both photos exist: not without")
        << QList<DisplayRule>{rule(7, Bold, "")} << item({{Photo, "/photos/a.jpg|/photos/b.jpg"}}) << 1
        << false << false << none();
    QTest::newRow("only the back photo exists")
        << QList<DisplayRule>{rule(6, Bold, "")} << item({{Photo, "/photos/gone.jpg|/photos/b.jpg"}}) << 1
        << false << false << font(CellStyle::Bold);
    QTest::newRow("no photo: without")
        << QList<DisplayRule>{rule(7, Bold, "")} << item({}) << 1 << false << false << font(CellStyle::Bold);
    QTest::newRow("missing files: without")
        << QList<DisplayRule>{rule(7, Bold, "")} << item({{Photo, "/photos/gone.jpg|/photos/lost.jpg"}}) << 1
        << false << false << font(CellStyle::Bold);
}

void TestDisplayRules::itemCell()
{
    QFETCH(QList<DisplayRule>, list);
    QFETCH(ItemRecord, record);
    QFETCH(int, column);
    QFETCH(bool, typeBold);
    QFETCH(bool, coteYellow);
    QFETCH(CellStyle, expected);

    DisplayRules rules = ruleList(list);
    // The injected check answers from kExisting, so photo rows never touch the disk.
    rules.setFileExists([](const QString& path) { return kExisting.contains(path); });
    QCOMPARE(rules.itemCell(record, column, typeBold, coteYellow), expected);
}

// In the to-buy list only condition 8, the price, is considered. Italic, underline and strike-out
// have no effect there, and column -1 is always bold.
void TestDisplayRules::buyCell_data()
{
    QTest::addColumn<QList<DisplayRule>>("list");
    QTest::addColumn<QString>("prix");
    QTest::addColumn<int>("column");
    QTest::addColumn<CellStyle>("expected");

    QTest::newRow("italic changes nothing")
        << QList<DisplayRule>{rule(8, Italic, "10")} << "12,5 €" << 0 << none();
    QTest::newRow("underline and strike-out change nothing")
        << QList<DisplayRule>{rule(8, Underline, "10"), rule(8, StrikeOut, "10")} << "12,5 €" << 1 << none();
    QTest::newRow("bold applies") << QList<DisplayRule>{rule(8, Bold, "10")} << "12,5 €" << 0
                                  << font(CellStyle::Bold);
    QTest::newRow("colours apply") << QList<DisplayRule>{rule(8, TextColour, "10", "clRed"),
                                                         rule(8, Background, "10", "clBlue")}
                                   << "12,5 €" << 2 << CellStyle{kRed, kBlue, {}};
    QTest::newRow("first column always bold") << QList<DisplayRule>{} << "" << -1 << font(CellStyle::Bold);
    // The forced bold of the first column is kept alongside colours from rules.
    QTest::newRow("first column bold over colours") << QList<DisplayRule>{rule(8, TextColour, "10", "clRed")}
                                                    << "12,5 €" << -1 << text(kRed, CellStyle::Bold);
    QTest::newRow("price not above") << QList<DisplayRule>{rule(8, Bold, "10")} << "10,00 €" << 0 << none();
    QTest::newRow("empty price reads 0")
        << QList<DisplayRule>{rule(8, Bold, "-1")} << "" << 0 << font(CellStyle::Bold);
    QTest::newRow("other conditions skipped")
        << QList<DisplayRule>{rule(0, Bold, "Pièce"), rule(7, TextColour, ""), rule(1, TextColour, "0")}
        << "12,5 €" << 0 << none();
    QTest::newRow("price without currency stops")
        << QList<DisplayRule>{rule(8, TextColour, "10", "clRed"), rule(0, Bold, "")} << "12" << 0 << none();
    // The value "dix" stops evaluation, so the red from the first rule stays and the background
    // rule is never reached.
    QTest::newRow("earlier effects stay after a stop")
        << QList<DisplayRule>{rule(8, TextColour, "10", "clRed"), rule(8, Bold, "dix"),
                              rule(8, Background, "1")}
        << "12,5 €" << 0 << text(kRed);
    // "douze €" stops evaluation, yet column -1 is still bold.
    QTest::newRow("first column still bold after a stop")
        << QList<DisplayRule>{rule(8, TextColour, "10")} << "douze €" << -1 << font(CellStyle::Bold);

    // Another condition is all a rule needs to be passed over here.
    QTest::newRow("unreadable colour of another condition skipped")
        << QList<DisplayRule>{rule(0, Bold, "Pièce", "rouge"), rule(8, TextColour, "10", "clBlue")}
        << "12,5 €" << 0 << text(kBlue);
    QTest::newRow("unreadable colour and value of another condition skipped")
        << QList<DisplayRule>{rule(1, Background, "dix", "rouge"), rule(8, Bold, "10")} << "12,5 €" << 0
        << font(CellStyle::Bold);
    // The colour of a condition 8 rule is read whether or not it holds, so "rouge" stops
    // evaluation in both rows.
    QTest::newRow("unreadable colour of a price rule stops")
        << QList<DisplayRule>{rule(8, Italic, "10", "rouge"), rule(8, Bold, "10")} << "12,5 €" << 0 << none();
    QTest::newRow("unreadable colour of a price rule that does not hold stops")
        << QList<DisplayRule>{rule(8, TextColour, "100", "rouge"), rule(8, Bold, "10")} << "12,5 €" << 0
        << none();
    // "huit" cannot be read as a condition number, so evaluation stops.
    QTest::newRow("unreadable condition stops")
        << QList<DisplayRule>{texts("huit", "2", "10"), rule(8, Bold, "10")} << "12,5 €" << 0 << none();
}

void TestDisplayRules::buyCell()
{
    QFETCH(QList<DisplayRule>, list);
    QFETCH(QString, prix);
    QFETCH(int, column);
    QFETCH(CellStyle, expected);

    QCOMPARE(ruleList(list).buyCell(buyEntry(prix), column), expected);
}

void TestDisplayRules::longCoteOverflowedTheAmountReader_data()
{
    QTest::addColumn<DisplayRule>("amountRule");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("holds");

    // Read in 64 bits, 2^64 + 1 would have come out as 1 and 19 nines as a negative amount.
    QTest::newRow("19 nines above 0") << rule(1, Bold, "0") << "9999999999999999999 €" << true;
    QTest::newRow("minus 19 nines below 0") << rule(2, Bold, "0") << "-9999999999999999999 €" << true;
    // 2^64 + 1 is read as a huge amount, not as 1, so it is not below 5.
    QTest::newRow("2^64 + 1 not below 5") << rule(2, Bold, "5") << "18446744073709551617 €" << false;
    QTest::newRow("2^64 + 1 tenths above 5") << rule(1, Bold, "5") << "1844674407370955161,7 €" << true;
    QTest::newRow("20 nines above the largest value")
        << rule(1, Bold, "2147483647") << "99999999999999999999 €" << true;
    // 0,00000000000001 is still read as a value above zero, so it is below 1.
    QTest::newRow("15 digits still read") << rule(2, Bold, "1") << "0,00000000000001 €" << true;
    QTest::newRow("16 digits") << rule(1, Bold, "2147483647") << "1000000000000000 €" << true;
    QTest::newRow("to-buy price of 2^64 + 1 above 5")
        << rule(8, Bold, "5") << "18446744073709551617 €" << true;
}

void TestDisplayRules::longCoteOverflowedTheAmountReader()
{
    QFETCH(DisplayRule, amountRule);
    QFETCH(QString, amount);
    QFETCH(bool, holds);

    const DisplayRules rules = ruleList({amountRule});
    // Condition 8 can only be tested in the to-buy list, so that case uses a to-buy entry for the
    // amount instead of an item's Cote.
    const bool buy = amountRule.condition == QString::number(8);
    const ItemRecord record = buy ? buyEntry(amount) : item({{Cote, amount}});
    const CellStyle style = buy ? rules.buyCell(record, 0) : rules.itemCell(record, 0, false, false);
    QCOMPARE(style, holds ? font(CellStyle::Bold) : none());
}

void TestDisplayRules::photoExistenceAskedAtEveryCell()
{
    DisplayRules rules = ruleList({rule(6, Bold, "")});
    bool there = false;
    // `there` is captured by reference, so each call of the check sees its current value.
    rules.setFileExists([&there](const QString&) { return there; });
    const ItemRecord photo = item({{Photo, "/photos/a.jpg"}});
    QCOMPARE(rules.itemCell(photo, 1, false, false), none());
    there = true;
    // The second call gives a different result, which shows that existence is asked again for
    // every cell, not remembered.
    QCOMPARE(rules.itemCell(photo, 1, false, false), font(CellStyle::Bold));
}

void TestDisplayRules::amountsFollowTheLocale()
{
    const DisplayRules rules = ruleList({rule(1, Bold, "12"), rule(0, Italic, "")});
    const ItemRecord point = item({{Cote, "12.5 €"}});
    const ItemRecord comma = item({{Cote, "12,5 €"}});
    // In French the comma amount 12,5 is above 12, yet the result is only italic because the later
    // italic rule replaces bold.
    QCOMPARE(rules.itemCell(comma, 1, false, false), font(CellStyle::Italic));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const CellStyle english = rules.itemCell(point, 1, false, false);
    const CellStyle unreadable = rules.itemCell(comma, 1, false, false);
    // The locale is restored before any QCOMPARE so that a failure cannot leave English in place.
    // Back in French, the point amount is unreadable again and stops evaluation.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(english, font(CellStyle::Italic));
    QCOMPARE(unreadable, none());
    QCOMPARE(rules.itemCell(point, 1, false, false), none());
}

void TestDisplayRules::editsTakeEffectAtOnce()
{
    const ItemRecord france = item({{Pays, "France"}, {Annee, "1960"}});
    DisplayRules rules;
    rules.append(rule(3, Bold, "France"));
    QCOMPARE(rules.itemCell(france, 1, false, false), font(CellStyle::Bold));
    // 1960 does not equal 1961, so nothing holds. The appended underline rule then holds, and
    // replacing the first rule with the unreadable "mil" stops evaluation before the underline
    // rule is reached.
    rules.replace(0, rule(5, Italic, "1961"));
    QCOMPARE(rules.itemCell(france, 1, false, false), none());
    rules.append(rule(5, Underline, "1960"));
    QCOMPARE(rules.itemCell(france, 1, false, false), font(CellStyle::Underline));
    rules.replace(0, rule(5, Italic, "mil"));
    QCOMPARE(rules.itemCell(france, 1, false, false), none());
    rules.remove(0);
    // Removing the stopping rule brings the underline back, with no refresh needed.
    QCOMPARE(rules.itemCell(france, 1, false, false), font(CellStyle::Underline));
    QCOMPARE(rules.count(), 1);
}

void TestDisplayRules::oneRuleFileBytes()
{
    QTemporaryDir dir;
    DisplayRules rules = ruleList({rule(0, 0, "Euro", "clRed", "R1")});
    QString error;
    // Saving writes Rules.pmr into the data path, and loading the file back gives an equal rule.
    QVERIFY(rules.save(dataPath(dir), &error));
    QCOMPARE(readAll(dir.filePath("Rules.pmr")), kOneRule);

    DisplayRules loaded;
    QCOMPARE(loaded.load(dataPath(dir), &error), ListFile::LoadStatus::Loaded);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0), rule(0, 0, "Euro", "clRed", "R1"));
}

void TestDisplayRules::emptyListFileBytes()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(DisplayRules().save(dataPath(dir), &error));
    // An empty list still writes a file rather than leaving none.
    QCOMPARE(readAll(dir.filePath("Rules.pmr")), QByteArray::fromHex("0800000000000000"));
}

void TestDisplayRules::unknownNumbersAndTextsKept()
{
    // Rule values are condition, action, value, colour, in that order. The extra fifth text and
    // the unusual index and data fields must survive a load followed by a save.
    ItemRecord odd("Vieille r\xE8gle", {"3", "1", "France", "clHighlight", "en plus"});
    odd.imageIndex = 7;
    odd.stateIndex = 3;
    odd.overlayIndex = -5;
    odd.data = 0xDEADBEEF;
    ItemRecord colours("R2", {"0", "0", "x", "$12345678"});
    ItemRecord named("R3", {"0", "1", "x", "clred"});
    ItemRecord unreadable("R4", {"9", "0", "2000", "rouge"});
    const QByteArray bytes = ListFile::serialize({odd, colours, named, unreadable});

    QTemporaryDir dir;
    writeFile(dir.filePath("Rules.pmr"), bytes);
    DisplayRules rules;
    QString error;
    QCOMPARE(rules.load(dataPath(dir), &error), ListFile::LoadStatus::Loaded);
    QCOMPARE(rules.count(), 4);
    QCOMPARE(rules.at(0).name, QStringLiteral("Vieille règle"));
    QCOMPARE(rules.at(0).colour, QStringLiteral("clHighlight"));
    QCOMPARE(rules.at(0).imageIndex, 7);
    QCOMPARE(rules.at(0).data, 0xDEADBEEFu);
    QCOMPARE(rules.at(3).colour, QStringLiteral("rouge"));

    // The file is removed first so the byte comparison checks what save wrote, not the file left
    // from before.
    QVERIFY(QFile::remove(dir.filePath("Rules.pmr")));
    QVERIFY(rules.save(dataPath(dir), &error));
    QCOMPARE(readAll(dir.filePath("Rules.pmr")), bytes);
}

void TestDisplayRules::loadEmptiesTheListFirst_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<ListFile::LoadStatus>("status");
    QTest::addColumn<int>("count");

    QTest::newRow("no file") << QByteArray() << ListFile::LoadStatus::Missing << 0;
    QTest::newRow("one rule") << kOneRule << ListFile::LoadStatus::Loaded << 1;
    // 53 of the 54 bytes are given, so loading fails and the list ends empty.
    QTest::newRow("size field past the end") << kOneRule.left(53) << ListFile::LoadStatus::Failed << 0;
    // The size field covers only the first of two rules: nothing read is kept.
    QByteArray cut = ListFile::serialize({ItemRecord("R1", {"0", "0", "a", "clRed"}), ItemRecord("R2", {})});
    // The truncated length is 64 bytes, and this size is written into the first byte.
    cut.truncate(8 + 20 + 3 + 2 + 2 + 2 + 6 + 21);
    cut[0] = char(cut.size());
    QTest::newRow("second rule past the size") << cut << ListFile::LoadStatus::Failed << 0;
}

void TestDisplayRules::loadEmptiesTheListFirst()
{
    QFETCH(QByteArray, file);
    QFETCH(ListFile::LoadStatus, status);
    QFETCH(int, count);

    QTemporaryDir dir;
    if (!file.isNull())
        writeFile(dir.filePath("Rules.pmr"), file);
    // Among the preloaded rules, rule(2, 2, "5") holds on an empty Cote (0 is below 5) and would
    // make the cell bold. A red result, or no style at all, therefore shows that the old rules are
    // gone.
    DisplayRules rules = ruleList({rule(0, 0), rule(1, 1, "5"), rule(2, 2, "5")});
    QString error;
    QCOMPARE(rules.load(dataPath(dir), &error), status);
    QCOMPARE(rules.count(), count);
    // An error text is set only for Failed; a missing file is not an error.
    QCOMPARE(error.isEmpty(), status != ListFile::LoadStatus::Failed);
    // The list draws as it reads: nothing stale from the rules it had.
    QCOMPARE(rules.itemCell(item({{Type, "Euro"}}), 1, false, false), count ? text(kRed) : none());
}

void TestDisplayRules::saveFailureReported()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("file"), "x");
    QString error;
    // The path runs through a regular file, so the directory cannot exist and the save must fail
    // and report an error.
    QVERIFY(!ruleList({rule(0, 0)}).save(dir.filePath("file") + u'/', &error));
    QVERIFY(!error.isEmpty());
}

// These tests draw nothing, so no GUI application is created.
QTEST_GUILESS_MAIN(TestDisplayRules)
#include "tst_displayrules.moc"
