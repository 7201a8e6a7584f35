/*
 * Exercises QtPrompter's message, input and file boxes on real Qt dialogs. Some tests register
 * answerBoxes with the buttons to press and read back what each box showed: icon, title, text,
 * format and buttons. Others register a whenModal handler that acts on the open dialog with keys
 * and clicks, and check its flag afterwards. Data rows map Prompter's Buttons and Kind onto
 * QMessageBox buttons, icons and French titles, and state the Answer each choice must return. A
 * single QtPrompter member serves every test.
 */
#include "common/ui/picturefiledialog.h"
#include "common/ui/prompter.h"
#include "modalboxes.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Kind = Prompter::Kind;
using Buttons = Prompter::Buttons;
using Answer = Prompter::Answer;
using StandardButtons = QList<QMessageBox::StandardButton>;

// The real boxes of the program, each closed by its own buttons.
class TestPrompter : public QObject
{
    Q_OBJECT

private slots:
    void buttonAnswers_data();
    void buttonAnswers();
    void escapeChangesNothing_data();
    void escapeChangesNothing();
    void kinds_data();
    void kinds();
    void typedTextStaysPlain();
    void inputBoxOkGivesTheText();
    void inputBoxAnnulerGivesNothing();
    void pictureDialogPreviewsAndOpens();
    void firstPhotoDialogWantsAnExistingFile();
    void secondPhotoDialogTakesAnyName();

private:
    // Shared by every test; each call passes a null parent, so every box is a top-level window.
    QtPrompter m_prompter;
};

void TestPrompter::buttonAnswers_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<StandardButtons>("offered");
    QTest::addColumn<QMessageBox::StandardButton>("clicked");
    QTest::addColumn<Answer>("answer");

    const StandardButtons ok{QMessageBox::Ok};
    const StandardButtons okCancel{QMessageBox::Ok, QMessageBox::Cancel};
    const StandardButtons yesNo{QMessageBox::Yes, QMessageBox::No};
    // Each row gives the Buttons asked for, the standard buttons the box must offer, the one
    // pressed and the Answer it must map to.
    QTest::newRow("OK") << Buttons::Ok << ok << QMessageBox::Ok << Answer::Ok;
    QTest::newRow("OK and Annuler: OK") << Buttons::OkCancel << okCancel << QMessageBox::Ok << Answer::Ok;
    QTest::newRow("OK and Annuler: Annuler")
        << Buttons::OkCancel << okCancel << QMessageBox::Cancel << Answer::Cancel;
    QTest::newRow("Oui and Non: Oui") << Buttons::YesNo << yesNo << QMessageBox::Yes << Answer::Yes;
    QTest::newRow("Oui and Non: Non") << Buttons::YesNo << yesNo << QMessageBox::No << Answer::No;
}

void TestPrompter::buttonAnswers()
{
    QFETCH(Buttons, buttons);
    QFETCH(StandardButtons, offered);
    QFETCH(QMessageBox::StandardButton, clicked);
    QFETCH(Answer, answer);

    // Registered before message(), so the box is answered as soon as it shows; seen collects what
    // each box looked like.
    const auto seen = answerBoxes({clicked});
    const Answer given = m_prompter.message(nullptr, Kind::Warning, QStringLiteral("Sûr ?"), buttons);
    QCOMPARE(seen->size(), 1);
    StandardButtons shownButtons = seen->first().buttons;
    // Both lists are sorted so the comparison ignores the order in which the box lists its
    // buttons.
    std::sort(shownButtons.begin(), shownButtons.end());
    std::sort(offered.begin(), offered.end());
    QCOMPARE(shownButtons, offered);
    QCOMPARE(given, answer);
}

void TestPrompter::escapeChangesNothing_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Answer>("answer");

    // Escape must give the answer that changes nothing: Ok when it is the only button, otherwise
    // Cancel or No.
    QTest::newRow("OK") << Buttons::Ok << Answer::Ok;
    QTest::newRow("OK and Annuler") << Buttons::OkCancel << Answer::Cancel;
    QTest::newRow("Oui and Non") << Buttons::YesNo << Answer::No;
}

