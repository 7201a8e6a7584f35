/*
 * Builds a standalone package as the viewer stub, then the list stream, then a trailer whose
 * listOffset is the stub's length; this is the layout PackageReader expects. The list is streamed
 * before the stub is opened, so a list that cannot be streamed fails early. The target is written
 * through QSaveFile, so an error before commit leaves any existing target unchanged. Once
 * committed, the file is made executable.
 */
#include "viewer/packagewriter.h"

#include "common/programfiles.h"
#include "store/personalinfo.h"
#include "store/safefile.h"
#include "store/shownlist.h"
#include "viewer/packagelist.h"
#include "viewer/packagetrailer.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>

#include <limits>

namespace {

constexpr qint64 kBlock = 64 * 1024;

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

QString cannotWrite(const QString& target, const QString& why)
{
    return QStringLiteral("Impossible d'enregistrer le fichier \"%1\" : %2.")
        .arg(QDir::toNativeSeparators(target), why);
}

// Copies the whole stub into out; its length is where the list will start.
bool copyStub(QFile& stub, QSaveFile& out, qint64& length, const QString& target, QString* error)
{
    // Loops until read returns 0. A negative count is a read error on the stub.
    length = 0;
    QByteArray block(kBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 n = stub.read(block.data(), kBlock);
        if (n < 0)
            return fail(error, QStringLiteral("Impossible de lire le fichier \"%1\" : %2.")
                                   .arg(QDir::toNativeSeparators(stub.fileName()), SafeFile::reason(stub)));
        if (n == 0)
            return true;
        // The system's error number names the cause (a full disk, a file too large).
        errno = 0;
        if (out.write(block.constData(), n) != n)
            return fail(error, cannotWrite(target, SafeFile::reason(out, errno)));
        length += n;
    }
}

} // namespace

QString PackageWriter::stubPath()
{
    return ProgramFiles::locate(QStringLiteral("Veraveri.000"));
}

QString PackageWriter::missingStubText()
{
    return QStringLiteral(
        "Un fichier nécessaire à la création d'exécutables autonomes est manquant. Réinstaller "
        "l'application va résoudre le problème.");
}

bool PackageWriter::write(const ShownList& list, const QString& stubPath, const QString& folderName,
                          const PersonalInfo& info, const QString& target, QString* error)
{
    if (!QFile::exists(stubPath))
        return fail(error, missingStubText());
    if (const QString why = SafeFile::notRegular(stubPath); !why.isEmpty())
        return fail(error, why);

    QByteArray stream;
    QString why;
    // Done before the stub or the target is opened, so a list that cannot be streamed creates
    // nothing.
    if (!PackageList::fromShown(list).write(stream, &why))
        return fail(error, cannotWrite(target, why));

    QFile stub(stubPath);
    if (!stub.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2.")
                               .arg(QDir::toNativeSeparators(stubPath), SafeFile::reason(stub)));
    QSaveFile out(target);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly)) {
        // Saved at once, before later calls can overwrite errno.
        const int seen = errno;
        return fail(error, QStringLiteral("Impossible de créer le fichier \"%1\" : %2.")
                               .arg(QDir::toNativeSeparators(target), SafeFile::creationReason(target, out, seen)));
    }
    qint64 stubLength = 0;
    if (!copyStub(stub, out, stubLength, target, error))
        return false;
    // listOffset is a 32-bit field. The copy is not committed, so a stub that is too large leaves
    // the target as it was.
    if (stubLength > std::numeric_limits<qint32>::max())
        return fail(error,
                    cannotWrite(target, QStringLiteral("le programme de visualisation est trop grand")));

    PackageTrailer trailer;
    trailer.listOffset = qint32(stubLength);
    trailer.folderName = folderName;
    trailer.collectorName = info.nom;
    trailer.collectorType = info.sorte;
    trailer.collectorEmail = info.email;
    const QByteArray tail = trailer.bytes();
    errno = 0;
    // A short write of either the stream or the trailer is an error.
    if (out.write(stream) != stream.size() || out.write(tail) != tail.size())
        return fail(error, cannotWrite(target, SafeFile::reason(out, errno)));
    int cause = 0;
    if (!SafeFile::commit(out, &cause))
        return fail(error, cannotWrite(target, SafeFile::reason(out, cause)));

    // Whoever may read the package may run it.
    QFile written(target);
    // Owner and user always get execute permission; group and others get it only if they can
    // already read. For example, rw-r----- becomes rwxr-x---.
    QFileDevice::Permissions permissions =
        written.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (permissions & QFileDevice::ReadGroup)
        permissions |= QFileDevice::ExeGroup;
    if (permissions & QFileDevice::ReadOther)
        permissions |= QFileDevice::ExeOther;
    if (!written.setPermissions(permissions))
        return fail(
            error,
            QStringLiteral("Le fichier \"%1\" est enregistré mais ne peut pas être rendu exécutable : %2.")
                .arg(QDir::toNativeSeparators(target), SafeFile::reason(written)));
    return true;
}
