#include "cli/clisupport.h"

#include "options/optionsvalues.h"
#include "store/codec.h"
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

QString storedCurrency(const Installation& installation)
{
    const Settings settings(installation.settingsFile());
    return currencySymbol(
        OptionsValues::read(settings, OptionsValues{}, QLocale().currencySymbol(QLocale::CurrencyIsoCode))
            .currency);
}

int findFolder(CollectionSession& session, const QString& folder, QString* error)
{
    session.readTree();
    const int index = session.tree().indexOfName(folder);
    // The folder may lie after the line the tree reading stopped at.
    if (index < 0)
        *error = session.treeDamaged() ? session.treeFault()
                                       : QStringLiteral("Le dossier \"%1\" n'existe pas.").arg(folder);
    return index;
}

// Walks the packed short strings once: value(i) starts from the caption each
// time, which a record of thousands of values would make quadratic.
QString itemLine(const ItemRecord& record)
{
    const QByteArray& packed = record.packed();
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed.constData());
    QString line;
    qsizetype at = 0;
    for (int k = 0; k <= record.valueCount(); ++k) {
        const int length = bytes[at];
        if (k > 0)
            line += u'\t';
        appendEscaped(line, Cp1252::decode(QByteArrayView(packed.constData() + at + 1, length)));
        at += 1 + length;
    }
    return line;
}

} // namespace CliCommands
