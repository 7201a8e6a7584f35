/*
 * Implements the commands that read across folders: search, stats and scenario. search runs an
 * AdvancedSearch on one named folder or on the whole tree. Each hit is printed as the escaped
 * folder name, a tab and the item line. stats prints three totals and then each statistics row,
 * with its cells separated by tabs. scenario turns an optional folders list into sorted tree
 * indices and fills Scenarios::Parameters from the options, the stored currency and the field
 * captions. It then prints the text that Scenarios::run produces.
 */
#include "cli/clisupport.h"

#include "search/advancedsearch.h"
#include "search/scenarios.h"
#include "stats/collectionstatistics.h"
#include "store/settings.h"
#include "store/shownlist.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace CliCommands {

namespace {

// The names of a --folders list: commas separate them, "\," is a comma
// inside a name; an empty list names no folder.
QStringList folderNames(const QString& list)
{
    // Example: "A\,B,C" gives "A,B" and "C", and "A," gives "A" and an empty name. A backslash
    // that is not before a comma is kept as it is.
    QStringList names;
    if (list.isEmpty())
        return names;
    QString name;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i] == u'\\' && i + 1 < list.size() && list[i + 1] == u',') {
            name += u',';
            ++i;
        } else if (list[i] == u',') {
            names << name;
            name.clear();
        } else {
            name += list[i];
        }
    }
    names << name;
    return names;
}

// Gives indices 0 to count-1 in tree order, so the tree must already be read.
QList<int> everyFolder(const CollectionSession& session)
{
    QList<int> all;
    for (int i = 0; i < session.tree().count(); ++i)
        all << i;
    return all;
}

// The captions of the list columns after the reference, by value position,
// as the window offers them for scenario 0.
QStringList fieldNames(const Target& target, QString* error)
{
    ShownList list;
    // An empty item list is passed because only the column captions are needed.
    ShownList::fromStored(target.session.dataPath(), Settings(target.installation.settingsFile()), {}, list,
                          error);
    // last is the highest value position among the shown columns, so names cover every position
    // from 1 to last. Columns at positions 0, 2 and 5 give five names, for positions 1 to 5.
    int last = 0;
    for (const ShownList::Column& column : list.columns())
        last = qMax(last, column.index);
    QStringList names;
    for (int c = 1; c <= last; ++c)
        names << list.caption(c);
    return names;
}

} // namespace

int search(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    CollectionSession& session = target.session;
    QList<int> folders;
    // isNull tells an absent folder option from an empty one; an empty name given on the command
    // line still goes to findFolder.
    if (!request.search.folder.isNull()) {
        QString error;
        const int index = findFolder(session, request.search.folder, &error);
        if (index < 0)
            return fail(out, err, error);
        folders << index;
    } else {
        // The tree is read here so that everyFolder counts every folder in it.
        session.readTree();
        folders = everyFolder(session);
    }
    QList<AdvancedSearch::Row> rows;
    const CollectionSession::Outcome outcome =
        AdvancedSearch(request.arguments.first(), request.search.matchCase, request.search.exact)
            .run(session, folders, rows);
    // Hits are printed before the outcome is checked, so the rows found before a failure still
    // reach the output.
    for (const AdvancedSearch::Row& row : std::as_const(rows)) {
        QString line;
        appendEscaped(line, row.folder);
        out << line << u'\t' << itemLine(row.item) << '\n';
    }
    if (!outcome.done)
        return fail(out, err, outcome.text);
    // Only the folders before a faulty line of the tree were searched.
    if (request.search.folder.isNull() && session.treeDamaged())
        return fail(out, err, session.treeFault());
    return Success;
}

int stats(Target& target, const Request&, QTextStream& out, QTextStream& err)
{
    CollectionStatistics statistics;
    int code = Success;
    // readStatistics reports any failure itself and sets code, which is returned as it stands.
    if (!readStatistics(target, statistics, false, out, err, &code))
        return code;
    out << "Nombre total d'objets\t" << statistics.totalObjectsText() << '\n';
    out << "Nombre de types d'objet\t" << statistics.typeCountText() << '\n';
    out << "Valeur totale\t" << statistics.totalValueText() << '\n';
    for (const CollectionStatistics::Row& row : statistics.rows()) {
        QString line;
        // Cells are escaped one by one and joined with tabs, with no tab before the first cell.
        for (qsizetype k = 0; k < row.cells.size(); ++k) {
            if (k > 0)
                line += u'\t';
            appendEscaped(line, row.cells[k]);
        }
        out << line << '\n';
    }
    return Success;
}

int scenario(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    CollectionSession& session = target.session;
    const ScenarioOptions& options = request.scenario;
    session.readTree();
    // A damaged tree stops the scenario before any folder name is looked up.
    if (session.treeDamaged())
        return fail(out, err, session.treeFault());

    QList<int> folders;
    if (!options.folders) {
        folders = everyFolder(session);
    } else {
        for (const QString& name : folderNames(*options.folders)) {
            const int index = session.tree().indexOfName(name);
            if (index < 0)
                return fail(out, err, QStringLiteral("Le dossier \"%1\" n'existe pas.").arg(name));
            folders << index;
        }
        // The window's list ticks each folder once, in tree order.
        std::sort(folders.begin(), folders.end());
        // After sorting, unique drops the repeats, so "B,A,B" with indices 2, 0 and 2 becomes 0
        // and 2.
        folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    }

    Scenarios::Parameters parameters;
    parameters.currency = storedCurrency(target.installation);
    QString error;
    const QStringList names = fieldNames(target, &error);
    // Without a field option, field 0 is used, which is the caption for position 1. A given name
    // must equal a caption exactly, and indexOf gives -1 otherwise.
    parameters.field = options.field ? int(names.indexOf(*options.field)) : 0;
    if (parameters.field < 0)
        return fail(out, err,
                    QStringLiteral("Champ inconnu : %1 (champs possibles : %2).")
                        .arg(*options.field, names.join(QStringLiteral(", "))));
    // value gives an empty string when there are no captions at that index.
    parameters.fieldName = names.value(parameters.field);
    parameters.y = options.value;
    // The box keeps two decimals.
    parameters.amount = std::round(options.amount.value_or(0) * 100) / 100;
    parameters.amountText = Scenarios::amountText(parameters.amount, parameters.currency);
    parameters.from = options.from;
    parameters.to = options.to;

    QString text;
    const CollectionSession::Outcome outcome =
        Scenarios::run(request.arguments.first().toInt(), session, folders, parameters, &text);
    if (!outcome.done)
        return fail(out, err, outcome.text);
    // Each carriage return in the scenario's text becomes a newline before the text is printed.
    text.replace(u'\r', u'\n');
    out << text << '\n';
    return Success;
}

} // namespace CliCommands
