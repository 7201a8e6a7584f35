/*
 * Builds the read-only table panes for list files. Each pane owns an EntryListModel made from its
 * column captions and a pop-up menu that opens at the pointer on a right click. Entries go in and
 * out through the model, the selection comes back as sorted row numbers, and column widths go to
 * and from one comma-separated setting. The two free helpers serve the panes and the main window
 * alike.
 */
#include "mainwindow/ui/entrypane.h"

#include "mainwindow/entrylistmodel.h"
#include "store/settings.h"

#include <QHeaderView>
#include <QMenu>

namespace {

constexpr int kRowHeight = 20;

} // namespace

void keepSelectionVisibleWithoutFocus(QWidget* view)
{
    QPalette p = view->palette();
    // The inactive group takes the active colours, and the palette is set on this widget only, so
    // other views keep their own look.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    view->setPalette(p);
}

QAction* addMenuAction(QMenu* menu, const QString& objectName, const QString& text, const QString& hint)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(objectName);
    a->setStatusTip(hint);
    return a;
}

EntryPane::EntryPane(const QString& objectName, const QStringList& captions, QWidget* parent)
    : QTableView(parent), m_model(new EntryListModel(captions, this)), m_popup(new QMenu(this))
{
    setObjectName(objectName);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(true);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With a custom policy a right click only emits customContextMenuRequested, which is routed to
    // showPopup below.
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // A 9-point copy of the widget's font is used by the view and also handed to the model through
    // setBaseFont.
    QFont small = font();
    small.setPointSize(9);
    setFont(small);
    m_model->setBaseFont(small);
    keepSelectionVisibleWithoutFocus(this);
    connect(this, &QWidget::customContextMenuRequested, this, &EntryPane::showPopup);
}

const ItemList& EntryPane::entries() const
{
    return m_model->entries();
}

void EntryPane::setEntries(ItemList entries)
{
    m_model->setEntries(std::move(entries));
}

QList<int> EntryPane::selectedEntries() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    // selectedRows does not promise list order, so the rows are sorted: selecting row 5 and then
    // row 2 returns [2, 5].
    std::sort(rows.begin(), rows.end());
    return rows;
}

void EntryPane::showPopup(const QPoint& pos)
{
    // For a scroll area the requested position is in viewport coordinates, so it is mapped from
    // the viewport to the screen.
    m_popup->popup(viewport()->mapToGlobal(pos));
}

void EntryPane::restoreColumns(const Settings& settings, const SettingKey& key)
{
    // A stored text such as "120,80,200" gives column c its c-th number. A missing, non-numeric or
    // negative entry takes the c-th number of the key's fallback instead, and a missing fallback
    // entry gives 0 through toInt.
    const QStringList widths = settings.text(key).split(u',');
    const QStringList fallback = key.fallback.split(u',');
    for (int c = 0; c < m_model->columnCount(); ++c) {
        bool ok = false;
        const int width = widths.value(c).trimmed().toInt(&ok);
        setColumnWidth(c, ok && width >= 0 ? width : fallback.value(c).toInt());
    }
}

void EntryPane::saveColumns(Settings& settings, const SettingKey& key) const
{
    QStringList widths;
    for (int c = 0; c < m_model->columnCount(); ++c)
        widths << QString::number(isColumnHidden(c) ? 0 : columnWidth(c));
    settings.setText(key, widths.join(u','));
}

#include "moc_entrypane.cpp"
