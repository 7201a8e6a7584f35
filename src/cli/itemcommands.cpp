#include "cli/clisupport.h"

#include "common/clock.h"
#include "itemdialogs/datepattern.h"
#include "itemdialogs/itemchoices.h"
#include "itemdialogs/itemform.h"
#include "itemdialogs/typehistory.h"
#include "options/optionsvalues.h"
#include "store/codec.h"
#include "store/collectionfiles.h"
#include "store/fielddefinitions.h"
#include "store/listfile.h"
#include "store/settings.h"

#include <QTextStream>

namespace CliCommands {

namespace {

using ListFile::LoadStatus;

const QString kNothingAdded = QStringLiteral("Aucun élément n'a été ajouté.");

// The field a refused value was given for: the editor shows it by its focus,
// a script's message by its name.
QString fieldName(const ItemForm::Failure& failure, const FieldDefinitionList& fields)
{
    using Field = ItemForm::Field;
    switch (failure.field) {
    case Field::Type:
        return QStringLiteral("Type");
    case Field::Annee:
        return QStringLiteral("Année");
    case Field::Etat:
        return QStringLiteral("Etat");
    case Field::Pays:
        return QStringLiteral("Pays");
    case Field::Cote:
        return QStringLiteral("Cote");
    case Field::Quant:
        return QStringLiteral("Quantité");
    case Field::Image:
        return QStringLiteral("Photo 1");
    case Field::Image2:
        return QStringLiteral("Photo 2");
    case Field::Remarques:
        return QStringLiteral("Remarques");
    case Field::Slot:
        break;
    }
    const int n = failure.slot + 1;
    return n <= fields.size() ? QStringLiteral("Champ %1 (\"%2\")").arg(n).arg(fields.at(n - 1).title)
                              : QStringLiteral("Champ %1").arg(n);
}

} // namespace

// In the order the main window shows the folder in, unless --sort, --asc or
// --desc override it.
int items(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    QString error;
    const int index = findFolder(target.session, request.arguments.first(), &error);
    if (index < 0)
        return fail(out, err, error);
    CollectionSession::FolderItems folder = target.session.readFolder(index);
    const SortChoice order = storedSort(target.installation, request.sort);
    ItemSorter::sort(folder.items, *order.key, *order.ascending);
    constexpr qsizetype kBlock = 1 << 20;
    QByteArray block;
    block.reserve(kBlock + 4096);
    for (const ItemRecord& r : std::as_const(folder.items)) {
        appendItemLine(block, r);
        if (block.size() >= kBlock)
            writeUtf8(out, block);
    }
    writeUtf8(out, block);
    if (!folder.error.isEmpty())
        return fail(out, err, folder.error);
    return Success;
}

// The custom fields of the collection, one a line: title, kind and width.
int fields(Target& target, const Request&, QTextStream& out, QTextStream& err)
{
    // Not FieldDefinitions::load: it copies a damaged file aside, and reading
    // commands write nothing.
    const QString path = CollectionFiles::fieldsFile(target.session.dataPath());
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

// Adds the item through the item editor's own OK command, which sorts and
// writes the folder file; refused whole when anything is wrong.
int add(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    CollectionSession& session = target.session;
    const ItemOptions& options = request.item;
    const QString dir = session.dataPath();
    const QString currency = storedCurrency(target.installation);
    QString error;
    const int index = findFolder(session, request.arguments.first(), &error);
    if (index < 0)
        return fail(out, err, error);
    const QString name = session.tree().at(index).name;

    // Saving what could be read of a damaged file would lose the rest of it.
    const CollectionSession::FolderItems folder = session.readFolderToEdit(index);
    if (folder.damaged)
        return fail(out, err, folder.error + u'\n' + kNothingAdded);
    const ItemList& list = session.editedItems();
    // Without every field the kinds, and so the slot values, would be guessed.
    ItemList records;
    if (ListFile::LoadFromFile(records, CollectionFiles::fieldsFile(dir), &error) == LoadStatus::Failed)
        return fail(out, err, error + u'\n' + kNothingAdded);
    FieldDefinitionList fields;
    // A kind that cannot be read is Texte, as the editor shows it.
    FieldDefinitions::fromList(records, fields, nullptr);
    // Saving the history after a failed read would replace it with one entry.
    TypeHistory history;
    if (!history.load(dir, &error))
        return fail(out, err, error + u'\n' + kNothingAdded);

    const QLocale locale;
    ItemFormValues values =
        ItemForm::defaults(Clock::instance().now().date().year(), fields, currency, locale);
    values.reference = options.reference.value_or(int(list.size()) + 1);
    const QString country = ItemChoices::countryForFolder(name);
    if (!country.isEmpty())
        values.pays = country;
    const std::pair<QString*, const std::optional<QString>*> given[] = {
        {&values.type, &options.type},   {&values.annee, &options.annee},  {&values.etat, &options.etat},
        {&values.pays, &options.pays},   {&values.cote, &options.cote},    {&values.quant, &options.quant},
        {&values.image, &options.image}, {&values.image2, &options.image2}};
    for (const auto& [value, option] : given)
        if (*option)
            *value = **option;
    if (options.remarques) {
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
        if (n > fields.size())
            return fail(
                out, err,
                QStringLiteral("Le champ %1 n'existe pas : la collection a %2 champ(s) personnalisé(s).")
                    .arg(n)
                    .arg(fields.size()));
        const int kind = ItemForm::slotKind(fields.at(n - 1).kind);
        const std::optional<QString> slot = ItemForm::slotFromInput(kind, it.value(), currency, locale);
        if (!slot) {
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
    if (const std::optional<ItemForm::Failure> failure = ItemForm::validate(values)) {
        // The dialog's carriage returns would make a terminal write the
        // second sentence over the first.
        QString message = fieldName(*failure, fields) + QStringLiteral(" : ") + failure->message;
        return fail(out, err, message.replace(u'\r', u'\n'));
    }

    const SortChoice order = storedSort(target.installation, {});
    if (const int code = finish(session.storeItem(ItemForm::build(values, currency), -1, *order.key, *order.ascending),
                                kNothingAdded, out, err);
        code != Success)
        return code;
    // As in the editor, the history is written once the folder holds the item.
    QString historyError;
    if (!history.record(values.type, dir, &historyError))
        return fail(out, err, historyError);
    return Success;
}

} // namespace CliCommands
