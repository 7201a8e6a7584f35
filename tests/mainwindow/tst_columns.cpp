/*
 * Tests the item list's columns without the main window. A local Fixture builds the list model and
 * table view, a ColumnManager over them, and the TCol field dialog and TReorder order dialog, all
 * on one temporary directory holding Columns.pmm, Order.pmo and Pelmora.ini. Column files are
 * prepared with ListFile::serialize, start() performs the two steps of opening a collection, and
 * the dialogs are driven through their named controls. A ScriptedPrompter or answerBoxes answers
 * the message boxes. Checks compare the model, the view's widths, the display order and the exact
 * bytes written; two tests instead run a real Tform1 on a Collection.
 */
#include "collectionfixture.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/columnmanager.h"
#include "mainwindow/ui/tcol.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/tnewcol.h"
#include "mainwindow/ui/treorder.h"
#include "modalboxes.h"
#include "refusedtext.h"
#include "scriptedprompter.h"
#include "store/columnorder.h"
#include "store/fielddefinitions.h"
#include "store/listfile.h"
#include "store/settings.h"
#include "testfiles.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// Serializes a display order with the same writer as the code under test, so Order.pmo can be
// compared byte for byte.
QByteArray orderBytes(const QList<int>& order)
{
    return ListFile::serialize(ColumnOrder::toList(order));
}

QList<int> natural(int n)
{
    return ColumnOrder::natural(n);
}

// The item list of the main window, the column manager and the three
// dialogs, on one collection directory and one settings file.
class Fixture
{
public:
    explicit Fixture(const QString& dir)
        : dataPath(dir + u'/'), settings(dir + QStringLiteral("/Pelmora.ini"))
    {
        // The view gets its model and its first seven widths before the manager is built. Photo
        // and Remarks are hidden, and the tests check they stay hidden across rebuilds.
        view.setModel(&model);
        for (int c = 0; c < 7; ++c)
            view.setColumnWidth(c, Keys::coloun(c).fallback.toInt());
        view.setColumnHidden(ItemListModel::kPhotoColumn, true);
        view.setColumnHidden(ItemListModel::kRemarksColumn, true);
        columns = std::make_unique<ColumnManager>(&view, &model, fields);
        // The construction order is required: TReorder takes the manager, and TCol takes the
        // manager, the settings and the reorder dialog.
        reorder = std::make_unique<TReorder>(columns.get());
        col = std::make_unique<TCol>(columns.get(), &settings, reorder.get());
    }

    // Opening the collection at start-up, then the first timer tick.
    void start()
    {
        // buildColumns reads Columns.pmm and creates the columns; applyOrder then reads or writes
        // Order.pmo. Until applyOrder runs, the display order stays natural.
        QString error;
        QVERIFY2(columns->buildColumns(dataPath, &error), qPrintable(error));
        QVERIFY2(columns->applyOrder(dataPath, &error), qPrintable(error));
    }

    QString file(const QString& name) const { return dataPath + name; }

    template <typename T> T* in(QWidget* dialog, const char* name) const
    {
        // qFatal stops the run on a missing control, so a renamed control fails at once instead of
        // through a null pointer.
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QListWidget* fieldList() const { return in<QListWidget>(col.get(), "FieldList"); }
    QLineEdit* title() const { return in<QLineEdit>(col.get(), "TitleEdit"); }
    QSpinBox* width() const { return in<QSpinBox>(col.get(), "WidthSpin"); }
    QComboBox* kind() const { return in<QComboBox>(col.get(), "KindCombo"); }
    QPushButton* colButton(const char* name) const { return in<QPushButton>(col.get(), name); }
    Tnewcol* newcol() const { return col->newFieldDialog(); }
    QListWidget* orderList() const { return in<QListWidget>(reorder.get(), "ColumnList"); }
    QPushButton* orderButton(const char* name) const { return in<QPushButton>(reorder.get(), name); }

    QStringList captionsOnScreen() const
    {
        // Header captions listed in display order rather than logical order, so moves in the
        // reorder dialog show up here.
        QStringList out;
        for (int column : columns->displayOrder())
            out << model.headerData(column, Qt::Horizontal).toString();
        return out;
    }

    // "&Ajouter..." in the field dialog, then the new field dialog filled and
    // confirmed.
    void addField(const QString& name, int kindIndex, int widthValue, ScriptedPrompter& prompter)
    {
        // One queued Ok answers the warning that a field cannot be deleted. The check that the
        // dialog is hidden confirms the field was accepted.
        colButton("AddButton")->click();
        QVERIFY(newcol()->isVisible());
        in<QLineEdit>(newcol(), "TitleEdit")->setText(name);
        in<QComboBox>(newcol(), "KindCombo")->setCurrentIndex(kindIndex);
        in<QSpinBox>(newcol(), "WidthSpin")->setValue(widthValue);
        prompter.answers.enqueue(Prompter::Answer::Ok);
        in<QPushButton>(newcol(), "OkButton")->click();
        QVERIFY(!newcol()->isVisible());
    }

    QString dataPath;
    Settings settings;
    ItemListModel model;
    QTableView view;
    FieldDefinitionList fields;
    // The dialogs and the manager are declared last, so they are destroyed before the view, model
    // and settings they were given.
    std::unique_ptr<ColumnManager> columns;
    std::unique_ptr<TReorder> reorder;
    std::unique_ptr<TCol> col;
};

// Message texts are compared exactly with what the prompter showed, so any wording change in the
// dialogs must be made here too.
const QString kCreated = QStringLiteral(
    "Le nouveau champ a été créé. Pour entrer des données dans ce champ, utilisez l'onglet \"Avancé\" de la "
    "fenêtre de création d'éléments.");
const QString kWarning =
    QStringLiteral("Attention, lorsque vous ajoutez un champ vous ne pourrez plus le supprimer. "
                   "Êtes-vous sûr de vouloir créer ce champ ?");
const QString kRefusal = QStringLiteral("Vous n'avez plus la possibilité d'ajouter un champ.");
// The refusal text for a title holding "ł", which the field file cannot store.
const QString kCannotStoreL = cannotStore(QStringLiteral("ł"));

} // namespace

