/*
 * Tests how Settings reads and writes its ini file in a fresh temporary directory per test. Most
 * tests write through one Settings object, let it go out of scope or sync it, then read the same
 * path through a second object. Missing or unreadable numbers fall back to defaults, and stored
 * values appear as strings under the Pelmora\General group. A sync that fails under a file size
 * limit must leave the previous file untouched and alone.
 */
#include "store/settings.h"

#include "filesizelimit.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWhenMissingOrUnreadable_data();
    void defaultsWhenMissingOrUnreadable();
    void valuesAreStringsInTheirGroups();
    void namesIgnoreCase();
    void fullDiskKeepsSettings_data();
    void fullDiskKeepsSettings();
};

// A null stored value means nothing is written, so that row checks the default. "3,5" and "grand"
// are not whole numbers and give the default 273, while "-4" is kept.
void TestSettings::defaultsWhenMissingOrUnreadable_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("number");
    QTest::newRow("missing") << QString() << 273;
    QTest::newRow("whole number") << "310" << 310;
    QTest::newRow("not a number") << "grand" << 273;
    QTest::newRow("decimal") << "3,5" << 273;
    QTest::newRow("negative") << "-4" << -4;
}

void TestSettings::defaultsWhenMissingOrUnreadable()
{
    QFETCH(QString, stored);
    QFETCH(int, number);
    QTemporaryDir dir;
    const QString ini = dir.filePath("Pelmora.ini");
    // The writer is scoped so it is destroyed before the reader opens the same file; the test
    // expects the value to reach the file by then, without a sync.
    if (!stored.isNull()) {
        Settings s(ini);
        s.setText(Keys::H, stored);
    }
    Settings s(ini);
    QCOMPARE(s.number(Keys::H), number);
    // These keys are never written here, so they must keep their defaults whatever the row stores.
    QCOMPARE(s.number(Keys::coloun(1)), 138);
    QCOMPARE(s.text(Keys::col(3, "Etat")), QStringLiteral("Etat"));
    QVERIFY(s.flag(Keys::Tips));
    QVERIFY(!s.flag(Keys::ConQuit));
    QVERIFY(s.flag(Keys::ConDSuppr));
}

void TestSettings::valuesAreStringsInTheirGroups()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Pelmora.ini");
    {
        Settings s(ini);
        s.setFlag(Keys::Tips, false);
        s.setNumber(Keys::coloun(0), 42);
        s.setText(Keys::col(3, "Etat"), QStringLiteral("État"));
        QVERIFY(s.sync());
    }
    QFile f(ini);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // On failure QVERIFY2 prints the whole file. A false flag is expected as 0, under a key that
    // carries the group path with backslashes.
    QVERIFY2(text.contains("Pelmora\\General\\Tips=0"), text.constData());
    QVERIFY2(text.contains("Pelmora\\General\\Coloun0=42"), text.constData());

    Settings s(ini);
    QVERIFY(!s.flag(Keys::Tips));
    QCOMPARE(s.text(Keys::col(3, "Etat")), QStringLiteral("État"));
}

void TestSettings::namesIgnoreCase()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Pelmora.ini");
    {
        Settings s(ini);
        s.setText({Keys::Tri, "croissance", {}}, "1");
        s.setText({Keys::Tri, "décroissance", {}}, "0");
    }
    Settings s(ini);
    QVERIFY(s.flag(Keys::Croissance));
    QVERIFY(!s.flag(Keys::Decroissance));
    QCOMPARE(s.text(Keys::Trier), QStringLiteral("Référence"));
}

void TestSettings::fullDiskKeepsSettings_data()
{
    QTest::addColumn<int>("values");
    QTest::newRow("small file") << 20;
    QTest::newRow("larger than Qt's buffer") << 2000;
}

void TestSettings::fullDiskKeepsSettings()
{
    QFETCH(int, values);
    QTemporaryDir dir;
    const QString ini = dir.filePath("Pelmora.ini");
    {
        Settings s(ini);
        for (int i = 0; i < values; ++i)
            s.setText({Keys::Infos, QStringLiteral("Valeur%1").arg(i), {}},
                      QStringLiteral("texte %1").arg(i));
        QVERIFY(s.sync());
    }
    const QByteArray before = readAll(ini);

    // The limit is half the size of the file just written, so the rewrite cannot fit. The child
    // answers "1" or "0" with the result of sync; an empty answer would mean it died.
    const QByteArray answer = underFileSizeLimit(rlim_t(before.size() / 2), [&] {
        Settings s(ini);
        s.setText(Keys::H, QStringLiteral("400"));
        return QByteArray(s.sync() ? "1" : "0");
    });

    QCOMPARE(answer, QByteArray("0"));
    // A failed save must leave the ini byte for byte as before, with no other file beside it.
    QCOMPARE(readAll(ini), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Pelmora.ini"});
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
