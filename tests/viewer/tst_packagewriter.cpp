/*
 * Tests for PackageWriter and PackageReader, working on whole package files. A package is the
 * stub's bytes, then the list stream written by PackageList, then a 1032-byte trailer. The trailer
 * holds a marker, the offset where the stream starts, and four text slots: folder, name, collector
 * type and e-mail. Each test writes through writePackage into its own temporary directory, then
 * compares raw bytes, reads the file back, or checks the error text and that no file was left.
 * damaged builds hand-made files and checks that reading from memory and reading from disk give
 * the same result and the same message.
 */
#include "filesizelimit.h"
#include "packagefixture.h"
#include "testfiles.h"
#include "viewer/packagelist.h"
#include "viewer/packagereader.h"
#include "viewer/packagewriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <QtTest>
#include <memory>

// The standalone package as a file: the stub whole, the list stream, the
// trailer, and what the viewer's reader makes of damaged ones.
class TestPackageWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void layout_data();
    void layout();
    void listStreamBytes();
    void columnsByIndex();
    void roundTrip();
    void keepsOnlyWhatTheViewerShows_data();
    void keepsOnlyWhatTheViewerShows();
    void emptyFolder();
    void executable();
    void missingStub();
    void unwritableTarget();
    void fullDisk_data();
    void fullDisk();
    void damaged_data();
    void damaged();

private:
    // A fresh directory for every test: nothing left by another one counts.
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Always points at m_tmp's path once init has run, so file names can be built with filePath.
    QDir m_dir;
    QByteArray writePackage(const QByteArray& stub, const ShownList& list, const QString& folder,
                            const PersonalInfo& info);
};

// Writes stub as "Veraveri.000" and the package as "paquet.exe" in the test directory, then
// returns the package's bytes. On failure it logs the error and returns an empty array. Every
// package carries at least its trailer, so an empty result can only mean a failed write.
QByteArray TestPackageWriter::writePackage(const QByteArray& stub, const ShownList& list,
                                           const QString& folder, const PersonalInfo& info)
{
    const QString stubPath = m_dir.filePath(QStringLiteral("Veraveri.000"));
    writeFile(stubPath, stub);
    const QString target = m_dir.filePath(QStringLiteral("paquet.exe"));
    QString error;
    if (!PackageWriter::write(list, stubPath, folder, info, target, &error)) {
        qWarning() << error;
        return {};
    }
    return readAll(target);
}

void TestPackageWriter::init()
{
    // A new QTemporaryDir replaces the old one, which deletes the previous test's files.
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_dir.setPath(m_tmp->path());
}

