/*
 * Drives the options dialog Toptions, its confirmations dialog TForm9, the font choice, the
 * collection's currency update and the personal information dialog TInfoform through clicks and
 * keys, as a user would. Every message goes through a ScriptedPrompter, which records it and
 * answers from a queue; help links go to a recording or desktop shell, and ScriptedFontChooser can
 * replace the font dialog. Each test gets a fresh directory for Pelmora.ini and Police.pm. The
 * dialog is built first, readOptions or show loads what is stored, OK stores and then emits
 * applyOptions, and any other way out puts back the stored state.
 */
#include "common/shell.h"
#include "common/ui/desktopshell.h"
#include "dialogcontrols.h"
#include "itemdialogs/ui/tform9.h"
#include "modalboxes.h"
#include "options/policefile.h"
#include "options/ui/displayfontdialog.h"
#include "options/ui/fontchooser.h"
#include "options/ui/tinfoform.h"
#include "options/ui/toptions.h"
#include "recordingshell.h"
#include "refusedtext.h"
#include "scriptedprompter.h"
#include "store/collectionsession.h"
#include "store/foldertree.h"
#include "store/listfile.h"
#include "store/settings.h"
#include "testfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Answers the font dialog; records the font it was opened with.
class ScriptedFontChooser
{
public:
    // The installed chooser is a lambda bound to this object, so the object must stay alive while
    // a test may click Personnaliser; it answers with answer and records the font it was opened
    // with.
    ScriptedFontChooser()
    {
        FontChooser::setChooser([this](QWidget*, const DisplayFont& current) {
            offered.append(current);
            return answer;
        });
    }
    // Removing the chooser lets later tests reach the real DisplayFontDialog, as
    // fontDialogOffersOnlyTheLimitedSizes does.
    ~ScriptedFontChooser() { FontChooser::setChooser({}); }

    std::optional<DisplayFont> answer; // nothing: the collector cancels
    // One entry per opening, in order, so its size counts how often Personnaliser reached the font
    // dialog.
    QList<DisplayFont> offered;
};

// Ticks or unticks a box with the mouse, its tab brought to the front first.
void tick(QWidget* dialog, const char* box, bool ticked)
{
    auto* check = control<QAbstractButton>(dialog, box);
    auto* tabs = control<QTabWidget>(dialog, "PageControl1");
    // The tab is found by ancestry, so callers need not know which tab holds a control.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(check))
            tabs->setCurrentIndex(i);
    // Clicking only when the state differs makes a repeated call harmless; the point at x 4, mid
    // height, lands on the indicator at the box's left edge.
    if (check->isChecked() != ticked)
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
}

// The ticks of the dialog as 1/0 (Standard, Avancee, etat, ParManu, Gdd, Dc) and the currency.
QString shown(QWidget* dialog)
{
    QString out;
    // The order is fixed: "011010 Euro" reads Standard off, Avancee and etat on, ParManu off, Gdd
    // on, Dc off. ParManu is one of two radio buttons, so 0 there means ParAuto is ticked.
    for (const char* name : {"Standard", "Avancee", "etat", "ParManu", "Gdd", "Dc"})
        out += control<QAbstractButton>(dialog, name)->isChecked() ? u'1' : u'0';
    return out + u' ' + control<QComboBox>(dialog, "Cu")->currentText();
}

DisplayFont verdana(int points)
{
    DisplayFont f;
    f.name = QStringLiteral("Verdana");
    // The height comes from points through heightForPoints, and pointSize reads the same number
    // back; italic and color 0x0000FF make this font differ from the default in more than its
    // name.
    f.height = DisplayFont::heightForPoints(points);
    f.style = DisplayFont::Italic;
    f.color = 0x0000FF;
    return f;
}

// These texts are compared in full with what the prompter records, so one changed character in a
// dialog fails the tests.
const QString kRestoreBars = QStringLiteral("Etes-vous sûr de vouloir rétablir les barres d'outils ?");
const QString kRestoreFolders =
    QStringLiteral("Etes-vous sûr de vouloir rétablir les options des dossiers ?");
const QString kRestoreFont = QStringLiteral("Etes-vous sûr de vouloir rétablir la police de caractères ?");
const QString kToCad =
    QStringLiteral("Toutes les cotes de la collection seront réécrites en dollars canadiens, "
                   "sans conversion des montants. Continuer ?");
const QString kToEuro = QStringLiteral(
    "Toutes les cotes de la collection seront réécrites en euros, sans conversion des montants. Continuer ?");
const QString kUpdateDone = QStringLiteral("Mise à jour terminée");

} // namespace

// These types go into QTest data columns and QFETCH, which need them declared as metatypes.
Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(Prompter::Answer)
Q_DECLARE_METATYPE(Prompter::Kind)
Q_DECLARE_METATYPE(DisplayFont)
Q_DECLARE_METATYPE(std::optional<DisplayFont>)
Q_DECLARE_METATYPE(CurrencyUpdate::Result)

class TestOptionsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void optionsCaptions_data();
    void optionsCaptions();
    void readOptionsShowsStoredValues();
    void currencyOfFirstStartThenStored();
    void showingDisablesMainWindowAndRereads();
    void okStoresThenApplies();
    void leavingWithoutOkPutsBackStored_data();
    void leavingWithoutOkPutsBackStored();
    void restoreButtons_data();
    void restoreButtons();
    void confirmationSettingsDisableOptions();
    void personnaliserStoresAtOnce_data();
    void personnaliserStoresAtOnce();
    void fontDialogOffersOnlyTheLimitedSizes_data();
    void fontDialogOffersOnlyTheLimitedSizes();
    void damagedFontFileIsReportedAndKept();
    void restoreFactoryFontOnOk_data();
    void restoreFactoryFontOnOk();
    void helpOfTabInFront_data();
    void helpOfTabInFront();
    void helpWithoutABrowserIsSaid();
    void currencyUpdateMessages_data();
    void currencyUpdateMessages();
    void currencyUpdateAskedThenKept_data();
    void currencyUpdateAskedThenKept();

    void infoStartUpStoresDefaults();
    void infoOkStoresTexts_data();
    void infoOkStoresTexts();
    void infoLeavingWithoutOkUndoesEdits_data();
    void infoLeavingWithoutOkUndoesEdits();
    void infoRefusesACharacterItCannotStore_data();
    void infoRefusesACharacterItCannotStore();

