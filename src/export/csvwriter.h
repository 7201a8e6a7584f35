#pragma once

#include <QString>

class ShownList;
class QIODevice;

// The CSV export: from the list on screen with every column, no header and
// no quoting; a value holding the separator reads back as two fields.
namespace CsvWriter {

// The separator of a list that has detected none.
constexpr char kDefaultSeparator = ',';

// False when the list has no column or no item: no file is written then.
bool hasContent(const ShownList& list);
bool write(const ShownList& list, char separator, QIODevice& device, QString* error);

} // namespace CsvWriter
