/*
 * Reads the pelmora-cli command line and starts the chosen command. Two static tables drive it:
 * options() says how each option takes its value and which commands accept it, and commands()
 * gives each command its arguments, its own options, a last check, a handler and whether it writes
 * or paints. run() walks the arguments once, letting each option's take fill a Request, then names
 * the command from the first positional word and checks misplaced options, then arguments, then
 * the command's own check, all before anything on disk is read. Only then does it find the
 * installation, open the collection for commands that work on one, take the collection lock for
 * writing commands and call the handler. usage() and the usage errors build their text from the
 * same two tables.
 */
#include "cli/commandline.h"

#include "cli/clisupport.h"
#include "export/exporters.h"
#include "itemdialogs/amounttext.h"
#include "itemdialogs/itemform.h"
#include "store/collectionlock.h"
#include "store/listcolumns.h"
#include "store/wholenumber.h"

#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace CliCommands {

namespace {

// The rows of the tables below name only what they set: every member has an
// initializer.

// An option of the command line, with its value typed after "=" or as the
// next argument.
struct Option
{
    // How run() gets the value: None refuses "=VALUE", Any takes "=VALUE" or the next argument
    // even when empty, Required takes either but refuses an empty result.
    enum class Value
    {
        None,
        Required, // refused with missing when absent or empty
        Any,      // may be empty, but not absent
    };
    // Which commands accept the option, as takes() decides it; only Listed looks at the command's
    // options list.
    enum class Scope
    {
        Everywhere,
        Collection, // every command that works on a collection
        Listed,     // the commands that list it
    };