private:
    QString ini() const { return m_dir->filePath(QStringLiteral("Pelmora.ini")); }
    QString fontFile() const { return m_dir->filePath(QStringLiteral("Police.pm")); }
    // Made anew in init, so the ini and font files start absent in every test and row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOptionsDialogs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestOptionsDialogs::optionsCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    const QList<std::pair<const char*, const char*>> captions{
        {"Standard", "Afficher la barre d'outils &standard"},
        {"Avancee", "Afficher la barre d'outils &avancée"},
        {"etat", "Afficher la barre d'&état sur le bas de l'écran"},
        {"RetablirBarres", "&Rétablir les barres d'outils"},
        {"HeadingVisuels", "Paramètres visuels"},
        {"HeadingMessages", "Messages / Confirmations"},
        {"MessagesLigne1", "Pour activer ou désactiver l'affichage de messages"},
        {"MessagesLigne2", "et de confirmations, cliquez sur Paramètres."},
        {"Parametres", "&Paramètres..."},
        {"HeadingDossiers", "Dossiers"},
        {"DossiersParents", "Dossiers parents"},
        {"ParManu", "Les dossiers se dévellopent en cliquant sur le signe plus (+)."},
        {"ParAuto", "Les dossiers parents se développent en cliquant dessus."},
        {"Gdd", "Activer le glisser-déplacer pour les dossiers."},
        {"RetablirDossiers", "Rétablir"},
        {"HeadingElements", "Eléments de dossiers"},
        {"Dc", "Afficher les propriétés d'un élément par double-clic."},
        {"HeadingCaracteres", "Affichage des caractères"},
        {"PoliceTexte",
         "Pour changer la police et la taille des caractères ainsi que  la couleur d'affichage dans "
         "le volet des dossiers et le volet des éléments de liste cliquez sur Personnaliser."},
        {"Personnaliser", "&Personnaliser..."},
        {"RetablirPolice", "Rétablir par &défaut"},
        {"HeadingMonnaie", "Monnaie utilisée "},
        {"MonnaieLigne1", "Indiquez ci-dessous la monnaie à utiliser Lors de la saisie de la "},
        {"MonnaieLigne2", "valeur d'un objet, puis cliquez sur Mettre à jours pour associer"},
        {"MonnaieLigne3", "la nouvelle monnaie avec les anciennes valeurs :"},
        {"LabCu", "Monnaie à utiliser :"},
        {"MettreAJour", "Mettre à jour..."},
        {"OK", "&OK"},
        {"Annuler", "A&nnuler"},
        {"Aide", "&Aide"},
    };
    // Each control name is also the row name, so a failing row names its control.
    for (const auto& [name, text] : captions)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text);
}

void TestOptionsDialogs::optionsCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    Settings settings(ini());
    Toptions options(settings, nullptr, fontFile());
    QCOMPARE(options.windowTitle(), QStringLiteral("Options"));
    auto* tabs = control<QTabWidget>(&options, "PageControl1");
    QCOMPARE(QStringList({tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}),
             QStringList({"Général", "Préférences", "Avancé"}));
    auto* cu = control<QComboBox>(&options, "Cu");
    QCOMPARE(QStringList({cu->itemText(0), cu->itemText(1)}), QStringList({"Euro", "Dollar canadien"}));
    QVERIFY(control<QPushButton>(&options, "OK")->isDefault());

    QObject* found = options.findChild<QObject*>(name);
    QVERIFY(found);
    // A heading is neither a button nor a label, so it falls to the group-box title.
    if (auto* button = qobject_cast<QAbstractButton*>(found))
        QCOMPARE(button->text(), text);
    else if (auto* label = qobject_cast<QLabel*>(found))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QGroupBox*>(found)->title(), text);
}

void TestOptionsDialogs::readOptionsShowsStoredValues()
{
    ScriptedPrompter prompter;
    Settings settings(ini());
    auto* confirmations = new TForm9(settings);
    Toptions options(settings, confirmations, fontFile(), nullptr, QStringLiteral("CAD"));
    // Written after the dialog is built, so the values reach it only through readOptions; Currency
    // 5 lies past the two entries of the list.
    for (const auto& [name, value] : QList<std::pair<QString, QString>>{
             {"Standard", "0"}, {"DPManuel", "0"}, {"Double-clic", "0"}, {"Currency", "5"}, {"ConQuit", "1"}})
        settings.setText({Keys::Options, name, {}}, value);
    writeFile(fontFile(), PoliceFile::serialize(verdana(10)));

    options.readOptions();
    // Unstored Avancee, etat and Gdd show ticked, and Currency 5 gives Euro, not the CAD passed as
    // the first-start symbol.
    QCOMPARE(shown(&options), QStringLiteral("011010 Euro"));
    QVERIFY(control<QRadioButton>(&options, "ParAuto")->isChecked());
    QCOMPARE(options.currencySymbol(), QStringLiteral("€"));
    QCOMPARE(options.options().currency, Currency::Euro);
    // ConQuit reaches the confirmations dialog through the same readOptions call.
    QVERIFY(confirmations->confirmQuit());
    QCOMPARE(options.displayFont(), verdana(10));
    QVERIFY(prompter.shown.isEmpty());
}

