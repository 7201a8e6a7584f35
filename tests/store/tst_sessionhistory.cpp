/*
 * Tests CollectionSession's undo and redo history against the files of a small collection on disk.
 * Each test builds a Collection fixture, runs commands through the session, and compares the
 * collection's files byte for byte, leaving out the writers' lock and the files a step keeps aside
 * under names containing .annulation-. A step must undo and redo exactly, several steps must
 * unwind in order, an undo must refuse to overwrite a file another program changed, and a failed
 * undo must leave the files, the shown list and the history untouched. Reopening the collection
 * ends the history and removes the aside files.
 */
#include "backup/backuparchive.h"
#include "backup/restorearchive.h"
#include "export/folderimport.h"
#include "options/currencyupdate.h"
#include "store/collectionfiles.h"
#include "store/collectionsession.h"
#include "store/listfile.h"
#include "filesizelimit.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Outcome = CollectionSession::Outcome;

namespace {

// France's file is not in reference order, as a folder imported or written
// by an older program may be: an undo must give that order back.
const QByteArray kTree = "France\r\n\tFrancs\r\nBillets\r\n";

// The third value is the same for every coin, so these records differ only in reference, type and
// year.
ItemRecord coin(const QByteArray& reference, const QByteArray& type, const QByteArray& year)
{
    return ItemRecord(reference, {type, year, "TTB"});
}

ItemRecord valued(const QByteArray& reference, const QByteArray& type, const QByteArray& cote)
{
    // Unlike the records from coin, these fill five values, and the fifth holds a cote.
    return ItemRecord(reference, {type, "1960", "TTB", "France", cote});
}

// In file order the rows are 003, 001, 005, 002 and 004, and the step texts expected below rely on
// that order, with row 1 being 001.
const ItemList kFrance{coin("003", "Franc", "1960"), coin("001", "Ecu", "1720"), valued("005", "Sou", "12,5 \x80"),
                       coin("002", "Louis", "1740"), valued("004", "Franc", "3 \x80")};

using Files = QMap<QString, QByteArray>;

// Holds a temporary collection whose tree is France, with its sub-folder Francs, followed by
// Billets, with one file per folder and a Cartes file that no folder names. When construction
// ends, the session is open on it and edits France, the first folder.
struct Collection
{
    QTemporaryDir dir;
    CollectionSession session;

    Collection()
    {
        writeFile(path("Dossiers.pmd"), kTree);
        writeFile(path("France.pmf"), ListFile::serialize(kFrance));
        writeFile(path("Francs.pmf"), ListFile::serialize({coin("101", "Centime", "1920")}));
        writeFile(path("Billets.pmf"), ListFile::serialize({coin("201", "Billet", "1945")}));
        // Left by a folder deleted long ago: a new folder of that name takes none of it.
        writeFile(path("Cartes.pmf"), ListFile::serialize({coin("301", "Carte", "1900")}));
        // The session takes the data path with a trailing slash.
        session.open(dir.path() + u'/');
        session.readTree();
        session.readFolderToEdit(0);
    }
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    int folder(const QString& name) const { return session.tree().indexOfName(name); }

    // The collection's files, without the writers' lock and what a step keeps aside.
    Files files() const
    {
        Files files;
        const QDir d(dir.path());
        for (const QString& name : d.entryList(QDir::Files | QDir::Hidden))
            if (name != QFileInfo(CollectionFiles::lockFile(dir.path() + u'/')).fileName() &&
                !name.contains(".annulation-"))
                files.insert(name, readAll(path(name)));
        return files;
    }
    QStringList aside() const { return QDir(dir.path()).entryList({"*.annulation-*"}, QDir::Files); }
};

// The names of the files that differ, for a failure to say which.
QStringList differing(const Files& a, const Files& b)
{
    QStringList names;
    // The keys of both maps are walked, so a file that only one side has counts as differing, and
    // a name present on both sides is listed once.
    for (const QString& name : a.keys() + b.keys())
        if (a.value(name) != b.value(name) && !names.contains(name))
            names << name;
    return names;
}

QStringList references(const ItemList& list)
{
    QStringList out;
    for (const ItemRecord& r : list)
        out << r.captionText();
    return out;
}

using Command = std::function<Outcome(Collection&)>;

// Restores a backup of another state of the collection: France changed,
// Monnaies new, Billets and Cartes not in it. The session then reads the
// collection again, as the window does.
Outcome restoreOtherState(Collection& c)
{
    QTemporaryDir other;
    const QString data = other.path() + u'/';
    writeFile(data + "Dossiers.pmd", "France\r\nMonnaies\r\n");
    writeFile(data + "France.pmf", ListFile::serialize({coin("009", "Liard", "1650")}));
    writeFile(data + "Monnaies.pmf", ListFile::serialize({coin("501", "Denier", "1200")}));
    writeFile(data + "Columns.pmm", ListFile::serialize({ItemRecord("Atelier", {"0", "80"})}));
    const QString archive = other.path() + "/sauvegarde.pmba";
    QString error;
    if (!BackupArchive::write(archive, data, &error))
        return Outcome::error(error);
    const Outcome restored = c.session.restore(RestoreArchive::restorerOf(archive, c.dir.path() + u'/'));
    c.session.readTree();
    c.session.readFolderToEdit(0);
    return restored;
}

} // namespace

