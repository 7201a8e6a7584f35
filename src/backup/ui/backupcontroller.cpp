/*
 * Connects the backup wizard to the collection session. The wizard's restore callback builds a
 * restorer for the chosen archive and the current data path, and runs it through the session. The
 * session's outcome text becomes the wizard's error, and its done flag becomes the result.
 */
#include "backup/ui/backupcontroller.h"

#include "backup/restorearchive.h"
#include "backup/ui/tbackup.h"
#include "store/collectionsession.h"

BackupController::BackupController(CollectionSession& session, std::function<QString()> dataPath,
                                   QWidget* parent)
    : QObject(parent), m_session(session)
{
    m_wizard = new Tbackup(
        dataPath,
        [this, dataPath](const QString& archive, QString* error) {
            const CollectionSession::Outcome outcome =
                m_session.restore(RestoreArchive::restorerOf(archive, dataPath()));
            if (error)
                *error = outcome.text;
            return outcome.done;
        },
        parent);
    connect(m_wizard, &Tbackup::restored, this, &BackupController::restored);
}

void BackupController::Assistantdesauvegarde1Click()
{
    // A collection whose folder tree is empty has nothing to back up, so the wizard opens with
    // only the restore choice.
    m_wizard->start(!m_session.tree().isEmpty());
}

#include "moc_backupcontroller.cpp"
