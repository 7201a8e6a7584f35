/*
 * Builds the viewer's single dialog and fills it from the package stored in the program's own
 * file. The constructor ties the list view to the model and routes the e-mail label's events
 * through eventFilter. load reads the package and reports any failure through the prompter. On
 * success it copies the trailer's names into the title and labels, and the list's look and columns
 * into the view. The message texts are public statics, reachable without a window.
 */
#include "viewer/ui/tmainform.h"

#include "common/shell.h"
#include "common/ui/prompter.h"
#include "ui_tmainform.h"
#include "viewer/packagelistmodel.h"
#include "viewer/packagereader.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

TMainform::TMainform(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TMainform>()), m_model(new PackageListModel(this))
{
    ui->setupUi(this);
    // A fixed-size window with minimize and close buttons but no maximize button; setFixedSize
    // then stops any resizing.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(613, 433);
    ui->ListView->setModel(m_model);
    // One line of text a row, as a report list shows them.
    ui->ListView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font's line height plus 4 pixels, kept fixed so rows do not grow with
    // their content.
    ui->ListView->verticalHeader()->setDefaultSectionSize(ui->ListView->fontMetrics().height() + 4);
    // With the filter installed, a left click on the address opens a mailto link; see eventFilter.
    ui->email->installEventFilter(this);
    connect(ui->Fermer, &QPushButton::clicked, this, &QDialog::accept);
    centre();
}

TMainform::~TMainform() = default;

QString TMainform::notPackageText()
{
    return QStringLiteral(
        "Ce programme ne contient aucun dossier à afficher. Il sert de modèle à Pelmora, qui "
        "y ajoute un dossier lors de l'exportation vers un exécutable autonome.");
}

QString TMainform::damagedText(const QString& reason)
{
    return QStringLiteral(
               "Le dossier contenu dans ce programme est endommagé et ne peut pas être affiché.\n\n") +
           reason;
}

QString TMainform::alteredText()
{
    return QStringLiteral(
        "Ce programme est endommagé : il a été tronqué, ou des octets ont été ajoutés à sa fin. Le "
        "dossier qu'il contient ne peut pas être affiché ; exportez-le de nouveau depuis Pelmora.");
}

bool TMainform::load(const QString& path)
{
    PackageReader::Package package;
    QString why;
    // Each failing result shows its own message and returns before any widget is filled, so the
    // window keeps its empty form.
    switch (PackageReader::read(path, package, &why)) {
    case PackageReader::Result::Read:
        break;
    case PackageReader::Result::NotPackage:
        Prompter::instance().warning(this, notPackageText());
        return false;
    case PackageReader::Result::Damaged:
        Prompter::instance().error(this, damagedText(why));
        return false;
    case PackageReader::Result::Altered:
        Prompter::instance().error(this, alteredText());
        return false;
    }

    const PackageTrailer& t = package.trailer;
    setWindowTitle(t.folderName + QStringLiteral(" - Pelmora"));
    // What the task bar and the window manager name the program by.
    QCoreApplication::setApplicationName(t.folderName);
    ui->heading->setText(t.folderName);
    ui->name->setText(t.collectorName);
    ui->email->setText(t.collectorEmail);

    const PackageList& list = package.list;
    ui->ListView->setShowGrid(list.gridLines);
    ui->ListView->setSelectionBehavior(list.rowSelect ? QAbstractItemView::SelectRows
                                                      : QAbstractItemView::SelectItems);
    // The model is set before the column loop, so the view already has the columns whose widths
    // and visibility are set next.
    m_model->setList(package.list);
    for (int c = 0; c < list.columns.size(); ++c) {
        ui->ListView->setColumnWidth(c, list.columns.at(c).width);
        // Packages written before kept remarks and photo paths in such columns.
        ui->ListView->setColumnHidden(c, !list.shows(c));
    }
    ui->ListView->setGeometry(10, 32, 590, 281);
    return true;
}

bool TMainform::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release inside the label opens the mail program, so a press dragged off
    // the label and released elsewhere does nothing.
    if (watched == ui->email && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        ui->email->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Shell::instance().open(QUrl(QStringLiteral("mailto:") + ui->email->text()));
        // Returning true consumes the release, so the label does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMainform::centre()
{
    // screen() may be null, and the window then stays where it is. Moving by the difference of the
    // centres puts the window's middle on the middle of the free area: for a free area of
    // 1920x1040 at 0,0, its centre (959,519) minus the 613x433 rect's centre (306,216) gives
    // (653,303).
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

#include "moc_tmainform.cpp"
