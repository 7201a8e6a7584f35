#pragma once

#include "store/fielddefinitions.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class ShownList;

// The one-page card of an item, laid out in 1/96 inch units on an A4
// portrait page (794 x 1123 units).
class ItemCard
{
public:
    static constexpr int kPageWidth = 794;
    static constexpr int kPageHeight = 1123;
    static constexpr int kMaxCustomRows = 11;

    struct CustomRow
    {
        QString label;
        QString value;
        bool wide = true; // a text field gets the wide box
    };

    // The item at row of list; custom field kinds from fields.
    static ItemCard build(const ShownList& list, int row, const FieldDefinitionList& fields);

    const QString& title() const { return m_title; }
    // The name a print to a file proposes: "Fiche <réf>.pdf", with what could
    // not name a file turned into "_".
    QString fileName() const;
    const QList<CustomRow>& customRows() const { return m_custom; }
    // The photos whose files exist, first then second; empty where none.
    const QString& firstPhoto() const { return m_photos[0]; }
    const QString& secondPhoto() const { return m_photos[1]; }
    // How far the photo block moves up from where it would be below eleven
    // custom rows.
    int photoShift() const;

    // scale: device pixels per unit; the page's top left at the painter's origin.
    void paint(QPainter& painter, qreal scale) const;
    // One page on device, turned to A4 portrait without margins.
    bool print(QPagedPaintDevice& device, QString* error) const;

private:
    QString m_reference;
    QString m_title;
    QStringList m_labels; // list columns 1 to 6, each with " :"
    QStringList m_values; // values 0 to 5, each after a blank
    QList<CustomRow> m_custom;
    int m_listColumns = 0;
    QString m_photos[2];
};
