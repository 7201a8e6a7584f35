/*
 * Drives the rules dialog (TLaws) and its rule editor (Tlawsform) through real clicks and typing
 * under Qt Test. Each test builds a Session that holds a temporary collection directory, the
 * settings, the rule list and the dialog. It writes a rules file, then queues its actions on
 * zero-delay timers before a modal loop starts, so they run inside that loop. The tests read back
 * the messages and their kinds from the Session's ScriptedPrompter, and the stored rules from the
 * file or from DisplayRules. ColorButton's chooser is replaced per test and reset in cleanup, so a
 * chooser never outlives the locals it captures.
 */
#include "common/ui/colorbutton.h"
#include "refusedtext.h"
#include "rules/displayrules.h"
#include "rules/ruleeditorkeys.h"
#include "rules/ui/tlaws.h"
#include "rules/ui/tlawsform.h"
#include "rulesfixture.h"
#include "scriptedprompter.h"
#include "store/listfile.h"
#include "store/settings.h"
#include "testfiles.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace rules;

namespace {

// Expected message texts, compared character for character with what the prompter records, so any
// change to the dialog's wording must be made here too.
const QString kNeedValue = QStringLiteral("Veuillez spécifier une valeur dans les paramètres.");
const QString kNeedNumber = QStringLiteral("Valeur numérique requise.");
const QString kNeedName = QStringLiteral("Veuillez spécifier un nom pour la nouvelle règle.");
const QString kNameTaken = QStringLiteral("Veuillez spécifier un autre nom. Une autre règle porte ce nom.");
const QString kConfirmDelete = QStringLiteral("Êtes-vous sûr de vouloir supprimer cette règle ?");

// Looks a child up by object name. When it is absent, it prints the name and returns nullptr, so a
// following QVERIFY fails next to a message saying which control was missing.
template <typename T = QWidget> T* control(QWidget* dialog, const QString& name)
{
    T* w = dialog->findChild<T*>(name);
    if (!w)
        qWarning("no control %s", qPrintable(name));
    return w;
}

void click(QWidget* dialog, const QString& name)
{
    // The point is chosen per button kind. A plain button takes a click at its centre, while a
    // radio button takes one six pixels in at mid height, over its indicator.
    auto* button = control<QAbstractButton>(dialog, name);
    // A radio button answers only over its circle and its text.
    const QPoint at =
        qobject_cast<QRadioButton*>(button) ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    // A dialog fits itself to what a click showed or hid before the next click
    // comes: each level of nested layouts passes the request on to the next.
    for (int level = 0; level < 8; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Replaces the whole content of the named line edit with text.
void type(QWidget* dialog, const QString& box, const QString& text)
{
    auto* edit = control<QLineEdit>(dialog, box);
    // Clearing first makes the result independent of any proposed text, such as the name the
    // editor fills in for a new rule.
    edit->clear();
    // Key clicks know only ASCII; other characters arrive as an input method would bring them.
    bool ascii = true;
    // A single character at or above 0x80 sends the whole string through insert, because keyClicks
    // only handles ASCII.
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

// Plays act inside the modal loop of dialog, then closes it if act left it open,
// so that a failed check never leaves a test waiting.
void whenShown(QDialog* dialog, std::function<void()> act)
{
    // With dialog as the context object, the callback is dropped if the dialog is destroyed. A
    // zero delay means it runs at the next turn of the event loop, which is the modal loop the
    // caller starts right after queueing it.
    QTimer::singleShot(0, dialog, [dialog, act] {
        // Only a warning: act still runs, so its own checks report what it finds on a hidden
        // dialog.
        if (!dialog->isVisible())
            qWarning("%s is not shown", qPrintable(dialog->objectName()));
        act();
        // A QVERIFY or QCOMPARE that fails inside act returns from the lambda early, and this
        // reject then ends the modal loop so the test can finish.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Whether dialog ever shows, told once the events of the moment have run;
// a dialog that does show is closed at once.
std::shared_ptr<bool> watchShowing(QDialog* dialog)
{
    // Shared ownership lets the flag outlive this call. The timer writes it later, and the caller
    // reads it after the events have been processed.
    auto shown = std::make_shared<bool>(false);
    QTimer::singleShot(0, dialog, [dialog, shown] {
        *shown = dialog->isVisible();
        // Rejecting a dialog that never showed only sets its result, so this is harmless when the
        // watch finds it hidden.
        dialog->reject();
    });
    return shown;
}

// A collection directory, the settings, the rules and the dialog, as the main window holds them.
struct Session
{
    // Members are built in declaration order, so the directory, prompter, settings, rules and main
    // window all exist before TLaws is constructed with references to them.
    Session()
    {
        // The data directory must exist before anything writes Rules.pmr into it.
        // failedWriteKeepsTheChanges removes it to make a write fail.
        QDir().mkpath(data());
        // A fixed geometry for the parent window gives editorRemembersItsPlace a known centre to
        // compare against.
        main.setGeometry(100, 100, 800, 600);
        // The dialog gets the data directory through a callback rather than a fixed string, so it
        // asks for the path each time it needs it.
        laws = std::make_unique<TLaws>(
            rules, settings, [this] { return data(); }, &main);
    }

    // The path ends with a slash, which lets file() append the file name directly.
    QString data() const { return dir.path() + QStringLiteral("/Data/"); }
    QString file() const { return data() + QStringLiteral("Rules.pmr"); }
    // Overwrites Rules.pmr with the serialized records. Tests call it before run(), so the dialog
    // reads these records when it opens.
    void writeRules(const ItemList& records) const { writeFile(file(), ListFile::serialize(records)); }
    Tlawsform* editor() const { return laws->editor(); }
    // The rule list of the dialog, found by its object name "Regles".
    QListWidget* list() const { return control<QListWidget>(laws.get(), "Regles"); }
    // The texts of the list rows, top to bottom, for comparison with an expected order.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out.append(list()->item(i)->text());
        return out;
    }
    // The rules dialog with act inside; act must leave it.
    void run(std::function<void()> act)
    {
        // The callback must be queued before run() is called, because run() blocks in the modal
        // loop until the dialog closes.
        whenShown(laws.get(), std::move(act));
        laws->run();
    }
    // From inside the rules dialog: a command button, with act inside the editor.
    void edit(const QString& button, std::function<void()> act)
    {
        // Same ordering reason as in run: clicking the command button opens the editor modally, so
        // the click only returns once the editor is closed.
        whenShown(editor(), std::move(act));
        click(laws.get(), button);
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // The settings file lives inside the temporary directory, so positions saved by one test never
    // reach another.
    Settings settings{dir.filePath(QStringLiteral("Pelmora.ini"))};
    DisplayRules rules;
    QWidget main;
    // Declared last, so it is destroyed first, before the rules, settings and window it refers to.
    std::unique_ptr<TLaws> laws;
};

// The field order is condition, action, value, colour. valueText(2) therefore reads the value, as
// in editorRefusesACharacterItCannotStore.
ItemRecord record(const char* name, const char* condition, const char* action, const char* value,
                  const char* colour)
{
    return ItemRecord(name, {condition, action, value, colour});
}

// R1 has condition 3 (country), action 2, value "France" and colour clBlue. R2 has condition 1
// (rating above), action 0 and value "10". Most tests start from these two rules, so the proposed
// new name is "R3".
const ItemList kTwoRules{record("R1", "3", "2", "France", "clBlue"), record("R2", "1", "0", "10", "clRed")};

} // namespace

// Registers the answer type so it can serve as a QTest data column in deleteAsks_data.
Q_DECLARE_METATYPE(Prompter::Answer)

class TestRulesDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void captions_data();
    void captions();
    void openingSelectsFirstRule();
    void newRuleProposesNextName();
    void validation_data();
    void validation();
    void editorRefusesACharacterItCannotStore_data();
    void editorRefusesACharacterItCannotStore();
    void modifyNames_data();
    void modifyNames();
    void modifyReplacesInPlace();
    void unreadableRuleIsNotEdited();
    void deleteAsks_data();
    void deleteAsks();
    void closingRewritesTheFile_data();
    void closingRewritesTheFile();
    void damagedFileIsLeftAlone();
    void failedWriteKeepsTheChanges();
    void parameterGroups_data();
    void parameterGroups();
    void valueBoxBesideItsLabel();
    void paletteOffersStandardColours();
    void colourDialogThroughTheButton_data();
    void colourDialogThroughTheButton();
    void lastColourShownCarriesOver();
    void editorRemembersItsPlace();
};

void TestRulesDialogs::initTestCase()
{
    // Sets a French locale for the whole run, so any locale-aware formatting or number parsing
    // follows French conventions, as with the "1,5" row of validation.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestRulesDialogs::cleanup()
{
    // Resetting after every test stops a chooser that captured a finished test's locals from being
    // called later.
    ColorButton::setChooser({});
}

void TestRulesDialogs::captions_data()
{
    // inEditor picks the window: false means the rules dialog, true means the editor. name is the
    // object name of the control, and property is the Qt property whose string value must equal
    // caption.
    QTest::addColumn<bool>("inEditor");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("caption");

    auto laws = [](const char* tag, const QString& name, const QByteArray& property, const QString& caption) {
        QTest::newRow(tag) << false << name << property << caption;
    };
    auto editor = [](const char* tag, const QString& name, const QByteArray& property,
                     const QString& caption) { QTest::newRow(tag) << true << name << property << caption; };
    laws("rules title", "TLaws", "windowTitle", "Règles d'affichage");
    // The explanation keeps its \r\n pairs and the blank line between them verbatim, so the label
    // text is compared with them included.
    laws("explanation, \\r\\n kept", "Explication", "text",
         "Pour ajouter une nouvelle règle cliquez sur Nouvelle. Pour modifier\r\nune règle existante "
         "sélectionnez-là puis cliquez sur Modifier. \r\n\r\nPour effacer une règle, cliquez sur Supprimer.");
    laws("Nouvelle", "Nouvelle", "text", "&Nouvelle...");
    laws("Nouvelle hint", "Nouvelle", "statusTip", "Crée une nouvelle règle");
    laws("Modifier", "Modifier", "text", "&Modifier...");
    laws("Modifier hint", "Modifier", "statusTip", "Modifie les paramètres de la règle sélectionnée");
    laws("Supprimer", "Supprimer", "text", "&Supprimer");
    laws("Supprimer hint", "Supprimer", "statusTip", "Supprime la règle sélectionnée");
    laws("Fermer", "Fermer", "text", "&Fermer");

    editor("editor title", "Tlawsform", "windowTitle", "Nouvelle règle d'affichage");
    editor("conditions heading", "ConditionsLabel", "text",
           "1. Sélectionnez la condition d'appliquer la règle :");
    // The trailing spaces and lowercase first letters belong to the expected captions, so they
    // must not be tidied.
    const char* conditions[] = {"Lorsque un élément est de type ",
                                "Lorsque la cote d'un élément est supérieure à",
                                "Lorsque la cote d'un élément est inférieure à ",
                                "lorsque le pays d'un élément est ",
                                "Lorsque l'état d'un élément est",
                                "Lorsque l'année d'un élément est",
                                "Lorsque un élément contient une image",
                                "Lorsque un élément ne contient pas d'image",
                                "lorsque un élément à acheter coûte plus de",
                                "Lorsque l'année d'un élément est plus ancienne que",
                                "Lorsque l'année d'un élément est plus récente que",
                                "Lorsque le pays d'un élément n'est pas",
                                "Lorsque la quantité d'un élément est inférieure à",
                                "Lorsque la quantité d'un élément est supérieure à"};
    // Conditions are numbered 0 to 13, in the order of this array, as object names Condition0 to
    // Condition13. That number is also what a rule stores as its condition.
    for (int i = 0; i < 14; ++i)
        QTest::addRow("condition %d", i) << true << QStringLiteral("Condition%1").arg(i) << QByteArray("text")
                                         << QString::fromUtf8(conditions[i]);
    editor("condition group", "ConditionParams", "title", "Paramètres de la condition : ");
    editor("no condition parameter", "NoConditionParams", "text", "Aucun paramètre à configurer.");
    editor("actions heading", "ActionsLabel", "text", "2. Sélectionnez l'action à effectuer :");
    const char* actions[] = {
        "Le mettre en surbrillance",   "Mettre son fond en couleur",  "Le marquer (le mettre en style gras)",
        "Le mettre en style italique", "Le mettre en style souligné", "Le mettre en style barré"};
    for (int i = 0; i < 6; ++i)
        QTest::addRow("action %d", i) << true << QStringLiteral("Action%1").arg(i) << QByteArray("text")
                                      << QString::fromUtf8(actions[i]);
    editor("action group", "ActionParams", "title", "Paramètres de l'action : ");
    editor("colour label", "ColourLabel", "text", "Choisissez la couleur :");
    editor("colour dialog button", "AutreCouleur", "text", "...");
    editor("no action parameter", "NoActionParams", "text", "Aucun paramètre à configurer.");
    editor("name heading", "NameTitle", "text", "3. Saisissez un nom pour la nouvelle règle :");
    editor("name label", "NomLabel", "text", "Nom de la règle :");
    editor("OK", "OK", "text", "&OK");
    editor("Annuler", "Annuler", "text", "A&nnuler");
}

void TestRulesDialogs::captions()
{
    QFETCH(bool, inEditor);
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(QString, caption);

    Session s;
    // The editor already exists before it is ever shown, so its captions can be read without
    // opening any dialog.
    QWidget* dialog = inEditor ? static_cast<QWidget*>(s.editor()) : s.laws.get();
    // Window titles belong to the window itself, which carries the object name being looked up.
    QWidget* w = dialog->objectName() == name ? dialog : control(dialog, name);
    QVERIFY(w);
    QCOMPARE(w->property(property.constData()).toString(), caption);
}

void TestRulesDialogs::openingSelectsFirstRule()
{
    Session s;
    s.writeRules(kTwoRules);
    // Set inside the callback, so the final QVERIFY proves the dialog actually opened and the
    // checks ran.
    bool shown = false;
    s.run([&] {
        shown = true;
        QCOMPARE(s.listed(), QStringList({"R1", "R2"}));
        QCOMPARE(s.list()->selectedItems(), QList<QListWidgetItem*>{s.list()->item(0)});
        QCOMPARE(s.laws->focusWidget(), s.list());
        QVERIFY(!s.laws->isSizeGripEnabled());
        // Equal minimum and maximum sizes, together with the disabled size grip, mean the dialog
        // cannot be resized.
        QCOMPARE(s.laws->minimumSize(), s.laws->maximumSize());
        click(s.laws.get(), "Fermer");
    });
    QVERIFY(shown);
}

void TestRulesDialogs::newRuleProposesNextName()
{
    Session s;
    s.writeRules(kTwoRules);
    s.run([&] {
        s.edit("Nouvelle", [&] {
            Tlawsform* e = s.editor();
            QCOMPARE(e->mode(), Tlawsform::Mode::New);
            // With R1 and R2 listed, the proposed name is the next number, R3.
            QCOMPARE(control<QLineEdit>(e, "Nom")->text(), QStringLiteral("R3"));
            QVERIFY(control<QRadioButton>(e, "Condition0")->isChecked());
            QVERIFY(control<QRadioButton>(e, "Action0")->isChecked());
            QCOMPARE(control<QLineEdit>(e, "Valeur")->text(), QString());
            // A new rule starts with focus on the first condition button, not on the name or value
            // box.
            QCOMPARE(e->focusWidget(), control(e, "Condition0"));
            type(e, "Valeur", "1 franc");
            click(e, "OK");
            QVERIFY(!e->isVisible());
        });
        QCOMPARE(s.listed(), QStringList({"R1", "R2", "R3"}));
        // Back in the rules dialog, the editor is in New mode again.
        QCOMPARE(s.editor()->mode(), Tlawsform::Mode::New);
        click(s.laws.get(), "Fermer");
    });
    // A valid new rule passes without any message.
    QCOMPARE(s.prompter.shown.size(), 0);
    ItemList stored;
    QCOMPARE(ListFile::LoadFromFile(stored, s.file(), nullptr), ListFile::LoadStatus::Loaded);
    QCOMPARE(stored.size(), 3);
    // Made by the program: the four numbers a new record has.
    ItemRecord expected = record("R3", "0", "0", "1 franc", "$006FFFFF");
    QCOMPARE(stored.at(2), expected);
}

void TestRulesDialogs::validation_data()
{
    // Each row picks a condition, types a value and a name, and presses OK. A non-empty message
    // means the editor must refuse with that text and move focus to the named box. An empty
    // message means the rule is added with storedValue as its value.
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("storedValue");

    QTest::newRow("empty value") << 0 << ""
                                 << "R3" << kNeedValue << "Valeur"
                                 << "";
    // Condition 3 is the country. A value made only of blanks counts as empty once trimmed.
    QTest::newRow("blank value") << 3 << "   "
                                 << "R3" << kNeedValue << "Valeur"
                                 << "";
    // When both boxes are empty, the value is checked first, so only the value message appears.
    QTest::newRow("value before name") << 0 << ""
                                       << "" << kNeedValue << "Valeur"
                                       << "";
    // Conditions 6 and 7 are the photo conditions. They need no value, and any typed value is
    // stored as empty.
    QTest::newRow("photo takes no value") << 6 << ""
                                          << "R3"
                                          << ""
                                          << ""
                                          << "";
    QTest::newRow("photo drops a typed value") << 7 << "abc"
                                               << "R3"
                                               << ""
                                               << ""
                                               << "";
    // Conditions 1, 5, 8, 9 and 12 need a number. Words, a decimal and a number followed by a
    // currency sign are all refused.
    QTest::newRow("number required") << 1 << "dix"
                                     << "R3" << kNeedNumber << "Valeur"
                                     << "";
    QTest::newRow("decimal is not whole") << 12 << "1,5"
                                          << "R3" << kNeedNumber << "Valeur"
                                          << "";
    QTest::newRow("price needs a number") << 8 << "10 €"
                                          << "R3" << kNeedNumber << "Valeur"
                                          << "";
    QTest::newRow("number before name") << 5 << "x"
                                        << "" << kNeedNumber << "Valeur"
                                        << "";
    // A text condition accepts digits as an ordinary value.
    QTest::newRow("text condition takes digits") << 3 << "12"
                                                 << "R3"
                                                 << ""
                                                 << ""
                                                 << "12";
    // Blanks around a negative number are trimmed, and the stored value is "-40".
    QTest::newRow("negative number") << 9 << " -40 "
                                     << "R3"
                                     << ""
                                     << ""
                                     << "-40";
    QTest::newRow("empty name") << 0 << "France"
                                << "  " << kNeedName << "Nom"
                                << "";
    // Names are compared without regard to case, and after trimming: "r1" clashes with R1, and "
    // R2 " with R2.
    QTest::newRow("name taken, other case") << 0 << "France"
                                            << "r1" << kNameTaken << "Nom"
                                            << "";
    QTest::newRow("name taken, blanks around") << 0 << "France"
                                               << " R2 " << kNameTaken << "Nom"
                                               << "";
    // Accents are not folded, so "R1é" is a new name.
    QTest::newRow("accented name differs") << 0 << "France"
                                           << "R1é"
                                           << ""
                                           << ""
                                           << "France";
    QTest::newRow("name and value trimmed") << 0 << "  France "
                                            << "  Rouge  "
                                            << ""
                                            << ""
                                            << "France";
}

void TestRulesDialogs::validation()
{
    QFETCH(int, condition);
    QFETCH(QString, value);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, storedValue);

    Session s;
    s.writeRules(kTwoRules);
    s.run([&] {
        s.edit("Nouvelle", [&] {
            Tlawsform* e = s.editor();
            // The condition is clicked first because a photo condition hides the value box. type
            // works on the box whether or not it shows.
            click(e, QStringLiteral("Condition%1").arg(condition));
            type(e, "Valeur", value);
            type(e, "Nom", name);
            click(e, "OK");
            if (message.isEmpty()) {
                QVERIFY(!e->isVisible());
                return;
            }
            QVERIFY(e->isVisible());
            // Exactly one message, the expected one, is recorded for the refused OK.
            QCOMPARE(s.prompter.shownTexts(), QStringList{message});
            QCOMPARE(s.prompter.shown.at(0).kind, Prompter::Kind::Information);
            QCOMPARE(e->focusWidget(), control(e, focus));
            // The refused editor is cancelled, so the list must still hold only the two starting
            // rules.
            click(e, "Annuler");
        });
        click(s.laws.get(), "Fermer");
    });
    if (message.isEmpty()) {
        QCOMPARE(s.prompter.shown.size(), 0);
        QCOMPARE(s.rules.count(), 3);
        // The stored name is the trimmed typed name, and the condition is stored as its number in
        // text.
        QCOMPARE(s.rules.at(2).name, name.trimmed());
        QCOMPARE(s.rules.at(2).condition, QString::number(condition));
        QCOMPARE(s.rules.at(2).value, storedValue);
    } else {
        QCOMPARE(s.rules.count(), 2);
    }
}

void TestRulesDialogs::editorRefusesACharacterItCannotStore_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");
    // The character column holds the first character the editor must refuse. The rows imply that €
    // and é can be stored while Ł, ★ and 😀 cannot.
    QTest::addColumn<QString>("character"); // empty: accepted
    QTest::addColumn<QString>("focus");

    QTest::newRow("value") << 3 << "Łotwa"
                           << "Lettonie"
                           << "Ł"
                           << "Valeur";
    QTest::newRow("name") << 0 << "Euro €"
                          << "Règle ★"
                          << "★"
                          << "Nom";
    // The value and the name both hold a character that cannot be stored. The value is checked
    // first, so the emoji is the one named.
    QTest::newRow("value before name") << 4 << "TB 😀"
                                       << "zły"
                                       << "😀"
                                       << "Valeur";
    // A photo condition keeps no value, so nothing of it is lost.
    QTest::newRow("photo condition drops the value") << 6 << "zły"
                                                     << "Avec photo"
                                                     << ""
                                                     << "";
}

void TestRulesDialogs::editorRefusesACharacterItCannotStore()
{
    QFETCH(int, condition);
    QFETCH(QString, value);
    QFETCH(QString, name);
    QFETCH(QString, character);
    QFETCH(QString, focus);

    Session s;
    s.writeRules(kTwoRules);
    bool stayed = false, focused = false;
    QStringList kept;
    s.run([&] {
        s.edit("Nouvelle", [&] {
            Tlawsform* e = s.editor();
            // Typing into the focus widget needs the editor to be the active window, otherwise
            // focusWidget is not the box that was given focus.
            QVERIFY(QTest::qWaitForWindowActive(e));
            // The value is typed while its box shows, before a photo condition hides it.
            control(e, "Valeur")->setFocus(Qt::MouseFocusReason);
            typeIntoFocus(value);
            click(e, QStringLiteral("Condition%1").arg(condition));
            control(e, "Nom")->setFocus(Qt::MouseFocusReason);
            // Ctrl+A selects the proposed name, so the typed name replaces it instead of being
            // appended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            typeIntoFocus(name);
            click(e, "OK");
            // Recorded here, while the editor is still open, and checked after both dialogs have
            // closed.
            stayed = e->isVisible();
            focused = !focus.isEmpty() && QApplication::focusWidget() == control(e, focus);
            kept = {control<QLineEdit>(e, "Valeur")->text(), control<QLineEdit>(e, "Nom")->text()};
        });
        click(s.laws.get(), "Fermer");
    });
    ItemList stored;
    // The file is read back in both cases, because closing the rules dialog rewrites it either
    // way.
    QCOMPARE(ListFile::LoadFromFile(stored, s.file(), nullptr), ListFile::LoadStatus::Loaded);
    if (character.isEmpty()) {
        QVERIFY(!stayed);
        QCOMPARE(s.prompter.shown.size(), 0);
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(2).captionText(), name);
        // Index 2 is the value field, which a photo condition stores as empty even though a value
        // was typed.
        QCOMPARE(stored.at(2).valueText(2), QString());
        return;
    }
    QVERIFY(stayed);
    QVERIFY(focused);
    // A refused OK leaves both boxes exactly as typed, so the user can correct only the named
    // character.
    QCOMPARE(kept, QStringList({value, name}));
    // The message is the one cannotStore builds for that character.
    QCOMPARE(s.prompter.shownTexts(), QStringList{cannotStore(character)});
    QCOMPARE(s.prompter.shown.at(0).kind, Prompter::Kind::Information);
    QCOMPARE(stored.size(), 2);
}

void TestRulesDialogs::modifyNames_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    // Keeping a rule's own name is allowed. Changing only its case is refused as taken, just like
    // another rule's name.
    QTest::newRow("own name kept") << 0 << "R1"
                                   << "";
    QTest::newRow("own name in another case") << 0 << "r1" << kNameTaken;
    QTest::newRow("another rule's name") << 1 << "r1" << kNameTaken;
    QTest::newRow("a new name") << 1 << "R9"
                                << "";
}

void TestRulesDialogs::modifyNames()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, message);

