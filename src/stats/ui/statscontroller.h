#pragma once

#include <QObject>

#include <functional>

class CollectionSession;
class Settings;
class Tgraphe;
class Tstatos;
class QWidget;

// The statistics and the charts of the open collection, each in its window;
// the charts also open from the statistics.
class StatsController : public QObject
{
    Q_OBJECT

public:
    // currency gives the symbol amounts are shown in.
    StatsController(const CollectionSession& session, Settings& settings, std::function<QString()> currency,
                    QWidget* parent);

    Tstatos* statistics() const { return m_statistics; }
    Tgraphe* charts() const { return m_charts; }

public slots:
    void StatistiquesClick();
    void RepresentationgraphiqueClick();

private:
    const CollectionSession& m_session;
    std::function<QString()> m_currency;
    Tstatos* m_statistics;
    Tgraphe* m_charts;
};
