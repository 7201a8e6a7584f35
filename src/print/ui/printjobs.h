#pragma once

#include <functional>

class ItemCard;
class QPrinter;
class QWidget;
class QString;
struct PrintTable;
struct TablePrintSettings;

// The prints of the main window, on the run's printer. What keeps a print
// from coming out is shown through the prompter.
//
// The lists and the card print at once, without the print dialog; when the
// printer is a file, they write only to a file the collector names for them,
// and with no printer installed and no file named yet, the print dialog comes
// instead.
namespace PrintJobs {

void printTable(QWidget* parent, const PrintTable& table, const TablePrintSettings& settings);
// The to-buy and web lists: landscape, which the printer keeps afterwards.
void printList(QWidget* parent, const PrintTable& table, const QString& title, const QString& fileName);
// A4 portrait for the card alone: the printer's own page stays as it was.
void printCard(QWidget* parent, const ItemCard& card);
void previewCard(QWidget* parent, const ItemCard& card);

// Shows the pages print paints in a preview named objectName, on a printer of
// its own set as the chosen one, so that their page set-up is not kept for
// other prints; setUp adjusts that printer first. actualSize opens the
// preview at 100 %.
void previewPages(QWidget* parent, const QString& docName, const QString& objectName,
                  const std::function<void(QPrinter&)>& setUp,
                  const std::function<bool(QPrinter&, QString*)>& print, bool actualSize = false);

} // namespace PrintJobs
