#pragma once

#include "store/colortext.h"

class Settings;

// How the item list is presented. Grid, border and row height are kept by the
// main window's form storage, the other four by the list parameters dialog's;
// both store tick boxes as "True" or "False".
struct ListViewParams
{
    static constexpr int kMinItemHeight = 10;
    static constexpr int kMaxItemHeight = 60;

    bool gridLines = true;
    bool border = false;
    int itemHeight = 17;
    bool customSelection = false;
    quint32 selectionColor = ColorText::kHighlight;
    bool boldType = true;
    bool coteColumn = true;

    // A missing or unreadable value gives its default; a row height outside
    // what the dialog offers is brought back within it.
    void readList(const Settings& settings);
    void writeList(Settings& settings) const;
    void readDialog(const Settings& settings);
    void writeDialog(Settings& settings) const;

    bool operator==(const ListViewParams&) const = default;
};
