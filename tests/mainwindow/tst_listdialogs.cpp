/*
 * Drives the to-buy dialog (TNewbuy) and the web-address dialog (TUrlfrm) through their modal
 * loops with simulated keys and clicks. The tests check three things: the fields shown on opening,
 * the record each call returns, and the state left behind for the next use. Each test hands
 * runWith an open call (create or modify) and an action. runWith queues the action on a zero-delay
 * timer so it runs inside the dialog's modal loop, then returns what open returned. init gives
 * every test a fresh ScriptedPrompter, whose shown list the refusal tests inspect. initTestCase
 * sets a French locale first, which the price expectations rely on.
 */
#include "dialogcontrols.h"
#include "itemdialogs/ui/amountedit.h"
#include "itemdialogs/ui/remarksedit.h"
#include "itemdialogs/ui/wholespinbox.h"
#include "mainwindow/buyentry.h"
#include "mainwindow/ui/tnewbuy.h"
#include "mainwindow/ui/turlfrm.h"
#include "mainwindow/weblink.h"
#include "refusedtext.h"
#include "scriptedprompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The messages the web-address dialog is expected to show when the name or the address is missing.
// urlRefusesAMissingText compares them with the texts the prompter recorded.
const QString kNoName = QStringLiteral("Vous devez spécifier un nom pour le site web");
const QString kNoUrl = QStringLiteral("Vous devez spécifier l'adresse du site web");

// The line edit the collector types into, inside a spin box or drop-down.
QLineEdit* editOf(QWidget* dialog, const char* name)
{
    QWidget* w = control(dialog, name);
    // A spin box or combo box is not itself a QLineEdit, so the cast yields null and the first
    // QLineEdit child is returned instead. For a plain QLineEdit, the widget itself is returned.
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line;
    return w->findChild<QLineEdit*>();
}

// Focuses the box, as a mouse click would, then sends each character as a key press. Nothing is
// cleared first, so existing text stays; use retype when the old text must go.
void type(QWidget* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box, text);
}

