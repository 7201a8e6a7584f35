/*
 * Drives the item editor TForm2 with simulated clicks and keystrokes, then checks what it hands to
 * FakeHost, an in-memory ItemEditorHost. init builds a fresh temporary folder, host, prompt
 * recorder and form for every test, and cleanup destroys them in reverse order. Each test opens
 * the form for creating or modifying an item and finds its controls by object name. It types,
 * presses OK, Escape or Cancel, and compares the host's items, save count, settings, history file
 * and the prompts shown. Every test runs under a French locale, so amounts are read and shown with
 * a decimal comma.
 */
#include "common/clock.h"
#include "fieldlist.h"
#include "itemdialogs/itemeditorhost.h"
#include "itemdialogs/ui/amountedit.h"
#include "itemdialogs/ui/calculatorpopup.h"
#include "itemdialogs/ui/datebox.h"
#include "itemdialogs/ui/filenameedit.h"
#include "itemdialogs/ui/numberspinbox.h"
#include "itemdialogs/ui/remarksedit.h"
#include "itemdialogs/ui/tform2.h"
#include "itemdialogs/ui/wholespinbox.h"
#include "refusedtext.h"
#include "scriptedprompter.h"
#include "store/settings.h"
#include "testfiles.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The year and quantity rows of validation expect this exact text, and the amount row expects it
// followed by a hint about the decimal point.
const QString kNotNumeric = QStringLiteral("Cette case doit contenir une valeur numérique.");

// The main window as the editor sees it: an item list, a folder, a collection.
class FakeHost : public ItemEditorHost
{
public:
    // Both paths point into the test's temporary folder: data ends with a slash so that
    // "history.txt" can be appended to it, and the settings file is written beside it.
    explicit FakeHost(const QString& dir) : data(dir + u'/'), store(dir + QStringLiteral("/Pelmora.ini")) {}

    int itemCount() const override { return int(items.size()); }
    // QList::at asserts on a bad row, so a row the form asks for that does not exist aborts the
    // test run.
    ItemRecord itemAt(int row) const override { return items.at(row); }
    bool saveItem(const ItemRecord& item, int row) override
    {
        // A negative row means a new item and is appended; any other row replaces that item in
        // place.
        if (row < 0)
            items.append(item);
        else
            items[row] = item;
        // The item is kept and counted even when saveFails is set, so tests can tell that a save
        // was attempted and that the form reacted to the failure.
        ++saves;
        return !saveFails;
    }
    QString columnCaption(int column) const override
    {
        // Columns 0 to 8 take the built-in captions; higher columns take the title of a custom
        // field. For example, column 10 with four fields gives fields.at(1).title.
        return column < captions.size() ? captions.at(column) : fields.at(column - 9).title;
    }
    FieldDefinitionList customFields() const override { return fields; }
    QString currencySymbol() const override { return currency; }
    QString dataPath() const override { return data; }
    QString selectedFolderName() const override { return folder; }
    Settings& settings() override { return store; }

    ItemList items;
    // Nine captions, the first for the reference column, so custom field columns start at 9.
    QStringList captions{"Réf.", "Type", "Année", "Etat", "Pays", "Cote", "Quantité", "Photo", "Remarques"};
    FieldDefinitionList fields;
    QString currency = QStringLiteral("€");
    QString data;
    QString folder = QStringLiteral("Francs");
    // Settings the form reads and writes through settings(); photoBrowseRemembersFolders checks
    // the folders kept here.
    Settings store;
    int saves = 0;
    // When true, saveItem still stores the item but reports failure to the form.
    bool saveFails = false;
};

// Records the folder each file dialog starts in.
class Prompts : public ScriptedPrompter
{
public:
    // Notes the folder, filter and options of each file dialog, then lets ScriptedPrompter give
    // the queued answer, so tests can check both what the form asked for and what it did with the
    // reply.
    QString openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter,
                     const OpenOptions& options) override
    {
        dirs.append(dir);
        filters.append(filter);
        this->options.append(options);
        return ScriptedPrompter::openFile(parent, title, dir, filter, options);
    }
    QStringList dirs;
    QStringList filters;
    QList<OpenOptions> options;
};

// Builds a stored item from a reference and its raw value bytes, the form in which the host keeps
// items.
ItemRecord item(const char* ref, QList<QByteArray> values)
{
    return ItemRecord(ref, values);
}

} // namespace

// Each slot runs with a new form, host and folder made by init, so no test sees what an earlier
// one typed or saved.
class TestTForm2 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeHost> m_host;
    // Built with a pointer to m_host, so it must be destroyed before the host; cleanup keeps that
    // order.
    std::unique_ptr<TForm2> m_form;
    std::unique_ptr<Prompts> m_prompts;

    // Finds a control of the form by object name and type. qFatal stops the whole run when the
    // name is not found, so a renamed control fails loudly instead of crashing on a null pointer
    // later.
    template <typename T = QWidget> T* get(const QString& name) const
    {
        T* w = m_form->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit* edit(const QString& name) const { return get<QLineEdit>(name); }
    // Spin boxes and drop-downs take keys through an inner QLineEdit; this returns the first such
    // child of the named control.
    QLineEdit* inner(const QString& name) const { return get<QWidget>(name)->findChild<QLineEdit*>(); }
    QTabWidget* tabs() const { return get<QTabWidget>("PageControl"); }

    bool open()
    {
        // openForCreate returns nothing, so readiness is judged only by the window becoming
        // active.
        m_form->openForCreate();
        return QTest::qWaitForWindowActive(m_form.get());
    }
    // The wait is skipped when openForModify refuses the row, so a refused row fails fast.
    bool openOn(int row) { return m_form->openForModify(row) && QTest::qWaitForWindowActive(m_form.get()); }
    // Clicks into a control, as the collector does before typing.
    void click(QWidget* w)
    {
        w->setFocus(Qt::MouseFocusReason);
        // A failed QVERIFY here only returns from this helper; the calling test goes on, already
        // marked failed.
        QVERIFY(w->hasFocus());
    }
    void type(QWidget* w, const QString& text)
    {
        click(w);
        QTest::keyClicks(w, text);
    }
    // Clicks into a control and types over its text, the keys going where the focus went.
    void retypeWhereFocused(QWidget* w, const QString& text)
    {
        click(w);
        // Focusing a composite control can move the focus to an inner widget, so the keys are sent
        // to whatever now has it rather than to w.
        QWidget* focused = QApplication::focusWidget();
        // Ctrl+A then Backspace empties the box before typing, so the new text replaces any
        // default such as "Bon" or "France".
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused, Qt::Key_Backspace);
        QTest::keyClicks(focused, text);
    }
    void retype(QWidget* w, const QString& text)
    {
        click(w);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClicks(w, text);
    }
    // Clicks OK with the mouse, so the form's button handling runs exactly as for the collector.
    void ok() { QTest::mouseClick(get<QPushButton>("OKbutton"), Qt::LeftButton); }
    QString photoFile(const QString& name)
    {
        const QString path = m_dir->filePath(name);
        // The file gets content so that it exists when the form checks photo paths on OK.
        writeFile(path, "photo");
        return path;
    }