void TestOptionsDialogs::currencyOfFirstStartThenStored()
{
    ScriptedPrompter prompter;
    {
        Settings settings(ini());
        // With no Currency stored, the symbol given at start picks the list entry; "cad" in lower
        // case still selects the Canadian dollar.
        Toptions options(settings, nullptr, fontFile(), nullptr, QStringLiteral("cad"));
        options.readOptions();
        QCOMPARE(control<QComboBox>(&options, "Cu")->currentText(), QStringLiteral("Dollar canadien"));
        QCOMPARE(options.currencySymbol(), QStringLiteral("CAD"));

        options.show();
        control<QComboBox>(&options, "Cu")->setCurrentIndex(0);
        // Taken from the list as it is, before OK.
        QCOMPARE(options.currencySymbol(), QStringLiteral("€"));
        click(&options, "OK");
    }
    // The block has closed the first dialog and its settings; a new Settings on the file shows OK
    // wrote index 0.
    QCOMPARE(Settings(ini()).text(Keys::Currency), QStringLiteral("0"));
    Settings settings(ini());
    // The stored currency now wins over the CAD given at start.
    Toptions options(settings, nullptr, fontFile(), nullptr, QStringLiteral("CAD"));
    options.readOptions();
    QCOMPARE(control<QComboBox>(&options, "Cu")->currentText(), QStringLiteral("Euro"));
    QCOMPARE(options.currencySymbol(), QStringLiteral("€"));
}

void TestOptionsDialogs::showingDisablesMainWindowAndRereads()
{
    ScriptedPrompter prompter;
    Settings settings(ini());
    QMainWindow main;
    main.show();
    Toptions options(settings, nullptr, fontFile(), &main, QStringLiteral("EUR"));
    options.readOptions();
    options.show();
    control<QTabWidget>(&options, "PageControl1")->setCurrentIndex(Toptions::Advanced);
    // Leaving on the Advanced tab lets the checks below show that the next show returns to
    // General.
    click(&options, "Annuler");

    // Changed in the settings, not in the dialog, between two shows.
    settings.setText(Keys::Etat, QStringLiteral("0"));
    options.show();
    QVERIFY(!options.isModal());
    QVERIFY(!main.isEnabled());
    QVERIFY(options.isEnabled());
    QCOMPARE(control<QTabWidget>(&options, "PageControl1")->currentIndex(), int(Toptions::General));
    // "110111": show reread etat as 0, all others at their defaults with ParManu ticked.
    QCOMPARE(shown(&options), QStringLiteral("110111 Euro"));
    QVERIFY(QTest::qWaitForWindowActive(&options));
    QWidget* focus = QApplication::focusWidget();
    // No child has the focus, so the Return below reaches the default OK button.
    QVERIFY2(!focus || focus == &options, qPrintable(focus ? focus->objectName() : QString()));

    // Enter presses OK.
    QTest::keyClick(&options, Qt::Key_Return);
    QVERIFY(!options.isVisible());
    QVERIFY(main.isEnabled());
    // A new Settings reads from the file, so OK has written Standard to disk.
    QCOMPARE(Settings(ini()).text(Keys::Standard), QStringLiteral("1"));
}

void TestOptionsDialogs::okStoresThenApplies()
{
    ScriptedPrompter prompter;
    Settings settings(ini());
    QMainWindow main;
    main.show();
    Toptions options(settings, nullptr, fontFile(), &main, QStringLiteral("EUR"));
    options.readOptions();
    options.show();
    tick(&options, "Standard", false);
    tick(&options, "etat", false);
    control<QTabWidget>(&options, "PageControl1")->setCurrentIndex(Toptions::Preferences);
    tick(&options, "ParAuto", true);
    tick(&options, "Gdd", false);
    control<QComboBox>(&options, "Cu")->setCurrentIndex(1);

    // What the main window finds when it applies the options.
    QStringList atApply;
    bool hiddenAtApply = false;
    QByteArray fontAtApply;
    // Reads the file at the moment applyOptions fires, to prove that storing, hiding the dialog,
    // re-enabling the main window and writing the font file all happen before the signal.
    connect(&options, &Toptions::applyOptions, this, [&] {
        const Settings stored(ini());
        for (const SettingKey& key : {Keys::Standard, Keys::Avancee, Keys::Etat, Keys::DPManuel,
                                      Keys::GlisserDeplacer, Keys::DoubleClic, Keys::Currency})
            atApply << stored.text({key.group, key.name, QStringLiteral("<missing>")});
        hiddenAtApply = !options.isVisible() && main.isEnabled();
        fontAtApply = readAll(fontFile());
    });
    QSignalSpy applied(&options, &Toptions::applyOptions);
    click(&options, "OK");

    QCOMPARE(applied.count(), 1);
    // In the order of the keys above: Standard off, Avancee on, Etat off, DPManuel 0 as ParAuto is
    // ticked, GlisserDeplacer off, DoubleClic on by default, Currency 1 for the Canadian dollar.
    QCOMPARE(atApply, QStringList({"0", "1", "0", "0", "0", "1", "1"}));
    QVERIFY(hiddenAtApply);
    // No font was chosen, so OK writes the default font.
    QCOMPARE(fontAtApply, PoliceFile::serialize(DisplayFont()));
    QCOMPARE(options.currencySymbol(), QStringLiteral("CAD"));
    // Changing the currency and pressing OK asks nothing; only Mettre à jour prompts.
    QVERIFY(prompter.shown.isEmpty());
}

void TestOptionsDialogs::leavingWithoutOkPutsBackStored_data()
{
    QTest::addColumn<Leave>("how");

    QTest::newRow("Annuler") << Leave::AnnulerButton;
    QTest::newRow("Escape") << Leave::Escape;
    QTest::newRow("close box") << Leave::CloseBox;
}