// Ctrl+A then Backspace empties the box through the keyboard, so the widget's own editing rules
// and change signals run as they would for a person typing. An empty text therefore just clears
// the box.
void retype(QWidget* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Lists the drop-down's items in display order, for comparison with an expected list. An empty box
// gives an empty list.
QStringList choices(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

// What the collector does to leave a dialog.
// Runs open (a create or modify call) with act playing the collector's part
// inside its modal loop. act should close the dialog; if it does not, the
// dialog is cancelled so that the test can end, and leftOpen tells.
struct Run
{
    // What open returned. The tests expect it empty after any cancel or refusal.
    std::optional<ItemRecord> result;
    // Set true only if the queued action ran and found the dialog visible. It stays false when
    // open returned without showing the dialog, and act is then skipped.
    bool opened = false;
    // Set when act returned with the dialog still visible, just before runWith rejects it.
    bool leftOpen = false;
};

// The single-shot timer can only fire once an event loop runs, which here is the modal loop that
// open starts, so act sees the dialog shown. Because the timer is given the dialog as context, Qt
// drops the call if the dialog is destroyed first.
Run runWith(QDialog& dialog, const std::function<std::optional<ItemRecord>()>& open,
            const std::function<void()>& act)
{
    Run run;
    QTimer::singleShot(0, &dialog, [&] {
        // A hidden dialog means open did not show it, so nothing is typed into it.
        run.opened = dialog.isVisible();
        if (!run.opened)
            return;
        // Key events go to the active window. A warning lets act proceed, and the test's own
        // assertions then show the outcome.
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("dialog not active");
        act();
        // Rejecting a dialog that act left visible ends the modal loop, so open returns and the
        // test finishes instead of hanging.
        if (dialog.isVisible()) {
            run.leftOpen = true;
            dialog.reject();
        }
    });
    // Blocks in the dialog's modal loop until it closes; the queued lambda runs within that loop.
    run.result = open();
    return run;
}

// Flattens a record into its caption followed by every value, so a whole record compares as one
// string list. A record with no values gives just the caption.
QStringList texts(const ItemRecord& r)
{
    QStringList out{r.captionText()};
    for (int i = 0; i < r.valueCount(); ++i)
        out.append(r.valueText(i));
    return out;
}

// A stored to-buy entry: a caption plus five values (year, country, price, quantity, remarks with
// a CRLF line break), as modify receives it.
ItemRecord lampe()
{
    ItemRecord r("Lampe", {"1960", "Japan", "12,5 \x80", "3", "l1\r\nl2"});
    // Non-default list numbers, so the modify tests can tell that a rewrite carried them over
    // rather than resetting them.
    r.imageIndex = 4;
    r.stateIndex = 2;
    r.overlayIndex = 1;
    r.data = 9;
    return r;
}

// A stored web address: the name as caption, then address, theme and comment. Its data value of 5
// is one the modify test expects to survive.
ItemRecord numista()
{
    ItemRecord r("Numista", {"https://fr.numista.com", "Prospection",
                             "pi\xe8"
                             "ces du monde"});
    r.data = 5;
    return r;
}

} // namespace

// Registers Leave as a metatype so that QTest data columns of this type can be declared and
// fetched.
Q_DECLARE_METATYPE(Leave)

class TestListDialogs : public QObject
{
    Q_OBJECT

private slots:
    // With a French default locale, prices parse and print with a decimal comma, as expected texts
    // such as "12,5 €" assume.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    // A new prompter for every test, so each test's shown list starts empty.
    void init() { m_prompts = std::make_unique<ScriptedPrompter>(); }
    void cleanup() { m_prompts.reset(); }

    void newbuyCreateStartsFromTheDefaults();
    void newbuyOkFollowsTheTrimmedType_data();
    void newbuyOkFollowsTheTrimmedType();
    void newbuyPrix_data();
    void newbuyPrix();
    void newbuyTrimsAndWritesBack();
    void newbuyLimits_data();
    void newbuyLimits();
    void newbuyKeepsAnneeAndPaysOfTheLastUse_data();
    void newbuyKeepsAnneeAndPaysOfTheLastUse();
    void newbuyModify_data();
    void newbuyModify();
    void newbuyAnyCloseEndsTheModification_data();
    void newbuyAnyCloseEndsTheModification();
    void newbuyRefusesAnUnreadablePrix();
    void newbuyShowsTheCurrencyOfEachUse();

    void urlCreateStartsFresh();
    void urlStoresTheTextsUntrimmed();
    void urlRefusesAMissingText_data();
    void urlRefusesAMissingText();
    void urlAnyCloseResets_data();
    void urlAnyCloseResets();
    void urlModifyRewritesTheAddress();
    void urlCancelledModificationThenCreateAddsANewAddress();
    void refusesACharacterTheListFileCannotStore_data();
    void refusesACharacterTheListFileCannotStore();

private:
    // Recreated by init and reset by cleanup. Tests read its shown entries (kind and text) after
    // the dialog closes.
    std::unique_ptr<ScriptedPrompter> m_prompts;
};

void TestListDialogs::newbuyCreateStartsFromTheDefaults()
{
    QMainWindow main;
    TNewbuy dialog(&main);
    QString title, annee, pays, prix, quant, remarks;
    QStringList countries;
    // Each flag starts at the opposite of its expected value, so an action that never runs cannot
    // pass by default.
    bool focused = false, okEnabled = true, completes = true, fixed = false, modal = false;
    const Run run = runWith(
        dialog, [&] { return dialog.create(QStringLiteral("€")); },
        [&] {
            title = dialog.windowTitle();
            focused = dialog.focusWidget() == control(&dialog, "artype");
            okEnabled = control(&dialog, "OK")->isEnabled();
            annee = control<WholeSpinBox>(&dialog, "annee")->text();
            auto* paysBox = control<QComboBox>(&dialog, "pays");
            pays = paysBox->currentText();
            countries = choices(paysBox);
            completes = paysBox->completer() != nullptr;
            prix = control<AmountEdit>(&dialog, "prix")->text();
            quant = control<WholeSpinBox>(&dialog, "quant")->text();
            remarks = control<RemarksEdit>(&dialog, "Rem")->toPlainText();
            // Equal minimum and maximum sizes mean the dialog cannot be resized.
            fixed = dialog.minimumSize() == dialog.maximumSize();
            modal = dialog.isModal();
            type(control(&dialog, "artype"), "Lampe");
            // Only the type is filled, so the result carries the opening defaults.
            click(&dialog, "OK");
        });

    QVERIFY(!run.leftOpen);
    QCOMPARE(title, QString("Ajouter un élément"));
    QVERIFY(focused);
    QVERIFY(!okEnabled);
    QCOMPARE(annee, QString("2003"));
    QCOMPARE(pays, QString("France"));
    QCOMPARE(countries, BuyEntry::countries());
    QVERIFY(!completes);
    QCOMPARE(prix, QString());
    QCOMPARE(quant, QString("1"));
    QCOMPARE(remarks, QString());
    QVERIFY(fixed);
    QVERIFY(modal);
    QVERIFY(run.result);
    // Expected: the typed type, then year 2003, France, no price, quantity 1 and empty remarks.
    QCOMPARE(texts(*run.result), QStringList({"Lampe", "2003", "France", "", "1", ""}));
}

void TestListDialogs::newbuyOkFollowsTheTrimmedType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    // OK is expected to follow the trimmed type. "  a  " enables it; empty and blank-only text do
    // not.
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("a word between blanks") << "  a  " << true;
}