// Registering the type lets a Command serve as a QTest data column.
Q_DECLARE_METATYPE(Command)

class TestSessionHistory : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedoAreExact_data();
    void undoAndRedoAreExact();
    void severalStepsUnwindInOrder();
    void undoNeverWritesOverAnotherProgram();
    void newStepDropsWhatWasUndone();
    void historyKeepsTheLastHundredSteps();
    void asideFilesGoWithTheHistory();
    void failedUndoChangesNothing();
};

void TestSessionHistory::undoAndRedoAreExact_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("what");
    const auto row = [](const char* name, const char* what, Command command) {
        QTest::newRow(name) << command << QString::fromUtf8(what);
    };
    row("add an item", "la création de l'élément 006", [](Collection& c) {
        return c.session.storeItem(coin("006", "Euro", "2002"), -1, SortKey::Reference, true);
    });
    row("modify an item", "la modification de l'élément 007", [](Collection& c) {
        // Row 0 is replaced by a record with reference 007, so the step is named after 007.
        return c.session.storeItem(coin("007", "Franc", "1961"), 0, SortKey::Reference, true);
    });
    row("edit a cell", "la modification de la cellule",
        [](Collection& c) { return c.session.editCell(3, 2, QStringLiteral("1741")); });
    // Duplicates and rows out of range are ignored: from 4, 0, 2, 2, 9 and -1, only rows 4, 0 and
    // 2 of the five are deleted, hence 3 items.
    row("delete scattered items", "la suppression de 3 éléments",
        [](Collection& c) { return c.session.removeItems({4, 0, 2, 2, 9, -1}); });
    row("delete one item", "la suppression de l'élément 001",
        [](Collection& c) { return c.session.removeItems({1}); });
    row("delete after a sort", "la suppression de 2 éléments", [](Collection& c) {
        c.session.sortEdited(SortKey::Type, false);
        // Rows 0 and 3 are taken after the sort, and the undo must still give back every file as
        // it was before the sort.
        return c.session.removeItems({0, 3});
    });
    row("copy to another folder", "la copie de 2 éléments vers « Billets »",
        [](Collection& c) { return c.session.copyItems({0, 2}, c.folder("Billets")); });
    row("copy into the folder itself", "la copie de l'élément 001 vers « France »",
        [](Collection& c) { return c.session.copyItems({1}, c.folder("France")); });
    row("move to another folder", "le déplacement de 2 éléments vers « Francs »",
        [](Collection& c) { return c.session.moveItems({1, 3}, c.folder("Francs")); });
    row("create a folder", "la création du dossier « Timbres »",
        [](Collection& c) { return c.session.createFolder("Timbres", -1); });
    // Undoing must give the leftover Cartes.pmf back byte for byte rather than delete it along
    // with the new folder.
    row("create over a leftover file", "la création du dossier « Cartes »",
        [](Collection& c) { return c.session.createFolder("Cartes", -1); });
    row("create a sub-folder", "la création du dossier « Centimes »",
        [](Collection& c) { return c.session.createFolder("Centimes", c.folder("France")); });
    row("rename the edited folder", "le changement de nom du dossier",
        [](Collection& c) { return c.session.renameFolder(c.folder("France"), "Gaule"); });
    row("rename over a leftover file", "le changement de nom du dossier",
        [](Collection& c) { return c.session.renameFolder(c.folder("Billets"), "Cartes"); });
    row("delete a folder with a sub-folder", "la suppression du dossier « France »",
        [](Collection& c) { return c.session.deleteFolder(c.folder("France")); });
    row("add to the to-buy list", "l'ajout à la liste À acheter", [](Collection& c) {
        ItemList buys;
        c.session.readBuys(buys);
        buys.append(ItemRecord("Louis d'or", {"1740", "France"}));
        return c.session.saveBuys(buys);
    });
    row("a field and its column, one step", "l'ajout du champ « Atelier »", [](Collection& c) {
        // Neither file exists yet: undoing removes both.
        c.session.beginStep(QStringLiteral("l'ajout du champ « Atelier »"));
        const Outcome order = c.session.saveList(c.path("Order.pmo"), {ItemRecord("0", {}), ItemRecord("9", {})},
                                                 QStringLiteral("le changement de l'ordre des colonnes"));
        const Outcome fields = c.session.saveList(c.path("Columns.pmm"), {ItemRecord("Atelier", {"0", "80"})},
                                                  QStringLiteral("la modification des champs personnalisés"));
        // beginStep and endStep group the two saves, so the history holds a single step under the
        // text given to beginStep, not the texts of each save.
        c.session.endStep();
        // Returns the first failing outcome.
        return order.done ? fields : order;
    });
    row("import a data file", "l'importation", [](Collection& c) {
        // The source lies in the parent of the collection directory, so files() does not count it.
        const QString source = c.path("../source.pmf");
        writeFile(source, ListFile::serialize({coin("401", "Jeton", "1890")}));
        char separator = 0;
        const FolderImport::Result imported =
            FolderImport::run(c.session, FolderImport::Kind::DataFile, source, "Jetons", separator);
        return imported.folder >= 0 ? Outcome::success() : imported.messages.value(0);
    });
    row("import over a leftover file", "l'importation", [](Collection& c) {
        const QString source = c.path("../source.csv");
        writeFile(source, "401;Jeton;1890\r\n");
        char separator = 0;
        const FolderImport::Result imported =
            FolderImport::run(c.session, FolderImport::Kind::Csv, source, "Cartes", separator);
        return imported.folder >= 0 ? Outcome::success() : imported.messages.value(0);
    });
    row("currency update", "la mise à jour de la monnaie", [](Collection& c) {
        const CurrencyUpdate::Result updated =
            CurrencyUpdate::run(c.session, QStringLiteral("CAD"), QLocale(QLocale::French, QLocale::France));
        return updated.ok ? Outcome::success() : Outcome::error(updated.error);
    });
    row("move a folder", "le déplacement du dossier « Billets »",
        [](Collection& c) { return c.session.moveFolder(c.folder("Billets"), 0, nullptr); });
    row("restore a backup", "la restauration", restoreOtherState);
}

