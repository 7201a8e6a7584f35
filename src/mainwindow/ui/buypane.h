#pragma once

#include "mainwindow/ui/entrypane.h"

#include <functional>

class TNewbuy;

// The to-buy pane ("Lvs"): the entries of the collection's to-buy list, sorted
// by a click on a column header, changed through the to-buy dialog.
class BuyPane : public EntryPane
{
    Q_OBJECT

public:
    // currency gives the symbol of the options at each use.
    BuyPane(std::function<QString()> currency, QWidget* dialogParent, QWidget* parent);

    TNewbuy* dialog() const { return m_dialog; }

    void create();
    // The current entry when it is selected, else the first selected one.
    void modify();
    // The selected entries, after the collector's confirmation.
    void deleteSelected();
    void LvsColumnClick(int column);

private:
    std::function<QString()> m_currency;
    TNewbuy* m_dialog = nullptr;
};
