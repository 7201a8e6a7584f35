#pragma once

#include "print/printtable.h"
#include "print/tableprintsettings.h"

#include <QDialog>
#include <QPageLayout>

// The first page of the folder list as it will print, scaled to the window.
class TPreview : public QDialog
{
    Q_OBJECT

public:
    explicit TPreview(QWidget* parent = nullptr);

    // Shows table laid out for a page of layout at dpi; returns once closed.
    void showTable(const PrintTable& table, const TablePrintSettings& settings, const QPageLayout& layout,
                   int dpi);

    // The page's place in the window, for those that check the drawing.
    QRectF pageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PrintTable m_table;
    TablePrintSettings m_settings;
    QPageLayout m_layout;
    int m_dpi = 1200;
};
