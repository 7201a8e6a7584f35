#include "store/inifile.h"

#include "testfiles.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using Values = QSettings::SettingsMap;
Q_DECLARE_METATYPE(Values)

// Qt's own INI writer and reader are the reference: a settings file written
// before must read the same, and one written now must read the same in Qt.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void sameTextAsQt_data();
    void sameTextAsQt();
    void handMadeSlashesReadAsTheKeysAsked();
};

void TestIniFile::sameTextAsQt_data()
{
    QTest::addColumn<Values>("values");
    QTest::newRow("plain groups") << Values{{"Software/Pelmora/General/H", "273"},
                                            {"Software/Pelmora/General/Tips", "0"},
                                            {"Software/Pelmora/Main/ListView_GridLines", "True"}};
    QTest::newRow("accented names") << Values{{"Software/Pelmora/Options/Avancée", "1"},
                                              {"Software/Pelmora/Tri/Décroissance", "0"},
                                              {"Software/Pelmora/Tri/Trier", "Référence"}};
    QTest::newRow("commas and blanks")
        << Values{{"Software/Pelmora/Main/Lvs_Columns", "223,100,120,110,150,0"},
                  {"Software/Pelmora/Infos/Nom", "  Jean Dupont "},
                  {"Software/Pelmora/Infos/Type", "a;b=c"}};
    QTest::newRow("escapes") << Values{{"Software/Pelmora/Paths/Image", "C:\\Photos\\\"monnaies\""},
                                       {"Software/Pelmora/Infos/Lignes", "un\r\ndeux\tfin"},
                                       {"Software/Pelmora/Infos/Controle", QString("a") + QChar(1) + "1b"},
                                       {"Software/Pelmora/Infos/Arobase", "@moi"},
                                       {"Software/Pelmora/Infos/Vide", ""}};
    // Found by fuzzing: an escaped tab at the end was trimmed as a blank.
    QTest::newRow("escaped blanks at the ends")
        << Values{{"Software/Pelmora/Infos/Fin", "Dupont\t"}, {"Software/Pelmora/Infos/Debut", "\t Dupont"}};
    QTest::newRow("beyond Latin-1") << Values{{"Software/Pelmora/Infos/Nom", "50 złotych €"},
                                              {"Software/Pelmora/Infos/Emoji", "pièce 🪙"}};
    QTest::newRow("root and General") << Values{{"Libre", "x"}, {"General/Nom", "y"}};
}

void TestIniFile::sameTextAsQt()
{
    QFETCH(Values, values);
    QTemporaryDir dir;
    const QString byQt = dir.filePath("qt.ini");
    {
        QSettings qt(byQt, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            qt.setValue(it.key(), it.value());
    }
    const QByteArray qtText = readAll(byQt);
    QCOMPARE(IniFile::serialize(values), qtText);
    QCOMPARE(IniFile::parse(qtText), values);

    const QString byUs = dir.filePath("nous.ini");
    {
        QSettings ours(byUs, IniFile::format());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            ours.setValue(it.key(), it.value());
        ours.sync();
        QCOMPARE(ours.status(), QSettings::NoError);
    }
    QSettings readBack(byUs, QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QCOMPARE(readBack.value(it.key()), it.value());
}

// Found by fuzzing: "[/Main]" gave the key "/Main/H", written back under
// [General] and read again as "Main/H", so each save moved it.
void TestIniFile::handMadeSlashesReadAsTheKeysAsked()
{
    const QByteArray text = "[%2FSoftware%2F%2FPelmora%2FMain%2F]\r\nH=300\r\n";
    const Values read = IniFile::parse(text);
    QCOMPARE(read, (Values{{"Software/Pelmora/Main/H", "300"}}));
    QCOMPARE(IniFile::parse(IniFile::serialize(read)), read);
    // "[/general]" is written back as "[%General]": it reads as that group at once.
    const Values general = IniFile::parse("[%2Fgeneral]\nH=1\n");
    QCOMPARE(general, (Values{{"General/H", "1"}}));
    QCOMPARE(IniFile::parse(IniFile::serialize(general)), general);
    QCOMPARE(IniFile::parse(readAll(QStringLiteral(PELMORA_FIXTURES "/inifile/leading-slash-group.ini")))
                 .contains(QStringLiteral("Main/Lvs_Columns")),
             true);
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
