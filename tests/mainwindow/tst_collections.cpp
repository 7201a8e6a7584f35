/*
 * Tests the two collection dialogs built on a Collections store: TGest manages the list (new,
 * rename, delete and the start-up drop-down), and Tcolchange chooses which collection to switch to
 * and can open TGest. Fixture writes a list file in a temporary installation, loads and opens the
 * store at a given entry, and builds both dialogs on top of it. Each test queues the user's
 * actions with within() before calling run(), so that they execute inside the dialog's modal loop
 * and record what they see into locals. While a ScriptedPrompter exists, its queued texts and
 * answers feed the dialogs' prompts and every prompt shown is recorded.
 */
#include "dialogcontrols.h"
#include "mainwindow/ui/tcolchange.h"
#include "mainwindow/ui/tgest.h"
#include "scriptedprompter.h"
#include "store/collections.h"
#include "store/installation.h"
#include "store/settings.h"
#include "testfiles.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Kind = Prompter::Kind;

// Both dialogs name their collection list "Liste", so one helper serves both.
QListWidget* listOf(QWidget* dialog)
{
    return control<QListWidget>(dialog, "Liste");
}

QStringList entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList choices(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Returns -1 when nothing is selected, the same convention switchResult uses for its row column.
int selectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Clicking the centre of the item on the viewport selects it through the same mouse path a user
// takes, so the dialog's own selection handling runs. row must be an existing entry.
void clickEntry(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Plays the collector's part once dialog's modal loop runs; act should close
// it, and a dialog left open is closed so that the test can end.
void within(QDialog& dialog, std::function<void()> act)
{
    // A zero timer with the dialog as context fires on the first turn of the next event loop,
    // which is the modal loop started by run(); within() must therefore be called before run().
    // act is copied into the lambda, while the test locals it captures by reference outlive the
    // loop because run() returns first.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        // If the dialog never showed, act is skipped, so the test's captured values keep their
        // deliberately wrong starting values and its comparisons fail.
        if (!dialog.isVisible()) {
            qWarning("dialog not shown");
            return;
        }
        act();
        if (dialog.isVisible()) {
            qWarning("dialog left open");
            // Rejecting ensures run() returns even when act did not close the dialog.
            dialog.reject();
        }
    });
}

// What the collector does to leave the management dialog.
// A data root with its collections and the two dialogs, as the main window holds them.
class Fixture
{
public:
    // startup is the stored text of the start-up number; null for none.
    explicit Fixture(const QStringList& names = {}, int current = 0, const QString& startup = {})
        : settings(Installation(dir.path()).settingsFile())
    {
        // The data root is created even without a list file so the dialogs always have a directory
        // to work in.
        QDir().mkpath(root());
        if (!startup.isNull())
            settings.setText(Keys::Bevel1Tag, startup);
        // With no names, no list file is written, which gives the first-run state of a single
        // default entry.
        if (!names.isEmpty()) {
            QByteArray bytes;
            for (const QString& n : names)
                bytes += n.toLatin1() + "\r\n";
            writeFile(path("Collections.pml"), bytes);
        }
        collections = std::make_unique<Collections>(root(), settings);
        QString error;
        // The results of load() and open() are ignored; open() just sets which entry the dialogs
        // treat as current.
        collections->load(&error);
        collections->open(current, &error);
        gest = std::make_unique<TGest>(*collections);
        // Tcolchange is given the management dialog as well, which is how the switch dialog can
        // open it.
        colchange = std::make_unique<Tcolchange>(*collections, *gest);
    }
    QString root() const { return Installation(dir.path()).dataRoot(); }
    QString path(const QString& name) const { return root() + name; }
    QByteArray listFile() const { return readAll(path("Collections.pml")); }
    // The settings file is read afresh from disk to show what the dialog actually stored there.
    QString storedStartup() const
    {
        return QSettings(Installation(dir.path()).settingsFile(), QSettings::IniFormat)
            .value("Software/Pelmora/Gest/Bevel1_Tag")
            .toString();
    }

    QTemporaryDir dir;
    Settings settings;
    std::unique_ptr<Collections> collections;
    std::unique_ptr<TGest> gest;
    // The members are destroyed in reverse order, so both dialogs go before the Collections object
    // they hold references to.
    std::unique_ptr<Tcolchange> colchange;
};

const QStringList kFour{"Ma collection", "Timbres", "Cartes", "Monnaies"};

} // namespace

