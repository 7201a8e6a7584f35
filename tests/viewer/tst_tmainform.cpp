/*
 * Tests for TMainform, the viewer window, over packages written by PackageWriter, and for
 * exportPackage, which writes packages from the main window. package() writes a package whose stub
 * is plain text, which the window loads from the temporary directory. ScriptedPrompter collects
 * the messages the code would show, so tests can check their text and kind, or check that none
 * appeared. RecordingShell collects the URLs that would be opened. answerBoxes, used in
 * refusalInARealBox, lets real message boxes be shown and answered.
 */
#include "modalboxes.h"
#include "packagefixture.h"
#include "recordingshell.h"
#include "scriptedprompter.h"
#include "testfiles.h"
#include "viewer/packagewriter.h"
#include "export/ui/packageexport.h"
#include "viewer/ui/tmainform.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Prompter::Kind is used as a data column in refusesWhatIsNoPackage_data.
Q_DECLARE_METATYPE(Prompter::Kind)

// Veraveri's window over packages written by the writer, and the export
// command that writes them from the main window.
class TestTMainform : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void showsThePackage();
    void longNameCut();
    void emptyFolder();
    void emailOpensMail_data();
    void emailOpensMail();
    void closes_data();
    void closes();
    void refusesWhatIsNoPackage_data();
    void refusesWhatIsNoPackage();
    void refusalInARealBox();
    void exportWarnsWithoutViewer();
    void exportSaysWhyItFailed();
    void exportWritesWhatTheViewerShows();
    void exportFindsTheViewerBesideTheProgram();

private:
    QString package(const ShownList& list, const QString& folder, const PersonalInfo& info);

    std::unique_ptr<QTemporaryDir> m_tmp;
};

namespace {

// Stops the whole run if no child has that object name, so a renamed widget gives a clear failure
// instead of a null dereference.
template <typename T> T* child(const QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no %s", name);
    return c;
}

QString label(const QWidget& w, const char* name)
{
    return child<QLabel>(w, name)->text();
}

} // namespace

void TestTMainform::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
}

// The stub file holds plain text, not a program. A failed write is only logged and the target is
// still returned, so the failure shows up when load fails.
QString TestTMainform::package(const ShownList& list, const QString& folder, const PersonalInfo& info)
{
    const QString stub = m_tmp->filePath(QStringLiteral("stub"));
    writeFile(stub, "not a program");
    const QString target = m_tmp->filePath(QStringLiteral("paquet.exe"));
    QString error;
    if (!PackageWriter::write(list, stub, folder, info, target, &error))
        qWarning() << error;
    return target;
}

void TestTMainform::showsThePackage()
{
    ScriptedPrompter prompter;
    TMainform w;
    // A good package loads without any message.
    QVERIFY(w.load(package(sampleList(), QStringLiteral("Pièces"), sampleInfo())));
    QVERIFY(prompter.shown.isEmpty());

    QCOMPARE(w.windowTitle(), QStringLiteral("Pièces - Pelmora"));
    // Loading a package sets the application name to the folder name.
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Pièces"));
    QCOMPARE(label(w, "heading"), QStringLiteral("Pièces"));
    QCOMPARE(label(w, "name"), QStringLiteral("Jean Dupré"));
    QCOMPARE(label(w, "email"), QStringLiteral("jean@exemple.fr"));
    // The window has a fixed size and a minimize button but no maximize button.
    QCOMPARE(w.size(), QSize(613, 433));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);

    auto* view = child<QTableView>(w, "ListView");
    // The list view sits at a fixed position and size inside the window.
    QCOMPARE(view->geometry(), QRect(10, 32, 590, 281));
    const QAbstractItemModel* m = view->model();
    QCOMPARE(m->columnCount(), 9);
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(m->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Remarques"));
    QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("002"));
    QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("Pièce 2"));
    QCOMPARE(m->index(2, 8).data().toString(), QStringLiteral("Remarque 3"));
    // The Cote column, index 5, is right-aligned.
    QCOMPARE(m->index(0, 5).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
             int(Qt::AlignRight));
    // Visible in the main window, the photo column is not shown here.
    QVERIFY(view->isColumnHidden(7));
    QCOMPARE(view->columnWidth(8), 120);
    QCOMPARE(view->columnWidth(1), 138);
    QVERIFY(view->showGrid());
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestTMainform::longNameCut()
{
    ScriptedPrompter prompter;
    TMainform w;
    QVERIFY(w.load(
        package(sampleList(), QStringLiteral("Pièces"), {QString(300, u'N'), {}, QString(260, u'e')})));
    QCOMPARE(label(w, "name"), QString(255, u'N'));
    QCOMPARE(label(w, "email"), QString(255, u'e'));
}