void TestSessionHistory::undoAndRedoAreExact()
{
    QFETCH(Command, command);
    QFETCH(QString, what);
    Collection c;
    const Files before = c.files();
    QVERIFY(c.session.undoText().isEmpty());
    const Outcome done = command(c);
    QVERIFY2(done.done, qPrintable(done.text));
    const Files after = c.files();
    // The command must change some file, or the undo checks below would prove nothing.
    QVERIFY(after != before);
    QCOMPARE(c.session.undoText(), what);
    QVERIFY(c.session.redoText().isEmpty());

    // Two rounds show that a redone step can be undone again with the same result.
    for (int round = 0; round < 2; ++round) {
        const Outcome undone = c.session.undo();
        QVERIFY2(undone.done, qPrintable(undone.text));
        QCOMPARE(c.files(), before);
        QVERIFY(c.session.undoText().isEmpty());
        QCOMPARE(c.session.redoText(), what);
        const Outcome redone = c.session.redo();
        QVERIFY2(redone.done, qPrintable(redone.text));
        QCOMPARE(c.files(), after);
        QCOMPARE(c.session.undoText(), what);
    }
    // Whatever a step kept aside goes once the history is forgotten.
    const QString data = c.dir.path() + u'/';
    // The folder shown holds what its file holds, under the name it now has.
    const int edited = c.folder(c.session.editedFolderName());
    // The comparison is made only when the edited folder's name is still found in the tree.
    if (edited >= 0) {
        ItemList onDisk;
        ListFile::LoadFromFile(onDisk, c.session.folderFile(edited), nullptr);
        QCOMPARE(references(c.session.editedItems()), references(onDisk));
    }
    // Opening the same path again ends the history, which must remove the aside files and keep the
    // files as the last redo left them.
    c.session.open(data);
    QVERIFY(c.aside().isEmpty());
    QCOMPARE(c.files(), after);
}

