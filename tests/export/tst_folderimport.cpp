/*
 * Calls FolderImport::run directly on a fresh fixture collection opened in a CollectionSession,
 * for both data files and CSV files. The Result's folder index, messages and nameInUse flag are
 * checked, along with the files on disk. Every refused import must leave the four folders,
 * Dossiers.pmd and the data directory as they were. An accepted one must append the new folder at
 * index 4. The CSV cases cover encodings, content that is not text or cannot be stored, a full
 * disk under a file size limit, and names that are taken or leave the collection. separator is
 * passed in as 0, and a CSV import sets it to the separator it found.
 */
#include "collectionfixture.h"
#include "export/folderimport.h"
#include "filesizelimit.h"
#include "store/codec.h"
#include "store/collectionfiles.h"
#include "store/collectionsession.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <QtTest>

namespace {

QByteArray encoded(QStringConverter::Encoding encoding, const QString& text, bool bom)
{
    // With bom true the encoder writes a byte order mark before the text; otherwise the bytes are
    // the bare encoding.
    QStringEncoder encoder(encoding,
                           bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

// Two ";"-separated lines, one field quoted, using only characters that Windows-1252 has, so every
// encoding below must import alike.
const QString kAccented = QStringLiteral("Pièce;2,5 €;\"Côte d'Ivoire\"\r\nŒuvre;à voir;x\r\n");

} // namespace

// The imports as both the window and the command line run them.
class TestFolderImport : public QObject
{
    Q_OBJECT

    QString source(const QString& name, const QByteArray& bytes)
    {
        // Sources go into one temporary directory shared by all tests; a repeated name overwrites
        // the earlier file.
        const QString path = m_sources.filePath(name);
        writeFile(path, bytes);
        return path;
    }

    static void open(CollectionSession& session, const Collection& c)
    {
        // The tree is read after opening, so run sees the four existing folders before it adds
        // one.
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
        QTest::addColumn<QStringList>("refs"); // of the new folder's file, when one is made
        const ItemList two = {coin("1", "a", ""), coin("2", "b", "")};
        const QByteArray list = ListFile::serialize(two);
        // Kind 1 is a data file and kind 2 a CSV file, cast to FolderImport::Kind in the test.
        QTest::newRow("data file") << 1 << list << QString() << QStringList{"1", "2"};
        QTest::newRow("data file not a list file")
            << 1 << QByteArray("pas une liste") << FolderImport::kBadDataFile << QStringList();
        // A serialized list with its last five bytes removed is refused like a file that is no
        // list at all.
        QTest::newRow("data file cut short")
            << 1 << list.chopped(5) << FolderImport::kBadDataFile << QStringList();
        QTest::newRow("data file missing")
            << 1 << QByteArray("<missing>") << FolderImport::kBadDataFile << QStringList();
        QTest::newRow("csv") << 2 << QByteArray("X1;a\r\nX2;b\r\n") << QString() << QStringList{"X1", "X2"};
        QTest::newRow("csv missing") << 2 << QByteArray("<missing>") << FolderImport::kBadCsv
                                     << QStringList();
    }
    void importOutcomes()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(QStringList, refs);
        Collection c;
        CollectionSession session;
        open(session, c);
        // "<missing>" selects a path that is never written.
        const QString path = file == "<missing>" ? m_sources.filePath("none") : source("in", file);
        char separator = 0;
        const FolderImport::Result result =
            FolderImport::run(session, FolderImport::Kind(kind), path, "Nouveau", separator);
        QStringList shown;
        for (const auto& m : result.messages)
            shown << m.text;
        QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            // A refused file leaves the collection as it was.
            QCOMPARE(result.folder, -1);
            QCOMPARE(session.tree().count(), 4);
            QCOMPARE(readAll(c.data() + "Dossiers.pmd"), c.tree);
            QVERIFY(!QFile::exists(c.data() + "Nouveau.pmf"));
            return;
        }
        // The new folder takes index 4, after the four existing ones, and its name is appended
        // after Billets in the tree file.
        QCOMPARE(result.folder, 4);
        QCOMPARE(session.tree().at(4).name, QStringLiteral("Nouveau"));
        QVERIFY(readAll(c.data() + "Dossiers.pmd").endsWith("Billets\r\nNouveau\r\n"));
        const CollectionSession::FolderItems items = session.readFolder(4);
        QCOMPARE(captions(items.items), refs);
        QVERIFY(!items.damaged);
        // A data file is copied byte for byte.
        if (kind == 1)
            QCOMPARE(readAll(c.data() + "Nouveau.pmf"), file);
    }

