/*
 * Checks the binary list format through ListFile: serialize and parse for exact bytes, round
 * trips, cut texts and damaged input, and LoadFromFile and SaveToFile for statuses, error messages
 * and what becomes of the caller's list. Reading a file is compared with parse on the same bytes,
 * including large files cut at many points, so the file reader and the in-memory parser must agree
 * record for record and on the reason. A run under a memory limit checks that a huge declared
 * count is refused with a message. ItemRecord's value accessors and default fields close the
 * tests.
 */
#include "store/listfile.h"

#include "processlimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Turns a spaced hex dump such as "08000000 00000000" into raw bytes, so each layout can be
// written field by field.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

ItemRecord item(const QByteArray& caption, const QList<QByteArray>& values)
{
    return ItemRecord(caption, values);
}

// Writes v as four little-endian bytes, the byte order the header fields use: le32(8) gives 08 00
// 00 00.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

} // namespace

class TestListFile : public QObject
{
    Q_OBJECT

private slots:
    void writesExactBytes_data();
    void writesExactBytes();
    void readsBackWhatItWrote_data();
    void readsBackWhatItWrote();
    void longTextsAreCutTo255();
    void ignoresBytesAfterLastRecord();
    void keepsTheFourNumbers();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();
    void readingInPiecesMatchesTheWholeFile_data();
    void readingInPiecesMatchesTheWholeFile();
    void listTooLargeForMemoryIsRefused_data();
    void listTooLargeForMemoryIsRefused();
    void missingFileLeavesListAlone();
    void existingFileReplacesList();
    void failedSaveReportsTheFile();
    void valueAccess();
};

void TestListFile::writesExactBytes_data()
{
    QTest::addColumn<ItemList>("list");
    QTest::addColumn<QByteArray>("bytes");

    // The header is the total size, itself included, then the record count, so an empty list is
    // just 8 bytes announcing 8 and 0.
    QTest::newRow("empty list") << ItemList{} << hex("08000000 00000000");
    // After the header come five 32-bit fields (0, -1, -1 as a fresh record has them, the value
    // count 2, then data 0), the caption as a length byte and "001", each value as a length byte
    // and its bytes, and two tail bytes per value: 8 + 20 + 4 + 2 + 1 + 4 = 39 = 0x27.
    QTest::newRow("one item, values A and empty")
        << ItemList{item("001", {"A", ""})}
        << hex("27000000 01000000 00000000 FFFFFFFF FFFFFFFF 02000000 00000000 03303031 0141 00 00000000");
    // With no values the record ends at its caption: 8 + 20 + 3 = 31 = 0x1F.
    QTest::newRow("record without values has no tail")
        << ItemList{item("ab", {})}
        << hex("1F000000 01000000 00000000 FFFFFFFF FFFFFFFF 00000000 00000000 026162");

    // Nineteen empty values take 19 length bytes and a 38-byte tail: 8 + 20 + 4 + 19 + 38 = 89 =
    // 0x59.
    QByteArray nineteen = hex("59000000 01000000 00000000 FFFFFFFF FFFFFFFF 13000000 00000000 03303031");
    nineteen += QByteArray(19, '\0') + QByteArray(38, '\0');
    QTest::newRow("19 empty values") << ItemList{item("001", QList<QByteArray>(19))} << nineteen;
}

void TestListFile::writesExactBytes()
{
    QFETCH(ItemList, list);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ListFile::serialize(list), bytes);

    ItemList back;
    QString why;
    // The same bytes must parse back to the same list, so the layout is fixed in both directions.
    QVERIFY2(ListFile::parse(bytes, back, &why), qPrintable(why));
    QCOMPARE(back, list);
}

void TestListFile::readsBackWhatItWrote_data()
{
    QTest::addColumn<ItemList>("list");

    // Every byte value 0..255 appears in captions and values, so no byte may be treated as a
    // terminator.
    QByteArray every(256, '\0');
    for (int i = 0; i < 256; ++i)
        every[i] = char(i);
    // A 200-byte caption, a 128-byte value, an empty value and CR LF, then a record with an empty
    // caption and no values.
    QTest::newRow("every byte, the undefined ones too")
        << ItemList{item(every.left(200), {every.mid(128), "", "\r\n"}), item("", {})};

    ItemList many;
    // Record i has i % 23 values of i % 7 bytes each, mixing records with no values and with many,
    // empty and filled.
    for (int i = 0; i < 300; ++i)
        many.append(item(QByteArray::number(i), QList<QByteArray>(i % 23, QByteArray(i % 7, 'x'))));
    QTest::newRow("300 records of varied shape") << many;
}

