/*
 * Rewrites the Cote value of every item in every folder of the session so that it ends with the
 * given currency symbol, all as one undoable step. Folders without a file are only listed in
 * skipped. For the others, rewriteFolder runs the lambda over their items. The first cote that
 * Amount::readCote cannot read stops that folder with Amount::unreadable's text and ends the run
 * with ok false and the folder's index. Folders finished before then stay changed in the step that
 * endStep closes.
 */
#include "options/currencyupdate.h"

#include "store/amount.h"
#include "store/collectionsession.h"
#include "store/foldertree.h"
#include "store/installation.h"
#include "store/itemvalues.h"
#include "store/listfile.h"

namespace {

constexpr int kCote = ItemValue::Cote;

// The stored texts were trimmed of every control character and blank.
bool isBlank(QStringView text)
{
    // Every character at or below 0x20 counts as blank, so a cote such as "\t \n" is left
    // untouched.
    for (QChar c : text)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

} // namespace

namespace CurrencyUpdate {

Result run(CollectionSession& session, const QString& symbol, const QLocale& locale)
{
    Result result;
    const FolderTree& tree = session.tree();
    // The folders done, even when it stops, are undone together.
    session.beginStep(QStringLiteral("la mise à jour de la monnaie"));
    for (int folder = 0; folder < tree.count(); ++folder) {
        if (session.folderFile(folder).isEmpty()) {
            result.skipped.append(tree.at(folder).name);
            continue;
        }
        const CollectionSession::Outcome rewritten = session.rewriteFolder(folder, [&](ItemList& items) {
            for (ItemRecord& item : items) {
                const QString cote = item.valueText(kCote);
                if (isBlank(cote))
                    continue;
                const std::optional<double> amount = Amount::readCote(cote, locale);
                // Returning a non-empty text stops this folder at this item. rewriteFolder then
                // reports it through Outcome.
                if (!amount)
                    return Amount::unreadable(cote);
                // The amount is written back in the locale's stored form, followed by one space
                // and then symbol.
                item.setValueText(kCote, Amount::storedText(*amount, locale) + u' ' + symbol);
            }
            return QString();
        });
        // The first folder that fails ends the whole loop. Later folders are neither rewritten nor
        // listed in skipped.
        if (!rewritten.done) {
            result.ok = false;
            result.stoppedAt = folder;
            result.error = rewritten.text;
            break;
        }
        ++result.foldersDone;
    }
    session.endStep();
    return result;
}

} // namespace CurrencyUpdate
