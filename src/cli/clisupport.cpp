#include "cli/clisupport.h"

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