// Registered so that Leave can be used as a QTest data column.
Q_DECLARE_METATYPE(Leave)

class TestCollections : public QObject
{
    Q_OBJECT

private slots:
    void managementShowsListAndStartup_data();
    void managementShowsListAndStartup();
    void deleteEnabledForOtherEntries_data();
    void deleteEnabledForOtherEntries();
    void newAsksAgainForNameInUse();
    void renameUpdatesListDropDownAndTitle();
    void renameRefusalShowsItsMessage_data();
    void renameRefusalShowsItsMessage();
    void deleteRefusedWhileFoldersRemain();
    void deleteAfterConfirmation_data();
    void deleteAfterConfirmation();
    void deleteKeepsDropDownOnStartup();
    void anyCloseWritesListAndStartup_data();
    void anyCloseWritesListAndStartup();
    void switchShowsListAndCurrent();
    void switchResult_data();
    void switchResult();
    void switchTakesManagedList();
};

// The drop-down shows the stored start-up number, but -1, and 4 with four entries, both show entry
// 0.
void TestCollections::managementShowsListAndStartup_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("nothing stored") << QString() << 0;
    QTest::newRow("third") << "2" << 2;
    QTest::newRow("-1 becomes the first") << "-1" << 0;
    QTest::newRow("past the end shows the first, which start-up opens") << "4" << 0;
}

// Controls are read while the dialog is still open. The first row starts selected, so Delete
// starts disabled, and the list holds the focus.
void TestCollections::managementShowsListAndStartup()
{
    QFETCH(QString, stored);
    QFETCH(int, shown);

    Fixture f(kFour, 0, stored);
    TGest& gest = *f.gest;
    QStringList listed, offered;
    int selected = -1, index = -1;
    bool deleteEnabled = true, listFocused = false;
    within(gest, [&] {
        listed = entries(listOf(&gest));
        selected = selectedRow(listOf(&gest));
        offered = choices(control<QComboBox>(&gest, "Demarrer"));
        index = control<QComboBox>(&gest, "Demarrer")->currentIndex();
        deleteEnabled = control<QPushButton>(&gest, "Supprimer")->isEnabled();
        listFocused = gest.focusWidget() == listOf(&gest);
        click(&gest, "Fermer");
    });
    gest.run();
    QCOMPARE(listed, kFour);
    QCOMPARE(offered, kFour);
    QCOMPARE(selected, 0);
    QCOMPARE(index, shown);
    QVERIFY(!deleteEnabled);
    QVERIFY(listFocused);

    QCOMPARE(gest.windowTitle(), "Gestion de plusieurs collections");
    QCOMPARE(
        control<QLabel>(&gest, "Texte")->text(),
        "Cliquez sur Nouvelle pour ajouter une nouvelle collection.\r\n\r\nSélectionnez une collection et "
        "cliquez sur Renommer\r\npour modifier son nom, ou sur Supprimer pour l'éffacer.");
    QCOMPARE(control<QLabel>(&gest, "LabDemarrer")->text(), "Démarrer en utilisant :");
    QVERIFY(!control<QLabel>(&gest, "Image")->pixmap().isNull());
    QCOMPARE(control<QPushButton>(&gest, "Nouvelle")->text(), "&Nouvelle...");
    QCOMPARE(control<QPushButton>(&gest, "Supprimer")->text(), "&Supprimer...");
    QCOMPARE(control<QPushButton>(&gest, "Renommer")->text(), "&Renommer...");
    QCOMPARE(control<QPushButton>(&gest, "Fermer")->text(), "&Fermer");
    QVERIFY(control<QPushButton>(&gest, "Fermer")->isDefault());
}

// The fixture opens entry 2, so Delete is disabled on the first entry and on the current one, and
// enabled on every other entry.
void TestCollections::deleteEnabledForOtherEntries_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("first") << 0 << false;
    QTest::newRow("another") << 1 << true;
    QTest::newRow("current") << 2 << false;
    QTest::newRow("last") << 3 << true;
}

void TestCollections::deleteEnabledForOtherEntries()
{
    QFETCH(int, row);
    QFETCH(bool, enabled);

    Fixture f(kFour, 2);
    TGest& gest = *f.gest;
    // Each flag starts at the opposite of the expected value, so a capture that never happens
    // fails the test.
    bool byMouse = !enabled, byKeys = !enabled;
    within(gest, [&] {
        QListWidget* list = listOf(&gest);
        clickEntry(list, row);
        byMouse = control<QPushButton>(&gest, "Supprimer")->isEnabled();
        // Back to the first entry, then down with the arrow key.
        clickEntry(list, 0);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(selectedRow(list), row);
        byKeys = control<QPushButton>(&gest, "Supprimer")->isEnabled();
        click(&gest, "Fermer");
    });
    gest.run();
    QCOMPARE(byMouse, enabled);
    QCOMPARE(byKeys, enabled);
}