    Session s;
    s.writeRules(kTwoRules);
    s.run([&] {
        // The selected row decides which rule Modifier opens.
        s.list()->setCurrentRow(row);
        s.edit("Modifier", [&] {
            QCOMPARE(s.editor()->mode(), Tlawsform::Mode::Modify);
            type(s.editor(), "Nom", name);
            click(s.editor(), "OK");
            // A refused name keeps the editor open, and whenShown then rejects it, so the rule
            // keeps its old name.
            QCOMPARE(s.editor()->isVisible(), !message.isEmpty());
            QCOMPARE(s.prompter.shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        });
        // Closing the editor after a modification puts it back in New mode.
        QCOMPARE(s.editor()->mode(), Tlawsform::Mode::New);
        click(s.laws.get(), "Fermer");
    });
    // After a refusal, the expected name is the original one from kTwoRules at that row.
    const QString expected = message.isEmpty() ? name : kTwoRules.at(row).captionText();
    QCOMPARE(s.rules.at(row).name, expected);
    QCOMPARE(s.listed().at(row), expected);
}

void TestRulesDialogs::modifyReplacesInPlace()
{
    Session s;
    // The middle rule carries its own image index and data, which the editor never shows. They
    // must come back unchanged after the rule is modified.
    ItemRecord kept = record("R1", "3", "2", "France", "clHighlight");
    kept.imageIndex = 7;
    kept.data = 42;
    s.writeRules({record("R0", "0", "0", "x", "clRed"), kept, record("R2", "1", "0", "10", "clRed")});
    s.run([&] {
        s.list()->setCurrentRow(1);
        s.edit("Modifier", [&] {
            Tlawsform* e = s.editor();
            QVERIFY(control<QRadioButton>(e, "Condition3")->isChecked());
            QVERIFY(control<QRadioButton>(e, "Action2")->isChecked());
            QCOMPARE(control<QLineEdit>(e, "Valeur")->text(), QStringLiteral("France"));
            QCOMPARE(control<QLineEdit>(e, "Nom")->text(), QStringLiteral("R1"));
            // The numeric colour that the editor reports for the clHighlight text of this rule.
            QCOMPARE(e->colour(), 0x8000000Du);
            // When an existing rule is modified, focus starts on its checked condition button.
            QCOMPARE(e->focusWidget(), control(e, "Condition3"));
            click(e, "Condition11");
            type(e, "Valeur", "Belgique");
            type(e, "Nom", "Pas belge");
            click(e, "OK");
        });
        // The modified rule stays at its row rather than moving to the end.
        QCOMPARE(s.listed(), QStringList({"R0", "Pas belge", "R2"}));
        click(s.laws.get(), "Fermer");
    });
    ItemList stored;
    QCOMPARE(ListFile::LoadFromFile(stored, s.file(), nullptr), ListFile::LoadStatus::Loaded);
    // The untouched system colour and the record's own numbers stay.
    ItemRecord expected = record("Pas belge", "11", "2", "Belgique", "clHighlight");
    expected.imageIndex = 7;
    expected.data = 42;
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.at(1), expected);
}

