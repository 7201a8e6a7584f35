/*
 * Finds one expression in the values of item records by comparing the Windows-1252 bytes they are
 * stored as. The constructor encodes and folds the expression once, then builds a
 * Boyer-Moore-Horspool skip table over the form that will be compared. matches(item) first runs
 * that table over the whole packed record as a quick filter, then walks the length-prefixed values
 * one by one. run applies matches to each requested folder and collects the rows found.
 */
#include "search/advancedsearch.h"

#include "store/codec.h"
#include "store/itemvalues.h"
#include "store/textfold.h"

#include <cstring>

namespace {

// An empty part is found in any text, even an empty one.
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
    // An expression with a character outside Windows-1252 cannot equal stored bytes, so every
    // later match is answered false at once.
    m_impossible = !Cp1252::canEncode(expression);
    m_expression = Cp1252::encode(expression);
    TextFold::foldAsciiInto(m_expression, m_folded);
    const QByteArray& pattern = m_matchCase ? m_expression : m_folded;
    const qsizetype n = pattern.size();
    // Longer expressions skip no further than 255 bytes, which stays correct.
    m_skip.fill(quint8(qMin<qsizetype>(n, 255)));
    // The pattern's last byte is left out, so a window ending on it moves by its previous
    // occurrence or by n. For "ABCA" (n = 4), A gets 3, B gets 2, C gets 1 and every other byte
    // keeps 4.
    for (qsizetype i = 0; i + 1 < n; ++i)
        m_skip[quint8(pattern[i])] = quint8(qMin<qsizetype>(n - 1 - i, 255));
}

bool AdvancedSearch::holdsExpression(QByteArrayView text) const
{
    const QByteArray& pattern = m_matchCase ? m_expression : m_folded;
    const qsizetype n = pattern.size();
    // An empty expression is held by every text. Returning here also keeps the zero skips of an
    // empty pattern out of the loop.
    if (n == 0)
        return true;
    const auto* t = reinterpret_cast<const quint8*>(text.data());
    const auto* p = reinterpret_cast<const quint8*>(pattern.constData());
    const std::array<quint8, 256>& fold = TextFold::kFoldTable;
    const bool folding = !m_matchCase;
    for (qsizetype i = 0; i + n <= text.size();) {
        // The window's last byte is folded like the pattern, so it indexes the skip table that was
        // built on the folded pattern.
        const quint8 last = folding ? fold[t[i + n - 1]] : t[i + n - 1];
        if (last == p[n - 1]) {
            qsizetype j = n - 2;
            while (j >= 0 && (folding ? fold[t[i + j]] : t[i + j]) == p[j])
                --j;
            if (j < 0)
                return true;
        }
        // When n is at least 1, every table entry is between 1 and 255, so the window always moves
        // on, after a mismatch as after a partial match.
        i += m_skip[last];
    }
    return false;
}

bool AdvancedSearch::matchesFolded(QByteArrayView value, QByteArrayView folded) const
{
    // Exact mode compares whole values; otherwise the expression may sit anywhere in the value.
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
    // The value is folded again on each call; matches(item) avoids this by folding the record
    // once.
    TextFold::foldAsciiInto(value, folded);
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
    // With case, only the stored bytes are compared: nothing is folded.
    // A whole value equal to the expression holds it too.
    if (!holdsExpression(packed))
        return false;
    if (!m_matchCase)
        TextFold::foldAsciiInto(packed, folded);
    // Each value is one length byte followed by that many bytes. Folding maps byte to byte, so the
    // same offsets read the folded copy.
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed.constData());
    qsizetype at = 0;
    // k = -1 is the reference, then the values in record order.
    for (int k = -1; k < item.valueCount(); ++k) {
        const int length = bytes[at];
        const QByteArrayView value(packed.constData() + at + 1, length);
        // The remarks are stepped over but never compared.
        if (k != ItemValue::Remarques &&
            matchesFolded(value, m_matchCase ? value : QByteArrayView(folded.constData() + at + 1, length)))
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
        // Indices outside the tree are skipped without an error.
        if (index < 0 || index >= session.tree().count())
            continue;
        const QString name = session.tree().at(index).name;
        if (folderStarted)
            folderStarted(name);
        const CollectionSession::FolderItems folder = session.readFolder(index);
        // Rows from earlier folders stay appended to rows when a later folder ends the search.
        if (folder.damaged)
            return CollectionSession::Outcome::error(folder.error);
        for (const ItemRecord& item : folder.items)
            if (matches(item))
                rows.append({name, item});
    }
    return CollectionSession::Outcome::success();
}
