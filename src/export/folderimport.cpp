#include "export/folderimport.h"

#include "export/csvreader.h"
#include "store/collectionfiles.h"
#include "store/listfile.h"
#include "store/safefile.h"

namespace FolderImport {

const QString kNameInUse = QStringLiteral("Un dossier portant ce nom existe déja.");
const QString kBadDataFile =
    QStringLiteral("Le fichier source ne semble pas être un fichier de données valide.");
const QString kBadCsv = QStringLiteral("Le fichier source ne semble pas être un fichier de format CSV.");

namespace {

using Outcome = CollectionSession::Outcome;

// The file is copied as it is; one that does not read as a list file leaves
// its folder damaged, as any unreadable folder file.
bool copyDataFile(const QString& source, const QString& target)
{
    QByteArray bytes;
    if (SafeFile::readWhole(source, bytes, nullptr) != SafeFile::ReadResult::Read ||
        !SafeFile::writeWhole(target, bytes, nullptr))
        return false;
    ItemList items;
    return ListFile::parse(bytes, items, nullptr);
}

} // namespace

Result run(CollectionSession& session, Kind kind, const QString& source, const QString& name, char& separator)
{
    Result result;
    if (session.tree().nameInUse(name)) {
        result.nameInUse = true;
        return result;
    }
    if (name.isEmpty())
        return result;
    // The same checks as a new folder: the name never leads out of the collection.
    const Outcome created = session.createFolder(name, -1, &result.folder);
    if (created.kind != Outcome::Kind::None)
        result.messages << created;
    if (result.folder < 0)
        return result;
    const QString target = CollectionFiles::folderItemFile(session.dataPath(), name);
    if (kind == Kind::DataFile) {
        if (!copyDataFile(source, target))
            result.messages << Outcome::error(kBadDataFile);
        return result;
    }
    CsvReader::Result read;
    if (!CsvReader::read(source, separator, read, nullptr) ||
        !session.writeFolder(result.folder, read.items).done) {
        result.messages << Outcome::error(kBadCsv);
        return result;
    }
    result.widestLine = read.widestLine;
    return result;
}

} // namespace FolderImport
