#pragma once

#include <QString>

class ShownList;
struct PersonalInfo;

// Writes a standalone package: the viewer program copied whole, the item
// list as a component stream, then the trailer that tells the copy where the
// list starts and whose folder it shows.
class PackageWriter
{
public:
    // "Veraveri.000" beside the running program, where the build puts it.
    static QString stubPath();
    // The warning shown, and the error given, when there is no stub to copy.
    static QString missingStubText();

    // Writes target whole or not at all, then makes it executable. A missing
    // stub gives missingStubText() and writes nothing.
    static bool write(const ShownList& list, const QString& stubPath, const QString& folderName,
                      const PersonalInfo& info, const QString& target, QString* error);
};
