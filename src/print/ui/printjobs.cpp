#include "print/ui/printjobs.h"

#include "common/ui/prompter.h"
#include "print/itemcard.h"
#include "print/tablepages.h"
#include "print/tableprintsettings.h"
#include "print/ui/printer.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include <optional>

namespace {

// Added to a failure with no printer installed: the print dialog is where
// printing to a file is offered.
const QString kNoPrinterAdvice =
    QStringLiteral("Aucune imprimante n'est installée : installez-en une, ou choisissez « Imprimer dans un "
                   "fichier (PDF) » dans la boîte de dialogue d'impression pour obtenir un fichier PDF.");

void tellFailure(QWidget* parent, const QString& error)
{
    Prompter::instance().error(parent,
                               Printer::instance().exists() ? error : error + u'\n' + kNoPrinterAdvice);
}

bool printsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

// Where the last file went, else the home folder.
QString folderOf(const QString& lastFile)
{
    return lastFile.isEmpty() ? QDir::homePath() : QFileInfo(lastFile).absolutePath();
}

// With no printer installed and no file named yet, the print dialog comes
// instead, showing this print's own file. False when cancelled.
bool chooseInDialog(QWidget* parent, const QString& fileName)
{
    Printer& run = Printer::instance();
    run.printer().setOutputFileName(QDir(QDir::homePath()).filePath(fileName));
    if (run.choose(parent))
        return true;
    run.printer().setOutputFileName(QString());
    return false;
}

// A print made at once, without the print dialog. The last file the printer
// wrote is never written again without the collector naming it.
void printAtOnce(QWidget* parent, const QString& fileName,
                 const std::function<bool(QPrinter&, QString*)>& print)
{
    Printer& run = Printer::instance();
    QPrinter* target = &run.printer();
    std::optional<QPrinter> file;
    if (!run.exists() && target->outputFileName().isEmpty()) {
        if (!chooseInDialog(parent, fileName))
            return;
        target = &run.printer();
    } else if (printsToFile(*target)) {
        Prompter::FileChoice choice;
        choice.title = QStringLiteral("Imprimer dans un fichier");
        choice.dir = folderOf(target->outputFileName());
        choice.name = fileName;
        choice.filters = {QStringLiteral("Document PDF (*.pdf)")};
        const QString path = Prompter::instance().chooseNewFile(parent, choice, QStringLiteral("pdf"));
        if (path.isEmpty())
            return;
        // A printer of its own, so that the run's printer keeps the file its print dialog named.
        file.emplace();
        file->setOutputFormat(QPrinter::PdfFormat);
        file->setResolution(target->resolution());
        file->setPageLayout(target->pageLayout());
        file->setColorMode(target->colorMode());
        file->setOutputFileName(path);
        target = &*file;
    }
    target->setDocName(TablePrintSettings::kJobName);
    QString error;
    if (!print(*target, &error))
        tellFailure(parent, error);
}

} // namespace

namespace PrintJobs {

void printTable(QWidget* parent, const PrintTable& table, const TablePrintSettings& settings)
{
    QPrinter& printer = Printer::instance().printer();
    printer.setDocName(TablePrintSettings::kJobName);
    QString error;
    if (!TablePages::print(table, settings, printer, &error))
        tellFailure(parent, error);
}

void printList(QWidget* parent, const PrintTable& table, const QString& title, const QString& fileName)
{
    Printer::instance().printer().setPageOrientation(QPageLayout::Landscape);
    const TablePrintSettings settings = TablePrintSettings::fixedList(title);
    printAtOnce(parent, fileName, [&](QPrinter& printer, QString* error) {
        return TablePages::print(table, settings, printer, error);
    });
}

void printCard(QWidget* parent, const ItemCard& card)
{
    printAtOnce(parent, card.fileName(), [&card](QPrinter& printer, QString* error) {
        const QPageLayout kept = printer.pageLayout();
        const bool printed = card.print(printer, error);
        printer.setPageLayout(kept);
        return printed;
    });
}

void previewCard(QWidget* parent, const ItemCard& card)
{
    // The card sets its own page when it paints.
    previewPages(
        parent, TablePrintSettings::kJobName, QStringLiteral("CardPreview"), [](QPrinter&) {},
        [&card](QPrinter& printer, QString* error) { return card.print(printer, error); }, true);
}

void previewPages(QWidget* parent, const QString& docName, const QString& objectName,
                  const std::function<void(QPrinter&)>& setUp,
                  const std::function<bool(QPrinter&, QString*)>& print, bool actualSize)
{
    QPrinter preview;
    const QPrinter& chosen = Printer::instance().printer();
    preview.setPrinterName(chosen.printerName());
    preview.setOutputFormat(chosen.outputFormat());
    preview.setOutputFileName(chosen.outputFileName());
    preview.setDocName(docName);
    setUp(preview);
    QPrintPreviewDialog dialog(&preview, parent);
    dialog.setObjectName(objectName);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* printer) {
        QString error;
        if (!print(*printer, &error))
            tellFailure(&dialog, error);
    });
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>(); view && actualSize) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
    dialog.exec();
}

} // namespace PrintJobs
