/*
 * Drives the list-display options dialog Tlvparams against a real QTableView and a settings file
 * in a fresh temporary directory per test. The tests check captions, first-start defaults, what OK
 * applies and stores, that Par défaut followed by any kind of cancel leaves both the list and the
 * file untouched, and how the selection colour depends on its tick. Every test builds a Session,
 * which restores the presentation from the settings before it creates the dialog. ColorButton's
 * chooser is replaced by lambdas that return fixed colours, and cleanup resets it so a chooser set
 * by one test never reaches the next.
 */
#include "common/ui/colorbutton.h"
#include "mainwindow/ui/listpresentation.h"
#include "mainwindow/ui/tlvparams.h"
#include "store/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A bare list, its presentation and the dialog over one settings file, as
// the main window creates them at start-up.
struct Session
{
    // Members are built in declaration order, so settings and view exist before presentation takes
    // them. The view gets its model before restore so that rowHeight(0) has a row to measure.
    // Fixed mode keeps each row at the header's default section size, which is what the dialog's
    // height control reads and writes. The dialog comes last because it reads the presentation; as
    // defaultsAtFirstStart shows, it also writes its values back to the settings when it is
    // created.
    explicit Session(const QString& ini) : settings(ini), model(3, 2)
    {
        view.setModel(&model);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        presentation.restore();
        dialog = std::make_unique<Tlvparams>(presentation);
    }

    // Looks the control up by object name, so every helper below depends on the dialog's names,
    // such as "Cl" for the colour button and "h" for the height spin box. findChild gives nullptr
    // for a name the dialog lacks.
    template <typename T> T* control(const char* name)
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QCheckBox* box(const char* name) { return control<QCheckBox>(name); }
    QSpinBox* h() { return control<QSpinBox>("h"); }
    ColorButton* cl() { return control<ColorButton>("Cl"); }
    // Sends a real mouse click at the button's centre, so the button's clicked handling runs as it
    // does for a user, not a direct slot call.
    void click(const char* button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    // Reads the view's own palette, not the application's, so it shows what the presentation set
    // on this list. The Active and Inactive groups are checked separately.
    QColor highlight(QPalette::ColorGroup group) const
    {
        return view.palette().color(group, QPalette::Highlight);
    }

    // Declaration order matters twice: presentation's initializer needs view and settings already
    // built, and dialog, declared last, is destroyed first while the presentation it uses still
    // exists.
    Settings settings;
    QStandardItemModel model;
    QTableView view;
    ListPresentation presentation{&view, settings};
    std::unique_ptr<Tlvparams> dialog;
};

// The application palette for the view's class is not affected by a palette set on the view
// itself, so it serves as the "no custom colour" reference.
QColor systemHighlight(const QTableView& view)
{
    return QApplication::palette(&view).color(QPalette::Active, QPalette::Highlight);
}

// Everything the list shows or the drawing reads, to compare before and after.
QStringList state(Session& s)
{
    // Each value is turned into text so that two snapshots compare with a single QCOMPARE and a
    // mismatch prints the differing entry. Colours are compared by name().
    return {QString::number(s.view.showGrid()),          QString::number(s.view.frameShape()),
            QString::number(s.view.rowHeight(0)),        s.highlight(QPalette::Active).name(),
            s.highlight(QPalette::Inactive).name(),      QString::number(s.presentation.boldType()),
            QString::number(s.presentation.coteColumn())};
}

// Gives an empty array when the file cannot be opened, so a vanished file compares unequal to any
// non-empty snapshot.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestLvParams : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void captions_data();
    void captions();
    void defaultsAtFirstStart();
    void okAppliesAndStoresStrings();
    void restartRestores();
    void defaultsThenCancelChangesNothing_data();
    void defaultsThenCancelChangesNothing();
    void selectionColourOnlyWhenTicked_data();
    void selectionColourOnlyWhenTicked();
    void untouchedSystemColourStaysSystem();
    void openingReadsTheList();
    void colourDialogCancelKeepsColour();

private:
    // init makes a new directory before each test function, so no settings carry over between
    // tests. restartRestores relies on its two Sessions sharing one m_ini within the same test.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_ini;
};

void TestLvParams::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_ini = m_dir->filePath("Pelmora.ini");
}

