#pragma once

#include "store/itemrecord.h"

#include <QList>
#include <QTableView>

class EntryListModel;
class QMenu;
class Settings;
struct SettingKey;

// A pane that lists entries of a list file (the to-buy list, the web
// addresses) with its own pop-up: one row per entry, no in-place editing.
class EntryPane : public QTableView
{
    Q_OBJECT

public:
    EntryListModel* model() const { return m_model; }
    QMenu* popup() const { return m_popup; }
    const ItemList& entries() const;
    void setEntries(ItemList entries);
    // Selected rows, in list order.
    QList<int> selectedEntries() const;

    // Column widths kept as one text of widths in the settings.
    void restoreColumns(const Settings& settings, const SettingKey& key);
    void saveColumns(Settings& settings, const SettingKey& key) const;

signals:
    // The entries changed: the window writes what has to be written.
    void entriesChanged();

protected:
    EntryPane(const QString& objectName, const QStringList& captions, QWidget* parent);
    void showPopup(const QPoint& pos);

    EntryListModel* m_model = nullptr;
    QMenu* m_popup = nullptr;
};

// Shared by the panes and the main window: a selection that stays as visible
// when the view loses the focus.
void keepSelectionVisibleWithoutFocus(QWidget* view);
// An action of menu with its object name and its status-bar hint.
QAction* addMenuAction(QMenu* menu, const QString& objectName, const QString& text, const QString& hint = {});