private slots:
    // French makes the comma the decimal separator and sets the group separator that
    // amountBoxShowsThePattern expects.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_host = std::make_unique<FakeHost>(m_dir->path());
        m_prompts = std::make_unique<Prompts>();
        // The form is built last because it is given the host, whose paths need the temporary
        // folder.
        m_form = std::make_unique<TForm2>(m_host.get());
    }

    void cleanup()
    {
        // Reverse order of init: the form goes first because it holds the host pointer, and the
        // folder goes last because the host's paths point into it.
        m_form.reset();
        m_prompts.reset();
        m_host.reset();
        m_dir.reset();
    }

    // The Type history is written only once the folder holds the item.
    void historyWaitsForTheFolder()
    {
        writeFile(m_host->data + "history.txt", "Ecu\r\n");
        // The host still counts the save but reports failure, so the form must leave the Type
        // history untouched.
        m_host->saveFails = true;
        QVERIFY(open());
        type(edit("arType"), "Franc");
        ok();
        QCOMPARE(m_host->saves, 1);
        // The history keeps only its earlier line, so "Franc" was not added after the failed save.
        QCOMPARE(readAll(m_host->data + "history.txt"), QByteArray("Ecu\r\n"));
    }

    void createsWithTheNextReference()
    {
        // Twelve items already exist, so the next reference offered is 13.
        for (int i = 0; i < 12; ++i)
            m_host->items.append(item("000", QList<QByteArray>(19)));
        QVERIFY(open());
        QCOMPARE(m_form->windowTitle(), QString("Ajouter un élément"));
        QCOMPARE(get<WholeSpinBox>("ref")->text(), QString("13"));
        QVERIFY(edit("arType")->hasFocus());
        // OK stays disabled until a Type is entered.
        QVERIFY(!get<QPushButton>("OKbutton")->isEnabled());
        type(edit("arType"), "Franc");
        QVERIFY(get<QPushButton>("OKbutton")->isEnabled());
        ok();
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_host->items.size(), 13);
        const ItemRecord& r = m_host->items.last();
        // The reference is stored with leading zeros to three digits; referenceBox shows that 1200
        // stays at four.
        QCOMPARE(r.captionText(), QString("013"));
        QCOMPARE(r.valueCount(), 19);
        QCOMPARE(r.valueText(0), QString("Franc"));
        // The year defaults to the current year as given by Clock.
        QCOMPARE(r.valueText(1), QString::number(Clock::instance().now().date().year()));
        QCOMPARE(r.valueText(2), QString("Bon"));
        QCOMPARE(r.valueText(3), QString("France"));
        QCOMPARE(r.valueText(5), QString("1"));
        QCOMPARE(m_host->saves, 1);
        // A successful save appends the new Type to the history, ended by CRLF.
        QCOMPARE(readAll(m_host->data + "history.txt"), QByteArray("Franc\r\n"));
    }

    void dropDownsHoldTheChoices()
    {
        QVERIFY(open());
        auto* etat = get<QComboBox>("Etat");
        auto* pays = get<QComboBox>("Pays");
        QStringList etats;
        for (int i = 0; i < etat->count(); ++i)
            etats << etat->itemText(i);
        QCOMPARE(etats, QStringList({"KK", "B", "TB-", "TB", "TB+", "TB++", "TTB-", "TTB", "TTB+", "TTB++",
                                     "SUP", "FDC", "Bon", "Mauvais", "Moyen"}));
        QCOMPARE(etat->currentText(), QString("Bon"));
        // 226 countries are listed, with France chosen by default.
        QCOMPARE(pays->count(), 226);
        QCOMPARE(pays->currentText(), QString("France"));
        // A free text is taken as it is and does not join the list.
        retype(etat->lineEdit(), "TB");
        QTest::keyClick(etat->lineEdit(), Qt::Key_Return);
        QCOMPARE(etat->currentText(), QString("TB"));
        retype(pays->lineEdit(), "Atlantide");
        QTest::keyClick(pays->lineEdit(), Qt::Key_Return);
        // A country that is not in the list is accepted as typed but does not add an entry.
        QCOMPARE(pays->count(), 226);
    }

    void cote_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("stored");
        // Amounts may be typed with a point or a comma, and are stored with the comma, no trailing
        // zero and a space before the currency.
        QTest::newRow("point") << "12.5"
                               << "€"
                               << "12,5 €";
        QTest::newRow("comma") << "12,50"
                               << "€"
                               << "12,5 €";
        // Stored to two decimals: 2.675 becomes 2,68.
        QTest::newRow("rounded") << "2.675"
                                 << "€"
                                 << "2,68 €";
        // A zero or empty amount stores an empty value, not "0 €".
        QTest::newRow("zero") << "0"
                              << "€"
                              << "";
        QTest::newRow("empty") << ""
                               << "€"
                               << "";
        // The symbol comes from the host, so any currency text is appended the same way.
        QTest::newRow("CAD") << "7"
                             << "CAD"
                             << "7 CAD";
    }
    void cote()
    {
        QFETCH(QString, typed);
        QFETCH(QString, currency);
        QFETCH(QString, stored);
        m_host->currency = currency;
        QVERIFY(open());
        type(edit("arType"), "Franc");
        // Type is filled first, because OK stays disabled without it.
        type(get<AmountEdit>("cote"), typed);
        ok();
        QCOMPARE(m_host->items.size(), 1);
        // The amount is the fifth value (index 4), after Type, year, condition and country.
        QCOMPARE(m_host->items.last().valueText(4), stored);
    }

    void amountBoxShowsThePattern()
    {
        QVERIFY(open());
        auto* cote = get<AmountEdit>("cote");
        type(cote, "1234.5");
        // While the box has focus it shows the text just as it was typed.
        QCOMPARE(cote->text(), QString("1234.5"));
        click(edit("arType"));
        // On leaving, the box shows the formatted amount: a group separator, a comma, two decimals
        // and the currency, so 1234.5 becomes 1 234,50 €.
        QCOMPARE(cote->text(), QString("1" + QLocale().groupSeparator() + "234,50 €"));
        click(cote);
        QCOMPARE(cote->text(), QString("1234.5"));
        // A zero amount displays as an empty box once focus leaves.
        retype(cote, "0");
        click(edit("arType"));
        QCOMPARE(cote->text(), QString());
    }

    void calculatorFillsTheAmount()
    {
        QVERIFY(open());
        auto* cote = get<AmountEdit>("cote");
        type(cote, "10");
        // The calculator is reached through a tool button inside the amount box whose default
        // action is the box's calculator action.
        const auto buttons = cote->findChildren<QToolButton*>();
        QToolButton* opener = nullptr;
        for (QToolButton* b : buttons)
            if (b->defaultAction() == cote->calculatorAction())
                opener = b;
        QVERIFY(opener);
        QTest::mouseClick(opener, Qt::LeftButton);
        CalculatorPopup* popup = cote->calculator();
        QVERIFY(popup->isVisible());
        // With 10 already in the box, pressing × and then 3 and confirming gives 10 × 3 = 30.
        for (const char* key : {"CalculatorKey_*", "CalculatorKey_3"})
            QTest::mouseClick(popup->findChild<QToolButton*>(key), Qt::LeftButton);
        QTest::mouseClick(popup->findChild<QToolButton*>("CalculatorOk"), Qt::LeftButton);
        QVERIFY(!popup->isVisible());
        // The result goes back into the box without the currency; the symbol is only added when
        // the item is stored.
        QCOMPARE(cote->amountText(), QString("30"));
        type(edit("arType"), "Franc");
        ok();
        QCOMPARE(m_host->items.last().valueText(4), QString("30 €"));
    }

    // Every control of the editor the keyboard reaches has a name a screen reader can say.
    void everyFocusableControlIsNamed()
    {
        // Four custom slots make the advanced tab and its controls visible, so they are checked as
        // well.
        m_host->fields = fields({0, 1, 2, 3});
        QVERIFY(open());
        QStringList unnamed;
        for (int tab = 0; tab < tabs()->count(); ++tab) {
            tabs()->setCurrentIndex(tab);
            for (QWidget* widget : m_form->findChildren<QWidget*>()) {
                // Only controls the keyboard can reach on the current tab are checked. A control
                // with a focus proxy is skipped because the proxy takes its focus and is checked
                // itself.
                if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(m_form.get()) ||
                    widget->focusProxy())
                    continue;
                // A missing interface or a blank name both count as unnamed.
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
                if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                    unnamed << widget->objectName() + u' ' + QString::fromLatin1(widget->metaObject()->className());
            }
        }
        // The failure message lists each unnamed control by object name and class.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    // Alt+Down in a box with a button does what the button does, which says so.
    void buttonsOfTheBoxesHaveAKey_data()
    {
        // Image sits on the general tab, while C4 and D3 are custom slots on the advanced tab.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("tip");
        QTest::newRow("photo") << "Image" << "Parcourir (Alt+Bas)";
        QTest::newRow("amount") << "C4" << "Calculatrice (Alt+Bas)";
        QTest::newRow("date") << "D3" << "Calendrier (Alt+Bas)";
    }
    void buttonsOfTheBoxesHaveAKey()
    {
        QFETCH(QString, box);
        QFETCH(QString, tip);
        m_host->fields = fields({0, 1, 2, 3});
        QVERIFY(open());
        QLineEdit* field = edit(box);
        // The advanced tab must be shown before its boxes can take focus.
        if (box != u"Image")
            tabs()->setCurrentWidget(get("TabAvance"));
        field->setFocus();
        // Focus arrives through the event loop, so the check retries until it lands on the box.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        const QList<QToolButton*> buttons = field->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        // Exactly one tool button is a direct child of the box; its tooltip names the action and
        // the Alt+Down key.
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->toolTip(), tip);
        // An empty answer is queued so the browse dialog that Alt+Down opens returns no file.
        if (box == u"Image")
            m_prompts->files.enqueue(QString());
        // Sent to the widget that really has focus, where the form must react to the key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        // Popups are hidden after the check so they do not stay open during cleanup.
        if (auto* date = qobject_cast<DateBox*>(field)) {
            QTRY_VERIFY(date->calendar()->isVisible());
            date->calendar()->hide();
        } else if (auto* amount = qobject_cast<AmountEdit*>(field)) {
            QTRY_VERIFY(amount->calculator()->isVisible());
            amount->calculator()->hide();
        } else {
            QCOMPARE(m_prompts->shown.last().title, QString("Parcourir"));
        }
    }

    void emptySlotsGiveTheirKindsForm()
    {
        m_host->fields = fields({0, 1, 2, 3});
        QVERIFY(open());
        type(edit("arType"), "Franc");
        ok();
        const ItemRecord& r = m_host->items.last();
        // The item always holds 19 values: 8 built-in ones and 11 custom slots.
        QCOMPARE(r.valueCount(), 19);
        QCOMPARE(r.valueText(8), QString());
        // An empty slot is stored in the form of its kind: nothing for text, "0" for a number, a
        // blank date mask for a date and "0 €" for an amount.
        QCOMPARE(r.valueText(9), QString("0"));
        QCOMPARE(r.valueText(10), QString("  /  /    "));
        QCOMPARE(r.valueText(11), QString("0 €"));
        // The slots after the four defined ones stay empty.
        for (int i = 12; i < 19; ++i)
            QCOMPARE(r.valueText(i), QString());
    }

    void typedSlots()
    {
        m_host->fields = fields({0, 1, 2, 3});
        QVERIFY(open());
        type(edit("arType"), "Franc");
        tabs()->setCurrentWidget(get("TabAvance"));
        type(edit("E1"), "Paris");
        // The number box already shows 0, so it is cleared before typing.
        retype(inner("N2"), "12");
        // Digits typed into the date box fill its mask, so 25122003 is stored as 25/12/2003.
        type(get<DateBox>("D3"), "25122003");
        type(get<AmountEdit>("C4"), "3.5");
        ok();
        const ItemRecord& r = m_host->items.last();
        QCOMPARE(r.valueText(8), QString("Paris"));
        QCOMPARE(r.valueText(9), QString("12"));
        QCOMPARE(r.valueText(10), QString("25/12/2003"));
        QCOMPARE(r.valueText(11), QString("3,5 €"));
    }

    void threeCustomFieldsStillNineteenValues()
    {
        // Three custom slots use values 8 to 10, and the rest up to 18 stay empty.
        m_host->fields = fields({0, 0, 0});
        QVERIFY(open());
        type(edit("arType"), "Franc");
        ok();
        const ItemRecord& r = m_host->items.last();
        QCOMPARE(r.valueCount(), 19);
        for (int i = 11; i < 19; ++i)
            QCOMPARE(r.valueText(i), QString());
    }

    void photos_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("stored"); // {a} and {b} stand for the two paths
        // Both photo paths share value 6, joined by "|". With no photo the value is empty, and an
        // empty side keeps its place, as in "|{b}".
        QTest::newRow("none") << false << false << "";
        QTest::newRow("first only") << true << false << "{a}|";
        QTest::newRow("second only") << false << true << "|{b}";
        QTest::newRow("both") << true << true << "{a}|{b}";
    }
    void photos()
    {
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(QString, stored);
        // Both files exist, so the photo check on OK passes.
        const QString a = photoFile("recto.jpg"), b = photoFile("verso.jpg");
        QVERIFY(open());
        type(edit("arType"), "Franc");
        // The leading spaces are typed so that the row shows they are dropped from the stored
        // path.
        if (first)
            type(edit("Image"), "  " + a);
        if (second)
            type(edit("Image2"), b);
        ok();
        // The placeholders are replaced with the real paths; the stored value has no leading
        // spaces.
        QCOMPARE(m_host->items.last().valueText(6), stored.replace("{a}", a).replace("{b}", b));
    }

    void remarksKeepTheirLineBreaks()
    {
        QVERIFY(open());
        type(edit("arType"), "Franc");
        type(get("Remarques"), "ligne 1");
        QTest::keyClick(get("Remarques"), Qt::Key_Return);
        QTest::keyClicks(get("Remarques"), "ligne 2");
        ok();
        // A Return in the remarks is stored as CRLF.
        QCOMPARE(m_host->items.last().valueText(7), QString("ligne 1\r\nligne 2"));
    }

    void remarksStopAtTheStoredLimit()
    {
        QVERIFY(open());
        auto* remarks = get<RemarksEdit>("Remarques");
        // Each line break counts as two stored characters, so 250 x, a break and "abc" reach the
        // stored limit of 255 (250 + 2 + 3).
        type(remarks, QString(250, 'x'));
        QTest::keyClick(remarks, Qt::Key_Return);
        QTest::keyClicks(remarks, "abcdef");
        // The editor shows a plain "\n" for the break, and "def" was refused.
        QCOMPARE(remarks->toPlainText(), QString(250, 'x') + "\nabc");
    }

    // The collector types into a box, then clicks elsewhere before OK, so that
    // the editor is seen to bring the focus back.
    void refusesACharacterItCannotStore_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("character");
        // In each row the character marks the one in the typed text that cannot be stored, and the
        // warning must name it.
        QTest::newRow("Type") << "arType"
                              << "50 złotych"
                              << "ł";
        QTest::newRow("Etat") << "Etat"
                              << "TB ★"
                              << "★";
        QTest::newRow("Pays") << "Pays"
                              << "Łotwa"
                              << "Ł";
        QTest::newRow("first photo") << "Image"
                                     << "{polish}"
                                     << "ł";
        QTest::newRow("Remarques") << "Remarques"
                                   << "belle pièce 😀"
                                   << "😀";
        QTest::newRow("custom text slot") << "E2"
                                          << "Ωmega"
                                          << "Ω";
    }
    void refusesACharacterItCannotStore()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, character);
        // The photo row types a path containing "ł" to a file that exists, so only the character
        // can make OK fail.
        const QString polish = photoFile("złoty.jpg");
        typed.replace("{polish}", polish);
        // Gives the slots N1 and E2, so E2 is a free text custom slot on the advanced tab.
        m_host->fields = fields({1, 0});
        QVERIFY(open());
        // The Type box has focus on opening, so "Franc" goes there and OK can be enabled.
        if (box != "arType")
            typeIntoFocus("Franc");
        const bool custom = box == "E2";
        if (custom)
            tabs()->setCurrentWidget(get("TabAvance"));
        QWidget* target = get(box);
        auto* combo = qobject_cast<QComboBox*>(target);
        // In a drop-down the keys go to its inner line edit.
        QWidget* typedInto = combo ? combo->lineEdit() : target;
        click(typedInto);
        // Selects the default text so that the typed text replaces it.
        if (combo)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeIntoFocus(typed);
        // Focus is moved to another control, and the general tab is shown, so the test sees the
        // form bring the user back to the faulty box.
        tabs()->setCurrentWidget(get("TabGeneral"));
        click(inner("quant"));
        ok();

        // Exactly one warning is shown, with the text for the refused character.
        QCOMPARE(m_prompts->shownTexts(), QStringList{cannotStore(character)});
        QCOMPARE(m_prompts->shown.last().kind, Prompter::Kind::Warning);
        QVERIFY(m_form->isVisible());
        // The form switches to the tab that holds the faulty box.
        QCOMPARE(tabs()->currentWidget(), get(custom ? "TabAvance" : "TabGeneral"));
        // For a drop-down, focus can land on its inner line edit, so a descendant of the box also
        // counts.
        QVERIFY(QApplication::focusWidget() == target || target->isAncestorOf(QApplication::focusWidget()));
        const QString kept = combo                ? combo->currentText()
                             : box == "Remarques" ? get<RemarksEdit>(box)->toPlainText()
                                                  : edit(box)->text();
        QCOMPARE(kept, typed);
        QVERIFY(m_host->items.isEmpty());
        QCOMPARE(m_host->saves, 0);
        // Nothing was saved, and the history file was not written.
        QCOMPARE(readAll(m_host->data + "history.txt"), QByteArray("<missing>"));
    }

    void remarksPasteIsCutAtTheStoredLimit_data()
    {
        QTest::addColumn<int>("before"); // x already typed
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored"); // after the x
        // before counts the x already typed, and stored is what must follow them once the paste is
        // cut. Here 250 + "ab" + CRLF + "c" = 250 + 2 + 2 + 1 = 255, which fits.
        QTest::newRow("fits") << 250 << "ab\r\nc"
                              << "ab\r\nc";
        QTest::newRow("cut after a line break") << 250 << "ab\r\ncd"
                                                << "ab\r\nc";
        // At 252 + "ab" = 254, a break would need 2 more characters and pass 255, so the paste
        // stops before it.
        QTest::newRow("a line break that would pass the limit") << 252 << "ab\r\nc"
                                                                << "ab";
        // A lone CR, a lone LF and the Unicode paragraph and line separators each become CRLF: 252
        // + "a" + 2 = 255, so "b" is cut.
        QTest::newRow("lone carriage return") << 252 << "a\rb"
                                              << "a\r\n";
        QTest::newRow("lone line feed") << 252 << "a\nb"
                                        << "a\r\n";
        QTest::newRow("paragraph separator") << 252 << "a\u2029b"
                                             << "a\r\n";
        QTest::newRow("line separator") << 252 << "a\u2028b"
                                        << "a\r\n";
        // A box already at 255 accepts nothing.
        QTest::newRow("box already full") << 255 << "a"
                                          << "";
    }
    void remarksPasteIsCutAtTheStoredLimit()
    {
        QFETCH(int, before);
        QFETCH(QString, pasted);
        QFETCH(QString, stored);
        QVERIFY(open());
        typeIntoFocus("Franc");
        click(get("Remarques"));
        // The x are typed where the click put the focus, which is the box's inner editor.
        QTest::keyClicks(QApplication::focusWidget(), QString(before, 'x'));
        // The text goes through the system clipboard and is pasted with Ctrl+V, so the form's
        // paste handling applies.
        QApplication::clipboard()->setText(pasted);
        // The box then shows the stored text converted by ItemForm::remarksForEditor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        // The cut shows in the box before anything is saved.
        QCOMPARE(get<RemarksEdit>("Remarques")->toPlainText(),
                 ItemForm::remarksForEditor(QString(before, 'x') + stored));
        ok();
        QCOMPARE(m_host->items.size(), 1);
        QCOMPARE(m_host->items.last().valueText(7), QString(before, 'x') + stored);
    }

    void remarksInputMethodTextIsCutAtTheStoredLimit()
    {
        QVERIFY(open());
        typeIntoFocus("Franc");
        click(get("Remarques"));
        // 252 characters leave room for 3 more.
        QTest::keyClicks(QApplication::focusWidget(), QString(252, 'x'));
        // A composed text comes whole from the input method, not key by key.
        QInputMethodEvent composed;
        // The commit arrives as a single event, so the limit must apply to the whole string: 252 +
        // "é" + a break of 2 = 255, and "èà" is dropped.
        composed.setCommitString(QStringLiteral("é\nèà"));
        QApplication::sendEvent(QApplication::focusWidget(), &composed);
        QCOMPARE(get<RemarksEdit>("Remarques")->toPlainText(), QString(252, 'x') + "é\n");
        ok();
        // The break shown as "\n" is stored as CRLF.
        QCOMPARE(m_host->items.last().valueText(7), QString(252, 'x') + "é\r\n");
    }

    void remarksKeepNoBreakSpaces()
    {
        QVERIFY(open());
        typeIntoFocus("Franc");
        click(get("Remarques"));
        typeIntoFocus(QStringLiteral("prix\u00A0: 1\u00A0000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        typeIntoFocus(QStringLiteral("«\u00A0rare\u00A0»"));
        ok();
        QCOMPARE(m_host->items.last().valueText(7),
                 QStringLiteral("prix\u00A0: 1\u00A0000\r\n«\u00A0rare\u00A0»"));
    }

    void okWithoutChangeWritesNothing()
    {
        // Nineteen raw values, with the amount already in its stored form, so opening and saving
        // unchanged must leave the bytes untouched.
        m_host->items.append(item("007", {"Franc", "1960", "TTB", "France", "12,5 \x80", "1", "", "", "", "",
                                          "", "", "", "", "", "", "", "", ""}));
        const ItemList before = m_host->items;
        QVERIFY(m_form->openForModify(0));
        // Loading an item alone does not mark the form as modified.
        QVERIFY(!m_form->isModified());
        ok();
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_host->items, before);
        // OK with no change hides the form, saves nothing and writes no history.
        QCOMPARE(m_host->saves, 0);
        QCOMPARE(readAll(m_host->data + "history.txt"), QByteArray("<missing>"));
    }

    void modifyReplacesTheItem()
    {
        // Slots N1, D2, C3 and E4 are shown, and filled from values 8 to 11.
        m_host->fields = fields({1, 2, 3, 0});
        m_host->items.append(item("001", {"Autre"}));
        // Only twelve values are stored; the others are missing and come back empty after the
        // save. "|/b.jpg" means no first photo and "/b.jpg" as the second.
        m_host->items.append(item("042", {"Franc", "1960", "TTB", "Japon", "12,5 \x80", "3", "|/b.jpg",
                                          "l1\r\nl2", "12,5", "25/12/2003", "3,5 \x80", "libre"}));
        QVERIFY(openOn(1));
        QCOMPARE(m_form->windowTitle(), QString("Modifier un élément"));
        QCOMPARE(m_form->mode(), TForm2::Mode::Modify);
        QCOMPARE(edit("arType")->text(), QString("Franc"));
        // The Type text is not left selected on opening.
        QVERIFY(!edit("arType")->hasSelectedText());
        QCOMPARE(get<WholeSpinBox>("ref")->text(), QString("42"));
        QCOMPARE(get<AmountEdit>("cote")->amountText(), QString("12,5"));
        QCOMPARE(get<QComboBox>("Pays")->currentText(), QString("Japon"));
        // The empty side of the stored photo pair leaves the first box empty.
        QCOMPARE(edit("Image")->text(), QString());
        QCOMPARE(edit("Image2")->text(), QString("/b.jpg"));
        QCOMPARE(get<DateBox>("D2")->dateText(), QString("25/12/2003"));
        QCOMPARE(get<AmountEdit>("C3")->amountText(), QString("3,5"));
        QCOMPARE(edit("E4")->text(), QString("libre"));
        retype(edit("arType"), "Franc Semeuse");
        retype(edit("Image2"), "");
        ok();
        QCOMPARE(m_host->items.size(), 2);
        QCOMPARE(m_host->items.at(0).valueText(0), QString("Autre"));
        const ItemRecord& r = m_host->items.at(1);
        QCOMPARE(r.captionText(), QString("042"));
        // The saved item is padded to 19 values. Clearing the second photo stores an empty value
        // rather than "|".
        QCOMPARE(r.values(),
                 QList<QByteArray>({"Franc Semeuse", "1960", "TTB", "Japon", "12,5 \x80", "3", "", "l1\r\nl2",
                                    "12,5", "25/12/2003", "3,5 \x80", "libre", "", "", "", "", "", "", ""}));
        // After a modify is saved, the form goes back to creating.
        QCOMPARE(m_form->mode(), TForm2::Mode::Create);
        QCOMPARE(m_host->saves, 1);
    }

    void modifyRefusesWhatCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<int>("valueCount");
        QTest::addColumn<QByteArray>("cote");
        QTest::addColumn<QString>("error");
        QTest::newRow("reference") << QByteArray("A1") << 19 << QByteArray("")
                                   << "\"A1\" n'est pas un nombre entier valable.";
        // A stored amount of "12,50" is refused on reading, even though modifyReplacesTheItem
        // reads "12,5 \x80".
        QTest::newRow("cote") << QByteArray("001") << 19 << QByteArray("12,50")
                              << "\"12,50\" n'est pas une valeur monétaire valable.";
        // At least 8 values are needed, and the message gives the count found.
        QTest::newRow("seven values")
            << QByteArray("001") << 7 << QByteArray("")
            << "L'élément \"001\" est incomplet : il a 7 valeur(s) au lieu d'au moins 8.";
    }
    void modifyRefusesWhatCannotBeRead()
    {
        QFETCH(QByteArray, reference);
        QFETCH(int, valueCount);
        QFETCH(QByteArray, cote);
        QFETCH(QString, error);
        QList<QByteArray> values(valueCount);
        values[0] = "Franc";
        // The amount is set only when the list is long enough to have a fifth value.
        if (valueCount > 4)
            values[4] = cote;
        m_host->items.append(item(reference, values));
        // openForModify returns false, shows one error and never shows the form.
        QVERIFY(!m_form->openForModify(0));
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.last().kind, Prompter::Kind::Error);
        QCOMPARE(m_prompts->shown.last().text, error);
        // A refused item leaves the Type box empty.
        QVERIFY(edit("arType")->text().isEmpty());
    }

    void validation_data()
    {
        QTest::addColumn<QString>("faulty");
        QTest::addColumn<QString>("message");
        QTest::newRow("year") << "Annee" << kNotNumeric;
        QTest::newRow("cote") << "cote"
                              << kNotNumeric +
                                     "\r\rVérifiez si vous avez saisi un point '.' au lieu d'une virgule "
                                     "',' pour taper les nombres décimaux.";
        QTest::newRow("quantity") << "quant" << kNotNumeric;
        QTest::newRow("first photo")
            << "Image"
            << "La première image spécifiée n'existe pas.\r\rVérifiez si vous avez tapé "
               "le chemin correctement.";
        QTest::newRow("second photo")
            << "Image2"
            << "La deuxième image spécifiée n'existe pas.\r\rVérifiez si vous avez tapé "
               "le chemin correctement.";
    }
    void validation()
    {
        QFETCH(QString, faulty);
        QFETCH(QString, message);
        // The order in which OK checks the controls; for each row the named control and every
        // later one are made faulty.
        const QStringList order{"Annee", "cote", "quant", "Image", "Image2"};
        // A stored year the editor would refuse, so that the first check can fail.
        m_host->fields = fields({0});
        // For the year row the stored year is not a number. Every other row stores a valid year,
        // so a later fault is the first one found.
        m_host->items.append(item(
            "001", {"Franc", faulty == "Annee" ? "vers 1900" : "1960", "TTB", "France", "", "1", "", ""}));
        QVERIFY(openOn(0));
        // Every later control is faulty too: only the first fault is reported.
        for (qsizetype i = order.indexOf(faulty); i < order.size(); ++i) {
            // Each control gets its own bad input: "-" as an amount, an empty quantity, or a path
            // to a file that does not exist.
            const QString& name = order.at(i);
            if (name == "cote")
                retype(get("cote"), "-");
            else if (name == "quant")
                retype(inner("quant"), "");
            else if (name.startsWith("Image"))
                retype(edit(name), m_dir->filePath("absent.jpg"));
        }
        // The year row changes nothing else, so Type is edited to mark the form as modified;
        // otherwise OK would close the form without checking.
        if (faulty == "Annee")
            retype(edit("arType"), "Franc 2");
        // The advanced tab is shown before OK, so the test can see the form switch back to the
        // general tab where the fault is.
        tabs()->setCurrentWidget(get("TabAvance"));
        ok();
        QCOMPARE(m_prompts->shownTexts(), QStringList{message});
        QCOMPARE(m_prompts->shown.last().kind, Prompter::Kind::Warning);
        QVERIFY(m_form->isVisible());
        // All five checked controls are on the general tab.
        QCOMPARE(tabs()->currentWidget(), get("TabGeneral"));
        QVERIFY2(get(faulty)->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
        // The stored item is left as it was, and nothing was saved.
        QCOMPARE(m_host->items.at(0).valueText(0), QString("Franc"));
        QCOMPARE(m_host->saves, 0);
    }

    void textsAreTrimmedBackIntoTheControls()
    {
        QVERIFY(open());
        type(edit("arType"), "  Franc  ");
        // Spaces around the condition must be trimmed as well.
        retype(get<QComboBox>("Etat")->lineEdit(), " TTB ");
        // Typed characters beyond ASCII reach the box as a paste would.
        retype(get<QComboBox>("Pays")->lineEdit(), "");
        // The country is inserted directly rather than typed key by key.
        get<QComboBox>("Pays")->lineEdit()->insert("Corée du Nord ");
        type(get("cote"), " - ");
        ok();
        // The amount " - " fails, but only after the texts are trimmed back into their boxes.
        QCOMPARE(m_prompts->shown.size(), 1);
        // After the failed OK, each box shows its trimmed text.
        QCOMPARE(edit("arType")->text(), QString("Franc"));
        QCOMPARE(get<QComboBox>("Etat")->currentText(), QString("TTB"));
        // The amount box keeps its text trimmed to "-".
        QCOMPARE(get<AmountEdit>("cote")->amountText(), QString("-"));
        retype(get("cote"), "3");
        ok();
        QCOMPARE(m_host->items.last().valueText(0), QString("Franc"));
        QCOMPARE(m_host->items.last().valueText(2), QString("TTB"));
        // The country is stored with its trailing space kept.
        QCOMPARE(m_host->items.last().valueText(3), QString("Corée du Nord "));
    }

    void escapeKeepsYearConditionAndCountry()
    {
        const QString a = photoFile("recto.jpg");
        m_host->fields = fields({0, 1});
        QVERIFY(open());
        type(edit("arType"), "Franc");
        retype(inner("Annee"), "1960");
        retype(get<QComboBox>("Etat")->lineEdit(), "TTB");
        retype(get<QComboBox>("Pays")->lineEdit(), "Japon");
        type(get("cote"), "12");
        retype(inner("quant"), "4");
        type(edit("Image"), a);
        type(edit("Image2"), a);
        type(get("Remarques"), "vu");
        type(edit("E1"), "libre");
        retype(inner("N2"), "5");
        // Escape closes the form without saving, even with focus in a photo box.
        QTest::keyClick(edit("Image"), Qt::Key_Escape);
        QVERIFY(!m_form->isVisible());
        QVERIFY(m_host->items.isEmpty());
        // Reopening for a new item clears most controls.
        QVERIFY(open());
        QCOMPARE(edit("arType")->text(), QString());
        QCOMPARE(get<AmountEdit>("cote")->amountText(), QString());
        QCOMPARE(edit("Image")->text(), QString());
        QCOMPARE(edit("Image2")->text(), QString());
        QCOMPARE(get<RemarksEdit>("Remarques")->toPlainText(), QString());
        // The quantity goes back to 1 and the number slot to 0.
        QCOMPARE(get<WholeSpinBox>("quant")->text(), QString("1"));
        QCOMPARE(edit("E1")->text(), QString());
        QCOMPARE(get<NumberSpinBox>("N2")->value(), 0.0);
        // The year, condition and country keep the values from the cancelled entry.
        QCOMPARE(get<WholeSpinBox>("Annee")->text(), QString("1960"));
        QCOMPARE(get<QComboBox>("Etat")->currentText(), QString("TTB"));
        QCOMPARE(get<QComboBox>("Pays")->currentText(), QString("Japon"));
    }

    void cancelButtonHidesAndUnblocks()
    {
        QVERIFY(open());
        // The form opens as the application's active modal window.
        QCOMPARE(QApplication::activeModalWidget(), m_form.get());
        type(edit("arType"), "Franc");
        // BitBtn2 is the cancel button: the form hides, the modal state ends and nothing is saved.
        QTest::mouseClick(get<QPushButton>("BitBtn2"), Qt::LeftButton);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(m_host->items.isEmpty());
        QCOMPARE(m_host->saves, 0);
    }

    void folderNamedAfterACountry()
    {
        // The lowercase folder name still picks "Japon", so the match ignores case.
        m_host->folder = "japon";
        QVERIFY(open());
        QCOMPARE(get<QComboBox>("Pays")->currentText(), QString("Japon"));
    }

    void typeCompletion()
    {
        // The history lists "Franc" and "Franc semeuse", each ended by CRLF.
        writeFile(m_host->data + "history.txt", "Franc\r\nFranc semeuse\r\n");
        QVERIFY(open());
        QLineEdit* type = edit("arType");
        // Typing "fr" proposes "franc semeuse", keeping the case as typed; the proposed rest is
        // selected and the cursor stays after "fr".
        this->type(type, "fr");
        QCOMPARE(type->text(), QString("franc semeuse"));
        QCOMPARE(type->selectedText(), QString("anc semeuse"));
        // Typing on replaces the selection and keeps the proposal while it still matches.
        QCOMPARE(type->cursorPosition(), 2);
        QTest::keyClicks(type, "anc");
        QCOMPARE(type->text(), QString("franc semeuse"));
        QCOMPARE(type->selectedText(), QString(" semeuse"));
        // Rubbing out the proposal leaves what was typed, which is no new Type.
        QTest::keyClick(type, Qt::Key_Delete);
        // Delete removes the selected proposal, leaving "franc".
        QCOMPARE(type->text(), QString("franc"));
        ok();
        QCOMPARE(m_host->items.last().valueText(0), QString("franc"));
        // "franc" differs from "Franc" only in case, so the history is not extended.
        QCOMPARE(readAll(m_host->data + "history.txt"), QByteArray("Franc\r\nFranc semeuse\r\n"));
        QVERIFY(open());
        this->type(type, "Euro");
        ok();
        // A Type not yet in the history is appended at its end.
        QCOMPARE(readAll(m_host->data + "history.txt"), QByteArray("Franc\r\nFranc semeuse\r\nEuro\r\n"));
    }

    void countryCompletion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        // The country box completes with an entry from its list and selects the part not typed;
        // the test expects these results for each prefix.
        QTest::newRow("Bel") << "Bel"
                             << "Belize"
                             << "ize";
        QTest::newRow("Ma") << "Ma"
                            << "Mayotte (Ile)"
                            << "yotte (Ile)";
        QTest::newRow("Mal") << "Mal"
                             << "Malte"
                             << "te";
        // With no matching country, the text stays as typed and nothing is selected.
        QTest::newRow("no country") << "Xq"
                                    << "Xq"
                                    << "";
    }
    void countryCompletion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QVERIFY(open());
        auto* pays = get<QComboBox>("Pays");
        // The keys go to where the focus went inside the drop-down.
        retypeWhereFocused(pays, typed);
        QCOMPARE(pays->lineEdit()->text(), text);
        QCOMPARE(pays->lineEdit()->selectedText(), selected);
    }

    void tabFollowsTheBoxesOnScreen()
    {
        QVERIFY(open());
        type(edit("arType"), "Franc");
        // Starting on the reference box, Tab must visit the controls in this order.
        click(get("ref"));
        const QStringList onScreen{"ref",   "Annee", "arType", "Etat",      "Pays",     "cote",
                                   "quant", "Image", "Image2", "Remarques", "OKbutton", "BitBtn2"};
        // Spin boxes and drop-downs hand the focus on to their inner line.
        const auto focused = [&onScreen] {
            // Walks up from the focused widget to the listed control that contains it, and gives
            // "?" if there is none.
            QWidget* w = QApplication::focusWidget();
            while (w && !onScreen.contains(w->objectName()))
                w = w->parentWidget();
            return w ? w->objectName() : QStringLiteral("?");
        };
        // Records, then presses Tab, once for each control, so the list holds the twelve places
        // reached.
        QStringList forward;
        for (qsizetype i = 0; i < onScreen.size(); ++i) {
            forward << focused();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(forward, onScreen);
        // Backwards from the cancel button; prepending keeps the list in screen order for the
        // comparison.
        click(get("BitBtn2"));
        QStringList backward;
        for (qsizetype i = 0; i < onScreen.size(); ++i) {
            backward.prepend(focused());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        QCOMPARE(backward, onScreen);
    }

    void labelsAndSlotsFollowTheCollection()
    {
        // Labels take their text from the host's captions followed by " :".
        m_host->captions[0] = "Numéro";
        m_host->captions[3] = "État";
        // Four custom field definitions; the test expects them in slots 1 to 4 as N1, D2, C3 and
        // E4.
        m_host->fields = {{"Atelier", 1, 80}, {"Frappe", 2, 50}, {"Achat", 3, 50}, {"Note", 9, 50}};
        QVERIFY(open());
        // The two captions changed above change their labels.
        QCOMPARE(get<QLabel>("LabRef")->text(), QString("Numéro :"));
        QCOMPARE(get<QLabel>("LabEtat")->text(), QString("État :"));
        QCOMPARE(get<QLabel>("LabRemarques")->text(), QString("Remarques :"));
        QVERIFY(tabs()->isTabVisible(tabs()->indexOf(get("TabAvance"))));
        QCOMPARE(get<QLabel>("Lab1")->text(), QString("Atelier :"));
        tabs()->setCurrentWidget(get("TabAvance"));
        // Of the 11 slots of each letter, only these controls and labels are shown.
        const QStringList shown{"N1", "D2", "C3", "E4", "Lab1", "Lab2", "Lab3", "Lab4"};
        for (const char* prefix : {"Lab", "E", "N", "D", "C"})
            for (int n = 1; n <= 11; ++n) {
                const QString name = QString::fromLatin1(prefix) + QString::number(n);
                QCOMPARE(get(name)->isVisible(), shown.contains(name));
            }
        // Closes the form so it can be opened again with no custom fields.
        QTest::keyClick(m_form.get(), Qt::Key_Escape);

        m_host->fields.clear();
        QVERIFY(open());
        // With no custom fields the advanced tab is hidden, and the general tab is current.
        QVERIFY(!tabs()->isTabVisible(tabs()->indexOf(get("TabAvance"))));
        QCOMPARE(tabs()->currentWidget(), get("TabGeneral"));
    }

    void referenceBox()
    {
        QVERIFY(open());
        auto* ref = get<WholeSpinBox>("ref");
        QLineEdit* line = inner("ref");
        // A new item with no stored items gets reference 1.
        QCOMPARE(ref->text(), QString("1"));
        QTest::mouseClick(line, Qt::LeftButton);
        // A mouse click in the reference box selects the whole number.
        QCOMPARE(line->selectedText(), QString("1"));
        QTest::keyClick(line, Qt::Key_Backspace);
        QCOMPARE(ref->text(), QString());
        click(edit("arType"));
        // An emptied reference is put back when focus leaves.
        QCOMPARE(ref->text(), QString("1"));
        // The reference can be typed over freely.
        retype(line, "1200");
        type(edit("arType"), "Franc");
        ok();
        // A four-digit reference is stored without padding.
        QCOMPARE(m_host->items.last().captionText(), QString("1200"));
    }

    void spinButtonsCountAsChanges()
    {
        m_host->items.append(item("001", {"Franc", "1960", "TTB", "France", "", "1", "", ""}));
        QVERIFY(openOn(0));
        QVERIFY(!m_form->isModified());
        click(inner("Annee"));
        // The Up key steps the year from 1960 to 1961.
        QTest::keyClick(inner("Annee"), Qt::Key_Up);
        QVERIFY(m_form->isModified());
        ok();
        // A change made by stepping counts as a change, so OK saves it.
        QCOMPARE(m_host->items.at(0).valueText(1), QString("1961"));
        QCOMPARE(m_host->saves, 1);
    }

    void photoBrowseRemembersFolders()
    {
        const QString a = photoFile("recto.jpg");
        QDir(m_dir->path()).mkdir("verso");
        writeFile(m_dir->filePath("verso/b.jpg"), "photo");
        // A folder remembered for the first photo becomes the dialog's starting folder.
        m_host->store.setText(Keys::Image, "/remembered");
        QVERIFY(open());
        // The file the dialog will return is queued before the browse button is clicked.
        m_prompts->files.enqueue(a);
        QTest::mouseClick(edit("Image")->findChild<QToolButton*>(), Qt::LeftButton);
        QCOMPARE(edit("Image")->text(), a);
        QCOMPARE(m_prompts->shown.last().title, QString("Parcourir"));
        // The dialog starts in the remembered folder, and the filter offers jpg files.
        QCOMPARE(m_prompts->dirs.last(), QString("/remembered"));
        QVERIFY(m_prompts->filters.last().contains("*.jpg"));
        // After choosing, the folder of the chosen file is remembered for the first photo only.
        QCOMPARE(m_host->store.text(Keys::Image), m_dir->path());
        QCOMPARE(m_host->store.text(Keys::Image2), QString());

        // The folder of the path in the box wins over the remembered one; a cancelled dialog changes nothing.
        type(edit("Image2"), m_dir->filePath("verso/b.jpg"));
        // The box already holds a path, so its folder must win over this remembered one.
        m_host->store.setText(Keys::Image2, "/elsewhere");
        QTest::mouseClick(edit("Image2")->findChild<QToolButton*>(), Qt::LeftButton);
        // Nothing is queued this time, and the dialog opens in the folder of the path in the box.
        QCOMPARE(m_prompts->dirs.last(), m_dir->filePath("verso"));
        QCOMPARE(edit("Image2")->text(), m_dir->filePath("verso/b.jpg"));
        // The box keeps its path, and the second photo's key now holds that folder.
        QCOMPARE(m_host->store.text(Keys::Image2), m_dir->filePath("verso"));
    }

    void photoBrowseDialogs()
    {
        QVERIFY(open());
        // Neither photo box shows placeholder text.
        QCOMPARE(edit("Image")->placeholderText(), QString());
        QCOMPARE(edit("Image2")->placeholderText(), QString());
        QTest::mouseClick(edit("Image")->findChild<QToolButton*>(), Qt::LeftButton);
        QTest::mouseClick(edit("Image2")->findChild<QToolButton*>(), Qt::LeftButton);
        // Each click opens one dialog whose options are recorded in order.
        QCOMPARE(m_prompts->options.size(), 2);
        // Only the first photo must exist when it is chosen; both are previewed.
        QVERIFY(m_prompts->options[0].existingOnly);
        QVERIFY(!m_prompts->options[1].existingOnly);
        QVERIFY(m_prompts->options[0].picturePreview);
        QVERIFY(m_prompts->options[1].picturePreview);
    }

    void historyThatCannotBeWrittenKeepsTheItem()
    {
        QVERIFY(open());
        // A folder where the history file should be: it can be neither read nor replaced.
        QDir(m_dir->path()).mkdir("history.txt");
        type(edit("arType"), "Franc");
        ok();
        // The item is saved once, and the history failure is then reported as a single error.
        QCOMPARE(m_host->items.size(), 1);
        QCOMPARE(m_host->saves, 1);
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.last().kind, Prompter::Kind::Error);
    }
};

// Builds the application that QtTest needs to run the slots; the moc include below is required
// because the class is declared in this source file.
QTEST_MAIN(TestTForm2)
#include "tst_tform2.moc"