void TestPackageWriter::layout_data()
{
    // Each row gives the stub, folder and info written, and the exact trailer expected after the
    // stream.
    QTest::addColumn<QByteArray>("stub");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<PersonalInfo>("info");
    QTest::addColumn<QByteArray>("trailer");

    // 150001 bytes, so the stub takes several read blocks and ends partway through one. The i /
    // 251 term shifts the i * 7 pattern every 251 bytes, so a block copied twice or out of order
    // would not compare equal.
    QByteArray big(150001, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 + i / 251);

    // The trailer's second field is the stub size (5 here), which is where the stream begins. Text
    // is one byte per character, with è written as 0xe8.
    QTest::newRow("small stub") << QByteArray("MZ\0\1\2", 5) << "Pièces" << sampleInfo()
                                << le32(2006) + le32(5) +
                                       slot("Pi\xe8"
                                            "ces") +
                                       slot("Jean Dupr\xe9") + slot("Occasionnel") + slot("jean@exemple.fr");
    // A default PersonalInfo still yields "Professionnel" in the type slot, while the name and
    // e-mail slots stay empty.
    QTest::newRow("stub of several blocks")
        << big << "Billets" << PersonalInfo{}
        << le32(2006) + le32(150001) + slot("Billets") + slot("") + slot("Professionnel") + slot("");
    // With no stub the stream starts at offset 0, and all four slots are empty.
    QTest::newRow("empty stub") << QByteArray() << "" << PersonalInfo{"", "", ""}
                                << le32(2006) + le32(0) + slot("") + slot("") + slot("") + slot("");
    // Each slot keeps at most 255 bytes, so the 300 'n' come back as 255.
    QTest::newRow("300-character name cut to 255")
        << QByteArray("stub") << "Timbres" << PersonalInfo{QString(300, u'n'), "Débutant", "a@b.c"}
        << le32(2006) + le32(4) + slot("Timbres") + slot(QByteArray(255, 'n')) +
               slot("D\xe9"
                    "butant") +
               slot("a@b.c");
    // The folder loses its 256th character. The e-mail's 256th character is the € sign, so cutting
    // at 255 drops it.
    QTest::newRow("256-character folder and e-mail")
        << QByteArray("stub") << QString(256, u'f') << PersonalInfo{"x", "y", QString(255, u'e') + u'€'}
        << le32(2006) + le32(4) + slot(QByteArray(255, 'f')) + slot("x") + slot("y") +
               slot(QByteArray(255, 'e'));
    // € is written as the single byte 0x80, both in the folder and in the name.
    QTest::newRow("euro sign") << QByteArray("stub") << "Cote en €" << PersonalInfo{"€", "", ""}
                               << le32(2006) + le32(4) + slot("Cote en \x80") + slot("\x80") + slot("") +
                                      slot("");
}

void TestPackageWriter::layout()
{
    QFETCH(QByteArray, stub);
    QFETCH(QString, folder);
    QFETCH(PersonalInfo, info);
    QFETCH(QByteArray, trailer);

    const QByteArray package = writePackage(stub, sampleList(), folder, info);
    QVERIFY(!package.isEmpty());
    // 8 bytes of marker and offset plus four slots taking 1024 bytes between them, whatever text
    // they hold.
    QCOMPARE(trailer.size(), 1032);
    QCOMPARE(package.left(stub.size()), stub);
    QCOMPARE(package.right(1032), trailer);
    QByteArray stream;
    QVERIFY(PackageList::fromShown(sampleList()).write(stream, nullptr));
    // Whatever lies between the stub and the trailer must be exactly the stream PackageList writes
    // for the same list.
    QCOMPARE(package.mid(stub.size(), package.size() - stub.size() - 1032), stream);
}

// One column of each kind and one item holding a value and an empty one.
void TestPackageWriter::listStreamBytes()
{
    // Item "001" has value "A" and an empty second value, with data 7.
    ItemRecord item("001", {"A", ""});
    item.data = 7;
    const ShownList list({{0, "Réf.", 50, false},
                          {1, "Type", 120, false},
                          {2, "Année", 0, true},
                          {3, "Etat", 50, false},
                          {4, "Pays", 50, false},
                          {5, "Cote", 300, false}},
                         {item});
    QByteArray stream;
    QVERIFY(PackageList::fromShown(list).write(stream, nullptr));

    // ss writes a one-byte length before its bytes.
    auto ss = [](const QByteArray& s) { return char(s.size()) + s; };
    // Caption is a string property: its name, then tag 0x06, then the text.
    auto caption = [&](const QByteArray& c) { return ss("Caption") + '\x06' + ss(c); };
    // The items block is compared as raw bytes; its length is written as le32 just before it.
    const QByteArray items = QByteArray::fromHex("27000000 01000000"
                                                 "00000000 ffffffff ffffffff 02000000 07000000"
                                                 "03303031 0141 00"
                                                 "ffff ffff");
    // Columns at width 50 carry no Width property. Type's 120 fits one byte after tag 0x02, and
    // Cote's 300 takes two little-endian bytes (2c01) after tag 0x03. Année is hidden, so its
    // Width is written as 0 even though it was given 0. Only Cote, column 5, gets an Alignment of
    // taRightJustify.
    const QByteArray expected =
        "TPF0" + ss("TPowerListView") + ss("ListView") + ss("ViewStyle") + '\x07' + ss("vsReport") +
        ss("GridLines") + '\x09' + ss("RowSelect") + '\x09' + ss("ReadOnly") + '\x09' + ss("Columns") +
        '\x0e' + '\x01' +
        caption("R\xe9"
                "f.") +
        '\0' + '\x01' + caption("Type") + ss("Width") + '\x02' + '\x78' + '\0' + '\x01' +
        caption("Ann\xe9"
                "e") +
        ss("Width") + '\x02' + '\0' + '\0' + '\x01' + caption("Etat") + '\0' + '\x01' + caption("Pays") +
        '\0' + '\x01' + caption("Cote") + ss("Width") + '\x03' + QByteArray::fromHex("2c01") +
        ss("Alignment") + '\x07' + ss("taRightJustify") + '\0' + '\0' + ss("Items.Data") + '\x0a' +
        le32(items.size()) + items + '\0' + '\0';
    // Comparing hex dumps shows the first differing byte in the failure message.
    QCOMPARE(stream.toHex(' '), expected.toHex(' '));
}

