#pragma once

#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// A tree widget as lines in tree order, each name behind one dot per level.
inline QStringList treeLines(QTreeWidget* tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        for (auto* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        out << QString(depth, '.') + (*it)->text(0);
    }
    return out;
}