class TestColumns : public QObject
{
    Q_OBJECT

private slots:
    void newCollectionWritesNaturalOrder();
    void customColumnsInStoredOrder();
    void collectionSwitchRebuildsColumns();
    void unreadableWidthStillGivesTheColumn();
    void addingAField();
    void damagedFieldsWithoutCopyAreNeverWritten();
    void addingAFieldThroughTheRealBoxes();
    void newFieldChecks_data();
    void newFieldChecks();
    void newFieldCancelForgetsTheField();
    void refusalAtElevenFields();
    void newFieldTitleRefusesACharacterItCannotStore();
    void titleRefusesACharacterItCannotStore_data();
    void titleRefusesACharacterItCannotStore();
    void thirteenthCharacterRefused_data();
    void thirteenthCharacterRefused();
    void entryShowsItsColumn_data();
    void entryShowsItsColumn();
    void renamingEtat();
    void widthBoxSetsTheColumn();
    void emptiedWidthIsAConversionError();
    void kindChangeIsStored_data();
    void kindChangeIsStored();
    void kindBeyondTheFourKeptThroughTheWindow();
    void closingStoresDefinitions();
    void moveButtonsFollowTheSelection_data();
    void moveButtonsFollowTheSelection();
    void monterOnThirdEntry();
    void closingWithoutMovesWritesNothing();
    void reopeningWithoutMovesWritesNothing();
    void reorderFromFieldDialogHidesIt();
    void restartShowsTheSameColumns();
};

void TestColumns::newCollectionWritesNaturalOrder()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    // With no field file there are 9 built-in columns and no fields.
    QCOMPARE(f.model.columnCount(), 9);
    QCOMPARE(f.columns->fieldCount(), 0);
    QCOMPARE(readAll(f.file("Order.pmo")), orderBytes(natural(9)));
    QCOMPARE(f.columns->displayOrder(), natural(9));
    // No Columns.pmm is created when there are no fields, while Order.pmo is always written at
    // start.
    QVERIFY(!QFile::exists(f.file("Columns.pmm")));
    QVERIFY(f.view.isColumnHidden(ItemListModel::kPhotoColumn));
    QVERIFY(f.view.isColumnHidden(ItemListModel::kRemarksColumn));
}

void TestColumns::customColumnsInStoredOrder()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    // Two fields turn 9 columns into 11, with the fields as logical columns 9 and 10.
    writeFile(f.file("Columns.pmm"), ListFile::serialize(FieldDefinitions::toList(
                                         {{"Atelier", FieldDefinition::Numeric, 80}, {"Graveur", 0, 110}})));
    // The stored order puts column 10 at position 1 and column 9 at position 4, which gives the
    // captions Réf., Graveur, Type, Année, Atelier.
    const QList<int> stored{0, 10, 1, 2, 9, 3, 4, 5, 6, 7, 8};
    writeFile(f.file("Order.pmo"), orderBytes(stored));

    QString error;
    QVERIFY(f.columns->buildColumns(f.dataPath, &error));
    // Before the first timer tick, the columns stay in their natural places.
    QCOMPARE(f.columns->displayOrder(), natural(11));
    QVERIFY(f.columns->applyOrder(f.dataPath, &error));
    QCOMPARE(f.columns->displayOrder(), stored);
    QCOMPARE(f.captionsOnScreen().mid(0, 5), (QStringList{"Réf.", "Graveur", "Type", "Année", "Atelier"}));
    QCOMPARE(f.view.columnWidth(9), 80);
    QCOMPARE(f.view.columnWidth(10), 110);
    QCOMPARE(f.columns->field(0), (FieldDefinition{"Atelier", 1, 80}));
    // Order.pmo is left unchanged when it already holds a valid order.
    QCOMPARE(readAll(f.file("Order.pmo")), orderBytes(stored));
}

