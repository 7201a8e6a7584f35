#include "mainwindow/ui/columnmanager.h"
#include "store/listfile.h"
#include "store/collectionsession.h"

#include "mainwindow/itemlistmodel.h"
#include "store/collectionfiles.h"
#include "store/columnorder.h"
#include "store/guardedfile.h"

#include <QHeaderView>
#include <QTableView>

ColumnManager::ColumnManager(QTableView* view, ItemListModel* model, FieldDefinitionList& fields,
                             QObject* parent)
    : QObject(parent), m_view(view), m_model(model), m_fields(fields)
{
    // A width typed in the field dialogs is the width on screen, small ones too.
    m_view->horizontalHeader()->setMinimumSectionSize(0);
}

int ColumnManager::columnCount() const
{
    return int(m_model->captions().size());
}

QString ColumnManager::caption(int column) const
{
    return m_model->captions().value(column);
}

void ColumnManager::setCaption(int column, const QString& caption)
{
    m_model->setCaption(column, caption);
}

int ColumnManager::columnWidth(int column) const
{
    return m_view->columnWidth(column);
}

void ColumnManager::setColumnWidth(int column, int width)
{
    m_view->setColumnWidth(column, qMax(0, width));
}

QList<int> ColumnManager::displayOrder() const
{
    const QHeaderView* header = m_view->horizontalHeader();
    QList<int> order;
    for (int visual = 0; visual < header->count(); ++visual)
        order.append(header->logicalIndex(visual));
    return order;
}

void ColumnManager::arrange(const QList<int>& order)
{
    QHeaderView* header = m_view->horizontalHeader();
    const QList<int> target = ColumnOrder::arrange(displayOrder(), order);
    for (int visual = 0; visual < target.size(); ++visual) {
        const int from = header->visualIndex(target[visual]);
        if (from != visual)
            header->moveSection(from, visual);
    }
}

bool ColumnManager::buildColumns(const QString& dataPath, QString* error)
{
    m_dataPath = dataPath;
    // The view repaints once, when the columns have found their places.
    m_view->setUpdatesEnabled(false);
    // The header drops the last sections on screen, not the last columns,
    // when the model shrinks: every column goes home first.
    arrange(ColumnOrder::natural(columnCount()));

    QString loadError;
    const bool loaded = FieldDefinitions::load(m_fields, dataPath, &loadError, &m_fieldsLocked);
    m_fieldsAsRead = m_fields;
    QStringList captions = m_model->captions().mid(0, kStandardColumns);
    for (const FieldDefinition& f : std::as_const(m_fields))
        captions.append(f.title);
    m_model->setCaptions(captions);
    for (int i = 0; i < m_fields.size(); ++i) {
        m_view->setColumnHidden(kStandardColumns + i, false);
        setColumnWidth(kStandardColumns + i, m_fields[i].width);
    }

    bool ok = loaded;
    QStringList errors;
    if (!loaded)
        errors << loadError;
    if (m_orderApplied) {
        QString orderError;
        if (!applyOrder(dataPath, &orderError)) {
            ok = false;
            errors << orderError;
        }
    } else {
        m_order = displayOrder();
    }
    m_view->setUpdatesEnabled(true);
    if (!ok && error)
        *error = errors.join(u'\n');
    return ok;
}

bool ColumnManager::applyOrder(const QString& dataPath, QString* error)
{
    m_dataPath = dataPath;
    const bool written = ColumnOrder::loadOrRebuild(m_order, columnCount(), dataPath, error);
    const bool updates = m_view->updatesEnabled();
    m_view->setUpdatesEnabled(false);
    arrange(m_order);
    m_view->setUpdatesEnabled(updates);
    m_orderApplied = true;
    return written;
}

