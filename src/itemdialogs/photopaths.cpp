/*
 * Builds the stored Photo value from the two editor paths, takes the folder part of a path, and
 * gives the open dialog a filter of the image formats Qt can read.
 */
#include "itemdialogs/photopaths.h"

#include <QImageReader>
#include <QStringList>

namespace PhotoPaths {

QString value(const QString& first, const QString& second)
{
    if (first.isEmpty() && second.isEmpty())
        return {};
    // Either path may be empty: "a.jpg" and "" give "a.jpg|".
    return first + u'|' + second;
}

QString folderOf(const QString& path)
{
    qsizetype cut = path.lastIndexOf(u'/');
#ifdef Q_OS_WIN
    cut = qMax(cut, path.lastIndexOf(u'\\'));
    const qsizetype colon = path.indexOf(u':');
    // A drive root keeps its separator: "C:\x" gives "C:\", while "C:x" gives "C:".
    if (colon == 1 && cut <= 2)
        return cut == 2 ? path.left(3) : path.left(2);
#endif
    if (cut < 0)
        return {};
    // A path directly under the root, such as "/x", gives "/".
    return cut == 0 ? path.left(1) : path.left(cut);
}

QString pictureFilter()
{
    QStringList patterns;
    // Both cases: cameras name their files in capitals and the file dialog tells them apart.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower()
                 << QStringLiteral("*.") + QString::fromLatin1(format).toUpper();
    // Formats already in one case, such as digits-only suffixes, would otherwise appear twice.
    patterns.removeDuplicates();
    return QStringLiteral("Images (%1);;Tous les fichiers (*)").arg(patterns.join(u' '));
}

} // namespace PhotoPaths
