#include "backup/backuparchive.h"
#include "backup/backupchecks.h"
#include "backup/restorearchive.h"
#include "cli/clisupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace CliCommands {

// The wizard's checks and words; where the wizard asks, the command line
// wants the answer typed as an option.
int backup(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    const QString path = request.arguments.value(0);
    if (const QString problem = BackupChecks::backupPathProblem(path); !problem.isEmpty())
        return fail(out, err, problem);
    if (const QString problem = outputProblem(
            path, request.force,
            QStringLiteral("Le fichier %1 existe dèja. Ajoutez --force pour le remplacer.").arg(shown(path)));
        !problem.isEmpty())
        return fail(out, err, problem);
    QString error;
    if (!BackupArchive::write(path, target.session.dataPath(), &error))
        return fail(out, err, error);
    out << BackupChecks::kBackupDone << '\n';
    return Success;
}

int restore(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    const QString path = request.arguments.value(0);
    if (const QString problem = BackupChecks::restorePathProblem(path); !problem.isEmpty())
        return fail(out, err, problem);
    if (!request.confirmed)
        return fail(
            out, err,
            QStringLiteral("Attention, tous les dossiers de la collection chargée seront remplacés par "
                           "ceux de cette sauvegarde. Ajoutez --yes pour confirmer."));
    // A collection never opened has no directory yet.
    QDir().mkpath(target.session.dataPath());
    // Nothing undoes it once the command ends: the replaced files go at once.
    if (const CollectionSession::Outcome outcome = target.session.restore(RestoreArchive::restorerOf(path, target.session.dataPath()), false); !outcome.done)
        return fail(out, err, outcome.text);
    out << BackupChecks::kRestoreDone << '\n';
    return Success;
}

} // namespace CliCommands