void TestColumns::collectionSwitchRebuildsColumns()
{
    QTemporaryDir first, second;
    Fixture f(first.path());
    writeFile(f.file("Columns.pmm"),
              ListFile::serialize(FieldDefinitions::toList({{"A", 0, 60}, {"B", 0, 61}, {"C", 0, 62}})));
    writeFile(f.file("Order.pmo"), orderBytes({11, 10, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    f.start();
    // A built-in column's width is set by hand to check it survives the switch to the other
    // folder.
    f.view.setColumnWidth(2, 90);

    const QString other = second.path() + u'/';
    writeFile(other + "Columns.pmm", ListFile::serialize(FieldDefinitions::toList({{"Z", 0, 70}})));
    // The other folder has one field, so the model shrinks to 10 columns and the stored order
    // holds indices 0 to 9.
    const QList<int> stored{3, 0, 1, 2, 9, 4, 5, 6, 7, 8};
    writeFile(other + "Order.pmo", orderBytes(stored));
    QString error;
    QVERIFY2(f.columns->buildColumns(other, &error), qPrintable(error));

    QCOMPARE(f.model.columnCount(), 10);
    QCOMPARE(f.columns->displayOrder(), stored);
    QCOMPARE(f.captionsOnScreen().mid(0, 5), (QStringList{"Etat", "Réf.", "Type", "Année", "Z"}));
    QCOMPARE(f.view.columnWidth(9), 70);
    // Only field columns take widths from the new Columns.pmm; built-in column 2 keeps its 90.
    QCOMPARE(f.view.columnWidth(2), 90);
    QVERIFY(f.view.isColumnHidden(ItemListModel::kPhotoColumn));
    QVERIFY(f.view.isColumnHidden(ItemListModel::kRemarksColumn));
    QCOMPARE(f.columns->dataPath(), other);
}

void TestColumns::unreadableWidthStillGivesTheColumn()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    writeFile(f.file("Columns.pmm"),
              ListFile::serialize({ItemRecord("Atelier", {"1", "8O"}), ItemRecord("Graveur", {"0", "110"})}));
    QString error;
    QVERIFY(!f.columns->buildColumns(f.dataPath, &error));
    QVERIFY2(error.contains("\"8O\""), qPrintable(error));
    QCOMPARE(f.model.columnCount(), 11);
    QCOMPARE(f.view.columnWidth(9), 50);
    QCOMPARE(f.model.headerData(10, Qt::Horizontal).toString(), QStringLiteral("Graveur"));
    QCOMPARE(f.view.columnWidth(10), 110);
}

void TestColumns::addingAField()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    ScriptedPrompter prompter;
    f.col->open();
    // The field dialog lists 8 built-in entries before any field is added.
    QCOMPARE(f.fieldList()->count(), 8);
    f.addField("Atelier", FieldDefinition::Numeric, 80, prompter);

    QCOMPARE(prompter.shownTexts(), (QStringList{kWarning, kCreated}));
    QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Warning);
    QCOMPARE(prompter.shown[1].kind, Prompter::Kind::Information);
    // Kind Numeric is written as "1" and the width as "80".
    QCOMPARE(readAll(f.file("Columns.pmm")), ListFile::serialize({ItemRecord("Atelier", {"1", "80"})}));
    QCOMPARE(readAll(f.file("Order.pmo")), orderBytes(natural(10)));
    QCOMPARE(f.model.columnCount(), 10);
    QCOMPARE(f.captionsOnScreen().last(), QStringLiteral("Atelier"));
    QCOMPARE(f.view.columnWidth(9), 80);
    QCOMPARE(f.fieldList()->count(), 9);
    QCOMPARE(f.fieldList()->item(8)->text(), QStringLiteral("Atelier"));
    QVERIFY(f.col->isVisible());

    // A reordered list gets the new column at its right end too.
    f.columns->swapPositions(0, 1);
    // After swapping display positions 0 and 1, the new column 10 still goes to the end of the
    // order, which is written at once.
    f.addField("Graveur", FieldDefinition::Text, 60, prompter);
    QCOMPARE(f.columns->displayOrder(), (QList<int>{1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(readAll(f.file("Order.pmo")), orderBytes({1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// A damaged Columns.pmm whose original cannot be kept aside is never
// written: neither a new field nor the close may replace what was not read.
void TestColumns::damagedFieldsWithoutCopyAreNeverWritten()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    QByteArray damaged =
        ListFile::serialize({ItemRecord("Atelier", {"1", "80"}), ItemRecord("Graveur", {"0", "60"})});
    // The size field cuts into the second record: the first one is read.
    qToLittleEndian<qint32>(60, damaged.data());
    // The first four bytes now hold 60 as a little-endian size, so only the first record is read.
    writeFile(f.file("Columns.pmm"), damaged);
    // A non-empty directory under the backup name stops the original from being copied aside.
    QVERIFY(QDir().mkpath(f.file("Columns.pmm.bak/x")));
    QString error;
    QVERIFY(!f.columns->buildColumns(f.dataPath, &error));
    // 9 built-in columns plus the one record that could be read.
    QCOMPARE(f.model.columnCount(), 10);

    ScriptedPrompter prompter;
    f.col->open();
    // The new field is refused with an Error, so the list stays at 9 entries and the model at 10
    // columns.
    f.addField("Orfèvre", FieldDefinition::Text, 50, prompter);
    QCOMPARE(prompter.shown.last().kind, Prompter::Kind::Error);
    QCOMPARE(prompter.shown.last().text,
             QStringLiteral("Impossible de garder une copie de \"%1\" : ce fichier ne sera pas remplacé.")
                 .arg(QDir::toNativeSeparators(f.file("Columns.pmm"))));
    QCOMPARE(f.fieldList()->count(), 9);
    QCOMPARE(f.model.columnCount(), 10);
    // Saving reports success but leaves the damaged bytes in place, and so does closing the
    // dialog.
    QVERIFY(f.columns->saveDefinitions(&error));
    f.col->close();
    QCOMPARE(readAll(f.file("Columns.pmm")), damaged);
}

void TestColumns::addingAFieldThroughTheRealBoxes()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    f.col->open();
    QVERIFY(QTest::qWaitForWindowActive(f.col.get()));
    // Real mouse and key input, answered by real message boxes, checks the path that the scripted
    // prompter skips.
    QTest::mouseClick(f.colButton("AddButton"), Qt::LeftButton);
    // The desktop hands the keyboard to a dialog that opens; the offscreen one leaves it to us.
    f.newcol()->activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == f.newcol(); }));
    QTest::keyClicks(QApplication::focusWidget(), "Atelier");

    // OK to the warning, then OK to the news that the field is there.
    const auto seen = answerBoxes({QMessageBox::Ok, QMessageBox::Ok});
    // answerBoxes clicks OK on the next two boxes and records their texts.
    QTest::mouseClick(f.in<QPushButton>(f.newcol(), "OkButton"), Qt::LeftButton);
    QCOMPARE(seen->size(), 2);
    QCOMPARE(seen->at(0).text, kWarning);
    QCOMPARE(seen->at(1).text, kCreated);
    QVERIFY(!f.newcol()->isVisible());
    // With only a title typed, the defaults are stored: kind "0" and width 50.
    QCOMPARE(readAll(f.file("Columns.pmm")), ListFile::serialize({ItemRecord("Atelier", {"0", "50"})}));
    QCOMPARE(f.captionsOnScreen().last(), QStringLiteral("Atelier"));
    QCOMPARE(f.fieldList()->count(), 9);
}

void TestColumns::newFieldChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("widthValue");
    QTest::addColumn<QList<Prompter::Answer>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("titleAfter");
    QTest::addColumn<QString>("focused");

    // Each row types a title and width, queues prompter answers, and gives the expected messages,
    // whether the field is accepted, the title left in the box and the control that should hold
    // focus. A blank title and a negative width are refused before the warning. A cancelled
    // warning keeps the dialog open with the trimmed title.
    QTest::newRow("blank title") << "   " << 50 << QList<Prompter::Answer>{}
                                 << QStringList{"Veuillez saisir un titre pour le nouveau champ"} << false
                                 << ""
                                 << "TitleEdit";
    QTest::newRow("negative width") << "Atelier" << -1 << QList<Prompter::Answer>{}
                                    << QStringList{"Veuillez indiquer une valeur positive de largeur"}
                                    << false << "Atelier"
                                    << "WidthSpin";
    QTest::newRow("warning answered Annuler")
        << "  Atelier " << 0 << QList<Prompter::Answer>{Prompter::Answer::Cancel} << QStringList{kWarning}
        << false << "Atelier"
        << "";
    QTest::newRow("warning answered OK") << " Atelier" << 0 << QList<Prompter::Answer>{Prompter::Answer::Ok}
                                         << QStringList{kWarning, kCreated} << true << "Atelier"
                                         << "";
}

void TestColumns::newFieldChecks()
{
    QFETCH(QString, typed);
    QFETCH(int, widthValue);
    QFETCH(QList<Prompter::Answer>, answers);
    QFETCH(QStringList, messages);
    QFETCH(bool, accepted);
    QFETCH(QString, titleAfter);
    QFETCH(QString, focused);

    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    ScriptedPrompter prompter;
    prompter.answers.append(answers);
    f.col->open();
    f.colButton("AddButton")->click();
    QLineEdit* title = f.in<QLineEdit>(f.newcol(), "TitleEdit");
    // The new field dialog opens on kind Texte and width 50.
    QCOMPARE(f.in<QComboBox>(f.newcol(), "KindCombo")->currentText(), QStringLiteral("Texte"));
    QCOMPARE(f.in<QSpinBox>(f.newcol(), "WidthSpin")->value(), 50);
    title->setText(typed);
    f.in<QSpinBox>(f.newcol(), "WidthSpin")->setValue(widthValue);
    f.in<QPushButton>(f.newcol(), "OkButton")->click();

    QCOMPARE(prompter.shownTexts(), messages);
    QCOMPARE(f.newcol()->isVisible(), !accepted);
    QCOMPARE(f.columns->fieldCount(), accepted ? 1 : 0);
    QCOMPARE(title->text(), titleAfter);
    if (!focused.isEmpty()) {
        // Making the dialog active first lets the focus widget be reported; focus is checked only
        // for rows that name a control.
        QApplication::setActiveWindow(f.newcol());
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                     focused);
    }
}

