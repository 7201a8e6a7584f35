#pragma once

#include <QDateTime>

// Where the current time comes from; tests install a fixed clock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    static const Clock& instance();
    // Does not take ownership; nullptr restores the system clock.
    static void setInstance(const Clock* clock);
};