void TestRulesDialogs::unreadableRuleIsNotEdited()
{
    Session s;
    // "rouge" is not a colour text the editor can read, so opening the rule must fail.
    s.writeRules({record("R1", "0", "0", "x", "rouge")});
    std::shared_ptr<bool> editorShown;
    s.run([&] {
        // Queued before the click, so the check runs inside the editor's loop if the editor opens.
        // Otherwise it runs once the event loop turns again.
        editorShown = watchShowing(s.editor());
        click(s.laws.get(), "Modifier");
        QCOMPARE(s.prompter.shown.size(), 1);
        QCOMPARE(s.prompter.shown.at(0).kind, Prompter::Kind::Error);
        // The error message quotes the unreadable colour text.
        QVERIFY(s.prompter.shown.at(0).text.contains("rouge"));
        click(s.laws.get(), "Fermer");
    });
    // Makes sure the queued check has run before its flag is read.
    QCoreApplication::processEvents();
    QVERIFY(!*editorShown);
    // The refused rule keeps its colour text untouched.
    QCOMPARE(s.rules.at(0).colour, QStringLiteral("rouge"));
}

void TestRulesDialogs::deleteAsks_data()
{
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QStringList>("left");

    // The first rule is selected on opening, so Oui deletes R1 and Non keeps both rules.
    QTest::newRow("Oui") << Prompter::Answer::Yes << QStringList{"R2"};
    QTest::newRow("Non") << Prompter::Answer::No << QStringList{"R1", "R2"};
}

