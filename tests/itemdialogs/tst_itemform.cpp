/*
 * Tests ItemForm, the logic behind the item dialog, with no dialog shown. Values go through
 * defaults, then prepare (trims and normalizes), validate (first failing box with its message) and
 * build (an ItemRecord of 19 values); load turns a record back into box values and slot fills, and
 * load followed by prepare and build must give the record back. The custom slots are chosen with
 * fields(...), whose numbers are slot kinds as the slotFromInput rows show: 0 text, 1 number, 2
 * date, 3 money, anything else text. A French default locale and an empty recto.jpg in a temporary
 * directory are set up once; the photo checks test for existence against that directory.
 */
#include "fieldlist.h"
#include "itemdialogs/itemform.h"
#include "itemdialogs/photopaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Lets ItemForm::Field be a column type in the control-character table.
Q_DECLARE_METATYPE(ItemForm::Field)

namespace {

// Shared by the refusals of the Année, Quantité and cote boxes.
const QString kNotNumeric = QStringLiteral("Cette case doit contenir une valeur numérique.");

// A form that passes every check.
ItemFormValues valid()
{
    // Each test changes only the boxes it checks on top of this, so any failure comes from those
    // boxes.
    ItemFormValues v = ItemForm::defaults(2024, {}, "€");
    v.type = "Franc";
    return v;
}

} // namespace