void TestColumns::newFieldCancelForgetsTheField()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    ScriptedPrompter prompter;
    f.col->open();
    f.colButton("AddButton")->click();
    f.in<QLineEdit>(f.newcol(), "TitleEdit")->setText("Atelier");
    f.in<QSpinBox>(f.newcol(), "WidthSpin")->setValue(80);
    f.in<QPushButton>(f.newcol(), "CancelButton")->click();

    QVERIFY(!f.newcol()->isVisible());
    // Cancel rejects and clears the title and width, so the next opening starts from the defaults
    // again.
    QCOMPARE(f.newcol()->result(), int(QDialog::Rejected));
    QCOMPARE(f.in<QLineEdit>(f.newcol(), "TitleEdit")->text(), QString());
    QCOMPARE(f.in<QSpinBox>(f.newcol(), "WidthSpin")->value(), 50);
    QCOMPARE(f.columns->fieldCount(), 0);
    QCOMPARE(f.fieldList()->count(), 8);
    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(!QFile::exists(f.file("Columns.pmm")));
}

void TestColumns::refusalAtElevenFields()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    FieldDefinitionList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven.append({QStringLiteral("Champ %1").arg(i), 0, 50});
    writeFile(f.file("Columns.pmm"), ListFile::serialize(FieldDefinitions::toList(eleven)));
    f.start();
    const QByteArray order = readAll(f.file("Order.pmo"));

    ScriptedPrompter prompter;
    f.col->open();
    // 8 built-in entries plus 11 fields give 19 entries, and 9 plus 11 give 20 model columns.
    QCOMPARE(f.fieldList()->count(), 19);
    f.colButton("AddButton")->click();
    QCOMPARE(prompter.shownTexts(), QStringList{kRefusal});
    QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Information);
    QVERIFY(!f.newcol()->isVisible());
    QCOMPARE(f.model.columnCount(), 20);
    QCOMPARE(readAll(f.file("Order.pmo")), order);

    QString error;
    // addField also refuses directly, with the same text the box showed, and adds no column.
    QVERIFY(!f.columns->addField({"Douzième", 0, 50}, &error));
    QCOMPARE(error, kRefusal);
    QCOMPARE(f.model.columnCount(), 20);
}