void TestTMainform::emptyFolder()
{
    ScriptedPrompter prompter;
    TMainform w;
    // No items and a default PersonalInfo still give all 9 column headers, with empty name and
    // e-mail labels.
    QVERIFY(w.load(package(sampleList(0), QStringLiteral("Vide"), {})));
    const QAbstractItemModel* m = child<QTableView>(w, "ListView")->model();
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(m->columnCount(), 9);
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Réf."));
    QCOMPARE(label(w, "name"), QString());
    QCOMPARE(label(w, "email"), QString());
}

void TestTMainform::emailOpensMail_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("opened");
    QTest::newRow("address") << "jean@exemple.fr"
                             << "mailto:jean@exemple.fr";
    // An empty address still opens a bare "mailto:".
    QTest::newRow("empty") << ""
                           << "mailto:";
}

void TestTMainform::emailOpensMail()
{
    QFETCH(QString, email);
    QFETCH(QString, opened);
    ScriptedPrompter prompter;
    RecordingShell shell;
    TMainform w;
    QVERIFY(w.load(package(sampleList(), QStringLiteral("Pièces"), {QStringLiteral("Jean"), {}, email})));
    w.show();
    // The clicks need a shown window, so the test waits until it is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* mail = child<QLabel>(w, "email");
    QCOMPARE(mail->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(mail, Qt::LeftButton);
    // One click on the e-mail label opens exactly one URL.
    QCOMPARE(shell.opened.size(), 1);
    QCOMPARE(shell.opened.first().toString(), opened);
    // The name beside it is no link.
    QTest::mouseClick(child<QLabel>(w, "name"), Qt::LeftButton);
    QCOMPARE(shell.opened.size(), 1);
}

void TestTMainform::closes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter in the list") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("Alt+F") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestTMainform::closes()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ScriptedPrompter prompter;
    TMainform w;
    QVERIFY(w.load(package(sampleList(), QStringLiteral("Pièces"), sampleInfo())));
    w.show();
    // Keys go to the focus widget only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QTableView>(w, "ListView")->setFocus();
    QVERIFY(QApplication::focusWidget());
    // Both Enter in the list and the Alt+F mnemonic close the window as accepted.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    // A mnemonic clicks its button as an animation does, once its timer ends.
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TestTMainform::refusesWhatIsNoPackage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Prompter::Kind>("kind");
    QTest::addColumn<QString>("text");

    // 4000 bytes of 0x7f, with no trailer after them.
    const QByteArray stub(4000, '\x7f');
    QTest::newRow("bare viewer") << stub << Prompter::Kind::Warning << TMainform::notPackageText();
    QTest::newRow("empty file") << QByteArray() << Prompter::Kind::Warning << TMainform::notPackageText();
    // le32(2006) and le32(9999) plus 1024 zero bytes form a trailer of the full 1032 bytes. The
    // file is 5032 bytes long, so offset 9999 lies past its end.
    QByteArray bad = stub + le32(2006) + le32(9999) + QByteArray(1024, '\0');
    QTest::newRow("offset past the end")
        << bad << Prompter::Kind::Error
        << TMainform::damagedText(
               QStringLiteral("la liste devrait commencer à l'octet 9999, hors du fichier."));
    // Offset 0 points at the stub's first 0x7f byte, where no stream signature can be read.
    bad = stub + le32(2006) + le32(0) + QByteArray(1024, '\0');
    QTest::newRow("no list at the offset")
        << bad << Prompter::Kind::Error << TMainform::damagedText(QStringLiteral("Format de flux incorrect"));
}

void TestTMainform::refusesWhatIsNoPackage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Prompter::Kind, kind);
    QFETCH(QString, text);
    const QString path = m_tmp->filePath(QStringLiteral("paquet.exe"));
    writeFile(path, bytes);
    ScriptedPrompter prompter;
    TMainform w;
    // load returns false and shows exactly one message.
    QVERIFY(!w.load(path));
    QCOMPARE(prompter.shownTexts(), QStringList{text});
    QCOMPARE(prompter.shown.first().kind, kind);
}

