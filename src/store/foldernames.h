#pragma once

#include <QString>

// The rules a folder name follows: it names its folder item file in the
// collection directory and one line of the folder tree file.
namespace FolderNames {

enum class Problem
{
    None,
    Empty,
    Forbidden,    // one of \ / : * ? " < > |, or "." or ".."
    LeadingBlank, // would be read back as depth from the tree file
    LineBreak,    // a control character would split or corrupt its line
    NotEncodable, // no Windows-1252 byte for some character
    TooLong,      // its file, or the names it takes while saved or renamed, would not fit the disk
};

extern const QString kForbiddenMessage;
// The longest name, in bytes of the file system's UTF-8: a file name has at
// most 255 of them, and renaming a folder's file adds ".pmf.renommage".
constexpr int kMaxNameBytes = 255 - 14;

// True when name holds none of the nine forbidden characters.
bool validir(QStringView name);

Problem check(QStringView name);
// True when name can name a file inside the collection directory and nowhere
// else; a tree file edited by hand may hold names the commands never allow.
bool isSafeFileName(QStringView name);
// The message shown for a refused name (empty for None and Empty).
QString message(Problem problem, QStringView name);

} // namespace FolderNames
