/*
 * The command-line commands that read or change a collection without the main window. run parses
 * the arguments into options and positional words and rejects options that do not belong to the
 * command. It then picks the installation and, for every command but collections, the target
 * collection through findTarget, and dispatches to the command's function. Each command writes its
 * results to out and reports problems through fail or usageError, which flush and return the exit
 * code. A damaged file is reported with its name, and whatever could be read before the damage is
 * still listed.
 */
#include "clicommands.h"

#include "common/clock.h"
#include "itemdialogs/datepattern.h"
#include "itemdialogs/itemchoices.h"
#include "itemdialogs/itemform.h"
#include "itemdialogs/typehistory.h"
#include "options/currencyupdate.h"
#include "options/optionsvalues.h"
#include "store/codec.h"
#include "store/collectionfiles.h"
#include "store/collections.h"
#include "store/fielddefinitions.h"
#include "store/foldernames.h"
#include "store/foldertree.h"
#include "store/installation.h"
#include "store/listfile.h"
#include "store/safefile.h"
#include "store/settings.h"
#include "store/wholenumber.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace {

using CliCommands::SortChoice;
using ListFile::LoadStatus;

// The options dialog will choose between the euro and "CAD"; until then the
// editor writes the euro too.
const QString kNothingAdded = QStringLiteral("Aucun élément n'a été ajouté.");

// The options of add. Each one takes a value even when that value is empty, so run consumes the
// next argument for it whatever that argument holds.
const QString kAddOptions[] = {
    QStringLiteral("--ref"),      QStringLiteral("--type"),   QStringLiteral("--year"),
    QStringLiteral("--etat"),     QStringLiteral("--pays"),   QStringLiteral("--cote"),
    QStringLiteral("--quantity"), QStringLiteral("--photo1"), QStringLiteral("--photo2"),
    QStringLiteral("--remarks"),  QStringLiteral("--field")};

const QString kNameInUse =
    QStringLiteral("Impossible de donner ce nom au nouveau dossier. Un dossier portant ce nom existe déja.");
const QString kSubNameInUse = QStringLiteral(
    "Impossible de donner ce nom au nouveau sous-dossier. Un dossier portant ce nom existe déja.");

// The keys items accepts for --sort, in the order sortKeyTexts lists them in its error messages.
constexpr SortKey kSortKeys[] = {SortKey::Reference, SortKey::Type, SortKey::Annee,
                                 SortKey::Quantite,  SortKey::Cote, SortKey::Pays};

QString sortKeyTexts()
{
    QStringList texts;
    for (SortKey key : kSortKeys)
        texts << ItemSorter::storedText(key);
    return texts.join(QStringLiteral(", "));
}

// Exact texts only: ItemSorter::fromStored would quietly turn a typing error
// into the reference key.
std::optional<SortKey> sortKeyNamed(const QString& text)
{
    // A key matches only when the text equals ItemSorter::storedText for it exactly. Any other
    // spelling or case gives nullopt, and run turns that into a usage error listing the keys.
    for (SortKey key : kSortKeys)
        if (text == ItemSorter::storedText(key))
            return key;
    return std::nullopt;
}