void TestPrompter::escapeChangesNothing()
{
    QFETCH(Buttons, buttons);
    QFETCH(Answer, answer);

    const auto ran = whenModal<QMessageBox>(
        [](QMessageBox*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    QCOMPARE(m_prompter.message(nullptr, Kind::Confirmation, QStringLiteral("Sûr ?"), buttons), answer);
    // ran proves the handler really saw a box, so a message() that showed nothing would fail here.
    QVERIFY(*ran);
}

void TestPrompter::kinds_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("title");

    // The titles are the French words the prompter puts on each kind's box.
    QTest::newRow("information") << Kind::Information << QMessageBox::Information << "Information";
    QTest::newRow("warning") << Kind::Warning << QMessageBox::Warning << "Avertissement";
    QTest::newRow("error") << Kind::Error << QMessageBox::Critical << "Erreur";
    QTest::newRow("confirmation") << Kind::Confirmation << QMessageBox::Question << "Confirmation";
}

void TestPrompter::kinds()
{
    QFETCH(Kind, kind);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, title);

    const auto seen = answerBoxes({QMessageBox::Ok});
    // Stored messages break their lines with a lone carriage return.
    m_prompter.message(nullptr, kind, QStringLiteral("Ligne 1\r\rLigne 2"), Buttons::Ok);
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->first().icon, icon);
    QCOMPARE(seen->first().title, title);
    // Each lone \r becomes \n, so "\r\r" gives one blank line between the two lines.
    QCOMPARE(seen->first().text, QStringLiteral("Ligne 1\n\nLigne 2"));
}

void TestPrompter::typedTextStaysPlain()
{
    // Tags that a label reading rich text would draw as bold.
    const QString typed = QStringLiteral("Impossible de trouver \"<b>Bon</b>\".");
    QString drawn;
    Qt::TextFormat drawnAs = Qt::RichText;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        drawn = label->text();
        drawnAs = label->textFormat();
        // Accepted by hand, since no answerBoxes is registered in this test.
        box->accept();
    });
    m_prompter.information(nullptr, typed);
    QCOMPARE(drawn, typed);
    // The label must be set to PlainText so the tags are drawn as typed.
    QCOMPARE(drawnAs, Qt::PlainText);
}

