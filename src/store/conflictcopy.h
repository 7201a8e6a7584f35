#pragma once

#include <QString>

#include <functional>

// What is done when another program changed a file since it was read and
// Pelmora has changes of its own for it: neither version is lost.
namespace ConflictCopy {

// Writes Pelmora's version beside path, under a name no reader takes for a
// collection file. The French message naming both files, or write's error.
QString writeBeside(const QString& path, const std::function<bool(const QString&, QString*)>& write);

} // namespace ConflictCopy