void TestLvParams::cleanup()
{
    // An empty chooser undoes whatever a test installed, so the next test starts without a
    // scripted colour.
    ColorButton::setChooser({});
}

// Captions are compared character for character, including & mnemonics and the doubled and
// trailing blanks the row names point out. The h row looks up hLabel because "h" itself is the
// spin box.
void TestLvParams::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("grid") << "grid"
                          << "Afficher la grille";
    QTest::newRow("bord") << "bord"
                          << "Bordures visibles";
    QTest::newRow("h") << "hLabel"
                       << "Hauteur des éléments :";
    QTest::newRow("Sel, two blanks") << "Sel"
                                     << "Personnaliser la couleur de sélection  :";
    QTest::newRow("bold") << "bold"
                          << "Mettre en gras l'affichage dans la colonne \"Type\"";
    QTest::newRow("colonne, trailing blank") << "colonne"
                                             << "Mettre une couleur sur la colonne \"Cote\" ";
    QTest::newRow("OK") << "OK"
                        << "&OK";
    QTest::newRow("Annuler") << "Annuler"
                             << "&Annuler";
    QTest::newRow("ParDefaut") << "ParDefaut"
                               << "&Par défaut";
}

void TestLvParams::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Session s(m_ini);
    // The "text" property exists on QLabel, QCheckBox and QPushButton alike, so one lookup covers
    // every row whatever the widget type.
    QWidget* w = s.dialog->findChild<QWidget*>(name);
    QVERIFY(w);
    const QVariant text = w->property("text");
    QCOMPARE(text.toString(), caption);
}

void TestLvParams::defaultsAtFirstStart()
{
    Session s(m_ini);
    QVERIFY(s.view.showGrid());
    QCOMPARE(s.view.frameShape(), QFrame::NoFrame);
    // 17 is the first-start row height, and the same value Par défaut puts back in
    // defaultsThenCancelChangesNothing.
    QCOMPARE(s.view.rowHeight(0), 17);
    QCOMPARE(s.highlight(QPalette::Inactive), systemHighlight(s.view));
    QVERIFY(s.presentation.boldType());
    QVERIFY(s.presentation.coteColumn());
    QVERIFY(!s.box("Sel")->isChecked());
    // The colour can be chosen before the tick is given.
    QVERIFY(s.cl()->isEnabled());
    QCOMPARE(s.cl()->color(), systemHighlight(s.view));
    // The dialog's values are written back as soon as it is created.
    QCOMPARE(s.settings.text({Keys::LvParams, "Sel_Checked", {}}), QStringLiteral("False"));
    QCOMPARE(s.settings.text({Keys::LvParams, "Cl_SelectionColor", {}}), QStringLiteral("clHighlight"));
    QCOMPARE(s.settings.text({Keys::LvParams, "bold_Checked", {}}), QStringLiteral("True"));
    QCOMPARE(s.settings.text({Keys::LvParams, "colonne_Checked", {}}), QStringLiteral("True"));
}

void TestLvParams::okAppliesAndStoresStrings()
{
    Session s(m_ini);
    // Exactly one emission is expected for all seven changes, so the changes must be applied
    // together on OK and not one by one as the controls change.
    QSignalSpy changed(&s.presentation, &ListPresentation::changed);
    // Stands in for the colour dialog: any click on Cl yields this colour at once.
    ColorButton::setChooser([](QWidget*, const QColor&) { return QColor(0x12, 0x34, 0x56); });
    s.dialog->show();
    s.box("grid")->setChecked(false);
    s.box("bord")->setChecked(true);
    s.h()->setValue(25);
    s.box("Sel")->setChecked(true);
    QVERIFY(s.cl()->isEnabled());
    s.click("Cl");
    s.box("bold")->setChecked(false);
    s.box("colonne")->setChecked(false);

    s.click("OK");

    QVERIFY(!s.dialog->isVisible());
    QCOMPARE(s.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!s.view.showGrid());
    QVERIFY(s.view.frameShape() != QFrame::NoFrame);
    QCOMPARE(s.view.rowHeight(0), 25);
    QCOMPARE(s.highlight(QPalette::Active), QColor(0x12, 0x34, 0x56));
    QCOMPARE(s.highlight(QPalette::Inactive), QColor(0x12, 0x34, 0x56));
    QVERIFY(!s.presentation.boldType());
    QVERIFY(!s.presentation.coteColumn());

    // Grid, border and height go under Keys::Main and the rest under Keys::LvParams, each stored
    // as text. The chosen colour 0x12,0x34,0x56 is expected as $00563412, with its three
    // components in reverse order behind 00.
    const QList<std::pair<SettingKey, QString>> stored{
        {{Keys::Main, "ListView_GridLines", {}}, "False"},
        {{Keys::Main, "ListView_BorderStyle", {}}, "bsSingle"},
        {{Keys::Main, "ListView_ItemHeight", {}}, "25"},
        {{Keys::LvParams, "Sel_Checked", {}}, "True"},
        {{Keys::LvParams, "Cl_SelectionColor", {}}, "$00563412"},
        {{Keys::LvParams, "bold_Checked", {}}, "False"},
        {{Keys::LvParams, "colonne_Checked", {}}, "False"}};
    for (const auto& [key, text] : stored)
        QCOMPARE(s.settings.text(key), text);
}

