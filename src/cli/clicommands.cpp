#include "clicommands.h"

#include "codec.h"
#include "fielddefinitions.h"
#include "foldernames.h"
#include "foldertree.h"
#include "installation.h"
#include "listfile.h"
#include "safefile.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

using ListFile::LoadStatus;

const QString kNameInUse =
    QStringLiteral("Impossible de donner ce nom au nouveau dossier. Un dossier portant ce nom existe déja.");
const QString kSubNameInUse = QStringLiteral(
    "Impossible de donner ce nom au nouveau sous-dossier. Un dossier portant ce nom existe déja.");

// The only place that decides which collection the commands work on: for now
// always collection 0, whose directory is the data root. Reading commands do
// not create it, so a mistyped --home leaves nothing behind.
QString collectionDirectory(const Installation& installation, bool create)
{
    const QString root = installation.dataRoot();
    return create ? CollectionPaths::dataPath(root, 0, {}) : root;
}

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
    for (SortKey key : kSortKeys)
        if (text == ItemSorter::storedText(key))
            return key;
    return std::nullopt;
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
    err << problem << '\n' << CliCommands::usage();
    err.flush();
    return CliCommands::UsageError;
}

// FolderTree::load gives the level error without the file's name, which a
// report of several files needs.
LoadStatus readTree(const QString& path, FolderTree& tree, QString* error)
{
    tree.clear();
    QFile file(path);
    if (!file.exists())
        return LoadStatus::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2.")
                     .arg(shown(path), SafeFile::reason(file));
        return LoadStatus::Failed;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Impossible de lire le fichier \"%1\" : %2.")
                     .arg(shown(path), SafeFile::reason(file));
        return LoadStatus::Failed;
    }
    QString why;
    if (!tree.parse(bytes, &why)) {
        *error = QStringLiteral("Le fichier \"%1\" est endommagé : %2").arg(shown(path), why);
        return LoadStatus::Failed;
    }
    return LoadStatus::Loaded;
}

// One field of a line of items: TAB and line breaks would split it.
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

} // namespace