// Read as the main window's Trier reads them, so that what the commands list
// or write is the order on screen.
SortChoice storedSort(const Installation& installation, SortChoice choice)
{
    // Options typed on the command line win; only a missing key or a missing direction is read
    // from the settings.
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

// Stdout is flushed first so that a terminal shows the error after what was
// printed before it.
int fail(QTextStream& out, QTextStream& err, const QString& message)
{
    out.flush();
    err << message << '\n';
    err.flush();
    return CliCommands::Failure;
}

int usageError(QTextStream& err, const QString& problem)
{
    // The problem comes first, then the whole usage text, both on err.
    err << problem << '\n' << CliCommands::usage();
    err.flush();
    return CliCommands::UsageError;
}

// Keeps the value of one option of add; false, with the usage error written,
// when the value cannot be one the editor's controls would hold.
bool setItemOption(CliCommands::ItemOptions& options, const QString& option, const QString& value,
                   QTextStream& err)
{
    if (option == u"--ref") {
        const std::optional<int> reference = WholeNumber::read(value);
        // The reference must be a whole number no lower than ItemForm::kMinReference; anything
        // else stops the command before any file is read.
        if (!reference || *reference < ItemForm::kMinReference) {
            usageError(err, QStringLiteral("L'option --ref attend un nombre entier d'au moins 1."));
            return false;
        }
        options.reference = reference;
    } else if (option == u"--field") {
        // Only the first '=' splits the value, so a field value may itself contain '='. Example:
        // "3=a=b" gives slot 3 the text "a=b". "abc" with no '=', "0=x", or a number above kSlots
        // is refused.
        const qsizetype equals = value.indexOf(u'=');
        const std::optional<int> number = equals < 0 ? std::nullopt : WholeNumber::read(value.left(equals));
        if (!number || *number < 1 || *number > ItemForm::kSlots) {
            usageError(err, QStringLiteral("L'option --field attend NUMÉRO=VALEUR, NUMÉRO allant de 1 à %1.")
                                .arg(ItemForm::kSlots));
            return false;
        }
        // Repeating --field with the same number keeps the last value given.
        options.fields.insert(*number, value.mid(equals + 1));
    } else {
        // Each text option is paired with the member it fills. Repeating an option replaces its
        // earlier value, and an empty value is kept as an empty text rather than no value.
        const std::pair<const char16_t*, std::optional<QString> CliCommands::ItemOptions::*> texts[] = {
            {u"--type", &CliCommands::ItemOptions::type},
            {u"--year", &CliCommands::ItemOptions::annee},
            {u"--etat", &CliCommands::ItemOptions::etat},
            {u"--pays", &CliCommands::ItemOptions::pays},
            {u"--cote", &CliCommands::ItemOptions::cote},
            {u"--quantity", &CliCommands::ItemOptions::quant},
            {u"--photo1", &CliCommands::ItemOptions::image},
            {u"--photo2", &CliCommands::ItemOptions::image2},
            {u"--remarks", &CliCommands::ItemOptions::remarques}};
        for (const auto& [name, member] : texts)
            if (option == name)
                options.*member = value;
    }
    return true;
}

// FolderTree::load gives the level error without the file's name, which a
// report of several files needs.
LoadStatus readTree(const QString& path, FolderTree& tree, QString* error)
{
    // Cleared first, so that a missing or unreadable file leaves the tree empty rather than
    // holding an earlier load.
    tree.clear();
    QByteArray bytes;
    switch (SafeFile::readWhole(path, bytes, error)) {
    case SafeFile::ReadResult::Missing:
        return LoadStatus::Missing;
    case SafeFile::ReadResult::Failed:
        return LoadStatus::Failed;
    case SafeFile::ReadResult::Read:
        break;
    }
    QString why;
    if (!tree.parse(bytes, &why)) {
        *error = QStringLiteral("Le fichier \"%1\" est endommagé : %2").arg(shown(path), why);
        return LoadStatus::Failed;
    }
    return LoadStatus::Loaded;
}

// The folder's index in the tree, found without regard to case, or -1 with
// the reason in error.
int findFolder(const QString& dir, const QString& folder, FolderTree& tree, QString* error)
{
    // A missing tree file gives an empty tree, so any folder name then gets the "n'existe pas"
    // message.
    const LoadStatus treeStatus = readTree(CollectionFiles::treeFile(dir), tree, error);
    const int index = tree.indexOfName(folder);
    // The folder may lie after the line the tree reading stopped at.
    if (index < 0 && treeStatus != LoadStatus::Failed)
        *error = QStringLiteral("Le dossier \"%1\" n'existe pas.").arg(folder);
    // After a failed read, error keeps the damage message naming the file, since the folder may
    // exist beyond the bad line.
    return index;
}

// One field of a line of items: TAB and line breaks would split it.
void appendEscaped(QString& line, QStringView text)
{
    // Example: a tab becomes the two characters backslash and t, and a backslash becomes two
    // backslashes. Every escape therefore starts with a backslash, and the text can be read back
    // unambiguously.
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

// Walks the packed short strings once: value(i) starts from the caption each
// time, which a record of thousands of values would make quadratic.
QString itemLine(const ItemRecord& record)
{
    // packed holds length-prefixed strings: one length byte, then that many CP1252 bytes. The loop
    // reads the caption and then valueCount values, joined by tabs. Example: bytes 03 'a' 'b' 'c'
    // 00 with valueCount 1 give "abc" followed by a tab and an empty field.
    const QByteArray& packed = record.packed();
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed.constData());
    QString line;
    qsizetype at = 0;
    for (int k = 0; k <= record.valueCount(); ++k) {
        // Read as unsigned, so a length runs from 0 to 255 and no field is longer.
        const int length = bytes[at];
        if (k > 0)
            line += u'\t';
        appendEscaped(line, Cp1252::decode(QByteArrayView(packed.constData() + at + 1, length)));
        at += 1 + length;
    }
    return line;
}

// The collection list as Pelmora reads it; false, with the error written and
// code set, when its file cannot be read.
bool loadCollections(Collections& list, QTextStream& out, QTextStream& err, int* code)
{
    QString error;
    if (list.load(&error))
        return true;
    *code = fail(out, err, error);
    return false;
}

// The collection named by --collection: a name, letters A to Z compared
// without regard to case, else a number of the list; none means the one
// Pelmora opens at start-up.
std::optional<CliCommands::Target> findTarget(const Installation& installation, const QString& choice,
                                              QTextStream& out, QTextStream& err, int* code)
{
    Settings settings(installation.settingsFile());
    Collections list(installation.dataRoot(), settings);
    if (!loadCollections(list, out, err, code))
        return std::nullopt;
    // Without --collection, the collection opened at start-up is the target.
    int k = list.startupCollection();
    if (!choice.isNull()) {
        // The name is tried first, and only when no collection has that name is the text read as a
        // number. A collection named "2" is therefore chosen over the one at index 2.
        k = list.indexOfName(choice);
        const std::optional<int> number = WholeNumber::read(choice);
        // Example: with three collections, "2" selects index 2. "3" fails with the numbered
        // message for 0 to 2, and text that is not a number fails with the message by name.
        if (k < 0 && number && *number >= 0 && *number < list.count())
            k = *number;
        if (k < 0) {
            *code = fail(out, err,
                         number ? QStringLiteral("La collection numéro %1 n'existe pas (numéros de 0 à %2).")
                                      .arg(*number)
                                      .arg(list.count() - 1)
                                : QStringLiteral("La collection \"%1\" n'existe pas.").arg(choice));
            return std::nullopt;
        }
    }
    QString error;
    if (!list.open(k, &error)) {
        *code = fail(out, err, error);
        return std::nullopt;
    }
    // The target keeps the installation, every collection name and the chosen index, which
    // directory() needs to build paths.
    return CliCommands::Target{installation, list.names(), k};
}

// Collections.pml is text: what can be wrong in it is a line that cannot
// name a collection.
std::optional<QString> collectionListDamage(const Installation& installation)
{
    Settings settings(installation.settingsFile());
    Collections list(installation.dataRoot(), settings);
    QString error;
    if (!list.load(&error))
        return error;
    for (int k = 0; k < list.count(); ++k)
        if (!Collections::isSafeName(list.name(k)))
            return QStringLiteral("Le fichier \"%1\" est endommagé : la ligne %2 ne peut pas être un nom de "
                                  "collection.")
                .arg(shown(CollectionFiles::collectionListFile(installation.dataRoot())))
                .arg(k + 1);
    return std::nullopt;
}

} // namespace

