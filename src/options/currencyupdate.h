#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class CollectionSession;

// "Mettre à jour...": rewrites every Cote of a collection in the chosen
// currency, folder by folder in tree order.
namespace CurrencyUpdate {

struct Result
{
    bool ok = true;
    // Why the update stopped: an unreadable Cote, a folder file that could not
    // be read whole, or one that could not be written.
    QString error;
    int foldersDone = 0; // folder files rewritten before any stop
    int stoppedAt = -1;  // the folder being updated when it stopped
    QStringList skipped; // folders whose name cannot be a file name: left alone
};

// Each non-blank Cote becomes its amount in general number format, a blank and
// symbol; blank ones stay as they are. A folder without a file gets an empty one.
// A folder is written only once all its values have been read, so a stop leaves
// the folders done updated and every other one untouched; a folder file that
// cannot be read whole stops the update rather than lose what could not be read.
// The folders rewritten are one step of the session's history.
Result run(CollectionSession& session, const QString& symbol, const QLocale& locale = QLocale());

} // namespace CurrencyUpdate