    // Text from other programs becomes the collection's Windows-1252.
    void csvEncodings_data()
    {
        QTest::addColumn<QByteArray>("file");
        using E = QStringConverter::Encoding;
        // The same text in six encodings, UTF-16 LE without a mark among them, must all give the
        // same two items.
        QTest::newRow("Windows-1252") << Cp1252::encode(kAccented);
        QTest::newRow("UTF-8 with BOM") << encoded(E::Utf8, kAccented, true);
        QTest::newRow("UTF-8 without BOM") << encoded(E::Utf8, kAccented, false);
        QTest::newRow("UTF-16 LE with BOM") << encoded(E::Utf16LE, kAccented, true);
        QTest::newRow("UTF-16 BE with BOM") << encoded(E::Utf16BE, kAccented, true);
        QTest::newRow("UTF-16 LE without BOM") << encoded(E::Utf16LE, kAccented, false);
    }
    void csvEncodings()
    {
        QFETCH(QByteArray, file);
        Collection c;
        CollectionSession session;
        open(session, c);
        char separator = 0;
        const FolderImport::Result result =
            FolderImport::run(session, FolderImport::Kind::Csv, source("in.csv", file), "Nouveau", separator);
        QVERIFY(result.messages.isEmpty());
        QCOMPARE(separator, ';');
        const ItemList items = session.readFolder(result.folder).items;
        QCOMPARE(items.size(), 2);
        // Expected captions and values are stored Windows-1252 bytes, and the quoted field has
        // lost its quotes.
        QCOMPARE(items[0].caption(), QByteArrayView("Pi\xE8"
                                                    "ce"));
        QCOMPARE(items[0].values(), (QList<QByteArray>{"2,5 \x80", "C\xF4te d'Ivoire"}));
        QCOMPARE(items[1].caption(), QByteArrayView("\x8C"
                                                    "uvre"));
        QCOMPARE(items[1].values(), (QList<QByteArray>{"\xE0 voir", "x"}));
    }

