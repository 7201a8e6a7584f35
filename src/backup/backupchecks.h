#pragma once

#include <QString>

// The checks of a backup or restore path and their messages, shared by the
// wizard and pelmora-cli so that both refuse the same paths in the same words.
namespace BackupChecks {

inline const QString kNoBackupName = QStringLiteral("Veuillez entrer un nom de fichier");
inline const QString kWrongExtension =
    QStringLiteral("L'extension du fichier de sauvegarde doit être \"pmba\"");
inline const QString kNoRestorePath = QStringLiteral("Veuillez entrer le chemin du fichier de sauvegarde");
inline const QString kNoSuchFile = QStringLiteral("Le fichier spécifié n'existe pas");
inline const QString kRestoreWarning =
    QStringLiteral("Attention, tous les dossiers de la collection chargée seront remplacés par ceux de "
                   "cette sauvegarde. Êtes-vous sûr de vouloir restaurer les données ?");
inline const QString kBackupDone = QStringLiteral("Sauvegarde de fichiers terminée.");
inline const QString kRestoreDone = QStringLiteral("Restauration des données achevée.");

// The question asked before an existing archive is replaced.
QString replaceQuestion(const QString& path);

// Why a backup cannot be written at path, before looking at the disk; empty
// when the path passes.
QString backupPathProblem(const QString& path);
// Why no restore can start from path; empty when it passes.
QString restorePathProblem(const QString& path);

} // namespace BackupChecks
