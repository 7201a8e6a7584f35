#pragma once

#include <QtGlobal>

// Where random numbers come from; tests install a scripted source.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A number from 0 to highest - 1.
    virtual quint32 bounded(quint32 highest) = 0;

    static RandomSource& instance();
    // Does not take ownership; nullptr restores the system source.
    static void setInstance(RandomSource* source);
};
