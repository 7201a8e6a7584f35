/*
 * Shared helpers for the pelmora-cli commands: they report failures on err with an exit code,
 * check and write output files through SafeFile, fill sort and currency choices from the
 * installation settings, and turn item records into tab-separated lines with escapes. Item lines
 * come in two forms: itemLine builds a QString, while appendItemLine writes UTF-8 bytes straight
 * into a buffer through a per-byte table built once. writeUtf8 then sends that buffer to the
 * stream and empties it. findFolder and readStatistics both read the session's folder tree first
 * and report a damaged tree as the error.
 */
#include "cli/clisupport.h"

#include "options/optionsvalues.h"
#include "stats/chartseries.h"
#include "stats/collectionstatistics.h"
#include "store/codec.h"
#include "store/safefile.h"
#include "store/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>

namespace CliCommands {

// Flushing out first keeps the output already made ahead of the message when both streams reach
// one terminal; returning Failure lets callers return the result directly.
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
    // A failed outcome with empty text falls back to nothingDone, so the user always sees a
    // message.
    if (outcome.done)
        return Success;
    return fail(out, err, outcome.text.isEmpty() ? nothingDone : outcome.text);
}

// Returns an empty string when the path may be written, otherwise the message to show. The link
// test comes first, so a link to a directory or file is refused as a link.
QString outputProblem(const QString& path, bool force, const QString& exists)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("Le fichier \"%1\" est un lien symbolique : il n'est pas remplacé.").arg(shown(path));
    if (info.isDir())
        return QStringLiteral("\"%1\" est un dossier : il n'est pas remplacé.").arg(shown(path));
    if (info.exists() && !info.isFile())
        return QStringLiteral("Le fichier \"%1\" n'est pas un fichier ordinaire : il n'est pas remplacé.")
            .arg(shown(path));
    // An existing ordinary file is replaced only with force; a non-empty exists replaces the
    // default message.
    if (info.exists() && !force)
        return !exists.isEmpty()
                   ? exists
                   : QStringLiteral("Le fichier \"%1\" existe déjà. Ajoutez --force pour le remplacer.")
                         .arg(shown(path));
    return {};
}

// The returned error text is empty on success.
QString writeOutput(const QString& path, const Request& request, const std::function<bool(QIODevice&)>& write)
{
    if (QString problem = outputProblem(path, request.force); !problem.isEmpty())
        return problem;
    QString error;
    SafeFile::writeWith(path, write, &error);
    return error;
}

SortChoice storedSort(const Installation& installation, SortChoice choice)
{
    // The settings are read only when a choice is unset; with --desc alone, ascending stays false
    // and the key comes from Trier.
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

// Doubling the backslash keeps a typed "\t" apart from an escaped tab, so each value stays on one
// tab-separated line.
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
    // The stored currency option falls back to the locale's ISO code when the settings hold none.
    return currencySymbol(
        OptionsValues::read(settings, OptionsValues{}, QLocale().currencySymbol(QLocale::CurrencyIsoCode))
            .currency);
}

// Returns -1 and sets *error when the folder is missing, so error must not be null.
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
    // packed holds valueCount()+1 strings, caption first, each as one length byte then that many
    // Windows-1252 bytes; caption "ab" and value "c" pack as 2,a,b,1,c, read at 0 and then at 3.
    for (int k = 0; k <= record.valueCount(); ++k) {
        const int length = bytes[at];
        if (k > 0)
            line += u'\t';
        appendEscaped(line, Cp1252::decode(QByteArrayView(packed.constData() + at + 1, length)));
        at += 1 + length;
    }
    return line;
}

namespace {

// For every Windows-1252 byte, its UTF-8 form or its escape: at most four bytes.
struct Utf8Table
{
    char bytes[256][4];
    unsigned char length[256];

    // Each byte is decoded alone and escaped as appendEscaped would do it, so both line forms
    // agree.
    Utf8Table()
    {
        for (int b = 0; b < 256; ++b) {
            QString escaped;
            appendEscaped(escaped, Cp1252::decode(QByteArrayView(reinterpret_cast<const char*>(&b), 1)));
            const QByteArray utf8 = escaped.toUtf8();
            Q_ASSERT(utf8.size() <= 4);
            length[b] = static_cast<unsigned char>(utf8.size());
            std::memcpy(bytes[b], utf8.constData(), utf8.size());
        }
    }
};

const Utf8Table& utf8Table()
{
    // Built on the first call and shared by every later one.
    static const Utf8Table table;
    return table;
}

} // namespace

void appendItemLine(QByteArray& out, const ItemRecord& record)
{
    // Walks the packed short strings once: value(i) starts from the caption
    // each time, which a record of thousands of values would make quadratic.
    // The line is made in room for its longest form, then cut once.
    const Utf8Table& table = utf8Table();
    const QByteArray& packed = record.packed();
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed.constData());
    const qsizetype start = out.size();
    // Every packed byte is given four bytes, plus one tab per value and the line feed: packed size
    // 5 with one value reserves 22 bytes.
    out.resize(start + packed.size() * 4 + record.valueCount() + 1);
    char* to = out.data() + start;
    qsizetype at = 0;
    for (int k = 0; k <= record.valueCount(); ++k) {
        const int length = bytes[at];
        if (k > 0)
            *to++ = '\t';
        for (const unsigned char b : QByteArrayView(bytes + at + 1, length)) {
            // Copying four bytes each time avoids a branch; the surplus is overwritten by the next
            // byte or cut by the final resize.
            std::memcpy(to, table.bytes[b], 4);
            to += table.length[b];
        }
        at += 1 + length;
    }
    *to++ = '\n';
    out.resize(to - out.constData());
}

void writeUtf8(QTextStream& out, QByteArray& block)
{
    // Pending text is flushed before the raw write so the order holds; a short write marks the
    // stream WriteFailed. A stream without a device, such as a string stream in tests, gets the
    // decoded text.
    if (QIODevice* device = out.device()) {
        out.flush();
        if (device->write(block) != block.size())
            out.setStatus(QTextStream::WriteFailed);
    } else {
        out << QString::fromUtf8(block);
    }
    block.clear();
}

// Returns false with *code set at the first failing step. Charts take the ChartSeries path, which
// also fills figures; otherwise the records are read and then computed.
bool readStatistics(Target& target, CollectionStatistics& statistics, bool forCharts, QTextStream& out,
                    QTextStream& err, int* code, QList<ChartSeries::Figures>* figures)
{
    CollectionSession& session = target.session;
    session.readTree();
    if (session.treeDamaged()) {
        *code = fail(out, err, session.treeFault());
        return false;
    }
    const QString currency = storedCurrency(target.installation);
    CollectionSession::Outcome outcome;
    if (forCharts) {
        outcome = ChartSeries::computeStatistics(statistics, session, currency, figures);
    } else {
        outcome = statistics.read(session);
        if (outcome.done)
            outcome = statistics.compute(currency);
    }
    if (!outcome.done) {
        *code = fail(out, err, outcome.text);
        return false;
    }
    return true;
}

} // namespace CliCommands