void TestListDialogs::newbuyOkFollowsTheTrimmedType()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);

    TNewbuy dialog;
    // Starts opposite to the expected value, so a skipped action fails the comparison.
    bool okEnabled = !enabled;
    const Run run = runWith(
        dialog, [&] { return dialog.create(QStringLiteral("€")); },
        [&] {
            // Typing a character and then clearing it makes the empty rows reach their state
            // through an edit, not from the untouched opening state.
            type(control(&dialog, "artype"), "x");
            retype(control(&dialog, "artype"), typed);
            okEnabled = control(&dialog, "OK")->isEnabled();
            // Enter reaches OK only while it is enabled.
            QTest::keyClick(control(&dialog, "artype"), Qt::Key_Return);
            // Cancels only when Enter did not close the dialog, so the result is empty exactly
            // when OK stayed disabled.
            if (dialog.isVisible())
                click(&dialog, "Annuler");
        });
    QCOMPARE(okEnabled, enabled);
    QCOMPARE(run.result.has_value(), enabled);
}

void TestListDialogs::newbuyPrix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("stored");
    // Expected for a typed price with the currency given to create. "12.50" with € is stored as
    // "12,5 €": the point is accepted, the trailing zero is dropped, a decimal comma is used and a
    // blank comes before the currency. "0" and a lone "-" store nothing.
    QTest::newRow("nothing") << ""
                             << "€"
                             << "";
    QTest::newRow("zero") << "0"
                          << "€"
                          << "";
    QTest::newRow("comma") << "12,5"
                           << "€"
                           << "12,5 €";
    QTest::newRow("point") << "12.50"
                           << "€"
                           << "12,5 €";
    QTest::newRow("blanks around") << "  3  "
                                   << "€"
                                   << "3 €";
    QTest::newRow("CAD") << "7"
                         << "CAD"
                         << "7 CAD";
    QTest::newRow("a sign alone is no price") << "-"
                                              << "€"
                                              << "";
}

void TestListDialogs::newbuyPrix()
{
    QFETCH(QString, typed);
    QFETCH(QString, currency);
    QFETCH(QString, stored);

    TNewbuy dialog;
    const Run run = runWith(
        dialog, [&] { return dialog.create(currency); },
        [&] {
            type(control(&dialog, "artype"), "Lampe");
            type(control(&dialog, "prix"), typed);
            click(&dialog, "OK");
        });
    QVERIFY(run.result);
    // Value 2 of the record is the price, in the order year, country, price, quantity, remarks.
    QCOMPARE(run.result->valueText(2), stored);
}

// Padded texts in every field are expected trimmed, both in the returned record and back in the
// widgets, except the remarks.
void TestListDialogs::newbuyTrimsAndWritesBack()
{
    TNewbuy dialog;
    const Run run = runWith(
        dialog, [&] { return dialog.create(QStringLiteral("€")); },
        [&] {
            type(control(&dialog, "artype"), "  Lampe a huile  ");
            // The year, the country and the quantity are edited through the line edit inside their
            // spin or combo box, found by editOf.
            retype(editOf(&dialog, "annee"), " 1999 ");
            retype(editOf(&dialog, "pays"), "  Italie ");
            retype(editOf(&dialog, "quant"), " 4");
            type(control(&dialog, "Rem"), "  l1");
            // Return inside the remarks inserts a line break instead of pressing OK. The stored
            // text is expected with CRLF.
            QTest::keyClick(control(&dialog, "Rem"), Qt::Key_Return);
            QTest::keyClicks(control(&dialog, "Rem"), "l2  ");
            click(&dialog, "OK");
        });
    QVERIFY(run.result);
    // Remarks are kept as typed, line breaks as stored.
    QCOMPARE(texts(*run.result), QStringList({"Lampe a huile", "1999", "Italie", "", "4", "  l1\r\nl2  "}));
    // The trimmed texts are written back into the widgets, so what the dialog shows matches what
    // was stored.
    QCOMPARE(control<QLineEdit>(&dialog, "artype")->text(), QString("Lampe a huile"));
    QCOMPARE(control<WholeSpinBox>(&dialog, "annee")->text(), QString("1999"));
    QCOMPARE(control<QComboBox>(&dialog, "pays")->currentText(), QString("Italie"));
    QCOMPARE(control<WholeSpinBox>(&dialog, "quant")->text(), QString("4"));
    // A country typed by the collector does not join the list.
    QCOMPARE(control<QComboBox>(&dialog, "pays")->count(), 43);
}

