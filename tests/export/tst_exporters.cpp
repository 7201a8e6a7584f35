/*
 * Tests the single Exporters table through which the window and the command line export, using a
 * two-item sample list built by standardList. It checks that every exporter is found by id and by
 * command-line name, and that each filter mentions its extension. It writes each kind into a
 * temporary folder and inspects the bytes. Further tests cover the empty-folder rule, the
 * package's viewer stub, removal of an old file and choosing spreadsheet columns by caption.
 */
#include "export/exporters.h"
#include "exportlists.h"
#include "store/listfile.h"
#include "viewer/packagewriter.h"
#include "xlsreader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two coins of France, the second one selected.
ShownList sample()
{
    // Values start at the Type column, so Réf. holds 001 and 002; the last argument selects row 1.
    return standardList({itemOf("001", {"\xC9" "cu", "1640", "TTB", "France", "12,5 \x80"}),
                         itemOf("002", {"Franc", "1960", "SUP", "France", "3 \x80"})},
                        {}, {1});
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // An empty array for an unreadable file, so a failed write shows up as a failed contains()
    // check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The one table of kinds the window and pelmora-cli both export through.
class TestExporters : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // A kind half added (a name, a filter or an extension missing or out of
    // step) would be offered in one place and refused in another.
    void everyKindIsFoundByEachOfItsNames()
    {
        QStringList filters;
        for (const Exporters::Exporter& e : Exporters::all()) {
            // byId must give back the very element of all(), compared by address.
            QCOMPARE(Exporters::byId(e.id), &e);
            QCOMPARE(Exporters::byCliName(e.cliName), &e);
            QVERIFY2(e.filter.contains(QStringLiteral("*") + e.extension), qPrintable(e.filter));
            // Only the package kind has no toDevice writer.
            QCOMPARE(e.toDevice == nullptr, e.id == Exporters::Package);
            filters << e.filter;
        }
        // filters() must list the filters of all() in the same order.
        QCOMPARE(Exporters::filters(), filters);
        // Ids run from 1 upward, so 0 and size + 1 both find nothing.
        QCOMPARE(Exporters::byId(0), nullptr);
        QCOMPARE(Exporters::byId(Exporters::all().size() + 1), nullptr);
        // Command-line names are matched exactly, so the upper-case XLS is unknown.
        QCOMPARE(Exporters::byCliName(QStringLiteral("XLS")), nullptr);

        // importerAt counts from 1 while importFilters() is indexed from 0, hence the i - 1.
        for (int i = 1; i <= Exporters::importers().size(); ++i) {
            const Exporters::Importer* importer = Exporters::importerAt(i);
            QCOMPARE(Exporters::importerForSuffix(importer->suffix), importer);
            QVERIFY(importer->filter.contains(QStringLiteral("*.") + importer->suffix));
            QCOMPARE(Exporters::importFilters().at(i - 1), importer->filter);
        }
        QCOMPARE(Exporters::importerForSuffix(QStringLiteral("xls")), nullptr);
    }

    void writers_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("cardRow");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QByteArray>("expected");
        // cardRow -1 exports the whole list; 1 exports the card of the second item.
        QTest::newRow("document") << int(Exporters::Document) << -1 << ',' << QByteArray("{\\rtf1");
        QTest::newRow("plain text, blank line after the header")
            << int(Exporters::PlainText) << -1 << ',' << QByteArray("\r\n001 ");
        QTest::newRow("web page of the folder")
            << int(Exporters::WebPage) << -1 << ',' << QByteArray("<title>Monnaies</title>");
        QTest::newRow("web page of the second item")
            << int(Exporters::WebPage) << 1 << ',' << QByteArray("<title>Franc 1960</title>");
        QTest::newRow("csv with the separator detected")
            << int(Exporters::Csv) << -1 << ';' << QByteArray("001;\xC9" "cu;1640;");
    }
    void writers()
    {
        QFETCH(int, id);
        QFETCH(int, cardRow);
        QFETCH(char, separator);
        QFETCH(QByteArray, expected);
        const ShownList list = sample();
        Exporters::Job job{list, QStringLiteral("Monnaies")};
        job.cardRow = cardRow;
        job.separator = separator;
        // Every photo is reported absent, so the page never looks for photos on disk.
        job.page.photoExists = [](const QString&) { return false; };
        const Exporters::Exporter& exporter = *Exporters::byId(id);
        const QString path = m_dir.filePath(QStringLiteral("x") + exporter.extension);
        QString error;
        QCOMPARE(Exporters::write(exporter, job, path, &error), Exporters::Result::Written);
        QVERIFY2(contents(path).contains(expected), contents(path).left(400).constData());
        if (id == Exporters::PlainText)
            QVERIFY(contents(path).split('\n').at(1).trimmed().isEmpty());
    }

    void dataFileGivesTheRowsBack()
    {
        const ShownList list = sample();
        const QString path = m_dir.filePath("x.pmf");
        QString error;
        // This Job is built from the list alone, so the other job fields keep their defaults.
        QCOMPARE(Exporters::write(*Exporters::byId(Exporters::DataFile), {list}, path, &error),
                 Exporters::Result::Written);
        ItemList rows;
        QVERIFY(ListFile::parse(contents(path), rows, &error));
        QCOMPARE(rows.size(), 2);
        // Rows come back in their order, the second captioned 002.
        QCOMPARE(rows.at(1).caption().toByteArray(), QByteArray("002"));
    }

    // The same rule for the window and the command line: no CSV file for an
    // empty folder, while every other kind still writes its empty table.
    void emptyFolder_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("file");
        QTest::newRow("csv") << int(Exporters::Csv) << false;
        QTest::newRow("document") << int(Exporters::Document) << true;
        QTest::newRow("data file") << int(Exporters::DataFile) << true;
    }
    void emptyFolder()
    {
        QFETCH(int, id);
        QFETCH(bool, file);
        const ShownList empty = standardList({});
        const Exporters::Exporter& exporter = *Exporters::byId(id);
        const QString path = m_dir.filePath(QStringLiteral("vide") + exporter.extension);
        QString error;
        // An empty CSV gives NothingToWrite, a result apart from Written and Failed.
        QCOMPARE(Exporters::write(exporter, {empty}, path, &error),
                 file ? Exporters::Result::Written : Exporters::Result::NothingToWrite);
        QCOMPARE(QFile::exists(path), file);
    }

    void packageStartsWithTheViewer()
    {
        // A small stub file stands in for the viewer; the package must begin with its bytes.
        const QString stub = m_dir.filePath("stub");
        QFile file(stub);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("VIEWER-STUB");
        file.close();
        const ShownList list = sample();
        Exporters::Job job{list, QStringLiteral("Monnaies")};
        job.stubPath = stub;
        const QString path = m_dir.filePath("p.exe");
        QString error;
        QCOMPARE(Exporters::write(*Exporters::byId(Exporters::Package), job, path, &error),
                 Exporters::Result::Written);
        QVERIFY(contents(path).startsWith("VIEWER-STUB"));
        QVERIFY(QFileInfo(path).isExecutable());

        // With no stub at that path the write fails, reports missingStubText and leaves no file.
        job.stubPath = m_dir.filePath("absent");
        const QString none = m_dir.filePath("none.exe");
        QCOMPARE(Exporters::write(*Exporters::byId(Exporters::Package), job, none, &error),
                 Exporters::Result::Failed);
        QCOMPARE(error, PackageWriter::missingStubText());
        QVERIFY(!QFile::exists(none));
    }

    // A directory under the chosen name cannot make way: it stays, and the
    // window and pelmora-cli both say which file.
    void oldFileRemoved()
    {
        const QString file = m_dir.filePath("ancien.txt");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        QString error;
        QVERIFY(Exporters::removeOld(file, &error));
        QVERIFY(!QFile::exists(file));
        QVERIFY(error.isEmpty());

        const QString directory = m_dir.filePath("dossier.txt");
        QVERIFY(QDir().mkdir(directory));
        // removeOld refuses a directory and names its path in the message.
        QVERIFY(!Exporters::removeOld(directory, &error));
        QCOMPARE(error, QStringLiteral("Impossible de supprimer le fichier \"%1\".").arg(directory));
        QVERIFY(QFileInfo(directory).isDir());
    }

    void chooseColumns_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QString>("error");
        // No captions gives columns 0 to 6: Photo and Remarques, at indexes 7 and 8, are never
        // offered.
        QTest::newRow("none named: all offered") << QStringList() << QList<int>{0, 1, 2, 3, 4, 5, 6} << QString();
        // A name given twice yields one column.
        QTest::newRow("named twice") << QStringList{"Type", "Type"} << QList<int>{1} << QString();
        QTest::newRow("photo not offered") << QStringList{"Type", "Photo"} << QList<int>() << "Champ inconnu : Photo.";
        QTest::newRow("remarks not offered") << QStringList{"Remarques"} << QList<int>() << "Champ inconnu : Remarques.";
        // Matching is case-sensitive, so type does not match Type.
        QTest::newRow("caption compared exactly") << QStringList{"type"} << QList<int>() << "Champ inconnu : type.";
    }
    void chooseColumns()
    {
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, columns);
        QFETCH(QString, error);
        QList<int> chosen;
        QString reason;
        // chooseColumns returns true exactly when no error is expected, and reason then stays
        // empty.
        QCOMPARE(Exporters::chooseColumns(sample(), captions, chosen, &reason), error.isEmpty());
        QCOMPARE(reason, error);
        if (error.isEmpty())
            QCOMPARE(chosen, columns);
    }

    void spreadsheetHasTheColumnsChosen()
    {
        const ShownList list = sample();
        Exporters::Job job{list};
        QString error;
        // Named in another order than the options dialog lists them.
        QVERIFY(Exporters::chooseColumns(list, {"Cote", "Réf."}, job.columns, &error));
        const QString path = m_dir.filePath("x.xls");
        QCOMPARE(Exporters::write(*Exporters::byId(Exporters::Spreadsheet), job, path, &error),
                 Exporters::Result::Written);
        const QList<QStringList> rows = sheetTexts(readWorkbook(path));
        QVERIFY(!rows.isEmpty());
        // Réf. comes before Cote, in the list's column order, though Cote was named first.
        QCOMPARE(rows.first(), (QStringList{"Réf.", "Cote"}));
    }
};

QTEST_GUILESS_MAIN(TestExporters)
#include "tst_exporters.moc"
