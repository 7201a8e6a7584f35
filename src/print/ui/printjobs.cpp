#include "print/ui/printjobs.h"

#include "common/ui/prompter.h"
#include "print/itemcard.h"
#include "print/tablepages.h"
#include "print/ui/printer.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace PrintJobs {

void printTable(QWidget* parent, const PrintTable& table, const TablePrintSettings& settings)
{
    QPrinter& printer = Printer::instance().printer();
    printer.setDocName(TablePrintSettings::kJobName);
    QString error;
    if (!TablePages::print(table, settings, printer, &error))
        Prompter::instance().error(parent, error);
}

void printList(QWidget* parent, const PrintTable& table, const QString& title)
{
    Printer::instance().printer().setPageOrientation(QPageLayout::Landscape);
    printTable(parent, table, TablePrintSettings::fixedList(title));
}

void printCard(QWidget* parent, const ItemCard& card)
{
    QPrinter& printer = Printer::instance().printer();
    const QPageLayout kept = printer.pageLayout();
    printer.setDocName(TablePrintSettings::kJobName);
    QString error;
    const bool printed = card.print(printer, &error);
    printer.setPageLayout(kept);
    if (!printed)
        Prompter::instance().error(parent, error);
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
            Prompter::instance().error(&dialog, error);
    });
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>(); view && actualSize) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
    dialog.exec();
}

} // namespace PrintJobs
