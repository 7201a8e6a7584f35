#pragma once

#include "print/tableprintsettings.h"

class Settings;

// The remembered choices of the print options dialog, in the form storage
// section "Software/Pelmora/Print".
struct PrintOptions
{
    enum BorderStyle
    {
        Simple = 0,
        Double = 1
    };

    bool addTitle = true;
    bool addNum = true;
    bool addDate = true;
    bool bord = true;
    int style = Double;
    bool fit = true;

    // A value that is missing or unreadable leaves what defaults holds.
    static PrintOptions read(const Settings& settings, const PrintOptions& defaults);
    void write(Settings& settings) const;

    TablePrintSettings tableSettings(const QString& title) const;
};
