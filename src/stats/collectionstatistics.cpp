#include "stats/collectionstatistics.h"

#include "stats/generalnumber.h"
#include "store/codec.h"
#include "store/cotereader.h"
#include "store/itemvalues.h"
#include "store/wholenumber.h"

#include <QCollator>
#include <QSet>

#include <algorithm>

using Outcome = CollectionSession::Outcome;

const QString CollectionStatistics::kNoFolder =
    QStringLiteral("Vous ne pouvez pas utiliser cette fonctionnalité. Aucun dossier n'est disponible.");
const QString CollectionStatistics::kNoObject =
    QStringLiteral("Vos dossiers ne comportent aucun élément. Vous devez créer des éléments pour voir les "
                   "statistiques de votre collection.");

namespace {

QByteArray foldAscii(QByteArrayView bytes)
{
    QByteArray out(bytes.data(), bytes.size());
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return out;
}

QString percent(double part, double whole)
{
    if (whole == 0)
        return QStringLiteral("0 %");
    return QString::number(qint64(GeneralNumber::roundHalfEven(100 * part / whole))) + QStringLiteral(" %");
}

} // namespace

Outcome CollectionStatistics::read(const CollectionSession& session)
{
    *this = CollectionStatistics();
    const FolderTree& tree = session.tree();
    if (tree.isEmpty())
        return Outcome::information(kNoFolder);
    for (int f = 0; f < tree.count(); ++f) {
        CollectionSession::FolderItems folder = session.readFolder(f);
        if (folder.damaged)
            return Outcome::error(folder.error);
        for (const ItemRecord& item : std::as_const(folder.items))
            m_totalObjects += WholeNumber::readStored(item.value(ItemValue::Quantite)).value_or(0);
        m_folders.append({tree.at(f).name, std::move(folder.items)});
    }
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
    QSet<QByteArray> types;
    for (const Folder& folder : std::as_const(m_folders))
        for (const ItemRecord& item : folder.items)
            types.insert(foldAscii(item.value(ItemValue::Type)));
    m_typeCount = int(types.size());
    tell(1);

    tell(2);
    // Each folder's value is summed on its own, as its row shows it.
    QList<Row> rows;
    m_totalValue = 0;
    for (const Folder& folder : std::as_const(m_folders)) {
        Row row{folder.name, 0, 0, {}};
        for (const ItemRecord& item : folder.items) {
            const QByteArrayView cote = item.value(ItemValue::Cote);
            const std::optional<double> amount = CoteReader::readStored(cote, locale);
            if (!amount)
                return Outcome::error(CoteReader::error(Cp1252::decode(cote)));
            if (const std::optional<int> quantity =
                    WholeNumber::readStored(item.value(ItemValue::Quantite))) {
                m_totalValue += *amount * *quantity;
                row.value += *amount * *quantity;
                row.count += *quantity;
            }
        }
        if (!folder.items.isEmpty())
            rows.append(row);
    }
    m_totalValueText = GeneralNumber::format(m_totalValue, locale) + u' ' + currency;
    tell(3);

    // The percentages of value are taken from the total as shown, 15 digits.
    const double shownTotal = locale.toDouble(GeneralNumber::format(m_totalValue, locale));
    for (Row& row : rows)
        row.cells = QStringList{
            row.folder, QString::number(row.count), percent(double(row.count), double(m_totalObjects)),
            GeneralNumber::format(row.value, locale) + u' ' + currency, percent(row.value, shownTotal)};
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseSensitive);
    std::stable_sort(rows.begin(), rows.end(), [&collator](const Row& a, const Row& b) {
        return collator.compare(a.folder, b.folder) < 0;
    });
    m_rows = std::move(rows);
    return Outcome::success();
}