void TestOptionsDialogs::leavingWithoutOkPutsBackStored()
{
    QFETCH(Leave, how);

    // Only Double-clic is stored: the others go back to the state in force, not to the edit.
    ScriptedPrompter prompter;
    Settings settings(ini());
    settings.setText(Keys::DoubleClic, QStringLiteral("0"));
    QMainWindow main;
    main.show();
    Toptions options(settings, nullptr, fontFile(), &main, QStringLiteral("EUR"));
    QSignalSpy applied(&options, &Toptions::applyOptions);
    options.readOptions();
    options.show();
    for (const char* name : {"Standard", "Avancee", "etat", "Gdd"})
        tick(&options, name, false);
    tick(&options, "ParAuto", true);
    tick(&options, "Dc", true);
    control<QComboBox>(&options, "Cu")->setCurrentIndex(1);
    QCOMPARE(shown(&options), QStringLiteral("000001 Dollar canadien"));

    leave(&options, how);
    QVERIFY(!options.isVisible());
    QVERIFY(main.isEnabled());
    // "111110 Euro": the defaults, with Dc off as stored, whatever was ticked before leaving.
    QCOMPARE(shown(&options), QStringLiteral("111110 Euro"));
    QCOMPARE(applied.count(), 0);
    // Standard was never written, so the read returns its "<missing>" default, and the font file
    // is not written either.
    QCOMPARE(Settings(ini()).text({Keys::Options, QStringLiteral("Standard"), QStringLiteral("<missing>")}),
             QStringLiteral("<missing>"));
    QCOMPARE(readAll(fontFile()), QByteArray("<missing>"));
}

void TestOptionsDialogs::restoreButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("after");

    // Every option starts unticked, "Dollar canadien" chosen.
    QTest::newRow("toolbars, Oui") << "RetablirBarres" << Prompter::Answer::Yes << kRestoreBars
                                   << "111000 Dollar canadien";
    QTest::newRow("toolbars, Non") << "RetablirBarres" << Prompter::Answer::No << kRestoreBars
                                   << "000000 Dollar canadien";
    // Oui ticks ParManu and Gdd; Dc stays off.
    QTest::newRow("folders, Oui leaves the double click")
        << "RetablirDossiers" << Prompter::Answer::Yes << kRestoreFolders << "000110 Dollar canadien";
    QTest::newRow("folders, Non") << "RetablirDossiers" << Prompter::Answer::No << kRestoreFolders
                                  << "000000 Dollar canadien";
}

void TestOptionsDialogs::restoreButtons()
{
    QFETCH(QString, button);
    QFETCH(Prompter::Answer, answer);
    QFETCH(QString, question);
    QFETCH(QString, after);

    ScriptedPrompter prompter;
    prompter.answers.enqueue(answer);
    Settings settings(ini());
    for (const SettingKey& key :
         {Keys::Standard, Keys::Avancee, Keys::Etat, Keys::DPManuel, Keys::GlisserDeplacer, Keys::DoubleClic})
        settings.setFlag(key, false);
    settings.setText(Keys::Currency, QStringLiteral("1"));
    Toptions options(settings, nullptr, fontFile(), nullptr, QStringLiteral("EUR"));
    // No readOptions here: show alone loads the stored state, as the next check proves.
    options.show();
    QCOMPARE(shown(&options), QStringLiteral("000000 Dollar canadien"));
    control<QTabWidget>(&options, "PageControl1")
        ->setCurrentIndex(button == "RetablirBarres" ? Toptions::General : Toptions::Preferences);

    click(&options, qPrintable(button));
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Confirmation);
    QCOMPARE(prompter.shown[0].text, question);
    QCOMPARE(shown(&options), after);
    // Nothing is stored before OK.
    QCOMPARE(Settings(ini()).text(Keys::Standard), QStringLiteral("0"));
}

void TestOptionsDialogs::confirmationSettingsDisableOptions()
{
    ScriptedPrompter prompter;
    Settings settings(ini());
    QMainWindow main;
    main.show();
    auto* confirmations = new TForm9(settings, &main);
    Toptions options(settings, confirmations, fontFile(), &main, QStringLiteral("EUR"));
    options.show();
    click(&options, "Parametres");

    QVERIFY(confirmations->isVisible());
    QVERIFY(confirmations->isEnabled());
    QVERIFY(!options.isEnabled());
    // While TForm9 is open, both the options dialog and the main window are disabled.
    QVERIFY(!main.isEnabled());
    auto* list = control<QListWidget>(confirmations, "Liste");
    list->setCurrentRow(TForm9::Quit);
    // Space toggles the Quit row, which starts off.
    QTest::keyClick(list, Qt::Key_Space);
    click(confirmations, "OK");

    QVERIFY(!confirmations->isVisible());
    QVERIFY(options.isEnabled());
    QVERIFY(!main.isEnabled());
    // TForm9's OK stores ConQuit at once and enables the options dialog again; the main window
    // stays disabled while the options dialog is open.
    QCOMPARE(Settings(ini()).text(Keys::ConQuit), QStringLiteral("1"));

    // Annuler of the options puts back what that dialog stored, not the state before it.
    click(&options, "Annuler");
    QVERIFY(confirmations->confirmQuit());
    QVERIFY(main.isEnabled());
}

void TestOptionsDialogs::personnaliserStoresAtOnce_data()
{
    QTest::addColumn<std::optional<DisplayFont>>("answer");
    QTest::addColumn<DisplayFont>("kept");

    DisplayFont limited = verdana(12);
    // Asked for 20 points, the file gets 12, the largest size the dialog offers.
    QTest::newRow("confirmed, the size brought within the limits") << std::optional(verdana(20)) << limited;
    QTest::newRow("confirmed") << std::optional(verdana(9)) << verdana(9);
    // Cancelling still writes the font in force, here the default since no file exists.
    QTest::newRow("cancelled: the file is written all the same")
        << std::optional<DisplayFont>() << DisplayFont();
}

