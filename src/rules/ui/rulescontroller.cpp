/*
 * Holds the collection's rules and the one window that edits them, and sends the window's writes
 * through the collection session. read refills the rules from disk; run hands over to the window,
 * whose closing raises rulesChanged.
 */
#include "rules/ui/rulescontroller.h"

#include "rules/ui/tlaws.h"
#include "store/collectionfiles.h"
#include "store/collectionsession.h"

#include <QWidget>

// m_dataPath is declared before m_dialog, so it is filled before the window copies it; session is
// held by reference and must outlive this object.
RulesController::RulesController(CollectionSession& session, Settings& settings,
                                 std::function<QString()> dataPath, QWidget* parent)
    : QObject(parent), m_dataPath(std::move(dataPath)),
      m_dialog(new TLaws(m_rules, settings, m_dataPath, parent))
{
    m_dialog->setSaver([this, &session](const DisplayRules& rules, QString* error) {
        const CollectionSession::Outcome saved =
            session.saveList(CollectionFiles::rulesFile(m_dataPath()), rules.toRecords(),
                             QStringLiteral("la modification des règles d'affichage"));
        if (!saved.done && error)
            *error = saved.text;
        return saved.done;
    });
    connect(m_dialog, &TLaws::rulesSaved, this, &RulesController::rulesChanged);
}

RulesController::~RulesController()
{
    // If the parent widget has already deleted the window, the pointer reads null and nothing is
    // deleted.
    delete m_dialog.data();
}

QStringList RulesController::read()
{
    QString error;
    if (m_rules.load(m_dataPath(), &error) == ListFile::LoadStatus::Failed)
        return {error};
    return {};
}

TLaws* RulesController::dialog() const
{
    return m_dialog;
}

void RulesController::run()
{
    m_dialog->run();
}

#include "moc_rulescontroller.cpp"
