/*
 * Answers the seven scenario questions by walking the items of the chosen folders. run builds a
 * walker that reads one folder at a time and hands each item to a visitor. compute picks the
 * question and folds the items into a count, a best item or a range, then formats the sentence. A
 * value that cannot be read is thrown as Failure from the visitor and caught in run, which turns
 * it into an error outcome and leaves the caller's text untouched.
 */
#include "search/scenarios.h"

#include "store/amount.h"
#include "store/codec.h"
#include "store/itemvalues.h"
#include "store/textfold.h"
#include "store/wholenumber.h"

#include <cmath>
#include <functional>
#include <optional>

using Outcome = CollectionSession::Outcome;

const QString Scenarios::kNoValueY = QStringLiteral("Veuillez entrer la valeur Y.");

namespace {

const QChar kReturn = u'\r';

QString text(const ItemRecord& item, int value)
{
    return Cp1252::decode(item.value(value));
}

// Type, a blank and Année.
QString description(const ItemRecord& item)
{
    return text(item, ItemValue::Type) + u' ' + text(item, ItemValue::Annee);
}

// Thrown from inside the visitors to stop the whole computation; it carries the message shown to
// the user.
struct Failure
{
    QString error;
};

using ForEach = std::function<void(const std::function<void(const ItemRecord&)>&)>;

// The item's Quantité as a whole number. An unreadable Quantité stops the scenario with
// WholeNumber's message.
int quantity(const ItemRecord& item)
{
    const QByteArrayView stored = item.value(ItemValue::Quantite);
    const std::optional<int> q = WholeNumber::readStored(stored);
    if (!q)
        throw Failure{WholeNumber::error(Cp1252::decode(stored))};
    return *q;
}

// The item's Cote, read by readCote with the conventions of the locale it was built with. An
// unreadable Cote stops the scenario.
double cote(const ItemRecord& item, const Amount::StoredCotes& readCote)
{
    const QByteArrayView stored = item.value(ItemValue::Cote);
    const std::optional<double> amount = readCote(stored);
    if (!amount)
        throw Failure{Amount::unreadable(Cp1252::decode(stored))};
    return *amount;
}

// The Année of an item as a whole number, when it holds one (blanks around
// it are ignored).
std::optional<int> year(const ItemRecord& item)
{
    return WholeNumber::readStored(item.value(ItemValue::Annee));
}

QString bold(const QString& s)
{
    return QStringLiteral("<b>") + s + QStringLiteral("</b>");
}

// forEach walks every item of the folders asked for, in order.
QString compute(int kind, const ForEach& forEach, const Scenarios::Parameters& p, const QLocale& locale)
{
    const Amount::StoredCotes readCote(locale);
    switch (kind) {
    case Scenarios::ValueCount: {
        const QString wanted = TextFold::foldAscii(p.y);
        // The count adds each matching item's Quantité, so an item held three times counts 3. A
        // Quantité is read only for items whose value matches.
        qint64 n = 0;
        forEach([&](const ItemRecord& item) {
            // An item with no value at p.field stops the scenario, and the message names both the
            // item and the field.
            if (item.valueCount() <= p.field)
                throw Failure{QStringLiteral("L'élément %1 n'a pas de valeur \"%2\".")
                                  .arg(item.captionText(), p.fieldName)};
            if (TextFold::equalsFolded(text(item, p.field), wanted))
                n += quantity(item);
        });
        return QStringLiteral("Le nombre d'objets ayant pour ") + p.fieldName +
               QStringLiteral(" la valeur ") + p.y + QStringLiteral(" est ") + bold(QString::number(n));
    }
    case Scenarios::MostValuable: {
        // Because best starts at 0, an item is chosen only with a Cote above 0, and ties keep the
        // first item met. With no such item the sentence holds empty texts. Every item's Cote is
        // read, so one unreadable Cote fails the scenario.
        double best = 0;
        QString what, amount;
        forEach([&](const ItemRecord& item) {
            const double value = cote(item, readCote);
            if (value > best) {
                best = value;
                what = description(item);
                amount = Amount::statisticsText(value, locale) + u' ' + p.currency;
            }
        });
        return QStringLiteral("L'objet ayant la plus grande valeur est <b>") + what + kReturn +
               QStringLiteral("</b> et sa valeur est de ") + bold(amount);
    }
    case Scenarios::Duplicates: {
        qint64 n = 0;
        // Counts items, not copies: an item whose Quantité is 3 adds 1.
        forEach([&](const ItemRecord& item) {
            if (quantity(item) > 1)
                ++n;
        });
        return QStringLiteral("Le nombre d'objets ayant des doubles est ") + bold(QString::number(n));
    }
    case Scenarios::AboveValue: {
        qint64 n = 0;
        forEach([&](const ItemRecord& item) {
            // The comparison is strictly above the amount. Every item's Cote is read, but a
            // Quantité is read only for items above the amount.
            if (cote(item, readCote) > p.amount)
                n += quantity(item);
        });
        return QStringLiteral("Le nombre d'objets ayant une valeur supérieure à ") + p.amountText +
               QStringLiteral(" est ") + bold(QString::number(n));
    }
    case Scenarios::YearRange: {
        // The bounds may come in either order. From 2007 to 2000 counts the years 2000 to 2007
        // inclusive, while the sentence shows them as given.
        const int low = qMin(p.from, p.to), high = qMax(p.from, p.to);
        qint64 n = 0;
        forEach([&](const ItemRecord& item) {
            const std::optional<int> y = year(item);
            const std::optional<int> q = WholeNumber::readStored(item.value(ItemValue::Quantite));
            // Unlike the other scenarios, an Année or Quantité that is not a whole number skips
            // the item instead of failing.
            if (y && q && *y >= low && *y <= high)
                n += *q;
        });
        return QStringLiteral("Le nombre d'objets ayant l'année entre ") + QString::number(p.from) +
               QStringLiteral(" et ") + QString::number(p.to) + QStringLiteral(" est ") +
               bold(QString::number(n));
    }
    case Scenarios::OldestNewest: {
        // An item becomes newest only above year 0 and oldest only below 9999, and ties keep the
        // first item met. With no readable year, both texts stay empty.
        int newest = 0, oldest = 9999;
        QString newestText, oldestText;
        forEach([&](const ItemRecord& item) {
            const std::optional<int> y = year(item);
            if (!y)
                return;
            // The year is written from the number read, so blanks around the stored Année do not
            // appear.
            auto what = [&] { return text(item, ItemValue::Type) + u' ' + QString::number(*y); };
            if (*y > newest) {
                newest = *y;
                newestText = what();
            }
            if (*y < oldest) {
                oldest = *y;
                oldestText = what();
            }
        });
        return QStringLiteral("L'objet le plus ancien est ") + bold(oldestText) + kReturn +
               QStringLiteral(" Le plus récent est ") + bold(newestText);
    }
    case Scenarios::GreatestQuantity: {
        // Because best starts at 0, an item is chosen only with a Quantité above 0, and ties keep
        // the first item met.
        int best = 0;
        QString what, count;
        forEach([&](const ItemRecord& item) {
            const int q = quantity(item);
            if (q > best) {
                best = q;
                what = description(item);
                count = QString::number(q);
            }
        });
        return QStringLiteral("L'objet en plus grande quantité est ") + bold(what) + kReturn + bold(count) +
               QStringLiteral(" Exemplaire(s)");
    }
    }
    // A kind outside the enumeration gives an empty text, which run still reports as a success.
    return {};
}

} // namespace

