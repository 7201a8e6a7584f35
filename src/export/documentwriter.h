#pragma once

#include <QString>

class ExportTable;
class QIODevice;

// The word-processor export: an RTF document holding one table, the header
// row then one row per item, which word processors open under a ".doc" name.
namespace DocumentWriter {

bool write(const ExportTable& table, QIODevice& device, QString* error);

} // namespace DocumentWriter