// The first answer is trimmed and added, and the list file is written at once. The second,
// "timbres", is in use, so an information prompt appears and the name prompt returns, empty each
// time; that gives four prompts at indices 0 to 3.
void TestCollections::newAsksAgainForNameInUse()
{
    Fixture f;
    ScriptedPrompter prompter;
    prompter.texts << QStringLiteral(" Timbres ") << QStringLiteral("timbres") << QStringLiteral("Monnaies");
    TGest& gest = *f.gest;
    QStringList listed, offered;
    QByteArray fileAfterFirst;
    within(gest, [&] {
        click(&gest, "Nouvelle");
        fileAfterFirst = f.listFile();
        click(&gest, "Nouvelle");
        listed = entries(listOf(&gest));
        offered = choices(control<QComboBox>(&gest, "Demarrer"));
        click(&gest, "Fermer");
    });
    gest.run();

    QCOMPARE(fileAfterFirst, QByteArray("Ma collection\r\nTimbres\r\n"));
    QCOMPARE(listed, QStringList({"Ma collection", "Timbres", "Monnaies"}));
    QCOMPARE(offered, listed);
    QCOMPARE(prompter.shown.size(), 4);
    for (int i : {0, 1, 3}) {
        QCOMPARE(prompter.shown[i].title, "Ajouter une collection");
        QCOMPARE(prompter.shown[i].text, "Nom de collection :");
        QCOMPARE(prompter.shown[i].initial, QString());
    }
    QCOMPARE(prompter.shown[2].kind, Kind::Information);
    QCOMPARE(prompter.shown[2].text,
             "Vous ne pouvez pas utiliser ce nom car il est dèja utilisé par une autre collection.");
    QCOMPARE(f.listFile(), QByteArray("Ma collection\r\nTimbres\r\nMonnaies\r\n"));
    // Directories wait for the first opening.
    QCOMPARE(QDir(f.root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
}

// Entry 1 is open and has a directory. The start-up number is set to 3 before the dialog shows,
// and the connected lambda builds a window title from each new current name, as a main window
// would.
void TestCollections::renameUpdatesListDropDownAndTitle()
{
    Fixture f(kFour, 1);
    QDir().mkpath(f.path("Timbres"));
    f.collections->setStartup(3);
    QString title;
    QObject::connect(f.collections.get(), &Collections::currentNameChanged,
                     [&title](const QString& name) { title = name + " - Pelmora 6.0"; });
    ScriptedPrompter prompter;
    prompter.texts << QStringLiteral("Pièces");
    TGest& gest = *f.gest;
    QStringList listed, offered;
    int index = -1;
    within(gest, [&] {
        clickEntry(listOf(&gest), 1);
        // The collector looks at another entry of the drop-down without choosing it.
        control<QComboBox>(&gest, "Demarrer")->setCurrentIndex(0);
        click(&gest, "Renommer");
        listed = entries(listOf(&gest));
        offered = choices(control<QComboBox>(&gest, "Demarrer"));
        index = control<QComboBox>(&gest, "Demarrer")->currentIndex();
        click(&gest, "Fermer");
    });
    gest.run();

    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown[0].title, "Renommer une collection");
    QCOMPARE(prompter.shown[0].text, "Nouveau nom pour la collection :");
    QCOMPARE(prompter.shown[0].initial, "Timbres");
    const QStringList renamed{"Ma collection", "Pièces", "Cartes", "Monnaies"};
    QCOMPARE(listed, renamed);
    QCOMPARE(offered, renamed);
    QCOMPARE(index, 3);
    QCOMPARE(title, "Pièces - Pelmora 6.0");
    QVERIFY(QFileInfo(f.path("Pièces")).isDir());
    QVERIFY(!QFileInfo::exists(f.path("Timbres")));
    QCOMPARE(f.collections->dataPath(), f.path("Pièces/"));
}

// With entry 0 open, "Cartes" (row 2) has no directory while "Timbres" (row 1) has one, and a
// "Vieux" directory exists with no list entry.
void TestCollections::renameRefusalShowsItsMessage_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("never opened")
        << 2 << "Pièces" << Kind::Warning
        << "Echec lors du changement du nom de répetoire assigné à cette collection.";
    QTest::newRow("case only") << 2 << "CARTES" << Kind::Information
                               << "Une collection portant ce nom existe dèja";
    QTest::newRow("leftover directory")
        << 1 << "Vieux" << Kind::Warning
        << "Un répertoire portant ce nom existe dèja dans le chemin d'enregistrement de données.";
    QTest::newRow("parent directory")
        << 1 << ".." << Kind::Information
        << "Un nom de collection ne peut pas contenir l'un des caractères :  \\ / : "
           "* ? \" < > |";
}

