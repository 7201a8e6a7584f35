/*
 * Holds the process-wide random source, which is Qt's global generator until setInstance installs
 * another one.
 */
#include "common/randomsource.h"

#include <QRandomGenerator>

namespace {

class SystemRandom : public RandomSource
{
public:
    quint32 bounded(quint32 highest) override
    {
        // Zero has no number below it, so it gives 0 without asking the generator.
        return highest == 0 ? 0 : QRandomGenerator::global()->bounded(highest);
    }
};

SystemRandom systemRandom;
RandomSource* current = &systemRandom;

} // namespace

RandomSource& RandomSource::instance()
{
    return *current;
}

void RandomSource::setInstance(RandomSource* source)
{
    current = source ? source : &systemRandom;
}
