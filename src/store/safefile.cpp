#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace SafeFile {

QString reason(const QFileDevice& file)
{
    switch (file.error()) {
    case QFileDevice::NoError:
        return QStringLiteral("erreur inconnue");
    case QFileDevice::ReadError:
        return QStringLiteral("erreur de lecture");
    case QFileDevice::WriteError:
        return QStringLiteral("erreur d'écriture (le disque est peut-être plein)");
    case QFileDevice::ResourceError:
        return QStringLiteral("ressources insuffisantes (le disque est peut-être plein)");
    case QFileDevice::PermissionsError:
        return QStringLiteral("accès refusé");
    case QFileDevice::OpenError:
        return QStringLiteral("ouverture impossible");
    default:
        return QStringLiteral("erreur du système de fichiers");
    }
}

ReadResult readWhole(const QString& path, QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!file.exists())
        return ReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2.")
                         .arg(QDir::toNativeSeparators(path), reason(file));
        return ReadResult::Failed;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Impossible de lire le fichier \"%1\" : %2.")
                         .arg(QDir::toNativeSeparators(path), reason(file));
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Impossible de créer le fichier \"%1\" : %2.")
                         .arg(QDir::toNativeSeparators(path), reason(file));
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Impossible d'enregistrer le fichier \"%1\" : %2.")
                         .arg(QDir::toNativeSeparators(path), reason(file));
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace SafeFile
