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
    // Its own printer, on the chosen one, so that the card's page is not kept.
    QPrinter preview;
    preview.setPrinterName(Printer::instance().printer().printerName());
    preview.setOutputFormat(Printer::instance().printer().outputFormat());
    preview.setOutputFileName(Printer::instance().printer().outputFileName());
    preview.setDocName(TablePrintSettings::kJobName);
    QPrintPreviewDialog dialog(&preview, parent);
    dialog.setObjectName(QStringLiteral("CardPreview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* printer) {
        QString error;
        if (!card.print(*printer, &error))
            Prompter::instance().error(&dialog, error);
    });
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
    dialog.exec();
}

} // namespace PrintJobs
