#pragma once

#include "store/codec.h"
#include "store/collectionsession.h"
#include "store/itemvalues.h"
#include "store/listfile.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>

// A collection directory holding only a folder tree and the item files the
// test writes, opened in a session the way the readers use it.
namespace folderfiles {

// An item from its reference and values given by position, as typed (UTF-8);
// every value up to the Remarques is present.
inline ItemRecord item(const QString& reference, const QMap<int, QString>& values,
                       int count = ItemValue::kCount)
{
    QList<QByteArray> stored(qMax(count, 0));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() >= stored.size())
            stored.resize(it.key() + 1);
        stored[it.key()] = Cp1252::encode(it.value());
    }
    return ItemRecord(Cp1252::encode(reference), stored);
}

// Type, Quantité and Cote: what the figures read.
inline ItemRecord object(const QString& type, const QString& quantity, const QString& cote = {})
{
    return item(QStringLiteral("001"),
                {{ItemValue::Type, type}, {ItemValue::Quantite, quantity}, {ItemValue::Cote, cote}});
}

class Folders
{
public:
    // tree: one line per folder, its depth in TABs.
    explicit Folders(const QString& tree = {}) { setTree(tree); }
    QString path() const { return dir.path() + u'/'; }
    void setTree(const QString& tree)
    {
        QString lines = tree;
        lines.replace(u'\n', QStringLiteral("\r\n"));
        writeFile(path() + QStringLiteral("Dossiers.pmd"), Cp1252::encode(lines));
    }
    void write(const QString& folder, const ItemList& items)
    {
        writeFile(path() + folder + QStringLiteral(".pmf"), ListFile::serialize(items));
    }
    void writeRaw(const QString& folder, const QByteArray& bytes)
    {
        writeFile(path() + folder + QStringLiteral(".pmf"), bytes);
    }
    // A session on the directory with its tree read.
    CollectionSession& session()
    {
        m_session.open(path(), CollectionSession::Damage::LeaveAlone);
        m_session.readTree();
        return m_session;
    }
    QList<int> all()
    {
        QList<int> indexes;
        for (int i = 0; i < m_session.tree().count(); ++i)
            indexes << i;
        return indexes;
    }

    QTemporaryDir dir;

private:
    CollectionSession m_session;
};

} // namespace folderfiles

using namespace folderfiles;