namespace CliCommands {

QString usage()
{
    return QStringLiteral(
        "Utilisation : pelmora-cli [--home DOSSIER] COMMANDE\n"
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
        "--home DOSSIER remplace le dossier d'installation ($PELMORA_HOME).\n");
}

int folders(const Installation& installation, QTextStream& out, QTextStream& err)
{
    FolderTree tree;
    QString error;
    const LoadStatus status =
        readTree(CollectionPaths::treeFile(collectionDirectory(installation, false)), tree, &error);
    for (const FolderTree::Folder& f : tree.folders())
        out << QString(2 * f.depth, u' ') << f.name << '\n';
    if (status == LoadStatus::Failed)
        return fail(out, err, error);
    return Success;
}

int items(const Installation& installation, const QString& folder, const SortChoice& sort, QTextStream& out,
          QTextStream& err)
{
    const QString dir = collectionDirectory(installation, false);
    FolderTree tree;
    QString error;
    const LoadStatus treeStatus = readTree(CollectionPaths::treeFile(dir), tree, &error);
    const int index = tree.indexOfName(folder);
    if (index < 0) {
        // The folder may lie after the line the tree reading stopped at.
        if (treeStatus == LoadStatus::Failed)
            return fail(out, err, error);
        return fail(out, err, QStringLiteral("Le dossier \"%1\" n'existe pas.").arg(folder));
    }
    // The tree's spelling names the file: the argument may differ in case.
    ItemList list;
    const LoadStatus status =
        ListFile::LoadFromFile(list, CollectionPaths::folderItemFile(dir, tree.at(index).name), &error);
    SortKey key = sort.key.value_or(SortKey::Reference);
    bool ascending = sort.ascending.value_or(true);
    if (!sort.key || !sort.ascending) {
        // Read as the main window's Trier reads them, so that the listing is
        // the order on screen.
        const Settings settings(installation.settingsFile());
        if (!sort.key)
            key = ItemSorter::fromStored(settings.text(Keys::Trier));
        if (!sort.ascending)
            ascending = settings.flag(Keys::Decroissance);
    }
    ItemSorter::sort(list, key, ascending);
    for (const ItemRecord& r : std::as_const(list))
        out << itemLine(r) << '\n';
    if (status == LoadStatus::Failed)
        return fail(out, err, error);
    return Success;
}

int fields(const Installation& installation, QTextStream& out, QTextStream& err)
{
    // Not FieldDefinitions::load: it copies a damaged file aside, and reading
    // commands write nothing.
    const QString path =
        CollectionPaths::file(collectionDirectory(installation, false), FieldDefinitions::kFileName);
    ItemList records;
    QString error;
    QStringList faults;
    if (ListFile::LoadFromFile(records, path, &error) == LoadStatus::Failed)
        faults << error;
    FieldDefinitionList definitions;
    if (!FieldDefinitions::fromList(records, definitions, &error))
        faults << QStringLiteral("Le fichier \"%1\" contient des valeurs illisibles :\n%2")
                      .arg(shown(path), error);
    for (const FieldDefinition& f : std::as_const(definitions)) {
        QString line;
        appendEscaped(line, f.title);
        out << line << u'\t' << f.kind << u'\t' << f.width << '\n';
    }
    if (!faults.isEmpty())
        return fail(out, err, faults.join(u'\n'));
    return Success;
}

int makeFolder(const Installation& installation, const QString& name, const QString& parent, QTextStream& out,
               QTextStream& err)
{
    QString dir = collectionDirectory(installation, false);
    const QString treePath = CollectionPaths::treeFile(dir);
    FolderTree tree;
    QString error;
    if (readTree(treePath, tree, &error) == LoadStatus::Failed) {
        // Saving what could be read would drop every folder after the bad line.
        return fail(out, err, error + QStringLiteral("\nAucun dossier n'a été créé."));
    }
    int parentIndex = -1;
    if (!parent.isEmpty()) {
        parentIndex = tree.indexOfName(parent);
        if (parentIndex < 0)
            return fail(out, err, QStringLiteral("Le dossier parent \"%1\" n'existe pas.").arg(parent));
    }
    if (tree.nameInUse(name))
        return fail(out, err, parent.isEmpty() ? kNameInUse : kSubNameInUse);
    const FolderNames::Problem problem = FolderNames::check(name);
    if (problem != FolderNames::Problem::None)
        return fail(out, err, FolderNames::message(problem, name));

    dir = collectionDirectory(installation, true);
    // A file left by a deleted parent folder would otherwise give the new
    // folder its old items.
    QFile leftover(CollectionPaths::folderItemFile(dir, name));
    if (leftover.exists() && !leftover.remove())
        return fail(out, err,
                    QStringLiteral("Impossible de supprimer l'ancien fichier \"%1\" : %2.")
                        .arg(shown(leftover.fileName()), SafeFile::reason(leftover)));

    if (parentIndex < 0)
        tree.appendTopLevel(name);
    else
        tree.appendChild(parentIndex, name);
    if (!tree.save(treePath, &error))
        return fail(out, err, error);
    return Success;
}

int check(const Installation& installation, QTextStream& out, QTextStream& err)
{
    Q_UNUSED(err);
    const QString dir = collectionDirectory(installation, false);
    const QString root = installation.dataRoot();
    QStringList damaged;

    FolderTree tree;
    QString error;
    if (readTree(CollectionPaths::treeFile(dir), tree, &error) == LoadStatus::Failed)
        damaged << error;

    // Hidden too: a folder may be named ".x".
    QStringList lists;
    const QStringList itemFiles =
        QDir(dir).entryList({QStringLiteral("*.pmf")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : itemFiles)
        lists << CollectionPaths::file(dir, name);
    for (const char* name : {"Columns.pmm", "Order.pmo", "Rules.pmr", "Achats.pmb"})
        lists << CollectionPaths::file(dir, QString::fromLatin1(name));
    for (const char* name : {"Urls.pml", "Collections.pml"})
        lists << CollectionPaths::file(root, QString::fromLatin1(name));

    for (const QString& path : std::as_const(lists)) {
        ItemList list;
        if (ListFile::LoadFromFile(list, path, &error) == LoadStatus::Failed)
            damaged << error;
    }

    if (damaged.isEmpty()) {
        out << QStringLiteral("Aucun fichier endommagé.") << '\n';
        return Success;
    }
    for (const QString& line : std::as_const(damaged))
        out << line << '\n';
    return Failure;
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QString home;
    QString parent;
    bool hasParent = false;
    SortChoice sort;
    QString firstSortOption; // named by the error when the command is not items
    QStringList positional;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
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
        const QString option = equals < 0 ? arg : arg.left(equals);
        if (option == u"--asc" || option == u"--desc") {
            if (equals >= 0)
                return usageError(err, QStringLiteral("L'option %1 ne prend pas de valeur.").arg(option));
            const bool ascending = option == u"--asc";
            if (sort.ascending && *sort.ascending != ascending)
                return usageError(err, QStringLiteral("Les options --asc et --desc s'excluent."));
            sort.ascending = ascending;
            if (firstSortOption.isEmpty())
                firstSortOption = option;
            continue;
        }
        if (option != u"--home" && option != u"--parent" && option != u"--sort")
            return usageError(err, QStringLiteral("Option inconnue : %1").arg(arg));
        QString value;
        if (equals >= 0)
            value = arg.mid(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        if (value.isEmpty()) {
            if (option == u"--home")
                return usageError(err, QStringLiteral("L'option --home attend un dossier."));
            if (option == u"--parent")
                return usageError(err, QStringLiteral("L'option --parent attend un nom de dossier."));
            return usageError(err,
                              QStringLiteral("L'option --sort attend une clé de tri (clés possibles : %1).")
                                  .arg(sortKeyTexts()));
        }
        if (option == u"--home") {
            home = value;
        } else if (option == u"--parent") {
            parent = value;
            hasParent = true;
        } else {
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
    const qsizetype wanted = (command == u"items" || command == u"mkdir") ? 1 : 0;
    if (command != u"folders" && command != u"items" && command != u"fields" && command != u"mkdir" &&
        command != u"check")
        return usageError(err, QStringLiteral("Commande inconnue : %1").arg(command));
    if (hasParent && command != u"mkdir")
        return usageError(err, QStringLiteral("L'option --parent ne sert qu'à la commande mkdir."));
    if (!firstSortOption.isEmpty() && command != u"items")
        return usageError(err,
                          QStringLiteral("L'option %1 ne sert qu'à la commande items.").arg(firstSortOption));
    if (positional.size() < wanted || (wanted > 0 && positional.first().isEmpty()))
        return usageError(err, QStringLiteral("La commande %1 attend un nom de dossier.").arg(command));
    if (positional.size() > wanted)
        return usageError(err, QStringLiteral("Argument en trop : %1").arg(positional.at(wanted)));

    const Installation installation = home.isEmpty() ? Installation::fromEnvironment() : Installation(home);
    if (command == u"folders")
        return folders(installation, out, err);
    if (command == u"items")
        return items(installation, positional.first(), sort, out, err);
    if (command == u"fields")
        return fields(installation, out, err);
    if (command == u"mkdir")
        return makeFolder(installation, positional.first(), parent, out, err);
    return check(installation, out, err);
}

} // namespace CliCommands