void TestListFile::readsBackWhatItWrote()
{
    QFETCH(ItemList, list);
    QTemporaryDir dir;
    // A non-ASCII file name must work for both saving and loading.
    const QString path = dir.filePath("Pièces.pmf");
    QString error;
    QVERIFY2(ListFile::SaveToFile(list, path, &error), qPrintable(error));

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray onDisk = f.readAll();
    f.close();

    ItemList back;
    QCOMPARE(ListFile::LoadFromFile(back, path, &error), ListFile::LoadStatus::Loaded);
    QCOMPARE(back, list);
    // Saving the reloaded list must give the same bytes again, so nothing read is lost or altered
    // by a second save.
    QVERIFY(ListFile::SaveToFile(back, path, &error));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), onDisk);
}

void TestListFile::longTextsAreCutTo255()
{
    // 255 is the longest text kept; 300 bytes are cut to their first 255 on writing, in captions
    // and values alike.
    const QByteArray exact(255, 'e'), longer(300, 'l');
    ItemList list{item(longer, {exact, longer})};
    ItemList back;
    QVERIFY(ListFile::parse(ListFile::serialize(list), back, nullptr));
    QCOMPARE(back[0].caption(), longer.left(255));
    QCOMPARE(back[0].value(0), exact);
    QCOMPARE(back[0].value(1), longer.left(255));
    // One length byte caps each text at 255: 21 fixed bytes with the caption's length byte, a
    // 255-byte caption, then per value a length byte, 255 bytes and a 2-byte tail.
    QCOMPARE(ListFile::serialize(list).size(), 8 + 21 + 255 + 2 * (255 + 3));
}

void TestListFile::ignoresBytesAfterLastRecord()
{
    QByteArray bytes = ListFile::serialize({item("001", {"A", ""})});
    // Offset 35 is the single record's 4-byte tail (39 - 4); other bytes there must not change
    // what is read.
    bytes.replace(35, 4, "\xAA\xBB\xCC\xDD");
    bytes += "trailing junk beyond the size";
    ItemList back;
    // Bytes past the size announced in the header are not read either.
    QVERIFY(ListFile::parse(bytes, back, nullptr));
    QCOMPARE(back, (ItemList{item("001", {"A", ""})}));
}

void TestListFile::keepsTheFourNumbers()
{
    ItemRecord r = item("x", {"y"});
    // Each field gets a value unlike its default, a negative one among them, and all four must
    // come back as set.
    r.imageIndex = 7;
    r.stateIndex = -5;
    r.overlayIndex = 123456;
    r.data = 0xDEADBEEF;
    ItemList back;
    QVERIFY(ListFile::parse(ListFile::serialize({r}), back, nullptr));
    QCOMPARE(back[0].imageIndex, 7);
    QCOMPARE(back[0].stateIndex, -5);
    QCOMPARE(back[0].overlayIndex, 123456);
    QCOMPARE(back[0].data, 0xDEADBEEFu);
}

void TestListFile::refusesDamagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("recordsKept");
    QTest::addColumn<QString>("reason");

    // Records of 31 and 28 bytes make the good file 8 + 31 + 28 = 67 bytes, the size quoted when
    // one byte is missing.
    const QByteArray good = ListFile::serialize({item("001", {"A", ""}), item("002", {"B"})});
    QByteArray shorter = good;
    shorter.chop(1);
    QTest::newRow("shorter than its size") << shorter << 0 << "taille annoncée est de 67 octets";
    QTest::newRow("empty file") << QByteArray() << 0 << "trop court";
    // A size below the 8-byte header, a negative size, a negative count and a count no file of
    // this size could hold are all refused before any record is read.
    QTest::newRow("size below the header") << (le32(6) + le32(0)) << 0 << "taille annoncée (6 octets)";
    QTest::newRow("negative size") << (le32(-8) + le32(0)) << 0 << "n'est pas valable";
    QTest::newRow("negative count") << (le32(8) + le32(-1)) << 0 << "nombre d'éléments (-1)";
    QTest::newRow("absurd count") << (le32(8) + le32(0x7FFFFFFF)) << 0 << "nombre d'éléments";

    QByteArray pastSize = good;
    // Size 50 ends inside the second record, which runs to 67, so the first record is kept and the
    // second is reported as running past.
    qToLittleEndian<qint32>(50, pastSize.data()); // cuts into the second record
    QTest::newRow("record runs past the size") << pastSize << 1 << "l'élément 2 dépasse";

    QByteArray hugeValues = good;
    // Offset 8 + 12 is the first record's value count; a huge or negative count makes that record
    // run past the file.
    qToLittleEndian<qint32>(0x7FFFFFFF, hugeValues.data() + 8 + 12);
    QTest::newRow("absurd value count") << hugeValues << 0 << "l'élément 1 dépasse";

    QByteArray negValues = good;
    qToLittleEndian<qint32>(-3, negValues.data() + 8 + 12);
    QTest::newRow("negative value count") << negValues << 0 << "l'élément 1 dépasse";

    // A size of 29 holds the 20 fixed bytes and one length byte, which then claims 200 caption
    // bytes that are not there.
    QByteArray longCaption = le32(8 + 21) + le32(1) + QByteArray(20, '\0') + QByteArray(1, char(200));
    QTest::newRow("caption longer than the file") << longCaption << 0 << "l'élément 1 dépasse";
}

