/*
 * Turns the window's commands into prints. The folder list goes through the options dialog and
 * then the print dialog before its table is built from the shown list. Its preview builds the same
 * table with the options' current settings and the run printer's page layout and resolution. The
 * options dialog's preview button is wired to that same preview, and item cards and the to-buy and
 * web lists go straight to PrintJobs.
 */
#include "print/ui/printcontroller.h"

#include "export/exporttable.h"
#include "print/itemcard.h"
#include "print/printtable.h"
#include "print/tableprintsettings.h"
#include "print/ui/printer.h"
#include "print/ui/printjobs.h"
#include "print/ui/tpreview.h"
#include "print/ui/tprintform.h"
#include "store/collectionsession.h"
#include "store/collectionview.h"

#include <QPrinter>

PrintController::PrintController(CollectionView& view, QWidget* parent)
    : QObject(parent), m_view(view), m_parent(parent), m_options(new TPrintform(view.settings(), parent)),
      m_preview(new TPreview(parent))
{
    // The options dialog's preview button lands here, previewing with whatever its controls show
    // at that moment.
    m_options->setPreview([this](const TablePrintSettings& settings) { previewTable(settings); });
}

void PrintController::printFolderList()
{
    // The order of these tests matters: the options dialog shows only when there are items, and
    // the print dialog only when the options closed through printing; cancelling either prints
    // nothing.
    if (m_view.itemCount() == 0 || !m_options->run(m_view.selectedFolderName()) ||
        !Printer::instance().choose(m_parent))
        return;
    PrintJobs::printTable(m_parent, PrintTable::fromExport(ExportTable::build(m_view.shownList())),
                          m_options->tableSettings());
}

void PrintController::previewFolderList()
{
    if (m_view.itemCount() == 0)
        return;
    // Reset as run() would do, so a preview made without the dialog is titled with the current
    // folder rather than a title typed earlier.
    m_options->resetTitle(m_view.selectedFolderName());
    previewTable(m_options->tableSettings());
}

void PrintController::previewTable(const TablePrintSettings& settings)
{
    const QPrinter& printer = Printer::instance().printer();
    m_preview->showTable(PrintTable::fromExport(ExportTable::build(m_view.shownList())), settings,
                         printer.pageLayout(), printer.resolution());
}

void PrintController::printItemCard(bool direct)
{
    const ShownList list = m_view.shownList();
    if (list.selectedRows().isEmpty())
        return;
    // Only the first selected row gets a card, however many rows are selected.
    const ItemCard card = ItemCard::build(list, list.selectedRows().first(), m_view.session().fields());
    if (direct)
        PrintJobs::printCard(m_parent, card);
    else
        PrintJobs::previewCard(m_parent, card);
}

void PrintController::printEntryList(bool web, const QStringList& captions, const ItemList& entries)
{
    if (entries.isEmpty())
        return;
    PrintJobs::printList(m_parent, PrintTable::fromEntries(captions, entries),
                         web ? TablePrintSettings::kWebTitle : TablePrintSettings::kBuyTitle,
                         web ? TablePrintSettings::kWebFileName : TablePrintSettings::kBuyFileName);
}

#include "moc_printcontroller.cpp"
