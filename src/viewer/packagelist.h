#pragma once

#include "store/itemrecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class ComponentSchema;
class ShownList;

// The item list a standalone package carries, as the list component
// `TPowerListView` named `ListView` streams it: its columns in list column
// order, its items, and the few display settings the viewer applies.
struct PackageList
{
    enum class Alignment
    {
        Left,
        Right,
        Center,
    };

    struct Column
    {
        QString caption;
        int width = 50;
        Alignment alignment = Alignment::Left;

        bool operator==(const Column&) const = default;
    };

    QList<Column> columns;
    ItemList items;
    bool gridLines = true;
    bool rowSelect = true;

    // Every column by its index, hidden ones with width 0, so that value k
    // stays under column k + 1; the amounts right-aligned as on screen. The
    // values of a column the viewer does not show are written empty, in place.
    static PackageList fromShown(const ShownList& list);

    // Whether the viewer shows column c: the photo paths never (they mean
    // nothing on another computer), nor a column without width or beyond the last.
    bool shows(int column) const;

    // The component stream, "TPF0" first.
    bool write(QByteArray& out, QString* error) const;
    // Reads a stream from the start of bytes into list; end receives the
    // position just after it.
    static bool read(QByteArrayView bytes, PackageList& list, QString* error, qsizetype* end = nullptr);

    // What the receiving list component stores, and the defaults it leaves out.
    static const ComponentSchema& schema();

    bool operator==(const PackageList&) const = default;
};
