#pragma once

#include "common/ui/parentblockingdialog.h"
#include "stats/chartseries.h"
#include "stats/chartview.h"

#include <QPointer>

#include <functional>

class ChartArea;
class CollectionSession;
class CollectionStatistics;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;
class Settings;

// "Représentation graphique des statistiques": the three charts of the
// statistics, turned, zoomed, copied, saved and printed. The main window is
// disabled while it is shown.
class Tgraphe : public ParentBlockingDialog
{
    Q_OBJECT

public:
    explicit Tgraphe(Settings& settings, QWidget* parent = nullptr);

    // From the menu: fresh statistics under "Calcul...", then the charts;
    // refuses, or stops on an error, through the prompter.
    void open(const CollectionSession& session, const QString& currency);
    // From the statistics window, with its figures; it shows again on closing.
    void openFromStatistics(const CollectionStatistics& statistics, const CollectionSession& session,
                            const QString& currency, QWidget* statisticsWindow);

    const QList<ChartSeries>& charts() const { return m_charts; }
    // The chart shown and how it is looked at.
    int shownChart() const;
    ChartView shownView() const;
    ChartArea* chartArea() const { return m_area; }
    QTimer* animationTimer() const { return m_timer; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // Builds the charts under the progress box of the computation.
    void build(const std::function<QList<ChartSeries>()>& charts, QWidget* progressOwner);
    void showWindow();
    void readSettings();
    void writeSettings();
    void chartChosen();
    void refresh();
    void changeView(const std::function<void(ChartView&)>& change);
    void turnPie();
    void copyChart();
    void saveChart();
    void printChart();

    Settings& m_settings;
    QList<ChartSeries> m_charts;
    ChartView m_views[ChartSeries::ChartCount];
    bool m_legend = false;
    QPointer<QWidget> m_returnTo;

    QListWidget* m_list = nullptr;
    QCheckBox* m_animation = nullptr;
    QScrollBar* m_speed = nullptr;
    QCheckBox* m_threeD = nullptr;
    QScrollBar* m_depth = nullptr;
    QScrollBar* m_rotation = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
    QPushButton* m_realSize = nullptr;
    QToolButton* m_arrows[4] = {};
    QPushButton* m_previousPage = nullptr;
    QPushButton* m_nextPage = nullptr;
    QLabel* m_pageLabel = nullptr;
    ChartArea* m_area = nullptr;
    QTimer* m_timer = nullptr;
};
