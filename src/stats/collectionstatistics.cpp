/*
 * Sums up a collection folder by folder and turns the sums into the statistics figures and table.
 * read walks the tree once, keeping for each folder its object count (the sum of readable
 * quantities) and an exact value sum, along with the set of distinct folded Types and the first
 * unreadable Cote. compute must follow a successful read; it builds the total value text and the
 * sorted rows from those sums.
 */
#include "stats/collectionstatistics.h"

#include "store/amount.h"
#include "store/codec.h"
#include "store/itemvalues.h"
#include "store/textfold.h"
#include "store/wholenumber.h"

#include <QCollator>

#include <algorithm>
#include <string_view>
#include <unordered_set>

using Outcome = CollectionSession::Outcome;

const QString CollectionStatistics::kNoFolder =
    QStringLiteral("Vous ne pouvez pas utiliser cette fonctionnalité. Aucun dossier n'est disponible.");
const QString CollectionStatistics::kNoObject =
    QStringLiteral("Vos dossiers ne comportent aucun élément. Vous devez créer des éléments pour voir les "
                   "statistiques de votre collection.");

namespace {

// Qt's seeded hash of a byte array costs more than the rest of an item's
// figures; the standard library's is several times faster on short texts.
struct BytesHash
{
    size_t operator()(const QByteArray& b) const
    {
        return std::hash<std::string_view>{}(std::string_view(b.constData(), size_t(b.size())));
    }
};

QString percent(double part, double whole)
{
    // A whole of 0 reads as "0 %" instead of a division by zero; 1 part of 3 gives 33.3, rounded
    // to "33 %".
    if (whole == 0)
        return QStringLiteral("0 %");
    return QString::number(qint64(Amount::roundHalfEven(100 * part / whole))) + QStringLiteral(" %");
}

} // namespace

Outcome CollectionStatistics::read(const CollectionSession& session, const QLocale& locale,
                                   const Reader& alsoRead)
{
    *this = CollectionStatistics();
    const FolderTree& tree = session.tree();
    if (tree.isEmpty())
        return Outcome::information(kNoFolder);
    // One buffer for every Type: only a new kind is copied into the set.
    std::unordered_set<QByteArray, BytesHash> types;
    QByteArray folded;
    const Amount::StoredCotes readCote(locale);
    QList<QByteArrayView> values;
    for (int f = 0; f < tree.count(); ++f) {
        const CollectionSession::FolderItems read = session.readFolder(f);
        // A damaged folder stops the read at once; the folders read before it stay in m_folders.
        if (read.damaged)
            return Outcome::error(read.error);
        // hasItems looks at the records, not the quantities, so a folder whose items all have
        // quantity 0 still gets a table row.
        Folder folder{tree.at(f).name, !read.items.isEmpty(), 0, {}};
        if (alsoRead)
            alsoRead(folder.name, read.items);
        for (const ItemRecord& item : read.items) {
            // The three values the figures read, found in one walk over the record.
            item.valueViews(values, ItemValue::Quantite + 1);
            TextFold::foldAsciiInto(values.value(ItemValue::Type), folded);
            if (!types.contains(folded))
                types.insert(folded);
            const std::optional<int> quantity = WholeNumber::readStored(values.value(ItemValue::Quantite));
            if (quantity)
                folder.count += *quantity;
            // After the first unreadable Cote, quantities and Types are still counted, but no
            // later Cote is read or reported.
            if (!m_coteError.isEmpty())
                continue;
            const QByteArrayView cote = values.value(ItemValue::Cote);
            const std::optional<Amount::Exact> amount = readCote.exact(cote);
            if (!amount)
                m_coteError =
                    Amount::unreadable(Cp1252::decode(cote)) + u'\n' +
                    QStringLiteral("Dossier \"%1\", élément %2.").arg(folder.name, item.captionText());
            else if (quantity) {
                // A readable amount whose Quantite cannot be read adds nothing to either sum.
                folder.value.add(*amount, *quantity);
                m_totalValue.add(*amount, *quantity);
            }
        }
        m_totalObjects += folder.count;
        m_folders.append(folder);
    }
    m_typeCount = int(types.size());
    // Objects are summed quantities, so folders whose quantities add up to 0 give the no-object
    // information even when they hold items.
    if (m_totalObjects == 0)
        return Outcome::information(kNoObject);
    return Outcome::success();
}

Outcome CollectionStatistics::compute(const QString& currency, const std::function<void(int)>& step,
                                      const QLocale& locale)
{
    auto tell = [&step](int n) {
        if (step)
            step(n);
    };
    tell(1);
    tell(2);
    // Steps 1 and 2 are told before this check and step 3 only after it; on this error m_rows
    // keeps the empty table that read left.
    if (!m_coteError.isEmpty())
        return Outcome::error(m_coteError);
    m_totalValueText = m_totalValue.text(locale) + u' ' + currency;
    tell(3);

    // The percentages of value are taken from the total as shown, 15 digits.
    const double shownTotal = locale.toDouble(m_totalValue.text(locale));
    QList<Row> rows;
    for (const Folder& folder : std::as_const(m_folders)) {
        if (!folder.hasItems)
            continue;
        rows.append({folder.name, folder.count, folder.value.value(),
                     QStringList{folder.name, QString::number(folder.count),
                                 percent(double(folder.count), double(m_totalObjects)),
                                 folder.value.text(locale) + u' ' + currency,
                                 percent(folder.value.value(), shownTotal)}});
    }
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseSensitive);
    // stable_sort keeps tree order among names the collator ranks equal.
    std::stable_sort(rows.begin(), rows.end(), [&collator](const Row& a, const Row& b) {
        return collator.compare(a.folder, b.folder) < 0;
    });
    m_rows = std::move(rows);
    return Outcome::success();
}