void TestLvParams::restartRestores()
{
    {
        Session s(m_ini);
        s.dialog->show();
        s.box("grid")->setChecked(false);
        s.box("bord")->setChecked(true);
        s.h()->setValue(40);
        s.box("Sel")->setChecked(true);
        s.cl()->setColor(Qt::red);
        s.box("colonne")->setChecked(false);
        s.click("OK");
    }
    Session s(m_ini);
    QVERIFY(!s.view.showGrid());
    QVERIFY(s.view.frameShape() != QFrame::NoFrame);
    QCOMPARE(s.view.rowHeight(0), 40);
    QCOMPARE(s.highlight(QPalette::Inactive), QColor(Qt::red));
    // bold was never touched in the first session, so it keeps its default of ticked across the
    // restart.
    QVERIFY(s.presentation.boldType());
    QVERIFY(!s.presentation.coteColumn());
    // A named colour such as red is expected to be stored by name, not as a number.
    QCOMPARE(s.settings.text(Keys::ClSelectionColor), QStringLiteral("clRed"));

    s.dialog->show();
    QVERIFY(!s.box("grid")->isChecked());
    QVERIFY(s.box("bord")->isChecked());
    QCOMPARE(s.h()->value(), 40);
    QVERIFY(s.box("Sel")->isChecked());
    QCOMPARE(s.cl()->color(), QColor(Qt::red));
    QVERIFY(s.box("bold")->isChecked());
    QVERIFY(!s.box("colonne")->isChecked());
}

void TestLvParams::defaultsThenCancelChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Annuler") << "Annuler";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close";
}

