/*
 * Checks how custom field definitions are stored in Columns.pmm. Each field is a list-file record
 * whose caption is the title and whose two values are the kind and the width, written as decimal
 * text. Saving is checked down to the exact bytes and then reloaded. Loading turns unreadable
 * numbers into defaults and reports them, while keeping each record in place. A structurally
 * damaged file is copied aside as Columns.pmm.bak, and a failed save names the file.
 */
#include "store/fielddefinitions.h"
#include "store/itemrecord.h"
#include "store/listfile.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Spaces only make the expected bytes readable and are removed before decoding.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QString dataPathOf(const QTemporaryDir& dir)
{
    return dir.path() + u'/';
}

} // namespace

class TestFieldDefinitions : public QObject
{
    Q_OBJECT

private slots:
    void writesExactBytes_data();
    void writesExactBytes();
    void addingAFieldAppendsItsRecord();
    void conversionErrors_data();
    void conversionErrors();
    void missingFileMeansNoFields();
    void damagedFileIsKeptAside();
    void failedSaveReportsTheFile();
};

void TestFieldDefinitions::writesExactBytes_data()
{
    QTest::addColumn<FieldDefinitionList>("fields");
    QTest::addColumn<QByteArray>("bytes");

    // An empty list is just the header: a total size of 8 and a record count of 0.
    QTest::newRow("no fields") << FieldDefinitionList{} << hex("08000000 00000000");
    // Total size 0x2D is 45: the 8-byte header, 20 bytes of record numbers, 1 + 7 for Atelier, 1 +
    // 1 for kind "1", 1 + 2 for "80", and 4 closing bytes.
    QTest::newRow("Atelier, Numérique, 80")
        << FieldDefinitionList{{"Atelier", FieldDefinition::Numeric, 80}}
        << hex("2D000000 01000000 00000000 FFFFFFFF FFFFFFFF 02000000 00000000"
               "07 41746 56C 696 572 01 31 02 3830 00000000");
    // Titles are stored in Windows-1252.
    QTest::newRow("accented title, Monétaire, 120")
        << FieldDefinitionList{{"Métal", FieldDefinition::Money, 120}}
        << hex("2C000000 01000000 00000000 FFFFFFFF FFFFFFFF 02000000 00000000"
               "05 4DE9 74616C 01 33 03 313230 00000000");
    // A kind beyond the four goes back to the file as it was read.
    QTest::newRow("Tirage, kind 7, 70")
        << FieldDefinitionList{{"Tirage", 7, 70}}
        << hex("2C000000 01000000 00000000 FFFFFFFF FFFFFFFF 02000000 00000000"
               "06 546972616765 01 37 02 3730 00000000");
    // A negative kind is written as the two characters "-1", which makes this record one byte
    // longer than Tirage's.
    QTest::newRow("Ancien, kind -1, 60")
        << FieldDefinitionList{{"Ancien", -1, 60}}
        << hex("2D000000 01000000 00000000 FFFFFFFF FFFFFFFF 02000000 00000000"
               "06 416E6369656E 02 2D31 02 3630 00000000");
}

void TestFieldDefinitions::writesExactBytes()
{
    QFETCH(FieldDefinitionList, fields);
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    QString error;
    QVERIFY2(FieldDefinitions::save(fields, dataPathOf(dir), &error), qPrintable(error));
    QCOMPARE(readAll(dir.filePath("Columns.pmm")), bytes);

    // The list starts with a stale entry to show that load replaces the contents.
    FieldDefinitionList back{{"old", 0, 1}};
    QVERIFY2(FieldDefinitions::load(back, dataPathOf(dir), &error), qPrintable(error));
    QCOMPARE(back, fields);
}

void TestFieldDefinitions::addingAFieldAppendsItsRecord()
{
    QTemporaryDir dir;
    QString error;
    FieldDefinitionList fields{{"Graveur", FieldDefinition::Text, 50}};
    QVERIFY(FieldDefinitions::save(fields, dataPathOf(dir), &error));
    QVERIFY(FieldDefinitions::load(fields, dataPathOf(dir), &error));
    // The list reloaded from the first save gets a second field, and saving it must append a
    // record for that field.
    fields.append({"Atelier", FieldDefinition::Numeric, 80});
    QVERIFY(FieldDefinitions::save(fields, dataPathOf(dir), &error));

    ItemList records;
    QCOMPARE(ListFile::LoadFromFile(records, dir.filePath("Columns.pmm"), &error),
             ListFile::LoadStatus::Loaded);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0], ItemRecord("Graveur", {"0", "50"}));
    QCOMPARE(records[1], ItemRecord("Atelier", {"1", "80"}));
}