void TestListDialogs::newbuyLimits_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("stored");

    // value is the index checked in the record: 0 is the year, 3 the quantity and 4 the remarks.
    // The year takes four digits, so "12345" keeps "1234".
    QTest::newRow("Année stops at 9999") << QByteArray("annee") << "12345" << 0 << "1234";
    QTest::newRow("Année may be left empty") << QByteArray("annee") << "" << 0 << "";
    QTest::newRow("Quantité up to 10^17")
        << QByteArray("quant") << "100000000000000000" << 3 << "100000000000000000";
    // Quantity stops at 10^17, so the 19-digit "1000000000000000001" keeps only its first 18
    // digits, "100000000000000000".
    QTest::newRow("Quantité stops at 10^17")
        << QByteArray("quant") << "1000000000000000001" << 3 << "100000000000000000";
    QTest::newRow("empty Quantité counts as 1") << QByteArray("quant") << "" << 3 << "1";
    // Remarks keep 255 of the 300 typed characters. An empty quantity (the row above) stores 1.
    QTest::newRow("Remarques stop at 255")
        << QByteArray("Rem") << QString(300, u'x') << 4 << QString(255, u'x');
}

void TestListDialogs::newbuyLimits()
{
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, stored);

    TNewbuy dialog;
    const Run run = runWith(
        dialog, [&] { return dialog.create(QStringLiteral("€")); },
        [&] {
            type(control(&dialog, "artype"), "Lampe");
            // The remarks editor takes keys itself; the spin boxes need their inner line edit.
            QWidget* target = box == "Rem" ? control(&dialog, "Rem") : editOf(&dialog, box.constData());
            retype(target, typed);
            click(&dialog, "OK");
        });
    QVERIFY(run.result);
    QCOMPARE(run.result->valueText(value), stored);
}

// The carry-over is checked after both OK and Escape, so it must not depend on how the previous
// use ended.
void TestListDialogs::newbuyKeepsAnneeAndPaysOfTheLastUse_data()
{
    QTest::addColumn<Leave>("how");
    QTest::newRow("OK") << Leave::OkButton;
    QTest::newRow("Escape") << Leave::Escape;
}

void TestListDialogs::newbuyKeepsAnneeAndPaysOfTheLastUse()
{
    QFETCH(Leave, how);

    TNewbuy dialog;
    // The first use fills every field and leaves by the row's route; its result is not checked.
    runWith(
        dialog, [&] { return dialog.create(QStringLiteral("€")); },
        [&] {
            type(control(&dialog, "artype"), "Lampe");
            retype(editOf(&dialog, "annee"), "1999");
            retype(editOf(&dialog, "pays"), "Italie");
            type(control(&dialog, "prix"), "5");
            retype(editOf(&dialog, "quant"), "4");
            type(control(&dialog, "Rem"), "r");
            leave(&dialog, how);
        });

    QStringList shown;
    bool okEnabled = true;
    const Run second = runWith(
        dialog, [&] { return dialog.create(QStringLiteral("€")); },
        [&] {
            shown = {control<QLineEdit>(&dialog, "artype")->text(),
                     control<WholeSpinBox>(&dialog, "annee")->text(),
                     control<QComboBox>(&dialog, "pays")->currentText(),
                     control<AmountEdit>(&dialog, "prix")->amountText(),
                     control<WholeSpinBox>(&dialog, "quant")->text(),
                     control<RemarksEdit>(&dialog, "Rem")->toPlainText()};
            okEnabled = control(&dialog, "OK")->isEnabled();
            type(control(&dialog, "artype"), "Vase");
            click(&dialog, "OK");
        });
    // Only the year and the country carry over. Type, price and remarks are cleared, the quantity
    // goes back to 1, and OK is disabled again because the type is empty.
    QCOMPARE(shown, QStringList({"", "1999", "Italie", "", "1", ""}));
    QVERIFY(!okEnabled);
    QVERIFY(second.result);
    QCOMPARE(texts(*second.result), QStringList({"Vase", "1999", "Italie", "", "1", ""}));
}

void TestListDialogs::newbuyModify_data()
{
    QTest::addColumn<QString>("newType");
    QTest::addColumn<QString>("newPrix");
    QTest::addColumn<QStringList>("expected");

    // An empty newType or newPrix means that field is left untouched.
    QTest::newRow("unchanged") << QString() << QString()
                               << QStringList({"Lampe", "1960", "Japan", "12,5 €", "3", "l1\r\nl2"});
    QTest::newRow("edited") << "Lampe a huile"
                            << "20"
                            << QStringList({"Lampe a huile", "1960", "Japan", "20 €", "3", "l1\r\nl2"});
    // A price retyped as "0" removes the price, leaving value 2 empty.
    QTest::newRow("price removed") << QString() << "0"
                                   << QStringList({"Lampe", "1960", "Japan", "", "3", "l1\r\nl2"});
}