// Value k must stay under column k + 1 whatever order the window shows them in.
void TestPackageWriter::columnsByIndex()
{
    // Column ids are 0, 6, 2 and 1, in that shown order. Hidden Année has width 0, and no column
    // has id 3, 4 or 5.
    const ShownList list(
        {{0, "Réf.", 60, false}, {6, "Quantité", 40, false}, {2, "Année", 70, true}, {1, "Type", 80, false}},
        {});
    const PackageList p = PackageList::fromShown(list);
    using A = PackageList::Alignment;
    // Id 6 is the highest, so the list grows to 7 columns. The missing ids 3 to 5 become empty,
    // zero-width columns. Alignment goes by position: 5 and 6 are right-aligned even though column
    // 5 is empty, and Année stays left-aligned. Hidden Année's width is 0.
    const QList<PackageList::Column> expected{
        {"Réf.", 60, A::Left}, {"Type", 80, A::Left}, {"Année", 0, A::Left},     {"", 0, A::Left},
        {"", 0, A::Left},      {"", 0, A::Right},     {"Quantité", 40, A::Right}};
    QCOMPARE(p.columns.size(), expected.size());
    for (int c = 0; c < expected.size(); ++c)
        QVERIFY2(p.columns.at(c) == expected.at(c), qPrintable(QString::number(c)));
}

void TestPackageWriter::roundTrip()
{
    // Row 1 gets non-zero image, state and overlay indices and a data value that uses all 32 bits.
    // Row 2 gets a 300-character custom value, which only shows once a column for it is added.
    ShownList shown = sampleList();
    ItemList rows = shown.rows();
    rows[1].imageIndex = 3;
    rows[1].stateIndex = 2;
    rows[1].overlayIndex = 1;
    rows[1].data = 0xdeadbeef;
    rows[2].setValueText(ItemValue::custom(10), QString(300, u'z'));
    QList<ShownList::Column> columns = shown.columns();
    columns.append({ItemValue::column(ItemValue::custom(10)), QStringLiteral("Champ 11"), 60, false});
    shown = ShownList(columns, rows);

    const QByteArray package = writePackage("stub", shown, "Pièces", sampleInfo());
    PackageReader::Package read;
    QString error;
    // The reader is given the path here rather than the bytes.
    QCOMPARE(PackageReader::read(m_dir.filePath("paquet.exe"), read, &error), PackageReader::Result::Read);
    QCOMPARE(read.trailer.folderName, QStringLiteral("Pièces"));
    QCOMPARE(read.trailer.collectorName, sampleInfo().nom);
    QCOMPARE(read.trailer.collectorType, sampleInfo().sorte);
    QCOMPARE(read.trailer.collectorEmail, sampleInfo().email);
    // The whole list must match what fromShown builds from the same rows, not just the trailer.
    QCOMPARE(read.list, PackageList::fromShown(shown));
    // All but the photo paths, which the viewer never shows.
    ItemList expected = rows;
    for (ItemRecord& r : expected)
        r.setValue(ItemValue::Photo, {});
    QCOMPARE(read.list.items, expected);
    // Like the trailer texts, a value is kept to 255 characters.
    QCOMPARE(read.list.items.at(2).valueText(ItemValue::custom(10)), QString(255, u'z'));
}

