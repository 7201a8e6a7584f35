#pragma once

#include "print/printtable.h"
#include "print/tableprintsettings.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QSizeF>

class QPagedPaintDevice;
class QPainter;

// A table laid out on pages of one size, in the pixels of the device it is
// for. Columns too wide for one page (natural widths) go on in groups: all
// the pages of the first group, then of the next; each group opens with the
// captions row.
class TablePages
{
public:
    // dpi: the device's resolution; paintSize: its printable area in pixels.
    TablePages(const PrintTable& table, const TablePrintSettings& settings, const QDate& date, int dpi,
               const QSizeF& paintSize);

    int pageCount() const { return int(m_pages.size()); }
    // Drawn with the printable area's top left at the painter's origin.
    void paintPage(QPainter& painter, int page) const;

    // Every page, from the device's current page; today from the clock.
    // False, with the reason, when the device cannot be painted on.
    static bool print(const PrintTable& table, const TablePrintSettings& settings, QPagedPaintDevice& device,
                      QString* error);

    // dd/mm/yyyy, the slash being the locale's date separator.
    static QString dateText(const QDate& date);

    // Sized in pixels of a device of dpi, so that a scaled painter (the
    // preview) draws them at the size they print.
    static QFont tableFont(int dpi);
    static QFont titleFont(int dpi);
    static QFont footerFont(int dpi);

private:
    struct Page
    {
        int group = 0;
        int firstRow = 0; // in the table's rows
        int rowCount = 0;
        bool captions = false;
    };

    qreal groupWidth(int group) const;

    const PrintTable& m_table;
    TablePrintSettings m_settings;
    QString m_date;
    int m_dpi;
    QSizeF m_paintSize;
    QList<qreal> m_widths;
    // First column of each group, then one past the last column.
    QList<int> m_groupStarts;
    QList<Page> m_pages;
    qreal m_rowHeight = 0;
    qreal m_titleHeight = 0;
    qreal m_footerHeight = 0;
};