void TestColumns::newFieldTitleRefusesACharacterItCannotStore()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    ScriptedPrompter prompter;
    f.col->open();
    f.colButton("AddButton")->click();
    QVERIFY(QTest::qWaitForWindowActive(f.newcol()));
    auto* title = f.in<QLineEdit>(f.newcol(), "TitleEdit");
    QCOMPARE(QApplication::focusWidget(), title);
    // The title box has focus, so the text goes into it.
    typeIntoFocus(QStringLiteral("Złoty"));
    // Focus is moved away before OK, so the check that focus comes back to the title is
    // meaningful.
    f.in<QSpinBox>(f.newcol(), "WidthSpin")->setFocus(Qt::MouseFocusReason);
    f.in<QPushButton>(f.newcol(), "OkButton")->click();

    // Refused before the warning that the field cannot be deleted.
    QCOMPARE(prompter.shownTexts(), QStringList{kCannotStoreL});
    QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Information);
    QVERIFY(f.newcol()->isVisible());
    QCOMPARE(QApplication::focusWidget(), title);
    QCOMPARE(title->text(), QStringLiteral("Złoty"));
    QCOMPARE(f.columns->fieldCount(), 0);
    QVERIFY(!QFile::exists(f.file("Columns.pmm")));
}

void TestColumns::titleRefusesACharacterItCannotStore_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("Fermer") << "Fermer";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close box";
    QTest::newRow("another entry") << "another entry";
    QTest::newRow("Ajouter") << "Ajouter";
}

void TestColumns::titleRefusesACharacterItCannotStore()
{
    QFETCH(QString, leave);
    QTemporaryDir dir;
    Fixture f(dir.path());
    const QByteArray stored = ListFile::serialize(FieldDefinitions::toList({{"Atelier", 0, 80}}));
    writeFile(f.file("Columns.pmm"), stored);
    f.start();
    ScriptedPrompter prompter;
    f.col->open();
    QVERIFY(QTest::qWaitForWindowActive(f.col.get()));
    // Clicks at the item's centre after scrolling to it, so the list sees a real mouse press
    // rather than a programmatic row change.
    const auto clickEntry = [&](int entry) {
        QListWidgetItem* item = f.fieldList()->item(entry);
        f.fieldList()->scrollToItem(item);
        QTest::mouseClick(f.fieldList()->viewport(), Qt::LeftButton, {},
                          f.fieldList()->visualItemRect(item).center());
    };
    // Entry 8 is the Atelier field; Ctrl+A then selects its title so the typing replaces it.
    clickEntry(8);
    f.title()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus(QStringLiteral("Złoty"));

    // Each data row tries a different way to leave the entry; every one must be stopped while the
    // title holds "ł".
    if (leave == "Fermer")
        f.colButton("CloseButton")->click();
    else if (leave == "Escape")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (leave == "close box")
        f.col->close();
    else if (leave == "another entry")
        clickEntry(1);
    else
        f.colButton("AddButton")->click();
    // The list gives the entry back once it has finished with the click.
    QCoreApplication::processEvents();

    QCOMPARE(prompter.shownTexts(), QStringList{kCannotStoreL});
    QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Information);
    QVERIFY(f.col->isVisible());
    QVERIFY(!f.newcol()->isVisible());
    // The entry stays current and selected, focus returns to the title, the typed text is kept,
    // and Columns.pmm is not rewritten.
    QCOMPARE(f.fieldList()->currentRow(), 8);
    QCOMPARE(f.fieldList()->selectedItems(), QList<QListWidgetItem*>{f.fieldList()->item(8)});
    QCOMPARE(QApplication::focusWidget(), f.title());
    QCOMPARE(f.title()->text(), QStringLiteral("Złoty"));
    QCOMPARE(readAll(f.file("Columns.pmm")), stored);

    // Once the title can be stored, the dialog closes and stores it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Once "Zloty" replaces the title, closing succeeds and stores it with the field's kind and
    // width unchanged.
    typeIntoFocus(QStringLiteral("Zloty"));
    f.colButton("CloseButton")->click();
    QVERIFY(!f.col->isVisible());
    QCOMPARE(readAll(f.file("Columns.pmm")), ListFile::serialize({ItemRecord("Zloty", {"0", "80"})}));
}

void TestColumns::thirteenthCharacterRefused_data()
{
    QTest::addColumn<bool>("newField");
    QTest::newRow("field dialog") << false;
    QTest::newRow("new field dialog") << true;
}

void TestColumns::thirteenthCharacterRefused()
{
    QFETCH(bool, newField);
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    ScriptedPrompter prompter;
    f.col->open();
    QLineEdit* title = f.title();
    if (newField) {
        f.colButton("AddButton")->click();
        title = f.in<QLineEdit>(f.newcol(), "TitleEdit");
    }
    title->clear();
    // "Monnaie de P" is 12 characters; a 13th, letter or space, is dropped, while Backspace frees
    // one place for "X".
    QTest::keyClicks(title, "Monnaie de P");
    QCOMPARE(title->text(), QStringLiteral("Monnaie de P"));
    QTest::keyClick(title, Qt::Key_A);
    QTest::keyClick(title, Qt::Key_Space);
    QCOMPARE(title->text(), QStringLiteral("Monnaie de P"));
    QTest::keyClick(title, Qt::Key_Backspace);
    QCOMPARE(title->text(), QStringLiteral("Monnaie de "));
    QTest::keyClick(title, 'X');
    QCOMPARE(title->text(), QStringLiteral("Monnaie de X"));
    // Moving around and deleting still work at the limit.
    QTest::keyClick(title, Qt::Key_Home);
    // Home then Delete removes the first character at the 12-character limit.
    QTest::keyClick(title, Qt::Key_Delete);
    QCOMPARE(title->text(), QStringLiteral("onnaie de X"));
    // Only the field dialog edits an existing column, entry 0, so only there does the header of
    // column 0 change live.
    if (!newField)
        QCOMPARE(f.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("onnaie de X"));
}