namespace CliCommands {

QString Target::directory(bool create) const
{
    // With create, the path comes from CollectionFiles::dataPath; makeFolder asks for it only once
    // its checks have passed. Otherwise collection 0 is the data root itself, and any other is the
    // file path for its name with a trailing '/'.
    if (create)
        return CollectionFiles::dataPath(installation.dataRoot(), collection, collections);
    return collection == 0
               ? installation.dataRoot()
               : CollectionFiles::file(installation.dataRoot(), collections.at(collection)) + u'/';
}

// The currency the options dialog has chosen for the installation.
QString storedCurrency(const Installation& installation)
{
    const Settings settings(installation.settingsFile());
    // The options are read with the locale's ISO currency code as the default, and only the chosen
    // currency is kept, as its symbol.
    return currencySymbol(
        OptionsValues::read(settings, OptionsValues{}, QLocale().currencySymbol(QLocale::CurrencyIsoCode))
            .currency);
}

QString usage()
{
    return QStringLiteral(
        "Utilisation : pelmora-cli [--home DOSSIER] [--collection NOM|NUMÉRO] COMMANDE\n"
        "  collections                  les collections, dans l'ordre de la liste ; \"* \"\n"
        "                               marque celle ouverte au démarrage\n"
        "  folders                      l'arborescence des dossiers\n"
        "  items DOSSIER [--sort CLÉ] [--asc | --desc]\n"
        "                               les éléments d'un dossier, séparés par des tabulations,\n"
        "                               dans l'ordre de tri enregistré sauf si CLÉ ou le sens\n"
        "                               est donné ; CLÉ : Référence, Type, Année, Quantité,\n"
        "                               Côte ou Pays\n"
        "  fields                       les champs personnalisés : titre, type (0 Texte,\n"
        "                               1 Numérique, 2 Date, 3 Monétaire) et largeur\n"
        "  mkdir NOM [--parent PARENT]  crée un dossier, ou le dernier sous-dossier de PARENT\n"
        "  check                        signale les fichiers endommagés\n"
        "  currency-update euro|cad     récrit toutes les cotes de la collection dans la\n"
        "                               monnaie choisie et en fait la monnaie des options\n"
        "  add DOSSIER --type TYPE [--ref N] [--year ANNÉE] [--etat ÉTAT] [--pays PAYS]\n"
        "      [--cote MONTANT] [--quantity N] [--photo1 CHEMIN] [--photo2 CHEMIN]\n"
        "      [--remarks TEXTE] [--field N=VALEUR]...\n"
        "                               ajoute un élément comme la fenêtre \"Ajouter un\n"
        "                               élément\" : mêmes valeurs par défaut, mêmes contrôles ;\n"
        "                               --field remplit le champ personnalisé N (1 à 11)\n"
        "--home DOSSIER remplace le dossier d'installation ($PELMORA_HOME).\n"
        "--collection NOM|NUMÉRO choisit la collection, par son nom (sans distinction de\n"
        "                               majuscules) ou à défaut son numéro dans la liste (0\n"
        "                               pour la première) ; par défaut, celle ouverte au\n"
        "                               démarrage.\n");
}

int folders(const Target& target, QTextStream& out, QTextStream& err)
{
    FolderTree tree;
    QString error;
    const LoadStatus status = readTree(CollectionFiles::treeFile(target.directory(false)), tree, &error);
    // Folders read before a damaged line are still printed, two spaces per level; depth 2 gives
    // four spaces. The error then goes to err and the exit code is Failure.
    for (const FolderTree::Folder& f : tree.folders())
        out << QString(2 * f.depth, u' ') << f.name << '\n';
    if (status == LoadStatus::Failed)
        return fail(out, err, error);
    return Success;
}

int items(const Target& target, const QString& folder, const SortChoice& sort, QTextStream& out,
          QTextStream& err)
{
    const QString dir = target.directory(false);
    FolderTree tree;
    QString error;
    // Matching ignores case, so the folder is then taken by its index, with the tree's spelling.
    const int index = findFolder(dir, folder, tree, &error);
    if (index < 0)
        return fail(out, err, error);
    // The tree's spelling names the file: the argument may differ in case.
    ItemList list;
    const LoadStatus status =
        ListFile::LoadFromFile(list, CollectionFiles::folderItemFile(dir, tree.at(index).name), &error);
    const SortChoice order = storedSort(target.installation, sort);
    // storedSort fills both the key and the direction, so both optionals hold a value here.
    ItemSorter::sort(list, *order.key, *order.ascending);
    // Items read before a damaged part are still printed in order; the damage follows on err.
    for (const ItemRecord& r : std::as_const(list))
        out << itemLine(r) << '\n';
    if (status == LoadStatus::Failed)
        return fail(out, err, error);
    return Success;
}

int fields(const Target& target, QTextStream& out, QTextStream& err)
{
    // Not FieldDefinitions::load: it copies a damaged file aside, and reading
    // commands write nothing.
    const QString path = CollectionFiles::fieldsFile(target.directory(false));
    ItemList records;
    QString error;
    QStringList faults;
    // A damaged file still lets the readable definitions be listed. Both kinds of fault are
    // gathered and reported together after the list.
    if (ListFile::LoadFromFile(records, path, &error) == LoadStatus::Failed)
        faults << error;
    FieldDefinitionList definitions;
    if (!FieldDefinitions::fromList(records, definitions, &error))
        faults << QStringLiteral("Le fichier \"%1\" contient des valeurs illisibles :\n%2")
                      .arg(shown(path), error);
    for (const FieldDefinition& f : std::as_const(definitions)) {
        QString line;
        appendEscaped(line, f.title);
        // The kind is printed as its number, the 0 to 3 the usage text explains.
        out << line << u'\t' << f.kind << u'\t' << f.width << '\n';
    }
    if (!faults.isEmpty())
        return fail(out, err, faults.join(u'\n'));
    return Success;
}

int makeFolder(const Target& target, const QString& name, const QString& parent, QTextStream& out,
               QTextStream& err)
{
    QString dir = target.directory(false);
    const QString treePath = CollectionFiles::treeFile(dir);
    FolderTree tree;
    QString error;
    // Only Failed stops here: a missing tree file starts an empty tree, which the save below
    // creates.
    if (readTree(treePath, tree, &error) == LoadStatus::Failed) {
        // Saving what could be read would drop every folder after the bad line.
        return fail(out, err, error + QStringLiteral("\nAucun dossier n'a été créé."));
    }
    int parentIndex = -1;
    if (!parent.isEmpty()) {
        // A parent is matched without regard to case, the same as folder names in the other
        // commands.
        parentIndex = tree.indexOfName(parent);
        if (parentIndex < 0)
            return fail(out, err, QStringLiteral("Le dossier parent \"%1\" n'existe pas.").arg(parent));
    }
    if (tree.nameInUse(name))
        return fail(out, err, parent.isEmpty() ? kNameInUse : kSubNameInUse);
    // Checked after the duplicate test, so a name already in use gets the in-use message even if
    // it is also unfit.
    const FolderNames::Problem problem = FolderNames::check(name);
    if (problem != FolderNames::Problem::None)
        return fail(out, err, FolderNames::message(problem, name));

    // The directory is asked for with create only after every check has passed.
    dir = target.directory(true);
    // A file left by a deleted parent folder would otherwise give the new
    // folder its old items.
    QFile leftover(CollectionFiles::folderItemFile(dir, name));
    if (leftover.exists() && !leftover.remove())
        return fail(out, err,
                    QStringLiteral("Impossible de supprimer l'ancien fichier \"%1\" : %2.")
                        .arg(shown(leftover.fileName()), SafeFile::reason(leftover)));

    // With no parent the folder goes last at the top level; with a parent it becomes that parent's
    // last child.
    if (parentIndex < 0)
        tree.appendTopLevel(name);
    else
        tree.appendChild(parentIndex, name);
    if (!tree.save(treePath, &error))
        return fail(out, err, error);
    return Success;
}

int check(const Target& target, QTextStream& out, QTextStream& err)
{
    // Damage is written to out, not err; only the Failure exit code tells a script that something
    // is damaged.
    Q_UNUSED(err);
    const QString dir = target.directory(false);
    const QString root = target.installation.dataRoot();
    QStringList damaged;

    FolderTree tree;
    QString error;
    if (readTree(CollectionFiles::treeFile(dir), tree, &error) == LoadStatus::Failed)
        damaged << error;

    // Hidden too: a folder may be named ".x".
    QStringList lists;
    const QStringList itemFiles =
        QDir(dir).entryList({u'*' + CollectionFiles::kFolderExtension}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : itemFiles)
        lists << CollectionFiles::file(dir, name);
    // The web list is taken from the data root, not the collection's directory.
    lists << CollectionFiles::fieldsFile(dir) << CollectionFiles::orderFile(dir) << CollectionFiles::rulesFile(dir)
          << CollectionFiles::buysFile(dir) << CollectionFiles::websFile(root);

    for (const QString& path : std::as_const(lists)) {
        ItemList list;
        // error is overwritten on each load and appended only when that load failed.
        if (ListFile::LoadFromFile(list, path, &error) == LoadStatus::Failed)
            damaged << error;
    }
    if (const std::optional<QString> damage = collectionListDamage(target.installation))
        damaged << *damage;

    if (damaged.isEmpty()) {
        out << QStringLiteral("Aucun fichier endommagé.") << '\n';
        return Success;
    }
    for (const QString& line : std::as_const(damaged))
        out << line << '\n';
    return Failure;
}

int add(const Target& target, const QString& folder, const ItemOptions& options, QTextStream& out,
        QTextStream& err)
{
    const QString dir = target.directory(false);
    // The currency is read once and used for the defaults, for custom field parsing and for the
    // built record.
    const QString currency = storedCurrency(target.installation);
    FolderTree tree;
    QString error;
    const int index = findFolder(dir, folder, tree, &error);
    if (index < 0)
        return fail(out, err, error);
    const QString name = tree.at(index).name;
    const QString path = CollectionFiles::folderItemFile(dir, name);
    // An empty path means the folder's name cannot serve as a file name, so no item can be stored
    // for it.
    if (path.isEmpty())
        return fail(out, err,
                    QStringLiteral("Le dossier \"%1\" ne peut pas avoir de fichier d'éléments.").arg(name));

    // Saving what could be read of a damaged file would lose the rest of it.
    ItemList list;
    if (ListFile::LoadFromFile(list, path, &error) == LoadStatus::Failed)
        return fail(out, err, error + u'\n' + kNothingAdded);
    // Without every field the kinds, and so the slot values, would be guessed.
    ItemList records;
    if (ListFile::LoadFromFile(records, CollectionFiles::fieldsFile(dir), &error) ==
        LoadStatus::Failed)
        return fail(out, err, error + u'\n' + kNothingAdded);
    FieldDefinitionList fields;
    // A kind that cannot be read is Texte, as the editor shows it.
    FieldDefinitions::fromList(records, fields, nullptr);
    // Saving the history after a failed read would replace it with one entry.
    TypeHistory history;
    if (!history.load(dir, &error))
        return fail(out, err, error + u'\n' + kNothingAdded);

    const QLocale locale;
    // The defaults take this year, the field kinds, the currency and the locale.
    ItemFormValues values =
        ItemForm::defaults(Clock::instance().now().date().year(), fields, currency, locale);
    // Example: a folder holding 4 items gives the new item reference 5 unless --ref is given.
    values.reference = options.reference.value_or(int(list.size()) + 1);
    // A country implied by the folder's name replaces the default, and an explicit --pays replaces
    // it again below.
    const QString country = ItemChoices::countryForFolder(name);
    if (!country.isEmpty())
        values.pays = country;
    const std::pair<QString*, const std::optional<QString>*> given[] = {
        {&values.type, &options.type},   {&values.annee, &options.annee},  {&values.etat, &options.etat},
        {&values.pays, &options.pays},   {&values.cote, &options.cote},    {&values.quant, &options.quant},
        {&values.image, &options.image}, {&values.image2, &options.image2}};
    // Only the options that were given replace a value; one given empty stays empty, such as no
    // year or no photo.
    for (const auto& [value, option] : given)
        if (*option)
            *value = **option;
    if (options.remarques) {
        // The remarks pass through the editor's form so their length is counted the way the editor
        // counts it. Over kMaxRemarks, nothing is written.
        const QString edited = ItemForm::remarksForEditor(*options.remarques);
        if (ItemForm::storedRemarksLength(edited) > ItemForm::kMaxRemarks)
            return fail(out, err,
                        QStringLiteral("Les remarques ne peuvent pas dépasser %1 caractères, un retour à la "
                                       "ligne comptant pour deux.")
                                .arg(ItemForm::kMaxRemarks) +
                            u'\n' + kNothingAdded);
        values.remarques = ItemForm::remarksFromEditor(edited);
    }
    for (auto it = options.fields.cbegin(); it != options.fields.cend(); ++it) {
        const int n = it.key();
        // Example: with 3 custom fields, --field 4=x fails, while --field 2=x fills custom[1].
        if (n > fields.size())
            return fail(
                out, err,
                QStringLiteral("Le champ %1 n'existe pas : la collection a %2 champ(s) personnalisé(s).")
                    .arg(n)
                    .arg(fields.size()));
        const int kind = ItemForm::slotKind(fields.at(n - 1).kind);
        // The text is parsed according to the field's kind, the locale and the currency; nullopt
        // means it does not fit that kind.
        const std::optional<QString> slot = ItemForm::slotFromInput(kind, it.value(), currency, locale);
        if (!slot) {
            // The date example is written in the locale's pattern, so the message shows the form
            // the parser expects.
            const QString expected = kind == FieldDefinition::Date
                                         ? QStringLiteral("une date comme %1 est attendue")
                                               .arg(DatePattern(locale).text(QDate(2003, 12, 25)))
                                         : QStringLiteral("un nombre est attendu");
            return fail(out, err,
                        QStringLiteral("La valeur \"%1\" ne convient pas au champ %2 (\"%3\", de type %4) : "
                                       "%5.")
                            .arg(it.value())
                            .arg(n)
                            .arg(fields.at(n - 1).title, FieldDefinitions::kindNames().at(kind), expected));
        }
        values.custom[n - 1] = *slot;
    }

    ItemForm::prepare(values, locale);
    // Nothing has been written yet, so a failed validation leaves the item file and the history
    // unchanged.
    if (const std::optional<ItemForm::Failure> failure = ItemForm::validate(values)) {
        // The dialog's carriage returns would make a terminal write the
        // second sentence over the first.
        QString message = failure->message;
        return fail(out, err, message.replace(u'\r', u'\n'));
    }

    // The new record is appended and the list sorted in the stored order before saving, so the
    // file follows that order.
    list.append(ItemForm::build(values, currency));
    // As in the editor, a history that cannot be written does not keep the
    // item from its file.
    QString historyError;
    // When add reports no change there is nothing to save and historySaved is true. Otherwise
    // save's result is kept, and a failure is reported only after the items are written.
    const bool historySaved = !history.add(values.type) || history.save(dir, &historyError);
    const SortChoice order = storedSort(target.installation, {});
    ItemSorter::sort(list, *order.key, *order.ascending);
    if (!ListFile::SaveToFile(list, path, &error))
        return fail(out, err, error);
    if (!historySaved)
        return fail(out, err, historyError);
    return Success;
}

int currencyUpdate(const Target& target, const QString& name, QTextStream& out, QTextStream& err)
{
    // Any name but "cad" means the euro; run has already limited it to euro or cad.
    const Currency chosen = name == u"cad" ? Currency::CanadianDollar : Currency::Euro;
    const QString dir = target.directory(false);
    FolderTree tree;
    QString error;
    if (readTree(CollectionFiles::treeFile(dir), tree, &error) == LoadStatus::Failed)
        return fail(out, err, error);
    const CurrencyUpdate::Result result = CurrencyUpdate::run(dir, tree, currencySymbol(chosen));
    // Folders whose names cannot be file names are reported on err but do not stop the conversion.
    for (const QString& folder : result.skipped)
        err << QStringLiteral(
                   "Le dossier \"%1\" ne peut pas être un nom de fichier : il est laissé tel quel.")
                   .arg(folder)
            << '\n';
    // Half-converted folders keep the old currency chosen, so that the same
    // command can be run again once the faulty value is mended.
    if (!result.ok)
        return fail(out, err, result.error);
    Settings settings(target.installation.settingsFile());
    // The chosen currency is stored only after every convertible folder was rewritten.
    settings.setNumber(Keys::Currency, int(chosen));
    if (!settings.sync(&error))
        return fail(out, err, error);
    out << QStringLiteral("Mise à jour terminée") << '\n';
    return Success;
}

int collections(const Installation& installation, QTextStream& out, QTextStream& err)
{
    Settings settings(installation.settingsFile());
    Collections list(installation.dataRoot(), settings);
    int code = Success;
    if (!loadCollections(list, out, err, &code))
        return code;
    const int startup = list.startupCollection();
    for (int k = 0; k < list.count(); ++k)
        out << (k == startup ? QStringLiteral("* ") : QStringLiteral("  ")) << list.name(k) << '\n';
    return Success;
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QString home;
    QString collection; // null: the start-up collection
    QString parent;
    bool hasParent = false;
    SortChoice sort;
    QString firstSortOption; // named by the error when the command is not items
    ItemOptions itemOptions;
    QString firstAddOption; // named by the error when the command is not add
    QStringList positional;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // A lone "-", any argument not starting with '-', and anything after "--" are positional
        // words.
        if (optionsEnded || arg.size() < 2 || !arg.startsWith(u'-')) {
            positional << arg;
            continue;
        }
        if (arg == u"--") {
            optionsEnded = true;
            continue;
        }
        if (arg == u"--help" || arg == u"-h") {
            out << usage();
            return Success;
        }
        const qsizetype equals = arg.indexOf(u'=');
        // Both "--opt=value" and "--opt value" are accepted; option is the part before any '='.
        const QString option = equals < 0 ? arg : arg.left(equals);
        if (option == u"--asc" || option == u"--desc") {
            if (equals >= 0)
                return usageError(err, QStringLiteral("L'option %1 ne prend pas de valeur.").arg(option));
            const bool ascending = option == u"--asc";
            // Repeating the same direction is accepted, but giving both is a usage error.
            if (sort.ascending && *sort.ascending != ascending)
                return usageError(err, QStringLiteral("Les options --asc et --desc s'excluent."));
            sort.ascending = ascending;
            if (firstSortOption.isEmpty())
                firstSortOption = option;
            continue;
        }
        if (std::find(std::begin(kAddOptions), std::end(kAddOptions), option) != std::end(kAddOptions)) {
            // Unlike the other options, an empty value means something here:
            // an empty Cote, no year, no photo.
            if (equals < 0 && i + 1 >= arguments.size())
                return usageError(err, QStringLiteral("L'option %1 attend une valeur.").arg(option));
            // The next argument is taken as the value even when it starts with '-'. Example:
            // "--year=" gives an empty year, while "--remarks" as the last argument is a usage
            // error.
            const QString value = equals >= 0 ? arg.mid(equals + 1) : arguments[++i];
            if (firstAddOption.isEmpty())
                firstAddOption = option;
            if (!setItemOption(itemOptions, option, value, err))
                return UsageError;
            continue;
        }
        if (option != u"--home" && option != u"--collection" && option != u"--parent" && option != u"--sort")
            return usageError(err, QStringLiteral("Option inconnue : %1").arg(arg));
        // These four options refuse an empty value. A trailing "--home", with nothing after it,
        // leaves value empty and fails here.
        QString value;
        if (equals >= 0)
            value = arg.mid(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        if (value.isEmpty()) {
            if (option == u"--home")
                return usageError(err, QStringLiteral("L'option --home attend un dossier."));
            if (option == u"--collection")
                return usageError(
                    err, QStringLiteral("L'option --collection attend un nom ou un numéro de collection."));
            if (option == u"--parent")
                return usageError(err, QStringLiteral("L'option --parent attend un nom de dossier."));
            return usageError(err,
                              QStringLiteral("L'option --sort attend une clé de tri (clés possibles : %1).")
                                  .arg(sortKeyTexts()));
        }
        if (option == u"--home") {
            home = value;
        } else if (option == u"--collection") {
            collection = value;
        } else if (option == u"--parent") {
            parent = value;
            hasParent = true;
        } else {
            // A later --sort replaces the earlier key.
            sort.key = sortKeyNamed(value);
            if (!sort.key)
                return usageError(err, QStringLiteral("Clé de tri inconnue : %1 (clés possibles : %2).")
                                           .arg(value, sortKeyTexts()));
            if (firstSortOption.isEmpty())
                firstSortOption = option;
        }
    }

    if (positional.isEmpty())
        return usageError(err, QStringLiteral("Commande manquante."));
    const QString command = positional.takeFirst();
    // items, mkdir, add and currency-update take one positional word; the other commands take
    // none.
    const qsizetype wanted =
        (command == u"items" || command == u"mkdir" || command == u"add" || command == u"currency-update")
            ? 1
            : 0;
    if (command != u"folders" && command != u"items" && command != u"fields" && command != u"mkdir" &&
        command != u"check" && command != u"add" && command != u"collections" &&
        command != u"currency-update")
        return usageError(err, QStringLiteral("Commande inconnue : %1").arg(command));
    // The options are checked once the command is known, so each error names the first option
    // given that the command does not use.
    if (!collection.isNull() && command == u"collections")
        return usageError(err,
                          QStringLiteral("L'option --collection ne sert pas à la commande collections."));
    if (!firstAddOption.isEmpty() && command != u"add")
        return usageError(err,
                          QStringLiteral("L'option %1 ne sert qu'à la commande add.").arg(firstAddOption));
    if (hasParent && command != u"mkdir")
        return usageError(err, QStringLiteral("L'option --parent ne sert qu'à la commande mkdir."));
    if (!firstSortOption.isEmpty() && command != u"items")
        return usageError(err,
                          QStringLiteral("L'option %1 ne sert qu'à la commande items.").arg(firstSortOption));
    if (command == u"currency-update" &&
        (positional.isEmpty() || (positional.first() != u"euro" && positional.first() != u"cad")))
        return usageError(err, QStringLiteral("La commande currency-update attend euro ou cad."));
    // An empty word, such as a quoted empty argument, counts as a missing folder name.
    if (positional.size() < wanted || (wanted > 0 && positional.first().isEmpty()))
        return usageError(err, QStringLiteral("La commande %1 attend un nom de dossier.").arg(command));
    // Example: "folders x" fails, naming "x" as the argument too many.
    if (positional.size() > wanted)
        return usageError(err, QStringLiteral("Argument en trop : %1").arg(positional.at(wanted)));
    // The editor's OK stays disabled while the Type box is empty.
    if (command == u"add" && itemOptions.type.value_or(QString()).isEmpty())
        return usageError(err, QStringLiteral("La commande add attend un type non vide (--type TYPE)."));

    // --home replaces the installation the environment gives.
    const Installation installation = home.isEmpty() ? Installation::fromEnvironment() : Installation(home);
    // collections lists the collections themselves, so it runs before any collection is chosen or
    // opened.
    if (command == u"collections")
        return collections(installation, out, err);
    int code = Success;
    const std::optional<Target> target = findTarget(installation, collection, out, err, &code);
    if (!target)
        return code;
    if (command == u"folders")
        return folders(*target, out, err);
    if (command == u"items")
        return items(*target, positional.first(), sort, out, err);
    if (command == u"fields")
        return fields(*target, out, err);
    if (command == u"mkdir")
        return makeFolder(*target, positional.first(), parent, out, err);
    if (command == u"add")
        return add(*target, positional.first(), itemOptions, out, err);
    if (command == u"currency-update")
        return currencyUpdate(*target, positional.first(), out, err);
    // Every other command has been dispatched above, so only check is left here.
    return check(*target, out, err);
}

} // namespace CliCommands