void TestOptionsDialogs::personnaliserStoresAtOnce()
{
    QFETCH(std::optional<DisplayFont>, answer);
    QFETCH(DisplayFont, kept);

    ScriptedPrompter prompter;
    ScriptedFontChooser chooser;
    chooser.answer = answer;
    Settings settings(ini());
    QMainWindow main;
    main.show();
    Toptions options(settings, nullptr, fontFile(), &main, QStringLiteral("EUR"));
    QSignalSpy applied(&options, &Toptions::applyOptions);
    options.readOptions();
    options.show();
    control<QTabWidget>(&options, "PageControl1")->setCurrentIndex(Toptions::Advanced);
    click(&options, "Personnaliser");

    QCOMPARE(chooser.offered.size(), 1);
    // No file yet, so the chooser opens on the default font.
    QCOMPARE(chooser.offered[0], DisplayFont());
    // The file is written at the click, before any OK.
    QCOMPARE(readAll(fontFile()), PoliceFile::serialize(kept));

    // Annuler keeps the file and reads it back; the lists take it at the next OK only.
    click(&options, "Annuler");
    QCOMPARE(readAll(fontFile()), PoliceFile::serialize(kept));
    QCOMPARE(options.displayFont(), kept);
    QCOMPARE(applied.count(), 0);
    QVERIFY(prompter.shown.isEmpty());

    // The dialog opens on the font of the file.
    writeFile(fontFile(), PoliceFile::serialize(verdana(11)));
    options.show();
    control<QTabWidget>(&options, "PageControl1")->setCurrentIndex(Toptions::Advanced);
    click(&options, "Personnaliser");
    QCOMPARE(chooser.offered.size(), 2);
    QCOMPARE(chooser.offered[1], verdana(11));
}

void TestOptionsDialogs::fontDialogOffersOnlyTheLimitedSizes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("startsOn");

    QTest::newRow("8 pt") << 8 << "8";
    // 20 points is above the largest size offered, so the list starts on 12.
    QTest::newRow("20 pt, beyond the limit") << 20 << "12";
}

void TestOptionsDialogs::fontDialogOffersOnlyTheLimitedSizes()
{
    QFETCH(int, stored);
    QFETCH(QString, startsOn);

    ScriptedPrompter prompter;
    Settings settings(ini());
    Toptions options(settings, nullptr, fontFile(), nullptr, QStringLiteral("EUR"));
    writeFile(fontFile(), PoliceFile::serialize(verdana(stored)));
    options.readOptions();
    options.show();
    control<QTabWidget>(&options, "PageControl1")->setCurrentIndex(Toptions::Advanced);

    QStringList offered;
    QString current;
    // whenModal runs the lambda once a DisplayFontDialog is shown modally; ran is checked after
    // the click so a dialog that never opened fails the test.
    const auto ran = whenModal<DisplayFontDialog>([&](DisplayFontDialog* dialog) {
        auto* sizes = control<QListWidget>(dialog, "Sizes");
        for (int i = 0; i < sizes->count(); ++i)
            offered << sizes->item(i)->text();
        current = sizes->currentItem()->text();
        QListWidgetItem* ten = sizes->findItems(QStringLiteral("10"), Qt::MatchExactly).value(0);
        QVERIFY(ten);
        // Clicking the item's rectangle in the viewport selects 10 as a mouse user would.
        QTest::mouseClick(sizes->viewport(), Qt::LeftButton, {}, sizes->visualItemRect(ten).center());
        auto* underline = control<QCheckBox>(dialog, "Underline");
        QTest::mouseClick(underline, Qt::LeftButton, {}, QPoint(4, underline->height() / 2));
        // Return goes to whichever widget has the focus, and the dialog takes it as acceptance.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    click(&options, "Personnaliser");
    QVERIFY(*ran);
    QCOMPARE(offered, (QStringList{"8", "9", "10", "11", "12"}));
    QCOMPARE(current, startsOn);

    DisplayFont chosen = verdana(10);
    chosen.style |= DisplayFont::Underline;
    // Verdana 10 with italic kept and underline added: the size from the list, the underline from
    // the box, the rest from the stored font.
    QCOMPARE(readAll(fontFile()), PoliceFile::serialize(chosen));
    QVERIFY(prompter.shown.isEmpty());
}

void TestOptionsDialogs::damagedFontFileIsReportedAndKept()
{
    ScriptedPrompter prompter;
    ScriptedFontChooser chooser;
    chooser.answer = verdana(10);
    Settings settings(ini());
    Toptions options(settings, nullptr, fontFile(), nullptr, QStringLiteral("EUR"));
    // The prefix makes the file unreadable as a font file although the rest of it is a valid font.
    const QByteArray damaged = "TPF0" + PoliceFile::serialize(verdana(9));
    writeFile(fontFile(), damaged);

    options.readOptions();
    QCOMPARE(prompter.shownTexts(), QStringList{QStringLiteral("Format de flux incorrect")});
    QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Error);
    // The font in force falls back to the default.
    QCOMPARE(options.displayFont(), DisplayFont());

    // Personnaliser stops at the same error, before the font dialog.
    options.show();
    control<QTabWidget>(&options, "PageControl1")->setCurrentIndex(Toptions::Advanced);
    click(&options, "Personnaliser");
    // Two more messages follow the first, the last being the same error from Personnaliser, and
    // the chooser is never asked.
    QCOMPARE(prompter.shown.size(), 3);
    QCOMPARE(prompter.shown[2].text, QStringLiteral("Format de flux incorrect"));
    QVERIFY(chooser.offered.isEmpty());
    QCOMPARE(readAll(fontFile()), damaged);

    // OK writes the font in force over it.
    click(&options, "OK");
    // OK overwrites the damaged file with the default font in force.
    QCOMPARE(readAll(fontFile()), PoliceFile::serialize(DisplayFont()));
}

void TestOptionsDialogs::restoreFactoryFontOnOk_data()
{
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<quint32>("color");

    // Oui gives the factory font, MS Sans Serif 8 points in the window-text color.
    QTest::newRow("Oui") << Prompter::Answer::Yes << "MS Sans Serif" << 8 << DisplayFont::kWindowText;
    // Non keeps the Verdana 11 read from the file.
    QTest::newRow("Non") << Prompter::Answer::No << "Verdana" << 11 << verdana(11).color;
}

void TestOptionsDialogs::restoreFactoryFontOnOk()
{
    QFETCH(Prompter::Answer, answer);
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(quint32, color);

    ScriptedPrompter prompter;
    prompter.answers.enqueue(answer);
    Settings settings(ini());
    const QByteArray before = PoliceFile::serialize(verdana(11));
    writeFile(fontFile(), before);
    Toptions options(settings, nullptr, fontFile(), nullptr, QStringLiteral("EUR"));
    // No readOptions: show alone reads the font file, which is why Non leaves Verdana 11 in force.
    options.show();
    control<QTabWidget>(&options, "PageControl1")->setCurrentIndex(Toptions::Advanced);
    click(&options, "RetablirPolice");

    QCOMPARE(prompter.shownTexts(), QStringList{kRestoreFont});
    QCOMPARE(options.displayFont().name, name);
    QCOMPARE(options.displayFont().pointSize(), points);
    QCOMPARE(options.displayFont().color, color);
    // Restoring changes the font in force, not the file.
    QCOMPARE(readAll(fontFile()), before);

    click(&options, "OK");
    // OK writes whichever font is in force, restored or kept.
    QCOMPARE(readAll(fontFile()), PoliceFile::serialize(options.displayFont()));
}

void TestOptionsDialogs::helpOfTabInFront_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("page");

    QTest::newRow("Général") << int(Toptions::General) << "general_options.html";
    QTest::newRow("Préférences") << int(Toptions::Preferences) << "preferences.html";
    QTest::newRow("Avancé") << int(Toptions::Advanced) << "advanced.html";
}

