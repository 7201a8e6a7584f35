#include "print/ui/printer.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace {

Printer* g_printer = nullptr;

} // namespace

Printer& Printer::instance()
{
    if (g_printer)
        return *g_printer;
    static SystemPrinter system;
    return system;
}

void Printer::setInstance(Printer* printer)
{
    g_printer = printer;
}

bool SystemPrinter::exists() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool SystemPrinter::choose(QWidget* parent)
{
    QPrintDialog dialog(&m_printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SystemPrinter::setUp(QWidget* parent)
{
    QPageSetupDialog dialog(&m_printer, parent);
    dialog.exec();
}
