#pragma once

#include <QString>

class ExportTable;
class QIODevice;

// The plain-text export: the export table in columns as wide as their
// longest cell plus one blank, every line padded to its full width.
namespace PlainTextWriter {

bool write(const ExportTable& table, QIODevice& device, QString* error);

} // namespace PlainTextWriter
