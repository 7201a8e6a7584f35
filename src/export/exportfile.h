#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

// What every export does with its target file whatever it writes.
namespace ExportFile {

// Writes bytes whole; false with the device's reason when it takes fewer.
bool put(QIODevice& device, QByteArrayView bytes, QString* error);

using Writer = std::function<bool(QIODevice& device, QString* error)>;
// Runs writer, then writes what it wrote as a whole file, aside and renamed
// only once complete, so that a failed export leaves no file under its name.
bool write(const QString& path, const Writer& writer, QString* error);

} // namespace ExportFile