void TestFieldDefinitions::conversionErrors_data()
{
    QTest::addColumn<ItemRecord>("record");
    QTest::addColumn<FieldDefinition>("field");
    QTest::addColumn<QStringList>("errorParts");

    QTest::newRow("width with a letter O")
        << ItemRecord("Atelier", {"1", "8O"}) << FieldDefinition{"Atelier", 1, 50}
        << QStringList{"Atelier", "largeur \"8O\"", "50 est utilisé"};
    // An empty width is reported and replaced by 50.
    QTest::newRow("empty width") << ItemRecord("Atelier", {"2", ""}) << FieldDefinition{"Atelier", 2, 50}
                                 << QStringList{"largeur \"\""};
    // A kind that is not a number falls back to 0, which the message calls Texte.
    QTest::newRow("kind not a number")
        << ItemRecord("Tirage", {"x", "70"}) << FieldDefinition{"Tirage", 0, 70}
        << QStringList{"Tirage", "type \"x\"", "Texte est utilisé"};
    // Kinds outside the known four are kept without complaint so they can be written back
    // unchanged.
    QTest::newRow("kind beyond the four is kept")
        << ItemRecord("Tirage", {"7", "70"}) << FieldDefinition{"Tirage", 7, 70} << QStringList{};
    QTest::newRow("negative kind is kept")
        << ItemRecord("Tirage", {"-2", "70"}) << FieldDefinition{"Tirage", -2, 70} << QStringList{};
    // Only whole numbers count, so "1,5" is treated like any other unreadable kind.
    QTest::newRow("kind with a decimal part")
        << ItemRecord("Tirage", {"1,5", "70"}) << FieldDefinition{"Tirage", 0, 70}
        << QStringList{"type \"1,5\"", "Texte est utilisé"};
    // Missing values are reported like empty ones, and both defaults apply: kind 0 and width 50.
    QTest::newRow("record without values")
        << ItemRecord("Nu", {}) << FieldDefinition{"Nu", 0, 50} << QStringList{"type \"\"", "largeur \"\""};
    // Blanks around the digits are ignored, so " 3" and "120 " read as 3 and 120.
    QTest::newRow("blanks around numbers are fine")
        << ItemRecord("Large", {" 3", "120 "}) << FieldDefinition{"Large", 3, 120} << QStringList{};
    QTest::newRow("a negative width is a whole number")
        << ItemRecord("Fin", {"0", "-5"}) << FieldDefinition{"Fin", 0, -5} << QStringList{};
}

void TestFieldDefinitions::conversionErrors()
{
    QFETCH(ItemRecord, record);
    QFETCH(FieldDefinition, field);
    QFETCH(QStringList, errorParts);

    QTemporaryDir dir;
    // Neighbouring records check that one bad record neither drops nor shifts the others.
    // "Apr\xE8s" is the Windows-1252 form of Après.
    const ItemList records{ItemRecord("Avant", {"1", "60"}), record, ItemRecord("Apr\xE8s", {"2", "90"})};
    writeFile(dir.filePath("Columns.pmm"), ListFile::serialize(records));

    FieldDefinitionList fields;
    QString error;
    // load returns true only when no value needed a default.
    QCOMPARE(FieldDefinitions::load(fields, dataPathOf(dir), &error), errorParts.isEmpty());
    // Every record keeps its field, so custom field i stays list column 9 + i.
    QCOMPARE(fields, (FieldDefinitionList{{"Avant", 1, 60}, field, {"Après", 2, 90}}));
    for (const QString& part : errorParts)
        QVERIFY2(error.contains(part), qPrintable(error));
    if (!errorParts.isEmpty())
        QVERIFY2(error.contains("Columns.pmm"), qPrintable(error));
    // A conversion error alone never sets the file aside.
    QVERIFY(!QFile::exists(dir.filePath("Columns.pmm.bak")));
}

void TestFieldDefinitions::missingFileMeansNoFields()
{
    QTemporaryDir dir;
    FieldDefinitionList fields{{"Reste", 0, 50}};
    QString error;
    QVERIFY(FieldDefinitions::load(fields, dataPathOf(dir), &error));
    QVERIFY(fields.isEmpty());
    QVERIFY(error.isEmpty());
}

void TestFieldDefinitions::damagedFileIsKeptAside()
{
    QTemporaryDir dir;
    QByteArray bytes =
        ListFile::serialize({ItemRecord("Atelier", {"1", "80"}), ItemRecord("Graveur", {"0", "60"})});
    // The size field cuts into the second record.
    qToLittleEndian<qint32>(60, bytes.data());
    writeFile(dir.filePath("Columns.pmm"), bytes);

    FieldDefinitionList fields;
    QString error;
    // Load fails but keeps the record read before the damage. The damaged bytes are copied
    // unchanged to Columns.pmm.bak, and the error names that copy.
    QVERIFY(!FieldDefinitions::load(fields, dataPathOf(dir), &error));
    QCOMPARE(fields, (FieldDefinitionList{{"Atelier", 1, 80}}));
    QVERIFY2(error.contains("Columns.pmm.bak"), qPrintable(error));
    QCOMPARE(readAll(dir.filePath("Columns.pmm.bak")), bytes);
}

void TestFieldDefinitions::failedSaveReportsTheFile()
{
    QTemporaryDir dir;
    QString error;
    // The data directory does not exist, so save fails, and the error names Columns.pmm.
    QVERIFY(!FieldDefinitions::save({{"Atelier", 1, 80}}, dir.filePath("absent") + u'/', &error));
    QVERIFY2(error.contains("Columns.pmm"), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestFieldDefinitions)
#include "tst_fielddefinitions.moc"
