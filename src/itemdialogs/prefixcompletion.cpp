#include "itemdialogs/prefixcompletion.h"

#include "store/textfold.h"

#include <Qt>

namespace PrefixCompletion {

bool triggers(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_1 && key <= Qt::Key_9) ||
           key == Qt::Key_Space;
}

std::optional<QString> complete(const QString& typed, const QStringList& entries)
{
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    // From the last entry: the most recently added one wins, even over an exact match.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QString& entry = entries.at(i);
        if (entry.size() >= typed.size() &&
            TextFold::equalsFolded(QStringView(entry).first(typed.size()), typed))
            return typed + entry.mid(typed.size());
    }
    return std::nullopt;
}

} // namespace PrefixCompletion