void TestRulesDialogs::deleteAsks()
{
    QFETCH(Prompter::Answer, answer);
    QFETCH(QStringList, left);

    Session s;
    s.writeRules(kTwoRules);
    // Queued before the dialog opens, so the confirmation receives this answer.
    s.prompter.answers.enqueue(answer);
    s.run([&] {
        click(s.laws.get(), "Supprimer");
        QCOMPARE(s.listed(), left);
        click(s.laws.get(), "Fermer");
    });
    QCOMPARE(s.prompter.shownTexts(), QStringList{kConfirmDelete});
    QCOMPARE(s.prompter.shown.at(0).kind, Prompter::Kind::Confirmation);
    QCOMPARE(s.rules.names(), left);
    DisplayRules reread;
    // A fresh DisplayRules reads the file back, which proves the deletion was written to disk and
    // not only to memory.
    QCOMPARE(reread.load(s.data(), nullptr), ListFile::LoadStatus::Loaded);
    QCOMPARE(reread.names(), left);
}

void TestRulesDialogs::closingRewritesTheFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("after");

    const QByteArray one = ListFile::serialize({record("R1", "0", "0", "Euro", "clRed")});
    // Without a rules file, closing still writes one: these are the expected bytes for zero rules.
    QTest::newRow("no rules, Fermer") << QByteArray() << "Fermer" << QByteArray::fromHex("0800000000000000");
    // Bytes after the serialized list are dropped when the file is rewritten. Each of the three
    // ways of closing gives the same file and exactly one rulesSaved.
    QTest::newRow("bytes past the size, Fermer") << one + "reste"
                                                 << "Fermer" << one;
    QTest::newRow("bytes past the size, Escape") << one + "reste"
                                                 << "Escape" << one;
    QTest::newRow("bytes past the size, close box") << one + "reste"
                                                    << "close" << one;
}

