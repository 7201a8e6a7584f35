/*
 * Presents a list of item records as a flat table: column 0 is the record's caption and each later
 * column c is its value c - 1. The records come either from the model's own copy or from a list
 * owned elsewhere that showSource points at, and edits go through the matching path in setData.
 * Font and colours come from a styler, and the last cell's look is cached in m_lastLook; every
 * call that changes the records or the styling clears that cache first. match answers the
 * type-ahead search by comparing case-folded Windows-1252 bytes directly.
 */
#include "mainwindow/itemlistmodel.h"

#include "store/codec.h"
#include "store/itemvalues.h"

#include <algorithm>
#include <array>

// m_source starts out pointing at m_items, so the model shows its own, empty list until setItems
// or showSource is called.
ItemListModel::ItemListModel(QObject* parent) : QAbstractTableModel(parent), m_captions(defaultCaptions()) {}

void ItemListModel::showSource(const ItemList* source, CellEditor editor)
{
    beginResetModel();
    // A null source falls back to the model's own list, so m_source is never null and rowCount and
    // data can always dereference it.
    m_source = source ? source : &m_items;
    m_editor = std::move(editor);
    // The cached look belongs to a row of the old list, so it is dropped before any cell of the
    // new one is drawn.
    m_lastLook.row = -1;
    endResetModel();
}

void ItemListModel::sourceChanged(int row)
{
    m_lastLook.row = -1;
    // A row within range only repaints its cells; -1, the default, or any row out of range resets
    // the whole model, which is what lets views notice rows that were added or removed.
    if (row >= 0 && row < m_source->size()) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        return;
    }
    beginResetModel();
    endResetModel();
}

void ItemListModel::setItems(ItemList items)
{
    m_lastLook.row = -1;
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

void ItemListModel::setCaptions(const QStringList& captions)
{
    // A reset rather than a header signal, because the number of captions is the column count and
    // it may change.
    beginResetModel();
    m_captions = captions;
    endResetModel();
}

void ItemListModel::setCaption(int column, const QString& caption)
{
    if (column < 0 || column >= m_captions.size())
        return;
    // Only the header repaints: captions never feed into cell data.
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so no valid parent has children.
    return parent.isValid() ? 0 : int(m_source->size());
}

int ItemListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the current source, because a view may still hold an index from
    // before the list shrank.
    if (!index.isValid() || index.row() >= m_source->size())
        return {};
    const ItemRecord& r = (*m_source)[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The reference column shows the caption, and every other column maps to its value through
        // ItemValue::fromColumn.
        return index.column() == ItemValue::kReferenceColumn
                   ? r.captionText()
                   : r.valueText(ItemValue::fromColumn(index.column()));
    case Qt::FontRole:
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        return styleRole(index.row(), index.column(), role);
    case Qt::TextAlignmentRole:
        // Cote and Quantité are amounts.
        if (index.column() == ItemValue::column(ItemValue::Cote) ||
            index.column() == ItemValue::column(ItemValue::Quantite))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

namespace {

// Each Windows-1252 byte's character case-folded as QString's case-blind
// comparison folds it, encoded back; a byte whose folded character has no
// byte stays itself, no other byte folding to that character.
const std::array<quint8, 256>& keyFoldTable()
{
    // The table is built only once, on the first call, through a function-local static; later
    // calls return the same array.
    static const std::array<quint8, 256> table = [] {
        std::array<quint8, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString folded = Cp1252::decode(QByteArrayView(&byte, 1)).toCaseFolded();
            // A byte keeps its own value unless it folds to exactly one character that
            // Windows-1252 can encode again.
            t[b] = folded.size() == 1 && Cp1252::canEncode(folded) ? quint8(Cp1252::encode(folded).at(0))
                                                                   : quint8(b);
        }
        return t;
    }();
    return table;
}

} // namespace

QModelIndexList ItemListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                     Qt::MatchFlags flags) const
{
    const QString text = value.toString();
    // The byte scan covers only a single StartsWith-with-wrap hit on a string in DisplayRole from
    // a valid start; any other request, or text with a character Windows-1252 cannot hold, goes to
    // the base implementation.
    if (role != Qt::DisplayRole || hits != 1 || flags != Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap) ||
        !start.isValid() || value.metaType() != QMetaType::fromType<QString>() || !Cp1252::canEncode(text))
        return QAbstractTableModel::match(start, role, value, hits, flags);
    const std::array<quint8, 256>& fold = keyFoldTable();
    QByteArray wanted = Cp1252::encode(text);
    // The searched text is folded once here, so inside the loop only the cell's bytes still need
    // folding.
    for (char& c : wanted)
        c = char(fold[quint8(c)]);
    const int column = start.column();
    const auto startsWithWanted = [&](const ItemRecord& item) {
        const QByteArrayView cell = column == ItemValue::kReferenceColumn
                                        ? item.caption()
                                        : item.value(ItemValue::fromColumn(column));
        // A cell shorter than the text cannot start with it; an empty text matches the first row
        // scanned.
        if (cell.size() < wanted.size())
            return false;
        for (qsizetype i = 0; i < wanted.size(); ++i)
            if (fold[quint8(cell[i])] != quint8(wanted[i]))
                return false;
        return true;
    };
    // Each record is its own block of memory: it is asked for well before
    // it is read, or every row would wait on memory in turn.
    const ItemRecord* records = m_source->constData();
    const auto scan = [&](int from, int to) {
        constexpr int kAhead = 16;
        for (int row = from; row < to; ++row) {
            // __builtin_prefetch is only a hint to load the record 16 rows ahead; it does not
            // change which row is found.
            if (row + kAhead < to)
                __builtin_prefetch(records[row + kAhead].packed().constData());
            if (startsWithWanted(records[row]))
                return row;
        }
        return -1;
    };
    // From the start row down, then from the top: the order of the model's own search.
    int found = scan(start.row(), rowCount());
    // With 10 rows and a start at row 7, rows 7, 8 and 9 are tried first, then rows 0 to 6, so the
    // start row itself is the first candidate.
    if (found < 0)
        found = scan(0, start.row());
    if (found < 0)
        return {};
    return {index(found, column)};
}

