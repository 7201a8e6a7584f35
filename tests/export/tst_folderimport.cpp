#include "collectionfixture.h"
#include "export/folderimport.h"
#include "store/collectionfiles.h"
#include "store/collectionsession.h"

#include <QtTest>

// The imports as both the window and the command line run them.
class TestFolderImport : public QObject
{
    Q_OBJECT

    QString source(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_sources.filePath(name);
        writeFile(path, bytes);
        return path;
    }

    static void open(CollectionSession& session, const Collection& c)
    {
        session.open(c.data());
        session.readTree();
    }

    QTemporaryDir m_sources;

private slots:
    void importOutcomes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("file"); // "<missing>" for none
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("refs"); // of the new folder's file
        QTest::addColumn<bool>("fileReads");
        const ItemList two = {coin("1", "a", ""), coin("2", "b", "")};
        QTest::newRow("data file") << 1 << ListFile::serialize(two) << QString() << QStringList{"1", "2"}
                                   << true;
        QTest::newRow("data file not a list file")
            << 1 << QByteArray("pas une liste") << FolderImport::kBadDataFile << QStringList() << false;
        QTest::newRow("data file missing")
            << 1 << QByteArray("<missing>") << FolderImport::kBadDataFile << QStringList() << true;
        QTest::newRow("csv") << 2 << QByteArray("X1;a\r\nX2;b\r\n") << QString() << QStringList{"X1", "X2"}
                             << true;
        QTest::newRow("csv missing") << 2 << QByteArray("<missing>") << FolderImport::kBadCsv << QStringList()
                                     << true;
    }
    void importOutcomes()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(QStringList, refs);
        QFETCH(bool, fileReads);
        Collection c;
        CollectionSession session;
        open(session, c);
        const QString path = file == "<missing>" ? m_sources.filePath("none") : source("in", file);
        char separator = 0;
        const FolderImport::Result result =
            FolderImport::run(session, FolderImport::Kind(kind), path, "Nouveau", separator);
        // The folder is made even when its file could not be filled.
        QCOMPARE(result.folder, 4);
        QCOMPARE(session.tree().at(4).name, QStringLiteral("Nouveau"));
        QVERIFY(readAll(c.data() + "Dossiers.pmd").endsWith("Billets\r\nNouveau\r\n"));
        QStringList shown;
        for (const auto& m : result.messages)
            shown << m.text;
        QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
        const CollectionSession::FolderItems items = session.readFolder(4);
        QCOMPARE(captions(items.items), refs);
        QCOMPARE(!items.damaged, fileReads);
    }

    void nameInUseWhateverTheCase()
    {
        Collection c;
        CollectionSession session;
        open(session, c);
        char separator = 0;
        const FolderImport::Result result = FolderImport::run(
            session, FolderImport::Kind::Csv, source("a.csv", "1;2\r\n"), "fRANCE", separator);
        QVERIFY(result.nameInUse);
        QCOMPARE(result.folder, -1);
        QCOMPARE(readAll(c.data() + "Dossiers.pmd"), c.tree);
        QCOMPARE(readAll(c.data() + "France.pmf"), c.france);
    }

    void namesThatLeaveTheCollectionAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "..";
        QTest::newRow("path") << "../dehors";
        QTest::newRow("empty") << "";
    }
    void namesThatLeaveTheCollectionAreRefused()
    {
        QFETCH(QString, name);
        Collection c;
        CollectionSession session;
        open(session, c);
        char separator = 0;
        const FolderImport::Result result = FolderImport::run(
            session, FolderImport::Kind::DataFile, source("a.pmf", ListFile::serialize({})), name, separator);
        QCOMPARE(result.folder, -1);
        QCOMPARE(readAll(c.data() + "Dossiers.pmd"), c.tree);
        QVERIFY(!QFile::exists(c.dir.path() + "/dehors.pmf"));
    }
};

QTEST_GUILESS_MAIN(TestFolderImport)
#include "tst_folderimport.moc"
