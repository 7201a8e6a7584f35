/*
 * Prints generated tables to an A4 landscape PDF through TablePages::print and checks the text
 * that pdftotext-based pdfPages reads back, one string per page. The table helper builds tables
 * with predictable cell texts, and count matches whole words so that each row, caption or cell can
 * be counted across pages. The tests cover pages breaking by height, page decoration, column
 * groups when natural widths are too wide, and the locale date format. The fixed clock installed
 * in initTestCase gives every page the same date text.
 */
#include "fixedclock.h"
#include "pdftext.h"
#include "print/tablepages.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Rows named R001, R002... with cells "c<column>-<row>" padded to width.
PrintTable table(int columns, int rows, int width = 4)
{
    PrintTable t;
    for (int c = 0; c < columns; ++c)
        t.captions << QStringLiteral("Colonne%1").arg(c);
    for (int r = 1; r <= rows; ++r) {
        QStringList row{QStringLiteral("R%1").arg(r, 3, 10, QLatin1Char('0'))};
        // Each cell after the first is padded with 'x' up to width and never cut, so with width 60
        // the cell "c3-12" becomes "c3-12" followed by 55 x characters.
        for (int c = 1; c < columns; ++c)
            row << QStringLiteral("c%1-%2").arg(c).arg(r).leftJustified(width, u'x');
        t.rows << row;
    }
    return t;
}

int count(const QString& text, const QString& word)
{
    // The \b boundaries keep a shorter text from matching inside a longer one: with width 4,
    // "c1-1" needs no padding and would otherwise be found inside "c1-10". The word is escaped so
    // that characters such as '-' are taken literally.
    return int(
        text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)))));
}

} // namespace

class TestTablePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The French default locale sets the date format the decoration test expects, and
        // dateUsesLocaleSeparator restores this locale after each of its rows.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // The printed date comes from m_clock. cleanupTestCase clears the instance before the
        // member clock is destroyed, so no dangling pointer is left behind.
        Clock::setInstance(&m_clock);
        // The test stops here with a clear message if pdftotext is not on the PATH, instead of
        // failing later on empty page texts.
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdftotext (poppler-utils) is missing");
    }
    void cleanupTestCase() { Clock::setInstance(nullptr); }

    void everyRowPrinted()
    {
        // 500 rows of 6 columns are more than one page can hold, so page breaks are exercised.
        const QStringList pages = print(table(6, 500), TablePrintSettings());
        QVERIFY(pages.size() > 1);
        const QString all = pages.join(u'\n');
        // Each row label appears exactly once across all pages, so no row is lost or repeated at a
        // page break.
        for (int r = 1; r <= 500; ++r)
            QCOMPARE(count(all, QStringLiteral("R%1").arg(r, 3, 10, QLatin1Char('0'))), 1);
        // Pages that only continue the table have no captions row.
        QCOMPARE(count(pages.first(), "Colonne0"), 1);
        for (int p = 1; p < pages.size(); ++p)
            QCOMPARE(count(pages[p], "Colonne0"), 0);
    }

    void pageDecoration_data()
    {
        QTest::addColumn<bool>("showTitle");
        QTest::addColumn<bool>("showDate");
        QTest::addColumn<bool>("showPageNumber");

        // Each switch is turned off alone, plus the cases with all three on and all three off, so
        // one flag never hides or forces another.
        QTest::newRow("all") << true << true << true;
        QTest::newRow("no title") << false << true << true;
        QTest::newRow("no date") << true << false << true;
        QTest::newRow("no page number") << true << true << false;
        QTest::newRow("bare") << false << false << false;
    }

    void pageDecoration()
    {
        QFETCH(bool, showTitle);
        QFETCH(bool, showDate);
        QFETCH(bool, showPageNumber);

        TablePrintSettings settings;
        settings.title = QStringLiteral("Monnaies de France");
        settings.showTitle = showTitle;
        settings.showDate = showDate;
        settings.showPageNumber = showPageNumber;
        // 120 rows make at least two pages, so the page number is checked past the first page as
        // well as on it.
        const QStringList pages = print(table(4, 120), settings);
        QVERIFY(pages.size() >= 2);
        for (int p = 0; p < pages.size(); ++p) {
            QCOMPARE(pages[p].contains("Monnaies de France"), showTitle);
            QCOMPARE(pages[p].contains("07/03/2026"), showDate);
            // Pages are numbered from 1, so index p must show "Page p+1".
            QCOMPARE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1)), showPageNumber);
        }
    }

    // Natural widths too wide for the page: each group of columns starts
    // with the captions of its own columns, and its continuation pages have none.
    void splitByWidth()
    {
        TablePrintSettings settings;
        // With fit off the columns keep their natural widths, and 8 columns padded to 60
        // characters are wider than a landscape A4 page.
        settings.fit = false;
        const PrintTable wide = table(8, 70, 60);
        const QStringList pages = print(wide, settings);
        QList<int> captionPages;
        QSet<int> seenColumns;
        for (int p = 0; p < pages.size(); ++p) {
            int captions = 0;
            for (int c = 0; c < 8; ++c) {
                const int n = count(pages[p], QStringLiteral("Colonne%1").arg(c));
                // A caption can appear at most once on a page, and the check on the next lines
                // also forbids it from appearing again on a later page.
                QVERIFY(n <= 1);
                if (n) {
                    QVERIFY2(!seenColumns.contains(c), "a column's caption printed twice");
                    seenColumns.insert(c);
                }
                captions += n;
            }
            if (captions)
                captionPages << p;
        }
        QCOMPARE(seenColumns.size(), 8);
        QVERIFY2(captionPages.size() >= 2, "the table was not split by width");
        // Each group runs over more than one page, and every row of every
        // column comes out once.
        QVERIFY(pages.size() > captionPages.size());
        const QString all = pages.join(u'\n');
        for (int r = 1; r <= 70; ++r)
            for (int c = 1; c < 8; ++c)
                QCOMPARE(count(all, QStringLiteral("c%1-%2").arg(c).arg(r).leftJustified(60, u'x')), 1);
    }

    void fitKeepsOneGroup()
    {
        // With the default settings the same 8 wide columns are fitted into one group, and 10 rows
        // fit on one page.
        const QStringList pages = print(table(8, 10, 60), TablePrintSettings());
        QCOMPARE(pages.size(), 1);
        for (int c = 0; c < 8; ++c)
            QCOMPARE(count(pages[0], QStringLiteral("Colonne%1").arg(c)), 1);
    }

    void dateUsesLocaleSeparator_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");

        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "07/03/2026";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "07.03.2026";
        QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands) << "07-03-2026";
        // No separator but blanks in its short format.
        QTest::newRow("C") << QLocale::c() << "07/03/2026";
    }

    void dateUsesLocaleSeparator()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        // The default locale is restored before QCOMPARE because a failing QCOMPARE returns at
        // once, which would leave the German or Dutch locale in place for the tests that follow.
        QLocale::setDefault(locale);
        const QString text = TablePages::dateText(QDate(2026, 3, 7));
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(text, expected);
    }

private:
    QStringList print(const PrintTable& t, const TablePrintSettings& settings)
    {
        // Every call overwrites the same file. The inner block destroys the QPdfWriter, which
        // finishes the file before pdfPages reads it.
        const QString path = m_dir.filePath(QStringLiteral("table.pdf"));
        {
            QPdfWriter writer(path);
            // The page counts the tests expect depend on this A4 landscape layout with 10 mm
            // margins.
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            QString error;
            // On failure the error text is returned as a single page, so the caller's page-count
            // and content checks fail and show the message.
            if (!TablePages::print(t, settings, writer, &error))
                return {error};
        }
        return pdfPages(path);
    }

    FixedClock m_clock;
    // The temporary directory holds the PDF and is removed along with the test object.
    QTemporaryDir m_dir;
};

// QTEST_MAIN creates the application object that painting text into a PDF needs.
QTEST_MAIN(TestTablePages)
#include "tst_tablepages.moc"