    // Compared exactly, dashes included, with what is typed before any "=" and with the names
    // listed in Command::options.
    QString name{};
    // With these two defaults, a row naming only name, missing and take is a Required option of
    // the commands that list it.
    Value value = Value::Required;
    Scope scope = Scope::Listed;
    // Used only for Required options with no value or an empty one; take returns its own text for
    // a value it refuses.
    QString missing{};
    // Keeps what was typed; the usage problem when it cannot be kept.
    std::function<QString(Request&, const QString& value)> take{};
    // Shown under the commands, for the options every command takes.
    QString synopsis{};
    // Its first line follows the synopsis in usage(), so each row with a synopsis needs at least
    // one line here.
    QStringList help{};
};

// An argument of a command, refused with missing (%1 the command) when
// absent, empty or, where there are choices, none of them.
struct Argument
{
    // A format whose %1 argumentProblem fills with the command's name.
    QString missing{};
    // Empty accepts any non-empty text; otherwise the typed text must equal one of them exactly,
    // case included.
    QStringList choices{};
};

// One row of the command table. run() checks it with misplacedOption, argumentProblem and check,
// in that order, then uses onCollection, writes and run.
struct Command
{
    // The word typed to choose the command; findCommand compares it exactly.
    QString name{};
    // What follows the name, over as many lines as it takes.
    QStringList usage{};
    // usage() puts the first line beside a short synopsis, so every row needs at least one line.
    QStringList help{};
    // Positional arguments in order; each one listed is required, and any word beyond them is
    // refused.
    QList<Argument> arguments{};
    // Its own options, besides the ones every command takes.
    QStringList options{};
    // False for a command on the installation, which --collection does not serve.
    bool onCollection = true;
    // The last check of the command line, before anything is read; its problem or nothing.
    QString (*check)(const Request& request) = nullptr;
    // Changes the collection: holds its lock from its first reading to its
    // last writing. The others never create a directory.
    bool writes = false;
    // Called only once every check has passed, the collection is open and, for a writing command,
    // the lock is held.
    Handler run = nullptr;
    // Lays out text on pages.
    bool paints = false;
};

// The stored text of each sort key, in menu order and joined by ", ", for the --sort messages.
QString sortKeyTexts()
{
    QStringList texts;
    for (SortKey key : ItemSorter::kMenuOrder)
        texts << ItemSorter::storedText(key);
    return texts.join(QStringLiteral(", "));
}

// Exact texts only, as stored or as the list's column is captioned ("Côte"
// or "Cote"): ItemSorter::fromStored would quietly turn a typing error into
// the reference key.
std::optional<SortKey> sortKeyNamed(const QString& text)
{
    // The caption is taken one past the key's value index; QStringList::value gives an empty
    // string past the end, which never matches because --sort refuses an empty value before this
    // is called.
    const QStringList captions = ListColumns::defaultCaptions();
    for (SortKey key : ItemSorter::kMenuOrder)
        if (text == ItemSorter::storedText(key) || text == captions.value(ItemSorter::valueIndex(key) + 1))
            return key;
    return std::nullopt;
}

// Serves both --asc and --desc. Both write the same optional, so the same one given twice is
// accepted, and the two together are refused whichever comes first.
Option direction(const QString& name, bool ascending)
{
    return {
        .name = name, .value = Option::Value::None, .take = [ascending](Request& request, const QString&) {
            // e.g. "--desc --asc": --desc stores false, then --asc finds false where it wants true
            // and returns the problem.
            if (request.sort.ascending && *request.sort.ascending != ascending)
                return QStringLiteral("Les options --asc et --desc s'excluent.");
            request.sort.ascending = ascending;
            return QString();
        }};
}

// An option that only says yes.
Option flag(const QString& name, bool Request::*member)
{
    // The member pointer lets one helper serve both --force and --yes; repeating such a flag
    // changes nothing.
    return {.name = name, .value = Option::Value::None, .take = [member](Request& request, const QString&) {
                request.*member = true;
                return QString();
            }};
}

// Keeps the value as typed.
std::function<QString(Request&, const QString&)> keep(QString Request::*member)
{
    // Gives only a take, for Required options whose every non-empty text is acceptable; run() has
    // already refused an empty one.
    return [member](Request& request, const QString& value) {
        request.*member = value;
        return QString();
    };
}

// Unlike the other options, an empty value means something to add: an empty
// Cote, no year, no photo.
Option itemText(const QString& name, std::optional<QString> ItemOptions::*member)
{
    // Any rather than Required, so "--year=" stores an empty string, which add can tell apart from
    // an unset option that keeps the editor's default.
    return {
        .name = name, .value = Option::Value::Any, .take = [member](Request& request, const QString& value) {
            request.item.*member = value;
            return QString();
        }};
}

Option printFlag(const QString& name, bool PrintRequest::*member)
{
    return {.name = name, .value = Option::Value::None, .take = [member](Request& request, const QString&) {
                request.print.*member = true;
                return QString();
            }};
}

// A year of scenario 4, within the bounds of its box.
Option year(const QString& name, int ScenarioOptions::*member)
{
    // missing covers an absent or empty value; take gives the same text for a value that is not a
    // whole number or lies outside 1 to 9999, e.g. "--from 0" or "--to 10000". Nothing here checks
    // that --from comes before --to.
    return {.name = name,
            .missing = QStringLiteral("L'option %1 attend une année de 1 à 9999.").arg(name),
            .take = [name, member](Request& request, const QString& value) {
                const std::optional<int> y = WholeNumber::read(value);
                if (!y || *y < 1 || *y > 9999)
                    return QStringLiteral("L'option %1 attend une année de 1 à 9999.").arg(name);
                request.scenario.*member = *y;
                return QString();
            }};
}

// A side of a chart's image, in pixels.
Option chartSize(const QString& name, int ChartOptions::*member)
{
    // One text for both cases, so "--width" alone and "--width 50" get the same message.
    const QString problem =
        QStringLiteral("L'option %1 attend un nombre de pixels de 100 à 10000.").arg(name);
    return {
        .name = name, .missing = problem, .take = [problem, member](Request& request, const QString& value) {
            const std::optional<int> pixels = WholeNumber::read(value);
            if (!pixels || *pixels < 100 || *pixels > 10000)
                return problem;
            request.chart.*member = *pixels;
            return QString();
        }};
}

// Nothing is painted until the file to write is known.
QString needsPdf(const Request& request)
{
    // Shared by every command that writes a PDF. It only checks that --pdf was given;
    // outputProblem decides later whether the file may be written.
    return request.print.pdf.isEmpty() ? QStringLiteral("Les commandes d'impression attendent --pdf FICHIER.")
                                       : QString();
}

// In the order their misuse is reported.
const QList<Option>& options()
{
    // Function-local static, built on the first call and never changed. Its order is also the
    // order of the options in usage() and the one misplacedOption walks.
    static const QList<Option> table{
        {.name = QStringLiteral("--home"),
         .scope = Option::Scope::Everywhere,
         .missing = QStringLiteral("L'option --home attend un dossier."),
         .take = keep(&Request::home),
         .synopsis = QStringLiteral("--home DOSSIER"),
         .help = {QStringLiteral("remplace le dossier d'installation ($PELMORA_HOME).")}},
        {.name = QStringLiteral("--collection"),
         .scope = Option::Scope::Collection,
         .missing = QStringLiteral("L'option --collection attend un nom ou un numéro de collection."),
         .take = keep(&Request::collection),
         .synopsis = QStringLiteral("--collection NOM|NUMÉRO"),
         .help = {QStringLiteral("choisit la collection, par son nom (sans distinction de"),
                  QStringLiteral("majuscules) ou à défaut son numéro dans la liste (0"),
                  QStringLiteral("pour la première) ; par défaut, celle ouverte au"),
                  QStringLiteral("démarrage.")}},
        {.name = QStringLiteral("--wait"),
         .scope = Option::Scope::Collection,
         .missing = QStringLiteral("L'option --wait attend un nombre de secondes, de 0 à 3600."),
         .take =
             [](Request& request, const QString& value) {
                 // e.g. "--wait 30" stores 30; run() later passes 30000 to
                 // CollectionLock::setWait, and at most 3600 keeps those milliseconds well within
                 // an int.
                 const std::optional<int> seconds = WholeNumber::read(value);
                 if (!seconds || *seconds < 0 || *seconds > 3600)
                     return QStringLiteral("L'option --wait attend un nombre de secondes, de 0 à 3600.");
                 request.waitSeconds = *seconds;
                 return QString();
             },
         .synopsis = QStringLiteral("--wait SECONDES"),
         .help = {QStringLiteral("attend au plus SECONDES (10 par défaut) qu'un autre"),
                  QStringLiteral("programme ait fini de modifier la collection.")}},
        {.name = QStringLiteral("--ref"),
         .value = Option::Value::Any,
         .take =
             [](Request& request, const QString& value) {
                 // Any hands even an empty value to this check, so every refused reference gets
                 // this one message rather than a generic missing text.
                 const std::optional<int> reference = WholeNumber::read(value);
                 if (!reference || *reference < ItemForm::kMinReference)
                     return QStringLiteral("L'option --ref attend un nombre entier d'au moins 1.");
                 request.item.reference = reference;
                 return QString();
             }},
        itemText(QStringLiteral("--type"), &ItemOptions::type),
        itemText(QStringLiteral("--year"), &ItemOptions::annee),
        itemText(QStringLiteral("--etat"), &ItemOptions::etat),
        itemText(QStringLiteral("--pays"), &ItemOptions::pays),
        itemText(QStringLiteral("--cote"), &ItemOptions::cote),
        itemText(QStringLiteral("--quantity"), &ItemOptions::quant),
        itemText(QStringLiteral("--photo1"), &ItemOptions::image),
        itemText(QStringLiteral("--photo2"), &ItemOptions::image2),
        itemText(QStringLiteral("--remarks"), &ItemOptions::remarques),
        {.name = QStringLiteral("--field"),
         .value = Option::Value::Any,
         .take =
             [](Request& request, const QString& value) {
                 // add takes NUMÉRO=VALEUR, scenario a field name: add refuses what it cannot take.
                 request.scenario.field = value;
                 // Split at the first "=", so the value may hold "=" too: "3=a=b" gives field 3
                 // the text "a=b".
                 const qsizetype equals = value.indexOf(u'=');
                 const std::optional<int> number =
                     equals < 0 ? std::nullopt : WholeNumber::read(value.left(equals));
                 // A bad form is not refused here, because scenario takes any field name through
                 // the same option; add's check reports fieldProblem instead. A later well-formed
                 // --field does not clear it.
                 if (!number || *number < 1 || *number > ItemForm::kSlots) {
                     request.item.fieldProblem =
                         QStringLiteral("L'option --field attend NUMÉRO=VALEUR, NUMÉRO allant de 1 à %1.")
                             .arg(ItemForm::kSlots);
                     return QString();
                 }
                 // QMap::insert replaces, so "--field 2=a --field 2=b" leaves field 2 holding "b".
                 request.item.fields.insert(*number, value.mid(equals + 1));
                 return QString();
             }},
        {.name = QStringLiteral("--parent"),
         .missing = QStringLiteral("L'option --parent attend un nom de dossier."),
         .take = keep(&Request::parent)},
        {.name = QStringLiteral("--sort"),
         .missing = QStringLiteral("L'option --sort attend une clé de tri (clés possibles : %1).")
                        .arg(sortKeyTexts()),
         .take =
             [](Request& request, const QString& value) {
                 // On an unknown key the key is left unset, but the usage error ends the run
                 // anyway.
                 request.sort.key = sortKeyNamed(value);
                 if (!request.sort.key)
                     return QStringLiteral("Clé de tri inconnue : %1 (clés possibles : %2).")
                         .arg(value, sortKeyTexts());
                 return QString();
             }},
        direction(QStringLiteral("--asc"), true),
        direction(QStringLiteral("--desc"), false),
        flag(QStringLiteral("--force"), &Request::force),
        flag(QStringLiteral("--yes"), &Request::confirmed),
        {.name = QStringLiteral("--format"),
         .missing = QStringLiteral("L'option --format attend doc, txt, csv, pmf, html, xls ou exe."),
         .take =
             [](Request& request, const QString& value) {
                 // Only a format that byCliName knows is stored, and the export check relies on
                 // that when it uses byCliName's result without testing it.
                 if (!Exporters::byCliName(value))
                     return QStringLiteral("Format inconnu : %1 (formats possibles : doc, txt, csv, pmf, "
                                           "html, xls, exe).")
                         .arg(value);
                 request.exports.format = value;
                 return QString();
             }},
        {.name = QStringLiteral("--out"),
         .missing = QStringLiteral("L'option --out attend un nom de fichier."),
         .take =
             [](Request& request, const QString& value) {
                 request.exports.out = value;
                 return QString();
             }},
        {.name = QStringLiteral("--item"),
         .missing = QStringLiteral("L'option --item attend une référence."),
         .take =
             [](Request& request, const QString& value) {
                 request.exports.item = value;
                 return QString();
             }},
        {.name = QStringLiteral("--no-photos"),
         .value = Option::Value::None,
         .take =
             [](Request& request, const QString&) {
                 request.exports.noPhotos = true;
                 return QString();
             }},
        {.name = QStringLiteral("--fields"),
         .missing =
             QStringLiteral("L'option --fields attend des titres de colonnes séparés par des virgules."),
         .take =
             [](Request& request, const QString& value) {
                 // QString::split keeps empty parts, so "A,,B" gives three titles with an empty
                 // one in the middle; the export command decides what to do with them.
                 request.exports.fields = value.split(u',');
                 return QString();
             }},
        {.name = QStringLiteral("--exact"),
         .value = Option::Value::None,
         .take =
             [](Request& request, const QString&) {
                 request.search.exact = true;
                 return QString();
             }},
        {.name = QStringLiteral("--case"),
         .value = Option::Value::None,
         .take =
             [](Request& request, const QString&) {
                 request.search.matchCase = true;
                 return QString();
             }},
        {.name = QStringLiteral("--folder"),
         .missing = QStringLiteral("L'option --folder attend un nom de dossier."),
         .take =
             [](Request& request, const QString& value) {
                 // import names the folder to make, search the one to search.
                 request.exports.folder = value;
                 // One option with two readers: import uses exports.folder, search uses
                 // search.folder.
                 request.search.folder = value;
                 return QString();
             }},
        {.name = QStringLiteral("--pdf"),
         .missing = QStringLiteral("L'option --pdf attend un nom de fichier."),
         .take =
             [](Request& request, const QString& value) {
                 request.print.pdf = value;
                 return QString();
             }},
        {.name = QStringLiteral("--title"),
         .value = Option::Value::Any,
         .take =
             [](Request& request, const QString& value) {
                 request.print.title = value;
                 return QString();
             }},
        printFlag(QStringLiteral("--no-title"), &PrintRequest::noTitle),
        printFlag(QStringLiteral("--no-date"), &PrintRequest::noDate),
        printFlag(QStringLiteral("--no-page-numbers"), &PrintRequest::noPageNumbers),
        {.name = QStringLiteral("--borders"),
         .missing = QStringLiteral("L'option --borders attend none, simple ou double."),
         .take =
             [](Request& request, const QString& value) {
                 if (value != u"none" && value != u"simple" && value != u"double")
                     return QStringLiteral("L'option --borders attend none, simple ou double.");
                 request.print.borders = value;
                 return QString();
             }},
        printFlag(QStringLiteral("--no-fit"), &PrintRequest::noFit),
        {.name = QStringLiteral("--folders"),
         .value = Option::Value::Any,
         .take =
             [](Request& request, const QString& value) {
                 request.scenario.folders = value;
                 return QString();
             }},
        {.name = QStringLiteral("--value"),
         .value = Option::Value::Any,
         .take =
             [](Request& request, const QString& value) {
                 request.scenario.value = value;
                 return QString();
             }},
        {.name = QStringLiteral("--amount"),
         .missing = QStringLiteral("L'option --amount attend un montant."),
         .take =
             [](Request& request, const QString& value) {
                 // A text AmountText::read cannot read and a negative amount get the same refusal;
                 // zero is accepted.
                 request.scenario.amount = AmountText::read(value);
                 if (!request.scenario.amount || *request.scenario.amount < 0)
                     return QStringLiteral("L'option --amount attend un montant positif.");
                 return QString();
             }},
        year(QStringLiteral("--from"), &ScenarioOptions::from),
        year(QStringLiteral("--to"), &ScenarioOptions::to),
        {.name = QStringLiteral("--png"),
         .missing = QStringLiteral("L'option --png attend un nom de fichier."),
         .take =
             [](Request& request, const QString& value) {
                 request.chart.png = value;
                 return QString();
             }},
        chartSize(QStringLiteral("--width"), &ChartOptions::width),
        chartSize(QStringLiteral("--height"), &ChartOptions::height),
        {.name = QStringLiteral("--3d"),
         .value = Option::Value::None,
         .take =
             [](Request& request, const QString&) {
                 request.chart.threeD = true;
                 return QString();
             }},
        {.name = QStringLiteral("--page"),
         .missing = QStringLiteral("L'option --page attend un numéro de page d'au moins 1."),
         .take =
             [](Request& request, const QString& value) {
                 // No upper bound here: whether the page exists is known only once the statistics
                 // are read.
                 const std::optional<int> page = WholeNumber::read(value);
                 if (!page || *page < 1)
                     return QStringLiteral("L'option --page attend un numéro de page d'au moins 1.");
                 request.chart.page = *page;
                 return QString();
             }},
    };
    // A reference to the static table; pointers into it stay valid for the whole run, which the
    // given list and findOption's results depend on.
    return table;
}

// %1 is the command name; with no choices, any non-empty text passes.
const Argument kFolderArgument{QStringLiteral("La commande %1 attend un nom de dossier."), {}};
const Argument kArchiveArgument{QStringLiteral("La commande %1 attend un fichier de sauvegarde (.pmba)."),
                                {}};

// In the order of the help text.
const QList<Command>& commands()
{
    // Rows name only what differs from Command's initializers: working on a collection, not
    // writing, not painting, no check. The order is the order of the help text.
    static const QList<Command> table{
        {.name = QStringLiteral("collections"),
         .help = {QStringLiteral("les collections, dans l'ordre de la liste ; \"* \""),
                  QStringLiteral("marque celle ouverte au démarrage")},
         .onCollection = false,
         .run = collections},
        {.name = QStringLiteral("folders"),
         .help = {QStringLiteral("l'arborescence des dossiers")},
         .run = folders},
        {.name = QStringLiteral("items"),
         .usage = {QStringLiteral("DOSSIER [--sort CLÉ] [--asc | --desc]")},
         .help = {QStringLiteral("les éléments d'un dossier, séparés par des tabulations,"),
                  QStringLiteral("dans l'ordre de tri enregistré sauf si CLÉ ou le sens"),
                  QStringLiteral("est donné ; CLÉ : Référence, Type, Année, Quantité,"),
                  QStringLiteral("Côte ou Pays, ou le titre de la colonne (Réf., Cote)")},
         .arguments = {kFolderArgument},
         .options = {QStringLiteral("--sort"), QStringLiteral("--asc"), QStringLiteral("--desc")},
         .run = items},
        {.name = QStringLiteral("fields"),
         .help = {QStringLiteral("les champs personnalisés : titre, type (0 Texte,"),
                  QStringLiteral("1 Numérique, 2 Date, 3 Monétaire) et largeur")},
         .run = fields},
        {.name = QStringLiteral("mkdir"),
         .usage = {QStringLiteral("NOM [--parent PARENT]")},
         .help = {QStringLiteral("crée un dossier, ou le dernier sous-dossier de PARENT")},
         .arguments = {kFolderArgument},
         .options = {QStringLiteral("--parent")},
         .writes = true,
         .run = makeFolder},
        {.name = QStringLiteral("check"),
         .help = {QStringLiteral("signale les fichiers endommagés")},
         .run = check},
        {.name = QStringLiteral("currency-update"),
         .usage = {QStringLiteral("euro|cad")},
         .help = {QStringLiteral("récrit toutes les cotes de la collection dans la"),
                  QStringLiteral("monnaie choisie et en fait la monnaie des options")},
         .arguments = {{QStringLiteral("La commande %1 attend euro ou cad."),
                        {QStringLiteral("euro"), QStringLiteral("cad")}}},
         .writes = true,
         .run = currencyUpdate},
        {.name = QStringLiteral("add"),
         .usage = {QStringLiteral("DOSSIER --type TYPE [--ref N] [--year ANNÉE] [--etat ÉTAT] [--pays PAYS]"),
                   QStringLiteral("[--cote MONTANT] [--quantity N] [--photo1 CHEMIN] [--photo2 CHEMIN]"),
                   QStringLiteral("[--remarks TEXTE] [--field N=VALEUR]...")},
         .help = {QStringLiteral("ajoute un élément comme la fenêtre \"Ajouter un"),
                  QStringLiteral("élément\" : mêmes valeurs par défaut, mêmes contrôles ;"),
                  QStringLiteral("--field remplit le champ personnalisé N (1 à 11)")},
         .arguments = {kFolderArgument},
         .options = {QStringLiteral("--ref"), QStringLiteral("--type"), QStringLiteral("--year"),
                     QStringLiteral("--etat"), QStringLiteral("--pays"), QStringLiteral("--cote"),
                     QStringLiteral("--quantity"), QStringLiteral("--photo1"), QStringLiteral("--photo2"),
                     QStringLiteral("--remarks"), QStringLiteral("--field")},
         // The editor's OK stays disabled while the Type box is empty.
         .check =
             [](const Request& request) {
                 // fieldProblem comes first, so add with a malformed --field and no --type reports
                 // the --field problem.
                 if (!request.item.fieldProblem.isEmpty())
                     return request.item.fieldProblem;
                 // value_or gives one refusal both for --type left out and for "--type=" typed
                 // empty.
                 return request.item.type.value_or(QString()).isEmpty()
                            ? QStringLiteral("La commande add attend un type non vide (--type TYPE).")
                            : QString();
             },
         .writes = true,
         .run = add},
        {.name = QStringLiteral("backup"),
         .usage = {QStringLiteral("FICHIER.pmba [--force]")},
         .help = {QStringLiteral("sauvegarde les champs, l'arborescence et les dossiers"),
                  QStringLiteral("de la collection dans une archive zip ; --force"),
                  QStringLiteral("remplace une sauvegarde existante")},
         .arguments = {kArchiveArgument},
         .options = {QStringLiteral("--force")},
         .run = backup},
        {.name = QStringLiteral("restore"),
         .usage = {QStringLiteral("FICHIER.pmba --yes")},
         .help = {QStringLiteral("remplace les dossiers de la collection par ceux de la"),
                  QStringLiteral("sauvegarde ; --yes confirme la perte de ce qui a"),
                  QStringLiteral("changé depuis")},
         .arguments = {kArchiveArgument},
         .options = {QStringLiteral("--yes")},
         .writes = true,
         .run = restore},
        {.name = QStringLiteral("export"),
         .usage = {QStringLiteral("DOSSIER --format doc|txt|csv|pmf|html|xls|exe --out FICHIER"),
                   QStringLiteral("[--item RÉF] [--no-photos] [--fields TITRE,...] [--force]")},
         .help = {QStringLiteral("exporte un dossier dans l'ordre de tri enregistré ;"),
                  QStringLiteral("l'extension du format est ajoutée au nom ; --item"),
                  QStringLiteral("fait la fiche d'un élément (html) ; --fields choisit"),
                  QStringLiteral("les colonnes (xls) ; --force remplace un fichier")},
         .arguments = {kFolderArgument},
         .options = {QStringLiteral("--format"), QStringLiteral("--out"), QStringLiteral("--item"),
                     QStringLiteral("--no-photos"), QStringLiteral("--fields"), QStringLiteral("--force")},
         .check =
             [](const Request& request) {
                 // At most one problem is reported, in this order: format, file, then options the
                 // format does not take.
                 const ExportOptions& options = request.exports;
                 if (options.format.isEmpty())
                     return QStringLiteral("La commande export attend un format (--format).");
                 if (options.out.isEmpty())
                     return QStringLiteral("La commande export attend un fichier (--out FICHIER).");
                 // Never null here: format is non-empty only once --format accepted it through
                 // byCliName.
                 const int taken = Exporters::byCliName(options.format)->options;
                 // options is a set of bits telling what the format takes; --item and --no-photos
                 // are each tested against their own bit, while the message names both.
                 if ((options.item && !(taken & Exporters::ItemCard)) ||
                     (options.noPhotos && !(taken & Exporters::Photos)))
                     return QStringLiteral("Les options --item et --no-photos ne servent qu'au format html.");
                 if (!options.fields.isEmpty() && !(taken & Exporters::Columns))
                     return QStringLiteral("L'option --fields ne sert qu'au format xls.");
                 return QString();
             },
         .run = exportFolder},
        {.name = QStringLiteral("import"),
         .usage = {QStringLiteral("FICHIER --folder NOM")},
         .help = {QStringLiteral("crée le dossier NOM à partir d'un fichier de données"),
                  QStringLiteral("(.pmf) ou d'un fichier CSV (.csv)")},
         .arguments = {{QStringLiteral("La commande %1 attend un fichier .pmf ou .csv."), {}}},
         .options = {QStringLiteral("--folder")},
         .check =
             [](const Request& request) {
                 // The file argument is already checked by argumentProblem; this adds only
                 // --folder, which import needs to name the new folder.
                 if (request.exports.folder.isEmpty())
                     return QStringLiteral("La commande import attend un nom de dossier (--folder NOM).");
                 return QString();
             },
         .writes = true,
         .run = importFolder},
        {.name = QStringLiteral("print"),
         .usage = {QStringLiteral("DOSSIER --pdf FICHIER [--title TITRE] [--no-title] [--no-date]"),
                   QStringLiteral("[--no-page-numbers] [--borders none|simple|double] [--no-fit] [--force]")},
         .help = {QStringLiteral("imprime la liste des éléments d'un dossier dans un"),
                  QStringLiteral("fichier PDF (A4 paysage) ; par défaut : le nom du"),
                  QStringLiteral("dossier pour titre, la date, les numéros de page,"),
                  QStringLiteral("des bordures doubles et la mise à l'échelle")},
         .arguments = {kFolderArgument},
         .options = {QStringLiteral("--pdf"), QStringLiteral("--title"), QStringLiteral("--no-title"),
                     QStringLiteral("--no-date"), QStringLiteral("--no-page-numbers"),
                     QStringLiteral("--borders"), QStringLiteral("--no-fit"), QStringLiteral("--force")},
         .check = needsPdf,
         .run = print,
         .paints = true},
        {.name = QStringLiteral("print-card"),
         .usage = {QStringLiteral("DOSSIER RÉFÉRENCE --pdf FICHIER [--force]")},
         .help = {QStringLiteral("imprime la fiche d'un élément dans un fichier PDF")},
         .arguments = {kFolderArgument,
                       {QStringLiteral("La commande %1 attend une référence d'élément."), {}}},
         .options = {QStringLiteral("--pdf"), QStringLiteral("--force")},
         .check = needsPdf,
         .run = printCard,
         .paints = true},
        {.name = QStringLiteral("print-tobuy"),
         .usage = {QStringLiteral("--pdf FICHIER [--force]")},
         .help = {QStringLiteral("imprime la liste À acheter dans un fichier PDF")},
         .options = {QStringLiteral("--pdf"), QStringLiteral("--force")},
         .check = needsPdf,
         .run = printToBuy,
         .paints = true},
        {.name = QStringLiteral("print-links"),
         .usage = {QStringLiteral("--pdf FICHIER [--force]")},
         .help = {QStringLiteral("imprime la liste des liens Web dans un fichier PDF")},
         .options = {QStringLiteral("--pdf"), QStringLiteral("--force")},
         .onCollection = false,
         .check = needsPdf,
         .run = printLinks,
         .paints = true},
        {.name = QStringLiteral("search"),
         .usage = {QStringLiteral("EXPRESSION [--exact] [--case] [--folder DOSSIER]")},
         .help = {QStringLiteral("la recherche avancée : le dossier, la référence et"),
                  QStringLiteral("les valeurs de chaque élément trouvé, séparés par des"),
                  QStringLiteral("tabulations ; --exact compare la valeur entière,"),
                  QStringLiteral("--case distingue majuscules et minuscules")},
         .arguments = {{QStringLiteral("La commande %1 attend une expression."), {}}},
         .options = {QStringLiteral("--exact"), QStringLiteral("--case"), QStringLiteral("--folder")},
         .run = search},
        {.name = QStringLiteral("stats"),
         .help = {QStringLiteral("les statistiques de la collection, puis une ligne"),
                  QStringLiteral("par dossier")},
         .run = stats},
        {.name = QStringLiteral("scenario"),
         .usage = {QStringLiteral("N [--folders A,B,...] [--field CHAMP] [--value Y] [--amount X]"),
                   QStringLiteral("[--from X] [--to Y]")},
         .help = {QStringLiteral("le résultat du scénario N (0 à 6) sur les dossiers"),
                  QStringLiteral("cochés (tous par défaut ; \\, pour une virgule dans"),
                  QStringLiteral("un nom)")},
         .arguments = {{QStringLiteral("La commande %1 attend un numéro de scénario de 0 à 6."),
                        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                         QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}}},
         .options = {QStringLiteral("--folders"), QStringLiteral("--field"), QStringLiteral("--value"),
                     QStringLiteral("--amount"), QStringLiteral("--from"), QStringLiteral("--to")},
         .run = scenario},
        {.name = QStringLiteral("chart"),
         .usage = {QStringLiteral("repartition|objets|valeur --png FICHIER [--width L] [--height H]"),
                   QStringLiteral("[--3d] [--page N] [--force]")},
         .help = {QStringLiteral("dessine un graphique des statistiques dans une image"),
                  QStringLiteral("PNG (700 x 460 par défaut) ; 7 dossiers par page,"),
                  QStringLiteral("--page choisit la page ; --3d le dessine en relief")},
         .arguments = {{QStringLiteral("La commande %1 attend repartition, objets ou valeur."),
                        {QStringLiteral("repartition"), QStringLiteral("objets"), QStringLiteral("valeur")}}},
         .options = {QStringLiteral("--png"), QStringLiteral("--width"), QStringLiteral("--height"),
                     QStringLiteral("--3d"), QStringLiteral("--page"), QStringLiteral("--force")},
         .check =
             [](const Request& request) {
                 // Like needsPdf, but for the PNG file the chart is drawn into.
                 return request.chart.png.isEmpty()
                            ? QStringLiteral("La commande chart attend --png FICHIER.")
                            : QString();
             },
         .run = chart,
         .paints = true},
        {.name = QStringLiteral("stats-report"),
         .usage = {QStringLiteral("--pdf FICHIER [--force]")},
         .help = {QStringLiteral("imprime le rapport des statistiques dans un fichier"),
                  QStringLiteral("PDF (A4 portrait)")},
         .options = {QStringLiteral("--pdf"), QStringLiteral("--force")},
         .check = needsPdf,
         .run = statsReport,
         .paints = true},
    };
    return table;
}