void TestLvParams::defaultsThenCancelChangesNothing()
{
    QFETCH(QString, how);
    Session s(m_ini);
    // The custom values are applied straight through the presentation and synced, so the baseline
    // lives both in the view and in the file before the dialog opens.
    ListViewParams custom;
    custom.gridLines = false;
    custom.border = true;
    custom.itemHeight = 33;
    custom.customSelection = true;
    custom.selectionColor = ColorText::fromColor(QColor(0, 128, 0));
    custom.boldType = false;
    custom.coteColumn = false;
    s.presentation.apply(custom);
    QVERIFY(s.settings.sync());
    const QStringList before = state(s);
    // The raw bytes are taken after sync so that the comparison at the end catches any rewrite,
    // even one with the same values.
    const QByteArray stored = fileBytes(m_ini);

    s.dialog->show();
    // Par défaut only resets the controls; the checks that follow show it applies nothing and
    // stores nothing.
    s.click("ParDefaut");
    QVERIFY(s.box("grid")->isChecked());
    QVERIFY(!s.box("bord")->isChecked());
    QCOMPARE(s.h()->value(), 17);
    QVERIFY(!s.box("Sel")->isChecked());
    QCOMPARE(s.cl()->color(), systemHighlight(s.view));
    QVERIFY(s.box("bold")->isChecked());
    QVERIFY(s.box("colonne")->isChecked());
    QCOMPARE(state(s), before); // nothing applied before OK

    // Cancel button, Escape and the window's close box must all reject the dialog the same way.
    if (how == "Annuler")
        s.click("Annuler");
    else if (how == "Escape")
        QTest::keyClick(s.dialog.get(), Qt::Key_Escape);
    else
        s.dialog->close();

    QVERIFY(!s.dialog->isVisible());
    QCOMPARE(s.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(state(s), before);
    // Besides what the view shows, the presentation's own parameters must still equal the custom
    // set field for field.
    QCOMPARE(s.presentation.params(), custom);
    QVERIFY(s.settings.sync());
    QCOMPARE(fileBytes(m_ini), stored);
    // Opened again, the dialog shows what is in force, not the defaults.
    s.dialog->show();
    QVERIFY(!s.box("grid")->isChecked());
    QVERIFY(s.box("bord")->isChecked());
    QCOMPARE(s.h()->value(), 33);
    QVERIFY(s.box("Sel")->isChecked());
    QCOMPARE(s.cl()->color(), QColor(0, 128, 0));
    QVERIFY(!s.box("bold")->isChecked());
    QVERIFY(!s.box("colonne")->isChecked());
}

void TestLvParams::selectionColourOnlyWhenTicked_data()
{
    QTest::addColumn<bool>("sel");
    QTest::addColumn<QString>("storedSel");
    QTest::newRow("ticked: the colour of Cl") << true << "True";
    QTest::newRow("not ticked: the system colour, Cl kept") << false << "False";
}

void TestLvParams::selectionColourOnlyWhenTicked()
{
    QFETCH(bool, sel);
    QFETCH(QString, storedSel);
    Session s(m_ini);
    ColorButton::setChooser([](QWidget*, const QColor&) { return QColor(Qt::yellow); });
    s.dialog->show();
    if (sel)
        QTest::mouseClick(s.box("Sel"), Qt::LeftButton, {}, QPoint(4, s.box("Sel")->height() / 2));
    QCOMPARE(s.box("Sel")->isChecked(), sel);
    // The colour button answers whatever the tick; the tick decides what is applied.
    s.click("Cl");
    QCOMPARE(s.cl()->color(), QColor(Qt::yellow));
    s.click("OK");

    const QColor expected = sel ? QColor(Qt::yellow) : systemHighlight(s.view);
    QCOMPARE(s.highlight(QPalette::Active), expected);
    QCOMPARE(s.highlight(QPalette::Inactive), expected);
    QCOMPARE(s.settings.text(Keys::SelChecked), storedSel);
    // Both rows store clYellow: the colour of Cl is saved even when unticked, and only what is
    // applied to the list follows the tick.
    QCOMPARE(s.settings.text(Keys::ClSelectionColor), QStringLiteral("clYellow"));
}

void TestLvParams::untouchedSystemColourStaysSystem()
{
    Session s(m_ini);
    s.dialog->show();
    // Ticking Sel without choosing a colour leaves Cl at the system colour, which is stored as
    // clHighlight and applied as the system highlight.
    s.box("Sel")->setChecked(true);
    s.click("OK");
    QCOMPARE(s.settings.text(Keys::ClSelectionColor), QStringLiteral("clHighlight"));
    QCOMPARE(s.highlight(QPalette::Inactive), systemHighlight(s.view));
}

void TestLvParams::openingReadsTheList()
{
    Session s(m_ini);
    // These changes go to the view directly and are never stored, so the controls can only show
    // them if the dialog reads the list itself when it opens.
    s.view.setShowGrid(false);
    s.view.setFrameShape(QFrame::StyledPanel);
    s.view.verticalHeader()->setDefaultSectionSize(21);
    s.dialog->show();
    QVERIFY(!s.box("grid")->isChecked());
    QVERIFY(s.box("bord")->isChecked());
    QCOMPARE(s.h()->value(), 21);
}

void TestLvParams::colourDialogCancelKeepsColour()
{
    Session s(m_ini);
    s.dialog->show();
    s.box("Sel")->setChecked(true);
    s.cl()->setColor(Qt::blue);
    QColor offered;
    // Returning an invalid QColor is how the chooser reports a cancel. offered records the colour
    // it was handed, to show the current colour is what gets offered.
    ColorButton::setChooser([&offered](QWidget*, const QColor& current) {
        offered = current;
        return QColor();
    });
    s.click("Cl");
    QCOMPARE(offered, QColor(Qt::blue));
    QCOMPARE(s.cl()->color(), QColor(Qt::blue));
    s.click("OK");
    QCOMPARE(s.settings.text(Keys::ClSelectionColor), QStringLiteral("clBlue"));
}

QTEST_MAIN(TestLvParams)
#include "tst_lvparams.moc"