void TestSessionHistory::severalStepsUnwindInOrder()
{
    Collection c;
    // states[k] holds the files after the first k commands, and states[0] holds the starting ones.
    QList<Files> states{c.files()};
    const QList<Command> commands{
        [](Collection& c) { return c.session.removeItems({0, 4}); },
        [](Collection& c) { return c.session.createFolder("Timbres", -1); },
        [](Collection& c) { return c.session.moveItems({0}, c.folder("Timbres")); },
        [](Collection& c) { return c.session.renameFolder(c.folder("Timbres"), "Vignettes"); },
        [](Collection& c) { return c.session.storeItem(coin("000", "Obole", "1100"), -1, SortKey::Reference, true); },
        [](Collection& c) { return c.session.deleteFolder(c.folder("Vignettes")); },
        restoreOtherState,
        [](Collection& c) { return c.session.editCell(0, 1, QStringLiteral("Denier")); },
    };
    for (const Command& command : commands) {
        const Outcome done = command(c);
        QVERIFY2(done.done, qPrintable(done.text));
        states << c.files();
    }
    // What the window reads again once a restore is done or undone.
    const auto reread = [&] {
        if (c.session.tree().isEmpty()) {
            c.session.readTree();
            c.session.readFolderToEdit(0);
        }
    };
    // The last state is the current one, so unwinding starts one below it and ends at the starting
    // files.
    for (qsizetype k = states.size() - 2; k >= 0; --k) {
        QVERIFY(c.session.undo().done);
        reread();
        QCOMPARE(differing(c.files(), states[k]), QStringList());
    }
    // With every step undone, one more undo must be refused.
    QVERIFY(!c.session.undo().done);
    // Only the files the restore put in place wait aside, for a redo.
    QCOMPARE(c.aside(), (QStringList{"Columns.pmm.annulation-1", "Dossiers.pmd.annulation-2", "France.pmf.annulation-2",
                                     "Monnaies.pmf.annulation-1"}));
    for (qsizetype k = 1; k < states.size(); ++k) {
        QVERIFY(c.session.redo().done);
        reread();
        QCOMPARE(differing(c.files(), states[k]), QStringList());
    }
    QVERIFY(!c.session.redo().done);
}

void TestSessionHistory::undoNeverWritesOverAnotherProgram()
{
    Collection c;
    // Deleting row 0, which is 003, moves 001 up to row 0, which is why the copied item is 001 in
    // the refusal text.
    QVERIFY(c.session.removeItems({0}).done);
    QVERIFY(c.session.copyItems({0}, c.folder("Billets")).done);
    // Another program saves Billets meanwhile: its version stays, whatever is asked.
    const QByteArray theirs = ListFile::serialize({coin("299", "Assignat", "1792")});
    // Saving with ListFile rather than through the session stands for another program writing
    // Billets.pmf.
    QVERIFY(ListFile::SaveToFile({coin("299", "Assignat", "1792")}, c.path("Billets.pmf"), nullptr));
    const Outcome refused = c.session.undo();
    QVERIFY(!refused.done);
    QCOMPARE(refused.kind, Outcome::Kind::Error);
    // The message names the step and the file, with native separators, inside double quotes.
    QVERIFY2(refused.text.startsWith("Impossible d'annuler la copie de l'élément 001 vers « Billets » : le fichier \"" +
                                     QDir::toNativeSeparators(c.path("Billets.pmf")) + '"'),
             qPrintable(refused.text));
    QCOMPARE(readAll(c.path("Billets.pmf")), theirs);
    // The step stays, for the collector to see what was not undone.
    QCOMPARE(c.session.undoText(), QStringLiteral("la copie de l'élément 001 vers « Billets »"));
}

