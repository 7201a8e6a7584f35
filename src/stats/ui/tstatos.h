#pragma once

#include "common/ui/parentblockingdialog.h"
#include "stats/collectionstatistics.h"

class CollectionSession;
class QLabel;
class QPushButton;
class QTreeWidget;
class Tgraphe;

// "Statistiques": the figures of the whole collection and their share per
// folder. The main window is disabled while it is shown.
class Tstatos : public ParentBlockingDialog
{
    Q_OBJECT

public:
    explicit Tstatos(QWidget* parent = nullptr);

    // Computes the figures under the "Calcul..." progress window and shows
    // them; refuses, or stops on an error, through the prompter.
    void run(const CollectionSession& session, const QString& currency);

    // The charts that "Graphes..." opens with these figures.
    void setCharts(Tgraphe* charts) { m_charts = charts; }

    const CollectionStatistics& statistics() const { return m_statistics; }
    QLabel* totalObjectsLabel() const { return m_totalObjects; }
    QLabel* typeCountLabel() const { return m_typeCount; }
    QLabel* totalValueLabel() const { return m_totalValue; }
    QTreeWidget* table() const { return m_table; }
    QPushButton* closeButton() const { return m_closeButton; }
    QPushButton* chartsButton() const { return m_chartsButton; }
    QPushButton* printButton() const { return m_printButton; }

private:
    void showFigures();
    void showCharts();

    CollectionStatistics m_statistics;
    QLabel* m_totalObjects = nullptr;
    QLabel* m_typeCount = nullptr;
    QLabel* m_totalValue = nullptr;
    QTreeWidget* m_table = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_chartsButton = nullptr;
    QPushButton* m_printButton = nullptr;
    Tgraphe* m_charts = nullptr;
    // What the figures were computed from, for the charts.
    const CollectionSession* m_session = nullptr;
    QString m_currency;
};