// Exactly two prompts are expected, the name and the refusal, so a refused rename does not ask for
// a name again. The list and the file stay unchanged.
void TestCollections::renameRefusalShowsItsMessage()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(Kind, kind);
    QFETCH(QString, message);

    Fixture f(kFour);
    QDir().mkpath(f.path("Timbres"));
    QDir().mkpath(f.path("Vieux"));
    const QByteArray before = f.listFile();
    ScriptedPrompter prompter;
    prompter.texts << typed;
    TGest& gest = *f.gest;
    QStringList listed;
    within(gest, [&] {
        clickEntry(listOf(&gest), row);
        click(&gest, "Renommer");
        listed = entries(listOf(&gest));
        click(&gest, "Fermer");
    });
    gest.run();

    QCOMPARE(prompter.shown.size(), 2);
    QCOMPARE(prompter.shown[1].kind, kind);
    QCOMPARE(prompter.shown[1].text, message);
    QCOMPARE(listed, kFour);
    QCOMPARE(f.listFile(), before);
}

// A Dossiers.pmd listing a folder blocks deletion before any confirmation, so the queued Yes is
// never used and only the refusal is shown.
void TestCollections::deleteRefusedWhileFoldersRemain()
{
    Fixture f(kFour);
    QDir().mkpath(f.path("Cartes"));
    writeFile(f.path("Cartes/Dossiers.pmd"), "Anciennes\r\n");
    ScriptedPrompter prompter;
    prompter.answers << Prompter::Answer::Yes;
    TGest& gest = *f.gest;
    QStringList listed;
    within(gest, [&] {
        clickEntry(listOf(&gest), 2);
        click(&gest, "Supprimer");
        listed = entries(listOf(&gest));
        click(&gest, "Fermer");
    });
    gest.run();

    QCOMPARE(prompter.shownTexts(),
             QStringList{"Cette collection comporte des données et ne peut être supprimée.\rPour pouvoir la "
                         "supprimer, vous devez effacer toutes ses données."});
    QCOMPARE(prompter.shown[0].kind, Kind::Information);
    QCOMPARE(listed, kFour);
    QCOMPARE(readAll(f.path("Cartes/Dossiers.pmd")), QByteArray("Anciennes\r\n"));
}

// "Cartes" holds only files a deletion removes, and "Monnaies" is open. After Yes, the current
// index shifts down but "Monnaies" stays current, no row is left selected and Delete is disabled;
// after No, nothing changes.
void TestCollections::deleteAfterConfirmation_data()
{
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("Oui") << Prompter::Answer::Yes << QStringList{"Ma collection", "Timbres", "Monnaies"};
    QTest::newRow("Non") << Prompter::Answer::No << kFour;
}

void TestCollections::deleteAfterConfirmation()
{
    QFETCH(Prompter::Answer, answer);
    QFETCH(QStringList, after);

    Fixture f(kFour, 3);
    QDir().mkpath(f.path("Cartes"));
    writeFile(f.path("Cartes/Dossiers.pmd"), "");
    writeFile(f.path("Cartes/Achats.pmb"), "x");
    ScriptedPrompter prompter;
    prompter.answers << answer;
    TGest& gest = *f.gest;
    QStringList listed, offered;
    int selected = 0;
    bool deleteEnabled = true;
    within(gest, [&] {
        clickEntry(listOf(&gest), 2);
        click(&gest, "Supprimer");
        listed = entries(listOf(&gest));
        offered = choices(control<QComboBox>(&gest, "Demarrer"));
        selected = selectedRow(listOf(&gest));
        deleteEnabled = control<QPushButton>(&gest, "Supprimer")->isEnabled();
        click(&gest, "Fermer");
    });
    gest.run();

    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown[0].kind, Kind::Confirmation);
    QCOMPARE(prompter.shown[0].text, "Êtes-vous sûr de vouloir supprimer cette collection ?");
    QCOMPARE(listed, after);
    QCOMPARE(offered, after);
    // The expected file is built in the same Latin-1 with CR LF form the list is written in.
    QByteArray file;
    for (const QString& n : after)
        file += n.toLatin1() + "\r\n";
    QCOMPARE(f.listFile(), file);
    const bool removed = answer == Prompter::Answer::Yes;
    QCOMPARE(QFileInfo::exists(f.path("Cartes")), !removed);
    QCOMPARE(f.collections->currentName(), "Monnaies");
    QCOMPARE(selected, removed ? -1 : 2);
    QCOMPARE(deleteEnabled, !removed);
}

