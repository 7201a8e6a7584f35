#pragma once

#include "stats/amountsum.h"
#include "store/collectionsession.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

// The figures of a whole collection: objects, kinds of object, value, and how
// they share out between the folders. Each folder file is read once, by read,
// which sums it up; compute turns the sums into the figures and the table.
class CollectionStatistics
{
public:
    static const QString kNoFolder;
    static const QString kNoObject;

    struct Row
    {
        QString folder;
        qint64 count = 0;
        double value = 0;
        // "Dossier", "Nombre", "Pourcent.", "Valeur", "Val. %".
        QStringList cells;
    };

    // Reads every folder of the tree and counts the objects. Refused with an
    // information when there is no folder or no object; an error when a
    // folder file cannot be read. alsoRead, when given, sees each folder's
    // items as they are read, in tree order.
    using Reader = std::function<void(const QString& folder, const ItemList& items)>;
    CollectionSession::Outcome read(const CollectionSession& session, const QLocale& locale = QLocale(),
                                    const Reader& alsoRead = {});
    // The figures and the table; step is told 1, 2 and 3 as the computation
    // goes on. An error when a Cote could not be read, naming its folder and item.
    CollectionSession::Outcome compute(const QString& currency,
                                       const std::function<void(int step)>& step = {},
                                       const QLocale& locale = QLocale());

    qint64 totalObjects() const { return m_totalObjects; }
    int typeCount() const { return m_typeCount; }
    double totalValue() const { return m_totalValue.value(); }
    // The three figures as the window shows them.
    QString totalObjectsText() const { return QString::number(m_totalObjects); }
    QString typeCountText() const { return QString::number(m_typeCount); }
    const QString& totalValueText() const { return m_totalValueText; }
    const QList<Row>& rows() const { return m_rows; }

private:
    // What a folder adds up to; its items are not kept.
    struct Folder
    {
        QString name;
        bool hasItems = false;
        qint64 count = 0;
        AmountSum value;
    };
    QList<Folder> m_folders;
    // The first Cote that could not be read, which stops compute.
    QString m_coteError;
    qint64 m_totalObjects = 0;
    int m_typeCount = 0;
    AmountSum m_totalValue;
    QString m_totalValueText;
    QList<Row> m_rows;
};