void TestRulesDialogs::closingRewritesTheFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, how);
    QFETCH(QByteArray, after);

    Session s;
    if (!before.isEmpty())
        writeFile(s.file(), before);
    QSignalSpy saved(s.laws.get(), &TLaws::rulesSaved);
    s.run([&] {
        if (how == "Fermer")
            click(s.laws.get(), "Fermer");
        else if (how == "Escape")
            QTest::keyClick(s.list(), Qt::Key_Escape);
        else
            s.laws->close();
        QVERIFY(!s.laws->isVisible());
    });
    QCOMPARE(readAll(s.file()), after);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(s.prompter.shown.size(), 0);
}

void TestRulesDialogs::damagedFileIsLeftAlone()
{
    Session s;
    // The first 40 bytes of a one-rule file, a truncated file that cannot be loaded.
    const QByteArray damaged = ListFile::serialize({record("R1", "0", "0", "Euro", "clRed")}).left(40);
    writeFile(s.file(), damaged);
    QSignalSpy saved(s.laws.get(), &TLaws::rulesSaved);
    const std::shared_ptr<bool> shown = watchShowing(s.laws.get());
    // Called directly, without a queued action, because the dialog must not open. watchShowing
    // closes it if it does open anyway.
    s.laws->run();
    QCOMPARE(s.prompter.shown.size(), 1);
    QCOMPARE(s.prompter.shown.at(0).kind, Prompter::Kind::Error);
    // The error names the rules file, the file stays byte for byte as it was, and no rules are
    // loaded.
    QVERIFY(s.prompter.shown.at(0).text.contains("Rules.pmr"));
    QCOMPARE(readAll(s.file()), damaged);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(s.rules.count(), 0);
    QCoreApplication::processEvents();
    QVERIFY(!*shown);
}