void TestPackageWriter::keepsOnlyWhatTheViewerShows_data()
{
    // Each column c gets id c, so widths.at(c) is the width of column c.
    QTest::addColumn<QList<int>>("widths"); // columns 0 to 10: the standard ones, then two fields
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("empty"); // the values written empty

    using namespace ItemValue;
    // Columns 7 and 8 have width 0 here. Hiding them through mainWindow is what the rows test.
    const QList<int> widths{50, 138, 65, 70, 75, 80, 60, 0, 0, 90, 40};
    const QList<int> mainWindow{kPhotoColumn, kRemarksColumn};
    // custom(5) is a value of a field since deleted: no column shows it.
    QTest::newRow("as the main window shows it")
        << widths << mainWindow << QList<int>{Photo, Remarques, custom(5)};
    QList<int> photoWide = widths;
    photoWide[kPhotoColumn] = 90;
    // Photo stays empty even when its column has a width and is not hidden.
    QTest::newRow("photo column with a width")
        << photoWide << QList<int>{kRemarksColumn} << QList<int>{Photo, Remarques, custom(5)};
    QList<int> remarksWide = widths;
    remarksWide[kRemarksColumn] = 120;
    // A visible remarks column keeps the remarks, so only Photo and custom(5) are emptied.
    QTest::newRow("remarks column with a width")
        << remarksWide << QList<int>{kPhotoColumn} << QList<int>{Photo, custom(5)};
    QList<int> fieldNarrowed = widths;
    fieldNarrowed[kFirstCustomColumn + 1] = 0;
    // A zero width counts as not shown, so custom(1) is dropped along with its column's content.
    QTest::newRow("a field narrowed to nothing")
        << fieldNarrowed << mainWindow << QList<int>{Photo, Remarques, custom(1), custom(5)};
}

// What the package's viewer never shows (private remarks, where photos are
// kept) stays with the collector; the layout of the stream stays the same.
void TestPackageWriter::keepsOnlyWhatTheViewerShows()
{
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, empty);

    // Captions cover the standard columns, then the two custom fields at the end.
    const QStringList captions = ListColumns::defaultCaptions() + QStringList{"Atelier", "Tirage"};
    QList<ShownList::Column> columns;
    for (int c = 0; c < widths.size(); ++c)
        columns.append({c, captions.at(c), widths.at(c), hidden.contains(c)});
    ItemList rows;
    for (int i = 1; i <= 2; ++i) {
        QList<QByteArray> values(ItemValue::kCount);
        using namespace ItemValue;
        // Every other value gets text unique to its value index and its row, so a value moved to
        // another slot would fail the comparison.
        for (const int v : std::initializer_list<int>{Type, Annee, Etat, Pays, Cote, Quantite, custom(0),
                                                      custom(1), custom(5)})
            values[v] = "v" + QByteArray::number(v) + "-" + QByteArray::number(i);
        values[ItemValue::Photo] = "/home/jean/photos/" + QByteArray::number(i) + ".jpg";
        // Remarks with a CRLF show that even multi-line text is emptied when the column is hidden.
        values[ItemValue::Remarques] = "Dans le coffre\r\nde la banque";
        ItemRecord r("00" + QByteArray::number(i), values);
        r.data = 40 + i;
        rows.append(r);
    }
    const ShownList shown(columns, rows);

    const QByteArray package = writePackage("stub", shown, "Pièces", sampleInfo());
    PackageReader::Package read;
    QString error;
    QCOMPARE(PackageReader::readBytes(package, read, &error), PackageReader::Result::Read);
    QCOMPARE(read.list.columns.size(), widths.size());
    for (int c = 0; c < widths.size(); ++c) {
        QCOMPARE(read.list.columns.at(c).caption, captions.at(c));
        // A hidden column comes back with width 0 whatever width it was given.
        QCOMPARE(read.list.columns.at(c).width, hidden.contains(c) ? 0 : widths.at(c));
    }
    QCOMPARE(read.list.items.size(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const ItemRecord& item = read.list.items.at(r);
        QCOMPARE(item.caption(), rows.at(r).caption());
        QCOMPARE(item.data, rows.at(r).data);
        // Values are emptied, not removed, so each item keeps as many values as it was given.
        QCOMPARE(item.valueCount(), rows.at(r).valueCount());
        for (int v = 0; v < item.valueCount(); ++v)
            QCOMPARE(item.value(v).toByteArray(),
                     empty.contains(v) ? QByteArray() : rows.at(r).value(v).toByteArray());
    }
}