void TestPrompter::inputBoxOkGivesTheText()
{
    QString title;
    QString prompt;
    Qt::TextFormat promptFormat = Qt::RichText;
    QString initial;
    whenModal<QInputDialog>([&](QInputDialog* box) {
        title = box->windowTitle();
        // The prompt label is the one whose text equals labelText(); its format is kept to check
        // that tags are not interpreted.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == box->labelText()) {
                prompt = label->text();
                promptFormat = label->textFormat();
            }
        // The line edit holds focus when the box opens; a failed cast fails the test.
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(line);
        initial = line->text();
        // End moves the cursor past the initial text, so " bis" is appended rather than replacing
        // a selection.
        QTest::keyClick(line, Qt::Key_End);
        QTest::keyClicks(line, " bis");
        QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    const std::optional<QString> answer =
        m_prompter.askText(nullptr, QStringLiteral("Renommer le dossier"),
                           QStringLiteral("<i>Nom</i> du dossier :"), QStringLiteral("<b>Francs</b>"));
    // The text comes back raw: the tags of the initial value survive, followed by the typed "
    // bis".
    QCOMPARE(answer, std::optional<QString>(QStringLiteral("<b>Francs</b> bis")));
    QCOMPARE(title, QStringLiteral("Renommer le dossier"));
    QCOMPARE(prompt, QStringLiteral("<i>Nom</i> du dossier :"));
    QCOMPARE(promptFormat, Qt::PlainText);
    QCOMPARE(initial, QStringLiteral("<b>Francs</b>"));
}

void TestPrompter::inputBoxAnnulerGivesNothing()
{
    const auto ran = whenModal<QInputDialog>([](QInputDialog* box) {
        QTest::keyClicks(QApplication::focusWidget(), "Euros");
        QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    });
    // Cancel yields nullopt even though "Euros" was typed, which keeps a cancelled box apart from
    // an empty name.
    QCOMPARE(m_prompter.askText(nullptr, QStringLiteral("Nouveau dossier"), QStringLiteral("Nom :"), {}),
             std::nullopt);
    QVERIFY(*ran);
}

namespace {

QString writePicture(const QTemporaryDir& dir, const QString& name)
{
    // A 40 by 30 picture, so the preview's pixmap size can be checked against it.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath(name);
    // qFatal stops the run, because QVERIFY cannot be used in a function that returns a QString.
    if (!picture.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QAbstractButton* openButton(QFileDialog* dialog)
{
    // Requires the dialog to have a button box child named buttonBox.
    return dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open);
}

// Two filters separated by ";;", the first limited to png and jpg files.
const QString kFilter = QStringLiteral("Images (*.png *.jpg);;Tous les fichiers (*)");

} // namespace

void TestPrompter::pictureDialogPreviewsAndOpens()
{
    QTemporaryDir dir;
    const QString recto = writePicture(dir, QStringLiteral("recto.png"));
    QString title;
    bool previewShown = false;
    QSize previewed;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        auto* preview = dialog->findChild<QLabel*>(QStringLiteral("Apercu"));
        QVERIFY(preview);
        previewShown = preview->isVisible();
        // No pixmap until a file is named.
        QVERIFY(preview->pixmap().isNull());
        // Typing the name into the focused field fills the preview; its size is read before Open
        // is clicked.
        QTest::keyClicks(QApplication::focusWidget(), "recto.png");
        previewed = preview->pixmap().size();
        QTest::mouseClick(openButton(dialog), Qt::LeftButton);
    });
    const QString chosen = m_prompter.openFile(nullptr, QStringLiteral("Parcourir"), dir.path(), kFilter,
                                               {.existingOnly = true, .picturePreview = true});
    // Canonical paths on both sides, so differences in how the temporary path is spelt do not
    // matter.
    QCOMPARE(QFileInfo(chosen).canonicalFilePath(), QFileInfo(recto).canonicalFilePath());
    QCOMPARE(title, QStringLiteral("Parcourir"));
    QVERIFY(previewShown);
    QCOMPARE(previewed, QSize(40, 30));
}

void TestPrompter::firstPhotoDialogWantsAnExistingFile()
{
    QTemporaryDir dir;
    writePicture(dir, QStringLiteral("recto.png"));
    // Starts true so that the check below also fails if the handler never ran.
    bool openEnabled = true;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        QTest::keyClicks(QApplication::focusWidget(), "absent.png");
        // With existingOnly, a name with no file behind it leaves Open disabled.
        openEnabled = openButton(dialog)->isEnabled();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // Escape gives an empty string.
    QCOMPARE(m_prompter.openFile(nullptr, QStringLiteral("Parcourir"), dir.path(), kFilter,
                                 {.existingOnly = true, .picturePreview = true}),
             QString());
    QVERIFY(!openEnabled);
}

void TestPrompter::secondPhotoDialogTakesAnyName()
{
    QTemporaryDir dir;
    writePicture(dir, QStringLiteral("recto.png"));
    const auto ran = whenModal<QFileDialog>([](QFileDialog* dialog) {
        QTest::keyClicks(QApplication::focusWidget(), "verso.png");
        // Without existingOnly, a name not on disk such as verso.png leaves Open enabled.
        QVERIFY(openButton(dialog)->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    const QString chosen = m_prompter.openFile(nullptr, QStringLiteral("Parcourir"), dir.path(), kFilter,
                                               {.existingOnly = false, .picturePreview = true});
    QVERIFY(*ran);
    // The returned path is absolute inside the starting directory, though verso.png was never
    // created.
    QCOMPARE(chosen, QDir(dir.path()).absoluteFilePath(QStringLiteral("verso.png")));
}

QTEST_MAIN(TestPrompter)
#include "tst_prompter.moc"
