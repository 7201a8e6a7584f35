/*
 * Stores a folder tree as a flat pre-order list of name and depth, and derives structure by
 * scanning depths. A folder's subtree is the run right after it with greater depth, and its parent
 * is the nearest earlier folder with smaller depth. Edits insert, remove or move whole runs so the
 * pre-order stays valid. In the file form each folder is one line, with its depth as leading TABs
 * and the name in Windows-1252. parse rebuilds the list from that form, and load wraps it with a
 * checked read.
 */
#include "store/foldertree.h"

#include "store/codec.h"
#include "store/safefile.h"
#include "store/textfold.h"

#include <QDir>
#include <QFile>

QStringList FolderTree::names() const
{
    QStringList out;
    out.reserve(m_folders.size());
    for (const Folder& f : m_folders)
        out.append(f.name);
    return out;
}

int FolderTree::parentOf(int index) const
{
    // Scans backwards: with depths [0,1,2,1], index 3 skips index 2 (depth 2) and index 1 (depth
    // 1), then stops at 0.
    const int depth = m_folders[index].depth;
    for (int i = index - 1; i >= 0; --i)
        if (m_folders[i].depth < depth)
            return i;
    return -1;
}

int FolderTree::subtreeEnd(int index) const
{
    const int depth = m_folders[index].depth;
    // With depths [0,1,2,0], subtreeEnd(0) is 3, and subtreeEnd(3) is 4.
    int end = index + 1;
    while (end < count() && m_folders[end].depth > depth)
        ++end;
    return end;
}

QList<int> FolderTree::childrenOf(int index) const
{
    QList<int> out;
    const int begin = index < 0 ? 0 : index + 1;
    const int end = index < 0 ? count() : subtreeEnd(index);
    const int depth = index < 0 ? 0 : m_folders[index].depth + 1;
    // Stepping by subtreeEnd jumps over grandchildren; the depth test keeps only direct children.
    for (int i = begin; i < end; i = subtreeEnd(i))
        if (m_folders[i].depth == depth)
            out.append(i);
    return out;
}

int FolderTree::appendTopLevel(const QString& name)
{
    m_folders.append({name, 0});
    return count() - 1;
}

int FolderTree::appendChild(int parent, const QString& name)
{
    // Placed after the parent's last descendant, the new folder becomes its last child and the
    // pre-order holds.
    const int at = subtreeEnd(parent);
    m_folders.insert(at, {name, m_folders[parent].depth + 1});
    return at;
}

void FolderTree::removeSubtree(int index)
{
    // The folder and all its descendants are removed as one run.
    m_folders.remove(index, subtreeEnd(index) - index);
}

int FolderTree::moveBefore(int index, int target)
{
    if (target < 0)
        target = 0;
    const int end = subtreeEnd(index);
    // A target inside the folder's own subtree, including the folder itself, would nest it within
    // itself, so nothing moves.
    if (isEmpty() || (target >= index && target < end))
        return index;
    // The moved run takes the target's depth; adding the same shift to each descendant keeps their
    // relative depths. From depth 2 to a depth-0 target, the shift is -2.
    const int shift = m_folders[target].depth - m_folders[index].depth;
    QList<Folder> moved = m_folders.mid(index, end - index);
    for (Folder& f : moved)
        f.depth += shift;
    m_folders.remove(index, end - index);
    // Removing the run moved later folders down by its length: index 1 with a run of 2 and target
    // 5 inserts at 3.
    if (target > index)
        target -= end - index;
    // Default slots are opened first and then overwritten with the moved run.
    m_folders.insert(target, moved.size(), Folder{});
    std::copy(moved.begin(), moved.end(), m_folders.begin() + target);
    return target;
}

int FolderTree::indexOfName(QStringView name) const
{
    // Linear scan; the first match in pre-order wins.
    for (int i = 0; i < count(); ++i)
        if (TextFold::equalsFolded(m_folders[i].name, name))
            return i;
    return -1;
}

QByteArray FolderTree::toFileBytes() const
{
    QByteArray out;
    for (const Folder& f : m_folders) {
        // Depth TABs, the encoded name, then CR LF.
        out.append(f.depth, '\t');
        out.append(Cp1252::encode(f.name));
        out.append("\r\n");
    }
    return out;
}

bool FolderTree::parse(QByteArrayView bytes, QString* error)
{
    m_folders.clear();
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = at;
        // A line ends at either CR or LF.
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArrayView line = bytes.sliced(at, end - at);
        // CR LF is consumed as one break, and a lone CR or LF as one; any empty line this produces
        // is skipped below.
        const bool crlf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
        at = end + (crlf ? 2 : 1);
        qsizetype level = 0;
        // Each TAB or space counts as one level.
        while (level < line.size() && (line[level] == '\t' || line[level] == ' '))
            ++level;
        // A blank line names no folder.
        if (level == line.size())
            continue;
        const QString name = Cp1252::decode(line.sliced(level));
        // The first folder is placed at depth 0 whatever its indentation.
        if (m_folders.isEmpty()) {
            m_folders.append({name, 0});
            continue;
        }
        const int previous = m_folders.last().depth;
        // Depth may rise by at most one per line but may drop by any amount; after depth 1, a line
        // at depth 3 stops the parse.
        if (level > previous + 1) {
            if (error)
                *error = QStringLiteral("Niveau incorrect (%1) pour l'élément \"%2\"").arg(level).arg(name);
            return false;
        }
        m_folders.append({name, int(level)});
    }
    return true;
}

bool FolderTree::save(const QString& path, QString* error) const
{
    return SafeFile::writeWhole(path, toFileBytes(), error);
}

ListFile::LoadStatus FolderTree::load(const QString& path, QString* error)
{
    QByteArray bytes;
    switch (SafeFile::readWhole(path, bytes, error)) {
    case SafeFile::ReadResult::Missing:
        // Both Missing and Failed leave the tree empty.
        m_folders.clear();
        return ListFile::LoadStatus::Missing;
    case SafeFile::ReadResult::Failed:
        m_folders.clear();
        return ListFile::LoadStatus::Failed;
    case SafeFile::ReadResult::Read:
        break;
    }
    // A parse error is also reported as Failed, with the folders before the bad line kept.
    return parse(bytes, error) ? ListFile::LoadStatus::Loaded : ListFile::LoadStatus::Failed;
}