void TestRulesDialogs::failedWriteKeepsTheChanges()
{
    Session s;
    QSignalSpy saved(s.laws.get(), &TLaws::rulesSaved);
    s.run([&] {
        s.edit("Nouvelle", [&] {
            // The empty list proposes R1 as the name, and "France" suits the default condition.
            type(s.editor(), "Valeur", "France");
            click(s.editor(), "OK");
        });
        // The collection directory goes away before the close writes into it.
        QVERIFY(QDir(s.data()).removeRecursively());
        click(s.laws.get(), "Fermer");
    });
    QCOMPARE(s.prompter.shown.size(), 1);
    QCOMPARE(s.prompter.shown.at(0).kind, Prompter::Kind::Error);
    // rulesSaved is still emitted once, even though the write failed and an error was shown.
    QCOMPARE(saved.count(), 1);

    QVERIFY(QDir().mkpath(s.data()));
    s.run([&] {
        // Still listed from memory after the failed write. This second close writes the file,
        // which the reread below confirms.
        QCOMPARE(s.listed(), QStringList{"R1"});
        click(s.laws.get(), "Fermer");
    });
    DisplayRules reread;
    QCOMPARE(reread.load(s.data(), nullptr), ListFile::LoadStatus::Loaded);
    QCOMPARE(reread.names(), QStringList{"R1"});

    // Once written, the next opening reads the file again.
    writeFile(s.file(), ListFile::serialize({}));
    s.run([&] {
        QCOMPARE(s.listed(), QStringList());
        click(s.laws.get(), "Fermer");
    });
}