QStringList Scenarios::titles()
{
    // The titles are listed in the order of Kind, so a title's row in the list is its kind.
    return {
        QStringLiteral("Quel est le nombre d'objets ayant pour la propriété X la valeur Y ?"),
        QStringLiteral("Quel est l'objet ayant la plus grande valeur ?"),
        QStringLiteral("Quel est le nombre d'objets ayant des doubles ?"),
        QStringLiteral("Quel est le nombre d'objets ayant une valeur supérieure à X ?"),
        QStringLiteral("Quel est le nombre d'objets ayant l'année entre X et Y ?"),
        QStringLiteral("Quel sont l'objet le plus ancien et l'objet le plus récent ?"),
        QStringLiteral("Quel est l'objet en plus grande quantité ?"),
    };
}

QString Scenarios::amountText(double amount, const QString& currency, const QLocale& locale)
{
    // The locale's own thousands separator may have no Windows-1252 byte.
    const QString digits = QString::number(std::fabs(amount), 'f', 2);
    // For 1234567.5, digits is "1234567.50" and whole is "1234567". Blanks go in at 4 and then at
    // 1, giving "1 234 567". With a comma as the locale's decimal point, the result is "1 234
    // 567,50" followed by a blank and the symbol.
    const qsizetype point = digits.indexOf(u'.');
    QString whole = digits.left(point);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    // A negative amount that rounds to 0.00, such as -0.001, is shown without a minus sign.
    const bool negative = amount < 0 && digits != u"0.00";
    return (negative ? QStringLiteral("-") : QString()) + whole + locale.decimalPoint() +
           digits.mid(point + 1) + u' ' + currency;
}

Outcome Scenarios::run(int kind, const CollectionSession& session, const QList<int>& folders,
                       const Parameters& parameters, QString* text, const QLocale& locale)
{
    // A blank Y is refused before any folder is read.
    if (kind == ValueCount && parameters.y.trimmed().isEmpty())
        return Outcome::information(kNoValueY);
    // One folder in memory at a time. A folder that cannot be read is the
    // error shown, even after a value that cannot be read in an earlier one.
    const ForEach forEach = [&](const std::function<void(const ItemRecord&)>& visit) {
        std::optional<Failure> failed;
        for (int index : folders) {
            // A damaged folder throws at once, even after a visitor has failed, so its error
            // replaces the earlier one.
            const CollectionSession::FolderItems folder = session.readFolder(index);
            if (folder.damaged)
                throw Failure{folder.error};
            // After the first visitor failure, no more items are visited, but the remaining
            // folders are still read.
            if (failed)
                continue;
            try {
                for (const ItemRecord& item : folder.items)
                    visit(item);
            } catch (const Failure& failure) {
                failed = failure;
            }
        }
        // The first visitor failure is rethrown only after every folder has been read.
        if (failed)
            throw *failed;
    };
    // text is assigned only when compute returns, so on an error it keeps its former content.
    try {
        *text = compute(kind, forEach, parameters, locale);
    } catch (const Failure& failure) {
        return Outcome::error(failure.error);
    }
    return Outcome::success();
}