void TestPackageWriter::emptyFolder()
{
    // sampleList(0) has the standard columns but no items.
    const QByteArray package = writePackage("stub", sampleList(0), "Vide", {});
    PackageReader::Package read;
    QCOMPARE(PackageReader::readBytes(package, read, nullptr), PackageReader::Result::Read);
    // Even with no items, all 9 standard columns are written, ending with Remarques.
    QCOMPARE(read.list.columns.size(), 9);
    QCOMPARE(read.list.columns.at(8).caption, QStringLiteral("Remarques"));
    QVERIFY(read.list.items.isEmpty());
}

void TestPackageWriter::executable()
{
    QVERIFY(!writePackage("stub", sampleList(), "Pièces", {}).isEmpty());
    const QFile::Permissions p = QFile::permissions(m_dir.filePath("paquet.exe"));
    // The owner may always run the package. Group and others may run it exactly when they may read
    // it.
    QVERIFY(p & QFile::ExeOwner);
    QCOMPARE(bool(p & QFile::ExeGroup), bool(p & QFile::ReadGroup));
    QCOMPARE(bool(p & QFile::ExeOther), bool(p & QFile::ReadOther));
}

void TestPackageWriter::missingStub()
{
    const QString target = m_dir.filePath("paquet.exe");
    QString error;
    // No stub exists at "absent.000".
    QVERIFY(!PackageWriter::write(sampleList(), m_dir.filePath("absent.000"), "Pièces", {}, target, &error));
    QCOMPARE(error, PackageWriter::missingStubText());
    // A failed write must not leave a file at the target.
    QVERIFY(!QFile::exists(target));
}

void TestPackageWriter::unwritableTarget()
{
    writeFile(m_dir.filePath("Veraveri.000"), "stub");
    // The directory "absent" is never created, so the target cannot be opened.
    const QString target = m_dir.filePath("absent/paquet.exe");
    QString error;
    QVERIFY(
        !PackageWriter::write(sampleList(), m_dir.filePath("Veraveri.000"), "Pièces", {}, target, &error));
    // The message must name the target in the platform's own separators.
    QVERIFY2(error.contains(QDir::toNativeSeparators(target)), qPrintable(error));
    QVERIFY(!QFile::exists(target));
}

// Cut while the stub is copied, or in the last bytes held in Qt's buffer: no
// package is left, and the cause is named.
void TestPackageWriter::fullDisk_data()
{
    // stubSize is the stub's length; limit is the file-size limit in bytes the write runs under.
    QTest::addColumn<int>("stubSize");
    QTest::addColumn<int>("limit");
    // A 200000-byte stub cannot fit under 65536, so the copy fails partway through the stub.
    QTest::newRow("during the stub") << 200000 << 65536;
    // The 4000-byte stub fits, but adding the stream and the 1032-byte trailer passes 4200, so the
    // failure comes only at the end.
    QTest::newRow("in the last bytes") << 4000 << 4200;
}