void TestTMainform::refusalInARealBox()
{
    const QString path = m_tmp->filePath(QStringLiteral("Veraveri"));
    writeFile(path, QByteArray(2000, '\x7f'));
    // Here there is no ScriptedPrompter, so a real QMessageBox appears and answerBoxes answers it
    // with Ok.
    const auto seen = answerBoxes({QMessageBox::Ok});
    TMainform w;
    QVERIFY(!w.load(path));
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->first().icon, QMessageBox::Warning);
    // The message is shown as plain text.
    QCOMPARE(seen->first().format, Qt::PlainText);
    QCOMPARE(seen->first().text, TMainform::notPackageText());
}

void TestTMainform::exportWarnsWithoutViewer()
{
    ScriptedPrompter prompter;
    const QString target = m_tmp->filePath(QStringLiteral("paquet.exe"));
    // The stub path given does not exist, so exportPackage refuses with a warning and writes
    // nothing.
    QVERIFY(!exportPackage(nullptr, prompter, sampleList(), QStringLiteral("Pièces"), sampleInfo(), target,
                           m_tmp->filePath(QStringLiteral("Veraveri.000"))));
    QCOMPARE(prompter.shownTexts(),
             QStringList{
                 QStringLiteral("Un fichier nécessaire à la création d'exécutables autonomes est manquant. "
                                "Réinstaller l'application va résoudre le problème.")});
    QCOMPARE(prompter.shown.first().kind, Prompter::Kind::Warning);
    QVERIFY(!QFile::exists(target));
}

void TestTMainform::exportSaysWhyItFailed()
{
    ScriptedPrompter prompter;
    const QString stub = m_tmp->filePath(QStringLiteral("Veraveri.000"));
    writeFile(stub, "stub");
    const QString target = m_tmp->filePath(QStringLiteral("absent/paquet.exe"));
    // The target directory does not exist, so creating the file fails and the error starts with
    // what could not be done.
    QVERIFY(!exportPackage(nullptr, prompter, sampleList(), QStringLiteral("Pièces"), sampleInfo(), target,
                           stub));
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown.first().kind, Prompter::Kind::Error);
    QVERIFY2(prompter.shown.first().text.startsWith(QStringLiteral("Impossible de créer le fichier")),
             qPrintable(prompter.shown.first().text));
}

void TestTMainform::exportWritesWhatTheViewerShows()
{
    ScriptedPrompter prompter;
    const QString stub = m_tmp->filePath(QStringLiteral("Veraveri.000"));
    writeFile(stub, "stub");
    const QString target = m_tmp->filePath(QStringLiteral("paquet.exe"));
    QVERIFY(
        exportPackage(nullptr, prompter, sampleList(), QStringLiteral("Pièces"), sampleInfo(), target, stub));
    QVERIFY(prompter.shown.isEmpty());
    // The written package begins with the stub's bytes and then opens in the window.
    QVERIFY(readAll(target).startsWith("stub"));
    TMainform w;
    QVERIFY(w.load(target));
    QCOMPARE(label(w, "heading"), QStringLiteral("Pièces"));
}

void TestTMainform::exportFindsTheViewerBesideTheProgram()
{
    // The build puts the viewer beside every program it makes, this test included.
    QCOMPARE(QFileInfo(PackageWriter::stubPath()).dir(), QDir(QCoreApplication::applicationDirPath()));
    QVERIFY2(QFile::exists(PackageWriter::stubPath()), qPrintable(PackageWriter::stubPath()));
    ScriptedPrompter prompter;
    const QString target = m_tmp->filePath(QStringLiteral("paquet.exe"));
    // No stub path is given here. The package still begins with the bytes at
    // PackageWriter::stubPath(), so that is the stub the export used.
    QVERIFY(exportPackage(nullptr, prompter, sampleList(), QStringLiteral("Pièces"), sampleInfo(), target));
    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(readAll(target).startsWith(readAll(PackageWriter::stubPath())));
}

QTEST_MAIN(TestTMainform)
#include "tst_tmainform.moc"
