/*
 * Turns libzip errors into short French reasons. The zip_error_t overload takes the libzip code
 * and the system code from the error and passes them to the numeric overload. That overload maps
 * each known libzip code to a phrase. For file-system failures it prefers the system cause in the
 * words SafeFile uses, and any code it does not list is reported by its number.
 */
#include "backup/ziperror.h"

#include "store/safefile.h"

#include <QFile>

#include <zip.h>

namespace ZipError {

QString text(zip_error_t* error)
{
    return text(zip_error_code_zip(error), zip_error_code_system(error));
}

QString text(int zipCode, int systemCode)
{
    switch (zipCode) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("ce n'est pas une archive zip");
    case ZIP_ER_INCONS:
        return QStringLiteral("l'archive est endommagée");
    case ZIP_ER_CRC:
        return QStringLiteral("le contrôle CRC a échoué");
    case ZIP_ER_EOF:
        return QStringLiteral("l'archive est tronquée");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("les données compressées sont endommagées");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("méthode de compression non prise en charge");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("l'archive est chiffrée");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("les archives sur plusieurs disques ne sont pas prises en charge");
    case ZIP_ER_MEMORY:
        return QStringLiteral("mémoire insuffisante");
    case ZIP_ER_NOENT:
        return QStringLiteral("le fichier n'existe pas");
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_REMOVE: {
        // The same words as for every other file Pelmora reads or writes.
        const QFile none;
        // The unnamed QFile gives the system code's reason in the shared file wording. If it
        // equals the reason given without a code, SafeFile had no words of its own for that code,
        // so the generic texts below are used; a zero code always falls through to them.
        const QString cause = SafeFile::reason(none, systemCode);
        if (systemCode != 0 && cause != SafeFile::reason(none))
            return cause;
        // Without a known system cause, the operation chooses the text: opening, then reading,
        // seeking or telling. Writing, renaming, closing and removing all fall into the write
        // text.
        switch (zipCode) {
        case ZIP_ER_OPEN:
        case ZIP_ER_TMPOPEN:
            return QStringLiteral("ouverture impossible");
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_TELL:
            return QStringLiteral("erreur de lecture");
        default:
            return QStringLiteral("erreur d'écriture (le disque est peut-être plein)");
        }
    }
    case ZIP_ER_EXISTS:
        return QStringLiteral("le fichier existe déjà");
    case ZIP_ER_OPNOTSUPP:
        return QStringLiteral("opération non prise en charge par l'archive");
    case ZIP_ER_RDONLY:
        return QStringLiteral("l'archive est en lecture seule");
    case ZIP_ER_CHANGED:
    case ZIP_ER_DELETED:
        return QStringLiteral("une entrée de l'archive a changé pendant l'écriture");
    case ZIP_ER_INUSE:
        return QStringLiteral("l'archive est déjà utilisée");
    case ZIP_ER_CANCELLED:
        return QStringLiteral("opération annulée");
    // Example: a libzip code not listed above, say 99, gives "erreur interne de l'archive (code
    // 99)".
    default:
        // libzip's own words are English: its code tells the rest.
        return QStringLiteral("erreur interne de l'archive (code %1)").arg(zipCode);
    }
}

} // namespace ZipError