void TestColumns::entryShowsItsColumn_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("widthShown");
    QTest::addColumn<bool>("kindEnabled");
    QTest::addColumn<QString>("kindShown");

    // Each row gives the list entry and what it should show. Built-in entries disable the kind box
    // and show it empty. Entry 7, hidden Photo, shows width 0. Entry 8 is column 9, because
    // Remarques, column 8, is not listed. Kind 7 shows as Texte.
    QTest::newRow("Réf.") << 0 << "Réf." << 50 << false << "";
    QTest::newRow("Etat") << 3 << "Etat" << 70 << false << "";
    QTest::newRow("Photo, hidden") << 7 << "Photo" << 0 << false << "";
    QTest::newRow("first custom field, after Remarques") << 8 << "Atelier" << 80 << true << "Numérique";
    QTest::newRow("second custom field") << 9 << "Frappe" << 95 << true << "Date";
    QTest::newRow("kind beyond the four, as the editor takes it") << 10 << "Tirage" << 70 << true << "Texte";
}

void TestColumns::entryShowsItsColumn()
{
    QFETCH(int, entry);
    QFETCH(QString, caption);
    QFETCH(int, widthShown);
    QFETCH(bool, kindEnabled);
    QFETCH(QString, kindShown);

    QTemporaryDir dir;
    Fixture f(dir.path());
    writeFile(f.file("Columns.pmm"),
              ListFile::serialize(FieldDefinitions::toList(
                  {{"Atelier", FieldDefinition::Numeric, 80}, {"Frappe", 2, 95}, {"Tirage", 7, 70}})));
    f.start();
    ScriptedPrompter prompter;
    f.col->open();
    QCOMPARE(f.fieldList()->count(), 11);
    QCOMPARE(f.fieldList()->currentRow(), 0);
    f.fieldList()->setCurrentRow(entry);
    QCOMPARE(f.title()->text(), caption);
    QCOMPARE(f.width()->value(), widthShown);
    QCOMPARE(f.kind()->isEnabled(), kindEnabled);
    QCOMPARE(f.kind()->currentText(), kindShown);
    // Selecting is not a change.
    QCOMPARE(f.model.headerData(TCol::columnOf(entry), Qt::Horizontal).toString(), caption);
    // No message is shown just by moving through the entries.
    QVERIFY(prompter.shown.isEmpty());
}

void TestColumns::renamingEtat()
{
    QTemporaryDir dir;
    {
        Fixture f(dir.path());
        f.start();
        ScriptedPrompter prompter;
        f.col->open();
        f.fieldList()->setCurrentRow(3);
        QCOMPARE(f.title()->text(), QStringLiteral("Etat"));
        f.title()->selectAll();
        QTest::keyClicks(f.title(), QStringLiteral("État"));
        QCOMPARE(f.model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("État"));
        QCOMPARE(f.fieldList()->item(3)->text(), QStringLiteral("État"));
        // While editing, the caption key still returns its "-" fallback: captions reach the
        // settings only when the dialog closes.
        QCOMPARE(f.settings.text(Keys::col(3, "-")), QStringLiteral("-"));

        f.colButton("CloseButton")->click();
        QVERIFY(!f.col->isVisible());
        QVERIFY(f.settings.sync());
        QVERIFY(prompter.shown.isEmpty());
    }
    // A fresh Settings on the same file, read after the fixture is gone, sees all eight listed
    // captions; key 8 was never written.
    Settings stored(dir.filePath("Pelmora.ini"));
    const QStringList expected{"Réf.", "Type", "Année", "État", "Pays", "Cote", "Quantité", "Photo"};
    for (int c = 0; c < 8; ++c)
        QCOMPARE(stored.text(Keys::col(c, "-")), expected[c]);
    QCOMPARE(stored.text(Keys::col(8, "-")), QStringLiteral("-"));
}

void TestColumns::widthBoxSetsTheColumn()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    writeFile(f.file("Columns.pmm"), ListFile::serialize(FieldDefinitions::toList({{"Atelier", 0, 80}})));
    f.start();
    ScriptedPrompter prompter;
    f.col->open();
    f.fieldList()->setCurrentRow(8);
    f.width()->selectAll();
    // Typing into the width box resizes the column at once, with entry 8 driving column 9.
    QTest::keyClicks(f.width(), "125");
    QCOMPARE(f.view.columnWidth(9), 125);
    f.fieldList()->setCurrentRow(1);
    f.width()->setValue(12);
    QCOMPARE(f.view.columnWidth(1), 12);
    QVERIFY(prompter.shown.isEmpty());
}

void TestColumns::emptiedWidthIsAConversionError()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    ScriptedPrompter prompter;
    f.col->open();
    f.fieldList()->setCurrentRow(1);
    // Entry 1 shows width 138.
    QCOMPARE(f.width()->value(), 138);
    f.width()->selectAll();
    // Emptying the box shows a conversion error and leaves both the column and the box at 138.
    QTest::keyClick(f.width(), Qt::Key_Backspace);
    QCOMPARE(prompter.shownTexts(), QStringList{"\"\" n'est pas un nombre entier valable."});
    QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Error);
    QCOMPARE(f.view.columnWidth(1), 138);
    QCOMPARE(f.width()->value(), 138);
}

void TestColumns::kindChangeIsStored_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("Texte to Monétaire") << QByteArray("0") << int(FieldDefinition::Money) << QByteArray("3");
    // Each row gives a stored kind, a chosen combo index and the expected stored kind: Money is
    // written as "3" and Date as "2". Choosing Texte on kind 7 selects the index already shown,
    // and QComboBox sends no change for that, so 7 is kept.
    QTest::newRow("beyond the four to Date")
        << QByteArray("7") << int(FieldDefinition::Date) << QByteArray("2");
    // Shown as Texte already: nothing was chosen.
    QTest::newRow("beyond the four left at Texte")
        << QByteArray("7") << int(FieldDefinition::Text) << QByteArray("7");
}

