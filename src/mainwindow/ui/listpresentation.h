#pragma once

#include "store/listviewparams.h"

#include <QObject>

class QTableView;
class Settings;

// Grid, border, row height and selection colour of the item list, read from
// the settings at start-up and stored again whenever they change.
class ListPresentation : public QObject
{
    Q_OBJECT

public:
    ListPresentation(QTableView* view, Settings& settings, QObject* parent = nullptr);

    // At start-up: reads both form storages, writes the dialog's values
    // straight back and applies everything to the list.
    void restore();
    // Applies params to the list and stores them.
    void apply(const ListViewParams& params);

    // What was last read or applied. Grid, border and row height are read
    // from the list itself by the accessors below.
    const ListViewParams& params() const { return m_params; }
    bool gridLines() const;
    bool border() const;
    int itemHeight() const;
    // Used when cells are drawn: the Type column in bold, the Cote column coloured.
    bool boldType() const { return m_params.boldType; }
    bool coteColumn() const { return m_params.coteColumn; }

    // The colour that selection colour value stands for on this list.
    QColor color(quint32 value) const;

signals:
    void changed();

private:
    void applyToView();

    QTableView* m_view;
    Settings& m_settings;
    ListViewParams m_params;
};
