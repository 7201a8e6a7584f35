/*
 * Keeps the ordered list of collection names and the number of the open one. The list is read from
 * and written to the list file as Windows-1252 lines. Collection 0 lives in the data root itself,
 * and every other collection in a subdirectory of the root named after it. add, rename and remove
 * check a name or a number and return an Outcome, a message kind and text or done, for the caller
 * to show. add and rename save the list themselves, while remove changes it only in memory. load
 * keeps m_current on the directory of the open collection even when the file was edited meanwhile.
 */
#include "store/collections.h"

#include "store/codec.h"
#include "store/collectionfiles.h"
#include "store/foldernames.h"
#include "store/foldertree.h"
#include "store/installation.h"
#include "store/safefile.h"
#include "store/textfold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString Collections::kFileName = CollectionFiles::kCollections;
const QString Collections::kDefaultName = QStringLiteral("Ma collection");

const QString Collections::kNameInUse =
    QStringLiteral("Vous ne pouvez pas utiliser ce nom car il est dèja utilisé par une autre collection.");
const QString Collections::kNameTaken = QStringLiteral("Une collection portant ce nom existe dèja");
const QString Collections::kForbidden =
    QStringLiteral("Un nom de collection ne peut pas contenir l'un des caractères :  \\ / : * ? \" < > |");
const QString Collections::kDirectoryExists =
    QStringLiteral("Un répertoire portant ce nom existe dèja dans le chemin d'enregistrement de données.");
const QString Collections::kRenameFailed =
    QStringLiteral("Echec lors du changement du nom de répetoire assigné à cette collection.");
const QString Collections::kHoldsData =
    QStringLiteral("Cette collection comporte des données et ne peut être supprimée.\rPour pouvoir la "
                   "supprimer, vous devez effacer toutes ses données.");
const QString Collections::kConfirmRemoval =
    QStringLiteral("Êtes-vous sûr de vouloir supprimer cette collection ?");

namespace {

// The files a collection's removal deletes; anything else keeps its directory.
const QString* const kRemovedFiles[] = {&CollectionFiles::kTree, &CollectionFiles::kBuys,
                                        &CollectionFiles::kFields};

using Outcome = Collections::Outcome;

// askAgain is set only by add's refusals.
Outcome shown(Outcome::Kind kind, const QString& text, bool askAgain = false)
{
    Outcome o;
    o.kind = kind;
    o.text = text;
    o.askAgain = askAgain;
    return o;
}

// Kind and text stay at Outcome's defaults; done alone says the operation went through.
Outcome done()
{
    Outcome o;
    o.done = true;
    return o;
}

// Split at CR, LF or CR LF, as the file has always been read.
QStringList splitLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype at = 0;
    // A lone CR or LF ends a line, and CR LF ends one line: "a\r\r" gives "a" and "", while a
    // final line break adds no empty line because the loop stops at the end.
    while (at < bytes.size()) {
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.append(Cp1252::decode(QByteArrayView(bytes).sliced(at, end - at)));
        const bool crlf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
        at = end + (crlf ? 2 : 1);
    }
    return lines;
}

} // namespace

// m_names starts with the default name alone, so collection 0 exists before any load; m_startup is
// taken unchecked and bounded only by startupCollection.
Collections::Collections(const QString& dataRoot, Settings& settings, QObject* parent)
    : QObject(parent), m_root(dataRoot), m_settings(settings), m_names{kDefaultName},
      m_startup(settings.number(Keys::Bevel1Tag))
{
}

// Names match through TextFold::equalsFolded, not exactly; the first match wins, -1 when none.
int Collections::indexOfName(QStringView name) const
{
    for (int k = 0; k < count(); ++k)
        if (TextFold::equalsFolded(m_names[k], name))
            return k;
    return -1;
}

QString Collections::dataPath() const
{
    // Every change of the list or of the current number keeps this name usable.
    Q_ASSERT(m_current == 0 || isSafeName(currentName()));
    return CollectionFiles::dataPath(m_root, m_current, m_names);
}

// Unlike dataPath, nothing is created, and a name isSafeName refuses gives nothing instead of a
// path outside the root.
std::optional<QString> Collections::directory(int k) const
{
    if (k < 0 || k >= count())
        return std::nullopt;
    if (k == 0)
        return m_root;
    if (!isSafeName(m_names[k]))
        return std::nullopt;
    // The path CollectionFiles::dataPath gives, without creating it.
    return CollectionFiles::file(m_root, m_names[k]) + u'/';
}

