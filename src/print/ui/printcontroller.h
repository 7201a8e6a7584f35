#pragma once

#include "store/itemrecord.h"

#include <QObject>
#include <QStringList>

class CollectionView;
class TPreview;
class TPrintform;
class QWidget;
struct TablePrintSettings;

// The window side of printing: the selected folder's list and an item's
// card, printed or previewed, and the to-buy and web lists. Each command
// does nothing when its list is empty or no item is selected.
class PrintController : public QObject
{
    Q_OBJECT

public:
    PrintController(CollectionView& view, QWidget* parent);

    void printFolderList();
    void previewFolderList();
    // The card of the first selected item, printed at once or previewed.
    void printItemCard(bool direct);
    // The to-buy list, or the web addresses (web), under the captions of their columns.
    void printEntryList(bool web, const QStringList& captions, const ItemList& entries);

    TPrintform* options() const { return m_options; }
    TPreview* preview() const { return m_preview; }

private:
    void previewTable(const TablePrintSettings& settings);

    CollectionView& m_view;
    QWidget* m_parent;
    TPrintform* m_options;
    TPreview* m_preview;
};
