#pragma once

#include "options/displayfont.h"
#include "store/collectionfiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Police.pm: the font dialog component as a resource (0xFF, type 10, the name
// "TFONTDIALOG", flags 0x1030, the stream's length) followed by its component stream.
namespace PoliceFile {

inline const QString& kFileName = CollectionFiles::kFont;

enum class LoadStatus
{
    Missing, // no file: the font was left as it was
    Loaded,
    Failed, // the font was left as it was
};

QByteArray serialize(const DisplayFont& font);

// Sets the properties the file holds on font, in file order; those it does
// not hold keep font's values. On failure font is left untouched and error
// holds the text to show ("Format de flux incorrect" for a file that does not
// start with the resource header or the stream signature).
bool parse(QByteArrayView bytes, DisplayFont& font, QString* error);

bool save(const DisplayFont& font, const QString& path, QString* error);
LoadStatus load(DisplayFont& font, const QString& path, QString* error);

} // namespace PoliceFile
