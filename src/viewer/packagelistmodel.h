#pragma once

#include "viewer/packagelist.h"

#include <QAbstractTableModel>

// The items of a package as the viewer lists them: the reference in column
// 0, value c - 1 in column c, captions and alignments from the stream.
class PackageListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setList(PackageList list);
    const PackageList& list() const { return m_list; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant alignment(int column) const;

    PackageList m_list;
};
