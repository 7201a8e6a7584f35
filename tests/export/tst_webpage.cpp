#include "export/webpagewriter.h"
#include "exportlists.h"
#include "store/codec.h"

#include <QBuffer>
#include <QFile>
#include <QtTest>

namespace {

QByteArray cp(const char* utf8)
{
    return Cp1252::encode(QString::fromUtf8(utf8));
}

// One item of each kind of photo value and a short one; "a.jpg" and
// "b2.jpg" are the only photos that exist.
ShownList folder()
{
    QList<QByteArray> first = {cp("Pièce"), "1950",        "TB",  "France",     cp("2,5 €"),
                               "1",         "a.jpg|b.jpg", "rem", "<b>gras</b>"};
    QList<QByteArray> third = {"Jeton", "1900", "", "", "", "2", "manque.jpg|b2.jpg", ""};
    return standardList({ItemRecord("001", first), ItemRecord("002", {"Billet"}), ItemRecord("003", third)},
                        {"Atelier"});
}

} // namespace

class TestWebPage : public QObject
{
    Q_OBJECT

private slots:
    void pages_data()
    {
        QTest::addColumn<int>("card"); // the row whose card is written, or -1
        QTest::addColumn<bool>("photos");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder with photos and name") << -1 << true << "Jean Dupont"
                                                     << "folder-photos.htm";
        QTest::newRow("folder without photos, blank name") << -1 << false << "   "
                                                           << "folder-nophotos.htm";
        QTest::newRow("card, second photo only") << 2 << true << ""
                                                 << "card-second-photo.htm";
        QTest::newRow("card, short item, no photo") << 1 << true << ""
                                                    << "card-short.htm";
        QTest::newRow("card, photos unticked") << 0 << false << ""
                                               << "card-nophotos.htm";
    }
    void pages()
    {
        QFETCH(int, card);
        QFETCH(bool, photos);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        WebPageWriter::Page page;
        page.photos = photos;
        page.name = name;
        page.email = "jd@example.org";
        page.photoExists = [](const QString& path) { return path == u"a.jpg" || path == u"b2.jpg"; };
        const ShownList list = folder();
        const QList<QByteArray> lines = card < 0 ? WebPageWriter::folderPage(list, "Monnaies", page)
                                                 : WebPageWriter::itemCard(list, card, page);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(WebPageWriter::write(lines, buffer, nullptr));
        const QByteArray written = buffer.data();

        QFile file(QStringLiteral(PELMORA_FIXTURES "/export/") + expected);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray wanted = file.readAll();
        QVERIFY(written.endsWith("</div></body></html>\r\n"));
        const QList<QByteArray> got = written.split('\n');
        const QList<QByteArray> want = wanted.split('\n');
        for (qsizetype k = 0; k < std::min(got.size(), want.size()); ++k)
            QVERIFY2(got[k] == want[k],
                     qPrintable(QStringLiteral("line %1: %2").arg(k + 1).arg(Cp1252::decode(got[k]))));
        QCOMPARE(got.size(), want.size());
    }

    void cardTitleIsTypeAndYear()
    {
        const QList<QByteArray> lines = WebPageWriter::itemCard(folder(), 0, {});
        QVERIFY(lines.contains(cp("<title>Pièce 1950</title>")));
    }
};

QTEST_APPLESS_MAIN(TestWebPage)
#include "tst_webpage.moc"