class TestItemForm : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // An empty file that exists; validate accepts it as a photo, so existence is what the photo
    // checks test.
    QString m_photo;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        m_photo = m_dir.filePath("recto.jpg");
        QFile f(m_photo);
        // Opening for writing creates the empty file, and it closes when f goes out of scope.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    // Padded to three digits; longer references stay as they are, e.g. 1200 gives "1200".
    void referenceText_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "001";
        QTest::newRow("7") << 7 << "007";
        QTest::newRow("9") << 9 << "009";
        QTest::newRow("10") << 10 << "010";
        QTest::newRow("42") << 42 << "042";
        QTest::newRow("99") << 99 << "099";
        QTest::newRow("100") << 100 << "100";
        QTest::newRow("137") << 137 << "137";
        QTest::newRow("1200") << 1200 << "1200";
    }
    void referenceText()
    {
        QFETCH(int, reference);
        QFETCH(QString, text);
        QCOMPARE(ItemForm::referenceText(reference), text);
    }

    // With kinds 0, 1, 2, 3 and 9, the first five slots start as "", "0", an empty date mask, "0
    // €" and "" (kind 9 counts as text); the remaining six of the eleven stay empty.
    void defaults()
    {
        const ItemFormValues v = ItemForm::defaults(2024, fields({0, 1, 2, 3, 9}), "€");
        QCOMPARE(v.reference, 1);
        QCOMPARE(v.annee, QString("2024"));
        QCOMPARE(v.etat, QString("Bon"));
        QCOMPARE(v.pays, QString("France"));
        QCOMPARE(v.quant, QString("1"));
        QVERIFY(v.type.isEmpty() && v.cote.isEmpty() && v.image.isEmpty() && v.remarques.isEmpty());
        QCOMPARE(v.custom, QStringList({"", "0", "  /  /    ", "0 €", "", "", "", "", "", "", ""}));
    }

    // prepare trims Type to Image2 but leaves Pays, Remarques and the slots untouched, and
    // normalizes the cote, so " 12.50 " becomes "12,5".
    void prepareTrimsSomeTexts()
    {
        ItemFormValues v = valid();
        v.type = "  Franc ";
        v.etat = " TTB ";
        v.annee = " 1960 ";
        v.cote = " 12.50 ";
        v.quant = " 3 ";
        v.image = " /a.jpg ";
        v.image2 = " /b.jpg ";
        v.pays = "Corée du Nord ";
        v.remarques = " vu ";
        v.custom[0] = " libre ";
        ItemForm::prepare(v);
        QCOMPARE(v.type, QString("Franc"));
        QCOMPARE(v.etat, QString("TTB"));
        QCOMPARE(v.annee, QString("1960"));
        QCOMPARE(v.cote, QString("12,5"));
        QCOMPARE(v.quant, QString("3"));
        QCOMPARE(v.image, QString("/a.jpg"));
        QCOMPARE(v.image2, QString("/b.jpg"));
        QCOMPARE(v.pays, QString("Corée du Nord "));
        QCOMPARE(v.remarques, QString(" vu "));
        QCOMPARE(v.custom[0], QString(" libre "));
    }

    // An unreadable cote is only trimmed and left for validate to refuse.
    void prepareLeavesAnUnreadableCote()
    {
        ItemFormValues v = valid();
        v.cote = " 1.2.3 ";
        ItemForm::prepare(v);
        QCOMPARE(v.cote, QString("1.2.3"));
    }

    // field -1 means accepted. The last four rows each hold several bad boxes and expect the
    // earliest, which fixes the check order: year, cote, quantity, first photo, second photo.
    void validate_data()
    {
        QTest::addColumn<QString>("annee");
        QTest::addColumn<QString>("cote");
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("image2");
        QTest::addColumn<int>("field"); // -1: accepted
        QTest::addColumn<QString>("message");
        const QString coteMessage = kNotNumeric +
                                    "\r\rVérifiez si vous avez saisi un point '.' au lieu d'une "
                                    "virgule ',' pour taper les nombres décimaux.";
        const QString first = "La première image spécifiée n'existe pas.\r\rVérifiez si vous avez tapé le "
                              "chemin correctement.";
        const QString second = "La deuxième image spécifiée n'existe pas.\r\rVérifiez si vous avez tapé le "
                               "chemin correctement.";
        const QString photo = m_photo;
        const QString missing = m_dir.filePath("absent.jpg");
        const int annee = int(ItemForm::Field::Annee), cote = int(ItemForm::Field::Cote),
                  quant = int(ItemForm::Field::Quant), image = int(ItemForm::Field::Image),
                  image2 = int(ItemForm::Field::Image2);
        // An empty year, an empty cote and empty photos are all accepted; only a photo path that
        // is given must exist.
        QTest::newRow("all good") << "1960"
                                  << "12,5"
                                  << "1" << photo << photo << -1 << "";
        QTest::newRow("empty year and cote") << ""
                                             << ""
                                             << "1"
                                             << ""
                                             << "" << -1 << "";
        // Outside the Année box's range, which only a script can type.
        const QString yearRange = QStringLiteral("L'année doit être comprise entre 1 et 9999.");
        // The year must lie from 1 to 9999 inclusive, so -50 and 10000 are refused with the range
        // message.
        QTest::newRow("negative year") << "-50"
                                       << ""
                                       << "1"
                                       << ""
                                       << "" << annee << yearRange;
        QTest::newRow("first and last years") << "1"
                                              << ""
                                              << "1"
                                              << ""
                                              << "" << -1 << "";
        QTest::newRow("year past 9999") << "10000"
                                        << ""
                                        << "1"
                                        << ""
                                        << "" << annee << yearRange;
        QTest::newRow("no quantity") << "1960"
                                     << ""
                                     << "0"
                                     << ""
                                     << "" << quant << QStringLiteral("La quantité doit être d'au moins 1.");
        QTest::newRow("year in words") << "vers 1900"
                                       << ""
                                       << "1"
                                       << ""
                                       << "" << annee << kNotNumeric;
        QTest::newRow("cote with two separators") << "1960"
                                                  << "1.2.3"
                                                  << "1"
                                                  << ""
                                                  << "" << cote << coteMessage;
        QTest::newRow("empty quantity") << "1960"
                                        << ""
                                        << ""
                                        << ""
                                        << "" << quant << kNotNumeric;
        // The quantity must fit a signed 32-bit integer: 2147483647 passes, while 3000000000 is
        // refused as not numeric rather than as too large.
        QTest::newRow("quantity beyond 32 bits") << "1960"
                                                 << ""
                                                 << "3000000000"
                                                 << ""
                                                 << "" << quant << kNotNumeric;
        QTest::newRow("largest quantity") << "1960"
                                          << ""
                                          << "2147483647"
                                          << ""
                                          << "" << -1 << "";
        QTest::newRow("missing first photo") << "1960"
                                             << ""
                                             << "1" << missing << photo << image << first;
        // A folder counts as a missing photo.
        QTest::newRow("folder as first photo") << "1960"
                                               << ""
                                               << "1" << m_dir.path() << "" << image << first;
        QTest::newRow("missing second photo") << "1960"
                                              << ""
                                              << "1" << photo << missing << image2 << second;
        QTest::newRow("year before cote") << "x"
                                          << "y"
                                          << "" << missing << missing << annee << kNotNumeric;
        QTest::newRow("cote before quantity") << "1"
                                              << "y"
                                              << "" << missing << missing << cote << coteMessage;
        QTest::newRow("quantity before photos") << "1"
                                                << ""
                                                << "z" << missing << missing << quant << kNotNumeric;
        QTest::newRow("first photo before second") << "1"
                                                   << ""
                                                   << "1" << missing << missing << image << first;
    }
    void validate()
    {
        QFETCH(QString, annee);
        QFETCH(QString, cote);
        QFETCH(QString, quant);
        QFETCH(QString, image);
        QFETCH(QString, image2);
        QFETCH(int, field);
        QFETCH(QString, message);
        ItemFormValues v = valid();
        v.annee = annee;
        v.cote = cote;
        v.quant = quant;
        v.image = image;
        v.image2 = image2;
        // Only the first failure is reported, so each row sees one box and one message.
        const std::optional<ItemForm::Failure> failure = ItemForm::validate(v);
        QCOMPARE(failure.has_value(), field >= 0);
        if (failure) {
            QCOMPARE(int(failure->field), field);
            QCOMPARE(failure->message, message);
        }
    }

    // Characters outside Windows-1252 cannot be stored: Œ, ÿ, €, ‰, “ ”, Š, ž and Ÿ pass, while ł,
    // ★, Ł, 😀 and Ω are refused. The message names the first refused character, and slot is the
    // 0-based custom slot, or -1 for a standard box.
    void validateRefusesWhatCannotBeStored_data()
    {
        QTest::addColumn<QStringList>("set"); // "box=text" pairs; a box named slotN is custom slot N
        QTest::addColumn<int>("field");       // -1: accepted
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("character");
        const int type = int(ItemForm::Field::Type), etat = int(ItemForm::Field::Etat),
                  pays = int(ItemForm::Field::Pays), image = int(ItemForm::Field::Image),
                  image2 = int(ItemForm::Field::Image2), remarques = int(ItemForm::Field::Remarques),
                  slot = int(ItemForm::Field::Slot), annee = int(ItemForm::Field::Annee);
        // A photo path holding ł that does exist, so the character check is what fails, not the
        // existence check.
        const QString polish = m_dir.filePath("złoty.jpg");
        QTest::newRow("Windows-1252 everywhere") << QStringList({"type=Œuvre ÿ", "etat=TTB+", "pays=Curaçao",
                                                                 "remarques=12 € ‰ “vu”", "slot1=Š ž Ÿ"})
                                                 << -1 << -1 << "";
        QTest::newRow("Type") << QStringList({"type=50 złotych"}) << type << -1 << "ł";
        QTest::newRow("Etat") << QStringList({"etat=TB ★"}) << etat << -1 << "★";
        QTest::newRow("Pays") << QStringList({"pays=Łotwa"}) << pays << -1 << "Ł";
        QTest::newRow("first photo") << QStringList({"image=" + polish}) << image << -1 << "ł";
        QTest::newRow("second photo") << QStringList({"image2=" + polish}) << image2 << -1 << "ł";
        QTest::newRow("Remarques") << QStringList({"remarques=ligne\r\nbelle 😀"}) << remarques << -1 << "😀";
        QTest::newRow("custom slot") << QStringList({"slot3=Ω"}) << slot << 2 << "Ω";
        QTest::newRow("numbers are checked first")
            << QStringList({"type=złoty", "annee=vers 1900"}) << annee << -1 << "";
        // This file is never created, so "missing" is reported before the ł in its name.
        QTest::newRow("a missing photo is said so first")
            << QStringList({"image=" + m_dir.filePath("łza.jpg")}) << image << -1 << "";
        // Remarques is refused before slot 1, and Type before Pays: standard boxes come first, in
        // screen order.
        QTest::newRow("standard fields before slots")
            << QStringList({"slot1=Ω", "remarques=ł"}) << remarques << -1 << "ł";
        QTest::newRow("in screen order") << QStringList({"pays=Ω", "type=ł"}) << type << -1 << "ł";
    }
    void validateRefusesWhatCannotBeStored()
    {
        QFETCH(QStringList, set);
        QFETCH(int, field);
        QFETCH(int, slot);
        QFETCH(QString, character);
        QFile polish(m_dir.filePath("złoty.jpg"));
        // Created for every row, so the Polish photo rows pass the existence check.
        QVERIFY(polish.open(QIODevice::WriteOnly));
        ItemFormValues v = valid();
        // Points into v, so writing through the map changes the form that is validated.
        QMap<QString, QString*> boxes{{"type", &v.type},   {"etat", &v.etat},     {"pays", &v.pays},
                                      {"image", &v.image}, {"image2", &v.image2}, {"remarques", &v.remarques},
                                      {"annee", &v.annee}};
        for (const QString& pair : set) {
            const QString box = pair.section(u'=', 0, 0), text = pair.section(u'=', 1);
            // "slotN" counts from 1, so "slot3" writes custom[2] and expects failure->slot 2.
            if (box.startsWith("slot"))
                v.custom[box.mid(4).toInt() - 1] = text;
            else
                *boxes.value(box) = text;
        }
        const std::optional<ItemForm::Failure> failure = ItemForm::validate(v);
        QCOMPARE(failure.has_value(), field >= 0);
        if (!failure)
            return;
        QCOMPARE(int(failure->field), field);
        QCOMPARE(failure->slot, slot);
        // An empty character means the row fails on some other check, so its message is not
        // compared.
        if (!character.isEmpty())
            QCOMPARE(failure->message,
                     QStringLiteral("Le caractère « %1 » ne peut pas être enregistré.").arg(character));
    }

    // A tab or a line break would cut the lines and cells of the exports.
    void validateRefusesControlCharacters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        // With text set to Slot and message empty, the row expects acceptance.
        QTest::addColumn<ItemForm::Field>("field"); // Slot with text empty: accepted
        QTest::addColumn<QString>("message");
        using F = ItemForm::Field;
        // Tab, line feed and carriage return are named; other control characters are given as
        // their code point only, e.g. "U+001B".
        const auto refused = [](const char* character) {
            return QStringLiteral("Le caractère de contrôle %1 ne peut pas être enregistré.").arg(character);
        };
        QTest::newRow("tab in Type") << "type"
                                     << "Franc\tSemeuse" << F::Type << refused("U+0009 (tabulation)");
        QTest::newRow("line feed in Etat") << "etat"
                                           << "TB\nSUP" << F::Etat << refused("U+000A (saut de ligne)");
        QTest::newRow("carriage return in Pays")
            << "pays"
            << "France\r" << F::Pays << refused("U+000D (retour chariot)");
        QTest::newRow("escape in a custom slot") << "slot"
                                                 << "\x1B[1m" << F::Slot << refused("U+001B");
        // C1 controls and DEL are refused as well, not only the C0 range.
        QTest::newRow("C1 control in Type") << "type" << QString(QChar(0x81)) << F::Type << refused("U+0081");
        QTest::newRow("delete in Remarques") << "remarques"
                                             << "a\x7F" << F::Remarques << refused("U+007F");
        QTest::newRow("tab in Remarques") << "remarques"
                                          << "a\tb" << F::Remarques << refused("U+0009 (tabulation)");
        QTest::newRow("lone line feed in Remarques")
            << "remarques"
            << "a\nb" << F::Remarques << refused("U+000A (saut de ligne)");
        // A lone carriage return is refused even when a real CR LF follows later in the text.
        QTest::newRow("lone carriage return in Remarques")
            << "remarques"
            << "a\rb\r\n"
            << F::Remarques << refused("U+000D (retour chariot)");
        // In Remarques a CR LF pair is the one line break allowed, and repeated pairs pass; a lone
        // line feed is still refused.
        QTest::newRow("CR LF in Remarques is a line break") << "remarques"
                                                            << "a\r\nb\r\n\r\nc" << F::Slot << "";
    }
    void validateRefusesControlCharacters()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(ItemForm::Field, field);
        QFETCH(QString, message);
        ItemFormValues v = valid();
        QMap<QString, QString*> boxes{
            {"type", &v.type}, {"etat", &v.etat}, {"pays", &v.pays}, {"remarques", &v.remarques}};
        *(box == u"slot" ? &v.custom[4] : boxes.value(box)) = text;
        const std::optional<ItemForm::Failure> failure = ItemForm::validate(v);
        QCOMPARE(failure.has_value(), !message.isEmpty());
        if (!failure)
            return;
        QCOMPARE(failure->field, field);
        QCOMPARE(failure->message, message);
    }

    // The values go Type, Année, Etat, Pays, cote with currency, Quantité, photos joined by '|',
    // Remarques, then the eleven slots. Reference 13 becomes the caption "013", and the euro sign
    // is stored as the single Windows-1252 byte 0x80, both in the cote and in the money slot.
    void buildGivesNineteenValues()
    {
        ItemFormValues v = ItemForm::defaults(1960, fields({0, 1, 3}), "€");
        v.reference = 13;
        v.type = "Franc";
        v.cote = "12,5";
        v.custom[0] = "Paris";
        v.remarques = "ligne 1\r\nligne 2";
        const ItemRecord r = ItemForm::build(v, "€");
        QCOMPARE(r.caption(), QByteArrayView("013"));
        QCOMPARE(r.valueCount(), 19);
        QCOMPARE(r.values(), QList<QByteArray>({"Franc", "1960", "Bon", "France", "12,5 \x80", "1", "",
                                                "ligne 1\r\nligne 2", "Paris", "0", "0 \x80", "", "", "", "",
                                                "", "", "", ""}));
        // A new item has image index 0, no state or overlay image (-1) and data 0.
        QCOMPARE(r.imageIndex, 0);
        QCOMPARE(r.stateIndex, -1);
        QCOMPARE(r.overlayIndex, -1);
        QCOMPARE(r.data, 0u);
    }

    // With no custom entries at all, build still pads the record to 19 values.
    void buildWithoutSlotsStillGivesNineteenValues()
    {
        ItemFormValues v = valid();
        v.custom.clear();
        QCOMPARE(ItemForm::build(v, "€").valueCount(), 19);
    }

    // Value 6 is "first|second" with either side empty, and empty when neither photo is set; value
    // 4 is empty when the cote normalizes to nothing, as 0 or blank does.
    void photoAndCote_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("image2");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("cote");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no photo, point typed") << ""
                                               << ""
                                               << ""
                                               << "12.5"
                                               << "€"
                                               << "12,5 €";
        QTest::newRow("first only, zero") << "/a.jpg"
                                          << ""
                                          << "/a.jpg|"
                                          << "0"
                                          << "€"
                                          << "";
        QTest::newRow("second only, empty") << ""
                                            << "/b.jpg"
                                            << "|/b.jpg"
                                            << ""
                                            << "€"
                                            << "";
        QTest::newRow("both, CAD") << "/a.jpg"
                                   << "/b.jpg"
                                   << "/a.jpg|/b.jpg"
                                   << "7"
                                   << "CAD"
                                   << "7 CAD";
    }
    void photoAndCote()
    {
        QFETCH(QString, image);
        QFETCH(QString, image2);
        QFETCH(QString, photo);
        QFETCH(QString, cote);
        QFETCH(QString, currency);
        QFETCH(QString, stored);
        ItemFormValues v = valid();
        v.image = image;
        v.image2 = image2;
        v.cote = cote;
        ItemForm::prepare(v);
        const ItemRecord r = ItemForm::build(v, currency);
        QCOMPARE(r.valueText(6), photo);
        QCOMPARE(r.valueText(4), stored);
    }

    // Text keeps its blanks as typed. Numbers are normalized, and empty becomes "0". A date must
    // be a real date, and empty becomes the mask. Money is normalized with the currency added, and
    // blank becomes "0 €". Anything unreadable gives no value.
    void slotFromInput_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("value");
        QTest::newRow("text as typed") << 0 << " Paris " << true << " Paris ";
        QTest::newRow("text empty") << 0 << "" << true << "";
        QTest::newRow("unknown kind is text") << 7 << "x" << true << "x";
        QTest::newRow("number, point") << 1 << "12.5" << true << "12,5";
        QTest::newRow("number empty") << 1 << "" << true << "0";
        QTest::newRow("number in words") << 1 << "douze" << false << "";
        QTest::newRow("date") << 2 << "25/12/2003" << true << "25/12/2003";
        QTest::newRow("date empty") << 2 << "" << true << "  /  /    ";
        QTest::newRow("date impossible") << 2 << "31/02/2003" << false << "";
        QTest::newRow("money") << 3 << "3,5" << true << "3,5 €";
        QTest::newRow("money empty") << 3 << " " << true << "0 €";
        QTest::newRow("money in words") << 3 << "cher" << false << "";
    }
    void slotFromInput()
    {
        QFETCH(int, kind);
        QFETCH(QString, input);
        QFETCH(bool, fits);
        QFETCH(QString, value);
        const std::optional<QString> got = ItemForm::slotFromInput(kind, input, "€");
        QCOMPARE(got.has_value(), fits);
        if (fits)
            QCOMPARE(*got, value);
    }

    // The folder is everything before the last slash; a file at the root gives "/", and a bare
    // name or an empty path gives "".
    void photoFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("file in a folder") << "/photos/pieces/a.jpg"
                                          << "/photos/pieces";
        QTest::newRow("file at the root") << "/a.jpg"
                                          << "/";
        QTest::newRow("bare file name") << "a.jpg"
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void photoFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(PhotoPaths::folderOf(path), folder);
    }

    // The editor uses lone line feeds and the record uses CR LF; the stored length counts the
    // stored form, so "a\nb" counts 4.
    void remarks()
    {
        QCOMPARE(ItemForm::remarksFromEditor("a\nb"), QString("a\r\nb"));
        QCOMPARE(ItemForm::remarksForEditor("a\r\nb"), QString("a\nb"));
        QCOMPARE(ItemForm::storedRemarksLength("a\nb"), 4);
    }

    // A reference must be a whole number, a record needs at least 8 values, and a cote needs a
    // blank before its currency, so "12,50" alone is refused.
    void loadRefuses_data()
    {
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<int>("valueCount");
        QTest::addColumn<QByteArray>("cote");
        QTest::addColumn<QString>("error");
        QTest::newRow("reference in words")
            << QByteArray("A12") << 19 << QByteArray("") << "\"A12\" n'est pas un nombre entier valable.";
        QTest::newRow("seven values")
            << QByteArray("001") << 7 << QByteArray("")
            << "L'élément \"001\" est incomplet : il a 7 valeur(s) au lieu d'au moins 8.";
        QTest::newRow("cote without blank") << QByteArray("001") << 8 << QByteArray("12,50")
                                            << "\"12,50\" n'est pas une valeur monétaire valable.";
    }
    void loadRefuses()
    {
        QFETCH(QByteArray, reference);
        QFETCH(int, valueCount);
        QFETCH(QByteArray, cote);
        QFETCH(QString, error);
        // Empty values; the cote at index 4 is set only when the record is long enough to have it.
        QList<QByteArray> values(valueCount);
        if (valueCount > 4)
            values[4] = cote;
        ItemForm::Loaded loaded;
        QString got;
        // No custom fields are configured, so only the standard values are read.
        QVERIFY(!ItemForm::load(ItemRecord(reference, values), {}, "€", loaded, &got));
        QCOMPARE(got, error);
    }

    void loadReadsAnItem()
    {
        // Sixteen values: the eight standard ones, then eight slot values read by the kinds 0, 1,
        // 2, 3, 1, 2, 3, 1. \xE9 comes back as "é" and the trailing blank of Pays is kept. "vers
        // 1900" loads as the year even though validate would refuse it.
        const ItemRecord item("042", {"Franc", "vers 1900", "TTB",
                                      "Cor\xE9"
                                      "e du Nord ",
                                      "12,5 \x80", "3", "|/b.jpg", "l1\r\nl2", "Paris", "12,5", "25/12/2003",
                                      "3,5 \x80", "abc", "vers 1900", "3,5", "  "});
        ItemForm::Loaded loaded;
        QString error;
        QVERIFY2(ItemForm::load(item, fields({0, 1, 2, 3, 1, 2, 3, 1}), "€", loaded, &error),
                 qPrintable(error));
        const ItemFormValues& v = loaded.values;
        QCOMPARE(v.reference, 42);
        QCOMPARE(v.type, QString("Franc"));
        QCOMPARE(v.annee, QString("vers 1900"));
        QCOMPARE(v.etat, QString("TTB"));
        QCOMPARE(v.pays, QString("Corée du Nord "));
        QCOMPARE(v.cote, QString("12,5"));
        QCOMPARE(v.quant, QString("3"));
        // "|/b.jpg" splits into an empty first photo and a second one.
        QCOMPARE(v.image, QString());
        QCOMPARE(v.image2, QString("/b.jpg"));
        QCOMPARE(v.remarques, QString("l1\r\nl2"));
        // There is a fill for each of the eleven slots, including the three past the record's end.
        QCOMPARE(loaded.fills.size(), 11);
        QCOMPARE(loaded.fills[0].text, QString("Paris"));
        QCOMPARE(loaded.fills[1].number, 12.5);
        QCOMPARE(loaded.fills[2].text, QString("25/12/2003"));
        QCOMPARE(loaded.fills[3].number, 3.5);
        // Values that do not fit their slot leave it in its reset state.
        QList<bool> set;
        for (const ItemForm::SlotFill& s : loaded.fills)
            set.append(s.set);
        // "abc" as a number, "vers 1900" as a date, "3,5" as money without a currency and "  " as
        // a number are not set, and neither are the three slots past the record's end.
        QCOMPARE(set, QList<bool>({true, true, true, true, false, false, false, false, false, false, false}));
        // The slots that were not set show their reset values: "0", the mask, "0 €", "0", and ""
        // for the slots that have no kind.
        QCOMPARE(v.custom, QStringList({"Paris", "12,5", "25/12/2003", "3,5 €", "0", "  /  /    ", "0 €", "0",
                                        "", "", ""}));
    }

    void loadThenBuildGivesTheItemBack()
    {
        const ItemRecord item("007", {"Franc", "1960", "TTB", "France", "12,5 \x80", "3", "/a.jpg|", "", "x",
                                      "2", "", "", "", "", "", "", "", "", ""});
        ItemForm::Loaded loaded;
        QString error;
        // Slot 1 holds text "x" and slot 2 the number "2"; the rebuilt record must equal the
        // original in all 19 values.
        QVERIFY(ItemForm::load(item, fields({0, 1}), "€", loaded, &error));
        ItemForm::prepare(loaded.values);
        QCOMPARE(ItemForm::build(loaded.values, "€"), item);
    }

    void emptyCoteLoadsAsEmpty()
    {
        QList<QByteArray> values(8);
        ItemForm::Loaded loaded;
        QString error;
        // An empty cote loads as empty instead of being refused for lacking a blank and a
        // currency.
        QVERIFY(ItemForm::load(ItemRecord("001", values), {}, "€", loaded, &error));
        QCOMPARE(loaded.values.cote, QString());
    }
};

// Runs under a QCoreApplication, without widgets.
QTEST_GUILESS_MAIN(TestItemForm)
#include "tst_itemform.moc"