void TestListDialogs::newbuyModify()
{
    QFETCH(QString, newType);
    QFETCH(QString, newPrix);
    QFETCH(QStringList, expected);

    TNewbuy dialog;
    QString title;
    QStringList shown;
    bool modifying = false, okEnabled = false, focused = false;
    const Run run = runWith(
        dialog, [&] { return dialog.modify(lampe(), QStringLiteral("€")); },
        [&] {
            title = dialog.windowTitle();
            modifying = dialog.mode() == TNewbuy::Mode::Modify;
            focused = dialog.focusWidget() == control(&dialog, "artype");
            okEnabled = control(&dialog, "OK")->isEnabled();
            shown = {control<QLineEdit>(&dialog, "artype")->text(),
                     control<WholeSpinBox>(&dialog, "annee")->text(),
                     control<QComboBox>(&dialog, "pays")->currentText(),
                     control<AmountEdit>(&dialog, "prix")->amountText(),
                     control<WholeSpinBox>(&dialog, "quant")->text(),
                     control<RemarksEdit>(&dialog, "Rem")->toPlainText()};
            if (!newType.isEmpty())
                retype(control(&dialog, "artype"), newType);
            if (!newPrix.isEmpty())
                retype(control(&dialog, "prix"), newPrix);
            click(&dialog, "OK");
        });

    QCOMPARE(title, QString("Modifier un élément"));
    QVERIFY(modifying);
    QVERIFY(focused);
    QVERIFY(okEnabled);
    // On opening, the price shows as "12,5" without currency and the remarks with a bare LF. The
    // stored forms keep the currency and the CRLF.
    QCOMPARE(shown, QStringList({"Lampe", "1960", "Japan", "12,5", "3", "l1\nl2"}));
    QVERIFY(run.result);
    QCOMPARE(texts(*run.result), expected);
    // The entry is rewritten, not replaced: what the list keeps with it stays.
    QCOMPARE(run.result->imageIndex, 4);
    QCOMPARE(run.result->stateIndex, 2);
    QCOMPARE(run.result->overlayIndex, 1);
    QCOMPARE(run.result->data, 9u);
    // With no edits, the whole record, list numbers included, must equal the one passed in.
    if (newType.isEmpty() && newPrix.isEmpty())
        QCOMPARE(*run.result, lampe());
    // After OK the dialog is back in add mode with the add title, so a later create starts as a
    // new entry.
    QCOMPARE(dialog.windowTitle(), QString("Ajouter un élément"));
    QCOMPARE(dialog.mode(), TNewbuy::Mode::Add);
}

void TestListDialogs::newbuyAnyCloseEndsTheModification_data()
{
    QTest::addColumn<Leave>("how");
    QTest::addColumn<bool>("kept");
    // kept tells whether this way of leaving should yield a record; only OK does.
    QTest::newRow("OK") << Leave::OkButton << true;
    QTest::newRow("Annuler") << Leave::AnnulerButton << false;
    QTest::newRow("Escape") << Leave::Escape << false;
    QTest::newRow("close box") << Leave::CloseBox << false;
}

void TestListDialogs::newbuyAnyCloseEndsTheModification()
{
    QFETCH(Leave, how);
    QFETCH(bool, kept);

    TNewbuy dialog;
    const Run run = runWith(
        dialog, [&] { return dialog.modify(lampe(), QStringLiteral("€")); },
        [&] {
            retype(control(&dialog, "artype"), "Vase");
            leave(&dialog, how);
        });
    // Every way of leaving must close the dialog itself, not leave it for runWith to reject.
    QVERIFY(!run.leftOpen);
    QCOMPARE(run.result.has_value(), kept);
    QCOMPARE(dialog.windowTitle(), QString("Ajouter un élément"));
    QCOMPARE(dialog.mode(), TNewbuy::Mode::Add);

    // The next create adds, whatever the modification became.
    QString title;
    const Run next = runWith(
        dialog, [&] { return dialog.create(QStringLiteral("€")); },
        [&] {
            title = dialog.windowTitle();
            type(control(&dialog, "artype"), "Neuf");
            click(&dialog, "OK");
        });
    QCOMPARE(title, QString("Ajouter un élément"));
    QVERIFY(next.result);
    QCOMPARE(next.result->captionText(), QString("Neuf"));
    // A data value of 0 shows the new record was built fresh, not from the entry modified before.
    QCOMPARE(next.result->data, 0u);
}

