#pragma once

#include "common/randomsource.h"

#include <QList>
#include <QQueue>

// Hands out the queued numbers, then counts up from 1; records every bound asked.
class ScriptedRandom : public RandomSource
{
public:
    ScriptedRandom() { RandomSource::setInstance(this); }
    ~ScriptedRandom() override { RandomSource::setInstance(nullptr); }

    quint32 bounded(quint32 highest) override
    {
        bounds.append(highest);
        return numbers.isEmpty() ? ++m_next % highest : numbers.dequeue();
    }

    QQueue<quint32> numbers;
    QList<quint32> bounds;

private:
    quint32 m_next = 0;
};
