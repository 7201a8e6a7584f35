/*
 * Checks the item dialogs' typing helpers without a window. It covers prefix completion against a
 * given list and against the fixed country list, which keys start a completion, the fixed choice
 * lists, and matching a folder name to a country. It also covers the type history, which refuses
 * duplicates that differ only in case and saves to and loads from history.txt in a given folder.
 * Each _data slot fills a table whose rows QtTest runs through the slot of the same name.
 */
#include "itemdialogs/itemchoices.h"
#include "itemdialogs/prefixcompletion.h"
#include "itemdialogs/typehistory.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestTypeHistory : public QObject
{
    Q_OBJECT

private slots:
    void completion_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completed"); // empty: no completion
        const QStringList francs{"Franc", "Franc semeuse"};
        // The last matching entry is taken, and the typed characters keep their own case: "fr"
        // plus the entry's remaining "anc semeuse" gives "franc semeuse".
        QTest::newRow("later entry wins, typed case kept") << francs << "fr"
                                                           << "franc semeuse";
        // Even when the typed text equals an entry exactly, a later entry that starts with it is
        // offered instead.
        QTest::newRow("later entry wins over an exact match") << francs << "Franc"
                                                              << "Franc semeuse";
        // Matching ignores case for plain letters, so "FR" matches "Franc" only and gives "FR" +
        // "anc".
        QTest::newRow("only the first matches") << QStringList{"Franc", "Euro"} << "FR"
                                                << "FRanc";
        QTest::newRow("no match") << francs << "Dollar"
                                  << "";
        QTest::newRow("blank typed") << francs << "  "
                                     << "";
        QTest::newRow("typed longer than every entry") << francs << "Franc semeuse 1900"
                                                       << "";
        // A blank is compared like any other character, so " fr" starts no entry.
        QTest::newRow("leading blank is part of the prefix") << francs << " fr"
                                                             << "";
        // Case-insensitive matching does not reach accented letters: "éc" does not match "Écu",
        // while the next row shows "éc" matching "écu".
        QTest::newRow("accents are not folded") << QStringList{"Écu"} << "éc"
                                                << "";
        QTest::newRow("accents compare as they are") << QStringList{"écu"} << "éc"
                                                     << "écu";
        QTest::newRow("empty list") << QStringList{} << "fr"
                                    << "";
    }
    void completion()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, typed);
        QFETCH(QString, completed);
        const std::optional<QString> got = PrefixCompletion::complete(typed, entries);
        QCOMPARE(got.value_or(QString()), completed);
    }

    void countryCompletion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completed");
        // Completion runs on ItemChoices::countries() in the list's own order, and the last
        // country starting with "Ma" is expected, so that order decides the result.
        QTest::newRow("last country in alphabetical order") << "Ma"
                                                            << "Mayotte (Ile)";
        QTest::newRow("longer beginning") << "Mal"
                                          << "Malte";
        QTest::newRow("typed case kept") << "ja"
                                         << "japon";
        // The country list holds "Corée du Nord " with a trailing blank, and completion returns it
        // with the blank.
        QTest::newRow("trailing blank kept") << "Corée du N"
                                             << "Corée du Nord ";
        QTest::newRow("none") << "Xy"
                              << "";
    }
    void countryCompletion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, completed);
        QCOMPARE(PrefixCompletion::complete(typed, ItemChoices::countries()).value_or(QString()), completed);
    }

    void triggers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("triggers");
        // Letters, the digits 1 to 9 and space start a completion; 0, editing keys,
        // accented-letter keys and punctuation do not.
        QTest::newRow("A") << int(Qt::Key_A) << true;
        QTest::newRow("Z") << int(Qt::Key_Z) << true;
        QTest::newRow("1") << int(Qt::Key_1) << true;
        QTest::newRow("9") << int(Qt::Key_9) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        QTest::newRow("0") << int(Qt::Key_0) << false;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << false;
        QTest::newRow("delete") << int(Qt::Key_Delete) << false;
        QTest::newRow("e acute") << int(Qt::Key_Eacute) << false;
        QTest::newRow("minus") << int(Qt::Key_Minus) << false;
    }
    void triggers()
    {
        QFETCH(int, key);
        QFETCH(bool, triggers);
        QCOMPARE(PrefixCompletion::triggers(key), triggers);
    }

    void choices()
    {
        // Pins the exact sizes and both ends of the two fixed lists, so an entry added, removed or
        // reordered at either end fails here; the last check requires that the country list hold
        // no empty entry.
        QCOMPARE(ItemChoices::etats().size(), 15);
        QCOMPARE(ItemChoices::etats().first(), QString("KK"));
        QCOMPARE(ItemChoices::etats().last(), QString("Moyen"));
        QCOMPARE(ItemChoices::countries().size(), 226);
        QCOMPARE(ItemChoices::countries().first(), QString("Afghanistan"));
        QCOMPARE(ItemChoices::countries().last(), QString("Zimbabwe"));
        QVERIFY(ItemChoices::countries().contains("Corée du Nord "));
        QCOMPARE(ItemChoices::countries().count(QString()), 0);
    }

    void countryForFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("country");
        // A folder name maps to the country spelled with the list's own capitals when the two
        // match ignoring case; "Francs" shows that the whole name must match, not just a prefix.
        QTest::newRow("lower case") << "japon"
                                    << "Japon";
        QTest::newRow("capitals") << "FRANCE"
                                  << "France";
        QTest::newRow("accent as it is") << "algérie"
                                         << "Algérie";
        // Capital É is not matched to é here either, as in completion.
        QTest::newRow("accented capital not folded") << "ALGÉRIE"
                                                     << "";
        QTest::newRow("not a country") << "Francs"
                                       << "";
    }
    void countryForFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, country);
        QCOMPARE(ItemChoices::countryForFolder(folder), country);
    }

    void addIgnoresCase()
    {
        TypeHistory h;
        // add() returns whether the entry was new: "FRANC" is refused as a duplicate of "Franc",
        // and the stored spelling and order stay those of the first add.
        QVERIFY(h.add("Franc"));
        QVERIFY(!h.add("FRANC"));
        QVERIFY(h.add("Franc semeuse"));
        QCOMPARE(h.entries(), QStringList({"Franc", "Franc semeuse"}));
    }

    void fileRoundTrip()
    {
        QTemporaryDir dir;
        TypeHistory h;
        h.add("Franc");
        h.add("Pi\u00e8ce 10 \u20ac");
        QString error;
        // save() and load() take the folder with a trailing separator and use history.txt inside
        // it; if saving fails, the error text becomes the failure message.
        QVERIFY2(h.save(dir.path() + '/', &error), qPrintable(error));
        // The saved bytes are compared exactly: every entry, the last one included, ends in CR LF,
        // and the second entry's non-ASCII characters must come out as exactly the bytes given, so
        // a change of encoding fails here.
        QCOMPARE(readAll(dir.filePath("history.txt")), QByteArray("Franc\r\nPi\xE8"
                                                                  "ce 10 \x80\r\n"));
        TypeHistory back;
        QVERIFY(back.load(dir.path() + '/', &error));
        // Loading what was saved must give back the same entries in the same order.
        QCOMPARE(back.entries(), h.entries());
    }

    void missingFileKeepsEntries()
    {
        QTemporaryDir dir;
        TypeHistory h;
        h.add("Franc");
        QString error;
        // With no history.txt in the folder, load() still succeeds and leaves the entries already
        // added untouched.
        QVERIFY(h.load(dir.path() + '/', &error));
        QCOMPARE(h.entries(), QStringList{"Franc"});
    }

    void loadReplacesEntries()
    {
        QTemporaryDir dir;
        // The file mixes CR LF and bare LF line ends and leaves its last line open.
        writeFile(dir.filePath("history.txt"), "Euro\r\nDollar\nYen");
        TypeHistory h;
        h.add("Franc");
        QString error;
        // load() replaces the entries rather than merging with them: "Franc", added first, is
        // gone.
        QVERIFY(h.load(dir.path() + '/', &error));
        QCOMPARE(h.entries(), QStringList({"Euro", "Dollar", "Yen"}));
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty file") << QByteArray() << QStringList();
        // A final line end adds no empty entry, while an empty line between two entries is kept as
        // "", as the rows around this one show.
        QTest::newRow("last line ended") << QByteArray("a\r\nb\r\n") << QStringList({"a", "b"});
        QTest::newRow("last line open") << QByteArray("a\r\nb") << QStringList({"a", "b"});
        QTest::newRow("empty line kept") << QByteArray("a\r\n\r\nb\r\n") << QStringList({"a", "", "b"});
        QTest::newRow("line feeds only") << QByteArray("a\nb\n") << QStringList({"a", "b"});
    }
    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        QCOMPARE(TypeHistory::parse(bytes), entries);
    }
};

QTEST_GUILESS_MAIN(TestTypeHistory)
#include "tst_typehistory.moc"
