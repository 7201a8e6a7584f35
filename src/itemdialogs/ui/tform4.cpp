/*
 * Fills and shows the "Propriétés" dialog of one folder: its name, its item count, and the native
 * path of its item file. The path sits in a one-line, horizontally scrolling text box sized by the
 * constructor. showFor() shows the dialog without a modal loop and brings it to the front.
 */
#include "itemdialogs/ui/tform4.h"

#include "store/collectionfiles.h"
#include "store/installation.h"
#include "ui_tform4.h"

#include <QDir>
#include <QScrollBar>
#include <QtMath>

TForm4::TForm4(QWidget* parent) : ParentBlockingDialog(parent), ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Annuler, &QPushButton::clicked, this, &QDialog::reject);

    // One line of path above its scroll bar.
    QPlainTextEdit* box = ui->Fichier;
    const int frame = 2 * box->frameWidth();
    const int margin = qCeil(2 * box->document()->documentMargin());
    // Height is the line spacing, plus the document margin on both sides rounded up, plus both
    // frame edges, plus the scroll bar's height. Exactly one line of text fits above the bar.
    box->setFixedHeight(box->fontMetrics().lineSpacing() + margin + frame +
                        box->horizontalScrollBar()->sizeHint().height());
}

TForm4::~TForm4() = default;

void TForm4::showFor(const QString& folder, int itemCount, const QString& dataPath)
{
    ui->Nom->setText(folder);
    // Puts the caret at the start so a name longer than the box shows its beginning.
    ui->Nom->setCursorPosition(0);
    ui->Contient->setText(QString::number(itemCount) + QStringLiteral(" Elément(s)"));
    const QString file = CollectionFiles::folderItemFile(dataPath, folder);
    ui->Fichier->setPlainText(QDir::toNativeSeparators(file) + QStringLiteral("     "));
    // Scrolls back to the start, which an earlier showing may have moved.
    ui->Fichier->horizontalScrollBar()->setValue(0);
    show();
    raise();
    activateWindow();
}

#include "moc_tform4.cpp"