bool Collections::isSafeName(QStringView name)
{
    return FolderNames::isSafeFileName(name);
}

QString Collections::listFile() const
{
    return CollectionFiles::collectionListFile(m_root);
}

bool Collections::load(QString* error)
{
    QByteArray bytes;
    // A missing list file is no error: the names stay as they were, at first the default one
    // alone.
    switch (SafeFile::readWhole(listFile(), bytes, error)) {
    case SafeFile::ReadResult::Missing:
        return true;
    case SafeFile::ReadResult::Failed:
        return false;
    case SafeFile::ReadResult::Read:
        break;
    }
    QStringList fresh = splitLines(bytes);
    // The first collection lives in the data root whatever its name: a file
    // naming none still has it.
    if (fresh.isEmpty())
        fresh = {kDefaultName};

    // Taken before m_names is replaced, since currentName reads the list.
    const QString onScreen = currentName();
    m_names = fresh;
    // With {root,"A","B"} and "B" open as 2, a file now reading {root,"B"} moves m_current to 1;
    // if "B" is gone it is appended and becomes the last. indexOf here is exact, not folded.
    if (m_current > 0 && m_names.value(m_current) != onScreen) {
        // The file was edited while the collection is open: its data must go
        // back to the directory it came from, never to another collection's.
        const int moved = int(m_names.indexOf(onScreen, 1));
        if (moved > 0) {
            m_current = moved;
        } else {
            m_names.append(onScreen);
            m_current = count() - 1;
        }
    }
    return true;
}

bool Collections::save(QString* error) const
{
    QByteArray bytes;
    // Every name, the last included, ends with CR LF; encode writes '?' for a character without a
    // byte, which characterProblem refuses on add and rename.
    for (const QString& name : m_names) {
        bytes += Cp1252::encode(name);
        bytes += "\r\n";
    }
    // The root is created first so that a first save has a directory; a failure then surfaces as
    // writeWhole's error.
    QDir().mkpath(m_root);
    return SafeFile::writeWhole(listFile(), bytes, error);
}

int Collections::startupCollection() const
{
    // A stored number out of range opens collection 0: 5 with three collections gives 0.
    return m_startup >= 0 && m_startup < count() ? m_startup : 0;
}

bool Collections::storeStartup(QString* error)
{
    // The startup number and GestFormVersion's fallback text are written together; sync's result
    // is the answer.
    m_settings.setNumber(Keys::Bevel1Tag, m_startup);
    m_settings.setText(Keys::GestFormVersion, Keys::GestFormVersion.fallback);
    return m_settings.sync(error);
}

bool Collections::open(int k, QString* error)
{
    // An out-of-range number opens collection 0 rather than failing.
    if (k < 0 || k >= count())
        k = 0;
    if (k > 0 && !isSafeName(m_names[k])) {
        if (error)
            *error =
                QStringLiteral("La collection \"%1\" ne peut pas être ouverte : son nom ne peut pas être "
                               "celui d'un répertoire du dossier des données.")
                    .arg(m_names[k]);
        return false;
    }
    m_current = k;
    return true;
}

bool Collections::openStartup(QString* error)
{
    // A failed load does not stop the opening: the startup collection is chosen from the list as
    // it stands, and both errors are joined by a line break.
    QStringList errors;
    QString why;
    if (!load(&why))
        errors << why;
    if (!open(startupCollection(), &why))
        errors << why;
    if (error)
        *error = errors.join(u'\n');
    return errors.isEmpty();
}

