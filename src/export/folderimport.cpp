#include "export/folderimport.h"

#include "export/csvreader.h"
#include "store/collectionfiles.h"
#include "store/listfile.h"
#include "store/safefile.h"

namespace FolderImport {

const QString kNameInUse = QStringLiteral("Un dossier portant ce nom existe déja.");
const QString kBadDataFile =
    QStringLiteral("Le fichier source ne semble pas être un fichier de données valide.");
const QString kBadCsv = CsvReader::kNotCsv;

namespace {

using Outcome = CollectionSession::Outcome;

// The file is checked whole before anything is made: a refused import
// leaves neither folder nor file behind.
bool readDataFile(const QString& source, QByteArray& bytes, QString* error)
{
    switch (SafeFile::readWhole(source, bytes, error)) {
    case SafeFile::ReadResult::Read:
        break;
    case SafeFile::ReadResult::Missing:
        *error = kBadDataFile;
        return false;
    case SafeFile::ReadResult::Failed:
        return false;
    }
    ItemList items;
    if (!ListFile::parse(bytes, items, nullptr)) {
        *error = kBadDataFile;
        return false;
    }
    return true;
}

bool readCsv(const QString& source, char& separator, CsvReader::Result& read, QString* error)
{
    if (CsvReader::read(source, separator, read, error))
        return true;
    if (error->isEmpty())
        *error = kBadCsv;
    return false;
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
    const Outcome allowed = session.checkNewFolderName(name, -1);
    if (!allowed.done) {
        if (allowed.kind != Outcome::Kind::None)
            result.messages << allowed;
        return result;
    }
    QByteArray bytes;
    CsvReader::Result read;
    QString error;
    const bool readable = kind == Kind::DataFile ? readDataFile(source, bytes, &error)
                                                 : readCsv(source, separator, read, &error);
    if (!readable) {
        result.messages << Outcome::error(error);
        return result;
    }
    // The folder and its file are one step to undo.
    session.beginStep(QStringLiteral("l'importation"));
    const Outcome created = session.createFolder(name, -1, &result.folder);
    if (created.kind != Outcome::Kind::None)
        result.messages << created;
    if (result.folder < 0) {
        session.dropStep();
        return result;
    }
    const Outcome written = session.writeNewFolderFile(result.folder, [&](const QString& target, QString* error) {
        // A data file as it is, byte for byte.
        return kind == Kind::DataFile ? SafeFile::writeWhole(target, bytes, error)
                                      : ListFile::SaveToFile(read.items, target, error);
    });
    if (!written.done) {
        // The disk's own words: the source was fine.
        result.messages << written;
        const Outcome removed = session.deleteFolder(result.folder);
        if (removed.kind != Outcome::Kind::None)
            result.messages << removed;
        result.folder = -1;
        session.dropStep();
        return result;
    }
    session.endStep();
    result.widestLine = read.widestLine;
    return result;
}

} // namespace FolderImport
