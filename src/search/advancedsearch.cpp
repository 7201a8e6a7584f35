#include "search/advancedsearch.h"

#include "store/codec.h"
#include "store/itemvalues.h"

#include <cstring>

namespace {

void foldInto(QByteArrayView bytes, QByteArray& out)
{
    out.resize(bytes.size());
    char* to = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        to[i] = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
}

bool contains(QByteArrayView text, QByteArrayView part)
{
    if (part.isEmpty())
        return true;
    if (part.size() > text.size())
        return false;
    return text.indexOf(part) >= 0;
}

} // namespace

AdvancedSearch::AdvancedSearch(const QString& expression, bool matchCase, bool exact)
    : m_matchCase(matchCase), m_exact(exact)
{
    m_impossible = !Cp1252::canEncode(expression);
    m_expression = Cp1252::encode(expression);
    foldInto(m_expression, m_folded);
}

bool AdvancedSearch::matchesFolded(QByteArrayView value, QByteArrayView folded) const
{
    if (m_exact)
        return m_matchCase ? value == QByteArrayView(m_expression) : folded == QByteArrayView(m_folded);
    // A substring with its case implies the folded one.
    return m_matchCase ? contains(value, m_expression) : contains(folded, m_folded);
}

bool AdvancedSearch::matches(QByteArrayView value) const
{
    if (m_impossible)
        return false;
    QByteArray folded;
    foldInto(value, folded);
    return matchesFolded(value, folded);
}

bool AdvancedSearch::matches(const ItemRecord& item) const
{
    if (m_impossible)
        return false;
    // The packed record is folded once; a record that does not hold the
    // expression anywhere cannot hold it in one value.
    thread_local QByteArray folded;
    const QByteArray& packed = item.packed();
    foldInto(packed, folded);
    if (!m_exact && !contains(m_matchCase ? QByteArrayView(packed) : QByteArrayView(folded),
                              m_matchCase ? m_expression : m_folded))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed.constData());
    qsizetype at = 0;
    // k = -1 is the reference, then the values in record order.
    for (int k = -1; k < item.valueCount(); ++k) {
        const int length = bytes[at];
        if (k != ItemValue::Remarques && matchesFolded(QByteArrayView(packed.constData() + at + 1, length),
                                                       QByteArrayView(folded.constData() + at + 1, length)))
            return true;
        at += 1 + length;
    }
    return false;
}

CollectionSession::Outcome AdvancedSearch::run(const CollectionSession& session, const QList<int>& folders,
                                               QList<Row>& rows,
                                               const std::function<void(const QString&)>& folderStarted) const
{
    for (int index : folders) {
        if (index < 0 || index >= session.tree().count())
            continue;
        const QString name = session.tree().at(index).name;
        if (folderStarted)
            folderStarted(name);
        const CollectionSession::FolderItems folder = session.readFolder(index);
        if (folder.damaged)
            return CollectionSession::Outcome::error(folder.error);
        for (const ItemRecord& item : folder.items)
            if (matches(item))
                rows.append({name, item});
    }
    return CollectionSession::Outcome::success();
}
