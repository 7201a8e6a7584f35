#include "../print/pdftext.h"
#include "folderfiles.h"
#include "scriptedrandom.h"
#include "stats/collectionstatistics.h"
#include "stats/statisticsreport.h"

#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Word
{
    QString text;
    QRectF mm; // on the page, from its top-left corner
};

// The words of the first page of a PDF with their boxes, as pdftotext finds them.
QList<Word> words(const QString& path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!text.waitForFinished() || text.exitCode() != 0)
        return {};
    const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> found;
    const double mm = 25.4 / 72;
    auto it = word.globalMatch(QString::fromUtf8(text.readAllStandardOutput()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        found.append(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                                   QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm))});
    }
    return found;
}

// The nth word reading text.
QRectF at(const QList<Word>& all, const QString& text, int nth = 0)
{
    for (const Word& w : all)
        if (w.text == text && nth-- == 0)
            return w.mm;
    return {};
}

} // namespace

// The report of two folders: A with 3 objects worth 20 €, B with 1 worth nothing.
class TestStatisticsReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void pageLayout()
    {
        Folders folders("A\nB\n");
        folders.write("A", {object("Franc", "1", "10,00 €"), object("Euro", "2", "5,00 €")});
        folders.write("B", {object("Mark", "1", "0 €")});
        CollectionStatistics statistics;
        QVERIFY(statistics.read(folders.session()).done);
        QVERIFY(statistics.compute("€").done);
        ScriptedRandom random;
        const StatisticsReport report = StatisticsReport::build(statistics, random);
        QCOMPARE(report.pie().points.size(), 2);
        QCOMPARE(random.bounds, QList<quint32>(2, 65535));

        const QString path = folders.path() + "report.pdf";
        {
            QPdfWriter writer(path);
            QString error;
            QVERIFY2(report.print(writer, &error), qPrintable(error));
        }
        QCOMPARE(pdfInfo(path, "Pages"), QString("1"));
        QVERIFY(pdfInfo(path, "Page size").contains("(A4)"));
        const QList<Word> all = words(path);
        QVERIFY(!all.isEmpty());
        // The title centred in its band, below the top margin.
        const QRectF title = at(all, "Statistiques").united(at(all, "collection"));
        QVERIFY2(qAbs(title.center().x() - 105) < 2, qPrintable(QString::number(title.center().x())));
        QVERIFY(title.top() >= 10 && title.bottom() <= 10 + 10.6 + 1);
        // Texts hang from the positions given in millimetres.
        auto near = [](const QRectF& box, double left, double top) {
            return qAbs(box.left() - left) < 1.0 && box.top() >= top - 0.5 && box.top() < top + 2.5;
        };
        QVERIFY(near(at(all, "Statistiques", 1), 12.7, 33.9));
        QVERIFY(near(at(all, "Nombre"), 20.9, 43.7));
        QVERIFY(near(at(all, "4"), 110.3, 43.7));
        QVERIFY(near(at(all, "Nombre", 1), 20.9, 52.7));
        QVERIFY(near(at(all, "3"), 110.3, 52.7));
        QVERIFY(near(at(all, "Valeur"), 20.9, 61.4));
        QVERIFY(near(at(all, "20"), 110.3, 61.1));
        QVERIFY(near(at(all, "Pourcentages"), 12.7, 84.7));
        // The pie's marks lie inside its frame.
        const QRectF pie(36.0, 84.7, 137.8, 74.3);
        for (const char* mark : {"A", "75", "B", "25"})
            QVERIFY2(pie.contains(at(all, mark)), mark);
    }
};

QTEST_MAIN(TestStatisticsReport)
#include "tst_statisticsreport.moc"
