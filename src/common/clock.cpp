/*
 * Holds the process-wide clock: instance returns whatever setInstance installed, or a system clock
 * giving the current local time.
 */
#include "common/clock.h"

namespace {

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock systemClock;
const Clock* current = &systemClock;

} // namespace

const Clock& Clock::instance()
{
    return *current;
}

void Clock::setInstance(const Clock* clock)
{
    current = clock ? clock : &systemClock;
}
