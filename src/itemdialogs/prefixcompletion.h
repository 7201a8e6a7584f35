#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Completion of a typed beginning from a list of known texts, as the Type and
// Pays boxes of the item editor do it after each key.
namespace PrefixCompletion {

// The keys whose release completes: the letters A to Z, the digits 1 to 9
// (0 is left out on purpose) and the space bar. key is a Qt::Key.
bool triggers(int key);

// The typed text followed by the rest of the last entry that begins with it,
// letters A to Z compared without regard to case; nothing when the text is
// blank or no entry begins with it. The typed part keeps its own case.
std::optional<QString> complete(const QString& typed, const QStringList& entries);

} // namespace PrefixCompletion
