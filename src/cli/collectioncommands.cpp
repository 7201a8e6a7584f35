#include "cli/clisupport.h"

#include "backup/restorejournal.h"
#include "itemdialogs/typehistory.h"
#include "options/currencyupdate.h"
#include "options/optionsvalues.h"
#include "options/policefile.h"
#include "store/collectionfiles.h"
#include "store/collections.h"
#include "store/columnorder.h"
#include "store/fielddefinitions.h"
#include "store/listcolumns.h"
#include "store/listfile.h"
#include "store/settings.h"
#include "store/wholenumber.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

namespace CliCommands {

namespace {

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

// A name, letters A to Z compared without regard to case, else a number of
// the list.
bool openTarget(Target& target, const QString& choice, QTextStream& out, QTextStream& err, int* code)
{
    Settings settings(target.installation.settingsFile());
    Collections list(target.installation.dataRoot(), settings);
    if (!loadCollections(list, out, err, code))
        return false;
    int k = list.startupCollection();
    if (!choice.isNull()) {
        k = list.indexOfName(choice);
        const std::optional<int> number = WholeNumber::read(choice);
        if (k < 0 && number && *number >= 0 && *number < list.count())
            k = *number;
        if (k < 0) {
            *code = fail(out, err,
                         number ? QStringLiteral("La collection numéro %1 n'existe pas (numéros de 0 à %2).")
                                      .arg(*number)
                                      .arg(list.count() - 1)
                                : QStringLiteral("La collection \"%1\" n'existe pas.").arg(choice));
            return false;
        }
    }
    QString error;
    if (!list.open(k, &error)) {
        *code = fail(out, err, error);
        return false;
    }
    // Not dataPath: a collection never opened keeps having no directory until
    // a command writes in it.
    target.session.open(*list.directory(list.current()), CollectionSession::Damage::LeaveAlone);
    target.interruptedRestore = RestoreJournal::finishInterruptedRestore(target.session.dataPath());
    if (!target.interruptedRestore.isEmpty())
        err << target.interruptedRestore << '\n';
    return true;
}

// The collections in list order, the start-up one marked with "* ".
int collections(Target& target, const Request&, QTextStream& out, QTextStream& err)
{
    Settings settings(target.installation.settingsFile());
    Collections list(target.installation.dataRoot(), settings);
    int code = Success;
    if (!loadCollections(list, out, err, &code))
        return code;
    const int startup = list.startupCollection();
    for (int k = 0; k < list.count(); ++k)
        out << (k == startup ? QStringLiteral("* ") : QStringLiteral("  ")) << list.name(k) << '\n';
    return Success;
}

int check(Target& target, const Request&, QTextStream& out, QTextStream&)
{
    CollectionSession& session = target.session;
    const QString dir = session.dataPath();
    QStringList damaged;

    if (!target.interruptedRestore.isEmpty())
        damaged << target.interruptedRestore;
    session.readTree();
    if (session.treeDamaged())
        damaged << session.treeFault();

    // A link that leads nowhere reads as no file at all, which every other
    // command then fails to write through: it is unusable too.
    const auto dangling = [&damaged](const QString& path) {
        const QFileInfo info(path);
        if (info.isSymLink() && !info.exists()) {
            damaged << QStringLiteral("Le fichier \"%1\" est un lien qui ne mène à aucun fichier.")
                           .arg(QDir::toNativeSeparators(path));
            return true;
        }
        return false;
    };
    const auto readList = [&](const QString& path) {
        ItemList list;
        QString error;
        if (!dangling(path) && ListFile::LoadFromFile(list, path, &error) == ListFile::LoadStatus::Failed)
            damaged << error;
    };
    // Every folder of the tree, whatever stands where its file should be...
    QSet<QString> checked;
    for (int index = 0; index < session.tree().count(); ++index) {
        const QString path = CollectionFiles::folderItemFile(dir, session.tree().at(index).name);
        if (path.isEmpty()) {
            damaged << session.readFolder(index).error;
            continue;
        }
        checked.insert(path);
        readList(path);
    }
    // ...then the item files of folders the tree no longer lists; hidden too:
    // a folder may be named ".x".
    const QStringList itemFiles = QDir(dir).entryList({u'*' + CollectionFiles::kFolderExtension},
                                                      QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : itemFiles)
        if (!checked.contains(CollectionFiles::file(dir, name)))
            readList(CollectionFiles::file(dir, name));
    for (const QString& path :
         {CollectionFiles::fieldsFile(dir), CollectionFiles::orderFile(dir), CollectionFiles::rulesFile(dir)})
        readList(path);
    // An order that does not name each column once is replaced by the natural
    // order when the collection opens: say so before it happens.
    {
        const QString order = CollectionFiles::orderFile(dir);
        FieldDefinitionList fields;
        ItemList records;
        // A damaged Columns.pmm gives the fields that could be read, as on screen.
        FieldDefinitions::read(fields, dir, nullptr);
        if (!dangling(order) &&
            ListFile::LoadFromFile(records, order, nullptr) == ListFile::LoadStatus::Loaded &&
            !ColumnOrder::isComplete(ColumnOrder::fromList(records),
                                     ListColumns::kStandard + int(fields.size())))
            damaged << QStringLiteral("Le fichier \"%1\" ne nomme pas chaque colonne une fois : l'ordre "
                                      "naturel des colonnes le remplacera à l'ouverture de la collection.")
                           .arg(QDir::toNativeSeparators(order));
    }
    if (!dangling(CollectionFiles::buysFile(dir))) {
        ItemList buys;
        damaged << session.readBuys(buys);
    }
    readList(CollectionFiles::websFile(target.installation.dataRoot()));
    if (!dangling(CollectionFiles::collectionListFile(target.installation.dataRoot())))
        if (const std::optional<QString> damage = collectionListDamage(target.installation))
            damaged << *damage;
    if (!dangling(CollectionFiles::historyFile(dir))) {
        TypeHistory history;
        QString error;
        if (!history.load(dir, &error))
            damaged << error;
    }
    const QString font = target.installation.fontFile();
    if (!dangling(font)) {
        DisplayFont ignored;
        QString error;
        if (PoliceFile::load(ignored, font, &error) == PoliceFile::LoadStatus::Failed)
            damaged << (error.contains(QDir::toNativeSeparators(font))
                            ? error
                            : QStringLiteral("Le fichier \"%1\" est endommagé : %2")
                                  .arg(QDir::toNativeSeparators(font), error));
    }

    if (damaged.isEmpty()) {
        out << QStringLiteral("Aucun fichier endommagé.") << '\n';
        return Success;
    }
    for (const QString& line : std::as_const(damaged))
        out << line << '\n';
    return Failure;
}

int currencyUpdate(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    const Currency chosen = request.arguments.first() == u"cad" ? Currency::CanadianDollar : Currency::Euro;
    CollectionSession& session = target.session;
    session.readTree();
    if (session.treeDamaged())
        return fail(out, err, session.treeFault());
    const CurrencyUpdate::Result result =
        CurrencyUpdate::run(session, currencySymbol(chosen));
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
    settings.setNumber(Keys::Currency, int(chosen));
    QString error;
    if (!settings.sync(&error))
        return fail(out, err, error);
    out << QStringLiteral("Mise à jour terminée") << '\n';
    return Success;
}

} // namespace CliCommands
