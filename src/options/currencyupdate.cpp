#include "options/currencyupdate.h"

#include "itemdialogs/amounttext.h"
#include "store/collectionfiles.h"
#include "store/cotereader.h"
#include "store/foldertree.h"
#include "store/installation.h"
#include "store/itemvalues.h"
#include "store/listfile.h"

namespace {

constexpr int kCote = ItemValue::Cote;

// The stored texts were trimmed of every control character and blank.
bool isBlank(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

} // namespace

namespace CurrencyUpdate {

Result run(const QString& dataPath, const FolderTree& tree, const QString& symbol, const QLocale& locale)
{
    Result result;
    auto stop = [&](int folder, const QString& error) {
        result.ok = false;
        result.stoppedAt = folder;
        result.error = error;
        return result;
    };
    for (int folder = 0; folder < tree.count(); ++folder) {
        const QString& name = tree.at(folder).name;
        const QString path = CollectionFiles::folderItemFile(dataPath, name);
        if (path.isEmpty()) {
            result.skipped.append(name);
            continue;
        }
        ItemList items;
        QString error;
        if (ListFile::LoadFromFile(items, path, &error) == ListFile::LoadStatus::Failed)
            return stop(folder, error);
        for (ItemRecord& item : items) {
            const QString cote = item.valueText(kCote);
            if (isBlank(cote))
                continue;
            const std::optional<double> amount = CoteReader::read(cote, locale);
            if (!amount)
                return stop(folder,
                            QStringLiteral("\"%1\" n'est pas une valeur monétaire valable.").arg(cote));
            item.setValueText(kCote, AmountText::general(*amount, locale) + u' ' + symbol);
        }
        if (!ListFile::SaveToFile(items, path, &error))
            return stop(folder, error);
        ++result.foldersDone;
    }
    return result;
}

} // namespace CurrencyUpdate
