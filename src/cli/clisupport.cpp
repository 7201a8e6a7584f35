#include "cli/clisupport.h"

#include "store/settings.h"

#include <QDir>
#include <QTextStream>

namespace CliCommands {

int fail(QTextStream& out, QTextStream& err, const QString& message)
{
    out.flush();
    err << message << '\n';
    err.flush();
    return Failure;
}

int finish(const CollectionSession::Outcome& outcome, const QString& nothingDone, QTextStream& out,
           QTextStream& err)
{
    if (outcome.done)
        return Success;
    return fail(out, err, outcome.text.isEmpty() ? nothingDone : outcome.text);
}

SortChoice storedSort(const Installation& installation, SortChoice choice)
{
    if (choice.key && choice.ascending)
        return choice;
    const Settings settings(installation.settingsFile());
    if (!choice.key)
        choice.key = ItemSorter::fromStored(settings.text(Keys::Trier));
    if (!choice.ascending)
        choice.ascending = settings.flag(Keys::Decroissance);
    return choice;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void appendEscaped(QString& line, QStringView text)
{
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\t':
            line += u"\\t";
            break;
        case u'\r':
            line += u"\\r";
            break;
        case u'\n':
            line += u"\\n";
            break;
        case u'\\':
            line += u"\\\\";
            break;
        default:
            line += c;
        }
    }
}

} // namespace CliCommands
