#pragma once

#include "store/fielddefinitions.h"
#include "store/itemrecord.h"

#include <QList>
#include <QObject>
#include <QString>

class CollectionSession;
class ItemListModel;
class QTableView;

// The columns of the item list: the custom fields of the collection, their
// widths and titles, and the order in which every column appears on screen.
// Between collection openings the columns on screen are the reference; the
// definitions catch up when they are saved. Failures come back as false and
// a French text for the caller to show.
class ColumnManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStandardColumns = 9;
    // Standard columns whose captions the field dialog can change.
    static constexpr int kCaptionedColumns = 8;

    // fields are the definitions of the open collection, which the manager
    // reads, keeps in step with the columns and writes.
    ColumnManager(QTableView* view, ItemListModel* model, FieldDefinitionList& fields,
                  QObject* parent = nullptr);

    QTableView* view() const { return m_view; }
    ItemListModel* model() const { return m_model; }
    QString dataPath() const { return m_dataPath; }
    // The collection directory took a new name: the files follow it.
    void setDataPath(const QString& dataPath) { m_dataPath = dataPath; }

    // Opening a collection: removes the custom columns of the previous one and
    // adds one per definition of Columns.pmm. Once the order has been applied
    // since start-up, the collection's order is applied as well. The columns
    // are built from what could be read even when this fails.
    bool buildColumns(const QString& dataPath, QString* error);

    // Puts the columns in the order of Order.pmo, rebuilding the file with the
    // natural order when it does not describe the columns. The columns are
    // arranged even when that write fails.
    bool applyOrder(const QString& dataPath, QString* error);
    bool orderApplied() const { return m_orderApplied; }

    // Writes go through the session, each a step the collector can undo.
    void setSession(CollectionSession* session) { m_session = session; }

    // Copies the width and caption of each custom column into its definition,
    // then writes Columns.pmm.
    bool saveDefinitions(QString* error);
    bool saveOrder(QString* error);

    // A new custom field: its column comes last on screen, and both Order.pmo
    // and Columns.pmm are written. Refused once there are 11 fields.
    bool addField(const FieldDefinition& field, QString* error);

    // Exchanges the columns at two display positions, in the order list and on
    // screen; the order is written by saveOrder.
    void swapPositions(int a, int b);

    int fieldCount() const { return int(m_fields.size()); }
    // A custom field as it stands: the caption and width of its column on
    // screen, which may be newer than Columns.pmm, and its kind.
    FieldDefinition field(int index) const;
    FieldDefinitionList fields() const;
    void setKind(int index, int kind);

    // Untitled columns up to count columns, for the fields of an imported CSV
    // line wider than the list; never stored, gone when the columns are built
    // again.
    void addUntitledColumns(int count);
    static constexpr int kUntitledWidth = 50;
    int columnCount() const;
    // The current caption of a list column: the label every field takes.
    QString caption(int column) const;
    void setCaption(int column, const QString& caption);
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);

    // Column indexes from left to right; equal to the display order once
    // the order has been applied.
    QList<int> order() const { return m_order; }
    QList<int> displayOrder() const;

private:
    // Writes records to path, through the session when there is one.
    bool writeList(const QString& path, const ItemList& records, const QString& what, QString* error);
    CollectionSession* m_session = nullptr;
    void arrange(const QList<int>& order);
    void dropUntitledColumns();

    QTableView* m_view;
    ItemListModel* m_model;
    QString m_dataPath;
    FieldDefinitionList& m_fields;
    // Columns.pmm could not be read whole nor kept aside: it is never written.
    bool m_fieldsLocked = false;
    // The fields as last read or saved: nothing else is ever written.
    FieldDefinitionList m_fieldsAsRead;
    QList<int> m_order;
    bool m_orderApplied = false;
};