void TestListDialogs::newbuyRefusesAnUnreadablePrix()
{
    QMainWindow main;
    TNewbuy dialog(&main);
    ItemRecord entry = lampe();
    // A point as the separator makes the stored price unreadable. modify is expected to report an
    // error through the prompter and return without showing the dialog.
    entry.setValueText(2, QStringLiteral("12.5 €"));
    const Run run = runWith(
        dialog, [&] { return dialog.modify(entry, QStringLiteral("€")); }, [] {});
    QVERIFY(!run.opened);
    QVERIFY(!run.result);
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.first().kind, Prompter::Kind::Error);
    QCOMPARE(m_prompts->shown.first().text, QString("\"12.5 €\" n'est pas une valeur monétaire valable."));
    QCOMPARE(dialog.windowTitle(), QString("Ajouter un élément"));
    QCOMPARE(dialog.mode(), TNewbuy::Mode::Add);
    // The refused entry's fields must not have been loaded, and the dialog stays in add mode.
    QCOMPARE(control<QLineEdit>(&dialog, "artype")->text(), QString());
}

void TestListDialogs::newbuyShowsTheCurrencyOfEachUse()
{
    TNewbuy dialog;
    QStringList shown;
    // Two modify calls on the same dialog check that the currency comes from each call and is not
    // kept from the first.
    for (const QString& currency : {QStringLiteral("CAD"), QStringLiteral("€")}) {
        runWith(
            dialog, [&] { return dialog.modify(lampe(), currency); },
            [&] {
                shown.append(control<AmountEdit>(&dialog, "prix")->text());
                click(&dialog, "Annuler");
            });
    }
    // Built from the locale's decimal point, so under French it gives "12,50 CAD" and then "12,50
    // €". The price field shows two decimals, unlike the stored "12,5".
    const QString grouped = QStringLiteral("12") + QLocale().decimalPoint() + QStringLiteral("50 ");
    QCOMPARE(shown, QStringList({grouped + "CAD", grouped + "€"}));
}

void TestListDialogs::urlCreateStartsFresh()
{
    QMainWindow main;
    TUrlfrm dialog(&main);
    QString title;
    QStringList shown, themes;
    bool focused = false, fixed = false, modal = false, completes = true;
    const Run run = runWith(
        dialog, [&] { return dialog.create(); },
        [&] {
            title = dialog.windowTitle();
            focused = dialog.focusWidget() == control(&dialog, "Nom");
            auto* cat = control<QComboBox>(&dialog, "cat");
            shown = {control<QLineEdit>(&dialog, "Nom")->text(), control<QLineEdit>(&dialog, "url")->text(),
                     cat->currentText(), control<QLineEdit>(&dialog, "comment")->text()};
            themes = choices(cat);
            completes = cat->completer() != nullptr;
            fixed = dialog.minimumSize() == dialog.maximumSize();
            modal = dialog.isModal();
            type(control(&dialog, "Nom"), "Numista");
            type(control(&dialog, "url"), "fr.numista.com");
            click(&dialog, "OK");
        });
    QCOMPARE(title, QString("Adresse Web"));
    QVERIFY(focused);
    QCOMPARE(shown, QStringList({"", "http://", "Divers", ""}));
    // The theme list in this order, with Divers first and shown on opening.
    QCOMPARE(themes, QStringList({"Divers", "Prospection", "Raretés", "Annonces", "Enchères"}));
    QVERIFY(!completes);
    QVERIFY(fixed);
    QVERIFY(modal);
    QVERIFY(run.result);
    QCOMPARE(texts(*run.result), QStringList({"Numista", "http://fr.numista.com", "Divers", ""}));
}

// Unlike in the to-buy dialog, every text here is expected back exactly as typed, blanks included.
void TestListDialogs::urlStoresTheTextsUntrimmed()
{
    TUrlfrm dialog;
    const Run run = runWith(
        dialog, [&] { return dialog.create(); },
        [&] {
            type(control(&dialog, "Nom"), "  Numista ");
            retype(control(&dialog, "url"), " https://fr.numista.com ");
            // A theme not in the list can be typed into the combo box's line edit and is stored as
            // typed.
            retype(editOf(&dialog, "cat"), " encheres");
            type(control(&dialog, "comment"), " a voir ");
            click(&dialog, "OK");
        });
    QVERIFY(run.result);
    QCOMPARE(texts(*run.result),
             QStringList({"  Numista ", " https://fr.numista.com ", " encheres", " a voir "}));
}

void TestListDialogs::urlRefusesAMissingText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("focus");

    // focus names the field expected to receive focus after the refusal. When both texts are
    // missing, the name is reported first.
    QTest::newRow("name of blanks") << "   "
                                    << "http://x" << kNoName << QByteArray("Nom");
    QTest::newRow("no address") << "Site"
                                << "" << kNoUrl << QByteArray("url");
    QTest::newRow("address of blanks") << "Site"
                                       << "   " << kNoUrl << QByteArray("url");
    QTest::newRow("neither: the name first") << ""
                                             << "" << kNoName << QByteArray("Nom");
}

