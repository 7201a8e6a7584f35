#pragma once

#include <QString>

// The Photo value: the front photo, "|", the back photo; either may be empty.
struct PhotoValue
{
    QString first;
    QString second;
    bool hasSecond = false;

    static PhotoValue split(const QString& value);
};