void TestColumns::kindChangeIsStored()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, chosen);
    QFETCH(QByteArray, written);

    QTemporaryDir dir;
    Fixture f(dir.path());
    writeFile(f.file("Columns.pmm"), ListFile::serialize({ItemRecord("Atelier", {stored, "80"})}));
    f.start();
    ScriptedPrompter prompter;
    f.col->open();
    f.fieldList()->setCurrentRow(8);
    f.kind()->setCurrentIndex(chosen);
    // Rejecting closes the dialog, and closing stores the definitions.
    f.col->reject();
    QCOMPARE(readAll(f.file("Columns.pmm")), ListFile::serialize({ItemRecord("Atelier", {written, "80"})}));
    QVERIFY(prompter.shown.isEmpty());
}

// A Columns.pmm written by something else may hold a kind beyond the four:
// opening and closing the collection, and its field dialog, leave it as it is.
void TestColumns::kindBeyondTheFourKeptThroughTheWindow()
{
    Collection c;
    const QByteArray columns =
        ListFile::serialize({ItemRecord("Tirage", {"7", "70"}), ItemRecord("Atelier", {"1", "80"}),
                             ItemRecord("Ancien", {"-1", "60"})});
    writeFile(c.data() + "Columns.pmm", columns);
    ScriptedPrompter prompter;
    // Two openings check that neither the first nor a second opening of the window rewrites the
    // file.
    for (int opening = 1; opening <= 2; ++opening) {
        Tform1 w(c.installation());
        w.start();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Waits until the stored column order has been applied before opening the field dialog
        // with F3.
        QTRY_VERIFY(w.columnOrderApplied());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        auto* col = w.findChild<TCol*>();
        QVERIFY(col && col->isVisible());
        // The desktop hands the keyboard to a dialog that opens; the offscreen one leaves it to us.
        col->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == col; }));
        auto* kind = col->findChild<QComboBox*>("KindCombo");
        QStringList kinds;
        for (int entry = 0; entry < 10; ++entry) {
            // Ten Down presses move from entry 0 to entries 1 to 10. The presses with entry 7, 8
            // and 9 land on rows 8, 9 and 10, the three fields, shown as Texte, Numérique and
            // Texte.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            if (entry >= 7)
                kinds << (kind->isEnabled() ? kind->currentText() : QStringLiteral("-"));
        }
        QCOMPARE(kinds, (QStringList{"Texte", "Numérique", "Texte"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!col->isVisible());
        // Closing the dialog with Escape and then the window both leave Columns.pmm unchanged.
        QCOMPARE(readAll(c.data() + "Columns.pmm"), columns);
        QVERIFY(w.close());
        QCOMPARE(readAll(c.data() + "Columns.pmm"), columns);
        QVERIFY2(prompter.shown.isEmpty(), qPrintable(prompter.shownTexts().join(u'\n')));
    }
}

void TestColumns::closingStoresDefinitions()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    writeFile(f.file("Columns.pmm"), ListFile::serialize(FieldDefinitions::toList({{"Atelier", 1, 80}})));
    f.start();
    ScriptedPrompter prompter;
    f.col->open();
    f.fieldList()->setCurrentRow(8);
    f.title()->setText("Atelier mon.");
    // A border dragged in the list while the dialog was closed counts too.
    f.view.setColumnWidth(9, 140);
    // field() takes the width from the view, so a border dragged while the dialog was closed is
    // included along with the title edit.
    QCOMPARE(f.columns->field(0), (FieldDefinition{"Atelier mon.", 1, 140}));
    // Escape or the close box: closing by any means stores.
    QTest::keyClick(f.col.get(), Qt::Key_Escape);
    // Escape closes the dialog, which writes Columns.pmm and the caption keys.
    QVERIFY(!f.col->isVisible());
    QCOMPARE(readAll(f.file("Columns.pmm")), ListFile::serialize({ItemRecord("Atelier mon.", {"1", "140"})}));
    QCOMPARE(f.settings.text(Keys::col(0, "-")), QStringLiteral("Réf."));
    QVERIFY(prompter.shown.isEmpty());
}

void TestColumns::moveButtonsFollowTheSelection_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    // The list has 9 entries, so row 8 is the last: Up is disabled on row 0 and Down on row 8.
    QTest::newRow("first") << 0 << false << true;
    QTest::newRow("second") << 1 << true << true;
    QTest::newRow("middle") << 4 << true << true;
    QTest::newRow("last") << 8 << true << false;
}

void TestColumns::moveButtonsFollowTheSelection()
{
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    f.reorder->open();
    QCOMPARE(f.orderList()->currentRow(), 0);
    f.orderList()->setCurrentRow(row);
    QCOMPARE(f.orderButton("UpButton")->isEnabled(), up);
    QCOMPARE(f.orderButton("DownButton")->isEnabled(), down);

    // A move to an end updates the buttons too.
    if (row == 1) {
        // Moving row 1 up reaches the top, which must disable Up.
        f.orderButton("UpButton")->click();
        QVERIFY(!f.orderButton("UpButton")->isEnabled());
    }
    f.reorder->reject();
}