void TestListDialogs::urlRefusesAMissingText()
{
    QFETCH(QString, name);
    QFETCH(QString, url);
    QFETCH(QString, message);
    QFETCH(QByteArray, focus);

    TUrlfrm dialog;
    bool stayed = false, focused = false;
    QStringList kept;
    const Run run = runWith(
        dialog, [&] { return dialog.create(); },
        [&] {
            retype(control(&dialog, "Nom"), name);
            retype(control(&dialog, "url"), url);
            // The focus is elsewhere, so that the dialog is seen to move it.
            control(&dialog, "comment")->setFocus(Qt::MouseFocusReason);
            // This first OK must be refused: the dialog stays open, focus moves to the faulty
            // field, and both texts stay as typed.
            click(&dialog, "OK");
            stayed = dialog.isVisible();
            focused = dialog.focusWidget() == control(&dialog, focus.constData());
            kept = {control<QLineEdit>(&dialog, "Nom")->text(), control<QLineEdit>(&dialog, "url")->text()};
            // Filling both fields and pressing OK again shows that a refusal does not block a
            // later accept.
            retype(control(&dialog, "Nom"), "Site");
            retype(control(&dialog, "url"), "http://x");
            click(&dialog, "OK");
        });
    QVERIFY(stayed);
    QVERIFY(focused);
    QCOMPARE(kept, QStringList({name, url}));
    // Exactly one message, of kind Information, so the second OK raised none.
    QCOMPARE(m_prompts->shownTexts(), QStringList({message}));
    QCOMPARE(m_prompts->shown.first().kind, Prompter::Kind::Information);
    QVERIFY(run.result);
    QCOMPARE(texts(*run.result), QStringList({"Site", "http://x", "Divers", ""}));
}

void TestListDialogs::urlAnyCloseResets_data()
{
    QTest::addColumn<Leave>("how");
    QTest::newRow("OK") << Leave::OkButton;
    QTest::newRow("Annuler") << Leave::AnnulerButton;
    QTest::newRow("Escape") << Leave::Escape;
    QTest::newRow("close box") << Leave::CloseBox;
}

void TestListDialogs::urlAnyCloseResets()
{
    QFETCH(Leave, how);

    TUrlfrm dialog;
    runWith(
        dialog, [&] { return dialog.create(); },
        [&] {
            type(control(&dialog, "Nom"), "Site");
            retype(control(&dialog, "url"), "http://x");
            retype(editOf(&dialog, "cat"), "Monnaies");
            type(control(&dialog, "comment"), "c");
            leave(&dialog, how);
        });
    QCOMPARE(dialog.mode(), TUrlfrm::Mode::Add);

    QStringList shown;
    runWith(
        dialog, [&] { return dialog.create(); },
        [&] {
            shown = {control<QLineEdit>(&dialog, "Nom")->text(), control<QLineEdit>(&dialog, "url")->text(),
                     control<QComboBox>(&dialog, "cat")->currentText(),
                     control<QLineEdit>(&dialog, "comment")->text()};
            click(&dialog, "Annuler");
        });
    QCOMPARE(shown, QStringList({"", "http://", "Monnaies", ""}));
    // A typed theme is shown but not added, so the list keeps its five entries.
    QCOMPARE(control<QComboBox>(&dialog, "cat")->count(), 5);
}

void TestListDialogs::urlModifyRewritesTheAddress()
{
    TUrlfrm dialog;
    QString title;
    QStringList shown;
    bool modifying = false, focused = false;
    const Run run = runWith(
        dialog, [&] { return dialog.modify(numista()); },
        [&] {
            title = dialog.windowTitle();
            modifying = dialog.mode() == TUrlfrm::Mode::Modify;
            focused = dialog.focusWidget() == control(&dialog, "Nom");
            shown = {control<QLineEdit>(&dialog, "Nom")->text(), control<QLineEdit>(&dialog, "url")->text(),
                     control<QComboBox>(&dialog, "cat")->currentText(),
                     control<QLineEdit>(&dialog, "comment")->text()};
            // Clearing the comment is accepted. The stored record gets an empty comment while the
            // name, address, theme and data value stay.
            retype(control(&dialog, "comment"), "");
            click(&dialog, "OK");
        });
    QCOMPARE(title, QString("Adresse Web"));
    QVERIFY(modifying);
    QVERIFY(focused);
    QCOMPARE(shown, QStringList({"Numista", "https://fr.numista.com", "Prospection", "pièces du monde"}));
    QVERIFY(run.result);
    QCOMPARE(texts(*run.result), QStringList({"Numista", "https://fr.numista.com", "Prospection", ""}));
    QCOMPARE(run.result->data, 5u);
    // After OK the dialog is back in add mode, ready for a create.
    QCOMPARE(dialog.mode(), TUrlfrm::Mode::Add);
}

