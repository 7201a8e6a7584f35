#pragma once

#include "common/clock.h"

// The 7th of March 2026, whatever the day the tests run.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 7), QTime(9, 30)); }
};