void ItemListModel::setStyler(CellStyler styler)
{
    m_styler = std::move(styler);
    restyle();
}

void ItemListModel::setBaseFont(const QFont& font)
{
    m_baseFont = font;
    restyle();
}

void ItemListModel::restyle()
{
    m_lastLook.row = -1;
    // With no rows there is no valid bottom-right index to signal, so nothing is emitted;
    // otherwise only the three style roles are named, and views keep the text they already have.
    if (!m_source->isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::FontRole, Qt::ForegroundRole, Qt::BackgroundRole});
}

QVariant ItemListModel::styleRole(int row, int column, int role) const
{
    if (!m_styler)
        return {};
    // The three roles of one cell come one after the other; any other order
    // simply decides again.
    if (m_lastLook.row != row || m_lastLook.column != column || role == Qt::FontRole) {
        // The styler receives column - 1, so the reference column reaches it as -1. Asking for the
        // font always decides again, so a cell asked for its font, foreground and background calls
        // the styler once.
        m_lastLook.look = m_styler((*m_source)[row], column - 1);
        m_lastLook.row = row;
        m_lastLook.column = column;
    }
    return m_lastLook.look.role(role, m_baseFont);
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_captions[section];
    if (role == Qt::TextAlignmentRole && (section == 5 || section == 6))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editability depends only on m_editable; the view's own edit triggers still decide whether
    // editing ever starts.
    if (m_editable && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

bool ItemListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !m_editable || !index.isValid() || index.row() >= m_source->size() ||
        index.column() >= columnCount())
        return false;
    const QString text = value.toString();
    // The text is checked before anything changes, so a refused edit leaves the record and the
    // cache untouched and returns false after editRefused.
    if (const QString refusal = Cp1252::refusal(text); !refusal.isEmpty()) {
        emit editRefused(index.row(), index.column(), text, refusal);
        return false;
    }
    // The cache is cleared before the edit, because an edited value may change the look of its
    // row.
    m_lastLook.row = -1;
    if (m_editor) {
        // The owner of the items changes them, and tells when it did.
        if (!m_editor(index.row(), index.column(), text))
            return false;
        emit cellEdited(index.row(), index.column());
        return true;
    }
    // With no editor the model's own copy is changed in place, and the model signals the cell
    // itself before reporting the edit.
    ItemRecord& r = m_items[index.row()];
    if (index.column() == 0)
        r.setCaptionText(text);
    else
        r.setValueText(index.column() - 1, text);
    emit dataChanged(index, index);
    emit cellEdited(index.row(), index.column());
    return true;
}

#include "moc_itemlistmodel.cpp"
