/*
 * Owns the statistics and charts windows of one session and opens them from the two menu slots.
 * The currency is asked for at each opening, so a changed symbol shows the next time.
 */
#include "stats/ui/statscontroller.h"

#include "stats/ui/tgraphe.h"
#include "stats/ui/tstatos.h"

StatsController::StatsController(const CollectionSession& session, Settings& settings,
                                 std::function<QString()> currency, QWidget* parent)
    : QObject(parent), m_session(session), m_currency(std::move(currency)), m_statistics(new Tstatos(parent)),
      m_charts(new Tgraphe(settings, parent))
{
    // Lets the statistics window open the charts with its own figures instead of computing them
    // again.
    m_statistics->setCharts(m_charts);
}

void StatsController::StatistiquesClick()
{
    m_statistics->run(m_session, m_currency());
}

void StatsController::RepresentationgraphiqueClick()
{
    m_charts->open(m_session, m_currency());
}

#include "moc_statscontroller.cpp"
