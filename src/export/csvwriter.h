#pragma once

#include <QString>

class ShownList;
class QIODevice;

// The CSV export: from the list on screen with every column, no header. A
// value holding the separator, a double quote or a line break is quoted as
// RFC 4180 says, so that the import reads it back whole; others go as they are.
namespace CsvWriter {

// The separator of a list that has detected none.
constexpr char kDefaultSeparator = ',';

// False when the list has no column or no item: no file is written then.
bool hasContent(const ShownList& list);
bool write(const ShownList& list, char separator, QIODevice& device, QString* error);

} // namespace CsvWriter