// A linear search with exact comparison, giving a pointer into the static table, or null for an
// unknown name.
const Option* findOption(QStringView name)
{
    for (const Option& option : options())
        if (option.name == name)
            return &option;
    return nullptr;
}

// The same for commands: a prefix, or the name in another case, never matches.
const Command* findCommand(QStringView name)
{
    for (const Command& command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

// Everywhere options serve every command, Collection ones the commands with onCollection, and the
// rest only the commands whose options list names them.
bool takes(const Command& command, const Option& option)
{
    switch (option.scope) {
    case Option::Scope::Everywhere:
        return true;
    case Option::Scope::Collection:
        return command.onCollection;
    case Option::Scope::Listed:
        break;
    }
    // Reached only for Listed options.
    return command.options.contains(option.name);
}

// The owners of an option, in table order; misplacedOption compares these lists to group options
// that serve the same commands.
QList<const Command*> commandsTaking(const Option& option)
{
    QList<const Command*> out;
    for (const Command& command : commands())
        if (takes(command, option))
            out << &command;
    return out;
}

// The first option given that command does not take, in the order of the
// option table; of the options that serve the same commands, the first typed.
QString misplacedOption(const Command& command, const QList<const Option*>& given)
{
    // Walks the option table rather than the typed list, so among several misplaced options the
    // one earlier in the table decides, whatever the typed order.
    for (const Option& option : options()) {
        if (takes(command, option) || std::find(given.cbegin(), given.cend(), &option) == given.cend())
            continue;
        // e.g. "items --no-date --no-title": --no-title comes first in the table and is owned only
        // by print, like --no-date, so the first typed of the two, --no-date, is reported as
        // serving only print.
        const QList<const Command*> owners = commandsTaking(option);
        // The option found in the table is itself in given and meets the test, so this search
        // never reaches the end and first can be dereferenced.
        const auto first = std::find_if(given.cbegin(), given.cend(), [&](const Option* typed) {
            return !takes(command, *typed) && commandsTaking(*typed) == owners;
        });
        // A single owner is named so the user can tell where the option belongs, e.g. --png and
        // chart; with several owners, only the command given is named.
        if (owners.size() == 1)
            return QStringLiteral("L'option %1 ne sert qu'à la commande %2.")
                .arg((*first)->name, owners[0]->name);
        return QStringLiteral("L'option %1 ne sert pas à la commande %2.").arg((*first)->name, command.name);
    }
    return {};
}

// The problem with the command's arguments, or nothing.
QString argumentProblem(const Command& command, const QStringList& arguments)
{
    // Every declared argument is required; arguments.value(k) gives an empty string past the end,
    // so an absent argument and one typed as "" get the same message.
    for (qsizetype k = 0; k < command.arguments.size(); ++k) {
        const Argument& argument = command.arguments[k];
        const QString typed = arguments.value(k);
        if (typed.isEmpty() || (!argument.choices.isEmpty() && !argument.choices.contains(typed)))
            return argument.missing.arg(command.name);
    }
    // Only the first extra word is named, e.g. "items A B" gives "Argument en trop : B".
    if (arguments.size() > command.arguments.size())
        return QStringLiteral("Argument en trop : %1").arg(arguments.at(command.arguments.size()));
    return {};
}

// The command named among arguments, the first word that is one.
const Command* commandIn(const QStringList& arguments)
{
    // Looks at every word, option values included; it only picks the usage shown after an error.
    for (const QString& argument : arguments)
        if (const Command* command = findCommand(argument))
            return command;
    return nullptr;
}

const QString kUsagePrefix = QStringLiteral("Utilisation : pelmora-cli");

// The first line of the help: the program, its options, a command.
QString generalSynopsis()
{
    // Only options with a synopsis appear; in the table these are --home, --collection and --wait.
    QString text = kUsagePrefix;
    for (const Option& option : options())
        if (!option.synopsis.isEmpty())
            text += QStringLiteral(" [%1]").arg(option.synopsis);
    return text + QStringLiteral(" COMMANDE");
}

// A command's name and the first line of its usage.
QString commandSynopsis(const Command& command)
{
    // mid(0, 1) is empty for a command without usage, giving its name alone.
    return (QStringList{command.name} + command.usage.mid(0, 1)).join(u' ');
}

// The further lines of a command's usage, indented, each ending its line.
QString moreUsage(const Command& command)
{
    QString text;
    // Starts at 1 because commandSynopsis already shows the first line.
    for (qsizetype k = 1; k < command.usage.size(); ++k)
        text += QStringLiteral("      ") + command.usage[k] + u'\n';
    return text;
}

// A wrong call gets the problem and the usage of what was called, not the
// whole help, which scrolls the problem out of sight.
int usageError(QTextStream& err, const QString& problem, const QStringList& arguments)
{
    // Unlike fail, this writes nothing to out and does not flush it; only err is flushed, so its
    // text is out before the exit code goes back.
    err << problem << '\n';
    if (const Command* command = commandIn(arguments))
        err << kUsagePrefix << ' ' << commandSynopsis(*command) << '\n' << moreUsage(*command);
    else
        err << generalSynopsis() << '\n';
    err << QStringLiteral("pelmora-cli --help affiche toutes les commandes et options.\n");
    err.flush();
    return UsageError;
}

} // namespace

QString usage()
{
    // The column where help text begins. e.g. "  collections" is 13 wide and 13 + 2 is at most 31,
    // so its first help line follows on the same line, padded to column 31; "  items DOSSIER
    // [--sort CLÉ] [--asc | --desc]" is too wide, takes its own line, and all its help lines are
    // indented.
    constexpr int kHelpColumn = 31;
    const QString helpIndent(kHelpColumn, u' ');
    QString text = generalSynopsis() + u'\n';
    for (const Command& command : commands()) {
        QStringList help = command.help;
        const QString first = QStringLiteral("  ") + commandSynopsis(command);
        // The +2 leaves at least two spaces between the synopsis and the help; a usage over
        // several lines always puts the synopsis on a line of its own.
        if (command.usage.size() <= 1 && first.size() + 2 <= kHelpColumn)
            text += first.leftJustified(kHelpColumn) + help.takeFirst() + u'\n';
        else
            text += first + u'\n' + moreUsage(command);
        for (const QString& line : std::as_const(help))
            text += helpIndent + line + u'\n';
    }
    text += QStringLiteral("--help, -h affiche cette aide.\n--version affiche la version.\n");
    for (const Option& option : options()) {
        if (option.synopsis.isEmpty())
            continue;
        // An option's first help line follows its synopsis after one space, unaligned; the others
        // are indented to the help column.
        text += option.synopsis + u' ' + option.help.first() + u'\n';
        for (qsizetype k = 1; k < option.help.size(); ++k)
            text += helpIndent + option.help[k] + u'\n';
    }
    return text;
}

// True when any argument equals the name of a painting command, whether or not it is the command
// word; it reads the raw list without parsing it.
bool paints(const QStringList& arguments)
{
    for (const Command& command : commands())
        if (command.paints && arguments.contains(command.name))
            return true;
    return false;
}

// Returns the exit code: Success for help and version, UsageError for a wrong call, otherwise
// fail's code or the handler's.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    Request request;
    QList<const Option*> given;
    QStringList positional;
    bool optionsEnded = false;
    // A single pass, so options may come before or after the command and its arguments.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // "-" alone, any word not starting with "-" and every word after "--" are positional; e.g.
        // "items -- -x" makes "-x" the folder name.
        if (optionsEnded || arg.size() < 2 || !arg.startsWith(u'-')) {
            positional << arg;
            continue;
        }
        if (arg == u"--") {
            optionsEnded = true;
            continue;
        }
        // Checked as they are met: "--help" answers even with an unknown command, but not after an
        // earlier unknown option, which has already returned.
        if (arg == u"--help" || arg == u"-h") {
            out << usage();
            return Success;
        }
        if (arg == u"--version") {
            out << QStringLiteral("pelmora-cli %1\n").arg(QStringLiteral(PELMORA_VERSION));
            return Success;
        }
        // "--out=a.txt" is split at the first "=" into name and value; without "=", the whole word
        // is the name.
        const qsizetype equals = arg.indexOf(u'=');
        const Option* option = findOption(QStringView(arg).left(equals < 0 ? arg.size() : equals));
        if (!option)
            return usageError(err, QStringLiteral("Option inconnue : %1").arg(arg), arguments);
        QString value;
        switch (option->value) {
        case Option::Value::None:
            if (equals >= 0)
                return usageError(
                    err, QStringLiteral("L'option %1 ne prend pas de valeur.").arg(option->name), arguments);
            break;
        case Option::Value::Any:
            // Any takes the next argument whatever it looks like, so "--title --no-date" makes
            // "--no-date" the title.
            if (equals < 0 && i + 1 >= arguments.size())
                return usageError(err, QStringLiteral("L'option %1 attend une valeur.").arg(option->name),
                                  arguments);
            value = equals >= 0 ? arg.mid(equals + 1) : arguments[++i];
            break;
        case Option::Value::Required:
            // Required also takes the next word as it stands; when the option is the last
            // argument, value stays empty and missing is reported.
            if (equals >= 0)
                value = arg.mid(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            if (value.isEmpty())
                return usageError(err, option->missing, arguments);
            break;
        }
        // The option's take accepts or refuses the value; on a refusal nothing further is read.
        if (const QString problem = option->take(request, value); !problem.isEmpty())
            return usageError(err, problem, arguments);
        // A repeated option is listed again; its take has already overwritten the earlier value
        // or, for --field, added to the map.
        given << option;
    }

    if (positional.isEmpty())
        return usageError(err, QStringLiteral("Commande manquante."), arguments);
    // The first positional word is the command and the rest are its arguments, e.g. "--sort Type
    // items Monnaies" gives the command items and the argument Monnaies.
    const QString name = positional.takeFirst();
    const Command* command = findCommand(name);
    if (!command)
        return usageError(err, QStringLiteral("Commande inconnue : %1").arg(name), arguments);
    // Misplaced options are reported before argument problems and the command's check, so a wrong
    // option shows even when arguments are missing as well.
    if (const QString problem = misplacedOption(*command, given); !problem.isEmpty())
        return usageError(err, problem, arguments);
    if (const QString problem = argumentProblem(*command, positional); !problem.isEmpty())
        return usageError(err, problem, arguments);
    if (command->check)
        if (const QString problem = command->check(request); !problem.isEmpty())
            return usageError(err, problem, arguments);
    // Set only after every check, so a handler sees exactly the arguments argumentProblem let
    // through.
    request.arguments = positional;

    // The installation comes from --home, else the environment; openTarget fills the session and
    // interruptedRestore later.
    Target target{
        request.home.isEmpty() ? Installation::fromEnvironment() : Installation(request.home), {}, {}};
    // A wrong --home, or cron without the right $HOME, must not pass for an
    // empty collection: a backup would replace a good archive with nothing.
    if (!command->writes && !QFileInfo(target.installation.dir()).isDir())
        return fail(out, err,
                    QStringLiteral("Le dossier d'installation \"%1\" n'existe pas.")
                        .arg(shown(target.installation.dir())));
    // openTarget writes fail's exit code here when it refuses.
    int code = Success;
    if (command->onCollection && !openTarget(target, request.collection, out, err, &code))
        return code;
    // Writing commands skip both existence checks, since they may create what is missing.
    if (command->onCollection && !command->writes && !QFileInfo(target.session.dataPath()).isDir())
        return fail(out, err,
                    QStringLiteral("Le dossier de la collection \"%1\" n'existe pas.")
                        .arg(shown(target.session.dataPath())));
    // Set before the lock is built, so the wait chosen governs it; without --wait the lock keeps
    // its own wait.
    if (request.waitSeconds)
        CollectionLock::setWait(*request.waitSeconds * 1000);
    std::optional<CollectionLock> lock;
    // The lock lives in this optional until run() returns, so it covers the whole handler; a
    // reading command takes none.
    if (command->writes) {
        lock.emplace(target.session.dataPath());
        if (!lock->held())
            return fail(out, err, CollectionLock::kBusy);
    }
    // The handler's return value becomes the exit code.
    return command->run(target, request, out, err);
}

} // namespace CliCommands
