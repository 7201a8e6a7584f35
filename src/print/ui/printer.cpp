/*
 * Holds the run's one printer: a replacement if one is set, else a system printer built on first
 * use that lives to the end of the run. Its QPrinter is handed out by printer(), which first swaps
 * one stuck active or in error for a fresh one keeping the collector's choices. The print and page
 * set-up dialogs edit that QPrinter in place, so what they choose stays for later prints.
 */
#include "print/ui/printer.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace {

Printer* g_printer = nullptr;

void keepChoices(const QPrinter& from, QPrinter& to)
{
    // A native printer is carried over by name; any other output keeps its format, so a print to
    // PDF stays one.
    if (from.outputFormat() == QPrinter::NativeFormat)
        to.setPrinterName(from.printerName());
    else
        to.setOutputFormat(from.outputFormat());
    to.setOutputFileName(from.outputFileName());
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setDuplex(from.duplex());
    to.setColorMode(from.colorMode());
    to.setPageOrder(from.pageOrder());
    to.setDocName(from.docName());
}

} // namespace

Printer& Printer::instance()
{
    if (g_printer)
        return *g_printer;
    // Built only when first asked for without a replacement; a replacement set later takes over at
    // once.
    static SystemPrinter system;
    return system;
}

void Printer::setInstance(Printer* printer)
{
    g_printer = printer;
}

SystemPrinter::SystemPrinter() : m_printer(std::make_unique<QPrinter>()) {}

SystemPrinter::~SystemPrinter() = default;

QPrinter& SystemPrinter::printer()
{
    // Prints run to their end before anything asks again, so Active here is
    // a print that failed to start.
    const QPrinter::PrinterState state = m_printer->printerState();
    if (state == QPrinter::Active || state == QPrinter::Error) {
        auto fresh = std::make_unique<QPrinter>();
        // Choices are copied before the swap, while the old printer still exists.
        keepChoices(*m_printer, *fresh);
        m_printer = std::move(fresh);
    }
    return *m_printer;
}

bool SystemPrinter::exists() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool SystemPrinter::choose(QWidget* parent)
{
    QPrintDialog dialog(&printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

void SystemPrinter::setUp(QWidget* parent)
{
    QPageSetupDialog dialog(&printer(), parent);
    dialog.exec();
}