bool ColumnManager::saveDefinitions(QString* error)
{
    // Writing would replace the part of the file that could not be read.
    if (m_fieldsLocked)
        return true;
    // Fields left as they were read or saved are never written again: another
    // program may have changed the file since, and a damaged file stays as it
    // is until the collector changes a field.
    const FieldDefinitionList now = fields();
    if (now == m_fieldsAsRead)
        return true;
    m_fields = now;
    if (!writeList(CollectionFiles::fieldsFile(m_dataPath), FieldDefinitions::toList(m_fields),
                   QStringLiteral("la modification des champs personnalisés"), error))
        return false;
    m_fieldsAsRead = m_fields;
    return true;
}

bool ColumnManager::saveOrder(QString* error)
{
    return writeList(CollectionFiles::orderFile(m_dataPath), ColumnOrder::toList(m_order),
                     QStringLiteral("le changement de l'ordre des colonnes"), error);
}

bool ColumnManager::writeList(const QString& path, const ItemList& records, const QString& what, QString* error)
{
    if (!m_session)
        return ListFile::SaveToFile(records, path, error);
    const CollectionSession::Outcome saved = m_session->saveList(path, records, what);
    if (!saved.done && error)
        *error = saved.text;
    return saved.done;
}

bool ColumnManager::addField(const FieldDefinition& field, QString* error)
{
    if (m_fieldsLocked) {
        if (error)
            *error = GuardedFile::lockedMessage(CollectionFiles::fieldsFile(m_dataPath));
        return false;
    }
    if (m_fields.size() >= FieldDefinitions::kMaxFields) {
        if (error)
            *error = QStringLiteral("Vous n'avez plus la possibilité d'ajouter un champ.");
        return false;
    }
    // A new field takes the column after the fields: an imported line's
    // untitled columns give way.
    dropUntitledColumns();
    m_fields.append(field);
    const int column = columnCount();
    // Appending a caption resets the model; the header keeps the sections it
    // has, with their places, and adds the new one last on screen.
    QStringList captions = m_model->captions();
    captions.append(field.title);
    m_model->setCaptions(captions);
    m_view->setColumnHidden(column, false);
    setColumnWidth(column, field.width);
    m_order.append(column);

    QStringList errors;
    QString orderError, fieldsError;
    // The column and its definition are one step to undo.
    if (m_session)
        m_session->beginStep(QStringLiteral("l'ajout du champ « %1 »").arg(field.title));
    if (!saveOrder(&orderError))
        errors << orderError;
    if (!saveDefinitions(&fieldsError))
        errors << fieldsError;
    if (m_session)
        m_session->endStep();
    if (errors.isEmpty())
        return true;
    if (error)
        *error = errors.join(u'\n');
    return false;
}

void ColumnManager::addUntitledColumns(int count)
{
    const int have = columnCount();
    if (count <= have)
        return;
    QStringList captions = m_model->captions();
    for (int column = have; column < count; ++column)
        captions.append(QString());
    m_model->setCaptions(captions);
    for (int column = have; column < count; ++column) {
        m_view->setColumnHidden(column, false);
        setColumnWidth(column, kUntitledWidth);
    }
}

void ColumnManager::dropUntitledColumns()
{
    const int titled = kStandardColumns + int(m_fields.size());
    if (columnCount() <= titled)
        return;
    m_model->setCaptions(m_model->captions().mid(0, titled));
    m_order.removeIf([titled](int column) { return column >= titled; });
}

void ColumnManager::swapPositions(int a, int b)
{
    if (a < 0 || b < 0 || a >= m_order.size() || b >= m_order.size() || a == b)
        return;
    m_order.swapItemsAt(a, b);
    arrange(m_order);
}

FieldDefinition ColumnManager::field(int index) const
{
    const int column = kStandardColumns + index;
    return {caption(column), m_fields.at(index).kind, columnWidth(column)};
}

FieldDefinitionList ColumnManager::fields() const
{
    FieldDefinitionList out;
    for (int i = 0; i < m_fields.size(); ++i)
        out.append(field(i));
    return out;
}

void ColumnManager::setKind(int index, int kind)
{
    if (index >= 0 && index < m_fields.size())
        m_fields[index].kind = kind;
}

#include "moc_columnmanager.cpp"
