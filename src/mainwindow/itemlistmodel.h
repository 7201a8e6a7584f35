#pragma once

#include "mainwindow/celllook.h"
#include "store/itemrecord.h"
#include "store/itemsorter.h"
#include "store/itemvalues.h"
#include "store/listcolumns.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

// The working copy of the selected folder's items, as the item list shows
// them: column 0 the reference, column i value i - 1. Rows are read from the
// records on demand, so a folder of a million items costs no widget per row.
class ItemListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kStandardColumns = ItemValue::kFirstCustomColumn;
    static constexpr int kPhotoColumn = ItemValue::kPhotoColumn;
    static constexpr int kRemarksColumn = ItemValue::kRemarksColumn;

    explicit ItemListModel(QObject* parent = nullptr);

    static QStringList defaultCaptions() { return ListColumns::defaultCaptions(); }

    const ItemList& items() const { return *m_source; }
    // Changes the text of a cell of items held elsewhere; false when refused.
    using CellEditor = std::function<bool(int row, int column, const QString& text)>;
    // Shows items held and changed elsewhere, which tell sourceChanged once
    // changed; none shows the model's own, which the calls below change.
    void showSource(const ItemList* source, CellEditor editor);
    // The items shown changed: all of them, or only the one at row.
    void sourceChanged(int row = -1);
    void setItems(ItemList items);
    // Decides the font and colours of every cell as it is drawn.
    void setStyler(CellStyler styler);
    void setBaseFont(const QFont& font);
    // Repaints every row after what decides their look changed.
    void restyle();
    // In-place editing is allowed only while the list may be saved.
    void setEditable(bool editable) { m_editable = editable; }

    QStringList captions() const { return m_captions; }
    void setCaptions(const QStringList& captions);
    void setCaption(int column, const QString& caption);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A key typed in the list looks for the next item whose cell starts with
    // the keys typed: answered from the stored bytes, without decoding each
    // row. Any other search is the model's usual one.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;
    // Stores the text as typed: column 0 the reference, column c value c - 1,
    // empty values appended when the item is shorter. A text the folder item
    // file cannot hold whole changes nothing and is reported by editRefused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void cellEdited(int row, int column);
    // The item kept its text: typed holds a character that would come back
    // as "?", and message says which, for the view to show.
    void editRefused(int row, int column, const QString& typed, const QString& message);

private:
    QVariant styleRole(int row, int column, int role) const;

    ItemList m_items;
    const ItemList* m_source = &m_items;
    CellEditor m_editor;
    CellStyler m_styler;
    QFont m_baseFont;
    // A cell asks for its font and both colours in a row: decide once for the three.
    mutable struct
    {
        int row = -1;
        int column = -1;
        CellLook look;
    } m_lastLook;
    QStringList m_captions;
    bool m_editable = true;
};
