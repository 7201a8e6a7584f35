#pragma once

#include "rules/displayrules.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class CollectionSession;
class Settings;
class TLaws;
class QWidget;

// The display rules of the open collection and their window: the rules are
// read when the collection is, and the window writes them through the
// session, as a step the collector can undo.
class RulesController : public QObject
{
    Q_OBJECT

public:
    // dataPath gives the directory of the current collection.
    RulesController(CollectionSession& session, Settings& settings, std::function<QString()> dataPath,
                    QWidget* parent);
    ~RulesController() override;

    const DisplayRules& rules() const { return m_rules; }
    // Reads the rules of the current collection; a file that cannot be read
    // leaves none, its fault is returned, and it is never replaced unasked.
    QStringList read();
    // "Règles d'affichage", modal.
    void run();
    TLaws* dialog() const;

signals:
    // After every close of the window: the lists draw from the rules as they now are.
    void rulesChanged();

private:
    DisplayRules m_rules;
    std::function<QString()> m_dataPath;
    // A child of the window, for its place on screen; it edits m_rules, so goes with them.
    QPointer<TLaws> m_dialog;
};