    // Files that are no text, or whose text cannot be stored, make nothing.
    void hostileCsvIsRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        using E = QStringConverter::Encoding;
        // Messages for content that is not text start with kBadCsv and a newline, followed by the
        // detail.
        const QString notCsv = FolderImport::kBadCsv + u'\n';
        // The explicit length 11 keeps the NUL and the bytes after it, which the string literal
        // alone would cut off.
        QTest::newRow("NUL bytes") << QByteArray("a;b\r\nc\0;d\r\n", 11)
                                   << notCsv + "Il contient des octets nuls (ligne 2).";
        QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Filter /FlateDecode >>\nstream\n";
        // qCompress puts a 4-byte length before the compressed data; mid(4) drops it, leaving
        // bytes like a real compressed stream.
        pdf += qCompress(QByteArray("BT /F1 12 Tf 72 712 Td (Inventaire) Tj ET").repeated(4)).mid(4);
        pdf += "\nendstream\nendobj\n";
        // An empty message means only the kBadCsv prefix is checked, since the first control
        // character found in binary bytes varies.
        QTest::newRow("PDF") << pdf << QString();
        QByteArray noise(2000, Qt::Uninitialized);
        // A fixed seed gives the same 2000 bytes on every run.
        QRandomGenerator random(20240601);
        for (char& b : noise)
            b = char(random.bounded(256));
        QTest::newRow("random bytes") << noise << QString();
        QTest::newRow("control character") << QByteArray("a;b\r\nc;\x1B[31md\r\n")
                                           << notCsv + "La ligne 2 contient le caractère de contrôle U+001B.";
        // These characters decode correctly but have no Windows-1252 byte. The message names the
        // character and its line in the source file.
        QTest::newRow("UTF-8 character Windows-1252 lacks")
            << encoded(E::Utf8, "Pièce;1\r\n50 złotych;2\r\n", false)
            << "Le caractère « ł » (ligne 2 du fichier source) ne peut pas être enregistré.";
        QTest::newRow("UTF-16 character Windows-1252 lacks")
            << encoded(E::Utf16BE, "a;1\r\nb;2\r\nc ★;3\r\n", true)
            << "Le caractère « ★ » (ligne 3 du fichier source) ne peut pas être enregistré.";
        QTest::newRow("broken UTF-8 after its BOM")
            << QByteArray("\xEF\xBB\xBF"
                          "a;1\r\nb\xC3;2\r\n")
            << notCsv + "La ligne 2 n'est pas un texte UTF-8 valable.";
        QTest::newRow("UTF-16 with a lone surrogate")
            << QByteArray("\xFF\xFE"
                          "a\0;\0\x00\xD8\r\0\n\0",
                          12)
            << notCsv + "La ligne 1 n'est pas un texte UTF-16 valable.";
    }
    void hostileCsvIsRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        Collection c;
        CollectionSession session;
        open(session, c);
        char separator = 0;
        const FolderImport::Result result =
            FolderImport::run(session, FolderImport::Kind::Csv, source("in.csv", file), "Nouveau", separator);
        // Every refusal gives no folder and exactly one message, of kind Error.
        QCOMPARE(result.folder, -1);
        QCOMPARE(result.messages.size(), 1);
        QCOMPARE(result.messages[0].kind, CollectionSession::Outcome::Kind::Error);
        // Binary files: any control character found first is named.
        if (message.isEmpty())
            QVERIFY2(result.messages[0].text.startsWith(FolderImport::kBadCsv + "\n"),
                     qPrintable(result.messages[0].text));
        else
            QCOMPARE(result.messages[0].text, message);
        QCOMPARE(session.tree().count(), 4);
        QCOMPARE(readAll(c.data() + "Dossiers.pmd"), c.tree);
        QVERIFY(!QFile::exists(c.data() + "Nouveau.pmf"));
    }

    // The disk's own message, and no half-made folder.
    void fullDisk_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("file");
        ItemList many;
        // 300 items, like 300 lines of about 40 bytes, make a file well over the 4096-byte limit.
        for (int i = 0; i < 300; ++i)
            many << coin(QByteArray::number(i).constData(), "1 franc Semeuse", "2,5 \x80");
        QTest::newRow("data file") << 1 << ListFile::serialize(many);
        QTest::newRow("csv") << 2 << QByteArray("001;1 franc Semeuse;1960;;;2,5 \x80;1\r\n").repeated(300);
    }
    void fullDisk()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, file);
        Collection c;
        const QString path = source("in", file);
        // The whole session runs inside underFileSizeLimit, so the write of the new folder hits
        // the limit. The outcome comes back as bytes of the form "folder|messages".
        const QByteArray answer = underFileSizeLimit(4096, [&] {
            CollectionSession session;
            open(session, c);
            char separator = 0;
            const FolderImport::Result result =
                FolderImport::run(session, FolderImport::Kind(kind), path, "Nouveau", separator);
            QStringList shown;
            for (const auto& m : result.messages)
                shown << m.text;
            return QByteArray::number(result.folder) + '|' + shown.join(u'|').toUtf8();
        });
        const QString text = QString::fromUtf8(answer);
        // A folder of -1 and exactly one '|' mean one message, which must carry the system's own
        // text rather than a bad-file message.
        QVERIFY2(text.startsWith("-1|") && text.count(u'|') == 1, qPrintable(text));
        QVERIFY2(text.contains("le fichier est trop grand"), qPrintable(text));
        QVERIFY2(!text.contains(FolderImport::kBadDataFile) && !text.contains(FolderImport::kBadCsv),
                 qPrintable(text));
        QCOMPARE(readAll(c.data() + "Dossiers.pmd"), c.tree);
        QVERIFY(!QFile::exists(c.data() + "Nouveau.pmf"));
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
        // The collection's parent directory must not receive the file that "../dehors" would name.
        QVERIFY(!QFile::exists(c.dir.path() + "/dehors.pmf"));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFolderImport)
#include "tst_folderimport.moc"