void TestOptionsDialogs::helpOfTabInFront()
{
    QFETCH(int, tab);
    QFETCH(QString, page);

    ScriptedPrompter prompter;
    RecordingShell shell;
    Settings settings(ini());
    Toptions options(settings, nullptr, fontFile(), nullptr, QStringLiteral("EUR"));
    options.show();
    control<QTabWidget>(&options, "PageControl1")->setCurrentIndex(tab);
    // Aide opens the page of the tab in front through the Shell instance, which RecordingShell
    // records instead of opening.
    click(&options, "Aide");

    QCOMPARE(shell.opened.size(), 1);
    const QUrl url = shell.opened[0];
    QVERIFY(url.isLocalFile());
    QCOMPARE(url.toLocalFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/help/") + page);
    // The build puts the pages beside the programs.
    QVERIFY2(QFileInfo::exists(url.toLocalFile()), qPrintable(url.toLocalFile()));
    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(options.isVisible());
}

void TestOptionsDialogs::helpWithoutABrowserIsSaid()
{
    ScriptedPrompter prompter;
    // The desktop of the tests has no program for anything.
    DesktopShell shell;
    // Installed for this test only and removed before the checks, so no later test reaches this
    // local object.
    Shell::setInstance(&shell);
    Settings settings(ini());
    Toptions options(settings, nullptr, fontFile(), nullptr, QStringLiteral("EUR"));
    options.show();
    click(&options, "Aide");
    Shell::setInstance(nullptr);

    const QString page =
        QCoreApplication::applicationDirPath() + QStringLiteral("/help/general_options.html");
    // General is the tab in front after show, so the failure text names its page.
    QCOMPARE(prompter.shownTexts(), QStringList{DesktopShell::failureText(QUrl::fromLocalFile(page))});
    QVERIFY(options.isVisible());
}

void TestOptionsDialogs::currencyUpdateMessages_data()
{
    QTest::addColumn<CurrencyUpdate::Result>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<Prompter::Kind>>("kinds");

    QTest::addColumn<QString>("stored"); // the Currency value afterwards

    const QString done = kUpdateDone;
    using K = Prompter::Kind;
    // A default Result counts as success: confirmation, then the done message, and Currency stored
    // as 1.
    QTest::newRow("done") << CurrencyUpdate::Result{} << QStringList{kToCad, done}
                          << QList<K>{K::Confirmation, K::Information} << "1";
    // Half the folders may be rewritten: the update is run again once the value is mended.
    CurrencyUpdate::Result stopped;
    stopped.ok = false;
    stopped.error = QStringLiteral("\"12,50\" n'est pas une valeur monétaire valable.");
    QTest::newRow("stopped") << stopped << QStringList{kToCad, stopped.error}
                             << QList<K>{K::Confirmation, K::Error} << "<missing>";
    CurrencyUpdate::Result skipped;
    skipped.skipped = QStringList{QStringLiteral("../Dehors")};
    // Skipped folders bring a warning naming them before the done message, and the currency is
    // still stored.
    QTest::newRow("a folder skipped")
        << skipped
        << QStringList{kToCad,
                       QStringLiteral(
                           "Ces dossiers n'ont pas été mis à jour, car leur nom ne peut pas être un nom "
                           "de fichier : ../Dehors."),
                       done}
        << QList<K>{K::Confirmation, K::Warning, K::Information} << "1";
}

void TestOptionsDialogs::currencyUpdateMessages()
{
    QFETCH(CurrencyUpdate::Result, result);
    QFETCH(QStringList, messages);
    QFETCH(QList<Prompter::Kind>, kinds);
    QFETCH(QString, stored);

    ScriptedPrompter prompter;
    // Oui answers the confirmation that comes before the update.
    prompter.answers.enqueue(Prompter::Answer::Yes);
    Settings settings(ini());
    Toptions options(settings, nullptr, fontFile(), nullptr, QStringLiteral("EUR"));
    QStringList symbols;
    // Replaces the real update, recording each symbol it is asked for and returning the row's
    // result.
    options.setCurrencyUpdater([&](const QString& symbol) {
        symbols << symbol;
        return result;
    });
    options.show();
    control<QTabWidget>(&options, "PageControl1")->setCurrentIndex(Toptions::Advanced);
    control<QComboBox>(&options, "Cu")->setCurrentIndex(1);
    click(&options, "MettreAJour");

    // The currency chosen in the list, before any OK.
    QCOMPARE(symbols, QStringList{QStringLiteral("CAD")});
    QCOMPARE(prompter.shownTexts(), messages);
    QList<Prompter::Kind> shownKinds;
    for (const ScriptedPrompter::Shown& s : prompter.shown)
        shownKinds << s.kind;
    QCOMPARE(shownKinds, kinds);
    QVERIFY(options.isVisible());
    // Read with a "<missing>" default, so an unset Currency compares equal to that text.
    QCOMPARE(Settings(ini()).text({Keys::Options, QStringLiteral("Currency"), QStringLiteral("<missing>")}),
             stored);
}

void TestOptionsDialogs::currencyUpdateAskedThenKept_data()
{
    QTest::addColumn<QString>("currency"); // stored before: 0 the euro, 1 the Canadian dollar
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<Leave>("how");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("cote"); // in the folder file afterwards
    QTest::addColumn<QString>("stored");  // the Currency value afterwards
    QTest::addColumn<QString>("shown");   // the list's choice afterwards

    using A = Prompter::Answer;
    const QByteArray cad("12,5 CAD");
    const QByteArray euro("12,5 \x80");
    // Once the files are rewritten, no way of leaving puts the old currency back.
    QTest::newRow("Oui, then Annuler") << "0" << A::Yes << Leave::AnnulerButton << kToCad << cad << "1"
                                       << "Dollar canadien";
    QTest::newRow("Oui, then Escape") << "0" << A::Yes << Leave::Escape << kToCad << cad << "1"
                                      << "Dollar canadien";
    QTest::newRow("Oui, then close box") << "0" << A::Yes << Leave::CloseBox << kToCad << cad << "1"
                                         << "Dollar canadien";
    QTest::newRow("Oui, then OK") << "0" << A::Yes << Leave::OkButton << kToCad << cad << "1"
                                  << "Dollar canadien";
    QTest::newRow("back to the euro, Oui, then Annuler")
        << "1" << A::Yes << Leave::AnnulerButton << kToEuro << euro << "0"
        << "Euro";
    // Non leaves the file and the stored euro as they were.
    QTest::newRow("Non, then Annuler") << "0" << A::No << Leave::AnnulerButton << kToCad << euro << "0"
                                       << "Euro";
}

void TestOptionsDialogs::currencyUpdateAskedThenKept()
{
    QFETCH(QString, currency);
    QFETCH(Prompter::Answer, answer);
    QFETCH(Leave, how);
    QFETCH(QString, question);
    QFETCH(QByteArray, cote);
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    // run is called without a locale below, so this default decides how "12,5" is read.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString data = m_dir->filePath(QStringLiteral("Data/"));
    QVERIFY(QDir().mkpath(data));
    // Five values, the Cote at index 4, in the currency stored below.
    const QByteArray before = ListFile::serialize({ItemRecord(
        "001", {"Semeuse", "1960", "Bon", "France", currency == u"1" ? "12,5 CAD" : "12,5 \x80"})});
    writeFile(data + QStringLiteral("Euros.pmf"), before);
    FolderTree tree;
    tree.appendTopLevel(QStringLiteral("Euros"));

    ScriptedPrompter prompter;
    prompter.answers.enqueue(answer);
    Settings settings(ini());
    settings.setText(Keys::Currency, currency);
    QMainWindow main;
    main.show();
    Toptions options(settings, nullptr, fontFile(), &main, QStringLiteral("EUR"));
    QVERIFY(tree.save(data + QStringLiteral("Dossiers.pmd"), nullptr));
    CollectionSession session;
    session.open(data);
    session.readTree();
    // The real update, on a session opened as in the currency update tests.
    options.setCurrencyUpdater([&](const QString& symbol) { return CurrencyUpdate::run(session, symbol); });
    options.show();
    QVERIFY(QTest::qWaitForWindowActive(&options));
    control<QTabWidget>(&options, "PageControl1")->setCurrentIndex(Toptions::Advanced);
    control<QComboBox>(&options, "Cu")->setFocus();
    // From Euro, Down moves to the Canadian dollar; from the Canadian dollar, Up moves back to
    // Euro.
    QTest::keyClick(QApplication::focusWidget(), currency == u"1" ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab from the list must land on MettreAJour for Space to press it.
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(&options, "MettreAJour"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    leave(&options, how);

    QVERIFY(!options.isVisible());
    const QStringList texts =
        answer == Prompter::Answer::Yes ? QStringList{question, kUpdateDone} : QStringList{question};
    QCOMPARE(prompter.shownTexts(), texts);
    QCOMPARE(prompter.shown.first().kind, Prompter::Kind::Confirmation);
    ItemList items;
    QVERIFY(ListFile::parse(readAll(data + QStringLiteral("Euros.pmf")), items, nullptr));
    QCOMPARE(items.at(0).value(4).toByteArray(), cote);
    if (answer == Prompter::Answer::No)
        QCOMPARE(readAll(data + QStringLiteral("Euros.pmf")), before);
    // After Oui the currency is stored at once and stays, whichever way the dialog is then left.
    QCOMPARE(Settings(ini()).text(Keys::Currency), stored);
    // What new items get, and what the options show when opened again.
    QCOMPARE(control<QComboBox>(&options, "Cu")->currentText(), shown);
    QCOMPARE(options.currencySymbol(), shown == u"Euro" ? QStringLiteral("€") : QStringLiteral("CAD"));
    options.show();
    QCOMPARE(control<QComboBox>(&options, "Cu")->currentText(), shown);
}

void TestOptionsDialogs::infoStartUpStoresDefaults()
{
    Settings settings(ini());
    TInfoform info(settings);
    QCOMPARE(info.windowTitle(), QStringLiteral("Informations personnelles"));
    // On first start loadAndStore writes the defaults and returns true.
    QVERIFY(info.loadAndStore());

    const Settings stored(ini());
    QStringList texts;
    for (const char* name : {"nom_Text", "sorte_Text", "email_Text"})
        texts << stored.text({Keys::Infos, QString::fromLatin1(name), QStringLiteral("<missing>")});
    // The defaults are stored before any OK: empty name and email, type "Professionnel".
    QCOMPARE(texts, QStringList({"", "Professionnel", ""}));
    QCOMPARE(info.info(), PersonalInfo({"", "Professionnel", ""}));
    auto* sorte = control<QComboBox>(&info, "sorte");
    QVERIFY(sorte->isEditable());
    QCOMPARE(QStringList({sorte->itemText(0), sorte->itemText(1), sorte->itemText(2)}),
             QStringList({"Professionnel", "Occasionnel", "Débutant"}));
}

void TestOptionsDialogs::infoOkStoresTexts_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("sorteIndex"); // -1: typed
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<QString>("email");

    QTest::newRow("chosen type") << "Jean Dupont" << 2 << "Débutant"
                                 << "jean@example.org";
    QTest::newRow("typed type") << "Dupont, Jean" << -1 << "Numismate"
                                << "";
    // Blanks are stored as typed, not trimmed.
    QTest::newRow("name of blanks only") << "   " << 1 << "Occasionnel"
                                         << "x@example.org";
}

void TestOptionsDialogs::infoOkStoresTexts()
{
    QFETCH(QString, nom);
    QFETCH(int, sorteIndex);
    QFETCH(QString, sorte);
    QFETCH(QString, email);

    ScriptedPrompter prompter;
    Settings settings(ini());
    QMainWindow main;
    TInfoform info(settings, &main);
    info.loadAndStore();
    int result = -1;
    // exec blocks in its own event loop, so the edits are queued with a zero timer and run inside
    // it.
    QTimer::singleShot(0, &info, [&] {
        QTest::keyClicks(control<QLineEdit>(&info, "nom"), nom);
        auto* box = control<QComboBox>(&info, "sorte");
        if (sorteIndex >= 0) {
            box->setCurrentIndex(sorteIndex);
        } else {
            // The editable line shows the current item, so it is cleared before typing.
            box->lineEdit()->clear();
            QTest::keyClicks(box->lineEdit(), sorte);
        }
        QTest::keyClicks(control<QLineEdit>(&info, "email"), email);
        click(&info, "OK");
    });
    result = info.exec();

    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(info.info(), PersonalInfo({nom, sorte, email}));
    // Stored in the file as well, and a new dialog loads them.
    QCOMPARE(PersonalInfo::read(Settings(ini())), PersonalInfo({nom, sorte, email}));
    // The next start shows them.
    Settings again(ini());
    TInfoform next(again);
    next.loadAndStore();
    QCOMPARE(next.info(), PersonalInfo({nom, sorte, email}));
    QVERIFY(prompter.shown.isEmpty());
}

void TestOptionsDialogs::infoLeavingWithoutOkUndoesEdits_data()
{
    QTest::addColumn<Leave>("how");

    QTest::newRow("Annuler") << Leave::AnnulerButton;
    QTest::newRow("Escape") << Leave::Escape;
    QTest::newRow("close box") << Leave::CloseBox;
}

void TestOptionsDialogs::infoLeavingWithoutOkUndoesEdits()
{
    QFETCH(Leave, how);

    Settings settings(ini());
    // Stored first, so leaving has values other than the defaults to return to.
    PersonalInfo{QStringLiteral("Marie"), QStringLiteral("Occasionnel"), QStringLiteral("m@example.org")}
        .write(settings);
    TInfoform info(settings);
    info.loadAndStore();
    const PersonalInfo stored = info.info();
    int result = -1;
    QTimer::singleShot(0, &info, [&] {
        QTest::keyClicks(control<QLineEdit>(&info, "nom"), QStringLiteral(" Curie"));
        control<QComboBox>(&info, "sorte")->setCurrentIndex(2);
        control<QLineEdit>(&info, "email")->clear();
        leave(&info, how);
    });
    result = info.exec();

    QCOMPARE(result, int(QDialog::Rejected));
    // Both the dialog's values and the file return to what was stored before the edits.
    QCOMPARE(info.info(), stored);
    QCOMPARE(PersonalInfo::read(Settings(ini())), stored);
}

void TestOptionsDialogs::infoRefusesACharacterItCannotStore_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("character");

    QTest::newRow("nom") << QByteArray("nom") << "Jan Łukasiewicz"
                         << "Ł";
    QTest::newRow("sorte") << QByteArray("sorte") << "Numismate ★"
                           << "★";
    QTest::newRow("email") << QByteArray("email") << "jan@złoty.pl"
                           << "ł";
}

void TestOptionsDialogs::infoRefusesACharacterItCannotStore()
{
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(QString, character);

    ScriptedPrompter prompter;
    Settings settings(ini());
    QMainWindow main;
    TInfoform info(settings, &main);
    info.loadAndStore();
    const PersonalInfo stored = info.info();
    bool active = false;
    AfterOk after;
    QTimer::singleShot(0, &info, [&] {
        // Typing waits until the dialog is active, so the keys reach it.
        active = QTest::qWaitForWindowActive(&info);
        // typeThenOk types into the box, moves the focus to another box and presses OK; AfterOk
        // reports what followed. The other box is email for nom and nom for the rest.
        after = typeThenOk(control(&info, box.constData()), typed,
                           control(&info, box == "nom" ? "email" : "nom"), control<QPushButton>(&info, "OK"));
        // If the dialog stayed open, reject ends exec so the test goes on.
        if (info.isVisible())
            info.reject();
    });
    info.exec();

    QVERIFY(active);
    QVERIFY(after.stayed);
    QVERIFY(after.focused);
    QCOMPARE(after.kept, typed);
    // A single information message naming the refused character.
    QCOMPARE(prompter.shownTexts(), QStringList{cannotStore(character)});
    QCOMPARE(prompter.shown.first().kind, Prompter::Kind::Information);
    QCOMPARE(PersonalInfo::read(Settings(ini())), stored);
}

// The dialogs are widgets, so a full QApplication is needed, unlike the guiless tests.
QTEST_MAIN(TestOptionsDialogs)
#include "tst_optionsdialogs.moc"