void TestColumns::monterOnThirdEntry()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    ScriptedPrompter prompter;
    QSignalSpy reordered(f.reorder.get(), &TReorder::columnsReordered);
    f.reorder->open();
    // The reorder list has 9 entries, including Photo and Remarques, unlike the field dialog's 8.
    QCOMPARE(f.orderList()->count(), 9);
    QCOMPARE(f.orderList()->item(7)->text(), QStringLiteral("Photo"));
    QCOMPARE(f.orderList()->item(8)->text(), QStringLiteral("Remarques"));
    f.orderList()->setCurrentRow(2);
    // Row 2 up swaps Type and Année; the selection follows to row 1, and logical column 2 is now
    // shown at visual position 1.
    f.orderButton("UpButton")->click();

    QCOMPARE(f.orderList()->item(1)->text(), QStringLiteral("Année"));
    QCOMPARE(f.orderList()->item(2)->text(), QStringLiteral("Type"));
    QCOMPARE(f.orderList()->currentRow(), 1);
    QCOMPARE(f.captionsOnScreen().mid(0, 4), (QStringList{"Réf.", "Année", "Type", "Etat"}));
    QCOMPARE(f.view.horizontalHeader()->visualIndex(2), 1);
    // Written when the dialog closes, not before.
    QCOMPARE(readAll(f.file("Order.pmo")), orderBytes(natural(9)));
    // The columnsReordered signal is emitted only when the dialog closes after a move, once per
    // closing.
    QCOMPARE(reordered.count(), 0);

    f.reorder->reject();
    const QList<int> moved{0, 2, 1, 3, 4, 5, 6, 7, 8};
    QCOMPARE(readAll(f.file("Order.pmo")), orderBytes(moved));
    QCOMPARE(reordered.count(), 1);

    // "&Déscendre" undoes it.
    f.reorder->open();
    // Moving row 1 down restores the natural order, which is then written back.
    f.orderList()->setCurrentRow(1);
    f.orderButton("DownButton")->click();
    QCOMPARE(f.orderList()->currentRow(), 2);
    f.reorder->reject();
    QCOMPARE(readAll(f.file("Order.pmo")), orderBytes(natural(9)));
    QCOMPARE(f.columns->displayOrder(), natural(9));
    QVERIFY(prompter.shown.isEmpty());
}

void TestColumns::closingWithoutMovesWritesNothing()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    // Without the file, any write after closing would be visible as the file reappearing.
    QFile::remove(f.file("Order.pmo"));
    QSignalSpy reordered(f.reorder.get(), &TReorder::columnsReordered);
    f.reorder->open();
    f.orderList()->setCurrentRow(3);
    f.reorder->reject();
    QVERIFY(!QFile::exists(f.file("Order.pmo")));
    QCOMPARE(reordered.count(), 0);
}

void TestColumns::reopeningWithoutMovesWritesNothing()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    ScriptedPrompter prompter;
    QSignalSpy reordered(f.reorder.get(), &TReorder::columnsReordered);
    f.reorder->open();
    QVERIFY(QTest::qWaitForWindowActive(f.reorder.get()));
    // Down selects row 1, and Up then swaps it with row 0, giving the written order 1, 0, 2, ...
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::mouseClick(f.orderButton("UpButton"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(reordered.count(), 1);
    QCOMPARE(readAll(f.file("Order.pmo")), orderBytes({1, 0, 2, 3, 4, 5, 6, 7, 8}));

    // Opened again and left as it was: the file someone else wrote since stays.
    writeFile(f.file("Order.pmo"), "kept");
    // A closing with no move must not write over the "kept" bytes nor emit the signal again.
    f.reorder->open();
    QVERIFY(QTest::qWaitForWindowActive(f.reorder.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f.reorder->isVisible());
    QCOMPARE(readAll(f.file("Order.pmo")), QByteArray("kept"));
    QCOMPARE(reordered.count(), 1);
    QVERIFY(prompter.shown.isEmpty());
}

void TestColumns::reorderFromFieldDialogHidesIt()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.start();
    ScriptedPrompter prompter;
    f.col->open();
    // Opening the reorder dialog from the field dialog hides the field dialog until the reorder
    // dialog closes.
    f.colButton("ReorderButton")->click();
    QVERIFY(!f.col->isVisible());
    QVERIFY(f.reorder->isVisible());
    f.orderList()->setCurrentRow(4);
    f.orderButton("UpButton")->click();
    f.reorder->reject();
    QVERIFY(f.col->isVisible());
    // Hiding is not closing: only closing the field dialog stores the captions.
    QCOMPARE(f.settings.text(Keys::col(0, "-")), QStringLiteral("-"));
    // Row 4 up swaps Etat and Pays, written when the reorder dialog closes.
    QCOMPARE(readAll(f.file("Order.pmo")), orderBytes({0, 1, 2, 4, 3, 5, 6, 7, 8}));
    f.col->accept();
    QCOMPARE(f.settings.text(Keys::col(0, "-")), QStringLiteral("Réf."));
}

void TestColumns::restartShowsTheSameColumns()
{
    QTemporaryDir dir;
    QStringList captions;
    QList<int> order, widths;
    {
        Fixture f(dir.path());
        f.start();
        ScriptedPrompter prompter;
        f.col->open();
        // The two fields become columns 9 and 10.
        f.addField("Atelier", FieldDefinition::Numeric, 80, prompter);
        f.addField("Graveur", FieldDefinition::Text, 65, prompter);
        f.col->accept();
        f.reorder->open();
        // Row 10 is Graveur, column 10; nine moves up bring it to row 1, giving the order 0, 10,
        // 1, ..., 9.
        f.orderList()->setCurrentRow(10);
        for (int i = 0; i < 9; ++i)
            f.orderButton("UpButton")->click();
        f.reorder->accept();
        // This width is set after both dialogs have closed, so only saveDefinitions can carry it
        // to Columns.pmm.
        f.view.setColumnWidth(10, 133);
        // The close sequence.
        QString error;
        QVERIFY(f.columns->saveDefinitions(&error));
        captions = f.captionsOnScreen();
        order = f.columns->displayOrder();
        for (int c = 0; c < f.model.columnCount(); ++c)
            widths << f.view.columnWidth(c);
    }
    QCOMPARE(order, (QList<int>{0, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A second fixture on the same directory reads back what was written and must show the same
    // captions, order and widths.
    Fixture again(dir.path());
    again.start();
    QCOMPARE(again.captionsOnScreen(), captions);
    QCOMPARE(again.columns->displayOrder(), order);
    for (int c = 0; c < again.model.columnCount(); ++c)
        QCOMPARE(again.view.columnWidth(c), widths[c]);
    QCOMPARE(again.columns->field(1), (FieldDefinition{"Graveur", 0, 133}));
}

QTEST_MAIN(TestColumns)
#include "tst_columns.moc"