void TestListFile::refusesDamagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, recordsKept);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath("Abîmé.pmf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    // The list starts with one old record; afterwards it holds only the records read before the
    // damage, so on failure the old contents are gone.
    ItemList list{item("old", {})};
    QString error;
    QCOMPARE(ListFile::LoadFromFile(list, path, &error), ListFile::LoadStatus::Failed);
    QCOMPARE(list.size(), recordsKept);
    // The message must give the reason, name the file and call it damaged.
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.contains("Abîmé.pmf"), qPrintable(error));
    QVERIFY2(error.contains("endommagé"), qPrintable(error));

    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes); // reading never writes back
}

void TestListFile::listTooLargeForMemoryIsRefused_data()
{
    QTest::addColumn<qint32>("count");
    QTest::addColumn<bool>("refused");
    // A valid file of empty items takes 21 bytes an item; in memory each
    // takes several times that.
    QTest::newRow("51 million empty items, 1 GiB") << 51000000 << true;
    // 51000000 * 21 + 8 = 1071000008 still fits a positive 32-bit size; a million items need
    // 21000008 bytes and must load.
    QTest::newRow("a million empty items") << 1000000 << false;
}

void TestListFile::listTooLargeForMemoryIsRefused()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than the limit");
#endif
    QFETCH(qint32, count);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString path = dir.filePath("Grand.pmf");
    {
        // Sparse: records of zeros are empty items.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is exactly as large as its header claims, so it is valid and every record is 21
        // zero bytes: an empty item.
        const qint32 size = 8 + count * 21;
        f.write(le32(size) + le32(count));
        QVERIFY(f.resize(size));
    }
    // A process limited to 2 GB, as under a memory cap: refused with the
    // reason, never ended by an allocation that fails.
    const QByteArray answer = underMemoryLimit(rlim_t(2) << 30, [&] {
        ItemList list;
        QString error;
        // The lambda gives back either the item count or the error text, one byte string to
        // compare after the limited run.
        if (ListFile::LoadFromFile(list, path, &error) == ListFile::LoadStatus::Loaded)
            return QByteArray::number(list.size()) + " items";
        return error.toUtf8();
    });
    if (refused) {
        // Only the start of the message is fixed: it names the file and the count, and the memory
        // estimate after it is left open.
        QVERIFY2(answer.startsWith("Le fichier \"" + path.toUtf8() +
                                   "\" est trop grand pour être ouvert : ses 51000000 éléments "
                                   "demanderaient "),
                 answer.constData());
    } else {
        QCOMPARE(answer, QByteArray::number(count) + " items");
    }
}

void TestListFile::readingInPiecesMatchesTheWholeFile_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Larger than a reading piece, with a record larger than a piece too, so
    // that records straddle the pieces' ends.
    ItemList many;
    // 12000 records of about 240 bytes each, plus one record of 5000 full-length values, itself
    // over 1 MiB, take the file past 3 MiB.
    for (int i = 0; i < 12000; ++i)
        many.append(
            item(QByteArray::number(i), {QByteArray(200, char('a' + i % 26)), QByteArray::number(i)}));
    // The big record sits in the middle, so records before and after it are read too.
    many.insert(6000, item("big", QList<QByteArray>(5000, QByteArray(255, 'x'))));
    const QByteArray good = ListFile::serialize(many);
    QVERIFY(good.size() > 3 * (1 << 20));
    QTest::newRow("whole") << good;
    // Zeros past the announced size must be ignored by the file reader as well.
    QTest::newRow("zero tail") << good + QByteArray(3000, '\0');
    // Each cut is tried two ways: the file is truncated, or its bytes stay and only the size field
    // shrinks; the cuts fall at 1 MiB, just past it, halfway and one byte short.
    for (qsizetype cut : {qsizetype(1) << 20, (qsizetype(1) << 20) + 7, good.size() / 2, good.size() - 1}) {
        QTest::addRow("cut at %lld", qint64(cut)) << good.left(cut);
        QByteArray smaller = good;
        qToLittleEndian<qint32>(qint32(cut), smaller.data());
        QTest::addRow("size field %lld", qint64(cut)) << smaller;
    }
    QByteArray hugeValues = good;
    // "\x03big" is the big record's length byte and caption, 20 bytes after the record's start, so
    // +12 reaches its value count.
    const qsizetype bigRecord = good.indexOf(QByteArray("\x03"
                                                        "big"));
    QVERIFY(bigRecord > 0);
    qToLittleEndian<qint32>(0x7FFFFFF0, hugeValues.data() + bigRecord - 20 + 12);
    QTest::newRow("absurd value count far in") << hugeValues;
}