void TestListDialogs::urlCancelledModificationThenCreateAddsANewAddress()
{
    TUrlfrm dialog;
    const Run cancelled = runWith(
        dialog, [&] { return dialog.modify(numista()); }, [&] { click(&dialog, "Annuler"); });
    QVERIFY(!cancelled.result);

    QStringList shown;
    bool modifying = true;
    const Run created = runWith(
        dialog, [&] { return dialog.create(); },
        [&] {
            modifying = dialog.mode() == TUrlfrm::Mode::Modify;
            shown = {control<QLineEdit>(&dialog, "Nom")->text(), control<QLineEdit>(&dialog, "url")->text(),
                     control<QComboBox>(&dialog, "cat")->currentText(),
                     control<QLineEdit>(&dialog, "comment")->text()};
            type(control(&dialog, "Nom"), "Delcampe");
            type(control(&dialog, "url"), "www.delcampe.net");
            click(&dialog, "OK");
        });
    QVERIFY(!modifying);
    // The theme is the one field a close leaves as it was.
    QCOMPARE(shown, QStringList({"", "http://", "Prospection", ""}));
    QVERIFY(created.result);
    QCOMPARE(texts(*created.result), QStringList({"Delcampe", "http://www.delcampe.net", "Prospection", ""}));
    // A data value of 0 means a new record, not the entry whose modification was cancelled.
    QCOMPARE(created.result->data, 0u);
}

void TestListDialogs::refusesACharacterTheListFileCannotStore_data()
{
    QTest::addColumn<bool>("toBuy"); // else the web-address dialog
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QByteArray>("elsewhere");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("character");

    // Each row types text holding one refused character into box; elsewhere names another field of
    // the same dialog. character is the one the message from cannotStore is expected to name.
    QTest::newRow("to buy: Type") << true << QByteArray("artype") << QByteArray("quant") << "50 złotych"
                                  << "ł";
    QTest::newRow("to buy: Pays") << true << QByteArray("pays") << QByteArray("quant") << "Łódź"
                                  << "Ł";
    QTest::newRow("to buy: Remarques") << true << QByteArray("Rem") << QByteArray("quant") << "vu 😀"
                                       << "😀";
    QTest::newRow("web: Nom") << false << QByteArray("Nom") << QByteArray("url") << "Numista ★"
                              << "★";
    QTest::newRow("web: url") << false << QByteArray("url") << QByteArray("Nom")
                              << "https://pl.wikipedia.org/wiki/Złoty"
                              << "ł";
    QTest::newRow("web: Thème") << false << QByteArray("cat") << QByteArray("Nom") << "Монеты"
                                << "М";
    QTest::newRow("web: Commentaire") << false << QByteArray("comment") << QByteArray("Nom") << "très bien 👍"
                                      << "👍";
}

void TestListDialogs::refusesACharacterTheListFileCannotStore()
{
    QFETCH(bool, toBuy);
    QFETCH(QByteArray, box);
    QFETCH(QByteArray, elsewhere);
    QFETCH(QString, typed);
    QFETCH(QString, character);

    // Filled by typeThenOk inside the modal loop, and checked only after the dialog has closed.
    AfterOk after;
    // Builds one action per dialog, so the same typing steps run against whichever dialog the row
    // picks.
    const auto act = [&](QDialog* dialog) {
        return [&, dialog] {
            after = typeThenOk(control(dialog, box.constData()), typed, editOf(dialog, elsewhere.constData()),
                               control<QPushButton>(dialog, "OK"));
        };
    };
    TNewbuy buy;
    TUrlfrm web;
    // Both dialogs exist, but only the one chosen by toBuy is opened. Each goes through modify, so
    // the empty result shows that even an edit of an existing entry is not returned.
    const Run run = toBuy ? runWith(
                                buy, [&] { return buy.modify(lampe(), QStringLiteral("€")); }, act(&buy))
                          : runWith(
                                web, [&] { return web.modify(numista()); }, act(&web));
    // The refused OK must leave the dialog open, with the typed text kept whole.
    QVERIFY(after.stayed);
    QVERIFY(after.focused);
    QCOMPARE(after.kept, typed);
    QCOMPARE(m_prompts->shownTexts(), QStringList{cannotStore(character)});
    QCOMPARE(m_prompts->shown.first().kind, Prompter::Kind::Information);
    // Nothing reaches the list, so nothing is written to its file.
    QVERIFY(!run.result);
}

// QTEST_MAIN creates the application object the widget tests need, then runs every private slot of
// TestListDialogs.
QTEST_MAIN(TestListDialogs)
#include "tst_listdialogs.moc"