// After deleting row 1 only three entries remain, so start-up number 3 names nothing: the
// drop-down falls back to entry 0, while the stored number stays "3".
void TestCollections::deleteKeepsDropDownOnStartup()
{
    Fixture f(kFour, 0, "3");
    ScriptedPrompter prompter;
    prompter.answers << Prompter::Answer::Yes;
    TGest& gest = *f.gest;
    int before = -1, after = -1;
    within(gest, [&] {
        before = control<QComboBox>(&gest, "Demarrer")->currentIndex();
        clickEntry(listOf(&gest), 1);
        click(&gest, "Supprimer");
        after = control<QComboBox>(&gest, "Demarrer")->currentIndex();
        click(&gest, "Fermer");
    });
    gest.run();

    QCOMPARE(before, 3);
    // Number 3 names nothing any more: the first entry shows, the number stays.
    QCOMPARE(after, 0);
    QCOMPARE(f.storedStartup(), "3");
}

void TestCollections::anyCloseWritesListAndStartup_data()
{
    QTest::addColumn<Leave>("how");

    QTest::newRow("Fermer") << Leave::FermerButton;
    QTest::newRow("Escape") << Leave::Escape;
    QTest::newRow("close box") << Leave::CloseBox;
}

// With no list file, the drop-down holds only the default entry. Emitting activated directly
// stands for the user picking it, which selects the matching row in the list. Whichever way the
// dialog is left, it then writes the list file and start-up number 0.
void TestCollections::anyCloseWritesListAndStartup()
{
    QFETCH(Leave, how);

    Fixture f;
    TGest& gest = *f.gest;
    int selected = -1;
    within(gest, [&] {
        auto* box = control<QComboBox>(&gest, "Demarrer");
        // The list file is missing: the first collection alone, as on a first run.
        QCOMPARE(box->count(), 1);
        listOf(&gest)->clearSelection();
        box->activated(0);
        selected = selectedRow(listOf(&gest));
        leave(&gest, how);
    });
    // Runs before run(), proving that the list file only appears when the dialog closes.
    QVERIFY(!QFile::exists(f.path("Collections.pml")));
    gest.run();

    QCOMPARE(selected, 0);
    QCOMPARE(f.listFile(), QByteArray("Ma collection\r\n"));
    QCOMPARE(f.storedStartup(), "0");
}

// The list file is rewritten before run() with a fifth entry, and the dialog shows it, so the list
// is read again at each showing. The label names the open collection, while the selection starts
// on the first row.
void TestCollections::switchShowsListAndCurrent()
{
    Fixture f(kFour, 2);
    Tcolchange& dialog = *f.colchange;
    QStringList listed;
    int selected = -1;
    QString current;
    bool listFocused = false;
    within(dialog, [&] {
        listed = entries(listOf(&dialog));
        selected = selectedRow(listOf(&dialog));
        current = control<QLabel>(&dialog, "EnCours")->text();
        listFocused = dialog.focusWidget() == listOf(&dialog);
        click(&dialog, "Annuler");
    });
    // Read again at each showing.
    writeFile(f.path("Collections.pml"), "Ma collection\r\nTimbres\r\nCartes\r\nMonnaies\r\nJetons\r\n");
    QCOMPARE(dialog.run(), std::nullopt);

    QCOMPARE(listed, kFour + QStringList{"Jetons"});
    QCOMPARE(selected, 0);
    QCOMPARE(current, "\"Cartes\" est la collection en cours.");
    QVERIFY(listFocused);
    QCOMPARE(dialog.windowTitle(), "Changer de collection");
    QCOMPARE(control<QLabel>(&dialog, "Texte")->text(),
             "Pour changer de collection, sélectionnez un nom dans\r\nla liste ci-dessous. Pour ajouter ou "
             "modifier une collection,\r\ncliquez sur Gérer les collections.");
    QCOMPARE(control<QPushButton>(&dialog, "OK")->text(), "&OK");
    QCOMPARE(control<QPushButton>(&dialog, "Annuler")->text(), "A&nnuler");
    QCOMPARE(control<QPushButton>(&dialog, "Gerer")->text(), "&Gérer les collections...");
    QVERIFY(!control<QLabel>(&dialog, "Image")->pixmap().isNull());
}