void TestListFile::readingInPiecesMatchesTheWholeFile()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("Grand.pmf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();

    ItemList whole;
    QString reason;
    const bool parsed = ListFile::parse(bytes, whole, &reason);
    ItemList read;
    QString error;
    const ListFile::LoadStatus status = ListFile::LoadFromFile(read, path, &error);
    QCOMPARE(status, parsed ? ListFile::LoadStatus::Loaded : ListFile::LoadStatus::Failed);
    QCOMPARE(read.size(), whole.size());
    // Records read before a failure must match too, not only their number.
    QVERIFY(read == whole);
    // The file error wraps parse's reason and ends with it, so both readers report the same cause.
    if (!parsed)
        QVERIFY2(error.endsWith(reason), qPrintable(error + " / " + reason));

    // Written back in pieces, byte for byte what serialize gives.
    if (parsed) {
        // Saving in pieces must write exactly what serialize builds in one buffer.
        QVERIFY(ListFile::SaveToFile(read, path, &error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ListFile::serialize(whole));
    }
}

void TestListFile::missingFileLeavesListAlone()
{
    QTemporaryDir dir;
    ItemList list;
    for (int i = 0; i < 5; ++i)
        list.append(item(QByteArray::number(i), {}));
    const ItemList before = list;
    QString error;
    // A missing file has its own status: the list is left untouched and no error text is set.
    QCOMPARE(ListFile::LoadFromFile(list, dir.filePath("absent.pmf"), &error), ListFile::LoadStatus::Missing);
    QCOMPARE(list, before);
    QVERIFY(error.isEmpty());
}

void TestListFile::existingFileReplacesList()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.pmf");
    QVERIFY(ListFile::SaveToFile({item("new", {"v"})}, path, nullptr));
    ItemList list;
    for (int i = 0; i < 5; ++i)
        list.append(item(QByteArray::number(i), {}));
    // A loaded file replaces the five records rather than adding to them.
    QCOMPARE(ListFile::LoadFromFile(list, path, nullptr), ListFile::LoadStatus::Loaded);
    QCOMPARE(list, (ItemList{item("new", {"v"})}));
}

void TestListFile::failedSaveReportsTheFile()
{
    QTemporaryDir dir;
    // A plain file stands where the folder should be, so the save cannot create its file.
    QFile blocker(dir.filePath("pas-un-dossier"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    QVERIFY(!ListFile::SaveToFile({}, dir.filePath("pas-un-dossier/x.pmf"), &error));
    // The message starts with the cannot-create text and names the file.
    QVERIFY2(error.startsWith("Impossible de créer le fichier"), qPrintable(error));
    QVERIFY2(error.contains("x.pmf"), qPrintable(error));
}

void TestListFile::valueAccess()
{
    ItemRecord r = item("001", QList<QByteArray>{"a", "b", "c", "d", "e", "f", "g", "h"});
    // Indexes outside 0..count-1 read as an empty view.
    QCOMPARE(r.value(8), QByteArrayView());
    QCOMPARE(r.value(-1), QByteArrayView());
    QCOMPARE(r.value(7), QByteArrayView("h"));

    // Setting slot 10 of a record with 8 values grows it to 11, with slots 8 and 9 empty.
    r.setValue(10, "k");
    QCOMPARE(r.valueCount(), 11);
    QCOMPARE(r.value(9), QByteArrayView());
    QCOMPARE(r.value(10), QByteArrayView("k"));
    // Replacing a value with a longer one, or replacing the caption, leaves the other values as
    // they were.
    r.setValue(0, "longer first");
    QCOMPARE(r.value(0), QByteArrayView("longer first"));
    QCOMPARE(r.value(10), QByteArrayView("k"));
    r.setCaption("1200");
    QCOMPARE(r.caption(), QByteArrayView("1200"));
    QCOMPARE(r.value(1), QByteArrayView("b"));

    // setValueText stores one byte per character, as the expected bytes show, and valueText turns
    // them back into the same string.
    r.setValueText(2, QStringLiteral("Très beau €"));
    QCOMPARE(r.value(2), QByteArrayView("Tr\xE8s beau \x80"));
    QCOMPARE(r.valueText(2), QStringLiteral("Très beau €"));

    const ItemRecord fresh;
    // These defaults are the 0, -1, -1 and 0 seen in the record fields of writesExactBytes.
    QCOMPARE(fresh.imageIndex, 0);
    QCOMPARE(fresh.stateIndex, -1);
    QCOMPARE(fresh.overlayIndex, -1);
    QCOMPARE(fresh.data, 0u);
}

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