void TestRulesDialogs::parameterGroups_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("label");

    const char* labels[] = {"Type de l'élément :",
                            "Cote supérieure à :",
                            "Cote inférieure à :",
                            "Pays de l'élément :",
                            "Etat de l'élément :",
                            "Année de l'élément :",
                            "",
                            "",
                            "Element à acheter qui coûte plus de :",
                            "Année ancienne que :",
                            "Année récente que :",
                            "Pays :",
                            "Quantité inférieure à :",
                            "Quantité supérieure à :"};
    // Conditions 6 and 7 have an empty label. For them, the value box and its label are hidden and
    // the "no parameter" text is shown.
    for (int i = 0; i < 14; ++i)
        QTest::addRow("condition %d", i) << i << QString::fromUtf8(labels[i]);
}

void TestRulesDialogs::parameterGroups()
{
    QFETCH(int, condition);
    QFETCH(QString, label);

    Session s;
    // Opened through createRule directly, without the rules dialog. whenShown closes the editor
    // once the checks have run.
    whenShown(s.editor(), [&] {
        Tlawsform* e = s.editor();
        click(e, QStringLiteral("Condition%1").arg(condition));
        QCOMPARE(control(e, "Valeur")->isVisible(), !label.isEmpty());
        QCOMPARE(control(e, "ValueLabel")->isVisible(), !label.isEmpty());
        QCOMPARE(control(e, "NoConditionParams")->isVisible(), label.isEmpty());
        if (!label.isEmpty())
            QCOMPARE(control<QLabel>(e, "ValueLabel")->text(), label);
        // The action group follows the action in the same way, whatever the condition.
        const int action = condition % 6;
        click(e, QStringLiteral("Action%1").arg(action));
        // Only actions 0 and 1 (highlight and background) take a colour, so only they show the
        // colour controls.
        QCOMPARE(control(e, "Couleur")->isVisible(), action < 2);
        QCOMPARE(control(e, "AutreCouleur")->isVisible(), action < 2);
        QCOMPARE(control(e, "NoActionParams")->isVisible(), action >= 2);
    });
    s.editor()->createRule({});
}

void TestRulesDialogs::valueBoxBesideItsLabel()
{
    Session s;
    whenShown(s.editor(), [&] {
        Tlawsform* e = s.editor();
        // Three conditions with labels of different widths. Condition 8 has the longest label.
        for (const char* button : {"Condition0", "Condition8", "Condition11"}) {
            click(e, button);
            QWidget* label = control(e, "ValueLabel");
            QWidget* box = control(e, "Valeur");
            // The box always starts 17 pixels to the right of its label's right edge, measured in
            // editor coordinates.
            QCOMPARE(box->mapTo(e, QPoint()).x() - label->mapTo(e, QPoint(label->width(), 0)).x(), 17);
            // The label keeps its natural width, so the box moves with the label's text instead of
            // staying at a fixed column.
            QCOMPARE(label->width(), label->sizeHint().width());
        }
    });
    s.editor()->createRule({});
}

