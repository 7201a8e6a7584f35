#pragma once

#include <QObject>

#include <functional>

class CollectionView;
class Settings;
class TScenaform;
class Tfind;
class QWidget;

// The advanced search and the scenarios, each in its window, on the open
// collection as the main window shows it.
class SearchController : public QObject
{
    Q_OBJECT

public:
    // currency gives the symbol amounts are shown in; topFolder the folder
    // at the top of the tree as it is scrolled (-1: none).
    SearchController(CollectionView& view, std::function<QString()> currency, std::function<int()> topFolder,
                     QWidget* parent);

    Tfind* searchWindow() const { return m_search; }
    TScenaform* scenarioWindow() const { return m_scenarios; }

public slots:
    void RechercheAvanceeClick();
    void ScenariosClick();

private:
    CollectionView& m_view;
    std::function<QString()> m_currency;
    std::function<int()> m_topFolder;
    Tfind* m_search;
    TScenaform* m_scenarios;
};