void TestSessionHistory::newStepDropsWhatWasUndone()
{
    Collection c;
    QVERIFY(c.session.deleteFolder(c.folder("Billets")).done);
    QVERIFY(c.session.undo().done);
    QCOMPARE(c.session.redoText(), QStringLiteral("la suppression du dossier « Billets »"));
    // Any new step, here the deletion of an item, clears the redo list, while the Billets file
    // brought back by the undo stays.
    QVERIFY(c.session.removeItems({0}).done);
    QVERIFY(c.session.redoText().isEmpty());
    QCOMPARE(readAll(c.path("Billets.pmf")), ListFile::serialize({coin("201", "Billet", "1945")}));
}

void TestSessionHistory::historyKeepsTheLastHundredSteps()
{
    Collection c;
    // This makes five steps more than the history holds: for N kept steps, the edits write Type 0
    // to Type N+4.
    const int steps = CollectionSession::kHistorySteps + 5;
    for (int k = 0; k < steps; ++k)
        QVERIFY(c.session.editCell(0, 1, QStringLiteral("Type %1").arg(k)).done);
    int undone = 0;
    while (c.session.undo().done)
        ++undone;
    QCOMPARE(undone, CollectionSession::kHistorySteps);
    // The first five edits, Type 0 to Type 4, fell out of the history, so undoing every kept step
    // stops at the text the fifth edit wrote.
    QCOMPARE(c.session.editedItems().at(0).valueText(0), QStringLiteral("Type 4"));
}

void TestSessionHistory::asideFilesGoWithTheHistory()
{
    auto c = std::make_unique<Collection>();
    const QString data = c->dir.path() + u'/';
    c->dir.setAutoRemove(false);
    QVERIFY(c->session.deleteFolder(c->folder("France")).done);
    // Deleting France sets aside its own file and the file of its sub-folder Francs, both numbered
    // 1.
    QCOMPARE(c->aside(), (QStringList{"France.pmf.annulation-1", "Francs.pmf.annulation-1"}));
    // Nothing aside is read as part of the collection meanwhile.
    QCOMPARE(CollectionFiles::folderItemFile(data, "France"), data + "France.pmf");
    QVERIFY(!QFile::exists(data + "France.pmf"));
    // Opening another collection, as closing the program, makes every step final.
    c->session.open(data);
    QVERIFY(c->aside().isEmpty());
    QVERIFY(c->session.undoText().isEmpty());
    QDir(data).removeRecursively();
}

void TestSessionHistory::failedUndoChangesNothing()
{
    Collection c;
    QVERIFY(c.session.removeItems({0, 2}).done);
    // The file and the shown rows after the deletion are kept, to compare against once the undo
    // has been refused.
    const QByteArray afterDeletion = readAll(c.path("France.pmf"));
    const QStringList shown = references(c.session.editedItems());
    const QStringList names = QDir(c.dir.path()).entryList(QDir::Files | QDir::Hidden);
    // On a disk with no room for the items to come back, the undo fails and
    // leaves the file, the list and the history as they were; it can be
    // tried again once there is room.
    const QByteArray answer = underFileSizeLimit(rlim_t(afterDeletion.size() + 2), [&] {
        const Outcome undone = c.session.undo();
        // The observations come back as one text joined by |, since only the returned bytes leave
        // the limited call, and only the first line of the error is kept.
        QStringList seen{undone.done ? "done" : "refused", undone.text.section(u'\n', 0, 0),
                         QString::fromLatin1(readAll(c.path("France.pmf")) == afterDeletion ? "same" : "changed"),
                         references(c.session.editedItems()).join(u','), c.session.undoText()};
        // A second undo under the same limit must be refused too, which shows the first refusal
        // left the step in place to be tried again.
        const Outcome again = c.session.undo();
        seen << QString::fromLatin1(again.done ? "done" : "refused");
        return seen.join(u'|').toUtf8();
    });
    QCOMPARE(QString::fromUtf8(answer),
             QStringList({"refused", "Impossible d'annuler la suppression de 2 éléments.", "same", shown.join(u','),
                          "la suppression de 2 éléments", "refused"})
                 .join(u'|'));
    // The unchanged directory listing shows that no temporary or aside file was left behind.
    QCOMPARE(QDir(c.dir.path()).entryList(QDir::Files | QDir::Hidden), names);
    // Without the limit the same step now undoes, giving back the file exactly as kFrance
    // serializes.
    QVERIFY(c.session.undo().done);
    QCOMPARE(readAll(c.path("France.pmf")), ListFile::serialize(kFrance));
}

QTEST_GUILESS_MAIN(TestSessionHistory)
#include "tst_sessionhistory.moc"