void TestPackageWriter::fullDisk()
{
    QFETCH(int, stubSize);
    QFETCH(int, limit);
    writeFile(m_dir.filePath("Veraveri.000"), QByteArray(stubSize, 'x'));
    const QString target = m_dir.filePath("paquet.exe");
    // The lambda returns "written" on success, so the failure message shows that the write went
    // through when it should not have.
    const QByteArray error = underFileSizeLimit(rlim_t(limit), [&] {
        QString why;
        if (PackageWriter::write(sampleList(), m_dir.filePath("Veraveri.000"), "Pièces", {}, target, &why))
            return QByteArray("written");
        return why.toUtf8();
    });
    // The limit's error must be named in the message.
    QVERIFY2(error.contains("le fichier est trop grand"), error.constData());
    QVERIFY(!QFile::exists(target));
}

void TestPackageWriter::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PackageReader::Result>("result");

    QByteArray stream;
    QVERIFY(PackageList::fromShown(sampleList()).write(stream, nullptr));
    const QByteArray stub(3000, 'x');
    // The four slots hold folder "Pièces" and three empty texts. Only the marker and the offset
    // vary between rows.
    auto trailer = [](qint32 marker, qint32 offset) {
        return le32(marker) + le32(offset) +
               slot("Pi\xe8"
                    "ces") +
               slot("") + slot("") + slot("");
    };
    // The stream starts right after the 3000-byte stub, so offset 3000 is the only correct one.
    const QByteArray good = stub + stream + trailer(2006, 3000);
    using R = PackageReader::Result;

    // The stub alone ends in 'x' bytes, not in a trailer.
    QTest::newRow("bare viewer") << stub << R::NotPackage;
    // 1031 bytes are one short of a trailer.
    QTest::newRow("shorter than a trailer") << QByteArray(1031, '\0') << R::NotPackage;
    QTest::newRow("empty file") << QByteArray() << R::NotPackage;
    // An offset that falls outside the bytes before the trailer makes a package damaged, not "no
    // package".
    QTest::newRow("offset negative") << stub + stream + trailer(2006, -1) << R::Damaged;
    QTest::newRow("offset inside the trailer")
        << stub + stream + trailer(2006, 3001 + stream.size()) << R::Damaged;
    // Offset 3000 + stream.size() would give a stream of length zero.
    QTest::newRow("offset at the trailer")
        << stub + stream + trailer(2006, 3000 + stream.size()) << R::Damaged;
    // Offset 2999 would start the stream on the stub's last 'x'.
    QTest::newRow("offset into the stub") << stub + stream + trailer(2006, 2999) << R::Damaged;
    // The last stream byte is missing, so the stream ends early while the offset is still correct.
    QTest::newRow("stream cut short") << stub + stream.chopped(1) + trailer(2006, 3000) << R::Damaged;
    QTest::newRow("byte between stream and trailer")
        << stub + stream + 'x' + trailer(2006, 3000) << R::Damaged;
    // Without a trailer the file cannot be recognised as a package, even if a good stream follows
    // the stub.
    QTest::newRow("no trailer after a good stream") << stub + stream << R::NotPackage;
    QTest::newRow("wrong signature") << stub + "TPF1" + stream.mid(4) + trailer(2006, 3000) << R::Damaged;
    QByteArray wrongSize = stream;
    // indexOf finds the start of the name "Items.Data". Adding 10 skips the name, 1 skips the
    // binary tag, and 4 skips its le32 length. That lands on the first field inside the items
    // data, which is lowered by 2.
    const qsizetype block = wrongSize.indexOf("Items.Data") + 10 + 1 + 4;
    qToLittleEndian<qint32>(qFromLittleEndian<qint32>(wrongSize.constData() + block) - 2,
                            wrongSize.data() + block);
    QTest::newRow("items block size field") << stub + wrongSize + trailer(2006, 3000) << R::Damaged;
    QByteArray countTooBig = stream;
    // The four bytes after that first field are set to 1000.
    qToLittleEndian<qint32>(1000, countTooBig.data() + block + 4);
    QTest::newRow("item count past the block") << stub + countTooBig + trailer(2006, 3000) << R::Damaged;
    QByteArray unknown = stream;
    unknown.replace("GridLines", "GridLinez");
    QTest::newRow("property the list lacks") << stub + unknown + trailer(2006, 3000) << R::Damaged;
    QByteArray width = stream;
    // The Width tag becomes 0x09, which takes no value.
    width.replace(QByteArray("\x05Width\x02"), QByteArray("\x05Width\x09"));
    QTest::newRow("column width not a number") << stub + width + trailer(2006, 3000) << R::Damaged;
    // With a wrong marker and an offset past the file's end, the reader says it is no package at
    // all rather than a damaged one.
    QTest::newRow("wrong marker, offset beyond") << stub + stream + trailer(0, 99999) << R::NotPackage;
    // A program whose headers say where it ends: what follows is a package's.
    QByteArray program = stub;
    // An ELF header for a 64-bit little-endian file replaces the stub's first 64 bytes.
    program.replace(0, 64, QByteArray("\x7f" "ELF\x02\x01", 6) + QByteArray(58, '\0'));
    qToLittleEndian<quint64>(64, program.data() + 0x20);   // program headers
    qToLittleEndian<quint16>(56, program.data() + 0x36);
    qToLittleEndian<quint16>(2, program.data() + 0x38);
    // Two 64-byte section headers at 2872 end at 2872 + 128 = 3000, exactly the stub's length. The
    // program therefore claims to end where the stream starts.
    qToLittleEndian<quint64>(2872, program.data() + 0x28); // section headers, last
    qToLittleEndian<quint16>(64, program.data() + 0x3A);
    qToLittleEndian<quint16>(2, program.data() + 0x3C);
    const QByteArray package = program + stream + trailer(2006, 3000);
    // Nothing follows where the headers say the program ends, so there is no package here.
    QTest::newRow("bare program") << program << R::NotPackage;
    // Once the headers give an end, a package whose length does not fit the trailer and stream is
    // reported as altered. That holds whether bytes were cut or added.
    QTest::newRow("package cut short") << package.chopped(500) << R::Altered;
    QTest::newRow("package cut in its stream") << package.first(3010) << R::Altered;
    QTest::newRow("bytes appended") << package + "\r\n" << R::Altered;
    // A program one byte short of its own claimed end, with no trailer, is still just no package.
    QTest::newRow("program cut short") << program.chopped(1) << R::NotPackage;
    QTest::newRow("whole package") << package << R::Read;
    // The marker is not checked: only the reason for a failure looks at it.
    QTest::newRow("wrong marker, good list") << stub + stream + trailer(0, 3000) << R::Read;
    QTest::newRow("good") << good << R::Read;
}

void TestPackageWriter::damaged()
{
    // Each row is read from memory and from a file, and both must agree.
    QFETCH(QByteArray, bytes);
    QFETCH(PackageReader::Result, result);

    PackageReader::Package fromMemory;
    QString error;
    QCOMPARE(PackageReader::readBytes(bytes, fromMemory, &error), result);
    // An error message is set exactly when the result is not Read.
    QCOMPARE(error.isEmpty(), result == PackageReader::Result::Read);

    const QString path = m_dir.filePath("paquet.exe");
    writeFile(path, bytes);
    PackageReader::Package fromFile;
    QString fileError;
    QCOMPARE(PackageReader::read(path, fromFile, &fileError), result);
    // The file path must give the same text as the memory read, not just the same result.
    QCOMPARE(fileError, error);
}

QTEST_GUILESS_MAIN(TestPackageWriter)
#include "tst_packagewriter.moc"
