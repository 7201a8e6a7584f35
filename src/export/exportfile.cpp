#include "export/exportfile.h"

#include "store/safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace ExportFile {

const QList<Format>& formats()
{
    static const QList<Format> table{
        {Document, QStringLiteral("Document Word (*.doc)"), QStringLiteral(".doc"), Opening::Maximised,
         QStringLiteral("doc")},
        {PlainText, QStringLiteral("Document texte (*.txt)"), QStringLiteral(".txt"), Opening::Maximised,
         QStringLiteral("txt")},
        {DataFile, QStringLiteral("Fichier de données (*.pmf)"), QStringLiteral(".pmf"), Opening::None,
         QStringLiteral("pmf")},
        {WebPage, QStringLiteral("Page Web (*.html, *.htm)"), QStringLiteral(".htm"), Opening::Minimised,
         QStringLiteral("html")},
        {Spreadsheet, QStringLiteral("Classeur Excel (*.xls)"), QStringLiteral(".xls"), Opening::Minimised,
         QStringLiteral("xls")},
        {Csv, QStringLiteral("Fichier CSV (*.csv)"), QStringLiteral(".csv"), Opening::Maximised,
         QStringLiteral("csv")},
        {Package, QStringLiteral("Exécutable autonome (*.exe)"), QStringLiteral(".exe"), Opening::Maximised,
         QStringLiteral("exe")},
    };
    return table;
}

const Format* format(int index)
{
    if (index < 1 || index > formats().size())
        return nullptr;
    return &formats()[index - 1];
}

const Format* formatNamed(const QString& cliName)
{
    for (const Format& f : formats())
        if (f.cliName == cliName)
            return &f;
    return nullptr;
}

QStringList filters()
{
    QStringList out;
    for (const Format& f : formats())
        out << f.label;
    return out;
}

QString completeName(const QString& name, int index)
{
    const Format* f = format(index);
    if (!f)
        return name;
    const qsizetype slash = name.lastIndexOf(u'/');
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > slash ? name.mid(dot) : QString();
    if (index == WebPage && (extension == u".htm" || extension == u".html"))
        return name;
    return extension == f->extension ? name : name + f->extension;
}

QString replaceQuestion(const QString& path, int index)
{
    const QString text = QStringLiteral("Remplacer le fichier \"%1\"").arg(QFileInfo(path).fileName());
    return index == PlainText ? text : text + QStringLiteral(" ?");
}

bool put(QIODevice& device, QByteArrayView bytes, QString* error)
{
    if (device.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    if (error && error->isEmpty())
        *error = device.errorString();
    return false;
}

bool write(const QString& path, const Writer& writer, QString* error)
{
    // Straight to the file in its pieces: a large export is never held whole
    // in memory, and the old file stays until the new one is complete.
    QString reason;
    bool refused = false;
    QString saveError;
    const bool saved = SafeFile::writeWith(
        path,
        [&](QIODevice& file) {
            if (writer(file, &reason))
                return true;
            // The writer's own refusal of the content, not the disk's: its words are shown.
            refused = !reason.isEmpty() && reason != file.errorString();
            return false;
        },
        &saveError);
    if (saved)
        return true;
    // The writer's words may end a sentence of their own.
    if (reason.endsWith(u'.'))
        reason.chop(1);
    if (error)
        *error = refused ? QStringLiteral("Impossible d'enregistrer le fichier \"%1\" : %2.")
                               .arg(QDir::toNativeSeparators(path), reason)
                         : saveError;
    return false;
}

} // namespace ExportFile