void TestRulesDialogs::paletteOffersStandardColours()
{
    Session s;
    int dialogs = 0;
    // Counts any call to the full colour dialog. Choosing a palette swatch must not open it.
    ColorButton::setChooser([&dialogs](QWidget*, const QColor&) {
        ++dialogs;
        return QColor();
    });
    std::optional<DisplayRule> made;
    whenShown(s.editor(), [&] {
        Tlawsform* e = s.editor();
        click(e, "Couleur");
        auto* red = control<QToolButton>(e, "clRed");
        QVERIFY(red);
        QVERIFY(red->isVisible());
        const QList<QToolButton*> swatches = red->parentWidget()->findChildren<QToolButton*>();
        // The palette holds 16 swatches, each named after the colour text it stands for, such as
        // clRed.
        QCOMPARE(swatches.size(), 16);
        for (QToolButton* swatch : swatches)
            QVERIFY2(!swatch->objectName().startsWith("$8"), qPrintable(swatch->objectName()));
        QTest::mouseClick(red, Qt::LeftButton);
        // Choosing a swatch closes the palette and sets the button's colour.
        QVERIFY(!red->isVisible());
        QCOMPARE(control<ColorButton>(e, "Couleur")->color(), QColor(Qt::red));
        type(e, "Valeur", "France");
        click(e, "OK");
    });
    made = s.editor()->createRule({});
    QVERIFY(made);
    // A swatch colour is stored under its name, not as a number.
    QCOMPARE(made->colour, QStringLiteral("clRed"));
    QCOMPARE(dialogs, 0);
}

void TestRulesDialogs::colourDialogThroughTheButton_data()
{
    QTest::addColumn<QColor>("answer");
    QTest::addColumn<QString>("colour");

    // The chosen colour 0x12, 0x34, 0x56 (red, green, blue) is stored as "$00563412", with blue
    // first. Pure blue matches a named colour and becomes clBlue. An invalid colour, meaning
    // cancel, keeps the starting "$006FFFFF", which is 0xFF, 0xFF, 0x6F read the same way.
    QTest::newRow("chosen") << QColor(0x12, 0x34, 0x56) << "$00563412";
    QTest::newRow("a named colour") << QColor(0, 0, 255) << "clBlue";
    QTest::newRow("cancelled") << QColor() << "$006FFFFF";
}

void TestRulesDialogs::colourDialogThroughTheButton()
{
    QFETCH(QColor, answer);
    QFETCH(QString, colour);

    Session s;
    QList<QColor> offered;
    // Records the colour the dialog is opened with, and answers with the row's colour.
    ColorButton::setChooser([&](QWidget*, const QColor& current) {
        offered.append(current);
        return answer;
    });
    whenShown(s.editor(), [&] {
        click(s.editor(), "AutreCouleur");
        type(s.editor(), "Valeur", "France");
        click(s.editor(), "OK");
    });
    const std::optional<DisplayRule> made = s.editor()->createRule({});
    QVERIFY(made);
    // Light yellow, the colour the editor starts with.
    QCOMPARE(offered, QList<QColor>{QColor(0xFF, 0xFF, 0x6F)});
    QCOMPARE(made->colour, colour);
}

void TestRulesDialogs::lastColourShownCarriesOver()
{
    Session s;
    s.writeRules({record("R1", "0", "1", "x", "clLime")});
    s.run([&] {
        // A modified rule's colour stays on the button, even when the editor is cancelled.
        s.edit("Modifier", [&] { click(s.editor(), "Annuler"); });
        s.edit("Nouvelle", [&] {
            // clLime shows as Qt::green, and the new rule starts with that colour instead of the
            // default.
            QCOMPARE(control<ColorButton>(s.editor(), "Couleur")->color(), QColor(Qt::green));
            type(s.editor(), "Valeur", "France");
            click(s.editor(), "OK");
        });
        click(s.laws.get(), "Fermer");
    });
    // The new rule at row 1 stores the carried-over colour as clLime.
    QCOMPARE(s.rules.at(1).colour, QStringLiteral("clLime"));
}

void TestRulesDialogs::editorRemembersItsPlace()
{
    Session s;
    // The parent window must be shown for the first opening to centre the editor on it.
    s.main.show();
    QPoint first;
    whenShown(s.editor(), [&] {
        first = s.editor()->frameGeometry().center();
        s.editor()->move(123, 77);
        click(s.editor(), "Annuler");
    });
    s.editor()->createRule({});
    // The first opening centres the editor on the main window, within two pixels.
    QVERIFY((first - s.main.frameGeometry().center()).manhattanLength() <= 2);
    // Cancelling still saves the editor's moved position to the settings as text.
    QCOMPARE(s.settings.text(Keys::Form2Left), QStringLiteral("123"));
    QCOMPARE(s.settings.text(Keys::Form2Top), QStringLiteral("77"));

    QPoint again;
    whenShown(s.editor(), [&] { again = s.editor()->pos(); });
    s.editor()->createRule({});
    // The next opening restores the saved position instead of centring again.
    QCOMPARE(again, QPoint(123, 77));
}

// Creates the QApplication that the widgets need and runs every private slot as a test.
QTEST_MAIN(TestRulesDialogs)
#include "tst_rulesdialogs.moc"