QString Collections::trimmed(const QString& typed)
{
    qsizetype begin = 0, end = typed.size();
    // Every code point up to 0x20 counts as blank at either end.
    while (begin < end && typed[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && typed[end - 1].unicode() <= 0x20)
        --end;
    return typed.mid(begin, end - begin);
}

std::optional<QString> Collections::characterProblem(const QString& name)
{
    // "." and ".." would name the data root or its parent.
    if (!FolderNames::validir(name) || name == u"." || name == u"..")
        return kForbidden;
    for (QChar c : name)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral(
                "Un nom de collection ne peut pas contenir de saut de ligne ni de caractère de contrôle.");
    // The list file is Windows-1252: any other character would come back as "?".
    if (const QStringView c = Cp1252::firstUnencodable(name); !c.isEmpty())
        return QStringLiteral("Le caractère « %1 » ne peut pas être utilisé dans un nom de collection.")
            .arg(c);
    // It names a directory: the file system takes 255 bytes of UTF-8 at most.
    constexpr int kMaxNameBytes = 255;
    // UTF-8 bytes are counted, so 128 "é" make 256 bytes and are refused.
    if (name.toUtf8().size() > kMaxNameBytes)
        return QStringLiteral(
                   "Ce nom de collection est trop long : il ne peut pas dépasser %1 caractères, une "
                   "lettre accentuée en comptant deux.")
            .arg(kMaxNameBytes);
    return std::nullopt;
}

Collections::Outcome Collections::add(const QString& typed)
{
    const QString name = trimmed(typed);
    // An empty or all-blank name gives a default Outcome: no message and not done.
    if (name.isEmpty())
        return {};
    // add reports a name in use before a character problem; rename checks in the other order.
    if (indexOfName(name) >= 0)
        return shown(Outcome::Kind::Information, kNameInUse, true);
    if (const std::optional<QString> problem = characterProblem(name))
        return shown(Outcome::Kind::Information, *problem, true);
    // The name stays in the list even when the save fails; the Outcome is then done with an Error
    // kind and the save's text.
    m_names.append(name);
    Outcome o = done();
    QString error;
    if (!save(&error)) {
        o.kind = Outcome::Kind::Error;
        o.text = error;
    }
    return o;
}

Collections::Outcome Collections::rename(int k, const QString& typed)
{
    if (k < 0 || k >= count())
        return {};
    const QString name = trimmed(typed);
    if (name.isEmpty() || name == m_names[k])
        return {};
    if (const std::optional<QString> problem = characterProblem(name))
        return shown(Outcome::Kind::Information, *problem);
    if (indexOfName(name) >= 0)
        return shown(Outcome::Kind::Information, kNameTaken);
    // Refused for every k, collection 0 included, though its data lives in the root itself.
    if (QFileInfo(CollectionFiles::file(m_root, name)).isDir())
        return shown(Outcome::Kind::Warning, kDirectoryExists);
    // Collection 0 has no directory of its own, so its rename changes only the list.
    if (k > 0) {
        // An old name that cannot be a directory here has none to rename.
        const std::optional<QString> from = directory(k);
        // Both names are relative to the root; the list is changed only once the directory is
        // renamed.
        if (!from || !QFileInfo(*from).isDir() || !QDir(m_root).rename(m_names[k], name))
            return shown(Outcome::Kind::Warning, kRenameFailed);
    }
    m_names[k] = name;
    // The signal is sent only when the open collection is the one renamed.
    if (k == m_current)
        emit currentNameChanged(name);
    Outcome o = done();
    QString error;
    if (!save(&error)) {
        o.kind = Outcome::Kind::Error;
        o.text = error;
    }
    return o;
}

Collections::Outcome Collections::checkRemoval(int k) const
{
    // Collection 0, out-of-range numbers and the open collection give a default Outcome, so remove
    // leaves them alone.
    if (k <= 0 || k >= count() || k == m_current)
        return {};
    const std::optional<QString> dir = directory(k);
    // A name that cannot be a directory holds no data, so its entry may go.
    if (!dir)
        return done();
    FolderTree tree;
    QString error;
    // Folders are looked at before the status, so a tree that loads only in part is reported as
    // holding data, not as an error.
    const ListFile::LoadStatus status = tree.load(CollectionFiles::treeFile(*dir), &error);
    // A tree that stops at a bad line still had folders before it.
    if (!tree.isEmpty())
        return shown(Outcome::Kind::Information, kHoldsData);
    if (status == ListFile::LoadStatus::Failed)
        return shown(Outcome::Kind::Error, error);
    return done();
}

Collections::Outcome Collections::remove(int k)
{
    const Outcome allowed = checkRemoval(k);
    if (!allowed.done)
        return allowed;
    // Only the files of kRemovedFiles are deleted; rmdir then removes the directory only if
    // nothing else is left.
    if (const std::optional<QString> dir = directory(k); dir && QFileInfo(*dir).isDir()) {
        for (const QString* file : kRemovedFiles)
            QFile::remove(CollectionFiles::file(*dir, *file));
        // Fails, without a word, while other files are left in it.
        QDir(m_root).rmdir(m_names[k]);
    }
    // Removing 1 while 3 is open makes the open one 2; k never equals m_current here, checkRemoval
    // refuses it.
    if (m_current > k)
        --m_current;
    m_names.removeAt(k);
    return done();
}

#include "moc_collections.cpp"