// row -1 means nothing selected. OK gives the selected index, or 0 with no selection, and either
// way of cancelling gives no value.
void TestCollections::switchResult_data()
{
    QTest::addColumn<int>("row"); // -1: nothing selected
    QTest::addColumn<QString>("button");
    QTest::addColumn<std::optional<int>>("result");

    QTest::newRow("OK on the third") << 2 << "OK" << std::optional<int>(2);
    QTest::newRow("OK on the current one reloads it") << 1 << "OK" << std::optional<int>(1);
    QTest::newRow("OK with nothing selected opens the first") << -1 << "OK" << std::optional<int>(0);
    QTest::newRow("Annuler") << 3 << "Annuler" << std::optional<int>();
    QTest::newRow("Escape") << 3 << "Escape" << std::optional<int>();
}

void TestCollections::switchResult()
{
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(std::optional<int>, result);

    Fixture f(kFour, 1);
    Tcolchange& dialog = *f.colchange;
    within(dialog, [&] {
        QListWidget* list = listOf(&dialog);
        if (row < 0)
            list->clearSelection();
        else
            clickEntry(list, row);
        if (button == "Escape")
            QTest::keyClick(list, Qt::Key_Escape);
        else
            click(&dialog, button.toLatin1());
    });
    // run() only reports the choice: the open collection stays at 1, and no directory is made for
    // the chosen one.
    QCOMPARE(dialog.run(), result);
    // Opening is the main window's part.
    QCOMPARE(f.collections->current(), 1);
    QVERIFY(!QFileInfo::exists(f.path("Cartes")));
}

// "Monnaies" is open and has a directory. Inside the switch dialog the management dialog adds
// "Jetons", deletes "Timbres" after Yes, and renames "Monnaies" to "Pièces", moving its directory.
// The switch dialog then lists the managed names with the selection reset to 0, and the open
// collection's index has moved from 3 to 2.
void TestCollections::switchTakesManagedList()
{
    Fixture f(kFour, 3);
    QDir().mkpath(f.path("Monnaies"));
    ScriptedPrompter prompter;
    prompter.texts << QStringLiteral("Jetons") << QStringLiteral("Pièces");
    prompter.answers << Prompter::Answer::Yes;
    Tcolchange& dialog = *f.colchange;
    TGest& gest = *f.gest;
    QStringList listed;
    int selected = -1;
    QString current;
    std::optional<int> chosen;
    within(dialog, [&] {
        clickEntry(listOf(&dialog), 2);
        // This timer is queued while the switch dialog's loop runs; it fires inside the management
        // dialog's own modal loop, which the click on "Gerer" enters and stays in until Fermer.
        within(gest, [&] {
            click(&gest, "Nouvelle");
            clickEntry(listOf(&gest), 1);
            click(&gest, "Supprimer");
            clickEntry(listOf(&gest), 2);
            click(&gest, "Renommer");
            click(&gest, "Fermer");
        });
        click(&dialog, "Gerer");
        listed = entries(listOf(&dialog));
        selected = selectedRow(listOf(&dialog));
        current = control<QLabel>(&dialog, "EnCours")->text();
        clickEntry(listOf(&dialog), 2);
        click(&dialog, "OK");
    });
    chosen = dialog.run();

    QCOMPARE(listed, QStringList({"Ma collection", "Cartes", "Pièces", "Jetons"}));
    QCOMPARE(selected, 0);
    QCOMPARE(current, "\"Pièces\" est la collection en cours.");
    QCOMPARE(chosen, std::optional<int>(2));
    QCOMPARE(f.collections->current(), 2);
    QCOMPARE(f.collections->dataPath(), f.path("Pièces/"));
}

// A full application object is needed because the dialogs are real widgets.
QTEST_MAIN(TestCollections)
#include "tst_collections.moc"
